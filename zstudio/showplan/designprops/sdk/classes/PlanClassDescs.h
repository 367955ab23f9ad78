// The class descriptions of the plan classes that carry nothing but data: the junction
// element, the timeline group and the timeline plan (names, descriptions, icons, the
// category "Timeline Element" and the interfaces each class implements), and the
// junction element's interface description, which adds no page of its own; and what
// the class descriptions of every plain timeline element share.
#pragma once

#include "zsdescriptions/DescriptionBases.h"
#include "zsdescriptions/HostEntries.h"
#include "zutils/UUID.h"

namespace ZShowPlan {

// The name, text and icon of a timeline element's class, its category "Timeline
// Element" and its interfaces Element and TimeElement; the class's own interfaces are
// added after these.
void describeElementClass(ZStudio::ClassDescBase& description, const char* name, const char* text, ZStudio::Icon* icon);

class CJunctionElementClassDescBase0 : public ZStudio::ClassDescBase {
public:
    CJunctionElementClassDescBase0();
};

class CJunctionElementClassDescBase final : public CJunctionElementClassDescBase0 {
public:
    CJunctionElementClassDescBase();
    // The description's own class id, name-based on the described class.
    static const ZUtils::UUID& classId();
};

class CTimelineGroupClassDescBase0 : public ZStudio::ClassDescBase {
public:
    CTimelineGroupClassDescBase0();
};

class CTimelineGroupClassDescBase final : public CTimelineGroupClassDescBase0 {
public:
    CTimelineGroupClassDescBase();
    static const ZUtils::UUID& classId();
};

class CTimelinePlanClassDescBase0 : public ZStudio::ClassDescBase {
public:
    CTimelinePlanClassDescBase0();
};

class CTimelinePlanClassDescBase final : public CTimelinePlanClassDescBase0 {
public:
    CTimelinePlanClassDescBase();
    static const ZUtils::UUID& classId();
};

class JunctionElementDescImpl final : public ZStudio::InterfaceDescBase {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{E9B9AC89-6A55-11DA-8CCC-00FFC29517CE}");
    JunctionElementDescImpl();
};

} // namespace ZShowPlan
