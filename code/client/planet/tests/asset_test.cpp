// Assets and their handles, made by tasks on the tick scheduler stepped by the test.
#include <gtest/gtest.h>

#include "task/Asset.h"
#include "task/Scheduler.h"
#include "zmessage/TickBroadcaster.h"

namespace {

using ZUtils::Ptr;

// A result object of the making.
class Made final : public ZUtils::Implement<ZUtils::Unknown> {};

// Ends when told, with a result or a failure; counts its steps.
class MakingTask final : public ZUtils::Implement<HV::Task> {
public:
    // The order of the checks matters: cancellation wins over `finish`, and `outcome` is looked at
    // only once `finish` is set. With `finish` false and `outcome` a failure, the task still
    // answers kTaskNotFinished and is run again.
    ZUtils::Result run(HV::TaskContext* context) override
    {
        // Counted before the cancellation check, so a step that only notices the cancellation
        // counts too.
        ++steps;
        if (context->isCancelled())
            return HV::kTaskCancelled;
        if (!finish)
            return HV::kTaskNotFinished;
        if (ZUtils::failed(outcome))
            return outcome;
        // The temporary Ptr gives up its reference at the end of this statement, so the object
        // lives on only through the reference the context takes.
        context->setResult(Ptr<Made>(ZUtils::make<Made>()).get());
        return ZUtils::kSuccess;
    }

    bool finish = false;
    ZUtils::Result outcome = ZUtils::kSuccess;
    int steps = 0;
};

// Supplies the making task and counts the hooks that the asset base calls, so tests can see when
// handles and tasks come and go.
class TestAsset final : public HV::AssetImpl {
public:
    ZUtils::Result createTask(HV::TaskHandle** out) override
    {
        // Counted before the failure exit, so refused attempts show up as well.
        ++tasksCreated;
        if (ZUtils::failed(makerFailure))
            return makerFailure;
        // Kept so that a test can steer the running task through `finish` and `outcome`. A later
        // call replaces it, so a test that needs the earlier task must hold it itself.
        task = ZUtils::make<MakingTask>();
        return scheduler->schedule(task.get(), out);
    }
    void onHandleCreated() override { ++handlesCreated; }
    void onHandleDestroyed() override { ++handlesDestroyed; }

    Ptr<HV::Scheduler> scheduler;
    Ptr<MakingTask> task;
    ZUtils::Result makerFailure = ZUtils::kSuccess;
    int tasksCreated = 0, handlesCreated = 0, handlesDestroyed = 0;
};

class AssetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scheduler = Ptr<HV::Scheduler>(HV::kTickSchedulerClass);
        ASSERT_TRUE(scheduler);
        // The ticker is another interface of the same scheduler object, so ticking it steps the
        // tasks that the asset schedules.
        ASSERT_EQ(scheduler->queryInterface(ZMessage::TickListener::kIID, reinterpret_cast<void**>(ticker.put())),
                  ZUtils::kSuccess);
        asset = ZUtils::make<TestAsset>();
        // Needed before the first task handle request, since createTask() schedules through this
        // pointer.
        asset->scheduler = scheduler;
    }
    // One call is one scheduler step. Nothing else drives the tasks, so tests can change a task's
    // fields between ticks without a race.
    void tick() { ticker->tick(nullptr, 0, 0.0f); }
    Ptr<HV::AssetHandle> handle()
    {
        // Checked with EXPECT because gtest's ASSERT macros return without a value and do not
        // compile in a function that returns one.
        Ptr<HV::AssetHandle> h;
        EXPECT_EQ(asset->getHandle(h.put()), ZUtils::kSuccess);
        return h;
    }

    Ptr<HV::Scheduler> scheduler;
    Ptr<ZMessage::TickListener> ticker;
    Ptr<TestAsset> asset;
};

TEST_F(AssetTest, GoesFromIdleThroughMakingToMade)
{
    Ptr<HV::AssetHandle> h = handle();
    EXPECT_EQ(asset->handlesCreated, 1);
    Ptr<ZUtils::Unknown> data;
    // Asking for the data starts nothing.
    EXPECT_EQ(h->getData(data.put()), HV::kTaskNotReady);
    EXPECT_EQ(asset->tasksCreated, 0);

    Ptr<HV::TaskHandle> task;
    ASSERT_EQ(h->getTaskHandle(task.put()), ZUtils::kSuccess);
    ASSERT_TRUE(task);
    EXPECT_EQ(asset->tasksCreated, 1);
    tick();
    EXPECT_EQ(h->getData(data.put()), HV::kTaskNotReady);
    // The asset itself reports the making as unfinished, while the handle's getData() reports the
    // data as not ready: two different codes for one state.
    EXPECT_EQ(asset->status(), HV::kTaskNotFinished);

    asset->task->finish = true;
    tick();
    EXPECT_EQ(task->getStatus(), ZUtils::kSuccess);
    EXPECT_EQ(h->getData(data.put()), ZUtils::kSuccess);
    EXPECT_TRUE(data);
    // Once made, the task handle request writes nothing and starts nothing.
    Ptr<HV::TaskHandle> again;
    EXPECT_EQ(h->getTaskHandle(again.put()), ZUtils::kSuccess);
    EXPECT_FALSE(again);
    EXPECT_EQ(asset->tasksCreated, 1);
}

TEST_F(AssetTest, ClientsShareOneHandleAndOneTask)
{
    Ptr<HV::AssetHandle> first = handle();
    Ptr<HV::AssetHandle> second = handle();
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(asset->handlesCreated, 1);
    Ptr<HV::TaskHandle> a, b;
    ASSERT_EQ(first->getTaskHandle(a.put()), ZUtils::kSuccess);
    ASSERT_EQ(second->getTaskHandle(b.put()), ZUtils::kSuccess);
    EXPECT_EQ(a.get(), b.get());
    EXPECT_EQ(asset->tasksCreated, 1);
    // `second` still refers to the shared handle, so dropping one client must neither destroy it
    // nor call the hook.
    first = nullptr;
    EXPECT_TRUE(asset->hasHandle());
    EXPECT_EQ(asset->handlesDestroyed, 0);
}

TEST_F(AssetTest, ReleasingTheLastHandleCancelsTheMakingAndReturnsToIdle)
{
    Ptr<HV::AssetHandle> h = handle();
    Ptr<HV::TaskHandle> task;
    ASSERT_EQ(h->getTaskHandle(task.put()), ZUtils::kSuccess);
    // Holds the first task beyond its replacement in the asset, both to read its steps later and
    // to keep its address from being reused before the comparison below.
    Ptr<MakingTask> firstTask = asset->task;
    tick();
    // Both references go, the task handle as well as the asset handle, so that the test keeps no
    // claim on the making.
    task = nullptr;
    h = nullptr;
    EXPECT_FALSE(asset->hasHandle());
    EXPECT_EQ(asset->handlesDestroyed, 1);
    EXPECT_EQ(asset->status(), HV::kTaskNotFinished);
    // Leaves the scheduler one tick to deal with the cancelled task; the count is taken after it,
    // and a further tick must not raise it.
    tick();
    const int stepsAfterRelease = firstTask->steps;
    tick();
    EXPECT_EQ(firstTask->steps, stepsAfterRelease);

    // A new handle later starts a new task.
    h = handle();
    EXPECT_EQ(asset->handlesCreated, 2);
    ASSERT_EQ(h->getTaskHandle(task.put()), ZUtils::kSuccess);
    EXPECT_EQ(asset->tasksCreated, 2);
    EXPECT_NE(asset->task.get(), firstTask.get());
    asset->task->finish = true;
    tick();
    Ptr<ZUtils::Unknown> data;
    EXPECT_EQ(h->getData(data.put()), ZUtils::kSuccess);
}

TEST_F(AssetTest, ReleasingTheLastHandleDropsMadeData)
{
    Ptr<HV::AssetHandle> h = handle();
    Ptr<HV::TaskHandle> task;
    ASSERT_EQ(h->getTaskHandle(task.put()), ZUtils::kSuccess);
    asset->task->finish = true;
    tick();
    task = nullptr;
    // Cleared before asking again: while a client holds the handle, the asset gives out that same
    // one, and its made data would still be there.
    h = nullptr;
    h = handle();
    Ptr<ZUtils::Unknown> data;
    EXPECT_EQ(h->getData(data.put()), HV::kTaskNotReady);
    EXPECT_FALSE(data);
}

TEST_F(AssetTest, AFailingMakerIsAskedOnceAndItsFailureKept)
{
    asset->makerFailure = ZUtils::kNotImplemented;
    Ptr<HV::AssetHandle> h = handle();
    Ptr<HV::TaskHandle> task;
    EXPECT_EQ(h->getTaskHandle(task.put()), ZUtils::kNotImplemented);
    EXPECT_FALSE(task);
    // The first request returned the maker's failure; this one succeeds with a null task, and the
    // failure is found through getData() instead.
    EXPECT_EQ(h->getTaskHandle(task.put()), ZUtils::kSuccess);
    EXPECT_FALSE(task);
    Ptr<ZUtils::Unknown> data;
    EXPECT_EQ(h->getData(data.put()), ZUtils::kNotImplemented);
    EXPECT_FALSE(data);
    EXPECT_EQ(asset->tasksCreated, 1);
}

TEST_F(AssetTest, ATaskThatFailsLeavesNoDataAndItsStatus)
{
    Ptr<HV::AssetHandle> h = handle();
    Ptr<HV::TaskHandle> task;
    ASSERT_EQ(h->getTaskHandle(task.put()), ZUtils::kSuccess);
    // Without this the task would never reach its `outcome` and would stay unfinished.
    asset->task->finish = true;
    asset->task->outcome = ZUtils::kInvalidData;
    tick();
    Ptr<ZUtils::Unknown> data;
    // Here the task was created and scheduled without trouble, so the failure can only come from
    // its run and has to pass through the asset to the handle.
    EXPECT_EQ(h->getData(data.put()), ZUtils::kInvalidData);
    EXPECT_FALSE(data);
}

} // namespace
