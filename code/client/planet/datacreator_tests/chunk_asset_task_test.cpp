// The data creators' chunk assets and the steps of their tasks: a test maker files an
// asset in a chunk runtime, its task records its steps, and the cooperative scheduler
// runs it.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "ChunkRuntimeImpl.h"
#include "UnstoredMaker.h"
#include "planetcreatorbase/ChunkAssetTaskBase.h"
#include "task/Scheduler.h"
#include "ztest/TestSupport.h"

namespace {

using ZUtils::Ptr;
using Steps = std::vector<std::string>;

constexpr uint32_t kCategory = 0x1000010, kName = 0x1000020;

// An object with nothing but the base interface. It serves as the data a successful task hands
// over, and as an object that is no chunk runtime.
class Made final : public ZUtils::Implement<ZUtils::Unknown> {};

// Ends when the test says so; counts its steps.
class Gate final : public ZUtils::Implement<HV::Task> {
public:
    ZUtils::Result run(HV::TaskContext* context) override
    {
        // Not-finished keeps the task alive to be run again, so a closed gate holds it open for as
        // long as a test needs.
        if (!open)
            return HV::kTaskNotFinished;
        // A result object is set on success alone; a gate given a failing result ends with its
        // status and no object.
        if (ZUtils::succeeded(result))
            context->setResult(ZUtils::make<Made>().get());
        return result;
    }
    bool open = false;
    ZUtils::Result result = ZUtils::kSuccess;
};

// Declared ahead because each class needs the other: the task holds a pointer to the maker, and
// the maker's base takes the task as a template argument. The task's methods are therefore defined
// after both classes.
class TestMaker;

// Records its steps in the maker; what each step returns comes from the maker.
class RecordingTask final : public HV::ChunkAssetTaskBase {
public:
    RecordingTask(TestMaker* maker, HV::ChunkRuntime* chunk);

protected:
    ZUtils::Result start(HV::TaskContext* context) override;
    ZUtils::Result prepare(HV::TaskContext* context) override;
    ZUtils::Result execute(HV::TaskContext* context) override;
    ZUtils::Result onCancelled(HV::TaskContext* context) override;
    void onFinished(HV::TaskContext* context, ZUtils::Result result) override;

private:
    // An owning pointer: the steps write into the maker, so it has to live as long as the task
    // does.
    Ptr<TestMaker> mMaker;
    // Null when the chunk runtime was gone before the task was made.
    Ptr<HV::ChunkRuntime> mChunk;
};

// Script and log in one: a test sets the results and gates before it asks for the task, and reads
// the steps back afterwards. The base takes the name before the category, while getAsset takes the
// category first.
class TestMaker final : public PlanetTest::UnstoredMaker<RecordingTask, TestMaker> {
public:
    TestMaker() : UnstoredMaker(kName, kCategory) {}

    Steps steps;
    // Not-finished from start or prepare means "go on to the next step"; any other value ends the
    // task there. With both defaults a task runs through to execute.
    ZUtils::Result startResult = HV::kTaskNotFinished;
    ZUtils::Result prepareResult = HV::kTaskNotFinished;
    // Prepare waits for this task while it runs.
    Ptr<HV::TaskHandle> awaited;
    // Execute returns not-finished until the gate opens.
    Ptr<Gate> executeGate;
    // One entry for each task constructed, so the size counts how often the data was made. The
    // pointers own nothing and are just compared.
    std::vector<HV::ChunkRuntime*> chunksGiven;
    std::thread::id executedOn;
};

RecordingTask::RecordingTask(TestMaker* maker, HV::ChunkRuntime* chunk) : mMaker(maker), mChunk(chunk)
{
    // Recorded even when null, so that a test can tell a task without a chunk from no task at all.
    maker->chunksGiven.push_back(chunk);
}

ZUtils::Result RecordingTask::start(HV::TaskContext*)
{
    mMaker->steps.push_back("start");
    return mMaker->startResult;
}

ZUtils::Result RecordingTask::prepare(HV::TaskContext* context)
{
    mMaker->steps.push_back("prepare");
    // While the awaited task is unfinished, prepare hands the wait to waitFor and is run again
    // later. By then the status is final, the condition fails and prepareResult is returned, which
    // is why a waiting case logs "prepare" twice.
    if (mMaker->awaited && mMaker->awaited->getStatus() == HV::kTaskNotFinished)
        return waitFor(context, mMaker->awaited.get());
    return mMaker->prepareResult;
}

ZUtils::Result RecordingTask::execute(HV::TaskContext*)
{
    mMaker->steps.push_back("execute");
    // Overwritten on each run; the first test compares it with its own thread.
    mMaker->executedOn = std::this_thread::get_id();
    // Without a gate the first run succeeds. With a closed one every further run logs another
    // "execute", so tests that hold a task here compare the number of steps with >= and not ==.
    return mMaker->executeGate && !mMaker->executeGate->open ? HV::kTaskNotFinished : ZUtils::kSuccess;
}

ZUtils::Result RecordingTask::onCancelled(HV::TaskContext* context)
{
    // Logged before the base class handles the cancellation, so the entry stands ahead of the
    // "finished" one.
    mMaker->steps.push_back("cancelled");
    return ChunkAssetTaskBase::onCancelled(context);
}

void RecordingTask::onFinished(HV::TaskContext* context, ZUtils::Result result)
{
    // The cast makes the code print as an unsigned decimal: success gives "finished 0", and
    // 0x80000123 gives "finished 2147483939". The tests build their expected strings the same way.
    mMaker->steps.push_back("finished " + std::to_string(uint32_t(result)));
    if (ZUtils::succeeded(result))
        context->setResult(ZUtils::make<Made>().get());
}

class MakerAssets : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mScheduler);
        // Files the maker's asset in the chunk; handle() finds it there by category and name.
        ASSERT_EQ(mMaker->makeAsset(static_cast<HV::AssetLibrary*>(mChunk.get())), ZUtils::kSuccess);
    }
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a failed
    // lookup the returned pointer may be null.
    Ptr<HV::AssetHandle> handle()
    {
        Ptr<HV::AssetHandle> h;
        EXPECT_EQ(mChunk->getAsset(kCategory, kName, h.put()), ZUtils::kSuccess);
        return h;
    }
    Ptr<HV::TaskHandle> schedule(HV::Task* task)
    {
        Ptr<HV::TaskHandle> h;
        EXPECT_EQ(mScheduler->schedule(task, h.put()), ZUtils::kSuccess);
        return h;
    }
    // Every status but not-finished counts as an end, so failures and cancellation stop the
    // polling too.
    static bool ended(HV::TaskHandle* task) { return task->getStatus() != HV::kTaskNotFinished; }
    // Starts the making and waits until it has ended.
    ZUtils::Result make(HV::AssetHandle* asset)
    {
        Ptr<HV::TaskHandle> task;
        EXPECT_EQ(asset->getTaskHandle(task.put()), ZUtils::kSuccess);
        // The call succeeds with a null task when the data is already made, so there may be
        // nothing to wait for.
        if (task) {
            // Tasks run on the test's own thread, as the first test checks, so the wait has to
            // poll; blocking this thread would keep the task from ending.
            EXPECT_TRUE(ZTest::pollUntil([&] { return ended(task.get()); }));
        }
        Ptr<ZUtils::Unknown> data;
        // The caller gets the result code alone; the data reference is dropped on return.
        return asset->getData(data.put());
    }

    // Declared first, so it is destroyed last, after the maker and the chunk.
    Ptr<HV::Scheduler> mScheduler{HV::kCoopSchedulerClass};
    Ptr<HV::ChunkRuntimeImpl> mChunk =
        ZUtils::make<HV::ChunkRuntimeImpl>(nullptr, HV::ChunkKey{1, 2, 3, 0}, 0u, nullptr);
    Ptr<TestMaker> mMaker = ZUtils::make<TestMaker>();
};

TEST_F(MakerAssets, GoIdleMakingMadeAndBackToIdleWhenTheHandleGoes)
{
    Ptr<HV::AssetHandle> asset = handle();
    ASSERT_TRUE(asset);
    Ptr<ZUtils::Unknown> data;
    EXPECT_EQ(asset->getData(data.put()), HV::kTaskNotReady) << "idle: asking for the data starts nothing";
    EXPECT_TRUE(mMaker->steps.empty());
    EXPECT_TRUE(mMaker->chunksGiven.empty());

    // Closed, so the task stays in execute and the "making" state can be looked at.
    mMaker->executeGate = ZUtils::make<Gate>();
    Ptr<HV::TaskHandle> task;
    ASSERT_EQ(asset->getTaskHandle(task.put()), ZUtils::kSuccess);
    ASSERT_TRUE(task);
    // Start, prepare and the first execute. More executes may follow while the gate is closed.
    ASSERT_TRUE(ZTest::pollUntil([&] { return mMaker->steps.size() >= 3; }));
    EXPECT_EQ(asset->getData(data.put()), HV::kTaskNotReady) << "making";
    // A second request during the making joins the running task and starts no other.
    Ptr<HV::TaskHandle> same;
    ASSERT_EQ(asset->getTaskHandle(same.put()), ZUtils::kSuccess);
    EXPECT_EQ(same.get(), task.get());

    mMaker->executeGate->open = true;
    ASSERT_TRUE(ZTest::pollUntil([&] { return ended(task.get()); }));
    EXPECT_EQ(asset->getData(data.put()), ZUtils::kSuccess) << "made";
    EXPECT_TRUE(data);
    Ptr<HV::TaskHandle> none;
    EXPECT_EQ(asset->getTaskHandle(none.put()), ZUtils::kSuccess);
    EXPECT_FALSE(none) << "a made asset starts no task";
    EXPECT_EQ(mMaker->chunksGiven, (std::vector<HV::ChunkRuntime*>{mChunk.get()}));
    EXPECT_EQ(mMaker->executedOn, std::this_thread::get_id())
        << "tasks and their completions run on the thread group of the asset's users";

    // Everything taken from the asset is let go, the handle last, so that the next handle finds
    // the asset idle again.
    data.reset();
    task.reset();
    same.reset();
    asset.reset();
    asset = handle();
    EXPECT_EQ(asset->getData(data.put()), HV::kTaskNotReady) << "idle again, the data dropped";
    // The gate is still open, so this second task passes execute at once.
    EXPECT_EQ(make(asset.get()), ZUtils::kSuccess);
    EXPECT_EQ(mMaker->chunksGiven.size(), 2u) << "a new task made the data again";
}

TEST_F(MakerAssets, TheStepsRunInOrderAndStopWhereTheyWaitOrFinish)
{
    // The high bit marks the code as a failure, which the data check at the end of each case
    // relies on.
    const ZUtils::Result failure = ZUtils::resultCode(0x80000123);
    const std::string ok = "finished 0", failed = "finished " + std::to_string(uint32_t(failure));
    // Each row gives what start and prepare return, whether prepare has to wait, and the status
    // and exact steps that must follow.
    const struct {
        const char* what;
        ZUtils::Result startResult, prepareResult;
        bool waitInPrepare;
        ZUtils::Result expected;
        Steps steps;
    } cases[] = {
        {"a final start skips prepare and execute", failure, HV::kTaskNotFinished, false, failure, {"start", failed}},
        {"a prepare that does not wait is done",
         HV::kTaskNotFinished,
         HV::kTaskNotFinished,
         false,
         0,
         {"start", "prepare", "execute", ok}},
        {"a final prepare skips execute", HV::kTaskNotFinished, failure, false, failure, {"start", "prepare", failed}},
        {"a waiting prepare runs again",
         HV::kTaskNotFinished,
         HV::kTaskNotFinished,
         true,
         0,
         {"start", "prepare", "prepare", "execute", ok}},
    };
    // The rows share one chunk and maker. The asset's handle is local to the loop body, so it goes
    // at the end of each row and the next row makes the data afresh.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        mMaker->steps.clear();
        mMaker->startResult = c.startResult;
        mMaker->prepareResult = c.prepareResult;
        Ptr<Gate> source = ZUtils::make<Gate>();
        // The null branch also clears what an earlier row left in the maker.
        mMaker->awaited = c.waitInPrepare ? schedule(source.get()) : nullptr;
        Ptr<HV::AssetHandle> asset = handle();
        Ptr<HV::TaskHandle> task;
        ASSERT_EQ(asset->getTaskHandle(task.put()), ZUtils::kSuccess);
        if (c.waitInPrepare) {
            // Exactly two steps, start and the first prepare: a prepare that waits is not run
            // again until the awaited task ends. Opening the gate ends it.
            ASSERT_TRUE(ZTest::pollUntil([&] { return mMaker->steps.size() == 2; }));
            source->open = true;
        }
        ASSERT_TRUE(ZTest::pollUntil([&] { return ended(task.get()); }));
        EXPECT_EQ(task->getStatus(), c.expected);
        EXPECT_EQ(mMaker->steps, c.steps);
        Ptr<ZUtils::Unknown> data;
        EXPECT_EQ(asset->getData(data.put()), c.expected) << "the asset takes the task's result";
        EXPECT_EQ(bool(data), ZUtils::succeeded(c.expected));
    }
}

TEST_F(MakerAssets, ACancelledTaskEndsMidWayWithTheCancellation)
{
    // This gate is never opened, so the cancellation is what ends the task.
    mMaker->executeGate = ZUtils::make<Gate>();
    Ptr<HV::AssetHandle> asset = handle();
    Ptr<HV::TaskHandle> task;
    ASSERT_EQ(asset->getTaskHandle(task.put()), ZUtils::kSuccess);
    ASSERT_TRUE(ZTest::pollUntil([&] { return mMaker->steps.size() >= 3; }));
    ASSERT_EQ(task->cancel(), ZUtils::kSuccess);
    ASSERT_TRUE(ZTest::pollUntil([&] { return ended(task.get()); }));
    EXPECT_EQ(task->getStatus(), HV::kTaskCancelled);
    // Start, prepare, at least one execute, cancelled and finished. The number of executes is
    // open, hence the check on the last two entries.
    ASSERT_GE(mMaker->steps.size(), 5u);
    EXPECT_EQ(Steps(mMaker->steps.end() - 2, mMaker->steps.end()),
              (Steps{"cancelled", "finished " + std::to_string(uint32_t(HV::kTaskCancelled))}));
    Ptr<ZUtils::Unknown> data;
    EXPECT_EQ(asset->getData(data.put()), HV::kTaskCancelled);
    EXPECT_FALSE(data);
}

TEST_F(MakerAssets, AMakerFilesNothingForAnObjectThatIsNoChunkRuntime)
{
    auto other = ZUtils::make<Made>();
    // The object lacks the interface the maker needs, and the maker reports that instead of filing
    // an asset.
    EXPECT_EQ(mMaker->makeAsset(other.get()), ZUtils::kNoInterface);
}

TEST_F(MakerAssets, AChunkRuntimeGoneBeforeAHandleGivesTheTaskNone)
{
    auto chunk = ZUtils::make<HV::ChunkRuntimeImpl>(nullptr, HV::ChunkKey{1, 0, 0, 0}, 0u, nullptr);
    // Made directly and not filed in the chunk, so that it can outlive the chunk.
    auto asset = ZUtils::make<TestMaker::Asset>(mMaker.get(), chunk.get());
    EXPECT_EQ(asset->getChunk(), chunk.get());
    chunk.reset();
    // The asset does not keep its chunk alive: once the last reference goes, it answers null.
    EXPECT_EQ(asset->getChunk(), nullptr);
    Ptr<HV::AssetHandle> late;
    ASSERT_EQ(asset->getHandle(late.put()), ZUtils::kSuccess);
    // The making still succeeds; the task is constructed with a null chunk.
    EXPECT_EQ(make(late.get()), ZUtils::kSuccess);
    EXPECT_EQ(mMaker->chunksGiven, (std::vector<HV::ChunkRuntime*>{nullptr}));
}

} // namespace
