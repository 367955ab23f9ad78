// Element groups edited as undoable steps: the group service (kElementGroupHandlerClass)
// dissolves a group into the group that holds it ("Ungroup": every member moved out,
// then the empty group deleted) and adds elements to a group ("Add to Group", one step
// for a list). The commands read the group from field 0 (kUngroupGroupCmdClass) or the
// element from field 0, the group from field 1 and a host object list of entries from
// field 2 (kAddGroupElementsCmdClass).
#pragma once

#include "zutils/Result.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZStudio {
class Entry;
class ObjectList;
} // namespace ZStudio

namespace ZShowPlan {

class ElementGroupHandler : public ZUtils::Unknown {
public:
    Z_INTERFACE(ElementGroupHandler, ZUtils::Unknown, "{4893D7BF-A854-11DA-8CCC-00FFC29517CE}");
    // 0x80000000, before any change, when the outer group cannot take every member.
    virtual ZUtils::Result ungroup(ZStudio::Entry* group) = 0;
    virtual ZUtils::Result addElement(ZStudio::Entry* group, ZStudio::Entry* element) = 0;
    virtual ZUtils::Result addElements(ZStudio::Entry* group, ZStudio::ObjectList* elements) = 0;
};

inline constexpr ZUtils::UUID kElementGroupHandlerClass =
    ZUtils::UUID::literal("{4893D7C0-A854-11DA-8CCC-00FFC29517CE}");
inline constexpr ZUtils::UUID kUngroupGroupCmdClass = ZUtils::UUID::literal("{C7035C80-6670-11DA-8CCC-00FFC29517CE}");
inline constexpr ZUtils::UUID kAddGroupElementsCmdClass =
    ZUtils::UUID::literal("{C7035C71-6670-11DA-8CCC-00FFC29517CE}");

} // namespace ZShowPlan
