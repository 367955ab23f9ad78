/*
 * Drives a load action as a state machine: process calls step, which acts on mStage, while the
 * deriving class supplies the work of the stages and the undo. A cancel can arrive during a step,
 * so process tests mCancelled on both sides of it.
 */
#include "UpdatingAction.h"

#include "task/Scheduler.h"

namespace HV {

template <class Interface>
ZUtils::Result UpdatingAction<Interface>::process(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* handle)
{
    if (mCancelled)
        return ZUtils::kWorkNotFinished;
    const ZUtils::Result result = step(queue, handle);
    // The undo made by cancel may have run before the step added its work, so it is repeated here.
    // An undo must therefore stand being called twice.
    if (mCancelled) {
        undo();
        return ZUtils::kWorkNotFinished;
    }
    return result;
}

template <class Interface>
ZUtils::Result UpdatingAction<Interface>::step(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* handle)
{
    switch (mStage) {
    case kStart:
        return start();
    case kWaiting: {
        if (!filesSettled())
            return waiting();
        // The status has to be read before the handle is dropped. No handle counts as cancelled.
        const ZUtils::Result result = mDownload ? mDownload->getStatus() : kTaskCancelled;
        mDownload = nullptr;
        mUpdater = nullptr;
        if (ZUtils::succeeded(result))
            mStage = kFetched;
        else
            failWith(result == kTaskCancelled ? mUpdaterCancelled : result);
        // Goes one level deeper at most, because the stage is now kFetched or kFailed.
        return step(queue, handle);
    }
    case kFetched:
        return fetched();
    case kDone:
        return ZUtils::kSuccess;
    case kFailed:
        // After a server failure the content manager runs the action again later.
        if (mFailure == kContentServerFailed)
            mStage = kStart;
        // Even after the reset to kStart this call still reports the failure; other failures stay
        // in kFailed and give the same answer each time.
        return mFailure;
    default:
        return mUnknownStage;
    }
}

template <class Interface>
ZUtils::Result UpdatingAction<Interface>::fetchFiles(FileUpdater* updater)
{
    ZUtils::Ptr<WorkItemScheduler> lanes(kDownloadSchedulerClass);
    // Success without a handle is also refused, since filesSettled would take the empty handle for
    // a finished download.
    if (!lanes || ZUtils::failed(lanes->scheduleWorkItem(updater, mDownload.put())) || !mDownload)
        return failWith(mUpdaterCancelled);
    mUpdater = updater;
    mStage = kWaiting;
    return kContentFetching;
}

template <class Interface>
bool UpdatingAction<Interface>::filesSettled()
{
    return !mDownload || mDownload->getStatus() != kTaskNotFinished;
}

template <class Interface>
ZUtils::Result UpdatingAction<Interface>::failWith(ZUtils::Result failure)
{
    mStage = kFailed;
    mFailure = failure;
    return failure;
}

template <class Interface>
ZUtils::Result UpdatingAction<Interface>::cancel(ZUtils::WorkQueue*)
{
    logCancel();
    // Set before the undo, so that a step under way is undone again by process when it returns.
    mCancelled = true;
    // The updater stops at its next block; a read under way ends with the server's
    // answer, its time-out or the quit.
    if (mUpdater)
        mUpdater->cancel(nullptr);
    if (mDownload)
        mDownload->cancel();
    undo();
    return ZUtils::kSuccess;
}

// The template bodies are visible only here, so each interface that uses them needs a line of its
// own to link.
template class UpdatingAction<GetAttractShotsAction>;
template class UpdatingAction<GetDocumentaryAction>;
template class UpdatingAction<GetClickableInfonodeAction>;

} // namespace HV
