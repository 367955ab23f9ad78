#include "TickScheduler.h"

namespace HV {

TickSchedulerImpl::TickSchedulerImpl() : SchedulerBase("Tick")
{
    ZMessage::CTickBroadcaster ticks;
    if (ticks)
        mTicking = ZUtils::succeeded(ticks->addListener(this, 0, 0.0f, 0, 0));
}

TickSchedulerImpl::~TickSchedulerImpl()
{
    stop();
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
    if (!mTicking)
        return;
    mTicking = false;
    ZMessage::CTickBroadcaster ticks;
    if (ticks)
        ticks->removeListener(this);
}

} // namespace HV
