// Where plan connections are attached, changed as undoable steps: the connection
// service (kConnectionHandlerClass) moves one point of a connection from its connector
// to another ("Change connection") or deletes a connection after detaching it
// ("Delete timeline connection: <name>"); each is one step of the editor host's undo
// history made of connect actions (kConnectActionClass), which attach or detach one
// point at one connector and keep only host entries and point ids.
//
// The commands read, by field id: kChangePointCmdClass the connection (field 0, an entry
// or the connection), the point id (field 1) and the new connector (field 2, else the
// element of field 3 with the connector id of field 4); kRemoveConnectionCmdClass the
// connection (field 0).
#pragma once

#include <stdint.h>

#include "zsdescriptions/HostActions.h"
#include "zutils/Result.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZStudio {
class Entry;
}

namespace ZShowPlan {

class Connection;
class Connector;

class ConnectionHandler : public ZUtils::Unknown {
public:
    Z_INTERFACE(ConnectionHandler, ZUtils::Unknown, "{74DF55D9-7EA8-11DA-8CCC-00FFC29517CE}");
    // Detaches the point from its connector (when attached) and attaches it to the new
    // one (when given); 0x80000003 without a connection or for point id -1.
    virtual ZUtils::Result changeConnection(Connection* connection, uint32_t pointId, Connector* connector) = 0;
    // Detaches every point, then has the host delete the connection's object.
    virtual ZUtils::Result removeConnection(ZStudio::Entry* entry) = 0;
};

class ConnectAction : public ZStudio::Action {
public:
    Z_INTERFACE(ConnectAction, ZStudio::Action, "{C7035C6C-6670-11DA-8CCC-00FFC29517CE}");
    virtual bool isAdding() = 0;
    virtual ZUtils::Result setAdding(bool adding) = 0;
    // The connector through its element's entry and point id; null once either is gone.
    virtual ZUtils::Result getConnector(Connector** out) = 0;
    virtual ZUtils::Result setConnector(Connector* connector) = 0;
    virtual ZUtils::Result getConnection(Connection** out) = 0;
    virtual ZUtils::Result setConnection(Connection* connection) = 0;
    virtual uint32_t getPointId() = 0;
    virtual ZUtils::Result setPointId(uint32_t pointId) = 0;
};

inline constexpr ZUtils::UUID kConnectionHandlerClass = ZUtils::UUID::literal("{74DF55DA-7EA8-11DA-8CCC-00FFC29517CE}");
inline constexpr ZUtils::UUID kConnectActionClass = ZUtils::UUID::literal("{C7035C6D-6670-11DA-8CCC-00FFC29517CE}");
inline constexpr ZUtils::UUID kChangePointCmdClass = ZUtils::UUID::literal("{9F1678EA-9FD6-11DA-8CCC-00FFC29517CE}");
inline constexpr ZUtils::UUID kRemoveConnectionCmdClass =
    ZUtils::UUID::literal("{C7035C91-6670-11DA-8CCC-00FFC29517CE}");

// Fields of the change-point command's context.
inline constexpr uint32_t kConnectionArg = 0;
inline constexpr uint32_t kConnectionPointArg = 1;
inline constexpr uint32_t kNewConnectorArg = 2;
inline constexpr uint32_t kNewElementArg = 3;
inline constexpr uint32_t kNewConnectorIdArg = 4;

} // namespace ZShowPlan
