// Tasks, contexts and handles, run on a tick scheduler stepped by the test.
#include <gtest/gtest.h>

#include "TaskTestSupport.h"
#include "TickedTasks.h"
#include "ztest/TestSupport.h"

using namespace TaskTest;
using ZUtils::Ptr;

namespace {

class TaskContextTest : public TickedTasks {
protected:
    // What a re-ordering does to every context: their effective priorities are
    // computed, which makes them take priority changes again.
    void settlePriorities()
    {
        // Both lists are walked because a task that waits sits in the suspended list and not in
        // the run list. The value that taskValue() returns is dropped; calling it is what matters
        // here.
        for (HV::ContextList* list : {&scheduler->runList(), &scheduler->suspendedList()})
            for (HV::TaskContextBase* context = list->front(); context; context = list->after(context))
                context->taskValue();
    }
};

TEST_F(TaskContextTest, ReleasingTheHandleOfATaskNotYetRunCompletesItCancelled)
{
    // No tick comes before the release, so the task has not started and can be ended on the spot:
    // the count falls from 1 to 0 before tick(), which then finds nothing to step.
    auto work = stepsTask(1);
    Ptr<HV::TaskHandle> handle = schedule(work.get());
    ASSERT_EQ(1u, scheduler->getTaskCount());
    handle = nullptr;
    EXPECT_EQ(0u, scheduler->getTaskCount());
    tick();
    EXPECT_EQ(0, work->steps());
}

TEST_F(TaskContextTest, ReleasingTheHandleOfARunningTaskLetsTheTaskSeeCancellation)
{
    // The first tick makes this a started task, so the release only marks it. It is still counted
    // until the second tick gives it step 2, in which it sees the mark and ends.
    auto work = endlessTask();
    Ptr<HV::TaskHandle> handle = schedule(work.get());
    tick();
    handle = nullptr;
    EXPECT_EQ(1u, scheduler->getTaskCount());
    tick();
    EXPECT_EQ(2, work->steps());
    EXPECT_EQ(0u, scheduler->getTaskCount());
}

TEST_F(TaskContextTest, KeepAliveLetsTheCallerReleaseWithoutCancelling)
{
    bool sawCancel = false;
    auto work = task([&](HV::TaskContext* context, int step) {
        // Gathered with |= so that a cancellation seen in either of the two steps stays recorded.
        sawCancel |= context->isCancelled();
        return step >= 2 ? ZUtils::kSuccess : HV::kTaskNotFinished;
    });
    Ptr<HV::TaskHandle> handle = schedule(work.get());
    // Has to come before the handle is dropped: without it the release would cancel the task
    // before its first step, and steps() would stay at 0.
    handle->keepAlive();
    handle = nullptr;
    tick();
    tick();
    EXPECT_EQ(2, work->steps());
    EXPECT_FALSE(sawCancel);
    EXPECT_EQ(0u, scheduler->getTaskCount());
}

TEST_F(TaskContextTest, HandleOperationsAfterTheEnd)
{
    // This task is never scheduled; it only serves as an object that can be handed over as a
    // result.
    auto result = ZUtils::make<ScriptedTask>([](HV::TaskContext*, int) { return ZUtils::kSuccess; });
    auto work = task([&](HV::TaskContext* context, int) {
        // Result object and final status are independent: the handle reports 0x80000123 from
        // getStatus() and still gives out the object with kSuccess.
        context->setResult(result.get());
        return ZUtils::resultCode(0x80000123);
    });
    Ptr<HV::TaskHandle> handle = schedule(work.get());
    Ptr<ZUtils::Unknown> data;
    EXPECT_EQ(HV::kTaskNotReady, handle->getResult(data.put()));
    tick();
    EXPECT_EQ(ZUtils::resultCode(0x80000123), handle->getStatus());
    EXPECT_EQ(ZUtils::kSuccess, handle->getResult(data.put()));
    // Task and Unknown pointers are compared as bare addresses. The expected side is first
    // converted to its HV::Task base, because the address of an object can differ from one base to
    // another.
    EXPECT_EQ(static_cast<HV::Task*>(result.get()), static_cast<void*>(data.get()));
    EXPECT_EQ(ZUtils::kFailure, handle->setPriority(1.0f));
    EXPECT_EQ(ZUtils::kFailure, handle->cancel());
    // The refused setPriority(1.0f) leaves no trace: an ended task reads as priority 0.
    EXPECT_EQ(0.0f, handle->getPriority());

    // Counted before the listener is added. A listener that comes after the end is called from
    // within addListener() and not kept, so the count must be the same afterwards.
    uint32_t references = ZTest::refCount(handle.get());
    RecordingListener listener;
    EXPECT_EQ(ZUtils::kSuccess, handle->addListener(&listener));
    ASSERT_EQ(1u, listener.finished.size());
    EXPECT_EQ(handle.get(), listener.finished[0]);
    EXPECT_EQ(references, ZTest::refCount(handle.get()));
}

TEST_F(TaskContextTest, ListenersHoldTheHandleAndHearTheEndOnce)
{
    auto work = stepsTask(1);
    Ptr<HV::TaskHandle> handle = schedule(work.get());
    RecordingListener listener;
    handle->addListener(&listener);
    handle->addListener(&listener);
    // One reference is the test's own Ptr and one belongs to the listening. Adding the same
    // listener again takes no third, and the end of the task gives the listener's one back.
    EXPECT_EQ(2u, ZTest::refCount(handle.get()));
    tick();
    EXPECT_EQ(1u, listener.finished.size());
    EXPECT_EQ(1u, ZTest::refCount(handle.get()));
}

TEST_F(TaskContextTest, WaitingForAnEndedTaskResumesDuringTheWait)
{
    Ptr<HV::TaskHandle> first = schedule(stepsTask(1).get());
    tick();
    ASSERT_EQ(ZUtils::kSuccess, first->getStatus());
    // Starts as true so that the check below can pass only if the step ran and stored false.
    bool waitingAfterWait = true;
    auto waiter = task([&](HV::TaskContext* context, int step) {
        if (step > 1)
            return ZUtils::kSuccess;
        // The awaited task has already ended, so the wait is over when this call returns. The
        // waiter stays in the run list and takes step 2 on the next tick.
        context->wait(first.get());
        waitingAfterWait = context->isWaiting();
        return HV::kTaskNotFinished;
    });
    Ptr<HV::TaskHandle> handle = schedule(waiter.get());
    tick();
    EXPECT_FALSE(waitingAfterWait);
    EXPECT_EQ(0u, scheduler->suspendedList().count());
    tick();
    EXPECT_EQ(ZUtils::kSuccess, handle->getStatus());
}

TEST_F(TaskContextTest, WaitingTwiceForOneTaskIsOneWait)
{
    // Two steps keep this task unfinished when the waiter, scheduled later and so stepped first,
    // asks to wait in the second tick. With one step it would have ended already.
    auto awaited = stepsTask(2);
    Ptr<HV::TaskHandle> awaitedHandle = schedule(awaited.get());
    tick(); // the awaited task takes its first step
    auto waiter = task([&](HV::TaskContext* context, int step) {
        if (step == 1) {
            context->wait(awaitedHandle.get());
            // If this call counted as a second wait, the single end of the awaited task would
            // leave one outstanding and the waiter would never reach step 2.
            context->wait(awaitedHandle.get());
            return HV::kTaskNotFinished;
        }
        return ZUtils::kSuccess;
    });
    Ptr<HV::TaskHandle> handle = schedule(waiter.get());
    tick(); // the waiter waits; the awaited task ends
    EXPECT_EQ(ZUtils::kSuccess, awaitedHandle->getStatus());
    tick(); // resumed once the one awaited task ended
    EXPECT_EQ(ZUtils::kSuccess, handle->getStatus());
    EXPECT_EQ(2, waiter->steps());
}

TEST_F(TaskContextTest, PriorityHandOnStopsAtTasksThatWaitForEachOther)
{
    Ptr<HV::TaskHandle> first, second;
    // The other handle is taken by reference because second is still null when the first task is
    // made. It is read in step 1, by which time both handles are set.
    auto waitFor = [](Ptr<HV::TaskHandle>& other) {
        return task([&other](HV::TaskContext* context, int step) {
            if (step == 1) {
                context->wait(other.get());
                return HV::kTaskNotFinished;
            }
            return context->isCancelled() ? HV::kTaskCancelled : HV::kTaskNotFinished;
        });
    };
    first = schedule(waitFor(second).get());
    second = schedule(waitFor(first).get());
    tick();
    ASSERT_EQ(2u, scheduler->suspendedList().count());
    EXPECT_TRUE(first->waitsFor(second.get()));
    EXPECT_TRUE(first->waitsFor(first.get())); // through the other task

    // Needed before setPriority() so that both contexts take a change again. The 3.0 then passes
    // from first to second, whose own wait leads back to first, where the handing on has to stop
    // or it would go round without end.
    settlePriorities();
    first->setPriority(3.0f);
    EXPECT_EQ(3.0f, second->getPriority());

    first->cancel();
    second->cancel();
    tick();
    EXPECT_EQ(HV::kTaskCancelled, first->getStatus());
    EXPECT_EQ(HV::kTaskCancelled, second->getStatus());
}

TEST_F(TaskContextTest, AWaiterLendsItsPriorityOnlyWhenHigher)
{
    struct Case {
        float waiterPriority;
        float expected;
    };
    // The awaited task has priority 1 of its own: a waiter at 5 lifts it to 5, while a waiter at 0
    // leaves it at 1.
    for (Case c : {Case{5.0f, 5.0f}, Case{0.0f, 1.0f}}) {
        SCOPED_TRACE(c.waiterPriority);
        Ptr<HV::TaskHandle> awaited = schedule(endlessTask().get());
        awaited->setPriority(1.0f);
        Ptr<HV::TaskHandle> waiter = schedule(task([&](HV::TaskContext* context, int step) {
                                                  if (context->isCancelled())
                                                      return HV::kTaskCancelled;
                                                  if (step == 1)
                                                      context->wait(awaited.get());
                                                  return HV::kTaskNotFinished;
                                              }).get());
        waiter->setPriority(c.waiterPriority);
        tick();
        EXPECT_EQ(c.expected, awaited->getPriority());
        // Both tasks are ended within the case, the awaited one first, so that the next case
        // starts with an empty scheduler.
        awaited->cancel();
        tick();
        waiter->cancel();
        tick();
        EXPECT_EQ(0u, scheduler->getTaskCount());
    }
}

TEST_F(TaskContextTest, EffectivePriorityIsTheHighestOfTheWaiters)
{
    Ptr<HV::TaskHandle> awaited = schedule(endlessTask().get());
    RecordingListener listener;
    listener.value = 7.0f;
    awaited->addListener(&listener);
    // Only one task is scheduled, so the front of the run list is its context.
    HV::TaskContextBase* context = scheduler->runList().front();
    EXPECT_EQ(7.0f, context->taskValue());
    // The listener is a local declared after the handle and is destroyed before it, so it has to
    // be taken off while it still exists.
    awaited->removeListener(&listener);
    awaited->cancel();
}

} // namespace
