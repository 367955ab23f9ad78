// Groups of plan elements: an element group holds child elements; a time element group
// gives the range within which its children may be placed; a show plan is the top of
// a tree of elements.
#pragma once

#include <stdint.h>

#include "zsshowplanbase/Element.h"
#include "zutils/Ptr.h"
#include "zutils/UUID.h"

namespace ZShowPlan {

class ElementGroup : public Element {
public:
    Z_INTERFACE(ElementGroup, Element, "{CE44234C-4793-11DA-8002-000EA6B57523}");
    virtual uint32_t getChildCount() = 0;
    virtual ZUtils::Result getChild(uint32_t index, Element** out) = 0;
    // Take a child out; it names no group afterwards (its getParent gives null).
    virtual ZUtils::Result removeChildAt(uint32_t index) = 0;
    virtual ZUtils::Result removeChild(Element* element) = 0;
    virtual bool canContainClass(const ZUtils::UUID& clsid) = 0;
    virtual bool canAddChild(Element* element) = 0;
    virtual ZUtils::Result addChild(Element* element) = 0;
    // Told by a child after it moved or changed.
    virtual ZUtils::Result childChanged(Element* element) = 0;
};

class TimeElementGroup : public ZUtils::Unknown {
public:
    Z_INTERFACE(TimeElementGroup, ZUtils::Unknown, "{CE44233D-4793-11DA-8002-000EA6B57523}");
    virtual ZUtils::Result getTimeLimits(Time* min, Time* max) = 0;
};

class ShowPlan : public ElementGroup {
public:
    Z_INTERFACE(ShowPlan, ElementGroup, "{CE44234D-4793-11DA-8002-000EA6B57523}");
    // Takes nothing, does nothing and answers 0.
    virtual ZUtils::Result reservedPlanOperation() = 0;
};

// A new, empty group or plan.
class CTimelineGroup : public ZUtils::Ptr<ElementGroup> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{CE44232E-4793-11DA-8002-000EA6B57523}");
    CTimelineGroup() : Ptr(kCLSID) {}
};
class CTimelinePlan : public ZUtils::Ptr<ShowPlan> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{CE44232D-4793-11DA-8002-000EA6B57523}");
    CTimelinePlan() : Ptr(kCLSID) {}
};

} // namespace ZShowPlan
