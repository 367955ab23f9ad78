// Tags (time connectors beyond start and end) made by the editing tools: the service
// (kTaggableElementHandlerClass) gives a taggable element a tag under a name unique on
// the element ("NewTag" without one) at an offset from its start, and records the
// creation ("Create connector") as already done. The command kCreateConnectorCmdClass
// reads the element from field 0 (an entry or the element), the name from field 1 (a
// host text value) and the offset in seconds from field 2 (0 without it), and leaves
// the new connector in the context (kNewEntryField).
#pragma once

#include "zsshowplanbase/Time.h"
#include "zutils/Result.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZStudio {
class Entry;
}

namespace ZShowPlan {

class TimeConnector;

class TaggableElementHandler : public ZUtils::Unknown {
public:
    Z_INTERFACE(TaggableElementHandler, ZUtils::Unknown, "{4893D7D0-A854-11DA-8CCC-00FFC29517CE}");
    // 0x80000003 without an entry or for an element that takes no tags; the element's
    // refusal (0x80000000 while its duration is unset) is answered and nothing recorded.
    virtual ZUtils::Result createTag(ZStudio::Entry* entry, const char* name, const Time* offset,
                                     TimeConnector** out) = 0;
};

inline constexpr ZUtils::UUID kTaggableElementHandlerClass =
    ZUtils::UUID::literal("{4893D7D1-A854-11DA-8CCC-00FFC29517CE}");
inline constexpr ZUtils::UUID kCreateConnectorCmdClass =
    ZUtils::UUID::literal("{E9B9AC81-6A55-11DA-8CCC-00FFC29517CE}");
inline constexpr ZUtils::UUID kCreateTimeCtorActionClass =
    ZUtils::UUID::literal("{9F1678DE-9FD6-11DA-8CCC-00FFC29517CE}");

} // namespace ZShowPlan
