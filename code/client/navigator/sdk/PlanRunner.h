// PlanRunner: the show plan the navigator's states play (an attract shot's, a
// documentary's, the benchmark's), each on a timeline executive of its own, made when
// the plan is given.
#pragma once

#include "zsshowplandesign/TimelineExecutive.h"
#include "zutils/Ptr.h"

namespace HV {

class PlanRunner {
public:
    // Stops the plan running and starts the given one; null leaves none.
    void run(ZUtils::Unknown* plan);
    void stop();
    void pause();
    void resume();
    // Whether the last plan given has an executive, paused or running.
    bool hasExecutive() const { return static_cast<bool>(mExecutive); }
    bool isRunning() { return mExecutive && mExecutive->isRunning(); }
    // Seconds the plan has run, and the plan's length; 0 when unknown.
    float seconds();
    float length();

private:
    ZUtils::Ptr<ZUtils::Unknown> mPlan;
    ZUtils::Ptr<ZShowPlan::TimelineExecutive> mExecutive;
};

} // namespace HV
