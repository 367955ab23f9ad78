#include "DownloadScheduler.h"

#include <algorithm>
#include <iterator>

#include "znet/Net.h"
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

DownloadSchedulerImpl::DownloadSchedulerImpl()
    : SchedulerBase("Download"), mWake(ZIF_CreateEventCoop(1, 0)), mLaneEnded(ZIF_CreateEventCoop(0, 0))
{}

// Every lane holds the scheduler: none is left when it goes.
DownloadSchedulerImpl::~DownloadSchedulerImpl()
{
    ZIF_DestroyEventCoop(mWake);
    ZIF_DestroyEventCoop(mLaneEnded);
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
    // No lane starts after a stop: what comes then is cancelled at once.
    if (stopping()) {
        context->cancel();
        return;
    }
    startLanes();
    ZIF_SetEventCoop(mWake);
}

void DownloadSchedulerImpl::startLanes()
{
    while (mLanes < kLanes && mLanes < runList().count() + mInFlight && !stopping()) {
        int32_t* slot = std::find(std::begin(mLaneTasks), std::end(mLaneTasks), 0);
        // The lane's reference, given back as its last act.
        addRef();
        if (ZIF_CreateTaskCoop(&runLane, this, slot, "Halvoran download lane") < 0) {
            *slot = 0;
            release();
            return;
        }
        ++mLanes;
    }
}

int DownloadSchedulerImpl::runLane(void* scheduler)
{
    auto* self = static_cast<DownloadSchedulerImpl*>(scheduler);
    const int result = self->lane();
    self->release();
    return result;
}

int DownloadSchedulerImpl::lane()
{
    while (!stopping()) {
        if (runList().empty()) {
            ZIF_ResetEventCoop(mWake);
            // An idle lane ends; the next download starts another.
            if (!ZIF_WaitEventTimedCoop(mWake, kIdleSeconds) && runList().empty())
                break;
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
    --mLanes;
    std::replace(std::begin(mLaneTasks), std::end(mLaneTasks), ZIF_CurrentTaskIdCoop(), 0);
    ZIF_SetEventCoop(mLaneEnded);
    return 0;
}

bool DownloadSchedulerImpl::onLane() const
{
    return std::find(std::begin(mLaneTasks), std::end(mLaneTasks), ZIF_CurrentTaskIdCoop()) != std::end(mLaneTasks);
}

void DownloadSchedulerImpl::stop()
{
    mStopped = true;
    // A program that quits waits for no server: the http exchanges' waits end, and a
    // step waiting on a server that hangs ends within half a second.
    if (quitting()) {
        const ZUtils::ErrorSuppression withoutNetwork(ZUtils::kClassNotAvailable);
        if (ZUtils::Ptr<ZNet::HTTPTimeouts> http(ZNet::kHTTPProtocolClass); http)
            http->endAllWaits();
    }
    // The downloads no lane has taken are cancelled: whoever waits on them learns it at
    // once, and the stop waits only for the steps under way.
    while (!runList().empty())
        runList().front()->cancel();
    ZIF_SetEventCoop(mWake);
    if (onLane())
        return;
    while (mLanes > 0)
        ZIF_WaitEventTimedCoop(mLaneEnded, 0.05);
}

} // namespace HV
