// The tick scheduler: every runnable task gets one step per engine tick, on the
// ticking thread, the latest scheduled first.
#pragma once

#include "SchedulerBase.h"
#include "zmessage/TickBroadcaster.h"

namespace HV {

class TickSchedulerImpl : public SchedulerBase<TaskContextImpl, ZMessage::TickListener, Scheduler> {
public:
    TickSchedulerImpl();
    ~TickSchedulerImpl() override;

    ZUtils::Result tick(ZMessage::TickBroadcaster* broadcaster, uint32_t tag, float seconds) override;
    void stop() override;
    // Keeps the walk of a tick on the list when the next context is completed by
    // the step before it (a task cancelling another that has not started).
    ZUtils::Result complete(TaskContextBase* context) override;

private:
    bool mTicking = false;
    TaskContextBase* mWalkNext = nullptr;
};

} // namespace HV
