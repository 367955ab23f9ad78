// The state and behaviour every plan element shares: its connectors by point id, its
// parent group, its duration and the movement of its connectors on the timeline.
// Element classes (ElementBase.h) route their interface operations here.
#pragma once

#include <stdint.h>

#include <map>

#include "zio/Persistent.h"
#include "zsshowplanbase/Connector.h"
#include "zsshowplanbase/Element.h"
#include "zsshowplanbase/ElementGroup.h"
#include "zsshowplanbase/WeakRef.h"
#include "zutils/Ptr.h"

namespace ZShowPlan {

class ElementCore {
public:
    // `self` is the element these data belong to (not counted).
    explicit ElementCore(TimeElement* self) : mSelf(self) {}
    ~ElementCore();
    ElementCore(const ElementCore&) = delete;
    ElementCore& operator=(const ElementCore&) = delete;

    // Element.
    ZUtils::Result getConnector(uint32_t pointId, Connector** out);
    ZUtils::Result getConnectors(ZUtils::UnknownCollector** out);
    ZUtils::Result removeConnector(Connector* connector);
    ZUtils::Result addConnector(Connector* connector);
    ZUtils::Result getParent(ElementGroup** out);
    ZUtils::Result setParent(ElementGroup* group);
    bool isInside(ElementGroup* group);
    ZUtils::Result onConnected(Connector* connector, Connection* connection, uint32_t end, bool connected);

    // TimeElement.
    ZUtils::Result getDuration(Time* out);
    bool canSetDuration() const { return mCanSetDuration; }
    void allowSetDuration(bool allowed) { mCanSetDuration = allowed; }
    ZUtils::Result setDuration(Time duration);
    ZUtils::Result getTimeConnector(uint32_t pointId, TimeConnector** out);
    ZUtils::Result connectorTimeChanged(Connector* connector, Time oldTime, Time newTime);
    ZUtils::Result updateDuration();

    // TaggableElement.
    ZUtils::Result addTag(const char* name, uint32_t pointId, Time offset, TimeConnector** out);

    // The "start" and "end" connectors at time 0, entered without notice.
    void createDefaultConnectors();
    // Enters a connector of the element's own making under its point id, without
    // notice (at construction).
    void enterConnector(Connector* connector);
    // The time of connector 0 / 1 (0 without the connector).
    Time startTime();
    Time endTime();
    // Whether the connector under the point id is driven by a connection.
    bool hasInputConnection(uint32_t pointId);
    // Sets a default connector's time without moving the element.
    void setBoundaryTime(uint32_t pointId, Time time);
    // Tells the parent group that this element changed.
    void tellParent();

    // Codes the taggable element's data (its time element and element data in groups).
    ZUtils::Result persistTaggable(ZIO::Codec* codec);
    ZUtils::Result persistTime(ZIO::Codec* codec);
    // After loading: every connector belongs to this element again.
    void rebind();

private:
    ZUtils::Result persistElement(ZIO::Codec* codec);
    // Shifts every connector but `except` by delta.
    ZUtils::Result shiftAllBut(uint32_t except, Time delta);

    TimeElement* mSelf;
    WeakRef mParent;
    std::map<uint32_t, ZUtils::Ptr<Connector>> mConnectors;
    Time mDuration;
    bool mCanSetDuration = false;
};

} // namespace ZShowPlan
