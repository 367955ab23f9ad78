// Splitting a play-2D-audio element in two and merging consecutive ones again, as the
// editing tools do it: the service (kPlay2DAudioElementHandlerClass) works only through
// the other pages' commands (create a time element, move a connection's point, create
// and remove connectors, create a time connection, remove an element) and the host's
// value change, inside one named step ("Split Play 2D Audio element", "Merge Play 2D
// Audio elements") that the first failing command cancels, leaving the plan as it was.
//
// The split command (kSplitCmdClass) reads a connector (field 3: split at its time) or
// the element (field 0, an entry or the element) with the plan time in seconds (field
// 1), and "before" (field 4, true without it: a tag at the split time takes its
// connections to the second element's start, else to the first element's end); it
// leaves the new element in the context (kNewEntryField). The merge command
// (kMergeCmdClass) reads a host object set of the elements' entries (field 2).
#pragma once

#include "zutils/Result.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZStudio {
class ObjectSet;
}

namespace ZShowPlan {

class Connector;
class Play2DAudioElement;

class Play2DAudioElementHandler : public ZUtils::Unknown {
public:
    Z_INTERFACE(Play2DAudioElementHandler, ZUtils::Unknown, "{4893D7C3-A854-11DA-8CCC-00FFC29517CE}");
    // Every entry's object plays 2D audio; sorted by start, their start and end offsets
    // do not decrease and they play one sample. Fewer than two are mergeable.
    virtual bool canMerge(ZStudio::ObjectSet* set) = 0;
    // canSplitAt at the time connector's time, on its play-2D-audio element.
    virtual bool canSplitAtConnector(Connector* connector) = 0;
    // More than a millisecond of the element on either side of the plan time (seconds).
    virtual bool canSplitAt(Play2DAudioElement* element, float time) = 0;
    // The second half, in `out`, starts at `time` where the first one now ends in the
    // sample; its end's connections and the later tags move to it, a time connection
    // leads from the first half's end to its start. 0x80000003 where canSplitAt refuses.
    virtual ZUtils::Result split(Play2DAudioElement* element, float time, bool before, Play2DAudioElement** out) = 0;
    // The earliest element takes the last one's end offset and fade-out, and tags for the
    // others' tags and attached starts and ends; the others are removed. 0x80000003
    // where canMerge refuses.
    virtual ZUtils::Result merge(ZStudio::ObjectSet* set) = 0;
};

inline constexpr ZUtils::UUID kPlay2DAudioElementHandlerClass =
    ZUtils::UUID::literal("{4893D7C5-A854-11DA-8CCC-00FFC29517CE}");
inline constexpr ZUtils::UUID kSplitCmdClass = ZUtils::UUID::literal("{4893D7C4-A854-11DA-8CCC-00FFC29517CE}");
inline constexpr ZUtils::UUID kMergeCmdClass = ZUtils::UUID::literal("{4893D7C6-A854-11DA-8CCC-00FFC29517CE}");
// The split command's "before" field.
inline constexpr uint32_t kSplitBeforeArg = 4;

// Keys of the play-2D-audio element page's values.
inline constexpr const char* kPlay2DAudioFadeInKey = "zstudio:showplan:Play2DAudioElementFadeIn";
inline constexpr const char* kPlay2DAudioFadeOutKey = "zstudio:showplan:Play2DAudioElementFadeOut";
inline constexpr const char* kPlay2DAudioVolumeKey = "zstudio:showplan:Play2DAudioElementVolume";
inline constexpr const char* kPlay2DAudioStartOffsetKey = "zstudio:showplan:Play2DAudioElementStartOffset";
inline constexpr const char* kPlay2DAudioEndOffsetKey = "zstudio:showplan:Play2DAudioElementEndOffset";
inline constexpr const char* kPlay2DAudioSampleKey = "zstudio:showplan:Play2DAudioElementSample";
inline constexpr const char* kPlay2DAudioSampleDurationKey = "zstudio:showplan:Play2DAudioElementSampleDuration";

} // namespace ZShowPlan
