// The timeline executive: runs a plan on the engine's ticks.
//
//     ZShowPlan::CTimelineExecutive executive;
//     executive->setPlan(plan);      // flattened into a schedule sorted by start time
//     executive->start();            // plan time 0; elements starting at 0 start now
//     ...                            // every engine tick advances the plan time
//     executive->isRunning();        // false once everything has run
//
// On each tick the executive starts the executors whose start time has come, ticks the
// running ones and stops each one once the plan time passes its end or it reports that
// it has finished. Everything happens on the cooperative (main) thread.
#pragma once

#include "zsshowplanbase/Time.h"
#include "zutils/Ptr.h"
#include "zutils/Unknown.h"

namespace ZShowPlan {

class TimelineExecutive : public ZUtils::Unknown {
public:
    Z_INTERFACE(TimelineExecutive, ZUtils::Unknown, "{CE442338-4793-11DA-8002-000EA6B57523}");
    // Holds the plan (any element) and flattens it into the schedule; a running or
    // paused executive is stopped first.
    virtual ZUtils::Result setPlan(ZUtils::Unknown* plan) = 0;
    virtual ZUtils::Result getPlan(ZUtils::Unknown** out) = 0;
    // Runs the plan from time 0 (stopping first when running or paused).
    virtual ZUtils::Result start() = 0;
    virtual ZUtils::Result stop() = 0;
    // kFailure when not running / not paused.
    virtual ZUtils::Result pause() = 0;
    virtual ZUtils::Result resume() = 0;
    virtual ZUtils::Result getCurrentTime(Time* out) = 0;
    virtual bool isRunning() = 0;
};

class CTimelineExecutive : public ZUtils::Ptr<TimelineExecutive> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{CE442339-4793-11DA-8002-000EA6B57523}");
    CTimelineExecutive() : Ptr(kCLSID) {}
};

} // namespace ZShowPlan
