// Moving a time connector to another plan time as one undoable change: the service
// (kTimeConnectorHandlerClass) clamps the time to the connector's own limits, and a tag
// (any connector but start and end) also to its element's start and end, sets it and
// records the change; moves of the same connector inside one merge bracket of the
// host's undo history fold into one step. The command kChangeTimeCmdClass reads the new
// time in seconds from context field 2 (negative: unset) and the connector from field 3,
// else the element of field 0 and the point id of field 1.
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

class TimeConnectorHandler : public ZUtils::Unknown {
public:
    Z_INTERFACE(TimeConnectorHandler, ZUtils::Unknown, "{4893D7CE-A854-11DA-8CCC-00FFC29517CE}");
    // 0x80000003 without an entry of a time element or without a connector; the
    // connector's refusal is answered and nothing is recorded; the current time records
    // nothing.
    virtual ZUtils::Result changeTimeInEntry(ZStudio::Entry* element, TimeConnector* connector, const Time* time) = 0;
    // The same with the entry of the connector's element.
    virtual ZUtils::Result changeTime(TimeConnector* connector, const Time* time) = 0;
};

inline constexpr ZUtils::UUID kTimeConnectorHandlerClass =
    ZUtils::UUID::literal("{4893D7CF-A854-11DA-8CCC-00FFC29517CE}");
inline constexpr ZUtils::UUID kChangeTimeCmdClass = ZUtils::UUID::literal("{9F1678EB-9FD6-11DA-8CCC-00FFC29517CE}");
inline constexpr ZUtils::UUID kChangeTimeActionClass = ZUtils::UUID::literal("{C7035C70-6670-11DA-8CCC-00FFC29517CE}");

// Fields of the change-time command's context.
inline constexpr uint32_t kTimeElementArg = 0;
inline constexpr uint32_t kTimePointArg = 1;
inline constexpr uint32_t kTimeSecondsArg = 2;
inline constexpr uint32_t kTimeConnectorArg = 3;

// A plan time from seconds as the pages and commands give them: negative seconds are
// the unset time; beyond the range of plan times the result saturates.
Time planTimeFromSeconds(float seconds);

} // namespace ZShowPlan
