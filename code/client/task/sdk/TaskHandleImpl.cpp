/*
 * Gives callers a hold on a task that outlives the task's context. While the context is set, calls
 * are forwarded to it; finish then copies the result and status here, clears the context and tells
 * the listeners. From then on the handle answers from its own copies, and calls that would change
 * the task fail or do nothing.
 */
#include "TaskHandleImpl.h"

#include <algorithm>

#include "SchedulerCore.h"
#include "TaskContextBase.h"

namespace HV {

TaskHandleImpl::~TaskHandleImpl()
{
    // The list is moved out first, so a listener that removes itself meanwhile cannot disturb the
    // loop. An unfinished context cancels itself when told.
    ZUtils::InlineVector<DestructionListener*, 1> listeners(std::move(mDestructionListeners));
    for (DestructionListener* listener : listeners)
        listener->objectDestroyed(static_cast<TaskHandle*>(this));
}

float TaskHandleImpl::getPriority()
{
    return mContext ? mContext->getPriority() : 0.0f;
}

ZUtils::Result TaskHandleImpl::getResult(ZUtils::Unknown** out)
{
    if (mStatus == kTaskNotFinished)
        return kTaskNotReady;
    // A finished task that set no result also gives kSuccess, with *out left as it was.
    if (mData) {
        mData->addRef();
        *out = mData.get();
    }
    return ZUtils::kSuccess;
}

ZUtils::Result TaskHandleImpl::setPriority(float priority)
{
    if (!mContext)
        return ZUtils::kFailure;
    mContext->setPriority(priority);
    return ZUtils::kSuccess;
}

ZUtils::Result TaskHandleImpl::keepAlive()
{
    // Only finish gives this self-reference up, so taking it after the context has gone would keep
    // the handle forever.
    if (mContext)
        mSelf = this;
    return ZUtils::kSuccess;
}

ZUtils::Result TaskHandleImpl::cancel()
{
    if (!mContext)
        return ZUtils::kFailure;
    // A task not yet started completes inside this call, through finish, which clears mContext.
    mContext->cancel();
    return ZUtils::kSuccess;
}

ZUtils::Result TaskHandleImpl::addListener(TaskListener* listener)
{
    if (!mContext) {
        listener->taskFinished(this);
        return ZUtils::kSuccess;
    }
    if (std::find(mListeners.begin(), mListeners.end(), listener) != mListeners.end())
        return ZUtils::kSuccess;
    mListeners.push_back(listener);
    // The whole list shares one reference: two listeners add one, and removing the second drops
    // it.
    if (mListeners.size() == 1)
        addRef();
    // The listener lends its priority to the task from now on.
    mContext->invalidatePriority();
    return ZUtils::kSuccess;
}

ZUtils::Result TaskHandleImpl::removeListener(TaskListener* listener)
{
    auto found = std::find(mListeners.begin(), mListeners.end(), listener);
    if (found == mListeners.end())
        return ZUtils::kSuccess;
    mListeners.erase(found);
    if (mListeners.empty())
        release();
    return ZUtils::kSuccess;
}

bool TaskHandleImpl::waitsFor(TaskHandle* handle)
{
    return mContext ? mContext->waitsFor(handle) : false;
}

void TaskHandleImpl::invalidatePriority()
{
    if (mContext)
        mContext->invalidatePriority();
}

ZUtils::Result TaskHandleImpl::addDestructionListener(DestructionListener* listener)
{
    if (std::find(mDestructionListeners.begin(), mDestructionListeners.end(), listener) == mDestructionListeners.end())
        mDestructionListeners.push_back(listener);
    return ZUtils::kSuccess;
}

ZUtils::Result TaskHandleImpl::removeDestructionListener(DestructionListener* listener)
{
    mDestructionListeners.erase(std::remove(mDestructionListeners.begin(), mDestructionListeners.end(), listener),
                                mDestructionListeners.end());
    return ZUtils::kSuccess;
}

void TaskHandleImpl::finish(TaskContextBase* context)
{
    if (mData) {
        Z_LOG_WARNING("task", "complete but data is valid");
        mData = nullptr;
    }
    // Held to the end: the reference kept alive for the task is taken over, when there
    // is one, rather than a new one added and that one dropped.
    ZUtils::Ptr<TaskHandle> hold = mSelf ? std::move(mSelf) : ZUtils::Ptr<TaskHandle>(this);
    context->getResult(mData.put());
    mStatus = context->getStatus();
    // Cleared before the listeners run, so one added from now on is told at once.
    mContext = nullptr;
    if (!mListeners.empty()) {
        std::vector<TaskListener*> listeners;
        // With the member list empty, a removeListener call from a listener finds nothing and does
        // not release the shared reference a second time.
        listeners.swap(mListeners);
        for (TaskListener* listener : listeners)
            listener->taskFinished(this);
        release();
    }
}

} // namespace HV
