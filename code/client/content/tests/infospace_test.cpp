// Loading and unloading the infospace: the content manager reads the tree of info
// nodes from the content server, runs their actions and takes everything out again.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AttractDoubles.h"
#include "ContentTestSupport.h"
#include "TestServers.h"
#include "content/Content.h"
#include "content/ContentManager.h"
#include "task/Scheduler.h"
#include "zmessage/TickBroadcaster.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "zutils/Implement.h"
#include "zutils/WorkQueue.h"

namespace {

using Names = std::vector<std::string>;

const char* const kRoot = R"(name: Universe
actions:
  required:
    - get_children:
        children: [Earth, Mars]
    - set_starting_shot:
        shot_name: Approach
        clickable_name: Earth
  luxury:
    - set_benchmark_shot:
        shot_name: Flyby
        clickable_name: Mars
    - add_showcase_shot:
        shot_name: Approach
)";

const char* const kEarth = R"(actions:
  required:
    - get_documentary:
        documentary_name: Tides
  luxury:
    - get_attract_shots:
        shot_names: [Approach, Flyby]
content:
  documentaries:
    - name: Tides
      files: [docs/tides.z2]
  attract_shots:
    - name: Flyby
      files: [shots/flyby.z2]
)";

class Infospace : public testing::Test {
protected:
    void SetUp() override
    {
        ContentTest::setStoredNames({"Approach", "Flyby"}, {"Tides"}, {"Earth", "Mars"});
        mQueue->raisePriority();
        ASSERT_TRUE(mManager);
    }

    void TearDown() override
    {
        mManager->abort();
        tickUntil([&] { return mQueue->count() == 0; });
        // Leaves no node behind for the next test in this program.
        for (const char* name : {"UniverseClickable", "Earth", "Mars", "A", "B"})
            while (ZUtils::succeeded(mManager->removeClickableInfonode(name))) {}
        mQueue->restorePriority();
        ContentTest::setFading(false);
    }

    // Ticks the engine until the condition holds.
    bool tickUntil(const std::function<bool()>& done)
    {
        return ZTest::pollUntil([&] {
            mTicks->tick(0.01f);
            return done();
        });
    }

    bool registered(const char* name)
    {
        ZUtils::Ptr<HV::ClickableInfonode> node;
        return ZUtils::succeeded(mManager->getClickableInfonode(name, node.put()));
    }

    ContentTest::ContentServer mServer;
    ContentTest::LocalData mLocal;
    ZUtils::CBackgroundWorkQueue mQueue;
    ZMessage::CTickBroadcaster mTicks;
    ZUtils::Ptr<HV::ContentManager> mManager{ContentTest::contentManager()};
};

TEST_F(Infospace, LoadsEveryNodeAndItsContentThenUnloadsEverything)
{
    mServer.put("UniverseClickable.yaml", kRoot);
    mServer.put("Earth.yaml", kEarth);
    mServer.put("Mars.yaml", "{}\n");
    mServer.put("docs/tides.z2", "tides");
    mServer.put("shots/flyby.z2", "flyby");

    ZTest::LogRecorder log;
    ASSERT_EQ(mManager->loadInfospace(), ZUtils::kSuccess);
    EXPECT_EQ(mManager->loadInfospace(), ZUtils::kFailure) << "loading already";
    ContentTest::AttractState& state = ContentTest::attractState();
    ASSERT_TRUE(tickUntil([&] { return state.attractShots.size() == 2 && state.benchmarkShot == "Flyby"; }))
        << log.matching("");
    tickUntil([&] { return mQueue->count() == 0; });

    for (const char* name : {"UniverseClickable", "Earth", "Mars"})
        EXPECT_TRUE(registered(name)) << name;
    EXPECT_EQ(state.documentaries, Names{"Tides"});
    EXPECT_EQ(state.attractShots, (Names{"Approach", "Flyby"}));
    EXPECT_EQ(state.showcaseShots, Names{"Approach"});
    EXPECT_EQ(state.startingShot, "Approach");
    EXPECT_EQ(state.startingClickable, "Earth");
    EXPECT_EQ(state.benchmarkClickable, "Mars");
    for (const char* file : {"UniverseClickable.yaml", "Earth.yaml", "Mars.yaml", "docs/tides.z2", "shots/flyby.z2"})
        EXPECT_EQ(ZTest::readFile(mLocal.file(file)).empty(), false) << file;
    // Each file is logged once as it is got, and the documentary's says what it is for.
    for (const char* file : {"UniverseClickable.yaml", "Earth.yaml", "Mars.yaml", "shots/flyby.z2"})
        EXPECT_EQ(log.count(std::string("Getting file ") + file), 1u) << log.matching("Getting file");
    EXPECT_EQ(log.count("Getting file docs/tides.z2 for documentary Tides"), 1u) << log.matching("Getting file");
    // Required content of every node came before any luxury content.
    auto position = [&](const std::string& part) {
        for (size_t index = 0; index < log.messages.size(); ++index)
            if (log.messages[index].text.find(part) != std::string::npos)
                return index;
        return log.messages.size();
    };
    EXPECT_LT(position("Adding documentary Tides"), position("Set benchmark shot action"));
    EXPECT_TRUE(ContentTest::reportedErrors().empty());

    ZTest::LogRecorder unloading;
    ASSERT_EQ(mManager->unloadInfospace(), ZUtils::kSuccess);
    EXPECT_TRUE(mManager->isUnloading());
    EXPECT_EQ(mManager->unloadInfospace(), ZUtils::kFailure);
    ASSERT_TRUE(tickUntil([&] { return !mManager->isUnloading(); }));
    EXPECT_EQ(unloading.count("Finished unloading infospace"), 1u);
    for (const char* name : {"UniverseClickable", "Earth", "Mars"})
        EXPECT_FALSE(registered(name)) << name;
    EXPECT_TRUE(state.documentaries.empty());
    EXPECT_TRUE(state.attractShots.empty());
    EXPECT_TRUE(state.showcaseShots.empty());
    EXPECT_EQ(state.startingShot, "");
    EXPECT_EQ(state.benchmarkShot, "");
    EXPECT_EQ(mManager->unloadInfospace(), ZUtils::kSuccess) << "idle again";
}

// Descriptions that list each other: the second visit of a node reads nothing.
TEST_F(Infospace, ACycleOfDescriptionsEnds)
{
    mServer.put("UniverseClickable.yaml", "actions:\n  required:\n    - get_children:\n        children: [A]\n"
                                          "  luxury:\n");
    mServer.put("A.yaml", "actions:\n  required:\n    - get_children:\n        children: [B]\n  luxury:\n");
    mServer.put("B.yaml", "actions:\n  required:\n    - get_children:\n        children: [UniverseClickable, A]\n"
                          "  luxury:\n");
    ZTest::LogRecorder log;
    ASSERT_EQ(mManager->loadInfospace(), ZUtils::kSuccess);
    ASSERT_TRUE(tickUntil([&] { return log.count("Clickable A is loaded already") == 1; }));
    tickUntil([&] { return mQueue->count() == 0; });
    EXPECT_TRUE(registered("B"));
    EXPECT_EQ(log.count("Clickable UniverseClickable is loaded already"), 1u);
    EXPECT_TRUE(ContentTest::reportedErrors().empty());

    ASSERT_EQ(mManager->unloadInfospace(), ZUtils::kSuccess);
    ASSERT_TRUE(tickUntil([&] { return !mManager->isUnloading(); }));
    for (const char* name : {"UniverseClickable", "A", "B"})
        EXPECT_FALSE(registered(name)) << name;
}

// A root description the server does not have is its failure: asked for again until
// it is there.
TEST_F(Infospace, AMissingRootDescriptionIsAskedForAgainUntilItIsThere)
{
    ContentTest::reportedErrors().clear();
    ZTest::LogRecorder log;
    ASSERT_EQ(mManager->loadInfospace(), ZUtils::kSuccess);
    ASSERT_TRUE(tickUntil([&] { return log.count("asked for again in 2 s") == 1; }));
    EXPECT_FALSE(registered("UniverseClickable"));
    mServer.put("UniverseClickable.yaml", "{}\n");
    mTicks->tick(2.0f);
    ASSERT_TRUE(tickUntil([&] { return registered("UniverseClickable"); }));
    EXPECT_TRUE(ContentTest::reportedErrors().empty());
}

// A child whose description fails (the server does not have it, or it is broken) does
// not stop the children after it nor their content; it is asked for again, and loads
// once the server has it right.
TEST_F(Infospace, AFailingChildDoesNotStopTheOthers)
{
    mServer.put("UniverseClickable.yaml", "actions:\n  required:\n    - get_children:\n        children: [A, B, Mars]\n"
                                          "  luxury:\n");
    mServer.put("B.yaml", "actions:\n  luxury:\n  required:\n");
    mServer.put("Mars.yaml", R"(actions:
  required:
    - get_documentary:
        documentary_name: Tides
  luxury:
content:
  documentaries:
    - name: Tides
      files: [docs/tides.z2]
)");
    mServer.put("docs/tides.z2", "tides");
    ZTest::LogRecorder log;
    ASSERT_EQ(mManager->loadInfospace(), ZUtils::kSuccess);
    ContentTest::AttractState& state = ContentTest::attractState();
    ASSERT_TRUE(tickUntil([&] { return state.documentaries == Names{"Tides"}; })) << log.matching("");
    EXPECT_TRUE(registered("Mars"));
    EXPECT_FALSE(registered("A"));
    EXPECT_FALSE(registered("B"));
    mServer.put("A.yaml", "{}\n");
    mServer.put("B.yaml", "{}\n");
    ASSERT_TRUE(tickUntil([&] {
        mTicks->tick(0.5f);
        return registered("A") && registered("B");
    }));
}

// A content server that is down at the start is asked again after a back-off that
// grows, and the infospace loads as soon as it answers; nothing is reported as failed.
TEST_F(Infospace, ARootThatTheServerFailedToGiveIsAskedForAgainUntilItArrives)
{
    const std::string dead = "http://127.0.0.1:" + std::to_string(NetTest::freePort()) + "/";
    ContentTest::setContentServer(dead);
    ContentTest::reportedErrors().clear();
    mServer.put("UniverseClickable.yaml", "{}\n");
    ZTest::LogRecorder log;
    ASSERT_EQ(mManager->loadInfospace(), ZUtils::kSuccess);
    ASSERT_TRUE(tickUntil([&] { return log.count("asked for again in 2 s") == 1; }));
    // Still down when the back-off has passed: asked again after a longer one.
    mTicks->tick(2.0f);
    ASSERT_TRUE(tickUntil([&] { return log.count("asked for again in 4 s") == 1; }));
    EXPECT_FALSE(registered("UniverseClickable"));

    ContentTest::setContentServer(mServer.base());
    mTicks->tick(1.0f);
    EXPECT_EQ(mServer.requests("UniverseClickable.yaml"), 0u) << "not before the back-off has passed";
    mTicks->tick(3.0f);
    ASSERT_TRUE(tickUntil([&] { return registered("UniverseClickable"); }));
    EXPECT_TRUE(ContentTest::reportedErrors().empty());
}

// Other background work runs while the root description waits for a server that takes
// the connection and never answers: the fetch waits on a download lane, not in the
// work queue.
TEST_F(Infospace, AHungContentServerHoldsNoOtherBackgroundWorkBack)
{
    auto hung = std::make_unique<NetTest::ScriptedServer>([](const std::string&, int) { return true; });
    ContentTest::setContentServer(hung->url("/"));
    mServer.put("UniverseClickable.yaml", "{}\n");
    ZTest::LogRecorder log;
    ASSERT_EQ(mManager->loadInfospace(), ZUtils::kSuccess);
    ASSERT_TRUE(tickUntil([&] { return hung->connections() > 0; })) << log.matching("");
    class Other final : public ZUtils::Implement<ZUtils::WorkItem> {
    public:
        ZUtils::Result process(ZUtils::WorkQueue*, ZUtils::WorkHandle*) override { return ZUtils::kSuccess; }
        ZUtils::Result cancel(ZUtils::WorkQueue*) override { return ZUtils::kSuccess; }
    };
    ZUtils::Ptr<ZUtils::WorkHandle> other;
    ASSERT_EQ(mQueue->submit(ZUtils::make<Other>().get(), nullptr, other.put(), nullptr), ZUtils::kSuccess);
    EXPECT_TRUE(tickUntil([&] { return other->isDone(); })) << "the queue waits for the content server";
    EXPECT_FALSE(registered("UniverseClickable"));
    // Aborted while the fetch waits; the fetch ends with the server's connection.
    mManager->abort();
    hung.reset();
    ZUtils::Ptr<HV::Scheduler> lanes(HV::kDownloadSchedulerClass);
    EXPECT_TRUE(tickUntil([&] { return lanes && lanes->getTaskCount() == 0; }));
}

// A child name that would leave the content folder is refused before anything is
// fetched for it, and told to the account.
TEST_F(Infospace, AHostileChildNameIsRefused)
{
    ContentTest::reportedErrors().clear();
    mServer.put("UniverseClickable.yaml",
                "actions:\n  required:\n    - get_children:\n        children: [../outside]\n  luxury:\n");
    ASSERT_EQ(mManager->loadInfospace(), ZUtils::kSuccess);
    ASSERT_TRUE(tickUntil([&] { return !ContentTest::reportedErrors().empty(); }));
    EXPECT_EQ(ContentTest::reportedErrors(), std::vector<int32_t>{HV::kContentLocalLookUp});
    EXPECT_TRUE(ZTest::readFile(mLocal.file("../outside.yaml")).empty());
    EXPECT_TRUE(registered("UniverseClickable"));
}

// The manager's own cancellation of the running reader is no failure.
TEST_F(Infospace, UnloadingOrAbortingWhileTheRootIsReadReportsNoFailure)
{
    mServer.put("UniverseClickable.yaml", "{}\n");
    ASSERT_EQ(mManager->loadInfospace(), ZUtils::kSuccess);
    ASSERT_EQ(mManager->unloadInfospace(), ZUtils::kSuccess);
    ZTest::LogRecorder log;
    ASSERT_TRUE(tickUntil([&] { return !mManager->isUnloading(); }));
    EXPECT_EQ(log.count("Finished unloading infospace"), 1u);

    ASSERT_EQ(mManager->loadInfospace(), ZUtils::kSuccess);
    ASSERT_EQ(mManager->abort(), ZUtils::kSuccess);
    EXPECT_EQ(mManager->loadInfospace(), ZUtils::kSuccess) << "idle after abort";
    ASSERT_TRUE(tickUntil([&] { return registered("UniverseClickable"); }));
    EXPECT_TRUE(ContentTest::reportedErrors().empty());
}

TEST_F(Infospace, LuxuryActionsWaitWhileTheInterfaceFades)
{
    mServer.put("UniverseClickable.yaml", kRoot);
    mServer.put("Earth.yaml", "{}\n");
    mServer.put("Mars.yaml", "{}\n");
    ContentTest::setFading(true);
    ASSERT_EQ(mManager->loadInfospace(), ZUtils::kSuccess);
    ASSERT_TRUE(
        tickUntil([&] { return ContentTest::attractState().startingShot == "Approach" && registered("Mars"); }));
    for (int i = 0; i < 20; ++i)
        mTicks->tick(0.01f);
    tickUntil([&] { return mQueue->count() == 0; });
    EXPECT_EQ(ContentTest::attractState().benchmarkShot, "");
    ContentTest::setFading(false);
    EXPECT_TRUE(tickUntil([&] { return !ContentTest::attractState().showcaseShots.empty(); }));
}

} // namespace
