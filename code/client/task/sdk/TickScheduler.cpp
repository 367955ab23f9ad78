#include "TickScheduler.h"

namespace HV {

TickSchedulerImpl::TickSchedulerImpl() : SchedulerBase("Tick")
{
    mTicks.start(this);
}

// The position moves on before the step, so a context that completes or leaves for
// the suspended list does not break the walk; contexts queued meanwhile land at the
// front and are first stepped on the next tick.
ZUtils::Result TickSchedulerImpl::tick(ZMessage::TickBroadcaster*, uint32_t, float)
{
    for (TaskContextBase* context = runList().front(); context;) {
        mWalkNext = runList().after(context);
        if (context->step() != kTaskNotFinished)
            complete(context);
        context = mWalkNext;
    }
    mWalkNext = nullptr;
    return ZUtils::kSuccess;
}

ZUtils::Result TickSchedulerImpl::complete(TaskContextBase* context)
{
    if (context == mWalkNext)
        mWalkNext = runList().after(context);
    return SchedulerCore::complete(context);
}

void TickSchedulerImpl::stop()
{
    mTicks.stop();
}

} // namespace HV
