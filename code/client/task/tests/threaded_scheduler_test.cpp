// The threaded scheduler: runners, dispatch on ticks, the in-flight limit, waits
// refused, cancellation and quitting.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "TaskTestSupport.h"
#include "ThreadedScheduler.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"

using namespace TaskTest;
using ZUtils::Ptr;

namespace {

class ThreadedSchedulerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ZTest::shutDownWorkQueueAtEnd(); }
    void TearDown() override
    {
        if (scheduler)
            scheduler->quit();
    }

    void start(uint32_t processors) { scheduler = ZUtils::make<HV::ThreadedSchedulerImpl>(processors); }
    Ptr<HV::TaskHandle> schedule(HV::Task* task)
    {
        Ptr<HV::TaskHandle> handle;
        EXPECT_EQ(ZUtils::kSuccess, scheduler->schedule(task, handle.put()));
        return handle;
    }
    void tick() { scheduler->tick(nullptr, 0, 0.0f); }
    // Ticks until every handle has ended.
    bool tickUntilEnded(const std::vector<Ptr<HV::TaskHandle>>& handles)
    {
        return ZTest::pollUntil([&] {
            tick();
            for (const Ptr<HV::TaskHandle>& handle : handles)
                if (handle->getStatus() == HV::kTaskNotFinished)
                    return false;
            return true;
        });
    }

    // A task that steps until the gate opens (or it is cancelled).
    Ptr<ScriptedTask> gatedTask()
    {
        return task([this](HV::TaskContext* context, int) {
            if (context->isCancelled())
                return HV::kTaskCancelled;
            if (gate.load())
                return ZUtils::kSuccess;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            return HV::kTaskNotFinished;
        });
    }

    Ptr<HV::ThreadedSchedulerImpl> scheduler;
    std::atomic<bool> gate{false};
};

TEST_F(ThreadedSchedulerTest, RunnersAreTwoFewerThanTwiceTheProcessors)
{
    struct Case {
        uint32_t processors, runners, limit;
        const char* logged;
    };
    for (Case c : {Case{1, 0, 0, "single processor mode"},
                   Case{2, 2, 6, "Enable multiprocessor mode, 2 threads on 2 processors"},
                   Case{4, 6, 18, "Enable multiprocessor mode, 6 threads on 4 processors"}}) {
        SCOPED_TRACE(c.processors);
        ZTest::LogRecorder log;
        start(c.processors);
        EXPECT_EQ(c.runners, scheduler->runnerCount());
        EXPECT_EQ(c.runners, scheduler->runnersRunning());
        EXPECT_EQ(c.limit, scheduler->inFlightLimit());
        EXPECT_EQ(1u, log.count(c.logged));
        scheduler->quit();
    }
}

TEST_F(ThreadedSchedulerTest, WithoutRunnersTasksGoToTheWorkItemScheduler)
{
    start(1);
    auto work = stepsTask(2);
    Ptr<HV::TaskHandle> handle = schedule(work.get());
    EXPECT_EQ(0u, scheduler->getTaskCount());
    ASSERT_TRUE(ended(handle));
    EXPECT_EQ(ZUtils::kSuccess, handle->getStatus());
    EXPECT_EQ(2, work->steps());
}

TEST_F(ThreadedSchedulerTest, TenTasksOnTwoRunnersKeepSixInFlight)
{
    start(2);
    std::vector<Ptr<HV::TaskHandle>> handles;
    for (int i = 0; i < 10; ++i)
        handles.push_back(schedule(gatedTask().get()));
    EXPECT_EQ(0u, scheduler->inFlight()); // nothing before the tick
    tick();
    EXPECT_EQ(6u, scheduler->inFlight());
    EXPECT_EQ(4u, scheduler->runList().count());
    EXPECT_EQ(10u, scheduler->getTaskCount());
    tick();
    EXPECT_EQ(6u, scheduler->inFlight());
    EXPECT_EQ(4u, scheduler->runList().count());
    gate = true;
    ASSERT_TRUE(tickUntilEnded(handles));
    for (const Ptr<HV::TaskHandle>& handle : handles)
        EXPECT_EQ(ZUtils::kSuccess, handle->getStatus());
    EXPECT_EQ(0u, scheduler->getTaskCount());
}

// Thousands of short tasks through six runners: the ring of eighteen dispatch slots goes
// round many times with several runners taking from it at once, and every task is run
// to its end exactly once.
TEST_F(ThreadedSchedulerTest, ManyShortTasksOnSixRunnersEachRunOnce)
{
    start(4);
    constexpr int kTasks = 3000;
    std::vector<Ptr<ScriptedTask>> tasks;
    std::vector<Ptr<HV::TaskHandle>> handles;
    for (int i = 0; i < kTasks; ++i) {
        tasks.push_back(stepsTask(1 + i % 3));
        handles.push_back(schedule(tasks.back().get()));
    }
    ASSERT_TRUE(ZTest::pollUntil(
        [&] {
            tick();
            return scheduler->getTaskCount() == 0;
        },
        60.0));
    for (int i = 0; i < kTasks; ++i) {
        ASSERT_EQ(1 + i % 3, tasks[size_t(i)]->steps()) << i;
        ASSERT_EQ(ZUtils::kSuccess, handles[size_t(i)]->getStatus()) << i;
    }
}

TEST_F(ThreadedSchedulerTest, SleepingRunnersWakeForWorkOfALaterTick)
{
    start(2);
    // Each round starts with both runners asleep; the tick that dispatches must wake
    // them, as later ticks with nothing new to hand out do not.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(ZTest::pollUntil([&] { return scheduler->runnersSleeping() == 2; }));
        std::vector<Ptr<ScriptedTask>> tasks;
        std::vector<Ptr<HV::TaskHandle>> handles;
        for (int i = 0; i < 4; ++i) {
            tasks.push_back(stepsTask(2));
            handles.push_back(schedule(tasks.back().get()));
        }
        ASSERT_TRUE(tickUntilEnded(handles));
        for (const Ptr<ScriptedTask>& t : tasks)
            EXPECT_EQ(2, t->steps());
    }
}

TEST_F(ThreadedSchedulerTest, RunnersSleepWhenTicksStopWithTasksStillWaiting)
{
    start(2);
    // Ten quick tasks: the tick hands out six and leaves four waiting. The runners
    // finish theirs and look for the next tick's work while one is due; with no tick
    // coming they must still fall asleep, and wake for the tick that comes at last.
    std::vector<Ptr<ScriptedTask>> tasks;
    std::vector<Ptr<HV::TaskHandle>> handles;
    for (int i = 0; i < 10; ++i) {
        tasks.push_back(stepsTask(1));
        handles.push_back(schedule(tasks.back().get()));
    }
    tick();
    EXPECT_EQ(6u, scheduler->inFlight());
    ASSERT_TRUE(ZTest::pollUntil([&] { return scheduler->runnersSleeping() == 2; }));
    EXPECT_EQ(4u, scheduler->getTaskCount() - scheduler->inFlight()) << "four left waiting";
    ASSERT_TRUE(tickUntilEnded(handles));
    for (const Ptr<ScriptedTask>& t : tasks)
        EXPECT_EQ(1, t->steps());
}

TEST_F(ThreadedSchedulerTest, HigherPriorityTasksAreDispatchedFirst)
{
    start(2);
    auto urgent = stepsTask(1);
    Ptr<HV::TaskHandle> urgentHandle = schedule(urgent.get());
    urgentHandle->setPriority(10.0f);
    // Seven more in front of it: without re-ordering it would not be among the six.
    std::vector<Ptr<HV::TaskHandle>> handles;
    for (int i = 0; i < 7; ++i)
        handles.push_back(schedule(gatedTask().get()));
    tick();
    EXPECT_EQ(6u, scheduler->inFlight());
    ASSERT_TRUE(ZTest::pollUntil([&] { return urgent->steps() == 1; }));
    gate = true;
    handles.push_back(urgentHandle);
    ASSERT_TRUE(tickUntilEnded(handles));
}

TEST_F(ThreadedSchedulerTest, WaitIsRefusedWithAStatusTheTaskSees)
{
    start(2);
    Ptr<HV::TaskHandle> other = schedule(gatedTask().get());
    uint32_t otherReferences = ZTest::refCount(other.get());
    std::atomic<ZUtils::Result> waited{0};
    auto waiter = task([&](HV::TaskContext* context, int) {
        waited = context->wait(other.get());
        return waited.load();
    });
    Ptr<HV::TaskHandle> handle = schedule(waiter.get());
    ASSERT_TRUE(tickUntilEnded({handle}));
    EXPECT_EQ(ZUtils::kNotImplemented, waited.load());
    EXPECT_EQ(ZUtils::kNotImplemented, handle->getStatus());
    EXPECT_EQ(1, waiter->steps());
    EXPECT_FALSE(other->waitsFor(handle.get()));
    EXPECT_EQ(otherReferences, ZTest::refCount(other.get())); // no listener was added
    gate = true;
    ASSERT_TRUE(tickUntilEnded({other}));
}

TEST_F(ThreadedSchedulerTest, ReleasingHandlesCancelsQueuedAndRunningTasks)
{
    start(2);
    std::vector<Ptr<ScriptedTask>> tasks;
    std::vector<Ptr<HV::TaskHandle>> handles;
    for (int i = 0; i < 8; ++i) {
        tasks.push_back(gatedTask());
        handles.push_back(schedule(tasks.back().get()));
    }
    tick();
    ASSERT_EQ(2u, scheduler->runList().count());
    handles.clear();
    // The two still in the run list end at once; the six dispatched see the flag.
    EXPECT_EQ(6u, scheduler->getTaskCount());
    ASSERT_TRUE(ZTest::pollUntil([&] {
        tick();
        return scheduler->getTaskCount() == 0;
    }));
    int neverRun = 0;
    for (const Ptr<ScriptedTask>& t : tasks)
        neverRun += t->steps() == 0 ? 1 : 0;
    EXPECT_EQ(2, neverRun);
}

TEST_F(ThreadedSchedulerTest, QuitStopsEveryRunner)
{
    start(3);
    ASSERT_EQ(4u, scheduler->runnersRunning());
    std::vector<Ptr<HV::TaskHandle>> handles;
    for (int i = 0; i < 3; ++i)
        handles.push_back(schedule(stepsTask(1).get()));
    ASSERT_TRUE(tickUntilEnded(handles));
    scheduler->quit();
    EXPECT_TRUE(scheduler->quitting());
    EXPECT_EQ(0u, scheduler->runnersRunning());
}

} // namespace
