#include "ThreadedScheduler.h"

#include <sched.h>

#include <assert.h>

#include <bit>
#include <chrono>

#include "task/Scheduler.h"
#include "zshell/Application.h"
#include "zshell/Option.h"
#include "zshell/Options.h"

namespace HV {

namespace {

constexpr uint32_t kTasksPerRunner = 3;
// A runner without work looks again before it sleeps on the runner event: first
// for a few microseconds on the processor, then yielding it to other threads, until
// it has looked for kIdleTime. A tick that has work hands it out within that time
// while the ticks come quickly one after another: waking a sleeping runner costs far
// more than the look, and with fewer processors than threads a runner woken late
// holds up the tick's next hand-out.
constexpr int kSpinRounds = 128;
constexpr std::chrono::microseconds kIdleTime{200};
// While contexts wait in the run list for their turn and the last hand-out was less
// than kBacklogTime ago, the next tick will have work for the runner: it keeps looking
// (yielding the processor), so that a tick that comes a little late, its thread
// preempted on a busy machine, finds the runners awake. Ticks a frame apart leave the
// runners asleep between them, as before.
constexpr std::chrono::milliseconds kBacklogTime{2};

inline void relax(int round)
{
#if defined(__x86_64__) || defined(__i386__)
    if (round < kSpinRounds) {
        __builtin_ia32_pause();
        return;
    }
#endif
    (void)round;
    sched_yield();
}

uint32_t configuredProcessors()
{
    ZUtils::Ptr<ProcessorService> processors(kProcessorServiceClass);
    uint32_t count = processors ? processors->getProcessorCount() : 1;
    ZShell::CApplication application;
    ZUtils::Ptr<ZShell::Options> options;
    ZUtils::Ptr<ZShell::Option> option;
    ZUtils::Ptr<ZShell::BoolOption> noThreads;
    if (application && ZUtils::succeeded(application->getOptions(options.put())) && options &&
        ZUtils::succeeded(options->findOption("nothreads", option.put())) && option &&
        ZUtils::succeeded(noThreads.query(option.get())) && noThreads->getValue())
        count = 0;
    return count;
}

} // namespace

void ContextSlots::reserve(uint32_t count)
{
    const uint64_t slots = std::bit_ceil(count);
    mStorage = std::make_unique<std::atomic<TaskContextBase*>[]>(kSpare + slots + kSpare);
    mMask = slots - 1;
}

void DispatchRing::push(TaskContextBase* context)
{
    mSlots[mPushed].store(context, std::memory_order_relaxed);
    ++mPushed;
}

void DispatchRing::publish()
{
    // Sequentially consistent, as the runners' count of sleepers read after it: a runner
    // going to sleep either sees these contexts or is seen asleep and signalled.
    if (mPushed != mTail.load(std::memory_order_relaxed))
        mTail.store(mPushed);
}

TaskContextBase* DispatchRing::take()
{
    uint64_t head = mHead.load();
    while (head != mTail.load()) {
        TaskContextBase* context = mSlots[head].load(std::memory_order_relaxed);
        if (mHead.compare_exchange_weak(head, head + 1))
            return context;
    }
    return nullptr;
}

void FinishedRing::push(TaskContextBase* context)
{
    std::atomic<TaskContextBase*>& slot = mSlots[mPushed];
    assert(!slot.load(std::memory_order_relaxed));
    slot.store(context, std::memory_order_release);
    ++mPushed;
}

ScheduleRunner::ScheduleRunner(ThreadedSchedulerImpl* scheduler, uint32_t index) : mScheduler(scheduler), mIndex(index)
{
    ZUtils::Ptr<Thread> thread(kWorkerThreadClass);
    if (!thread) {
        mRunning.store(false);
        return;
    }
    thread->setPriority(-1);
    thread->setName("Halvoran thread runner");
    mThread = thread;
    if (ZUtils::failed(thread->start(this))) {
        mThread = nullptr;
        mRunning.store(false);
    }
}

int32_t ScheduleRunner::run()
{
    int32_t result = mScheduler->runnerLoop(mIndex);
    mRunning.store(false, std::memory_order_release);
    return result;
}

ThreadedSchedulerImpl::ThreadedSchedulerImpl() : ThreadedSchedulerImpl(configuredProcessors()) {}

ThreadedSchedulerImpl::ThreadedSchedulerImpl(uint32_t processors) : SchedulerBase("Threaded")
{
    mFallback.create(kWorkItemSchedulerClass);
    mRunnerEvent.create(kWorkerEventClass);
    if (processors <= 1 || !mRunnerEvent)
        Z_LOG_INFO("task", "single processor mode");
    else
        startRunners(processors);
    mTicks.start(this);
}

void ThreadedSchedulerImpl::startRunners(uint32_t processors)
{
    uint32_t threads = 2 * processors - 2;
    Z_LOG_INFO("task", "Enable multiprocessor mode, %d threads on %d processors", static_cast<int>(threads),
               static_cast<int>(processors));
    mDispatched.reserve(threads * kTasksPerRunner);
    mFinished = std::vector<FinishedRing>(threads);
    for (FinishedRing& finished : mFinished)
        finished.reserve(threads * kTasksPerRunner);
    for (uint32_t i = 0; i < threads; ++i) {
        ZUtils::Ptr<ScheduleRunner> runner = ZUtils::make<ScheduleRunner>(this, i);
        if (runner && runner->started())
            mRunners.push_back(runner);
    }
    mInFlightLimit = static_cast<uint32_t>(mRunners.size()) * kTasksPerRunner;
    mCollected.reserve(mInFlightLimit);
}

ThreadedSchedulerImpl::~ThreadedSchedulerImpl()
{
    if (!quitting())
        quit();
    // The runners' threads are joined as their last references go.
    mRunners.clear();
}

uint32_t ThreadedSchedulerImpl::runnersRunning() const
{
    uint32_t running = 0;
    for (const ZUtils::Ptr<ScheduleRunner>& runner : mRunners)
        running += runner->running() ? 1 : 0;
    return running;
}

ZUtils::Result ThreadedSchedulerImpl::schedule(Task* task, TaskHandle** out)
{
    if (mRunners.empty())
        return mFallback ? mFallback->schedule(task, out) : ZUtils::kFailure;
    return SchedulerBase::schedule(task, out);
}

ZUtils::Result ThreadedSchedulerImpl::suspend(TaskContextBase*)
{
    return ZUtils::raiseError(ZUtils::kNotImplemented);
}

ZUtils::Result ThreadedSchedulerImpl::resume(TaskContextBase*)
{
    return ZUtils::raiseError(ZUtils::kNotImplemented);
}

TaskContextBase* ThreadedSchedulerImpl::takeDispatched()
{
    TaskContextBase* context = mDispatched.take();
    // One signal wakes one runner: a runner that finds more work behind its own wakes
    // the next sleeping one, so every dispatched context reaches an idle runner
    // without a tick.
    if (context && mSleeping.load() > 0 && !mDispatched.empty())
        mRunnerEvent->signal();
    return context;
}

TaskContextBase* ThreadedSchedulerImpl::awaitDispatched()
{
    TaskContextBase* context = takeDispatched();
    // The next tick is usually close: look again for a while before sleeping.
    std::chrono::steady_clock::time_point idleUntil;
    for (int round = 0; !context && !quitting(); ++round) {
        if (round == kSpinRounds) {
            idleUntil = std::chrono::steady_clock::now() + kIdleTime;
        } else if (round > kSpinRounds) {
            const auto now = std::chrono::steady_clock::now();
            if (now >= idleUntil && !backlogDue(now))
                break;
        }
        relax(round);
        context = takeDispatched();
    }
    if (context || quitting())
        return context;
    // Counted as sleeping before the last look, so a tick that dispatches after that
    // look sees the sleeper and signals (the event keeps a signal given before the wait).
    mSleeping.fetch_add(1);
    context = takeDispatched();
    if (!context)
        mRunnerEvent->wait();
    mSleeping.fetch_sub(1);
    return context;
}

int32_t ThreadedSchedulerImpl::runnerLoop(uint32_t index)
{
    while (!quitting()) {
        TaskContextBase* context = awaitDispatched();
        if (!context)
            continue;
        while (context->step() == kTaskNotFinished) {}
        mFinished[index].push(context);
    }
    return 0;
}

ZUtils::Result ThreadedSchedulerImpl::tick(ZMessage::TickBroadcaster*, uint32_t, float)
{
    if (mRunners.empty())
        return ZUtils::kSuccess;
    // Completion tells the handles' listeners, which may schedule or cancel tasks: the
    // finished contexts are taken out first and completed after. They come from the
    // runners' caches, their handles and tasks from memory: all are asked for at once.
    mCollected.clear();
    for (FinishedRing& finished : mFinished)
        finished.takeAll([this](TaskContextBase* context) {
            prefetchForWrite(context);
            mCollected.push_back(context);
        });
    for (TaskContextBase* context : mCollected)
        static_cast<ThreadedContext*>(context)->prefetchCompletion();
    for (TaskContextBase* context : mCollected) {
        retire(context);
        --mInFlight;
    }
    reorder(mInFlightLimit);
    noteBacklog(dispatch());
    // The runners have their next contexts: the finished ones are freed (their tasks
    // released) while those run.
    for (TaskContextBase* context : mCollected)
        delete context;
    return ZUtils::kSuccess;
}

void ThreadedSchedulerImpl::noteBacklog(bool handedOut)
{
    const bool waiting = !runList().empty();
    if (waiting && handedOut)
        mTickedAt.store(std::chrono::steady_clock::now().time_since_epoch().count(), std::memory_order_relaxed);
    // Written only when it changes: the runners read its cache line while they look.
    if (mBacklog.load(std::memory_order_relaxed) != waiting)
        mBacklog.store(waiting, std::memory_order_relaxed);
}

bool ThreadedSchedulerImpl::backlogDue(std::chrono::steady_clock::time_point now) const
{
    if (!mBacklog.load(std::memory_order_relaxed))
        return false;
    const std::chrono::steady_clock::time_point ticked(
        std::chrono::steady_clock::duration(mTickedAt.load(std::memory_order_relaxed)));
    return now - ticked < kBacklogTime;
}

bool ThreadedSchedulerImpl::dispatch()
{
    if (runList().empty() || mInFlight >= mInFlightLimit)
        return false;
    while (!runList().empty() && mInFlight < mInFlightLimit) {
        TaskContextBase* context = runList().front();
        // The run list's contexts were made long before: the next one is asked for
        // while this one is handed out.
        prefetchForWrite(context->next);
        runList().remove(context);
        context->setFlagUnshared(TaskContextBase::kStarted);
        mDispatched.push(context);
        ++mInFlight;
    }
    mDispatched.publish();
    // Runners still looking for work find it without being woken.
    if (mSleeping.load() > 0)
        mRunnerEvent->signal();
    return true;
}

void ThreadedSchedulerImpl::stop()
{
    ZUtils::Ptr<ProcessorService> processors(kProcessorServiceClass);
    for (ZUtils::Ptr<ScheduleRunner>& runner : mRunners) {
        while (runner->running()) {
            runner->thread()->setPriority(2);
            mRunnerEvent->signal();
            if (processors)
                processors->yield();
        }
    }
    mTicks.stop();
}

} // namespace HV
