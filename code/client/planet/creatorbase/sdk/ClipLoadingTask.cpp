#include "planetcreatorbase/ClipLoadingTask.h"

#include <algorithm>
#include <utility>

#include "planet/PlanetManager.h"
#include "task/Scheduler.h"
#include "zsys23.h"

namespace HV {

namespace {

// A task that ends once the clock has reached its time; stepped once per tick.
class Pause : public ZUtils::Implement<Task> {
public:
    explicit Pause(double seconds) : mEnd(ZIF_ZeroBasedTime() + seconds) {}
    ZUtils::Result run(TaskContext* context) override
    {
        if (context && context->isCancelled())
            return kTaskCancelled;
        return ZIF_ZeroBasedTime() >= mEnd ? ZUtils::kSuccess : kTaskNotFinished;
    }

private:
    double mEnd;
};

} // namespace

ClipLoader::ClipLoader(ClipStore* store, const ChunkKey& key, Retries retries)
    : mStore(store), mKey(key), mRetryRule(retries)
{}

ClipLoader::~ClipLoader()
{
    cancelLoad();
}

// The loader may be paused inside its fetch, where the queue cannot reach it before it
// resumes; it is told directly, and checks the flag before it writes the holder.
void ClipLoader::cancelLoad()
{
    if (mLoader)
        mLoader->cancel(nullptr);
    if (mLoading)
        mLoading->cancel();
    if (mPause)
        mPause->cancel();
}

ZUtils::Result ClipLoader::run(TaskContext* context)
{
    if (context && context->isCancelled()) {
        cancelLoad();
        return kTaskCancelled;
    }
    if (mPause) {
        if (mPause->getStatus() == kTaskNotFinished) {
            if (context)
                context->wait(mPause.get());
            return kTaskNotFinished;
        }
        mPause.reset();
        mStarted = false;
    }
    if (mStarted) {
        if (mLoading && mLoading->getStatus() == kTaskNotFinished) {
            if (context)
                context->wait(mLoading.get());
            return kTaskNotFinished;
        }
        if (!mClip && mLoading && mLoading->getStatus() == kClipServerUnavailable) {
            if (mKey.level == 0 || mRetryRule == Retries::kUntilAnswered || mRetries < kDeeperRetries)
                return pauseBeforeRetry(context);
            giveUp();
        }
        return finish(context);
    }
    mStarted = true;
    ZUtils::Ptr<ZUtils::WorkItem> item;
    if (!mStore || ZUtils::failed(mStore->createLoader(&mKey, &mClip, item.put())))
        return ZUtils::kFailure;
    if (mClip)
        return finish(context);
    if (!item)
        return ZUtils::kFailure;
    // Clip downloads have lanes of their own: content or other background work that
    // waits on a slow server does not hold the planet back, and several clips are
    // asked for at once.
    ZUtils::Ptr<WorkItemScheduler> scheduler(kDownloadSchedulerClass);
    if (!scheduler)
        return ZUtils::kFailure;
    ZUtils::Result result = scheduler->scheduleWorkItem(item.get(), mLoading.put());
    if (ZUtils::failed(result))
        return result;
    mLoader = std::move(item);
    if (context && mLoading)
        context->wait(mLoading.get());
    return kTaskNotFinished;
}

ZUtils::Result ClipLoader::pauseBeforeRetry(TaskContext* context)
{
    mLoading.reset();
    mLoader.reset();
    const double seconds = std::min(kLongestRetryDelay, kFirstRetryDelay * double(1u << std::min(mRetries, 16u)));
    ++mRetries;
    ZUtils::Ptr<Scheduler> ticks(kTickSchedulerClass);
    if (!ticks || ZUtils::failed(ticks->schedule(ZUtils::make<Pause>(seconds).get(), mPause.put())) || !mPause) {
        mPause.reset();
        return ZUtils::kFailure;
    }
    if (context)
        context->wait(mPause.get());
    return kTaskNotFinished;
}

void ClipLoader::giveUp()
{
    ZUtils::Ptr<PlanetManager> manager(kPlanetManagerClass);
    if (manager)
        manager->clipServerFailed(mStore.get(), mKey);
}

ZUtils::Result ClipLoader::finish(TaskContext* context)
{
    mLoading.reset();
    mLoader.reset();
    if (!mClip)
        return ZUtils::kFailure;
    if (context)
        context->setResult(mClip.get());
    return ZUtils::kSuccess;
}

} // namespace HV
