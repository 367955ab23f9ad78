// The implementation bases of plan elements: TimeElementBase gives a component the
// element and time element operations over an ElementCore (with the two default
// connectors), TaggableElementBase adds tags. Element classes list their interfaces:
//
//     class MyElement : public ZShowPlan::TaggableElementBase<ZShowPlan::TaggableElement,
//                                                             ZIO::Persistent, ...> { ... };
#pragma once

#include "zsshowplanbase/ElementCore.h"
#include "zutils/Implement.h"

namespace ZShowPlan {

// Implements the element and time element interfaces by forwarding to one ElementCore, which holds
// the connectors, parent and duration. The interface list must contain TimeElement or a type
// derived from it, since the core is handed this object as a TimeElement. TaggableElementBase
// builds on the same core and adds the tag operations that a TaggableElement also requires.
template <class... Interfaces>
class TimeElementBase : public ZUtils::ImplementAggregatable<Interfaces...> {
public:
    explicit TimeElementBase(ZUtils::Unknown* outer)
        : ZUtils::ImplementAggregatable<Interfaces...>(outer), mCore(static_cast<TimeElement*>(this))
    {
        // Runs before the derived element's constructor body, so that body can already rely on
        // points 0 and 1, for example to set a duration.
        mCore.createDefaultConnectors();
    }

    ZUtils::Result getConnector(uint32_t pointId, Connector** out) override { return mCore.getConnector(pointId, out); }
    ZUtils::Result getConnectors(ZUtils::UnknownCollector** out) override { return mCore.getConnectors(out); }
    ZUtils::Result removeConnector(Connector* connector) override { return mCore.removeConnector(connector); }
    ZUtils::Result addConnector(Connector* connector) override { return mCore.addConnector(connector); }
    ZUtils::Result getParent(ElementGroup** out) override { return mCore.getParent(out); }
    ZUtils::Result setParent(ElementGroup* group) override { return mCore.setParent(group); }
    bool isInside(ElementGroup* group) override { return mCore.isInside(group); }
    ZUtils::Result onConnected(Connector* connector, Connection* connection, uint32_t end) override
    {
        // Connecting and disconnecting share one core method; the last argument tells them apart,
        // true here and false in onDisconnected.
        return mCore.onConnected(connector, connection, end, true);
    }
    ZUtils::Result onDisconnected(Connector* connector, Connection* connection, uint32_t end) override
    {
        return mCore.onConnected(connector, connection, end, false);
    }

    ZUtils::Result getDuration(Time* out) override { return mCore.getDuration(out); }
    // False until the derived element calls mCore.allowSetDuration(true). setDuration below
    // forwards without consulting it, so callers have to ask first.
    bool canSetDuration() override { return mCore.canSetDuration(); }
    ZUtils::Result setDuration(Time duration) override { return mCore.setDuration(duration); }
    ZUtils::Result getTimeConnector(uint32_t pointId, TimeConnector** out) override
    {
        return mCore.getTimeConnector(pointId, out);
    }
    ZUtils::Result connectorTimeChanged(Connector* connector, Time oldTime, Time newTime) override
    {
        return mCore.connectorTimeChanged(connector, oldTime, newTime);
    }
    ZUtils::Result updateDuration() override { return mCore.updateDuration(); }

protected:
    // Protected so that derived elements can reach operations outside the interfaces, such as
    // startTime, rebind and the persist methods.
    ElementCore mCore;
};

template <class... Interfaces>
class TaggableElementBase : public TimeElementBase<Interfaces...> {
public:
    explicit TaggableElementBase(ZUtils::Unknown* outer) : TimeElementBase<Interfaces...>(outer) {}

    bool canAddTags() override { return true; }
    // Passing kNoPoint as `pointId` asks for a free id, while tag ids start at 1000, clear of the
    // default connectors 0 and 1.
    ZUtils::Result addTag(const char* name, uint32_t pointId, Time offset, TimeConnector** out) override
    {
        // The base class depends on the template arguments, so mCore is found only through
        // `this->`.
        return this->mCore.addTag(name, pointId, offset, out);
    }
};

} // namespace ZShowPlan
