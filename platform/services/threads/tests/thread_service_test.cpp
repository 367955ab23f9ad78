// The thread service, made by class id: sticky events, threads that run a runnable
// once (cooperatively or on a thread of their own), locks.
#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "zsys23.h"
#include "ztest/TestSupport.h"
#include "zthreads/ThreadService.h"
#include "zutils/Implement.h"

using ZUtils::Ptr;

namespace {

// Notes where it ran, and can be held back by an event so that a test sees it before and after the
// wait.
class Recorder : public ZUtils::Implement<HV::Runnable> {
public:
    int32_t run() override
    {
        task = ZIF_CurrentTaskIdCoop();
        thread = std::this_thread::get_id();
        if (event)
            event->wait();
        // Set last: a test that reads true from this atomic also sees the task and thread written
        // before it, though those are plain fields.
        ran = true;
        return 0;
    }
    std::atomic<bool> ran{false};
    int task = 0;
    std::thread::id thread;
    Ptr<HV::Event> event;
};

TEST(ThreadService, EventsAreStickyAndReleaseOneWaitPerSignal)
{
    // Both event classes must keep the same contract, and both are waited on from a worker thread.
    for (const ZUtils::UUID& kind : {HV::kSchedulerEventClass, HV::kWorkerEventClass}) {
        auto event = ZTest::create<HV::Event>(kind);
        ASSERT_TRUE(event);
        event->signal();
        event->signal();
        event->wait(); // returns: the signals were kept
        auto waiter = ZUtils::make<Recorder>();
        // Given before start, because run reads the field on the other thread without a lock.
        waiter->event = event;
        auto thread = ZTest::create<HV::Thread>(HV::kWorkerThreadClass);
        ASSERT_EQ(ZUtils::kSuccess, thread->start(waiter.get()));
        // Two signals before the wait count once: the waiter blocks until the next.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_FALSE(waiter->ran);
        event->signal();
        // Leaving the loop body destroys the thread before the waiter and the event, so the worker
        // is joined while both still exist.
        EXPECT_TRUE(ZTest::pollUntil([&] { return waiter->ran.load(); }));
    }
}

TEST(ThreadService, SchedulerThreadsAreCooperativeTasks)
{
    auto runnable = ZUtils::make<Recorder>();
    auto thread = ZTest::create<HV::Thread>(HV::kSchedulerThreadClass);
    thread->setName("test scheduler thread");
    thread->setPriority(2);
    ASSERT_EQ(ZUtils::kSuccess, thread->start(runnable.get()));
    // The first start still holds its runnable, since the task has not had its turn, so a second
    // one is refused.
    EXPECT_EQ(ZUtils::kFailure, thread->start(runnable.get()));
    EXPECT_FALSE(runnable->ran); // it runs at the next switch
    thread = nullptr;            // the task keeps its thread object
    ASSERT_TRUE(ZTest::pollUntil([&] { return runnable->ran.load(); }));
    // A cooperative task shares the operating-system thread of the test and differs from it only
    // by task id, as the next check shows.
    EXPECT_EQ(std::this_thread::get_id(), runnable->thread);
    EXPECT_NE(ZIF_CurrentTaskIdCoop(), runnable->task);
}

TEST(ThreadService, WorkerThreadsRunOnThreadsOfTheirOwn)
{
    auto runnable = ZUtils::make<Recorder>();
    {
        auto thread = ZTest::create<HV::Thread>(HV::kWorkerThreadClass);
        thread->setName("Halvoran thread runner");
        ASSERT_EQ(ZUtils::kSuccess, thread->start(runnable.get()));
        ASSERT_TRUE(ZTest::pollUntil([&] { return runnable->ran.load(); }));
    } // joined as the last reference goes
    // Read after the join, so the worker can no longer be writing it.
    EXPECT_NE(std::this_thread::get_id(), runnable->thread);
    // The closure's reference went with the finished thread, which leaves the test's own.
    EXPECT_EQ(1u, ZTest::refCount(runnable.get()));
}

TEST(ThreadService, LocksExcludeOtherThreads)
{
    auto lock = ZTest::create<HV::Lock>(HV::kLockClass);
    int counter = 0;
    auto add = [&] {
        for (int i = 0; i < 10000; ++i) {
            lock->lock();
            // A plain int, so the lock alone keeps increments from being lost: two threads of
            // 10000 rounds must give exactly 20000.
            ++counter;
            lock->unlock();
        }
    };
    std::thread other(add);
    add();
    other.join();
    EXPECT_EQ(20000, counter);
}

TEST(ThreadService, TheProcessorServiceCountsAndYields)
{
    auto processors = ZTest::create<HV::ProcessorService>(HV::kProcessorServiceClass);
    EXPECT_GE(processors->getProcessorCount(), 1u);
    // Neither call has a result to check; the test asks only that they return.
    processors->pause();
    processors->yield();
}

// Limited to some processors (taskset), the service counts only those.
TEST(ThreadService, TheProcessorCountFollowsTheAffinity)
{
    auto processors = ZTest::create<HV::ProcessorService>(HV::kProcessorServiceClass);
    cpu_set_t before;
    ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
    EXPECT_EQ(processors->getProcessorCount(), uint32_t(CPU_COUNT(&before)));
    int first = 0;
    // Processor 0 may be outside the mask: with processors 2 and 3 allowed, first becomes 2. The
    // loop ends because a running thread has at least one processor allowed.
    while (!CPU_ISSET(first, &before))
        ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    // The same service object answered with the full count before, so a count remembered from the
    // first call would fail here. A failed EXPECT does not leave the test, so the mask is still
    // restored below.
    EXPECT_EQ(processors->getProcessorCount(), 1u);
    // Gives later tests in this process the full set of processors again.
    ASSERT_EQ(sched_setaffinity(0, sizeof before, &before), 0);
}

} // namespace
