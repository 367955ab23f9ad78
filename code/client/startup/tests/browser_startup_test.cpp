// The start-up object: one state per tick, the navigator found in the first database
// that holds one, the scene built around it, the hand-over to the menu system once the
// navigator has set its scene up; its open action, era and stored form.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "misc/AppServices.h"
#include "navigator/NavigatorClass.h"
#include "navigatortest/InertMenu.h"
#include "startup/BrowserStartup.h"
#include "uihelp/HalvoranUI.h"
#include "uihelp/UIManager.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zio/URIManager.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "ziotest/DamagedCount.h"
#include "zmessage/TickBroadcaster.h"
#include "zscene/SceneConfiguration.h"
#include "zscene/SceneContext.h"
#include "zscene/Screen.h"
#include "zscene/Zone.h"
#include "zscenehelp/NodeBase.h"
#include "zscenerenderables/CameraLayer.h"
#include "zstore/Database.h"
#include "zstore/Storable.h"
#include "zstoretest/MemoryDatabase.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "zutils/ClassFactory.h"
#include "zutils/Collectors.h"
#include "zutils/FactoryRegistration.h"
#include "zutils/LogSite.h"

namespace {

using ZUtils::kSuccess;
using ZUtils::Ptr;

// What the stand-ins were told.
struct Outside {
    std::vector<std::string> calls;
    bool sceneSetUp = false;
    HV::Navigator* menuNavigator = nullptr;
};

Outside& outside()
{
    static Outside instance;
    return instance;
}

class NavigatorDouble final
    : public ZScene::NodeBaseExt<ZUtils::ImplementAggregatable<HV::Navigator, ZIO::Persistent, ZScene::Cloneable>> {
public:
    using NodeBaseExt::NodeBaseExt;

    ZUtils::Result setEnabled(bool enabled) override { return note(enabled ? "enabled" : "disabled"); }
    ZUtils::Result setInputManager(ZInput::InputManager* manager) override
    {
        return note(manager ? "input" : "no input");
    }
    ZUtils::Result setEra(int32_t era) override { return note("era " + std::to_string(era)); }
    ZUtils::Result getZone(ZScene::Zone** out) override
    {
        *out = Ptr<ZScene::Zone>(zone).detach();
        return kSuccess;
    }
    ZUtils::Result getCamera(ZScene::Camera** out) override
    {
        *out = nullptr;
        return kSuccess;
    }
    ZUtils::Result setCameraLayer(ZScene::CameraLayer* layer) override
    {
        cameraLayer = layer;
        return note("camera layer");
    }
    ZUtils::Result setWindow(HV::WindowHandle* window) override
    {
        windowSeen = window;
        return note("window");
    }
    bool isSceneSetUp() override { return outside().sceneSetUp; }

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, HV::CNavigator::kCLSID, 1);
    }
    ZUtils::Result persist(ZIO::Codec*, uint32_t) override { return kSuccess; }
    ZUtils::Result onLoaded() override { return kSuccess; }

    ZScene::CZone zone;
    Ptr<ZScene::CameraLayer> cameraLayer;
    HV::WindowHandle* windowSeen = nullptr;

    // The rest of the navigator is not used by the start-up.
    void update(ZScene::UpdateContext*, ZScene::UpdateState&, uint32_t) override {}
    bool isEnabled() override { return false; }
    ZUtils::Result getInputManager(ZInput::InputManager**) override { return ZUtils::kNotImplemented; }
    int32_t getEra() override { return 0; }
    ZUtils::Result setIdleAttract(bool) override { return ZUtils::kNotImplemented; }
    bool getIdleAttract() override { return false; }
    ZUtils::Result setZone(ZScene::Zone*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setCamera(ZScene::Camera*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getCameraLayer(ZScene::CameraLayer**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setCameraTransform(HV::ControllableTransform*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getCameraTransform(HV::ControllableTransform**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setClickableManager(HV::ClickableManager*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getClickableManager(HV::ClickableManager**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result playDocumentary(HV::Documentary*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getTarget(HV::Clickable**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result goToTarget(HV::Clickable*) override { return ZUtils::kNotImplemented; }
    bool isStarting() override { return false; }
    ZUtils::Result addDatabaseReference(ZStore::Database*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result handleCommand(uint32_t) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getWindow(HV::WindowHandle**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setFrameRate(float) override { return ZUtils::kNotImplemented; }
    float getFrameRate() override { return 0.0f; }
    bool hasStarted() override { return false; }
    ZUtils::Result getCurrentClickable(HV::Clickable**) override { return ZUtils::kNotImplemented; }

private:
    ZUtils::Result note(const std::string& call)
    {
        outside().calls.push_back(call);
        return kSuccess;
    }
};

// The UI manager's scene node.
class UIManagerDouble final
    : public ZScene::NodeBaseExt<ZUtils::Implement<HV::UIManager, ZScene::Node, ZScene::Cloneable>> {
public:
    ZUtils::Result getRootControl(HV::UIControlContainer**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getFont(uint32_t, ZScene::Font**) override { return ZUtils::kNotImplemented; }
    void requestLayout() override {}
    ZUtils::Result getPointerPosition(ZMath::Vec2<float>&) override { return ZUtils::kNotImplemented; }
    ZUtils::Result addToDrawList(ZRender::RenderContext*, ZDraw::Renderer*, ZRender::ShaderProfile*, ZUtils::Unknown*,
                                 uint32_t, HV::UIControl*, uint32_t) override
    {
        return ZUtils::kNotImplemented;
    }
    ZUtils::Result setFocus(HV::FocusReceiver*) override { return ZUtils::kNotImplemented; }
    bool isPressTaken(int32_t) override { return false; }
    void update(ZScene::UpdateContext*, ZScene::UpdateState&, uint32_t) override {}
};

class MenuDouble final : public NavigatorTest::InertMenu {
public:
    void setNavigator(HV::Navigator* navigator) override { outside().menuNavigator = navigator; }
};

const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<NavigatorDouble>> sNavigator(HV::CNavigator::kCLSID,
                                                                                               "HV::CNavigator",
                                                                                               "Navigator",
                                                                                               "startup_tests");
const ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<UIManagerDouble>> sUIManager(HV::kUIManagerClass,
                                                                                            "HV::CUIManager",
                                                                                            "UI manager",
                                                                                            "startup_tests");
using MenuRegistration = ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<MenuDouble>>;

// An open action that counts its runs and answers with `result`.
class CountedAction final : public ZUtils::Implement<ZStore::OpenAction> {
public:
    explicit CountedAction(ZUtils::Result result) : mResult(result) {}
    ZUtils::Result run() override
    {
        ++runs;
        return mResult;
    }
    int runs = 0;

private:
    ZUtils::Result mResult;
};

Ptr<ZStore::Database> openMemoryDatabase()
{
    auto database = ZStoreTest::openMemoryDatabase();
    return database;
}

class BrowserStartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        outside() = Outside{};
        ASSERT_TRUE(screen);
        context->setExtent(640.0f, 400.0f);
        screen->setSceneContext(context.get());
        ASSERT_EQ(database->createObject(0, HV::kBrowserStartupName, HV::kBrowserStartupClass, HV::BrowserStartup::kIID,
                                         startup.putVoid()),
                  kSuccess);
        ticks.query(static_cast<ZUtils::Unknown*>(startup.get()));
        ASSERT_TRUE(ticks);
        // Installed once the libraries are loaded: the menu library, loaded on the way
        // for its symbols, would otherwise install its own class over it.
        menu.emplace(HV::kHalvoranUIClass, "HV::CHalvoranUI", "Menu system", "startup_tests");
    }
    void TearDown() override
    {
        ZMessage::CTickBroadcaster broadcaster;
        broadcaster->removeListener(ticks.get());
        screen->setSceneContext(nullptr);
        startup = nullptr;
        menu.reset();
        outside() = Outside{};
    }

    Ptr<NavigatorDouble> addNavigator(ZStore::Database* into)
    {
        Ptr<HV::Navigator> navigator;
        EXPECT_EQ(into->createObject(0, nullptr, HV::CNavigator::kCLSID, HV::Navigator::kIID, navigator.putVoid()),
                  kSuccess);
        return Ptr<NavigatorDouble>(static_cast<NavigatorDouble*>(navigator.get()));
    }
    // The states after each of `count` ticks.
    std::vector<int32_t> tickStates(int count)
    {
        std::vector<int32_t> states;
        for (int i = 0; i < count; ++i) {
            ticks->tick(nullptr, 0, 0.02f);
            states.push_back(startup->getState());
        }
        return states;
    }

    ZScene::CScreen screen;
    ZScene::CSceneContext context;
    Ptr<ZStore::Database> database = openMemoryDatabase();
    Ptr<HV::BrowserStartup> startup;
    Ptr<ZMessage::TickListener> ticks;
    std::optional<MenuRegistration> menu;
};

TEST_F(BrowserStartupTest, BuildsTheSceneAroundTheNavigatorOneStateATick)
{
    Ptr<NavigatorDouble> navigator = addNavigator(database.get());
    ZDraw::WindowSetup* window = reinterpret_cast<ZDraw::WindowSetup*>(&navigator);
    startup->setEra(65);
    startup->setWindow(window);
    ASSERT_EQ(startup->run(), kSuccess);
    EXPECT_EQ(startup->getState(), 0);

    // Found on the second tick, the scene built on the third; then it waits for the
    // navigator to set its scene up.
    EXPECT_EQ(tickStates(5), (std::vector<int32_t>{1, 2, 3, 3, 3}));
    EXPECT_EQ(outside().calls, (std::vector<std::string>{"era 65", "input", "camera layer", "window", "enabled"}));
    EXPECT_EQ(navigator->windowSeen, reinterpret_cast<HV::WindowHandle*>(window));
    EXPECT_EQ(outside().menuNavigator, nullptr);

    // The zone is the render node, the camera layer covers the scene context.
    Ptr<ZScene::Node> renderNode;
    context->getRenderNode(renderNode.put());
    ASSERT_TRUE(renderNode);
    Ptr<ZScene::Zone> zone;
    ASSERT_EQ(zone.query(renderNode.get()), kSuccess);
    ASSERT_TRUE(navigator->cameraLayer);
    ZMath::Vec2<float> position, extent, origin;
    navigator->cameraLayer->getPosition(position);
    navigator->cameraLayer->getExtent(extent);
    navigator->cameraLayer->getOrigin(origin);
    EXPECT_EQ(position, ZMath::Vec2<float>(320.0f, 200.0f));
    EXPECT_EQ(extent, ZMath::Vec2<float>(640.0f, 400.0f));
    EXPECT_EQ(origin, ZMath::Vec2<float>(0.5f, 0.5f));

    // The navigator and the UI manager's node: the first in the start-up's zone, the
    // second moved into the navigator's.
    Ptr<ZScene::Container> navigatorContainer, uiContainer;
    navigator->getContainer(navigatorContainer.put());
    EXPECT_EQ(static_cast<ZUtils::Unknown*>(navigatorContainer.get()), static_cast<ZUtils::Unknown*>(zone.get()));
    Ptr<ZScene::Node> uiNode(HV::kUIManagerClass);
    uiNode->getContainer(uiContainer.put());
    EXPECT_EQ(static_cast<ZUtils::Unknown*>(uiContainer.get()), static_cast<ZUtils::Unknown*>(navigator->zone.get()));

    outside().sceneSetUp = true;
    EXPECT_EQ(tickStates(1), (std::vector<int32_t>{4}));
    EXPECT_EQ(outside().menuNavigator, navigator.get());

    // The last step ends the ticking.
    tickStates(1);
    ZMessage::CTickBroadcaster broadcaster;
    EXPECT_EQ(broadcaster->removeListener(ticks.get()), ZUtils::kFailure);
}

TEST_F(BrowserStartupTest, WaitsForANavigatorAndTakesTheFirstDatabasesFirst)
{
    ASSERT_EQ(startup->run(), kSuccess);
    EXPECT_EQ(tickStates(4), (std::vector<int32_t>{1, 1, 1, 1}));

    Ptr<ZStore::Database> second = openMemoryDatabase();
    Ptr<NavigatorDouble> later = addNavigator(second.get());
    Ptr<NavigatorDouble> first = addNavigator(database.get());
    Ptr<NavigatorDouble> firstsSecond = addNavigator(database.get());
    EXPECT_EQ(tickStates(2), (std::vector<int32_t>{2, 3}));
    EXPECT_TRUE(first->cameraLayer);
    EXPECT_FALSE(firstsSecond->cameraLayer);
    EXPECT_FALSE(later->cameraLayer);
}

// A second application database opened in the process runs its start-up while the
// first one's still ticks: the later one takes over, the earlier one stops ticking, and
// once let go no tick reaches it.
TEST_F(BrowserStartupTest, ALaterStartUpTakesOverFromOneStillTicking)
{
    ASSERT_EQ(startup->run(), kSuccess);
    Ptr<ZStore::Database> second = openMemoryDatabase();
    Ptr<HV::BrowserStartup> later;
    ASSERT_EQ(second->createObject(0, HV::kBrowserStartupName, HV::kBrowserStartupClass, HV::BrowserStartup::kIID,
                                   later.putVoid()),
              kSuccess);
    Ptr<ZMessage::TickListener> laterTicks;
    laterTicks.query(static_cast<ZUtils::Unknown*>(later.get()));
    ASSERT_TRUE(laterTicks);
    ASSERT_EQ(later->run(), kSuccess);

    ZMessage::CTickBroadcaster broadcaster;
    ASSERT_EQ(broadcaster->tick(0.02f), kSuccess);
    EXPECT_EQ(later->getState(), 1);
    EXPECT_EQ(startup->getState(), 0);
    EXPECT_EQ(broadcaster->removeListener(ticks.get()), ZUtils::kFailure);

    startup = nullptr;
    ticks = nullptr;
    ASSERT_EQ(broadcaster->tick(0.02f), kSuccess);
    EXPECT_EQ(later->getState(), 1);
    EXPECT_EQ(broadcaster->removeListener(laterTicks.get()), kSuccess);
}

TEST_F(BrowserStartupTest, RunsItsActionsOnceAndStopsAtAFailingOne)
{
    auto passing = ZUtils::make<CountedAction>(kSuccess);
    auto failing = ZUtils::make<CountedAction>(ZUtils::kInvalidData);
    auto never = ZUtils::make<CountedAction>(kSuccess);
    startup->addAction(passing.get());
    startup->addAction(failing.get());
    startup->addAction(passing.get());
    startup->addAction(never.get());
    Ptr<ZUtils::UnknownCollector> listed;
    ASSERT_EQ(startup->getActions(listed.put()), kSuccess);
    EXPECT_EQ(listed->remaining(), 3u);

    EXPECT_FALSE(startup->hasRun());
    EXPECT_EQ(startup->run(), ZUtils::kInvalidData);
    EXPECT_TRUE(startup->hasRun());
    EXPECT_EQ(passing->runs, 1);
    EXPECT_EQ(never->runs, 0);
    // Not ticking: the machine never starts, and a second run does nothing.
    EXPECT_EQ(tickStates(0).size(), 0u);
    ZMessage::CTickBroadcaster broadcaster;
    EXPECT_EQ(broadcaster->removeListener(ticks.get()), ZUtils::kFailure);
    EXPECT_EQ(startup->run(), kSuccess);
    EXPECT_EQ(passing->runs, 1);
}

TEST_F(BrowserStartupTest, AnEraChangeMarksItModifiedAndReachesALoadedNavigator)
{
    Ptr<ZStore::Storable> stored;
    ASSERT_EQ(stored.query(static_cast<ZUtils::Unknown*>(startup.get())), kSuccess);
    stored->setModified(false);
    EXPECT_EQ(startup->setEra(0), kSuccess);
    EXPECT_FALSE(stored->isModified());
    EXPECT_EQ(startup->setEra(-250), kSuccess);
    EXPECT_TRUE(stored->isModified());
    EXPECT_EQ(startup->getEra(), -250);
    EXPECT_TRUE(outside().calls.empty());

    addNavigator(database.get());
    ASSERT_EQ(startup->run(), kSuccess);
    tickStates(2);
    outside().calls.clear();
    startup->setEra(100);
    EXPECT_EQ(outside().calls, (std::vector<std::string>{"era 100"}));
}

// The program installs the start-up service; without it there is nothing to take the flag.
TEST_F(BrowserStartupTest, DeveloperModeNeedsTheStartUpService)
{
    ZTest::LogRecorder log;
    EXPECT_EQ(startup->setDeveloperMode(true), ZUtils::kFailure);
    EXPECT_EQ(log.count("No start-up service to take the developer mode"), 1u);
}

TEST_F(BrowserStartupTest, StoresItsEraFromVersionTwoAndRefusesLaterVersions)
{
    startup->setEra(42);
    Ptr<ZIO::Persistent> persistent;
    ASSERT_EQ(persistent.query(static_cast<ZUtils::Unknown*>(startup.get())), kSuccess);
    Ptr<HV::BrowserStartup> copy;
    ASSERT_EQ(copy.query(ZIOTest::roundTrip(persistent.get(), ZIO::CXMLCodec::kCLSID).get()), kSuccess);
    EXPECT_EQ(copy->getEra(), 42);

    auto fresh = ZTest::create<ZIO::Persistent>(HV::kBrowserStartupClass);
    // Version 1 holds only the dependencies: the era is neither written nor read.
    const std::string version1 =
        ZIOTest::writeFields(ZIO::CXMLCodec::kCLSID, [&](ZIO::Codec* c) { return persistent->persist(c, 1); });
    EXPECT_EQ(version1.find("era"), std::string::npos);
    EXPECT_EQ(
        ZIOTest::readFields(ZIO::CXMLCodec::kCLSID, version1, [&](ZIO::Codec* c) { return fresh->persist(c, 1); }),
        kSuccess);
    EXPECT_EQ(ZIOTest::writeFields(ZIO::CXMLCodec::kCLSID, [&](ZIO::Codec* c) { return persistent->persist(c, 3); }),
              "");
}

// A stored start-up whose action list claims a million actions with one behind them
// reads that one, and its run runs it: the actions claimed and not there leave no
// empty places in the list.
TEST_F(BrowserStartupTest, ADamagedActionCountLeavesOnlyTheActionsRead)
{
    auto action = ZTest::create<ZScene::SceneConfiguration>(ZScene::CSceneConfiguration::kCLSID);
    startup->addAction(action.get());
    Ptr<ZIO::Persistent> persistent;
    ASSERT_EQ(persistent.query(static_cast<ZUtils::Unknown*>(startup.get())), kSuccess);
    std::string text;
    ASSERT_TRUE(ZIOTest::roundTrip(persistent.get(), ZIO::CXMLCodec::kCLSID, &text));
    const std::string damaged = ZIOTest::withDamagedCount(text, "dependancies");
    ASSERT_NE(damaged, text) << text;
    Ptr<HV::BrowserStartup> copy;
    ASSERT_EQ(copy.query(ZIOTest::readBack(damaged, ZIO::CXMLCodec::kCLSID).get()), kSuccess);
    Ptr<ZUtils::UnknownCollector> listed;
    ASSERT_EQ(copy->getActions(listed.put()), kSuccess);
    EXPECT_EQ(listed->remaining(), 1u);
    EXPECT_EQ(copy->run(), kSuccess);
}

// Whether the running test is the first this process runs.
bool isTheFirstTestRun()
{
    const ::testing::UnitTest& tests = *::testing::UnitTest::GetInstance();
    for (int suite = 0; suite < tests.total_test_suite_count(); ++suite) {
        const ::testing::TestSuite& group = *tests.GetTestSuite(suite);
        for (int test = 0; test < group.total_test_count(); ++test)
            if (group.GetTestInfo(test)->should_run())
                return group.GetTestInfo(test) == tests.current_test_info();
    }
    return false;
}

// Each test runs with an empty home folder: the registry starts without the root.
TEST(BrowserStartupRoot, TheRegistryRootMovesTheRootSchemeAndItsAbsenceIsReported)
{
    // Only the first start-up object of a process reports the missing root (the test
    // below): after other tests, which may have made one, the case runs again alone in
    // a new process.
    if (ZTest::ranApartIf(!isTheFirstTestRun()))
        return;
    Ptr<HV::HVRegistryConfig> settings(HV::kHVRegistryConfigClass);
    ZIO::CURIManager uris;
    ASSERT_TRUE(settings && uris);
    const std::string before = uris->getRoot() ? uris->getRoot() : "";
    {
        ZTest::LogRecorder log;
        ZTest::create<HV::BrowserStartup>(HV::kBrowserStartupClass);
        EXPECT_EQ(log.count("Failed to read halvoran root from registry"), 1u);
        EXPECT_EQ(std::string(uris->getRoot()), before);
    }
    ZTest::TempFolder folder;
    ASSERT_TRUE(settings->setString("HVROOTDIR", folder.path().c_str(), "Halvoran2"));
    {
        ZTest::LogRecorder log;
        ZTest::create<HV::BrowserStartup>(HV::kBrowserStartupClass);
        EXPECT_EQ(log.count("resetting root from " + before + " to " + folder.path()), 1u);
        EXPECT_EQ(std::string(uris->getRoot()), folder.path());
    }
    uris->setRoot(before.c_str());
}

// The start-up objects made after the first (the editor loads the stored one again at
// each reload) report the missing root only for debugging: a process's log holds one
// error line of it, written by the first start-up made (the test above, when run in
// the same process, may have been that one).
TEST(BrowserStartupRoot, TheMissingRootIsOneErrorLineAProcess)
{
    ZTest::LogRecorder log;
    for (int made = 0; made < 3; ++made)
        ZTest::create<HV::BrowserStartup>(HV::kBrowserStartupClass);
    size_t errors = 0;
    for (const ZTest::LogRecorder::Message& message : log.messages)
        if (message.text.find("Failed to read halvoran root from registry") != std::string::npos)
            errors += message.level == ZUtils::kLogError ? 1 : 0;
    EXPECT_LE(errors, 1u);
}

} // namespace
