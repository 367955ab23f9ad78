// The work-item scheduler: tasks and work items run in the background work queue.
#include <gtest/gtest.h>

#include <atomic>

#include "TaskTestSupport.h"
#include "WorkItemScheduler.h"
#include "ztest/TestSupport.h"

using namespace TaskTest;
using ZUtils::Ptr;

namespace {

// A work item that ends with a given result after a number of passes.
class CountingItem : public ZUtils::Implement<ZUtils::WorkItem> {
public:
    explicit CountingItem(ZUtils::Result result, int passes = 1) : mResult(result), mPasses(passes) {}
    ZUtils::Result process(ZUtils::WorkQueue*, ZUtils::WorkHandle*) override
    {
        // Counts the pass before comparing: with three passes the first two calls return
        // kWorkNotFinished and the third returns the result.
        return ++processed >= mPasses ? mResult : ZUtils::kWorkNotFinished;
    }
    ZUtils::Result cancel(ZUtils::WorkQueue*) override
    {
        ++cancelled;
        return ZUtils::kSuccess;
    }
    int processed = 0;
    int cancelled = 0;

private:
    ZUtils::Result mResult;
    int mPasses;
};

class QuietListener : public ZUtils::Implement<ZUtils::WorkQueueListener> {
public:
    // Only completions are counted; a cancelled item leaves the number as it is.
    void workCompleted(ZUtils::WorkQueue*, ZUtils::WorkHandle*, ZUtils::Result) override { ++completed; }
    void workCancelled(ZUtils::WorkQueue*, ZUtils::WorkHandle*) override {}
    int completed = 0;
};

class WorkItemSchedulerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ZTest::shutDownWorkQueueAtEnd(); }
    // Needs no null check, as the member initialiser below makes a scheduler for every test.
    void TearDown() override { scheduler->quit(); }

    Ptr<HV::WorkItemSchedulerImpl> scheduler = ZUtils::make<HV::WorkItemSchedulerImpl>();
    ZUtils::CBackgroundWorkQueue queue;
};

TEST_F(WorkItemSchedulerTest, TasksRunInTheQueueUntilTheyEnd)
{
    auto first = stepsTask(3);
    // Step count and final code both differ from the first task's, so mixing up the two handles
    // would show.
    auto second = stepsTask(2, ZUtils::resultCode(0x80000042));
    Ptr<HV::TaskHandle> a, b;
    ASSERT_EQ(ZUtils::kSuccess, scheduler->schedule(first.get(), a.put()));
    ASSERT_EQ(ZUtils::kSuccess, scheduler->schedule(second.get(), b.put()));
    ASSERT_TRUE(ended(a));
    ASSERT_TRUE(ended(b));
    EXPECT_EQ(ZUtils::kSuccess, a->getStatus());
    EXPECT_EQ(ZUtils::resultCode(0x80000042), b->getStatus());
    EXPECT_EQ(3, first->steps());
    EXPECT_EQ(0u, scheduler->getTaskCount());
}

TEST_F(WorkItemSchedulerTest, AWorkItemsHandleEndsWithTheItemsResult)
{
    // A result other than plain success shows that the handle's status comes from the item itself,
    // after its third pass.
    auto item = ZUtils::make<CountingItem>(0x123, 3);
    Ptr<HV::TaskHandle> handle;
    ASSERT_EQ(ZUtils::kSuccess, scheduler->scheduleWorkItem(item.get(), handle.put()));
    ASSERT_TRUE(ended(handle));
    EXPECT_EQ(0x123, handle->getStatus());
    EXPECT_EQ(3, item->processed);
}

TEST_F(WorkItemSchedulerTest, AWaitingTaskLeavesTheQueueToTheNext)
{
    auto item = ZUtils::make<CountingItem>(ZUtils::kSuccess, 2);
    Ptr<HV::TaskHandle> itemHandle;
    queue->raisePriority(); // submissions return at once while raised
    ASSERT_EQ(ZUtils::kSuccess, scheduler->scheduleWorkItem(item.get(), itemHandle.put()));
    auto waiter = task([&](HV::TaskContext* context, int step) {
        if (step == 1) {
            // The item's handle is waited for in step 1, and step 2 comes only once the item has
            // ended. That makes two steps in all, however many passes the item needs.
            context->wait(itemHandle.get());
            return HV::kTaskNotFinished;
        }
        return ZUtils::kSuccess;
    });
    Ptr<HV::TaskHandle> handle;
    ASSERT_EQ(ZUtils::kSuccess, scheduler->schedule(waiter.get(), handle.put()));
    queue->restorePriority();
    ASSERT_TRUE(ended(handle));
    EXPECT_EQ(ZUtils::kSuccess, itemHandle->getStatus());
    EXPECT_EQ(2, waiter->steps());
}

TEST_F(WorkItemSchedulerTest, AWrappedItemIsSubmittedOnceHoweverOftenItIsStepped)
{
    auto item = ZUtils::make<CountingItem>(ZUtils::kSuccess, 1);
    auto listener = ZUtils::make<QuietListener>();
    // The context is stepped by hand and never passed to schedule(), so the test owns it and
    // deletes it at the end.
    auto* context =
        new HV::WorkItemWrapContext(scheduler.get(), static_cast<HV::Scheduler*>(scheduler.get()), item.get());
    queue->raisePriority();
    // Taken while the priority is raised and used as a base, so the check does not depend on what
    // else the queue holds.
    uint32_t queued = queue->count();
    context->stepIn(queue.get(), nullptr, listener.get());
    // The item is still queued from the first call. Submitting it again would raise the count by
    // two and run it twice.
    context->stepIn(queue.get(), nullptr, listener.get());
    EXPECT_EQ(queued + 1, queue->count());
    queue->restorePriority();
    ASSERT_TRUE(ZTest::pollUntil([&] { return listener->completed == 1; }));
    // A condition that is never true turns the poll into a short pause, in which a second run of
    // the item would have time to show in the counts.
    ZTest::pollUntil([] { return false; }, 0.01);
    EXPECT_EQ(1, item->processed);
    EXPECT_EQ(1, listener->completed);
    delete context;
}

TEST_F(WorkItemSchedulerTest, ACancelledWrappedItemEndsCancelledWithoutSubmitting)
{
    auto item = ZUtils::make<CountingItem>(ZUtils::kSuccess, 1);
    auto* context =
        new HV::WorkItemWrapContext(scheduler.get(), static_cast<HV::Scheduler*>(scheduler.get()), item.get());
    uint32_t queued = queue->count();
    // Set before the first step, so stepIn() has to look at the flag before it submits: the
    // context ends as cancelled, the queue's count stays the same and the item is never processed.
    context->setFlag(HV::TaskContextBase::kCancelled);
    context->stepIn(queue.get(), nullptr, scheduler.get());
    EXPECT_EQ(HV::kTaskCancelled, context->getStatus());
    EXPECT_EQ(queued, queue->count());
    EXPECT_EQ(0, item->processed);
    delete context;
}

TEST_F(WorkItemSchedulerTest, CancellingBeforeTheFirstStepEndsTheTaskAtOnce)
{
    auto work = stepsTask(1);
    // Raised so that the queue does not start the task before cancel() is called.
    queue->raisePriority();
    Ptr<HV::TaskHandle> handle;
    ASSERT_EQ(ZUtils::kSuccess, scheduler->schedule(work.get(), handle.put()));
    EXPECT_EQ(ZUtils::kSuccess, handle->cancel());
    // Read straight after cancel() with the priority still raised: the status is final without any
    // help from the queue.
    EXPECT_EQ(HV::kTaskCancelled, handle->getStatus());
    queue->restorePriority();
    // Gives the queue time to come to anything left of the cancelled task, which must not be
    // stepped.
    ZTest::pollUntil([] { return false; }, 0.01);
    EXPECT_EQ(0, work->steps());
}

} // namespace
