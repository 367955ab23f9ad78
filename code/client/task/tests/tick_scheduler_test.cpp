// The tick scheduler: one step of every runnable task per tick.
#include <gtest/gtest.h>

#include <string>

#include "TaskTestSupport.h"
#include "TickedTasks.h"

using namespace TaskTest;
using ZUtils::Ptr;

namespace {

// TaskLog supplies the string to which each logging task adds its letter when stepped, so the
// order of steps can be checked as plain text.
class TickSchedulerTest : public TickedTasks, protected TaskLog {};

TEST_F(TickSchedulerTest, EveryTaskTakesOneStepPerTickTheLatestFirst)
{
    Ptr<HV::TaskHandle> a = schedule(logging('a', 2).get());
    Ptr<HV::TaskHandle> b = schedule(logging('b', 3).get());
    Ptr<HV::TaskHandle> c = schedule(logging('c', 1).get());
    tick();
    EXPECT_EQ("cba", log);
    EXPECT_EQ(ZUtils::kSuccess, c->getStatus());
    // The task c ended in the first tick. The second adds "ba", which ends a after its two steps,
    // and the third adds the last "b": "cba" + "ba" + "b".
    tick();
    tick();
    EXPECT_EQ("cbabab", log);
    EXPECT_EQ(0u, scheduler->getTaskCount());
}

TEST_F(TickSchedulerTest, ATaskScheduledDuringAStepIsSteppedFromTheNextTick)
{
    Ptr<HV::TaskHandle> inner;
    auto innerTask = logging('i', 1);
    Ptr<HV::TaskHandle> outer = schedule(task([&](HV::TaskContext*, int step) {
                                             log += 'o';
                                             // Only the first step schedules the inner task. It
                                             // goes in front of the running one, so the walk under
                                             // way does not reach it; the next tick steps it
                                             // first, which gives "o" and then "io".
                                             if (step == 1)
                                                 scheduler->schedule(innerTask.get(), inner.put());
                                             return step >= 2 ? ZUtils::kSuccess : HV::kTaskNotFinished;
                                         }).get());
    tick();
    EXPECT_EQ("o", log);
    tick();
    EXPECT_EQ("oio", log);
    EXPECT_EQ(ZUtils::kSuccess, inner->getStatus());
}

TEST_F(TickSchedulerTest, AStepMayCancelTheTaskNextInTheWalk)
{
    // Scheduled first and therefore stepped last: its "v" shows that the walk goes on correctly
    // past the task that was cancelled under it.
    Ptr<HV::TaskHandle> victim = schedule(logging('v', 1).get());
    Ptr<HV::TaskHandle> last = schedule(logging('l', 1).get());
    Ptr<HV::TaskHandle> canceller = schedule(task([&](HV::TaskContext*, int) {
                                                 log += 'c';
                                                 last->cancel(); // next in the walk, not started
                                                 return ZUtils::kSuccess;
                                             }).get());
    tick();
    EXPECT_EQ("cv", log);
    EXPECT_EQ(HV::kTaskCancelled, last->getStatus());
    EXPECT_EQ(ZUtils::kSuccess, victim->getStatus());
}

TEST_F(TickSchedulerTest, QuitLeavesTheTicks)
{
    auto work = stepsTask(2);
    Ptr<HV::TaskHandle> handle = schedule(work.get());
    ZMessage::CTickBroadcaster ticks;
    ASSERT_TRUE(ticks);
    ticks->tick(0.01f);
    EXPECT_EQ(1, work->steps());
    scheduler->quit();
    // After quit() the broadcaster no longer reaches the scheduler, so the count of steps stays at
    // 1.
    ticks->tick(0.01f);
    EXPECT_EQ(1, work->steps());
    // The scheduler's own tick still steps it: the task ends (and with it its context's
    // hold on the scheduler).
    tick();
    EXPECT_EQ(2, work->steps());
    EXPECT_EQ(ZUtils::kSuccess, handle->getStatus());
}

} // namespace
