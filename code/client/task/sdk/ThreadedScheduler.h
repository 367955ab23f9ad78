// The threaded scheduler: tasks run in parallel on worker threads ("runners"), each
// task from its first step to its end on one runner. The engine tick hands runnable
// tasks to the runners (at most three per runner in flight) and collects the
// finished ones; everything but the task's own steps happens on the ticking thread.
// With fewer than two processors, or with the option "nothreads", there are no
// runners and every task goes to the work-item scheduler.
#pragma once

#include <atomic>
#include <vector>

#include "SchedulerBase.h"
#include "zthreads/ThreadService.h"
#include "zmessage/TickBroadcaster.h"

namespace HV {

class ThreadedSchedulerImpl;

// A context of the threaded scheduler. Its task cannot wait for other tasks: the
// scheduler refuses to suspend it, and wait gives that failure to the task.
using ThreadedContext = TaskContextImpl;

// A first-in first-out queue of contexts through their next links.
class ContextQueue {
public:
    bool empty() const { return mFirst == nullptr; }
    uint32_t count() const { return mCount; }
    void push(TaskContextBase* context);
    TaskContextBase* take();

private:
    TaskContextBase* mFirst = nullptr;
    TaskContextBase* mLast = nullptr;
    uint32_t mCount = 0;
};

// One runner thread's loop.
class ScheduleRunner : public ZUtils::Implement<Runnable> {
public:
    explicit ScheduleRunner(ThreadedSchedulerImpl* scheduler);
    int32_t run() override;
    bool running() const { return mRunning.load(std::memory_order_acquire); }
    Thread* thread() const { return mThread.get(); }
    bool started() const { return static_cast<bool>(mThread); }

private:
    ThreadedSchedulerImpl* mScheduler;
    ZUtils::Ptr<Thread> mThread;
    std::atomic<bool> mRunning{true};
};

class ThreadedSchedulerImpl : public SchedulerBase<ThreadedContext, ZMessage::TickListener, Scheduler> {
public:
    // Processors from the processor service; none with the option "nothreads".
    ThreadedSchedulerImpl();
    // A given processor count (2 × processors − 2 runners).
    explicit ThreadedSchedulerImpl(uint32_t processors);
    ~ThreadedSchedulerImpl() override;

    ZUtils::Result schedule(Task* task, TaskHandle** out) override;
    // Collects finished contexts, re-orders, and hands out runnable ones.
    ZUtils::Result tick(ZMessage::TickBroadcaster* broadcaster, uint32_t tag, float seconds) override;

    // Tasks here cannot wait: raises and gives kNotImplemented.
    ZUtils::Result suspend(TaskContextBase* context) override;
    ZUtils::Result resume(TaskContextBase* context) override;
    void stop() override;

    uint32_t runnerCount() const { return static_cast<uint32_t>(mRunners.size()); }
    uint32_t inFlightLimit() const { return mInFlightLimit; }
    uint32_t runnersRunning() const;
    // Runners asleep on the runner event, waiting for a tick's work.
    uint32_t runnersSleeping() const { return mSleeping.load(); }

    // The runner loop (on each runner thread).
    int32_t runnerLoop();

private:
    void startRunners(uint32_t processors);
    TaskContextBase* takeDispatched();
    // The next dispatched context, after looking for a while and then sleeping on the
    // runner event; none when woken without work or quitting.
    TaskContextBase* awaitDispatched();

    ZUtils::Ptr<Scheduler> mFallback;
    ZUtils::Ptr<Event> mRunnerEvent;
    std::vector<ZUtils::Ptr<ScheduleRunner>> mRunners;
    uint32_t mInFlightLimit = 0;
    ZUtils::Ptr<Lock> mDispatchLock;
    ContextQueue mDispatchQueue;
    // The dispatch queue's length, read without the lock by runners looking for work.
    std::atomic<uint32_t> mDispatched{0};
    // Runners asleep on the runner event: only they need its signal.
    std::atomic<uint32_t> mSleeping{0};
    ZUtils::Ptr<Lock> mFinishedLock;
    ContextQueue mFinishedQueue;
    // The finished queue's length, read without the lock by the tick.
    std::atomic<uint32_t> mFinished{0};
    bool mTicking = false;
};

} // namespace HV
