// The cooperative scheduler: tasks that switch only at yields and waits, each with its
// own floating-point state; yields and the ready list's priorities; timers and timed
// waits; auto- and manual-reset events, also set or waited on from other threads;
// suspension and resumption; poll callbacks; task identifiers, the end of a task and
// the stacks of finished tasks.
#include "zsys23.h"
#include "zsys23_yield.h"

#include <gtest/gtest.h>

#include <fenv.h>
#include <fpu_control.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "TaskBody.h"

namespace {

using ZSysTest::TaskBody;

int32_t startTask(TaskBody& body, const char* name = "test task")
{
    int32_t task = -1;
    EXPECT_EQ(0, ZIF_CreateTaskCoop(&TaskBody::entry, &body, &task, name));
    EXPECT_GT(task, 1);
    return task;
}

// A poll callback that counts its calls in the int it is given.
int countPoll(void* calls)
{
    ++*static_cast<int*>(calls);
    return 0;
}

TEST(Scheduler, TasksInterleaveOnlyAtYields)
{
    std::string trace;
    TaskBody a{[&] {
        trace += "a1 ";
        trace += "a2 ";
        ZIF_YieldCoop();
        trace += "a3 ";
    }};
    TaskBody b{[&] {
        trace += "b1 ";
        ZIF_YieldCoop();
        trace += "b2 ";
        trace += "b3 ";
    }};
    const int32_t ta = startTask(a);
    const int32_t tb = startTask(b);
    EXPECT_EQ("", trace) << "a new task runs only at the next switch";
    ZIF_WaitTaskCoop(ta);
    ZIF_WaitTaskCoop(tb);
    EXPECT_EQ("a1 a2 b1 a3 b2 b3 ", trace);
}

// The floating-point control words belong to the task: a rounding mode (x87 and SSE)
// or an x87 precision set in one task is not seen by the others and is still in force
// when the task is resumed, whichever word differs between the two.
TEST(Scheduler, EachTaskKeepsItsFloatingPointControlWords)
{
    fpu_control_t mainWord;
    _FPU_GETCW(mainWord);
    const fpu_control_t singlePrecision = (mainWord & ~fpu_control_t(_FPU_EXTENDED)) | _FPU_SINGLE;
    int roundingSeen = -1;
    fpu_control_t wordSeen = 0;
    TaskBody rounding{[&] {
        fesetround(FE_UPWARD);
        ZIF_YieldCoop();
        roundingSeen = fegetround();
        fesetround(FE_TONEAREST);
    }};
    TaskBody precision{[&] {
        fpu_control_t word = singlePrecision;
        _FPU_SETCW(word);
        ZIF_YieldCoop();
        _FPU_GETCW(wordSeen);
        _FPU_SETCW(mainWord);
    }};
    const int32_t tr = startTask(rounding);
    const int32_t tp = startTask(precision);
    ZIF_YieldCoop();
    EXPECT_EQ(FE_TONEAREST, fegetround());
    fpu_control_t word;
    _FPU_GETCW(word);
    EXPECT_EQ(mainWord, word);
    ZIF_WaitTaskCoop(tr);
    ZIF_WaitTaskCoop(tp);
    EXPECT_EQ(FE_UPWARD, roundingSeen);
    EXPECT_EQ(singlePrecision, wordSeen);
    EXPECT_EQ(FE_TONEAREST, fegetround());
}

TEST(Scheduler, YieldLetsEveryOtherReadyTaskRunOnceWhateverItsPriority)
{
    std::vector<int> steps;
    TaskBody background{[&] {
        for (int i = 0; i < 3; ++i) {
            steps.push_back(i);
            ZIF_YieldCoop();
        }
    }};
    const int32_t task = startTask(background);
    ZIF_SetTaskPriority(task, 4); // less urgent than the main task
    ZIF_YieldCoop();
    EXPECT_EQ((std::vector<int>{0}), steps);
    ZIF_YieldCoop();
    EXPECT_EQ((std::vector<int>{0, 1}), steps);
    ZIF_WaitTaskCoop(task);
    EXPECT_EQ((std::vector<int>{0, 1, 2}), steps);
}

// With no other task ready, a yield stays on the main task without idling, and a poll
// runs the callbacks exactly once before it returns.
TEST(Scheduler, YieldWithNothingReadyReturnsAtOnce)
{
    int polls = 0;
    ASSERT_EQ(0, ZIF_AddPollCallback(countPoll, &polls));
    ZIF_YieldCoop();
    EXPECT_EQ(1, ZIF_CurrentTaskIdCoop());
    const int before = polls;
    ZIF_PollTasks();
    EXPECT_EQ(before + 1, polls);
    EXPECT_EQ(1, ZIF_CurrentTaskIdCoop());
    ZIF_RemovePollCallback(countPoll, &polls);
}

// A loop that only yields never lets the thread idle; the poll callbacks (sockets,
// posted callbacks) still run, at most once a millisecond.
TEST(Scheduler, YieldsAloneStillRunThePollCallbacks)
{
    int polls = 0;
    ASSERT_EQ(0, ZIF_AddPollCallback(countPoll, &polls));
    const double start = ZIF_ZeroBasedTime();
    while (polls < 3 && ZIF_ZeroBasedTime() - start < 10.0)
        ZIF_YieldCoop();
    const double seconds = ZIF_ZeroBasedTime() - start;
    ZIF_RemovePollCallback(countPoll, &polls);
    EXPECT_EQ(3, polls);
    EXPECT_GE(seconds, 0.002) << "three polls lie at least two slices apart";
}

TEST(Scheduler, YieldWouldRunWhileATaskIsReadyOrATimerIsPending)
{
    EXPECT_FALSE(ZIF_YieldWouldRun()) << "nothing is ready";
    TaskBody sleeper{[] { ZIF_SuspendFor(0.01); }};
    const int32_t task = startTask(sleeper);
    EXPECT_TRUE(ZIF_YieldWouldRun()) << "the new task is ready";
    ZIF_YieldCoop(); // the task runs and goes to sleep
    EXPECT_TRUE(ZIF_YieldWouldRun()) << "its timer is pending";
    ZIF_WaitTaskCoop(task);
    EXPECT_FALSE(ZIF_YieldWouldRun()) << "the timer fired and the task finished";
}

// A timed wait that ends before its deadline, set or with its event destroyed, leaves
// no timer that still counts as pending.
TEST(Scheduler, AnEarlyEndedTimedWaitLeavesNoTimerPending)
{
    for (bool destroyed : {false, true}) {
        SCOPED_TRACE(destroyed ? "destroyed" : "set");
        const int32_t event = ZIF_CreateEventCoop(0, 0);
        int result = -1;
        TaskBody waiter{[&] { result = ZIF_WaitEventTimedCoop(event, 60.0); }};
        const int32_t task = startTask(waiter);
        ZIF_YieldCoop(); // the task waits
        ASSERT_TRUE(ZIF_YieldWouldRun()) << "its timer is pending";
        if (destroyed)
            ZIF_DestroyEventCoop(event);
        else
            ZIF_SetEventCoop(event);
        ZIF_WaitTaskCoop(task);
        EXPECT_EQ(destroyed ? 0 : 1, result);
        EXPECT_FALSE(ZIF_YieldWouldRun()) << "the wait's timer still counts";
        if (!destroyed)
            ZIF_DestroyEventCoop(event);
    }
}

TEST(Scheduler, YieldWouldRunWhenAnotherThreadWokeATask)
{
    const int32_t event = ZIF_CreateEventCoop(0, 0);
    TaskBody waiter{[event] { ZIF_WaitEventCoop(event); }};
    const int32_t task = startTask(waiter);
    ZIF_YieldCoop(); // the task waits
    EXPECT_FALSE(ZIF_YieldWouldRun());
    std::thread([event] { ZIF_SetEventCoop(event); }).join();
    EXPECT_TRUE(ZIF_YieldWouldRun()) << "the wake is taken at the next yield";
    ZIF_WaitTaskCoop(task);
    ZIF_DestroyEventCoop(event);
}

TEST(Scheduler, PrioritiesOrderTheReadyTasks)
{
    std::string order;
    TaskBody low{[&] { order += "low "; }};
    TaskBody middle{[&] { order += "middle "; }};
    TaskBody high{[&] { order += "high "; }};
    const int32_t tl = startTask(low);
    const int32_t tm = startTask(middle);
    const int32_t th = startTask(high);
    ZIF_SetTaskPriority(tl, 4);
    ZIF_SetTaskPriority(tm, 2);
    ZIF_SetTaskPriority(th, 1);
    ZIF_WaitTaskCoop(tl);
    ZIF_WaitTaskCoop(tm);
    ZIF_WaitTaskCoop(th);
    EXPECT_EQ("high middle low ", order);
}

// Setting a ready task's priority to what it is keeps its place: two tasks that each set
// it while they wait for it in a yielding loop would otherwise send it behind each other.
TEST(Scheduler, SettingTheSamePriorityKeepsATasksPlace)
{
    std::string order;
    TaskBody first{[&] { order += "first "; }};
    TaskBody second{[&] { order += "second "; }};
    const int32_t t1 = startTask(first);
    const int32_t t2 = startTask(second);
    ZIF_SetTaskPriority(t1, 4);
    ZIF_SetTaskPriority(t2, 4);
    ZIF_SetTaskPriority(t1, 4);
    ZIF_WaitTaskCoop(t1);
    ZIF_WaitTaskCoop(t2);
    EXPECT_EQ("first second ", order);
}

TEST(Scheduler, AutoResetEventReleasesOneWaiterPerSet)
{
    const int32_t event = ZIF_CreateEventCoop(0, 0);
    int released = 0;
    TaskBody waiter{[&] {
        ZIF_WaitEventCoop(event);
        ++released;
    }};
    const int32_t first = startTask(waiter);
    const int32_t second = startTask(waiter);
    ZIF_YieldCoop(); // both now wait
    EXPECT_EQ(0, released);
    ZIF_SetEventCoop(event);
    ZIF_YieldCoop();
    EXPECT_EQ(1, released);
    ZIF_YieldCoop();
    EXPECT_EQ(1, released) << "the set is consumed by the first waiter";
    ZIF_SetEventCoop(event);
    ZIF_WaitTaskCoop(first);
    ZIF_WaitTaskCoop(second);
    EXPECT_EQ(2, released);
    EXPECT_EQ(0, ZIF_WaitEventTimedCoop(event, 0)) << "no set state is left over";
    ZIF_DestroyEventCoop(event);
}

TEST(Scheduler, AutoResetEventSetWithoutWaitersLetsOneWaitPass)
{
    const int32_t event = ZIF_CreateEventCoop(0, 1);
    EXPECT_NE(0, ZIF_WaitEventTimedCoop(event, 0));
    EXPECT_EQ(0, ZIF_WaitEventTimedCoop(event, 0));
    ZIF_SetEventCoop(event);
    ZIF_SetEventCoop(event);
    ZIF_WaitEventCoop(event); // passes at once
    EXPECT_EQ(0, ZIF_WaitEventTimedCoop(event, 0));
    ZIF_DestroyEventCoop(event);
}

TEST(Scheduler, ManualResetEventReleasesEveryWaiterAndStaysSet)
{
    const int32_t event = ZIF_CreateEventCoop(1, 0);
    int released = 0;
    TaskBody waiter{[&] {
        ZIF_WaitEventCoop(event);
        ++released;
    }};
    std::vector<int32_t> tasks;
    for (int i = 0; i < 3; ++i)
        tasks.push_back(startTask(waiter));
    ZIF_YieldCoop();
    ZIF_SetEventCoop(event);
    for (int32_t task : tasks)
        ZIF_WaitTaskCoop(task);
    EXPECT_EQ(3, released);
    EXPECT_NE(0, ZIF_WaitEventTimedCoop(event, 0));
    ZIF_ResetEventCoop(event);
    EXPECT_EQ(0, ZIF_WaitEventTimedCoop(event, 0));
    ZIF_DestroyEventCoop(event);
}

TEST(Scheduler, TimedWaitTimesOutOrReportsTheSet)
{
    const int32_t event = ZIF_CreateEventCoop(0, 0);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(0, ZIF_WaitEventTimedCoop(event, 0.02));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(20));

    TaskBody setter{[&] { ZIF_SetEventCoop(event); }};
    startTask(setter);
    EXPECT_NE(0, ZIF_WaitEventTimedCoop(event, 10.0));

    // A timed-out wait leaves no trace: the next set goes to the next waiter.
    EXPECT_EQ(0, ZIF_WaitEventTimedCoop(event, 0.001));
    ZIF_SetEventCoop(event);
    EXPECT_NE(0, ZIF_WaitEventTimedCoop(event, 0));
    ZIF_DestroyEventCoop(event);
}

TEST(Scheduler, SuspendedTaskDoesNotRunEarlier)
{
    std::chrono::steady_clock::duration slept{};
    int result = -1;
    TaskBody sleeper{[&] {
        const auto start = std::chrono::steady_clock::now();
        result = ZIF_SuspendFor(0.05);
        slept = std::chrono::steady_clock::now() - start;
    }};
    const int32_t task = startTask(sleeper);
    ZIF_YieldCoop();
    EXPECT_NE(0, ZIF_TaskSuspended(task));
    ZIF_WaitTaskCoop(task);
    EXPECT_EQ(0, result);
    EXPECT_GE(slept, std::chrono::milliseconds(50));
}

TEST(Scheduler, ResumingASleepingTaskEndsItsSleepEarly)
{
    int result = -1;
    TaskBody sleeper{[&] { result = ZIF_SuspendFor(3600.0); }};
    const int32_t task = startTask(sleeper);
    ZIF_YieldCoop();
    ZIF_SetTaskSuspended(task, 0);
    ZIF_WaitTaskCoop(task);
    EXPECT_NE(0, result);
}

TEST(Scheduler, SuspendedTaskRunsOnlyAfterResume)
{
    int steps = 0;
    TaskBody worker{[&] {
        ++steps;
        ZIF_YieldCoop();
        ++steps;
    }};
    const int32_t task = startTask(worker);
    ZIF_YieldCoop();
    EXPECT_EQ(1, steps);
    ZIF_SetTaskSuspended(task, 1);
    EXPECT_NE(0, ZIF_TaskSuspended(task));
    ZIF_YieldCoop();
    ZIF_PollTasks();
    EXPECT_EQ(1, steps);
    ZIF_SetTaskSuspended(task, 0);
    EXPECT_EQ(0, ZIF_TaskSuspended(task));
    ZIF_WaitTaskCoop(task);
    EXPECT_EQ(2, steps);
}

TEST(Scheduler, PollCallbackRunsOnEachPollUntilRemoved)
{
    int calls = 0;
    EXPECT_EQ(0, ZIF_AddPollCallback(countPoll, &calls));
    ZIF_PollTasks();
    ZIF_PollTasks();
    EXPECT_EQ(2, calls);
    EXPECT_EQ(0, ZIF_RemovePollCallback(countPoll, &calls));
    ZIF_PollTasks();
    EXPECT_EQ(2, calls);
}

TEST(Scheduler, PollCallbacksRunWhileTheThreadIdles)
{
    struct Countdown {
        int left = 3;
        int32_t event;
    } countdown{3, ZIF_CreateEventCoop(0, 0)};
    auto callback = [](void* context) -> int {
        auto* state = static_cast<Countdown*>(context);
        if (--state->left == 0)
            ZIF_SetEventCoop(state->event);
        return 0;
    };
    ZIF_AddPollCallback(callback, &countdown);
    ZIF_WaitEventCoop(countdown.event); // nothing else is ready: only the idle polling can set it
    ZIF_RemovePollCallback(callback, &countdown);
    EXPECT_EQ(0, countdown.left);
    ZIF_DestroyEventCoop(countdown.event);
}

TEST(Scheduler, PollCallbackMayRemoveItselfWhilePolling)
{
    static int calls = 0;
    calls = 0;
    int (*callback)(void*) = [](void* context) -> int {
        ++calls;
        ZIF_RemovePollCallback(reinterpret_cast<int (*)(void*)>(context), context);
        return 0;
    };
    ZIF_AddPollCallback(callback, reinterpret_cast<void*>(callback));
    ZIF_PollTasks();
    ZIF_PollTasks();
    EXPECT_EQ(1, calls);
}

TEST(Scheduler, EventSetFromAnotherThreadWakesAWaitingTask)
{
    const int32_t event = ZIF_CreateEventCoop(0, 0);
    bool woke = false;
    TaskBody waiter{[&] {
        ZIF_WaitEventCoop(event);
        woke = true;
    }};
    const int32_t task = startTask(waiter);
    ZIF_YieldCoop();
    std::thread setter([event] {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ZIF_SetEventCoop(event);
    });
    ZIF_WaitTaskCoop(task); // the main task idles until the other thread's set arrives
    setter.join();
    EXPECT_TRUE(woke);
    ZIF_DestroyEventCoop(event);
}

TEST(Scheduler, OtherThreadsWaitOnEventsAndTasksByBlocking)
{
    const int32_t event = ZIF_CreateEventCoop(0, 0);
    std::atomic<bool> timedOut{false};
    std::atomic<int> stage{0};
    TaskBody worker{[&] { ZIF_SuspendFor(0.01); }};
    const int32_t task = startTask(worker);
    std::thread waiter([&] {
        timedOut = ZIF_WaitEventTimedCoop(event, 0.001) == 0;
        ZIF_WaitEventCoop(event);
        stage = 1;
        ZIF_WaitTaskCoop(task);
        stage = 2;
    });
    while (!timedOut)
        ZIF_SuspendFor(0.001);
    ZIF_SetEventCoop(event); // kept set until the other thread's wait consumes it
    ZIF_WaitTaskCoop(task);
    waiter.join();
    EXPECT_EQ(2, stage.load());
    EXPECT_EQ(0, ZIF_WaitEventTimedCoop(event, 0));
    ZIF_DestroyEventCoop(event);
}

TEST(Scheduler, TaskIdentifiers)
{
    EXPECT_EQ(1, ZIF_CurrentTaskIdCoop()) << "the main thread is the main task";
    int32_t seen = 0;
    TaskBody body{[&] { seen = ZIF_CurrentTaskIdCoop(); }};
    const int32_t task = startTask(body);
    ZIF_WaitTaskCoop(task);
    EXPECT_EQ(task, seen);

    int foreignCoop = 0, foreignThread = 0;
    std::thread other([&] {
        foreignCoop = ZIF_CurrentTaskIdCoop();
        foreignThread = ZIF_CurrentTaskId();
    });
    other.join();
    EXPECT_NE(foreignCoop, ZIF_CurrentTaskIdCoop());
    EXPECT_NE(foreignCoop, task);
    EXPECT_NE(foreignThread, ZIF_CurrentTaskId());
}

TEST(Scheduler, WaitTaskReturnsAfterTheEntryReturned)
{
    bool returned = false;
    TaskBody body{[&] {
        ZIF_SuspendFor(0.005);
        ZIF_YieldCoop();
        returned = true;
    }};
    const int32_t task = startTask(body);
    ZIF_WaitTaskCoop(task);
    EXPECT_TRUE(returned);
    ZIF_WaitTaskCoop(task); // an ended task is waited for at once
}

TEST(Scheduler, ManyShortTasksReleaseTheirStacks)
{
    int done = 0;
    TaskBody body{[&] { ++done; }};
    for (int i = 0; i < 2000; ++i)
        ZIF_WaitTaskCoop(startTask(body));
    EXPECT_EQ(2000, done);
}

// Builds strings in stack locals of a frame that lies where the last task's switch away
// at its end had its frames.
[[gnu::noinline]] std::string stringsOnTheStack(int round)
{
    char buffer[64];
    snprintf(buffer, sizeof buffer, "round %d", round);
    std::string made = std::string(buffer) + std::string(40, 'x');
    return made + std::to_string(round);
}

// A task made where a finished one had its stack finds none of the finished one's frames
// there: under AddressSanitizer its stack locals are not taken for guard zones.
TEST(Scheduler, ATaskOnTheStackOfAFinishedOneUsesItsFramesFreely)
{
    std::string last;
    int round = 0;
    TaskBody body{[&] { last = stringsOnTheStack(round); }};
    for (round = 0; round < 20; ++round)
        ZIF_WaitTaskCoop(startTask(body));
    EXPECT_EQ(last, "round 19" + std::string(40, 'x') + "19");
}

} // namespace
