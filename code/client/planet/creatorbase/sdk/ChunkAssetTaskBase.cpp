/*
 * Steps a task through start, prepare and execute over repeated runs, going straight on to the
 * next step unless the last one left the context waiting. kTaskNotFinished means carry on; another
 * result skips the remaining steps and goes to onFinished.
 */
#include "planetcreatorbase/ChunkAssetTaskBase.h"

namespace HV {

ZUtils::Result ChunkAssetTaskBase::run(TaskContext* context)
{
    ZUtils::Result result = kTaskNotFinished;
    if (context->isCancelled()) {
        result = onCancelled(context);
        if (result == kTaskNotFinished)
            return result;
    } else {
        if (!mStartDone) {
            result = start(context);
            mStartDone = true;
            if (result == kTaskNotFinished && context->isWaiting())
                return result;
        }
        if (result == kTaskNotFinished && !mPrepareDone) {
            result = prepare(context);
            // A prepare that waits is called again from its top on the next run, so it must bear
            // repetition; start is marked done even when it waits.
            if (result == kTaskNotFinished && context->isWaiting())
                return result;
            mPrepareDone = true;
        }
        if (result == kTaskNotFinished)
            result = execute(context);
    }
    if (result != kTaskNotFinished)
        onFinished(context, result);
    return result;
}

ZUtils::Result ChunkAssetTaskBase::waitFor(TaskContext* context, TaskHandle* handle)
{
    if (!handle)
        return kTaskNotFinished;
    const ZUtils::Result result = context->wait(handle);
    // A successful wait becomes kTaskNotFinished, since run would take success for the end of the
    // task.
    return ZUtils::failed(result) ? result : kTaskNotFinished;
}

ZUtils::Result ChunkAssetTaskBase::requestSource(TaskContext* context, AssetHandle* handle)
{
    ZUtils::Ptr<TaskHandle> making;
    const ZUtils::Result result = handle->getTaskHandle(making.put());
    if (ZUtils::failed(result))
        return result;
    return making ? waitFor(context, making.get()) : kTaskNotFinished;
}

} // namespace HV
