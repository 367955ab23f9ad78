// Connectors and time connections: the points at which elements exchange time. A
// connection leads from the "from" connector (its point 0) of one element to the "to"
// connector (its point 1) of another, with a delay (its duration).
#pragma once

#include <stdint.h>

#include "zsshowplanbase/Time.h"
#include "zutils/Ptr.h"
#include "zutils/Unknown.h"

namespace ZUtils {
// Declares the interfaces through which elements exchange time, and two smart pointers that create
// the runtime's own objects. A connector belongs to an element and lists the connections attached
// to it, while a connection names a point by an element and a connector id, so both sides record
// the same link. The time variants add a time to the connector and a delay to the connection.
class UInt32Collector;
}

namespace ZShowPlan {

class Element;
class Connection;
class TimeConnection;

class Connector : public ZUtils::Unknown {
public:
    Z_INTERFACE(Connector, ZUtils::Unknown, "{CE44234A-4793-11DA-8002-000EA6B57523}");
    virtual uint32_t getPointId() = 0;
    virtual ZUtils::Result setPointId(uint32_t pointId) = 0;
    virtual const char* getName() = 0;
    virtual ZUtils::Result setName(const char* name) = 0;
    virtual ZUtils::Result getElement(Element** out) = 0;
    virtual ZUtils::Result setElement(Element* element) = 0;
    virtual uint32_t getConnectionCount() = 0;
    // `end` tells which point of the connection this connector is: 0 when the connection leaves
    // here, 1 when it arrives.
    virtual ZUtils::Result getConnection(uint32_t index, Connection** out, uint32_t* end) = 0;
    virtual ZUtils::Result addConnection(Connection* connection, uint32_t end) = 0;
    virtual ZUtils::Result removeConnection(Connection* connection, uint32_t end) = 0;
    virtual ZUtils::Result removeConnectionAt(uint32_t index) = 0;
    virtual bool isDeletable() = 0;
    virtual ZUtils::Result setDeletable(bool deletable) = 0;
    virtual ZUtils::Result detach() = 0;
    virtual bool isRenamable() = 0;
    virtual ZUtils::Result setRenamable(bool renamable) = 0;
    virtual ZUtils::Result rename(const char* name) = 0;
};

class TimeConnector : public Connector {
public:
    Z_INTERFACE(TimeConnector, Connector, "{CE44234F-4793-11DA-8002-000EA6B57523}");
    virtual ZUtils::Result getTime(Time* out) = 0;
    virtual ZUtils::Result setTime(Time time, bool propagate) = 0;
    virtual ZUtils::Result getInputConnection(TimeConnection** out) = 0;
    virtual bool isMovable() = 0;
    virtual ZUtils::Result setMovable(bool movable) = 0;
    virtual ZUtils::Result getLimits(Time* min, Time* max) = 0;
    // For an open top, Time::noUpperLimit() is an ordinary set time: adding Time(1) to it
    // saturates at the same value, whereas unset would make every sum unset.
    virtual ZUtils::Result setLimits(Time min, Time max) = 0;
    virtual bool isBoundary() = 0;
    virtual ZUtils::Result setBoundary(bool boundary) = 0;
};

class Connection : public ZUtils::Unknown {
public:
    Z_INTERFACE(Connection, ZUtils::Unknown, "{CE442349-4793-11DA-8002-000EA6B57523}");
    // Two numberings meet here: `pointId` is the connection's own point (0 from, 1 to), while
    // `connectorId` is the connector's point id within `element`, such as 1000 for a first tag.
    virtual ZUtils::Result setPoint(uint32_t pointId, Element* element, uint32_t connectorId) = 0;
    virtual ZUtils::Result getPointIds(ZUtils::UInt32Collector** out) = 0;
    virtual ZUtils::Result getPoint(uint32_t pointId, Element** element, uint32_t* connectorId) = 0;
    virtual ZUtils::Result getPointConnector(uint32_t pointId, Connector** out) = 0;
    virtual const char* getPointName(uint32_t pointId) = 0;
};

class TimeConnection : public Connection {
public:
    Z_INTERFACE(TimeConnection, Connection, "{CE44234E-4793-11DA-8002-000EA6B57523}");
    virtual ZUtils::Result getDuration(Time* out) = 0;
    virtual ZUtils::Result setDuration(Time duration) = 0;
    virtual ZUtils::Result getFromTime(Time* out) = 0;
    virtual ZUtils::Result setFromTime(Time time) = 0;
    // There is no setter to match: the arrival follows from the from time and the delay, so
    // 1500000 with a delay of 500000 arrives at 2000000.
    virtual ZUtils::Result getToTime(Time* out) = 0;
    virtual ZUtils::Result getFromConnector(TimeConnector** out) = 0;
    virtual ZUtils::Result getToConnector(TimeConnector** out) = 0;
};

// A new connector or connection (null, with the creation failure raised, when the plan
// runtime is not installed).
class CTimeConnector : public ZUtils::Ptr<TimeConnector> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{CE442348-4793-11DA-8002-000EA6B57523}");
    // Default construction creates an object rather than an empty pointer; use a plain
    // Ptr<TimeConnector> to hold an existing connector.
    CTimeConnector() : Ptr(kCLSID) {}
};
class CTimeConnection : public ZUtils::Ptr<TimeConnection> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{CE442330-4793-11DA-8002-000EA6B57523}");
    CTimeConnection() : Ptr(kCLSID) {}
};

} // namespace ZShowPlan
