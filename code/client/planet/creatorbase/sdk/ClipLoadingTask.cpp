#include "planetcreatorbase/ClipLoadingTask.h"

#include <utility>

#include "task/Scheduler.h"

namespace HV {

ClipLoader::ClipLoader(ClipStore* store, const ChunkKey& key) : mStore(store), mKey(key) {}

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
}

ZUtils::Result ClipLoader::run(TaskContext* context)
{
    if (context && context->isCancelled()) {
        cancelLoad();
        return kTaskCancelled;
    }
    if (mStarted) {
        if (mLoading && mLoading->getStatus() == kTaskNotFinished) {
            if (context)
                context->wait(mLoading.get());
            return kTaskNotFinished;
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
    ZUtils::Ptr<WorkItemScheduler> scheduler(kWorkItemSchedulerClass);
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
