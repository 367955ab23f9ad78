// The threaded scheduler: tasks run in parallel on worker threads ("runners"), each
// task from its first step to its end on one runner. The engine tick hands runnable
// tasks to the runners (at most three per runner in flight) and collects the
// finished ones; everything but the task's own steps happens on the ticking thread.
// The contexts pass between the ticking thread and the runners without locks: the
// tick and a runner then never wait for each other in the kernel.
// With fewer than two processors, or with the option "nothreads", there are no
// runners and every task goes to the work-item scheduler.
#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <vector>

#include "OwnLine.h"
#include "SchedulerBase.h"
#include "TickSubscription.h"
#include "zthreads/ThreadService.h"

namespace HV {

class ThreadedSchedulerImpl;

// A context of the threaded scheduler. Its task cannot wait for other tasks: the
// scheduler refuses to suspend it, and wait gives that failure to the task.
using ThreadedContext = TaskContextImpl;

// A power-of-two number of context slots, counted round: the count `n` names slot
// n mod size. Threads poll the slots, so they have 64 bytes to spare on either side:
// no other object shares their cache lines.
class ContextSlots {
public:
    // At least `count` slots, all empty.
    void reserve(uint32_t count);
    std::atomic<TaskContextBase*>& operator[](uint64_t n) { return mStorage[kSpare + (n & mMask)]; }

private:
    static constexpr uint64_t kSpare = 64 / sizeof(std::atomic<TaskContextBase*>);
    std::unique_ptr<std::atomic<TaskContextBase*>[]> mStorage;
    uint64_t mMask = 0;
};

// The contexts the tick hands to the runners, oldest first. Only the ticking thread
// puts contexts in, any runner takes them out. The tick puts in no more than it has in
// flight, so a ring of that many slots never overflows: a slot is filled again only
// after its context was taken, and a runner that read a slot whose context another
// runner took first sees the head moved on and reads again.
class DispatchRing {
public:
    // Before any runner starts: at least `capacity` slots.
    void reserve(uint32_t capacity) { mSlots.reserve(capacity); }
    // Ticking thread only, with fewer contexts in the ring than its capacity. The
    // contexts pushed reach the runners at the next publish.
    void push(TaskContextBase* context);
    // Ticking thread only: hands the contexts pushed since the last publish to the
    // runners at once (one fence for a tick's contexts rather than one each).
    void publish();
    // Any thread: the oldest context, or null.
    TaskContextBase* take();
    bool empty() const { return mHead.load() == mTail.load(); }

private:
    ContextSlots mSlots;
    // Counts of the contexts taken out and put in since the start, on lines of their
    // own: the runners' takes do not slow the tick's pushes. `mPushed` runs ahead of
    // the tail until the publish.
    alignas(64) std::atomic<uint64_t> mHead{0};
    alignas(64) std::atomic<uint64_t> mTail{0};
    alignas(64) uint64_t mPushed = 0;
};

// The contexts one runner has finished, oldest first: only that runner puts contexts
// in, only the ticking thread takes them out, so neither needs a locked instruction and
// the runners never meet on a shared count. The tick takes filled slots in order and
// empties them. A ring holds as many slots as the contexts in flight: no more than
// those are ever finished and not taken, so a slot is always empty when its runner
// fills it again (the tick empties it before the context's place in flight is given
// to another).
class FinishedRing {
public:
    // Before the runner starts: at least `capacity` slots.
    void reserve(uint32_t capacity) { mSlots.reserve(capacity); }
    // The owning runner only.
    void push(TaskContextBase* context);
    // Ticking thread only: hands every context in filled slots to `take`, oldest first.
    template <class Take>
    void takeAll(Take take)
    {
        for (;;) {
            std::atomic<TaskContextBase*>& slot = mSlots[mTaken];
            TaskContextBase* context = slot.load(std::memory_order_acquire);
            if (!context)
                return;
            slot.store(nullptr, std::memory_order_release);
            ++mTaken;
            take(context);
        }
    }

private:
    ContextSlots mSlots;
    // The runner's count of slots filled and the tick's count taken, on lines of their
    // own.
    alignas(64) uint64_t mPushed = 0;
    alignas(64) uint64_t mTaken = 0;
};

// One runner thread's loop.
class ScheduleRunner : public ZUtils::Implement<Runnable> {
public:
    // The runner of the scheduler's finished ring `index`.
    ScheduleRunner(ThreadedSchedulerImpl* scheduler, uint32_t index);
    int32_t run() override;
    bool running() const { return mRunning.load(std::memory_order_acquire); }
    Thread* thread() const { return mThread.get(); }
    bool started() const { return static_cast<bool>(mThread); }

private:
    ThreadedSchedulerImpl* mScheduler;
    uint32_t mIndex;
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

    // The loop of the runner that hands its finished contexts back through finished
    // ring `index` (on each runner thread).
    int32_t runnerLoop(uint32_t index);

private:
    void startRunners(uint32_t processors);
    // Hands runnable contexts from the front of the run list to the runners, up to the
    // in-flight limit; whether it handed out any.
    bool dispatch();
    // Ticking thread: notes whether contexts wait in the run list, and the time of a
    // hand-out that left some waiting.
    void noteBacklog(bool handedOut);
    // Whether contexts wait and were last handed out less than the backlog time before
    // `now`.
    bool backlogDue(std::chrono::steady_clock::time_point now) const;
    TaskContextBase* takeDispatched();
    // The next dispatched context, after looking for a while and then sleeping on the
    // runner event; none when woken without work or quitting.
    TaskContextBase* awaitDispatched();

    ZUtils::Ptr<Scheduler> mFallback;
    ZUtils::Ptr<Event> mRunnerEvent;
    std::vector<ZUtils::Ptr<ScheduleRunner>> mRunners;
    uint32_t mInFlightLimit = 0;
    DispatchRing mDispatched;
    // One per runner.
    std::vector<FinishedRing> mFinished;
    // The finished contexts a tick takes out before it completes them (completion tells
    // the handles' listeners, which may schedule or cancel tasks).
    std::vector<TaskContextBase*> mCollected;
    // Runners asleep on the runner event: only they need its signal.
    std::atomic<uint32_t> mSleeping{0};
    // Whether the last tick left contexts in the run list, and when a tick that left
    // some handed out work (steady clock ticks): while both say more work comes soon,
    // the runners stay awake for the next tick's hand-out. Written by the ticking
    // thread only.
    alignas(64) std::atomic<bool> mBacklog{false};
    std::atomic<std::chrono::steady_clock::rep> mTickedAt{0};
    TickSubscription mTicks;
};

} // namespace HV
