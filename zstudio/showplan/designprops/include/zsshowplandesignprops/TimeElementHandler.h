// Time elements made by the editing tools, and groups of them. The time-element service
// (kTimeElementHandlerClass) puts a new element of a class into a group with one of its
// time connectors at a time, clamped to the group's start and end when the group is a
// time element: one step "Create Timeline Element" (create, move the connector, put it
// into the group). The grouping service (kTimeElementGroupHandlerClass) makes a new
// group in the listed elements' common group (or in the group given) and moves the
// listed time elements into it: one step "Group Timeline Elements".
//
// The commands read, by field id: kCreateTimeElementCmdClass the class id (field 0), the
// name (1, a host text value), the owner (2), the group (3, an entry or the group), the
// point id (4) and the time in seconds (5, negative: unset); kGroupTimeElementsCmdClass
// the class id (0), the entries (1, a host object list), the group (2), the name (3) and
// the owner (4). Both leave the new entry in the context (kNewEntryField).
#pragma once

#include <stdint.h>

#include "zsshowplanbase/Time.h"
#include "zutils/Result.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZStudio {
class Entry;
class ObjectList;
} // namespace ZStudio

namespace ZShowPlan {

class TimeElementHandler : public ZUtils::Unknown {
public:
    Z_INTERFACE(TimeElementHandler, ZUtils::Unknown, "{4893D7CC-A854-11DA-8CCC-00FFC29517CE}");
    // 0x80000003 without a group entry or for an entry of no group; the host's create
    // command's failure, or 0x80000000 when it made no entry; the new entry in `out`.
    virtual ZUtils::Result createTimeElement(const ZUtils::UUID& classId, const char* name, ZUtils::Unknown* owner,
                                             ZStudio::Entry* group, uint32_t pointId, const Time* time,
                                             ZStudio::Entry** out) = 0;
};

class TimeElementGroupHandler : public ZUtils::Unknown {
public:
    Z_INTERFACE(TimeElementGroupHandler, ZUtils::Unknown, "{4893D7CA-A854-11DA-8CCC-00FFC29517CE}");
    // 0x80000000 when the entries cannot be grouped or the group has no entry.
    virtual ZUtils::Result createGroup(const ZUtils::UUID& classId, ZStudio::ObjectList* entries, ZStudio::Entry* group,
                                       const char* name, ZUtils::Unknown* owner, ZStudio::Entry** out) = 0;
};

inline constexpr ZUtils::UUID kTimeElementHandlerClass =
    ZUtils::UUID::literal("{4893D7CD-A854-11DA-8CCC-00FFC29517CE}");
inline constexpr ZUtils::UUID kCreateTimeElementCmdClass =
    ZUtils::UUID::literal("{C7035C8F-6670-11DA-8CCC-00FFC29517CE}");
inline constexpr ZUtils::UUID kTimeElementGroupHandlerClass =
    ZUtils::UUID::literal("{4893D7CB-A854-11DA-8CCC-00FFC29517CE}");
inline constexpr ZUtils::UUID kGroupTimeElementsCmdClass =
    ZUtils::UUID::literal("{C7035C87-6670-11DA-8CCC-00FFC29517CE}");

// The start a new group is given (at point 0): one below the unset time.
inline constexpr Time kNewGroupStart = Time::noUpperLimit();

// Keys of the time element page's values.
inline constexpr const char* kTimeElementStartTimeKey = "zstudio:showplan:TimeElementStartTime";
inline constexpr const char* kTimeElementEndTimeKey = "zstudio:showplan:TimeElementEndTime";
inline constexpr const char* kTimeElementDurationKey = "zstudio:showplan:TimeElementDuration";
// Keys of the hide-node element page's values.
inline constexpr const char* kHideNodeElementNodeKey = "zstudio:showplan:HideNodeElementNode";
inline constexpr const char* kHideNodeElementHideKey = "zstudio:showplan:HideNodeElementHide";
// Keys of the change-attribute element page's values.
inline constexpr const char* kChangeAttributeObjectKey = "zstudio:showplan:ChangeAttributeElementObject";
inline constexpr const char* kChangeAttributeAttrIdKey = "zstudio:showplan:ChangeAttributeElementAttrId";
inline constexpr const char* kChangeAttributeSlotIdKey = "zstudio:showplan:ChangeAttributeElementSlotId";
inline constexpr const char* kChangeAttributeTargetKey = "zstudio:showplan:ChangeAttributeElementTarget";
// Keys of the play-animation element page's values.
inline constexpr const char* kPlayAnimationStartOffsetKey = "zstudio:showplan:PlayAnimationElementStartOffset";
inline constexpr const char* kPlayAnimationEndOffsetKey = "zstudio:showplan:PlayAnimationElementEndOffset";
inline constexpr const char* kPlayAnimationSetLinkKey = "zstudio:showplan:PlayAnimationElementAnimationSetLink";
inline constexpr const char* kPlayAnimationDurationKey = "zstudio:showplan:PlayAnimationElementAnimationDuration";
inline constexpr const char* kPlayAnimationSpeedKey = "zstudio:showplan:PlayAnimationElementSpeed";
// Keys of the puppet-mode and puppet-stop element pages' values.
inline constexpr const char* kPuppetModeElementPuppetKey = "zstudio:showplan:PuppetModeElementPuppet";
inline constexpr const char* kPuppetStopElementPuppetKey = "zstudio:showplan:PuppetStopElementPuppet";
inline constexpr const char* kPuppetStopElementStopKey = "zstudio:showplan:PuppetStopElementStop";

} // namespace ZShowPlan
