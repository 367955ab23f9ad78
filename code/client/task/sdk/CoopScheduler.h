// The cooperative schedulers: one task at a time, step after step, on a scheduler
// thread of their own (a cooperative task, so no lock is needed against the callers
// on the cooperative thread). The cooperative scheduler runs the task of highest
// priority first; the file-update scheduler runs its tasks in arrival order.
#pragma once

#include "SchedulerBase.h"
#include "TickSubscription.h"
#include "zthreads/ThreadService.h"
#include "zutils/SetMember.h"

namespace HV {

class CoopSchedulerImpl
    : public SchedulerBase<TaskContextImpl, ZMessage::TickListener, ZUtils::WorkItem, Runnable, Scheduler> {
public:
    CoopSchedulerImpl() : CoopSchedulerImpl("Coop", "Halvoran cooperative scheduler", true) {}

    // TickListener: brings the scheduler's work item into the background work queue
    // while tasks are waiting to run.
    ZUtils::Result tick(ZMessage::TickBroadcaster* broadcaster, uint32_t tag, float seconds) override;
    // WorkItem
    ZUtils::Result process(ZUtils::WorkQueue*, ZUtils::WorkHandle*) override
    {
        return ZUtils::setMember(mSubmitted, nullptr);
    }
    ZUtils::Result cancel(ZUtils::WorkQueue*) override { return ZUtils::setMember(mSubmitted, nullptr); }
    // Runnable: the scheduler thread's loop.
    int32_t run() override;

    void enqueue(TaskContextBase* context) override;
    void stop() override;
    bool threadRunning() const { return static_cast<bool>(mThread); }

protected:
    CoopSchedulerImpl(const char* name, const char* threadName, bool ordered);
    void signalWake()
    {
        if (mWake)
            mWake->signal();
    }

private:
    bool mOrdered;
    ZUtils::Ptr<ProcessorService> mProcessors;
    ZUtils::Ptr<Event> mWake;
    ZUtils::Ptr<Thread> mThread;
    ZUtils::Ptr<ZUtils::WorkQueue> mWorkQueue;
    ZUtils::Ptr<ZUtils::WorkHandle> mSubmitted;
    TickSubscription mTicks;
    // The cooperative task of the scheduler thread, while its loop runs.
    int mThreadTask = 0;
};

class UpdateCoopSchedulerImpl : public CoopSchedulerImpl {
public:
    UpdateCoopSchedulerImpl() : CoopSchedulerImpl("UpdateCoop", "Halvoran cooperative scheduler for file update", false)
    {}

    void append(TaskContextBase* context) override;

protected:
    void queueNew(TaskContextBase* context) override { append(context); }
};

} // namespace HV
