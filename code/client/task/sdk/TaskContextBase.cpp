#include "TaskContextBase.h"

#include <algorithm>

#include "SchedulerCore.h"
#include "TaskHandleImpl.h"
#include "zutils/Allocator.h"

namespace HV {

TaskContextBase::TaskContextBase(SchedulerCore* scheduler, ZUtils::Unknown* schedulerObject)
    : mScheduler(scheduler), mSchedulerObject(schedulerObject)
{}

TaskContextBase::~TaskContextBase()
{
    // A task that ended while waiting leaves no listener behind on the awaited tasks.
    dropAwaited();
    setHandle(nullptr);
}

void TaskContextBase::setHandle(TaskHandleImpl* handle)
{
    if (mHandle)
        mHandle->removeDestructionListener(this);
    mHandle = handle;
    if (mHandle)
        mHandle->addDestructionListener(this);
}

TaskHandle* TaskContextBase::handle()
{
    if (mHandle) {
        mHandle->addRef();
        return mHandle;
    }
    auto* handle = new (ZUtils::CAllocator::theAllocator()) TaskHandleImpl(this);
    if (handle)
        setHandle(handle);
    return handle;
}

ZUtils::Result TaskContextBase::step()
{
    // Mostly set already, by the scheduler that handed the context out: a read then
    // leaves the flags' cache line shared.
    if (!hasFlag(kStarted))
        setFlag(kStarted);
    ZUtils::Result status = runTask();
    setStatus(status);
    return status;
}

ZUtils::Result TaskContextBase::wait(TaskHandle* handle)
{
    if (!handle)
        return ZUtils::kInvalidData;
    // A scheduler whose tasks cannot wait refuses here, before anything is recorded.
    ZUtils::Result suspended = mScheduler->suspend(this);
    if (ZUtils::failed(suspended))
        return suspended;
    float own = getPriority();
    if (own > handle->getPriority())
        handle->setPriority(own);
    auto present = std::find_if(mAwaited.begin(), mAwaited.end(),
                                [handle](const ZUtils::Ptr<TaskHandle>& awaited) { return awaited.get() == handle; });
    if (present == mAwaited.end())
        mAwaited.emplace_back(handle);
    return handle->addListener(this);
}

ZUtils::Result TaskContextBase::getResult(ZUtils::Unknown** out)
{
    if (!mResult)
        return ZUtils::kFailure;
    mResult->addRef();
    *out = mResult.get();
    return ZUtils::kSuccess;
}

ZUtils::Result TaskContextBase::setPriority(float priority)
{
    mOwnPriority.store(priority, std::memory_order_relaxed);
    invalidatePriority();
    return ZUtils::kSuccess;
}

bool TaskContextBase::waitsFor(TaskHandle* handle)
{
    for (const ZUtils::Ptr<TaskHandle>& awaited : mAwaited)
        if (awaited.get() == handle || awaited->waitsFor(handle))
            return true;
    return false;
}

// Hands the priority on to every awaited task, transitively; the stale flag stops the
// walk at contexts marked already, so cycles end.
void TaskContextBase::invalidatePriority()
{
    mScheduler->markUnsorted();
    if (hasFlag(kPriorityStale))
        return;
    setFlag(kPriorityStale);
    float own = getPriority();
    for (size_t i = 0; i < mAwaited.size(); ++i) {
        ZUtils::Ptr<TaskHandle> awaited = mAwaited[i];
        awaited->setPriority(own);
        awaited->invalidatePriority();
    }
}

ZUtils::Result TaskContextBase::cancel()
{
    if (hasFlag(kDone))
        return ZUtils::kFailure;
    setFlag(kCancelled);
    if (!hasFlag(kStarted)) {
        setStatus(kTaskCancelled);
        return mScheduler->complete(this);
    }
    if (!mAwaited.empty()) {
        dropAwaited();
        return mScheduler->resume(this);
    }
    return ZUtils::kSuccess;
}

void TaskContextBase::dropAwaited()
{
    std::vector<ZUtils::Ptr<TaskHandle>> awaited;
    awaited.swap(mAwaited);
    for (ZUtils::Ptr<TaskHandle>& handle : awaited)
        handle->removeListener(this);
}

ZUtils::Result TaskContextBase::taskFinished(TaskHandle* handle)
{
    auto found = std::find_if(mAwaited.begin(), mAwaited.end(),
                              [handle](const ZUtils::Ptr<TaskHandle>& awaited) { return awaited.get() == handle; });
    if (found != mAwaited.end())
        mAwaited.erase(found);
    if (!mAwaited.empty())
        return static_cast<ZUtils::Result>(mAwaited.size());
    return mScheduler->resume(this);
}

// The own priority raised to that of every waiter. The stale flag is cleared before
// the waiters are asked, so tasks that wait for each other end the walk (the task met
// again answers with what it has so far).
float TaskContextBase::taskValue()
{
    if (hasFlag(kPriorityStale)) {
        clearFlag(kPriorityStale);
        mEffectivePriority = getPriority();
        if (mHandle)
            for (TaskListener* listener : mHandle->listeners())
                mEffectivePriority = std::max(mEffectivePriority, listener->taskValue());
    }
    return mEffectivePriority;
}

// The last reference to the handle went: an unfinished task is cancelled. (A handle
// that goes while its task completes does not cancel it again.)
void TaskContextBase::objectDestroyed(ZUtils::Unknown*)
{
    mHandle = nullptr;
    if (!hasFlag(kDone))
        cancel();
}

void TaskContextBase::completeHandle()
{
    setFlag(kDone);
    if (TaskHandleImpl* handle = mHandle)
        handle->finish(this);
}

} // namespace HV
