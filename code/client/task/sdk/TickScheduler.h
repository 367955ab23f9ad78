// The tick scheduler: every runnable task gets one step per engine tick, on the
// ticking thread, the latest scheduled first.
#pragma once

#include "SchedulerBase.h"
#include "TickSubscription.h"

namespace HV {

class TickSchedulerImpl : public SchedulerBase<TaskContextImpl, ZMessage::TickListener, Scheduler> {
public:
    TickSchedulerImpl();

    ZUtils::Result tick(ZMessage::TickBroadcaster* broadcaster, uint32_t tag, float seconds) override;
    void stop() override;
    // Keeps the walk of a tick on the list when the next context is completed by
    // the step before it (a task cancelling another that has not started).
    ZUtils::Result complete(TaskContextBase* context) override;

private:
    TickSubscription mTicks;
    TaskContextBase* mWalkNext = nullptr;
};

} // namespace HV
