// The context of one scheduled task: what the task talks to while it runs and what
// its handle forwards to. The owning scheduler links it into its lists, steps it and
// frees it when the task has ended.
//
// The flags, the priority and the status are atomic: a worker thread steps the
// context while the ticking thread may cancel it or change its priority.
#pragma once

#include <atomic>
#include <vector>

#include "Prefetch.h"
#include "task/Task.h"
#include "zutils/Ptr.h"
#include "zutils/SetMember.h"

namespace HV {

class SchedulerCore;
class TaskHandleImpl;
class ContextList;

class TaskContextBase : public TaskHandleContext, public TaskListener, public DestructionListener {
public:
    enum Flag : uint8_t {
        kStarted = 1,
        kCancelled = 2,
        kSuspended = 4,
        kDone = 8,
        kPriorityStale = 16,
    };

    TaskContextBase(SchedulerCore* scheduler, ZUtils::Unknown* schedulerObject);
    virtual ~TaskContextBase();
    TaskContextBase(const TaskContextBase&) = delete;
    TaskContextBase& operator=(const TaskContextBase&) = delete;

    // TaskContext
    bool isCancelled() override { return hasFlag(kCancelled); }
    ZUtils::Result wait(TaskHandle* handle) override;
    ZUtils::Result getResult(ZUtils::Unknown** out) override;
    ZUtils::Result setResult(ZUtils::Unknown* result) override { return ZUtils::setMember(mResult, result); }
    bool isWaiting() override { return !mAwaited.empty(); }
    // TaskHandleContext
    float getPriority() override { return mOwnPriority.load(std::memory_order_relaxed); }
    ZUtils::Result setPriority(float priority) override;
    ZUtils::Result getStatus() override { return mStatus.load(std::memory_order_acquire); }
    bool waitsFor(TaskHandle* handle) override;
    void invalidatePriority() override;
    ZUtils::Result cancel() override;
    // TaskListener
    ZUtils::Result taskFinished(TaskHandle* handle) override;
    float taskValue() override;
    // DestructionListener of the weak handle
    void objectDestroyed(ZUtils::Unknown* object) override;

    // One step: sets the started flag and runs the task; gives the new status.
    virtual ZUtils::Result step();

    // The handle, made on first request (the caller owns the reference given).
    TaskHandle* handle();
    // Asks for the memory completion writes (the handle), before it is needed.
    void prefetchCompletion() const
    {
        if (mHandle)
            prefetchForWrite(mHandle);
    }
    // Called by the scheduler as it completes the context: marks it done and
    // finishes its handle.
    void completeHandle();

    bool hasFlag(Flag flag) const { return (mFlags.load(std::memory_order_acquire) & flag) != 0; }
    void setFlag(Flag flag) { mFlags.fetch_or(flag, std::memory_order_acq_rel); }
    // While no other thread can reach the context (the publication that hands it over
    // orders the write): without a locked instruction.
    void setFlagUnshared(Flag flag)
    {
        mFlags.store(mFlags.load(std::memory_order_relaxed) | flag, std::memory_order_relaxed);
    }
    void clearFlag(Flag flag) { mFlags.fetch_and(static_cast<uint8_t>(~flag), std::memory_order_acq_rel); }
    void setStatus(ZUtils::Result status) { mStatus.store(status, std::memory_order_release); }

    // Links of the scheduler list the context is in (itself when in none).
    TaskContextBase* next = this;
    TaskContextBase* prev = this;
    ContextList* list = nullptr;

protected:
    virtual ZUtils::Result runTask() = 0;
    SchedulerCore* scheduler() const { return mScheduler; }

private:
    void setHandle(TaskHandleImpl* handle);
    void dropAwaited();

    TaskHandleImpl* mHandle = nullptr;
    SchedulerCore* mScheduler;
    ZUtils::Ptr<ZUtils::Unknown> mSchedulerObject;
    std::atomic<float> mOwnPriority{0.0f};
    float mEffectivePriority = 0.0f;
    // Side by side: what a step on another thread writes, and the owning scheduler reads
    // as it completes the context, comes over in one cache line.
    std::atomic<ZUtils::Result> mStatus{kTaskNotFinished};
    std::atomic<uint8_t> mFlags{kPriorityStale};
    ZUtils::Ptr<ZUtils::Unknown> mResult;
    std::vector<ZUtils::Ptr<TaskHandle>> mAwaited;
};

// The context of a task object.
class TaskContextImpl : public TaskContextBase {
public:
    TaskContextImpl(SchedulerCore* scheduler, ZUtils::Unknown* schedulerObject, Task* task)
        : TaskContextBase(scheduler, schedulerObject), mTask(task)
    {}

    // Asks for the memory completion writes (the handle, and the task whose reference
    // the context drops), before it is needed.
    void prefetchCompletion() const
    {
        TaskContextBase::prefetchCompletion();
        prefetchForWrite(mTask.get());
    }

protected:
    ZUtils::Result runTask() override { return mTask->run(this); }

private:
    ZUtils::Ptr<Task> mTask;
};

} // namespace HV
