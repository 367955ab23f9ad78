/*
 * Runs queued contexts step by step on one scheduler thread, which sleeps on the wake event while
 * the run list is empty. Adding a context signals that event, and so does stopping. mThread also
 * marks the loop as alive: run() clears it on leaving, and stop() waits for that.
 */
#include "CoopScheduler.h"

#include "zsys23.h"

namespace HV {

namespace {

constexpr float kPauseInterval = 1.0f / 60.0f;

} // namespace

CoopSchedulerImpl::CoopSchedulerImpl(const char* name, const char* threadName, bool ordered)
    : SchedulerBase(name), mOrdered(ordered)
{
    mProcessors.create(kProcessorServiceClass);
    mWake.create(kSchedulerEventClass);
    mWorkQueue = ZUtils::CBackgroundWorkQueue();
    ZUtils::Ptr<Thread> thread(kSchedulerThreadClass);
    if (thread && mProcessors && mWake) {
        thread->setPriority(2);
        thread->setName(threadName);
        // Stored before the start because run() clears it when its loop ends.
        mThread = thread;
        if (ZUtils::failed(thread->start(this)))
            mThread = nullptr;
    }
    mTicks.start(this);
}

void CoopSchedulerImpl::enqueue(TaskContextBase* context)
{
    SchedulerCore::enqueue(context);
    signalWake();
}

void UpdateCoopSchedulerImpl::append(TaskContextBase* context)
{
    SchedulerCore::append(context);
    signalWake();
}

ZUtils::Result CoopSchedulerImpl::tick(ZMessage::TickBroadcaster*, uint32_t, float)
{
    // mSubmitted stays set until process() or cancel() clears it, which keeps a second submission
    // out.
    if (runList().empty() || mSubmitted || !mWorkQueue)
        return ZUtils::kSuccess;
    mWorkQueue->submit(this, nullptr, mSubmitted.put(), nullptr);
    return ZUtils::kSuccess;
}

int32_t CoopSchedulerImpl::run()
{
    mThreadTask = ZIF_CurrentTaskIdCoop();
    double last = ZIF_ZeroBasedTime();
    while (!quitting()) {
        double now = ZIF_ZeroBasedTime();
        // With steps of 5 ms, the fourth brings 20 ms, past the 16.7 allowed, and the thread
        // pauses. The clock restarts afterwards, so time spent paused does not count.
        if (static_cast<float>(now - last) > kPauseInterval) {
            mProcessors->pause();
            last = ZIF_ZeroBasedTime();
        }
        if (runList().empty()) {
            mWake->wait();
            // The wake may come from stop() with nothing queued, so both conditions are tested
            // again.
            continue;
        }
        if (mOrdered)
            reorder(3);
        TaskContextBase* context = runList().front();
        if (context->step() != kTaskNotFinished)
            complete(context);
    }
    mThreadTask = 0;
    mThread = nullptr;
    return 0;
}

// Wakes the thread until it has left its loop and let go of its thread object. From
// a task on the scheduler thread itself, the loop ends once that task's step returns.
void CoopSchedulerImpl::stop()
{
    while (mThread && ZIF_CurrentTaskIdCoop() != mThreadTask) {
        mThread->setPriority(4);
        mWake->signal();
        mProcessors->pause();
    }
    mTicks.stop();
}

} // namespace HV
