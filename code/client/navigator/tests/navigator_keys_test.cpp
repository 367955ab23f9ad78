// The navigator's key commands, read from keys of the DirectInput layer's keyboard
// through the navigator's input mapping: on release, not while the account holds the
// keyboard, developer keys only in developer mode.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "ProfilerDouble.h"
#include "ShowTestSupport.h"
#include "misc/AppServices.h"
#include "navigator/Dinosaur.h"
#include "navigator/Startup.h"
#include "navigatortest/InertMenu.h"
#include "planet/Planet.h"
#include "uihelp/HalvoranUI.h"
#include "zdinput/DirectInput.h"
#include "zscene/SceneContext.h"
#include "zscene/Screen.h"
#include "zscene/Zone.h"
#include "zscenehelp/NodeBase.h"
#include "zshell/Application.h"
#include "zshell/Option.h"
#include "zshell/Options.h"
#include "ztest/ClassStandIn.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "zutils/Allocator.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"
#include "zutils/InstrumentedAllocator.h"
#include "zwindow/FakeWindowSystem.h"

namespace {

using namespace NavigatorTest;

// The launcher's developer mode and the account's hold on the keyboard, as a test sets
// them.
struct Outside {
    bool developerMode = false;
    uint32_t holdsKeyboard = 0;
    // What the menu system was told.
    int helpToggles = 0;
    HV::Clickable* lastTarget = nullptr;
    std::vector<std::string> menuFades;
};

Outside& outside()
{
    static Outside instance;
    return instance;
}

class StartupDouble final : public ZUtils::Implement<HV::StartupService> {
public:
    bool isDeveloperModeAllowed() override { return outside().developerMode; }
    ZUtils::Result setDeveloperCaption(const char*) override { return kSuccess; }
    ZUtils::Result setDeveloperMode(bool) override { return kSuccess; }
    ZUtils::Result enablePixProfile() override { return kSuccess; }
};

class AccountDouble final : public ZUtils::Implement<HV::InfospaceAccount, HV::InfospaceSecurity> {
public:
    ZUtils::Result addListener(HV::InfospaceSecurityListener*) override { return kSuccess; }
    ZUtils::Result reportState() override { return kSuccess; }
    ZUtils::Result getConnectionState(int32_t* state) override
    {
        *state = 0;
        return kSuccess;
    }
    ZUtils::Result holdsKeyboard(uint32_t* holds) override
    {
        *holds = outside().holdsKeyboard;
        return kSuccess;
    }
    ZUtils::Result reportError(ZUtils::Result, uint32_t) override { return kSuccess; }
    ZUtils::Result getAccount(HV::InfospaceAccount** out) override
    {
        *out = Ptr<HV::InfospaceAccount>(this).detach();
        return kSuccess;
    }
};

// The menu system: the help page toggles and the target changes it is told of.
class MenuDouble final : public NavigatorTest::InertMenu {
public:
    ZUtils::Result targetChanged(HV::Clickable* clickable) override
    {
        outside().lastTarget = clickable;
        return kSuccess;
    }
    void toggleHelp() override { ++outside().helpToggles; }
    ZUtils::Result showMenu() override
    {
        outside().menuFades.push_back("show");
        return kSuccess;
    }
    void hideMenu() override { outside().menuFades.push_back("hide"); }
    void showLoadingIndication() override { outside().menuFades.push_back("loading"); }
    void hideLoadingIndication() override { outside().menuFades.push_back("loaded"); }
    void clearBannerSubject() override { outside().menuFades.push_back("no subject"); }
    void reapplyLandscapeDetail() override { outside().menuFades.push_back("detail"); }
};

using MenuRegistration = ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<MenuDouble>>;

const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<StartupDouble>> sStartup(HV::kStartupServiceClass,
                                                                                              "HV::CStartupService",
                                                                                              "Start-up service",
                                                                                              "navigator_tests");
const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<AccountDouble>> sAccount(
    HV::CInfospaceSecurity::kCLSID, "HV::CInfospaceSecurity", "User-account service", "navigator_tests");

// DirectInput scan codes of the keys used.
constexpr uint32_t kScanSpace = 0x39, kScanN = 0x31, kScanT = 0x14, kScanY = 0x15, kScanU = 0x16, kScanI = 0x17,
                   kScanO = 0x18, kScanC = 0x2E, kScanTab = 0x0F, kScanZ = 0x2C, kScanX = 0x2D, kScanR = 0x13,
                   kScanA = 0x1E, kScanF = 0x21, kScanP = 0x19, kScanM = 0x32, kScanSemicolon = 0x27;

class NavigatorKeysTest : public ShowFixture {
protected:
    void SetUp() override
    {
        releaseInput();
        outside() = Outside{};
        ShowFixture::SetUp();
        startNavigator();
        // Installed once the navigator runs: the menu library, loaded on the way for its
        // symbols, would otherwise have installed its own class over it.
        menu.emplace(HV::kHalvoranUIClass, "HV::CHalvoranUI", "Menu system", "navigator_tests");
    }
    void TearDown() override
    {
        if (navigator)
            navigator->setWindow(nullptr);
        ShowFixture::TearDown();
        menu.reset();
        outside() = Outside{};
        releaseInput();
    }
    // The input manager is the process's and reads the keyboard and the mouse it found
    // when the first test started it: those stay, with every key and button let go.
    static void releaseInput()
    {
        ZDInput::DirectInput& input = ZDInput::directInput();
        input.setForeground(true);
        input.keyboard()->releaseAll();
        input.mouse()->releaseAll();
    }
    // A new navigator reading the keyboard, in the attract show.
    void startNavigator()
    {
        Ptr<ZInput::InputManager> manager(ZInput::CInputManager::kCLSID);
        ASSERT_TRUE(manager);
        const uint32_t windowRecord[2] = {1, 0};
        ASSERT_EQ(manager->initialize(windowRecord), kSuccess);
        navigator = makeNavigator();
        machine = implOf(navigator.get());
        navigator->setEnabled(true);
        navigator->setInputManager(manager.get());
        ASSERT_TRUE(runUntil(HV::kStateAttract));
    }
    void key(uint32_t scanCode, bool down)
    {
        ZDInput::directInput().keyboard()->setButton(scanCode, down);
        frame(0.1f);
    }
    void tap(uint32_t scanCode)
    {
        key(scanCode, true);
        key(scanCode, false);
    }
    // The application's window at (100, 50), 320 x 240, made known to the navigator
    // (which keeps a pointer to its record); the navigator forgets it at tear-down.
    void showWindow()
    {
        window = windows.createWindow({"Planet", ZWindow::Rect::fromSize(100, 50, 320, 240)});
        ASSERT_TRUE(window);
        windowRecord[0] = window.get();
        navigator->setWindow(reinterpret_cast<HV::WindowHandle*>(windowRecord));
    }
    // The window shown, the cursor in it and R tapped: exploring, with the camera
    // transform given.
    void exploreInTheWindow(HV::ControllableTransform* cameraTransform)
    {
        navigator->setCameraTransform(cameraTransform);
        showWindow();
        windows.userMoveCursor(180, 110);
        tap(kScanR);
        ASSERT_EQ(machine->getCurrentState(), HV::kStateInteractive);
    }

    ZWindow::FakeWindowSystem windows;
    ZWindow::ScopedWindowSystem useWindows{windows};
    std::unique_ptr<ZWindow::Window> window;
    ZWindow::Window* windowRecord[2] = {nullptr, nullptr};
    std::optional<MenuRegistration> menu;
};

TEST_F(NavigatorKeysTest, KeyCommandsActOnRelease)
{
    key(kScanSpace, true);
    EXPECT_EQ(machine->getCurrentState(), HV::kStateAttract) << "pressed: nothing yet";
    key(kScanSpace, false);
    EXPECT_EQ(machine->getCurrentState(), HV::kStateFading) << "released: the next shot, after a fade";
}

TEST_F(NavigatorKeysTest, NavigationKeysLeaveTheAttractShow)
{
    key(kScanC, true);
    EXPECT_EQ(machine->getCurrentState(), HV::kStateInteractive);
}

TEST_F(NavigatorKeysTest, NoKeyCommandWhileTheAccountHoldsTheKeyboard)
{
    outside().developerMode = true;
    outside().holdsKeyboard = 1;
    for (uint32_t scanCode : {kScanSpace, kScanN}) {
        tap(scanCode);
        EXPECT_EQ(machine->getCurrentState(), HV::kStateAttract) << scanCode;
    }
}

// The date keys move the date by the step of the unit chosen (one hour at first); I
// and O choose finer and coarser units, stopping at seconds and years; N goes back a
// shot. All of them are developer keys.
TEST_F(NavigatorKeysTest, DeveloperKeysOnlyInDeveloperMode)
{
    struct Case {
        const char* name;
        bool developerMode;
        std::vector<uint32_t> keys;
        double days;
        uint32_t state;
    };
    const Case cases[] = {
        {"forward an hour", true, {kScanY}, 1.0 / 24.0, HV::kStateAttract},
        {"back an hour", true, {kScanT}, -1.0 / 24.0, HV::kStateAttract},
        {"forward a minute", true, {kScanI, kScanY}, 1.0 / 1440.0, HV::kStateAttract},
        {"seconds are the finest", true, {kScanI, kScanI, kScanI, kScanY}, 1.0 / 86400.0, HV::kStateAttract},
        {"forward a day", true, {kScanO, kScanY}, 1.0, HV::kStateAttract},
        {"years are the coarsest", true, {kScanO, kScanO, kScanO, kScanO, kScanY}, 365.0, HV::kStateAttract},
        {"previous shot", true, {kScanN}, 0.0, HV::kStateFading},
        {"no developer mode: date", false, {kScanY, kScanT, kScanU}, 0.0, HV::kStateAttract},
        {"no developer mode: previous shot", false, {kScanN}, 0.0, HV::kStateAttract},
    };
    Ptr<HV::Date> date(HV::kDateClass);
    ASSERT_TRUE(date);
    const float speed = date->getSpeed();
    date->setSpeed(0.0f); // the date stands still but for the keys
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        outside().developerMode = c.developerMode;
        show().attractShots.push_back(shotOf("attract", 3.0));
        startNavigator();
        const double start = 2451545.0;
        date->setJulianDate(start);
        for (uint32_t scanCode : c.keys)
            tap(scanCode);
        EXPECT_NEAR(date->getJulianDate() - start, c.days, 1e-9);
        EXPECT_EQ(machine->getCurrentState(), c.state);
    }
    date->setSpeed(speed);
}

// The scene-helper key runs the helper of the Screen's scene context, in developer
// mode only.
TEST_F(NavigatorKeysTest, TheSceneHelperKeyRunsTheSceneContextsHelper)
{
    class HelperDouble final : public ZUtils::Implement<ZScene::SceneHelper> {
    public:
        ZUtils::Result invoke() override
        {
            ++runs;
            return kSuccess;
        }
        int runs = 0;
    };
    ZScene::CScreen screen;
    ASSERT_TRUE(screen);
    Ptr<ZScene::SceneContext> context;
    screen->getSceneContext(context.put());
    const bool hadContext = bool(context);
    if (!context) {
        context = ZScene::CSceneContext();
        ASSERT_EQ(screen->setSceneContext(context.get()), kSuccess);
    }
    Ptr<ZScene::SceneHelper> none;
    EXPECT_EQ(context->getHelper(none.put()), ZUtils::kFailure);
    tap(kScanSemicolon); // no helper: nothing to run
    auto helper = ZUtils::make<HelperDouble>();
    ASSERT_EQ(context->setHelper(helper.get()), kSuccess);
    tap(kScanSemicolon);
    EXPECT_EQ(helper->runs, 0) << "no developer mode";
    outside().developerMode = true;
    tap(kScanSemicolon);
    EXPECT_EQ(helper->runs, 1);
    context->setHelper(nullptr);
    if (!hadContext)
        screen->setSceneContext(nullptr);
}

TEST_F(NavigatorKeysTest, PresentKeySetsTheDateToNow)
{
    outside().developerMode = true;
    Ptr<HV::Date> date(HV::kDateClass);
    date->setJulianDate(2451545.0);
    tap(kScanU);
    EXPECT_NEAR(date->getJulianDate(), date->getRealJulianDate(), 1.0 / 1440.0);
}

// TAB cycles the statistics display: compact, full, hidden.
TEST_F(NavigatorKeysTest, TabCyclesTheStatisticsDisplay)
{
    const auto stats = layersIn<ZScene::StatsLayer>(zone.get(), 0x6080064);
    ASSERT_EQ(stats.size(), 1u);
    EXPECT_FALSE(stats[0]->isVisible()) << "hidden outside developer mode";
    tap(kScanTab);
    EXPECT_FALSE(stats[0]->isVisible()) << "a developer key";
    outside().developerMode = true;
    struct Step {
        bool visible, compact;
    };
    for (const Step& step : {Step{true, true}, Step{true, false}, Step{false, false}}) {
        tap(kScanTab);
        EXPECT_EQ(stats[0]->isVisible(), step.visible);
        if (step.visible) {
            EXPECT_EQ(stats[0]->isCompact(), step.compact);
        }
    }
}

// As a screen saver, any input ends the application; the changes of the first input
// step (a key already held) count as none.
TEST_F(NavigatorKeysTest, ScreenSaverQuitsOnInput)
{
    ZShell::CApplication application;
    Ptr<ZShell::Options> options;
    ASSERT_TRUE(application);
    ASSERT_EQ(application->getOptions(options.put()), kSuccess);
    ZShell::CBoolOption screenSaver;
    screenSaver->setNames("-screensaver");
    screenSaver->setDefault(true);
    options->addOption(screenSaver.get());

    ZDInput::directInput().keyboard()->setButton(kScanT, true);
    startNavigator();
    EXPECT_FALSE(application->isQuitting());
    key(kScanT, false);
    EXPECT_TRUE(application->isQuitting());
}

// C (like the left mouse button) clicks when released: with nothing under the cursor
// the flight goes to the body the target stands on.
TEST_F(NavigatorKeysTest, ClickOnReleaseFliesToTheTargetsBody)
{
    Ptr<ClickableDouble> body = ZUtils::make<ClickableDouble>(Vec3<float>(0.0f, 0.0f, 0.0f), 10.0f);
    earth->spaceBody = body.get();
    transitionLog().clear();
    key(kScanC, true);
    ASSERT_EQ(machine->getCurrentState(), HV::kStateInteractive);
    EXPECT_TRUE(transitionLog().empty()) << "no click on press";
    key(kScanC, false);
    ASSERT_FALSE(transitionLog().empty());
    EXPECT_EQ(transitionLog().front(), targetEntry(body.get()));
    Ptr<HV::Clickable> target;
    navigator->getTarget(target.put());
    EXPECT_EQ(target.get(), body.get()) << "the flight's target is the target once it ends";
    Ptr<HV::Clickable> current;
    navigator->getCurrentClickable(current.put());
    EXPECT_EQ(current.get(), body.get()) << "and the current clickable";
    EXPECT_EQ(machine->getCurrentState(), HV::kStateInteractive);
    transitionLog().clear();
}

// In exploration the keys and the mouse steer the interactive controller, plugged into
// the camera transform while exploring: Z zooms with the mouse (not on the frame it is
// pressed), X looks around and recentres when released where it was pressed, the wheel
// zooms by notches, R resets the view.
TEST_F(NavigatorKeysTest, ExplorationSteersTheInteractiveController)
{
    Ptr<CameraTransformDouble> cameraTransform = ZUtils::make<CameraTransformDouble>(nullptr);
    navigator->setCameraTransform(cameraTransform.get());
    interactiveLog().clear();
    key(kScanZ, true);
    ASSERT_EQ(machine->getCurrentState(), HV::kStateInteractive);
    EXPECT_EQ(interactiveLog(), (std::vector<std::string>{targetEntry(earth.get()), "attach", "enabled 1"}));

    struct Step {
        const char* name;
        std::function<void()> input;
        std::vector<std::string> calls;
    };
    const auto middleButton = [](bool down) {
        ZDInput::directInput().mouse()->setButton(5, down); // left 3, right 4, middle 5
    };
    const Step steps[] = {
        {"Z held", [&] { frame(0.1f); }, {"zoom 0", "zoom 0"}},
        {"Z released", [&] { key(kScanZ, false); }, {}},
        {"X pressed", [&] { key(kScanX, true); }, {"begin look", "look x 0", "look y 0"}},
        {"X released in place", [&] { key(kScanX, false); }, {"end look", "recentre"}},
        {"middle button pressed",
         [&] {
             middleButton(true);
             frame(0.1f);
         },
         {"begin look", "look x 0", "look y 0"}},
        {"middle button released",
         [&] {
             middleButton(false);
             frame(0.1f);
         },
         {"end look", "recentre"}},
        {"a wheel notch",
         [&] {
             ZDInput::directInput().mouse()->moveAxis(ZDInput::ObjectGuid::ZAxis, 120);
             frame(0.1f);
         },
         {"zoom 1"}},
        {"R pressed", [&] { key(kScanR, true); }, {}},
        {"R released", [&] { key(kScanR, false); }, {"reset view"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        interactiveLog().clear();
        step.input();
        EXPECT_EQ(interactiveLog(), step.calls);
    }
    EXPECT_EQ(cameraTransform->controller.get() != nullptr, true);

    interactiveLog().clear();
    navigator->handleCommand(HV::kCommandAttractMode);
    frame(0.1f);
    EXPECT_EQ(interactiveLog(), (std::vector<std::string>{"enabled 0", "detach"}));
    EXPECT_FALSE(cameraTransform->controller);
    navigator->setCameraTransform(nullptr);
}

// In exploration a drag with the left button turns the view by the pointer's movement
// since the last frame (in the scene context's units: the window is 1 wide here), and
// its release after the movement clicks nothing: no flight starts.
TEST_F(NavigatorKeysTest, ADragTurnsTheViewByThePointersMovementAndClicksNothing)
{
    Ptr<CameraTransformDouble> cameraTransform = ZUtils::make<CameraTransformDouble>(nullptr);
    exploreInTheWindow(cameraTransform.get());
    const auto leftButton = [this](bool down) {
        ZDInput::directInput().mouse()->setButton(3, down); // left 3, right 4, middle 5
        frame(0.1f);
    };
    struct Step {
        const char* name;
        std::function<void()> input;
        std::vector<std::string> calls;
    };
    const Step steps[] = {
        {"pressed", [&] { leftButton(true); }, {"begin drag", "drag x 0", "drag y 0"}},
        {"moved a quarter of the width to the right",
         [&] {
             windows.userMoveCursor(260, 110);
             frame(0.1f);
         },
         {"drag x 0.25", "drag y 0"}},
        {"held still", [&] { frame(0.1f); }, {"drag x 0", "drag y 0"}},
        {"released", [&] { leftButton(false); }, {"end drag"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        interactiveLog().clear();
        step.input();
        EXPECT_EQ(interactiveLog(), step.calls);
    }
    EXPECT_EQ(machine->getCurrentState(), HV::kStateInteractive) << "the drag's release clicked";
    navigator->setCameraTransform(nullptr);
}

// R resets the view around the body the target stands on: from a place on a body (a
// city after a flight to it) the body becomes the target again, and the view is its
// orbit; from the body itself R only resets the view.
TEST_F(NavigatorKeysTest, RFromAPlaceOnABodyResetsTheViewAroundTheBody)
{
    Ptr<CameraTransformDouble> cameraTransform = ZUtils::make<CameraTransformDouble>(nullptr);
    exploreInTheWindow(cameraTransform.get());
    Ptr<ClickableDouble> body = ZUtils::make<ClickableDouble>(Vec3<float>(0.0f, 0.0f, 0.0f), 10.0f);
    earth->spaceBody = body.get();
    interactiveLog().clear();
    tap(kScanR);
    const std::vector<std::string> log = interactiveLog();
    EXPECT_NE(std::find(log.begin(), log.end(), targetEntry(body.get())), log.end()) << "the body is the target";
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "reset view");
    interactiveLog().clear();
    tap(kScanR);
    EXPECT_EQ(interactiveLog(), std::vector<std::string>{"reset view"}) << "on the body itself";
    navigator->setCameraTransform(nullptr);
}

// A pointer moved to its place and pressed between two frames (a slow frame, a quick
// click on a marker) starts its drag where it was pressed: the movement turns nothing
// and the release still clicks.
TEST_F(NavigatorKeysTest, APressInTheFrameThePointerMovedIsAClickNotADrag)
{
    Ptr<CameraTransformDouble> cameraTransform = ZUtils::make<CameraTransformDouble>(nullptr);
    Ptr<ClickableDouble> body = ZUtils::make<ClickableDouble>(Vec3<float>(0.0f, 0.0f, 0.0f), 10.0f);
    exploreInTheWindow(cameraTransform.get());
    // Given after R, which would have made the body the target.
    earth->spaceBody = body.get();

    interactiveLog().clear();
    transitionLog().clear();
    windows.userMoveCursor(260, 170);
    ZDInput::directInput().mouse()->setButton(3, true); // left 3
    frame(0.1f);
    EXPECT_EQ(interactiveLog(), (std::vector<std::string>{"begin drag", "drag x 0", "drag y 0"}));
    ZDInput::directInput().mouse()->setButton(3, false);
    frame(0.1f);
    ASSERT_FALSE(transitionLog().empty()) << "the release clicked nothing";
    EXPECT_EQ(transitionLog().front(), targetEntry(body.get()));
    transitionLog().clear();
    navigator->setCameraTransform(nullptr);
}

// A is a developer key: it switches the near bumpers of exploration.
TEST_F(NavigatorKeysTest, NearBumpersToggleInDeveloperMode)
{
    for (bool developerMode : {false, true}) {
        SCOPED_TRACE(developerMode ? "developer mode" : "no developer mode");
        outside().developerMode = developerMode;
        interactiveLog().clear();
        ZTest::LogRecorder log;
        tap(kScanA);
        tap(kScanA);
        EXPECT_EQ(interactiveLog(),
                  developerMode ? (std::vector<std::string>{"bumpers 1", "bumpers 0"}) : std::vector<std::string>{});
        EXPECT_EQ(log.count("Toggling near bumpers"), developerMode ? 2u : 0u);
    }
}

// P, a developer key, captures ten frames of the profiler, then writes the page, and
// the caption tells where for a few seconds.
TEST_F(NavigatorKeysTest, ProfileKeyWritesThePageAfterTenFrames)
{
    ZTest::TempFolder folder;
    ZTest::ScopedEnvironment stateHome{"XDG_STATE_HOME", folder.path()};
    ZTest::ClassStandIn<ZUtils::NonAggregatableFactoryImpl<ProfilerDouble>> profiler(HV::kProfilerClass);
    const std::string page = folder.path() + "/halvoran/hvprofile_0001.html";
    for (bool developerMode : {false, true}) {
        SCOPED_TRACE(developerMode ? "developer mode" : "no developer mode");
        outside().developerMode = developerMode;
        tap(kScanP); // the release's frame starts the capture
        for (int i = 0; i < 9; ++i)
            frame(0.1f);
        EXPECT_NE(access(page.c_str(), F_OK), 0);
        frame(0.1f);
        EXPECT_EQ(access(page.c_str(), F_OK) == 0, developerMode);
        EXPECT_EQ(machine->caption(), developerMode ? "Report written to " + page : "");
        for (int i = 0; i < 35; ++i)
            frame(0.1f);
        EXPECT_EQ(machine->caption(), developerMode ? "Report written to " + page : "") << "shown for a few seconds";
        for (int i = 0; i < 10; ++i)
            frame(0.1f);
        EXPECT_EQ(machine->caption(), "") << "then hidden";
    }
}

// A report that cannot be written says so in the caption: the state folder is a file.
TEST_F(NavigatorKeysTest, ProfileKeyWithoutAReportFolderSaysSoOnTheScreen)
{
    ZTest::TempFolder folder;
    ZTest::writeFile(folder.path() + "/halvoran", {'x'});
    ZTest::ScopedEnvironment stateHome{"XDG_STATE_HOME", folder.path()};
    ZTest::ClassStandIn<ZUtils::NonAggregatableFactoryImpl<ProfilerDouble>> profiler(HV::kProfilerClass);
    outside().developerMode = true;
    tap(kScanP);
    for (int i = 0; i < 10; ++i)
        frame(0.1f);
    EXPECT_EQ(machine->caption(), "Could not write the report in the state folder");
}

// The navigator's own profiler (HV::CProfiler, installed with the navigator) serves the
// P key: the page tells the ten frames' time.
TEST_F(NavigatorKeysTest, ProfileKeyWritesThePageWithTheNavigatorsProfiler)
{
    ZTest::TempFolder folder;
    ZTest::ScopedEnvironment stateHome{"XDG_STATE_HOME", folder.path()};
    const std::string page = folder.path() + "/halvoran/hvprofile_0001.html";
    outside().developerMode = true;
    ZTest::LogRecorder log;
    tap(kScanP);
    for (int i = 0; i < 10; ++i)
        frame(0.1f);
    EXPECT_EQ(log.count("Class factory not found"), 0u);
    EXPECT_NE(ZTest::readText(page).find("Ran for 10 frames"), std::string::npos) << ZTest::readText(page);
}

// M, a developer key, writes the memory report of the instrumented allocator; without it
// (the everyday allocator) it says so, in the log and on the screen.
TEST_F(NavigatorKeysTest, MemoryKeyWithoutTheInstrumentedAllocatorSaysSo)
{
    ZUtils::Ptr<ZUtils::InstrumentedAllocator> heap;
    if (ZUtils::succeeded(heap.query(ZUtils::CAllocator::theAllocator())))
        GTEST_SKIP() << "the process runs on the instrumented allocator";
    outside().developerMode = true;
    ZTest::LogRecorder log;
    tap(kScanM);
    frame(0.1f);
    EXPECT_EQ(log.count("No memory report: it needs the instrumented allocator"), 1u);
    EXPECT_EQ(machine->caption(), "No memory report: it needs the instrumented allocator") << "said on the screen";
}

// The menu covers the scene with its loading indication while it loads, and fades out
// (the stored landscape detail applied again) once the show starts.
TEST_F(NavigatorKeysTest, MenuCoversTheSceneWhileItLoads)
{
    show().attractShots.push_back(shotOf("attract", 3.0));
    startNavigator();
    EXPECT_EQ(outside().menuFades, (std::vector<std::string>{"show", "loading", "loaded", "hide"}));
}

// F1 toggles the menu's help page, on release.
TEST_F(NavigatorKeysTest, HelpKeyTogglesTheMenusHelpPageOnRelease)
{
    const uint32_t kScanF1 = 0x3B;
    key(kScanF1, true);
    EXPECT_EQ(outside().helpToggles, 0);
    key(kScanF1, false);
    EXPECT_EQ(outside().helpToggles, 1);
}

// A creature of the dinosaurs library as the navigator sees it: a node it pauses and
// resumes.
class DinosaurDouble final
    : public ZScene::NodeBaseExt<ZUtils::Implement<ZScene::Node, ZScene::Cloneable, HV::Dinosaur>> {
public:
    void update(ZScene::UpdateContext*, ZScene::UpdateState&, uint32_t) override {}
    ZUtils::Result setBody(const char*) override { return kSuccess; }
    ZUtils::Result setSimulating(bool) override { return kSuccess; }
    ZUtils::Result setMoving(bool) override { return kSuccess; }
    bool isMoving() override { return true; }
    ZUtils::Result setShowFootsteps(bool) override { return kSuccess; }
    bool isShowingFootsteps() override { return false; }
    ZUtils::Result setTurnBlend(float) override { return kSuccess; }
    ZUtils::Result setSpeed(float) override { return kSuccess; }
    float getTurnBlend() override { return 0.0f; }
    float getSpeed() override { return 0.0f; }
    void setUpBody() override {}
    void pause() override { paused = true; }
    void resume() override { paused = false; }
    bool isVisible() override { return true; }
    bool paused = false;
};

// F pauses the dinosaurs of the Earth's zone, on release, and resumes them at the next
// F. The Earth is the planet stored as "Earth" or, in a scene whose planet has another
// name, the planet of the navigator's zone; without either it says so and nothing
// changes.
TEST_F(NavigatorKeysTest, DinosaurKeyPausesAndResumesTheDinosaursOfTheEarthsZone)
{
    struct Case {
        const char* scene;
        bool planetInTheZone;
        size_t complaints;
        std::vector<bool> pausedAfterEachF;
    };
    const Case cases[] = {
        {"no planet", false, 2, {false, false}},
        {"a planet of another name in the navigator's zone", true, 0, {true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        Ptr<ZScene::Zone> scene(ZScene::CZone::kCLSID);
        ASSERT_TRUE(scene);
        navigator->setZone(scene.get());
        Ptr<HV::Planet> planet(HV::kPlanetClass);
        Ptr<ZScene::Node> planetNode;
        ASSERT_EQ(planetNode.query(planet.get()), kSuccess);
        if (c.planetInTheZone) {
            ASSERT_EQ(scene->addNode(planetNode.get()), kSuccess);
        }
        Ptr<DinosaurDouble> dinosaurs[] = {ZUtils::make<DinosaurDouble>(), ZUtils::make<DinosaurDouble>()};
        for (const Ptr<DinosaurDouble>& dinosaur : dinosaurs)
            ASSERT_EQ(scene->addNode(dinosaur.get()), kSuccess);
        ZTest::LogRecorder log;
        for (bool paused : c.pausedAfterEachF) {
            const bool before = dinosaurs[0]->paused;
            key(kScanF, true);
            EXPECT_EQ(dinosaurs[0]->paused, before) << "not on the press";
            key(kScanF, false);
            for (const Ptr<DinosaurDouble>& dinosaur : dinosaurs)
                EXPECT_EQ(dinosaur->paused, paused);
        }
        EXPECT_EQ(log.count("earth was not valid"), c.complaints);
        navigator->setZone(nullptr);
        for (const Ptr<DinosaurDouble>& dinosaur : dinosaurs)
            scene->removeNode(dinosaur.get());
        scene->removeNode(planetNode.get());
    }
}

// A flight runs while the transition controller, plugged into the camera transform,
// carries the camera; steering hurries it; at its end exploration takes over with the
// flight's target.
TEST_F(NavigatorKeysTest, FlightRunsUntilTheTransitionEnds)
{
    Ptr<CameraTransformDouble> cameraTransform = ZUtils::make<CameraTransformDouble>(nullptr);
    navigator->setCameraTransform(cameraTransform.get());
    Ptr<ClickableDouble> body = ZUtils::make<ClickableDouble>(Vec3<float>(0.0f, 0.0f, 0.0f), 10.0f);
    earth->spaceBody = body.get();
    flightRunning() = true;
    key(kScanC, true);
    ASSERT_EQ(machine->getCurrentState(), HV::kStateInteractive);
    transitionLog().clear();
    interactiveLog().clear();
    key(kScanC, false);
    ASSERT_EQ(machine->getCurrentState(), HV::kStateFlying);
    EXPECT_EQ(interactiveLog(), (std::vector<std::string>{"enabled 0", "detach"})) << "the click leaves at once";
    ASSERT_GE(transitionLog().size(), 2u);
    EXPECT_EQ(std::vector<std::string>(transitionLog().end() - 2, transitionLog().end()),
              (std::vector<std::string>{"attach", "start"}));

    transitionLog().clear();
    frame(0.1f);
    EXPECT_TRUE(transitionLog().empty()) << "no steering, no hurry";
    key(kScanZ, true);
    EXPECT_EQ(transitionLog(), (std::vector<std::string>{"time scale 10"}));
    EXPECT_EQ(machine->getCurrentState(), HV::kStateFlying);

    transitionLog().clear();
    flightRunning() = false;
    frame(0.1f);
    EXPECT_EQ(machine->getCurrentState(), HV::kStateInteractive);
    EXPECT_EQ(transitionLog().front(), "detach");
    Ptr<HV::Clickable> target;
    navigator->getTarget(target.put());
    EXPECT_EQ(target.get(), body.get());
    EXPECT_EQ(outside().lastTarget, body.get()) << "the menu system is told of the new target";
    key(kScanZ, false);
    transitionLog().clear();
    navigator->setCameraTransform(nullptr);
}

// R during a flight ends it for exploration, whose view reset follows in the same
// frame: a flight that only turns the view looks arrived a second after its start but
// runs on for its time, and an R pressed then is not lost to the hurry it also gives.
TEST_F(NavigatorKeysTest, RDuringAFlightEndsItAndResetsTheView)
{
    Ptr<CameraTransformDouble> cameraTransform = ZUtils::make<CameraTransformDouble>(nullptr);
    navigator->setCameraTransform(cameraTransform.get());
    Ptr<ClickableDouble> body = ZUtils::make<ClickableDouble>(Vec3<float>(0.0f, 0.0f, 0.0f), 10.0f);
    earth->spaceBody = body.get();
    flightRunning() = true;
    tap(kScanC);
    ASSERT_EQ(machine->getCurrentState(), HV::kStateFlying);

    interactiveLog().clear();
    key(kScanR, true);
    EXPECT_EQ(machine->getCurrentState(), HV::kStateFlying) << "pressed: the flight hurries on";
    key(kScanR, false);
    EXPECT_EQ(machine->getCurrentState(), HV::kStateInteractive) << "released: the flight ends";
    const std::vector<std::string> log = interactiveLog();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "reset view") << "the view is reset in the frame R was released";
    Ptr<HV::Clickable> target;
    navigator->getTarget(target.put());
    EXPECT_EQ(target.get(), body.get()) << "the flight's target is the target";

    flightRunning() = false;
    transitionLog().clear();
    navigator->setCameraTransform(nullptr);
}

// With the application window known, the mouse position is the cursor over the
// window's client area, scaled to the scene context (1 x 0.75 here) with the origin at
// the bottom left and clamped to the area; without it the position stays.
TEST_F(NavigatorKeysTest, TheMousePositionFollowsTheCursorOverTheWindow)
{
    windows.userMoveCursor(180, 110);
    frame(0.1f);
    EXPECT_EQ(machine->mousePosition(), (ZMath::Vec2<float>{0.0f, 0.0f})) << "no window known";

    showWindow();
    struct Case {
        int32_t x, y;
        ZMath::Vec2<float> position;
    };
    const Case cases[] = {
        {180, 110, {0.25f, 0.5625f}}, // a quarter in, a quarter down
        {100, 50, {0.0f, 0.75f}},     // the top left corner
        {420, 290, {1.0f, 0.0f}},     // the bottom right corner
        {0, 0, {0.0f, 0.75f}},        // beyond the top left: clamped
        {2000, 2000, {1.0f, 0.0f}},   // beyond the bottom right
    };
    for (const Case& c : cases) {
        windows.userMoveCursor(c.x, c.y);
        frame(0.1f);
        EXPECT_EQ(machine->mousePosition(), c.position) << c.x << "," << c.y;
    }
}

} // namespace
