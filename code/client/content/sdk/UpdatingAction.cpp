#include "UpdatingAction.h"

namespace HV {

template <class Interface>
ZUtils::Result UpdatingAction<Interface>::process(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* handle)
{
    if (mCancelled)
        return ZUtils::kWorkNotFinished;
    const ZUtils::Result result = step(queue, handle);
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
        mUpdaterEntry = nullptr;
        return start(queue, handle);
    case kWaiting:
        return waiting();
    case kFetched:
        return fetched();
    case kDone:
        return ZUtils::kSuccess;
    case kFailed:
        // After a server failure the content manager runs the action again later.
        if (mFailure == kContentServerFailed)
            mStage = kStart;
        return mFailure;
    default:
        return mUnknownStage;
    }
}

template <class Interface>
ZUtils::Result UpdatingAction<Interface>::queueUpdater(FileUpdater* updater, ZUtils::WorkQueue* queue,
                                                       ZUtils::WorkHandle* handle)
{
    mStage = kWaiting;
    mQueue = queue;
    if (handle)
        queue->submitAfter(updater, handle, mUpdaterEntry.put(), this);
    else
        queue->submit(updater, nullptr, mUpdaterEntry.put(), this);
    return ZUtils::kWorkNotFinished;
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
    mCancelled = true;
    if (mUpdaterEntry && mQueue)
        mQueue->cancel(mUpdaterEntry.get());
    undo();
    return ZUtils::kSuccess;
}

template <class Interface>
void UpdatingAction<Interface>::workCompleted(ZUtils::WorkQueue*, ZUtils::WorkHandle*, ZUtils::Result result)
{
    if (ZUtils::succeeded(result)) {
        mStage = kFetched;
    } else {
        mStage = kFailed;
        mFailure = result;
    }
    mUpdaterEntry = nullptr;
}

template <class Interface>
void UpdatingAction<Interface>::workCancelled(ZUtils::WorkQueue*, ZUtils::WorkHandle*)
{
    if (!mCancelled)
        failWith(mUpdaterCancelled);
}

template class UpdatingAction<GetAttractShotsAction>;
template class UpdatingAction<GetDocumentaryAction>;
template class UpdatingAction<GetClickableInfonodeAction>;

} // namespace HV
