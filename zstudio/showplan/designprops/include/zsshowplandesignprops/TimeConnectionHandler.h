// Time connections made and changed by the editing tools: the service
// (kTimeConnectionHandlerClass) joins two time connectors by a new connection whose
// duration is the "to" time less the "from" time ("Create TimeConnection": the host's
// create command, the duration, then one connect action per point), and changes a
// connection's duration ("Change Duration: <name>", successive changes of one
// connection folding into one step).
//
// The commands read, by field id: kCreateTimeConnectionCmdClass the "from" and "to"
// connectors (fields 2 and 3), else the elements (5 and 6) with the point ids (7 and
// 8), and the owner (4), leaving the new entry in the context (kNewEntryField);
// kChangeDurationCmdClass the connection (0, an entry or the connection) and the
// duration in seconds (1).
#pragma once

#include "zsdescriptions/HostActions.h"
#include "zsshowplanbase/Time.h"
#include "zutils/Result.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZStudio {
class Entry;
}

namespace ZShowPlan {

class TimeConnection;
class TimeConnector;

class TimeConnectionHandler : public ZUtils::Unknown {
public:
    Z_INTERFACE(TimeConnectionHandler, ZUtils::Unknown, "{74DF55DB-7EA8-11DA-8CCC-00FFC29517CE}");
    virtual ZUtils::Result createTimeConnection(TimeConnector* from, TimeConnector* to, ZUtils::Unknown* owner,
                                                ZStudio::Entry** out) = 0;
    virtual ZUtils::Result changeDuration(ZStudio::Entry* entry, const Time* duration) = 0;
};

class TimeConnChangeDurationAction : public ZStudio::Action {
public:
    Z_INTERFACE(TimeConnChangeDurationAction, ZStudio::Action, "{0DA4A734-51D8-11DA-8002-000EA6B57523}");
    virtual ZUtils::Result setTimeConnection(TimeConnection* connection) = 0;
    // Null once the connection's entry gives none.
    virtual ZUtils::Result getTimeConnection(TimeConnection** out) = 0;
    virtual ZUtils::Result setOldDuration(const Time* duration) = 0;
    virtual ZUtils::Result getOldDuration(Time* out) = 0;
    virtual ZUtils::Result setNewDuration(const Time* duration) = 0;
    virtual ZUtils::Result getNewDuration(Time* out) = 0;
};

inline constexpr ZUtils::UUID kTimeConnectionHandlerClass =
    ZUtils::UUID::literal("{74DF55DC-7EA8-11DA-8CCC-00FFC29517CE}");
inline constexpr ZUtils::UUID kCreateTimeConnectionCmdClass =
    ZUtils::UUID::literal("{C7035C93-6670-11DA-8CCC-00FFC29517CE}");
inline constexpr ZUtils::UUID kChangeDurationCmdClass = ZUtils::UUID::literal("{4893D7BE-A854-11DA-8CCC-00FFC29517CE}");
inline constexpr ZUtils::UUID kChangeDurationActionClass =
    ZUtils::UUID::literal("{0DA4A735-51D8-11DA-8002-000EA6B57523}");

// Keys of the time connection page's values.
inline constexpr const char* kTimeConnectionFromTimeKey = "zstudio:showplan:TimeConnectionFromTime";
inline constexpr const char* kTimeConnectionToTimeKey = "zstudio:showplan:TimeConnectionToTime";
inline constexpr const char* kTimeConnectionDurationKey = "zstudio:showplan:TimeConnectionDuration";

} // namespace ZShowPlan
