#include "DownloadScheduler.h"

#include "zsys23.h"

namespace HV {

ZUtils::Result DownloadItemContext::runTask()
{
    if (isCancelled()) {
        mItem->cancel(nullptr);
        return kTaskCancelled;
    }
    const ZUtils::Result result = mItem->process(nullptr, nullptr);
    return result == ZUtils::kWorkNotFinished ? kTaskNotFinished : result;
}

DownloadSchedulerImpl::DownloadSchedulerImpl() : SchedulerBase("Download"), mWake(ZIF_CreateEventCoop(1, 0)) {}

DownloadSchedulerImpl::~DownloadSchedulerImpl()
{
    stop();
    ZIF_DestroyEventCoop(mWake);
}

ZUtils::Result DownloadSchedulerImpl::scheduleWorkItem(ZUtils::WorkItem* item, TaskHandle** out)
{
    if (!item || !out)
        return ZUtils::kInvalidData;
    countNew();
    auto* context = new DownloadItemContext(this, static_cast<Scheduler*>(this), item);
    *out = context->handle();
    enqueue(context);
    return ZUtils::kSuccess;
}

void DownloadSchedulerImpl::enqueue(TaskContextBase* context)
{
    SchedulerCore::enqueue(context);
    startLanes();
    ZIF_SetEventCoop(mWake);
}

void DownloadSchedulerImpl::startLanes()
{
    while (mLaneCount < kLanes && !stopping()) {
        int32_t task = 0;
        if (ZIF_CreateTaskCoop(&runLane, this, &task, "Halvoran download lane") < 0)
            return;
        ZIF_SetTaskPriority(task, kLanePriority);
        mLanes[mLaneCount++] = task;
    }
}

int DownloadSchedulerImpl::runLane(void* scheduler)
{
    return static_cast<DownloadSchedulerImpl*>(scheduler)->lane();
}

int DownloadSchedulerImpl::lane()
{
    while (!stopping()) {
        if (runList().empty()) {
            ZIF_ResetEventCoop(mWake);
            ZIF_WaitEventTimedCoop(mWake, 0.5);
            continue;
        }
        reorder(3);
        TaskContextBase* context = runList().front();
        runList().remove(context);
        ++mInFlight;
        // The step may wait inside (on the network): the other lanes go on meanwhile.
        while (context->step() == kTaskNotFinished && !stopping())
            ZIF_YieldCoop();
        if (context->getStatus() == kTaskNotFinished)
            context->setStatus(kTaskCancelled);
        --mInFlight;
        complete(context);
    }
    return 0;
}

bool DownloadSchedulerImpl::onLane() const
{
    const int32_t current = ZIF_CurrentTaskIdCoop();
    for (uint32_t i = 0; i < mLaneCount; ++i)
        if (mLanes[i] == current)
            return true;
    return false;
}

void DownloadSchedulerImpl::stop()
{
    mStopped = true;
    ZIF_SetEventCoop(mWake);
    if (onLane())
        return;
    for (uint32_t i = 0; i < mLaneCount; ++i)
        ZIF_WaitTaskCoop(mLanes[i]);
}

} // namespace HV
