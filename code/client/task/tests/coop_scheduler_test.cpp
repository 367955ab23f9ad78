// The cooperative schedulers: a thread of their own that sleeps while idle, priority
// order or arrival order, and stopping.
#include <gtest/gtest.h>

#include <string>

#include "CoopScheduler.h"
#include "TaskTestSupport.h"
#include "ztest/TestSupport.h"

using namespace TaskTest;
using ZUtils::Ptr;

namespace {

// Each test gets a scheduler of its own. The log sits in a base class, so it is built before the
// scheduler and destroyed after it; tasks that hold a pointer to the TaskLog can therefore write
// to it as long as the scheduler lives.
template <class Scheduler>
class CoopTest : public ::testing::Test, protected TaskLog {
protected:
    // Also runs after a test that has itself called quit, so a second quit must do no harm.
    void TearDown() override { scheduler->quit(); }
    Ptr<HV::TaskHandle> schedule(HV::Task* task)
    {
        Ptr<HV::TaskHandle> handle;
        EXPECT_EQ(ZUtils::kSuccess, scheduler->schedule(task, handle.put()));
        return handle;
    }

    Ptr<Scheduler> scheduler = ZUtils::make<Scheduler>();
};

using CoopSchedulerTest = CoopTest<HV::CoopSchedulerImpl>;
using UpdateCoopSchedulerTest = CoopTest<HV::UpdateCoopSchedulerImpl>;

TEST_F(CoopSchedulerTest, AnIdleThreadIsWokenBySchedulingWithoutATick)
{
    ASSERT_TRUE(scheduler->threadRunning());
    // The condition never holds, so the poll lasts its full time and the scheduler's thread can go
    // to sleep before the task arrives.
    ZTest::pollUntil([] { return false; }, 0.02);
    Ptr<HV::TaskHandle> handle = schedule(logging('a', 3).get());
    ASSERT_TRUE(ended(handle));
    EXPECT_EQ("aaa", log);
}

TEST_F(CoopSchedulerTest, TheFrontTaskRunsToItsEndUnlessOvertaken)
{
    Ptr<HV::TaskHandle> a = schedule(logging('a', 3).get());
    Ptr<HV::TaskHandle> b = schedule(logging('b', 3).get());
    ASSERT_TRUE(ended(a));
    // A new task goes to the front, so b runs first and, with nothing overtaking it, takes all its
    // steps. This needs both tasks on the list before the first step runs. a ends last, so waiting
    // for a covers both.
    EXPECT_EQ("bbbaaa", log);

    log.clear();
    Ptr<HV::TaskHandle> low = schedule(logging('l', 3).get());
    Ptr<HV::TaskHandle> high = schedule(logging('h', 2).get());
    low->setPriority(1.0f);
    high->setPriority(2.0f);
    Ptr<HV::TaskHandle> lowest = schedule(logging('z', 1).get());
    ASSERT_TRUE(ended(lowest));
    // z is the newest and starts at the front, but its priority is left alone, and h with 2 and l
    // with 1 overtake it.
    EXPECT_EQ("hhlllz", log);
}

TEST_F(CoopSchedulerTest, AWaitingTaskLetsTheNextRunAndResumesWhenTheAwaitedEnds)
{
    Ptr<HV::TaskHandle> awaited = schedule(logging('a', 2).get());
    awaited->keepAlive();
    Ptr<HV::TaskHandle> waiter = schedule(task([&](HV::TaskContext* context, int step) {
                                              log += 'w';
                                              // Waits in its first step only; the unfinished
                                              // result has it stepped again once the awaited task
                                              // ends.
                                              if (step == 1)
                                                  context->wait(awaited.get());
                                              return step >= 2 ? ZUtils::kSuccess : HV::kTaskNotFinished;
                                          }).get());
    ASSERT_TRUE(ended(waiter));
    // The waiter is newer and goes first: w, then both steps of a, then w again with step 2, which
    // succeeds.
    EXPECT_EQ("waaw", log);
}

TEST_F(CoopSchedulerTest, StopReturnsOnceTheThreadHasLeftItsLoop)
{
    Ptr<HV::TaskHandle> handle = schedule(endlessTask().get());
    ZTest::pollUntil([] { return false; }, 0.02);
    scheduler->quit();
    EXPECT_FALSE(scheduler->threadRunning());
    EXPECT_EQ(1u, scheduler->getTaskCount()); // neither run nor freed
    scheduler->runList().front()->cancel();   // started: it only sees the flag
    // The thread is gone, so the test itself must take the cancelled task through completion.
    scheduler->complete(scheduler->runList().front());
}

TEST_F(UpdateCoopSchedulerTest, TasksRunInArrivalOrder)
{
    Ptr<HV::TaskHandle> a = schedule(logging('a', 2).get());
    Ptr<HV::TaskHandle> b = schedule(logging('b', 2).get());
    b->setPriority(5.0f);
    ASSERT_TRUE(ended(b));
    // Neither the later arrival of b nor its priority of 5 moves it ahead; either one would have
    // put b first in the log.
    EXPECT_EQ("aabb", log);
}

} // namespace
