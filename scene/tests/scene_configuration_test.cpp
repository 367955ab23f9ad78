// The scene configuration: applied once, dependencies first, then the Screen takes its
// scene context, clear flags and clear colour; its stored form across versions.
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "zio/BinaryCodec.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "ziotest/DamagedCount.h"
#include "zscene/SceneConfiguration.h"
#include "zscene/Screen.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"

namespace {

// An open action that counts its runs and answers with `result`.
class CountedAction final : public ZUtils::Implement<ZStore::OpenAction> {
public:
    // The log is shared between the actions of a test and owned by the fixture, so its entries
    // give the order across all of them.
    explicit CountedAction(std::vector<std::string>* log, std::string name, ZUtils::Result result = ZUtils::kSuccess)
        : mLog(log), mName(std::move(name)), mResult(result)
    {}
    ZUtils::Result run() override
    {
        // Recorded before the result is returned, so an action that fails still shows that it ran.
        mLog->push_back(mName);
        return mResult;
    }

private:
    std::vector<std::string>* mLog;
    std::string mName;
    ZUtils::Result mResult;
};

struct SceneConfigurationTest : ::testing::Test {
    // The Screen is shared and may still hold values from an earlier test, so they are reset here.
    // Flags of 0 and a grey of 0.5 differ from what an untouched configuration applies (7 and all
    // zeros), so a test can tell whether the Screen was written to.
    void SetUp() override
    {
        ASSERT_TRUE(screen);
        ASSERT_TRUE(config);
        screen->setSceneContext(nullptr);
        screen->setClearFlags(0);
        screen->setClearColor(ZMath::Vec4f(0.5f, 0.5f, 0.5f, 0.5f));
    }
    // Gives a null pointer when the Screen has no context, which the tests use as a check of its
    // own.
    ZUtils::Ptr<ZScene::SceneContext> screenContext()
    {
        ZUtils::Ptr<ZScene::SceneContext> context;
        screen->getSceneContext(context.put());
        return context;
    }
    ZMath::Vec4f screenColor()
    {
        // Filled with -1, a value no test expects, so a getter that wrote nothing would show up as
        // a mismatch.
        ZMath::Vec4f color(-1.0f);
        screen->getClearColor(color);
        return color;
    }

    ZScene::CScreen screen;
    ZUtils::Ptr<ZScene::SceneConfiguration> config =
        ZTest::create<ZScene::SceneConfiguration>(ZScene::CSceneConfiguration::kCLSID);
    std::vector<std::string> log;
};

TEST_F(SceneConfigurationTest, AppliesDependenciesInOrderThenTheScreenOnlyOnce)
{
    auto context = ZTest::create<ZScene::SceneContext>(ZScene::CSceneContext::kCLSID);
    auto first = ZUtils::make<CountedAction>(&log, "first"), second = ZUtils::make<CountedAction>(&log, "second");
    config->addAction(first.get());
    config->addAction(second.get());
    // Adding the same action again has no effect: it runs once, in its first place, as the log of
    // two names shows.
    config->addAction(first.get());
    config->setSceneContext(context.get());
    config->setClearFlags(3);
    config->setClearColor(ZMath::Vec4f(0.1f, 0.2f, 0.3f, 1.0f));
    // The setters above just store their values; nothing reaches the Screen until run().
    EXPECT_FALSE(config->isApplied());
    ASSERT_EQ(config->run(), ZUtils::kSuccess);
    EXPECT_TRUE(config->isApplied());
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(screenContext().get(), context.get());
    EXPECT_EQ(screen->getClearFlags(), 3);
    EXPECT_EQ(screenColor(), ZMath::Vec4f(0.1f, 0.2f, 0.3f, 1.0f));

    // A second application changes nothing.
    screen->setSceneContext(nullptr);
    // Reports success without doing the work again: neither action runs, and the context just
    // taken from the Screen is not put back.
    ASSERT_EQ(config->run(), ZUtils::kSuccess);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_FALSE(screenContext());
}

TEST_F(SceneConfigurationTest, WithoutASceneContextStillSetsTheClearFlagsAndColour)
{
    auto kept = ZTest::create<ZScene::SceneContext>(ZScene::CSceneContext::kCLSID);
    screen->setSceneContext(kept.get());
    ZUtils::Ptr<ZScene::SceneContext> none;
    // Having no context is answered with kFailure, not with success and a null pointer.
    EXPECT_EQ(config->getSceneContext(none.put()), ZUtils::kFailure);
    ASSERT_EQ(config->run(), ZUtils::kSuccess);
    // A missing context leaves the Screen's own in place; it is not replaced by null.
    EXPECT_EQ(screenContext().get(), kept.get());
    // 7 and the zero colour are what the configuration holds when nobody has set them, and they
    // overwrite the 0 and the grey from SetUp.
    EXPECT_EQ(screen->getClearFlags(), 7);
    EXPECT_EQ(screenColor(), ZMath::Vec4f(0.0f, 0.0f, 0.0f, 0.0f));
}

TEST_F(SceneConfigurationTest, AFailingDependencyStopsBeforeTheScreenAndStillCountsAsApplied)
{
    auto failing = ZUtils::make<CountedAction>(&log, "failing", ZUtils::kInvalidData);
    auto later = ZUtils::make<CountedAction>(&log, "later");
    config->addAction(failing.get());
    config->addAction(later.get());
    config->setClearFlags(1);
    // The action's own result comes back unchanged. The run ends there, so `later` is not reached
    // and the Screen keeps its flags of 0 instead of 1.
    EXPECT_EQ(config->run(), ZUtils::kInvalidData);
    EXPECT_TRUE(config->isApplied());
    EXPECT_EQ(log, std::vector<std::string>{"failing"});
    EXPECT_EQ(screen->getClearFlags(), 0);
    // The configuration counts as applied in spite of the failure, so this call does nothing and
    // answers kSuccess. The failure is visible from the first run alone.
    EXPECT_EQ(config->run(), ZUtils::kSuccess);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(SceneConfigurationTest, RemovingAnActionKeepsTheOrderOfTheOthers)
{
    auto a = ZUtils::make<CountedAction>(&log, "a"), b = ZUtils::make<CountedAction>(&log, "b"),
         c = ZUtils::make<CountedAction>(&log, "c");
    for (CountedAction* action : {a.get(), b.get(), c.get()})
        config->addAction(action);
    EXPECT_EQ(config->removeAction(b.get()), ZUtils::kSuccess);
    // Removing an action that is no longer there also succeeds, so the result does not tell
    // whether anything was removed; the count below does.
    EXPECT_EQ(config->removeAction(b.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZUtils::UnknownCollector> actions;
    ASSERT_EQ(config->getActions(actions.put()), ZUtils::kSuccess);
    EXPECT_EQ(actions->remaining(), 2u);
    config->run();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
}

// The parameter is the class id of the codec to store with.
class SceneConfigurationStored : public ::testing::TestWithParam<ZUtils::UUID> {};

TEST_P(SceneConfigurationStored, KeepsContextFlagsColourAndDependencies)
{
    auto config = ZTest::create<ZScene::SceneConfiguration>(ZScene::CSceneConfiguration::kCLSID);
    auto context = ZTest::create<ZScene::SceneContext>(ZScene::CSceneContext::kCLSID);
    // A configuration is itself an action, so it can be a dependency of another. Its flags of 2
    // differ from the outer 5, which shows whether the two get mixed up in reading.
    auto dependency = ZTest::create<ZScene::SceneConfiguration>(ZScene::CSceneConfiguration::kCLSID);
    dependency->setClearFlags(2);
    config->setSceneContext(context.get());
    config->addAction(dependency.get());
    config->setClearFlags(5);
    config->setClearColor(ZMath::Vec4f(0.25f, 0.5f, 0.75f, 1.0f));
    ZUtils::Ptr<ZIO::Persistent> persistent;
    persistent.query(config.get());
    std::string written;
    ZUtils::Ptr<ZIO::Persistent> read = SceneTest::roundTrip(persistent.get(), GetParam(), &written);
    ASSERT_TRUE(read);
    ZUtils::Ptr<ZScene::SceneConfiguration> copy;
    ASSERT_EQ(copy.query(read.get()), ZUtils::kSuccess);
    EXPECT_EQ(copy->getClearFlags(), 5u);
    ZMath::Vec4f color(0.0f);
    copy->getClearColor(color);
    EXPECT_EQ(color, ZMath::Vec4f(0.25f, 0.5f, 0.75f, 1.0f));
    ZUtils::Ptr<ZScene::SceneContext> readContext;
    EXPECT_EQ(copy->getSceneContext(readContext.put()), ZUtils::kSuccess);
    EXPECT_TRUE(readContext);
    ZUtils::Ptr<ZUtils::UnknownCollector> actions;
    copy->getActions(actions.put());
    // Fatal on purpose: the lines below take the first item without testing it for null.
    ASSERT_EQ(actions->remaining(), 1u);
    ZUtils::Unknown* item = nullptr;
    // The item arrives as a bare pointer with a reference that the caller must give back. The
    // query takes a reference of its own before the release, so the dependency stays usable after
    // it.
    actions->next(1, &item, nullptr);
    ZUtils::Ptr<ZScene::SceneConfiguration> readDependency;
    readDependency.query(item);
    item->release();
    ASSERT_TRUE(readDependency);
    EXPECT_EQ(readDependency->getClearFlags(), 2u);
    // Reading a configuration does not apply it; it still has to be run.
    EXPECT_FALSE(copy->isApplied());
}

// A stored configuration whose dependencies claim a million entries with none behind
// them: reading ends at the first entry that fails, with one complaint, not a million.
TEST(SceneConfigurationDamaged, ReadingDependenciesEndsAtTheFirstThatFails)
{
    auto config = ZTest::create<ZScene::SceneConfiguration>(ZScene::CSceneConfiguration::kCLSID);
    ZUtils::Ptr<ZIO::Persistent> persistent;
    persistent.query(config.get());
    std::string text;
    // The undamaged form has to read back first, which also supplies the text to damage.
    ASSERT_TRUE(SceneTest::roundTrip(persistent.get(), ZIO::CXMLCodec::kCLSID, &text));
    // The name must match the stored spelling letter for letter, or there is no count to replace.
    const std::string damaged = ZIOTest::withDamagedCount(text, "dependancies");
    // If no count was found the text would come back unchanged, and the test would pass without
    // testing anything.
    ASSERT_NE(damaged, text) << text;
    // Starts after the good round trip, so it holds the complaints of the damaged read alone.
    ZTest::LogRecorder log;
    // What the read returns is not checked; the number of messages shows whether it stopped early.
    ZIOTest::readBack(damaged, ZIO::CXMLCodec::kCLSID);
    // A loose limit: it leaves room for a few follow-up messages but not for one per claimed
    // entry.
    EXPECT_LT(log.messages.size(), 10u) << log.matching("");
}

// Runs the stored-form test once for the binary and once for the XML codec.
INSTANTIATE_TEST_SUITE_P(Codecs, SceneConfigurationStored,
                         ::testing::Values(ZIO::CBinaryCodec::kCLSID, ZIO::CXMLCodec::kCLSID), ZIOTest::codecCaseName);

} // namespace
