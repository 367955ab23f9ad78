// The class descriptions of the plan classes that carry nothing but data: the junction
// element, the timeline group and the timeline plan (names, descriptions, icons, the
// category "Timeline Element" and the interfaces each class implements), and the
// junction element's interface description, which adds no page of its own; what the
// class descriptions of every plain timeline element share, and the head of every plan
// interface's description.
#pragma once

#include "common/PlanClassDescOf.h"
#include "zsdescriptions/DescriptionBases.h"
#include "zsdescriptions/HostEntries.h"
#include "zsshowplanbase/ElementGroup.h"
#include "zsshowplandesign/StandardElements.h"
#include "zutils/UUID.h"

namespace ZShowPlan {

// The name, text and icon of a timeline element's class, its category "Timeline
// Element" and its interfaces Element and TimeElement; the class's own interfaces are
// added after these.
void describeElementClass(ZStudio::ClassDescBase& description, const char* name, const char* text, ZStudio::Icon* icon);

// The described interface's id, the description's name, text and icon (none when null).
void describeInterface(ZStudio::InterfaceDescBase& description, const ZUtils::UUID& id, const char* name,
                       const char* text, ZStudio::Icon* icon);

class CJunctionElementClassDescBase final : public PlanClassDescOf<CJunctionElement> {
public:
    CJunctionElementClassDescBase();
    // The description's own class id, name-based on the described class.
    static const ZUtils::UUID& classId() { return classIdFor("ZShowPlan::CJunctionElement"); }
};

class CTimelineGroupClassDescBase final : public PlanClassDescOf<CTimelineGroup> {
public:
    CTimelineGroupClassDescBase();
    static const ZUtils::UUID& classId() { return classIdFor("ZShowPlan::CTimelineGroup"); }
};

class CTimelinePlanClassDescBase final : public PlanClassDescOf<CTimelinePlan> {
public:
    CTimelinePlanClassDescBase();
    static const ZUtils::UUID& classId() { return classIdFor("ZShowPlan::CTimelinePlan"); }
};

class JunctionElementDescImpl final : public ZStudio::InterfaceDescBase {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{E9B9AC89-6A55-11DA-8CCC-00FFC29517CE}");
    JunctionElementDescImpl();
};

} // namespace ZShowPlan
