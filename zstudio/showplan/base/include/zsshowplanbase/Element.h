// Plan elements: the pieces of a timeline plan and the executors that run them.
//
// Every element has connectors, named by point id, at which time connections attach;
// a time element has a duration and the "start" (point 0) and "end" (point 1)
// connectors whose times are its place on the timeline; a taggable element carries
// further tag connectors (point ids from 1000 up) inside its extent. The timeline
// executive runs a plan by asking each time element for an executor.
#pragma once

#include <stdint.h>

#include "zsshowplanbase/Time.h"
#include "zutils/Unknown.h"

namespace ZUtils {
class UnknownCollector;
}

namespace ZShowPlan {

class Connector;
class TimeConnector;
class Connection;
class ElementGroup;

// Point ids of the default connectors, the first tag, and "no point" (for addTag:
// choose a free id).
inline constexpr uint32_t kStartPoint = 0;
inline constexpr uint32_t kEndPoint = 1;
inline constexpr uint32_t kFirstTagPoint = 1000;
inline constexpr uint32_t kNoPoint = 0xFFFFFFFFu;

class Element : public ZUtils::Unknown {
public:
    Z_INTERFACE(Element, ZUtils::Unknown, "{CE44234B-4793-11DA-8002-000EA6B57523}");
    // The connector under the point id with a reference; success and `out` untouched
    // when there is none.
    virtual ZUtils::Result getConnector(uint32_t pointId, Connector** out) = 0;
    // A new collector holding every connector in ascending point-id order.
    virtual ZUtils::Result getConnectors(ZUtils::UnknownCollector** out) = 0;
    virtual ZUtils::Result removeConnector(Connector* connector) = 0;
    virtual ZUtils::Result addConnector(Connector* connector) = 0;
    virtual ZUtils::Result getParent(ElementGroup** out) = 0;
    virtual ZUtils::Result setParent(ElementGroup* group) = 0;
    // Whether the element lies in the group, directly or through nested groups.
    virtual bool isInside(ElementGroup* group) = 0;
    // Told by a connector of this element that a connection was added or removed;
    // `end` is the connection's end at the connector (0 leaving, 1 arriving).
    virtual ZUtils::Result onConnected(Connector* connector, Connection* connection, uint32_t end) = 0;
    virtual ZUtils::Result onDisconnected(Connector* connector, Connection* connection, uint32_t end) = 0;
};

class TimeElement : public Element {
public:
    Z_INTERFACE(TimeElement, Element, "{CE442352-4793-11DA-8002-000EA6B57523}");
    virtual ZUtils::Result getDuration(Time* out) = 0;
    virtual bool canSetDuration() = 0;
    virtual ZUtils::Result setDuration(Time duration) = 0;
    // The connector under the point id when it is a time connector (reference added);
    // null otherwise.
    virtual ZUtils::Result getTimeConnector(uint32_t pointId, TimeConnector** out) = 0;
    virtual ZUtils::Result connectorTimeChanged(Connector* connector, Time oldTime, Time newTime) = 0;
    virtual ZUtils::Result updateDuration() = 0;
};

class TaggableElement : public TimeElement {
public:
    Z_INTERFACE(TaggableElement, TimeElement, "{CE442353-4793-11DA-8002-000EA6B57523}");
    virtual bool canAddTags() = 0;
    virtual ZUtils::Result addTag(const char* name, uint32_t pointId, Time offset, TimeConnector** out) = 0;
};

// Runs one element: start, then tick on every engine tick, then stop; after a pause
// resume replaces start.
class TimeElementExecutor : public ZUtils::Unknown {
public:
    Z_INTERFACE(TimeElementExecutor, ZUtils::Unknown, "{CE442336-4793-11DA-8002-000EA6B57523}");
    // What tick answers: keep running, finished, or measure the end from now.
    static constexpr ZUtils::Result kKeepRunning = 0;
    static constexpr ZUtils::Result kFinished = 1;
    static constexpr ZUtils::Result kMeasureFromNow = static_cast<ZUtils::Result>(0x80000000u);

    virtual ZUtils::Result resume(Time current) = 0;
    virtual ZUtils::Result start() = 0;
    virtual ZUtils::Result tick(Time current) = 0;
    virtual ZUtils::Result stop() = 0;
};

class TimeElementExecutorFactory : public ZUtils::Unknown {
public:
    Z_INTERFACE(TimeElementExecutorFactory, ZUtils::Unknown, "{CE442337-4793-11DA-8002-000EA6B57523}");
    // The element's executor; success with `out` left empty when it has nothing to run.
    virtual ZUtils::Result createExecutor(TimeElementExecutor** out) = 0;
};

} // namespace ZShowPlan
