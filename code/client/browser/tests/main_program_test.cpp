// The main program: the "halvoran" mode run offscreen on OpenGL for a few frames on an
// application database made by the test (the start-up states in order, the first frame
// read back) and on the demo planet's database that the build makes (the planet and
// the menu's logo read back; with the demo's content served, the loading page gone and
// the attract show's camera moving), keys injected into the keyboard and events put
// into SDL's queue for the program's window (a tapped key, the window's close), a
// missing application database failing before any frame, and the program's exit codes
// (a second copy, a missing database).
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "HalvoranApplication.h"
#include "attract/AttractClasses.h"
#include "clickable/ClickableClasses.h"
#include "clouds/CloudRenderer.h"
#include "content/ContentManager.h"
#include "demoplanet/DemoApplication.h"
#include "demoplanet/DemoChunkServer.h"
#include "demoplanet/PlanetSurface.h"
#include "menu/MarkerPanel.h"
#include "menu/MenuSymbols.h"
#include "misc/AppServices.h"
#include "navigator/Clickables.h"
#include "navigator/Dinosaur.h"
#include "navigator/NavigatorClass.h"
#include "navigator/Startup.h"
#include "navigator/StateMachine.h"
#include "planet/ChunkRuntime.h"
#include "planet/FixedSymbols.h"
#include "planet/OceanRenderer.h"
#include "planet/Planet.h"
#include "planet/Star.h"
#include "stars/StarField.h"
#include "startup/BrowserStartup.h"
#include "task/Asset.h"
#include "uihelp/HalvoranUI.h"
#include "uihelp/UIAttributeAccess.h"
#include "uihelp/UIButton.h"
#include "uihelp/UIManager.h"
#include "zdinput/DirectInput.h"
#include "zdrawopengltest/OpenGLTestSupport.h"
#include "zinstancelock/InstanceLock.h"
#include "zio/URIManager.h"
#include "zmessage/TickBroadcaster.h"
#include "znet/Net.h"
#include "zrender/ShaderProfile.h"
#include "zscene/SceneContext.h"
#include "zscene/Screen.h"
#include "zscene/Transform.h"
#include "zscenehelp/WorldMatrix.h"
#include "zscenetest/ShellHostRun.h"
#include "zshell/Options.h"
#include "zsshowplanbase/ElementGroup.h"
#include "zstore/Clip.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "ztest/LogRecorder.h"
#include "ztest/PixelCount.h"
#include "ztest/TestSupport.h"
#include "zutils/ClassFactory.h"
#include "zutils/Config.h"
#include "zutils/FactoryRegistration.h"
#include "zutils/LogSite.h"

namespace {

// The Screen holds the message service, the render layer and the work queue: all stay
// loaded for the whole program, and the queue is shut down at its end.
[[maybe_unused]] const bool gPlugins = (ZTest::keepPluginLoaded("zmessage.so"), ZTest::keepPluginLoaded("zrender.so"),
                                        ZTest::keepPluginLoaded("zio.so"), ZTest::shutDownWorkQueueAtEnd(), true);

using Rgba = std::array<uint8_t, 4>;
constexpr uint32_t kGLRGBA = 0x1908;
constexpr uint32_t kGLUnsignedByte = 0x1401;

struct Frame {
    uint32_t width = 0, height = 0;
    std::vector<Rgba> pixels; // top row first
};

// The frame GL holds now, top row first. (Read several times a second while the program
// draws: the rows are copied whole, not filled and set pixel by pixel.)
Frame readFrame(uint32_t width, uint32_t height)
{
    using ReadPixels = void (*)(int, int, int, int, uint32_t, uint32_t, void*);
    auto readPixels = reinterpret_cast<ReadPixels>(SDL_GL_GetProcAddress("glReadPixels"));
    Frame frame{width, height, {}};
    if (!readPixels || !SDL_GL_GetCurrentContext())
        return frame;
    const std::unique_ptr<Rgba[]> rows(new Rgba[size_t(width) * height]);
    readPixels(0, 0, int(width), int(height), kGLRGBA, kGLUnsignedByte, rows.get());
    frame.pixels.reserve(size_t(width) * height);
    for (uint32_t y = 0; y < height; ++y) {
        const Rgba* row = rows.get() + size_t(height - 1 - y) * width;
        frame.pixels.insert(frame.pixels.end(), row, row + width);
    }
    return frame;
}

// The pixel GL holds now at (x, y) of a frame `height` rows high, counted from the top.
Rgba readPixel(uint32_t x, uint32_t y, uint32_t height)
{
    using ReadPixels = void (*)(int, int, int, int, uint32_t, uint32_t, void*);
    auto readPixels = reinterpret_cast<ReadPixels>(SDL_GL_GetProcAddress("glReadPixels"));
    Rgba pixel{};
    if (readPixels && SDL_GL_GetCurrentContext() && y < height)
        readPixels(int(x), int(height - 1 - y), 1, 1, kGLRGBA, kGLUnsignedByte, pixel.data());
    return pixel;
}

// Writes the frame as a PNG in the build's test folder, to be looked at.
void writePng(const Frame& frame, const std::string& name)
{
    if (frame.pixels.empty())
        return;
    OpenGLTest::writeTestPicture(
        frame.width, frame.height, [&](uint32_t x, uint32_t y) { return frame.pixels[size_t(y) * frame.width + x]; },
        name);
}

// The content manager: how often its work was cut short.
class ContentDouble final : public ZUtils::Implement<HV::ContentManager> {
public:
    ZUtils::Result loadInfospace() override { return ZUtils::kSuccess; }
    ZUtils::Result addClickableInfonode(HV::ClickableInfonode*, const char*) override { return ZUtils::kSuccess; }
    ZUtils::Result getClickableInfonode(const char*, HV::ClickableInfonode**) override { return ZUtils::kFailure; }
    ZUtils::Result removeClickableInfonode(const char*) override { return ZUtils::kFailure; }
    ZUtils::Result unloadInfospace() override { return ZUtils::kSuccess; }
    bool isUnloading() override { return false; }
    ZUtils::Result abort() override
    {
        ++aborts;
        return ZUtils::kSuccess;
    }
    static inline int aborts = 0;
};

// Each frame step: the start-up's state, and the quit after the last frame wanted.
class FrameWatch final : public ZUtils::Implement<ZMessage::TickListener> {
public:
    ZUtils::Result tick(ZMessage::TickBroadcaster*, uint32_t, float seconds) override
    {
        ++frames;
        lastStep = seconds;
        if (!startup)
            startup = ZStore::findNamedObject<HV::BrowserStartup>(HV::kBrowserStartupName);
        const int32_t state = startup ? startup->getState() : -1;
        if (states.empty() || states.back() != state)
            states.push_back(state);
        if (frames == 2) {
            firstFrame = readFrame(320, 200);
            ZScene::CScreen screen;
            loaderSlice = screen ? screen->getLoaderSlice() : 0.0f;
        }
        if (onFrame)
            onFrame(frames);
        if (frames >= lastFrame) {
            ZShell::CApplication application;
            application->quit();
        }
        return ZUtils::kSuccess;
    }
    int frames = 0;
    int lastFrame = 0;
    float lastStep = 0.0f; // the frame's time step
    std::vector<int32_t> states;
    Frame firstFrame;
    float loaderSlice = 0.0f; // the Screen's, at the second frame
    ZUtils::Ptr<HV::BrowserStartup> startup;
    std::function<void(int)> onFrame;
};

// The sections of the user's registry that the tests (the servers, the idle time) and
// the program (the installation root it runs in) write.
constexpr const char* kWrittenSections[] = {"Halvoran2", HV::kServersSection};

// Whether the user's registry holds the section.
bool hasSection(const char* section)
{
    ZUtils::CDefaultConfig config;
    ZUtils::Ptr<ZUtils::ConfigEntry> entry;
    return config && ZUtils::succeeded(config->openEntry(section, false, entry.put())) && entry;
}

// Removes the section from the user's registry, with its values.
void removeSection(const char* section)
{
    ZUtils::CDefaultConfig config;
    ZUtils::Ptr<ZUtils::ConfigEntry> top;
    if (config && ZUtils::succeeded(config->openEntry("", false, top.put())) && top)
        top->removeChild(section);
}

class MainProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(uris && application);
        for (const char* section : kWrittenSections)
            if (!hasSection(section))
                madeSections.push_back(section);
        previousRoot = uris->getRoot() ? uris->getRoot() : "";
        ASSERT_EQ(mkdir((root / "data").c_str(), 0700), 0);
        ASSERT_EQ(uris->setRoot(root.path().c_str()), ZUtils::kSuccess);
        ticks->addListener(watch.get(), 0, 0.0f, 0, 0);
        ContentDouble::aborts = 0;
        if (usesContentDouble())
            content.emplace(HV::CContentManager::kCLSID, "HV::CContentManager", "Content manager", "mainprogram_tests");
    }
    void TearDown() override
    {
        ticks->removeListener(watch.get());
        uris->setRoot(previousRoot.c_str());
        // The registry as the test found it: a test run after it in the same home (one
        // run alone again after a shell run) reads no root, servers or idle time of this
        // one's.
        for (const char* section : madeSections)
            if (hasSection(section))
                removeSection(section);
    }

    // An application database holding the start-up object and a navigator, closed
    // again so that the program opens it.
    void makeApplicationDatabase(const char* name, const char* sceneScript = nullptr)
    {
        ZStore::CDatabaseManager databases;
        ZUtils::Ptr<ZStore::Database> database =
            ZStore::CDatabase((std::string("root:/data/") + name + ".z2").c_str(), ZStore::ReadWrite);
        ASSERT_TRUE(database);
        {
            ZUtils::Ptr<ZUtils::Unknown> startup, navigator;
            ASSERT_EQ(database->createObject(0, HV::kBrowserStartupName, HV::kBrowserStartupClass,
                                             ZUtils::Unknown::kIID, startup.putVoid()),
                      ZUtils::kSuccess);
            ASSERT_EQ(database->createObject(0, "Navigator", HV::CNavigator::kCLSID, ZUtils::Unknown::kIID,
                                             navigator.putVoid()),
                      ZUtils::kSuccess);
            if (sceneScript) {
                ZUtils::Ptr<ZStore::Clip> clip;
                ASSERT_EQ(
                    database->createObject(0, "navigator", ZStore::CClip::kCLSID, ZStore::Clip::kIID, clip.putVoid()),
                    ZUtils::kSuccess);
                ZUtils::Ptr<ZIO::WriteStream> out;
                ASSERT_EQ(clip->openWrite(0, out.put()), ZUtils::kSuccess);
                uint32_t written = 0;
                ASSERT_EQ(out->write(sceneScript, uint32_t(strlen(sceneScript)), &written, true), ZUtils::kSuccess);
            }
        }
        ASSERT_EQ(database->flush(), ZUtils::kSuccess);
        databases->disconnect(database.get());
    }

    // The content manager's double stands in for the content unless a test brings the
    // real content in.
    virtual bool usesContentDouble() const { return true; }

    // Runs the shell's application in this process: its end shuts the process's work
    // queue down, so each later test of the process runs again alone in a new one.
    ZUtils::Result runMode(std::vector<std::string> arguments, int frames)
    {
        ZSceneTest::shellHostRanHere() = true;
        watch->lastFrame = frames;
        arguments.insert(arguments.begin(), "halvoran");
        std::vector<const char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(argument.c_str());
        application->setArguments(int(argv.size()), argv.data());
        mode = ZUtils::make<HV::HalvoranApplication>();
        application->setMode(mode.get());
        ZUtils::Result result = application->init();
        if (ZUtils::succeeded(result))
            result = application->processArguments();
        // The shell finds the installation's root as it starts: the test's is set after.
        uris->setRoot(root.path().c_str());
        if (ZUtils::succeeded(result))
            result = application->run();
        return result;
    }

    ZTest::TempFolder root;
    std::string previousRoot;
    std::vector<const char*> madeSections; // the registry's, missing before the test
    ZIO::CURIManager uris;
    ZMessage::CTickBroadcaster ticks;
    ZUtils::Ptr<FrameWatch> watch = ZUtils::make<FrameWatch>();
    ZShell::CApplication application;
    ZUtils::Ptr<HV::HalvoranApplication> mode;
    std::optional<ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<ContentDouble>>> content;
};

// The navigator of the test's database has no scene set-up script, so it never
// finishes preparing: the start-up waits in its last state but one. Nothing of the
// scene draws yet (no menu data, no planet): the first frame is the Screen's clear
// colour over the whole window.
TEST_F(MainProgramTest, RunsTheStartUpStatesInOrderOnOpenGLOffscreen)
{
    if (ZSceneTest::ranApartAfterAShellRun())
        return;
    makeApplicationDatabase("halvoran");
    ZTest::LogRecorder log;
    EXPECT_EQ(runMode({"--fullscreen=false"}, 12), ZUtils::kSuccess) << log.matching("");
    // The window's "active" message, kind 1 like the quit message, did not end the run.
    EXPECT_EQ(watch->frames, 12);
    EXPECT_EQ(watch->states, (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(watch->loaderSlice, 0.01f) << "the Screen's sleep while background work is queued";
    // Quitting cut the content's fetching short.
    EXPECT_EQ(ContentDouble::aborts, 1);
    const Frame& frame = watch->firstFrame;
    ASSERT_EQ(frame.pixels.size(), size_t(320) * 200);
    for (const Rgba& pixel : frame.pixels)
        ASSERT_EQ(pixel, (Rgba{0, 0, 0, 255}));
    writePng(frame, "mainprogram_first_frame.png");
}

// With a scene set-up script the navigator finishes preparing: the start-up hands it
// to the menu system and stops.
TEST_F(MainProgramTest, HandsTheNavigatorToTheMenuOnceItHasSetItsSceneUp)
{
    if (ZSceneTest::ranApartAfterAShellRun())
        return;
    makeApplicationDatabase("halvoran", "void fixScene() {}\n");
    ZTest::LogRecorder log;
    EXPECT_EQ(runMode({"--fullscreen=false"}, 12), ZUtils::kSuccess) << log.matching("");
    EXPECT_EQ(watch->states, (std::vector<int32_t>{0, 1, 2, 3, 4})) << log.matching("");
}

// The opacity of the menu system's control with the command symbol (0 without it).
float controlAlpha(uint32_t symbol)
{
    ZUtils::Ptr<HV::UIManager> ui(HV::kUIManagerClass);
    ZUtils::Ptr<HV::UIControlContainer> root;
    ZUtils::Ptr<HV::UIControl> control;
    if (!ui || ZUtils::failed(ui->getRootControl(root.put())) || !root ||
        ZUtils::failed(root->findControl(symbol, control.put())) || !control)
        return 0.0f;
    return HV::getUIFloat(control.get(), HV::UIAttrAlpha, 0.0f);
}

// The help page's opacity, as the menu system shows it.
float helpPageAlpha()
{
    return controlAlpha(HV::PageHelp);
}

// F1, pressed and released on the keyboard (the DirectInput layer the window feeds),
// reaches the navigator, which opens the menu's help page.
TEST_F(MainProgramTest, AnInjectedKeyOpensTheMenusHelpPage)
{
    if (ZSceneTest::ranApartAfterAShellRun())
        return;
    makeApplicationDatabase("halvoran", "void fixScene() {}\n");
    constexpr uint32_t kScanF1 = 0x3B;
    constexpr int kPress = 20;
    std::vector<float> alphas; // after each frame step's start
    watch->onFrame = [&](int frame) {
        alphas.push_back(helpPageAlpha());
        if (frame == kPress || frame == kPress + 1)
            ZDInput::directInput().keyboard()->setButton(kScanF1, frame == kPress);
    };
    ZTest::LogRecorder log;
    EXPECT_EQ(runMode({"--fullscreen=false"}, kPress + 6), ZUtils::kSuccess) << log.matching("");
    ASSERT_EQ(alphas.size(), size_t(kPress + 6));
    for (int frame = 1; frame <= kPress + 1; ++frame)
        EXPECT_EQ(alphas[frame - 1], 0.0f) << "frame " << frame;
    EXPECT_EQ(alphas.back(), 1.0f) << "opened on the release";
}

// The window's events as SDL queues them: the window the program draws into.
uint32_t programWindow()
{
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    return window ? SDL_GetWindowID(window) : 0;
}

// The program's window closed, as by its close button.
void pushClose()
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    event.window.windowID = programWindow();
    SDL_PushEvent(&event);
}

void pushKey(uint32_t window, SDL_Scancode key, bool down)
{
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = window;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = key;
    event.key.keysym.sym = SDL_GetKeyFromScancode(key);
    SDL_PushEvent(&event);
}

// F1 tapped on the program's window (pressed and released between two frames, as a
// quick tap is) reaches the navigator through the window system, the window's input
// feed and the keyboard: the help page opens.
TEST_F(MainProgramTest, AKeyTappedOnTheWindowOpensTheMenusHelpPage)
{
    if (ZSceneTest::ranApartAfterAShellRun())
        return;
    makeApplicationDatabase("halvoran", "void fixScene() {}\n");
    constexpr int kPress = 20;
    float alpha = -1.0f;
    uint32_t window = 0;
    watch->onFrame = [&](int frame) {
        if (frame == kPress) {
            window = programWindow();
            pushKey(window, SDL_SCANCODE_F1, true);
            pushKey(window, SDL_SCANCODE_F1, false);
        }
        alpha = helpPageAlpha();
    };
    ZTest::LogRecorder log;
    EXPECT_EQ(runMode({"--fullscreen=false"}, kPress + 6), ZUtils::kSuccess) << log.matching("");
    EXPECT_NE(window, 0u);
    EXPECT_EQ(alpha, 1.0f);
}

// The window's close (its close button) ends the run at once.
TEST_F(MainProgramTest, ClosingTheWindowEndsTheRun)
{
    if (ZSceneTest::ranApartAfterAShellRun())
        return;
    makeApplicationDatabase("halvoran", "void fixScene() {}\n");
    constexpr int kClose = 10, kFrameLimit = 40;
    watch->onFrame = [&](int frame) {
        if (frame != kClose)
            return;
        pushClose();
    };
    ZTest::LogRecorder log;
    EXPECT_EQ(runMode({"--fullscreen=false"}, kFrameLimit), ZUtils::kSuccess) << log.matching("");
    EXPECT_LE(watch->frames, kClose + 2) << "ended by the close";
}

// The navigator's states the test passes through.
constexpr uint32_t kStarting = 0x1000006, kLoading = 0x1000007, kInteractive = 0x1000008, kAttract = 0x1000009,
                   kFading = 0x100000B;

// The navigator's machine, as the application database holds it (none before it loads).
ZUtils::Ptr<HV::StateMachine> navigatorMachine()
{
    return ZStore::findNamedObject<HV::StateMachine>("Navigator");
}

// The attract show starts on a shot that places the camera and plays nothing; Z, pressed
// and released (navigation), switches to exploration. Left alone for the idle time of
// the settings, exploration fades to black and returns to the attract show.
TEST_F(MainProgramTest, ExplorationLeftIdleReturnsToTheAttractShowAfterTheConfiguredTime)
{
    if (ZSceneTest::ranApartAfterAShellRun())
        return;
    constexpr float kIdleSeconds = 1.0f;
    ZUtils::Ptr<HV::HVRegistryConfig> settings(HV::kHVRegistryConfigClass);
    ASSERT_TRUE(settings && settings->setInt("IdleAttractSeconds", int32_t(kIdleSeconds), "Halvoran2"));
    ZUtils::Ptr<HV::AttractShotSelector> selector(HV::kAttractShotSelectorClass);
    ZUtils::Ptr<HV::AttractShot> startingShot(HV::CAttractShot::kCLSID);
    ZShowPlan::CTimelinePlan plan;
    ZUtils::Ptr<HV::Clickable> earth(HV::CClickable::kCLSID);
    ASSERT_TRUE(selector && startingShot && plan && earth);
    ASSERT_EQ(startingShot->setShowPlan(plan.get()), ZUtils::kSuccess);
    ASSERT_EQ(selector->setStartingShot(startingShot.get(), earth.get()), ZUtils::kSuccess);
    makeApplicationDatabase("halvoran", "void fixScene() {}\n");

    constexpr uint32_t kScanZ = 0x2C;
    constexpr int kFrameLimit = 20000;
    std::vector<uint32_t> states;
    int pressed = 0;           // the frame Z went down
    float idleSeconds = -1.0f; // frame time after the release while exploring
    watch->onFrame = [&](int frame) {
        ZUtils::Ptr<HV::StateMachine> machine = navigatorMachine();
        const uint32_t state = machine ? machine->getCurrentState() : 0;
        if (states.empty() || states.back() != state)
            states.push_back(state);
        if (state == kAttract && !pressed) {
            pressed = frame;
            ZDInput::directInput().keyboard()->setButton(kScanZ, true);
        } else if (pressed && frame == pressed + 1) {
            ZDInput::directInput().keyboard()->setButton(kScanZ, false);
            idleSeconds = 0.0f;
        } else if (state == kInteractive && idleSeconds >= 0.0f) {
            idleSeconds += watch->lastStep;
        }
        if (pressed && state == kAttract && frame > pressed + 1)
            watch->lastFrame = frame; // back in the show: quit
    };
    ZTest::LogRecorder log;
    EXPECT_EQ(runMode({"--fullscreen=false"}, kFrameLimit), ZUtils::kSuccess) << log.matching("");
    selector->setStartingShot(nullptr, nullptr);
    const std::vector<uint32_t> expected{kStarting, kLoading, kAttract, kInteractive, kFading, kAttract};
    EXPECT_EQ(states, expected) << log.matching("");
    EXPECT_GT(idleSeconds, kIdleSeconds) << "not before the idle time";
    EXPECT_LT(watch->frames, kFrameLimit);
}

// With "--screensaver" the first input ends the run (the screen-saver launcher then
// returns); without it the same key leaves the run going.
TEST_F(MainProgramTest, InScreenSaverModeTheFirstKeyEndsTheRun)
{
    if (ZSceneTest::ranApartAfterAShellRun())
        return;
    constexpr uint32_t kScanSpace = 0x39;
    constexpr int kPress = 20, kFrameLimit = 40;
    for (bool screenSaver : {true, false}) {
        SCOPED_TRACE(screenSaver);
        makeApplicationDatabase(screenSaver ? "saver" : "explorer", "void fixScene() {}\n");
        watch->frames = 0;
        watch->onFrame = [&](int frame) {
            if (frame == kPress || frame == kPress + 1)
                ZDInput::directInput().keyboard()->setButton(kScanSpace, frame == kPress);
        };
        ZTest::LogRecorder log;
        std::vector<std::string> arguments{"--fullscreen=false",
                                           std::string("--database=") + (screenSaver ? "saver" : "explorer")};
        if (screenSaver)
            arguments.push_back("--screensaver");
        EXPECT_EQ(runMode(arguments, kFrameLimit), ZUtils::kSuccess) << log.matching("");
        if (screenSaver) {
            EXPECT_GE(watch->frames, kPress);
            EXPECT_LE(watch->frames, kPress + 2) << "ended by the key";
        } else {
            EXPECT_EQ(watch->frames, kFrameLimit);
        }
    }
}

// The window's size, as the Screen's scene context has it.
std::pair<uint32_t, uint32_t> windowExtent()
{
    ZScene::CScreen screen;
    ZUtils::Ptr<ZScene::SceneContext> context;
    float width = 0.0f, height = 0.0f;
    if (screen && ZUtils::succeeded(screen->getSceneContext(context.put())) && context)
        context->getExtent(width, height);
    return {uint32_t(width), uint32_t(height)};
}

bool isDark(const Rgba& pixel)
{
    return pixel[0] < 8 && pixel[1] < 8 && pixel[2] < 8;
}

bool isNear(const Rgba& pixel, const float (&colour)[3])
{
    for (int i = 0; i < 3; ++i)
        if (std::abs(int(pixel[i]) - int(colour[i] * 255.0f + 0.5f)) > 12)
            return false;
    return true;
}

// The demo planet's application database and the main program's shader profiles, as
// the build made them, with the demo's clips served on 127.0.0.1 as the application's
// chunk server: the start-up object hands the navigator to the menu, the stored planet
// loads into the navigator's zone, follows the navigator's camera at orbit (three radii
// from its centre) and fetches its clips. The first frame that shows the planet has
// its lit, coloured ground in the middle of the window under the atmosphere, whose rim
// glows sky blue at the disc's edge, the dark sky in the corners on the right and at
// the bottom, and the menu's logo at its place in the top left corner. The planet
// brought its sea along (its level, its waves' size, its sun), drawn with the ocean's
// class of the profile, and the profile database holds the profile of the sea's sky.
// The Screen clears the window after presenting it, so the test keeps what was drawn
// (no clearing) and reads it back at the start of the next frame.
TEST_F(MainProgramTest, ShowsTheDemoPlanetFromOrbitWithTheMenusLogo)
{
    if (ZSceneTest::ranApartAfterAShellRun())
        return;
    namespace fs = std::filesystem;
    for (const char* name : {"halvoran.z2", "profile-glsl.z2", "datacreators_profile-glsl.z2"})
        fs::copy_file(fs::path(Z_BROWSER_DATA_FOLDER) / name, fs::path(root / "data") / name);
    DemoPlanet::ChunkServer server(Z_DEMO_PLANET_FOLDER "/clips", root / "access.log");
    ASSERT_TRUE(server.start());
    ZUtils::Ptr<HV::HVRegistryConfig> settings(HV::kHVRegistryConfigClass);
    ASSERT_TRUE(settings && settings->setString("ChunkServers", server.url().c_str(), HV::kServersSection));

    constexpr int kFrameLimit = 600;
    Frame shown;
    ZUtils::Ptr<HV::Planet> planet;
    ZUtils::Ptr<ZRender::ShaderProfile> seaSkyProfile;
    bool menuHidden = false;
    watch->onFrame = [&](int frame) {
        ZScene::CScreen screen;
        screen->setClearFlags(0);
        // Without content the navigator stays in its loading state, under the menu's
        // splash: once the menu has the navigator, it is faded out as the navigator
        // does when it leaves that state.
        if (!menuHidden && !watch->states.empty() && watch->states.back() == 4) {
            ZUtils::Ptr<HV::HalvoranUI> menu(HV::kHalvoranUIClass);
            menuHidden = bool(menu);
            if (menu)
                menu->hideMenu();
        }
        const auto [width, height] = windowExtent();
        // The disc around the middle all drawn: on a loaded machine the ground's chunks
        // come in over several frames.
        auto discDrawn = [&, width = width, height = height] {
            for (int dx : {-1, 0, 1})
                for (int dy : {-1, 0, 1})
                    if (isDark(readPixel(uint32_t(int(width / 2) + dx * int(height / 12)),
                                         uint32_t(int(height / 2) + dy * int(height / 12)), height)))
                        return false;
            return true;
        };
        if (frame < 2 || controlAlpha(HV::MenuPanel) > 0.0f || !discDrawn())
            return;
        shown = readFrame(width, height);
        planet = ZStore::findNamedObject<HV::Planet>("DemoPlanet");
        seaSkyProfile = ZStore::findNamedObject<ZRender::ShaderProfile>("ocean-envmap-profile");
        watch->lastFrame = frame;
    };
    ZTest::LogRecorder log;
    EXPECT_EQ(runMode({"--fullscreen=false"}, kFrameLimit), ZUtils::kSuccess) << log.matching("");
    EXPECT_EQ(watch->states, (std::vector<int32_t>{0, 1, 2, 3, 4})) << log.matching("");
    // The profile has every shader class the scene draws with (the markup's hoop and
    // pole among them).
    EXPECT_EQ(log.count("Can't resolve shader class"), 0u) << log.matching("Can't resolve shader class");
    // A healthy start reports no error: no Direct3D device is the expected way to
    // OpenGL here, and what is optional may be missing.
    std::string errors;
    for (const ZTest::LogRecorder::Message& message : log.messages)
        if (message.level == ZUtils::kLogError)
            errors += message.category + "|" + message.text + "\n";
    EXPECT_EQ(errors, "");
    ASSERT_FALSE(shown.pixels.empty()) << "no frame showed the planet; " << log.matching("");
    ASSERT_TRUE(planet);
    // The camera's place is given in the planet's radius at its sea level.
    const ZMath::Vec3<float> eye = *planet->getCameraPosition() * planet->getRadius();
    EXPECT_NEAR(eye.x, 0.0f, 0.1f);
    EXPECT_NEAR(eye.y, 0.0f, 0.1f);
    EXPECT_NEAR(eye.z, 3.0f * DemoPlanet::kRadius, 0.1f)
        << "three of the body's radii from the centre, on the sun's side";
    // The sea loaded with the planet as the demo's view sets it up: halfway up the
    // height range, with the small waves it was stored with, drawn by the profile's
    // ocean class under the planet's sun.
    EXPECT_EQ(planet->getBaseRadius(), 0.5f);
    ZUtils::Ptr<ZUtils::Unknown> found;
    ZUtils::Ptr<HV::OceanRenderer> ocean;
    ASSERT_EQ(planet->findGlobalRenderer(HV::OceanRenderer::kIID, found.put()), ZUtils::kSuccess);
    ASSERT_EQ(ocean.query(found.get()), ZUtils::kSuccess);
    EXPECT_TRUE(ocean->isEnabled());
    EXPECT_EQ(ocean->getWaveBaseSize(), 0.2f);
    ZUtils::Ptr<ZRender::Shader> seaShader;
    ocean->getSource(seaShader.put());
    EXPECT_TRUE(seaShader) << "the sea was scheduled with its ocean shader";
    ZUtils::Ptr<HV::Star> sun;
    planet->getSun(sun.put());
    EXPECT_TRUE(sun);
    EXPECT_TRUE(seaSkyProfile) << "the profile the sea's sky is drawn with";
    writePng(shown, "mainprogram_demo_planet.png");

    const uint32_t width = shown.width, height = shown.height;
    auto at = [&](uint32_t x, uint32_t y) { return shown.pixels[size_t(y) * width + x]; };
    // The planet's disc (a third of the window's height across) around the middle.
    for (int dx : {-1, 0, 1})
        for (int dy : {-1, 0, 1}) {
            const Rgba ground =
                at(uint32_t(int(width / 2) + dx * int(height / 12)), uint32_t(int(height / 2) + dy * int(height / 12)));
            EXPECT_FALSE(isDark(ground)) << dx << ", " << dy;
            EXPECT_LT(std::min({ground[0], ground[1], ground[2]}), 200) << "not the menu's white " << dx << ", " << dy;
        }
    for (auto [x, y] : {std::pair{width - 4, 4u}, std::pair{width - 4, height - 4}, std::pair{4u, height - 4}})
        EXPECT_TRUE(isDark(at(x, y))) << x << ", " << y;
    // The atmosphere's rim on the sunlit limb, the last lit pixels of the middle row at
    // one end: brighter and bluer than the ground it lies over.
    uint32_t right = width - 1, left = 0;
    while (right > width / 2 && isDark(at(right, height / 2)))
        --right;
    while (left < width / 2 && isDark(at(left, height / 2)))
        ++left;
    bool rim = false;
    for (uint32_t d = 0; d <= 16; ++d)
        for (const Rgba& sky : {at(right - d, height / 2), at(left + d, height / 2)})
            rim = rim || (sky[2] > 200 && sky[1] > 150 && sky[2] > sky[0] + 50);
    EXPECT_TRUE(rim) << "no rim inside " << left << " and " << right;
    // The logo: 80 x 80 at (10, 10), its disc of the logo's colour around the middle (the
    // turning mark stays farther out).
    for (auto [x, y] : {std::pair{50u, 50u}, std::pair{40u, 50u}, std::pair{50u, 60u}})
        EXPECT_TRUE(isNear(at(x, y), DemoPlanet::kLogoColour)) << x << ", " << y;
}

// The width of the planet's disc across the frame's middle row: its lit pixels there.
uint32_t discWidth(const Frame& frame)
{
    uint32_t lit = 0;
    for (uint32_t x = 0; x < frame.width; ++x)
        lit += isDark(frame.pixels[size_t(frame.height / 2) * frame.width + x]) ? 0 : 1;
    return lit;
}

// The demo planet with its content served as well: the infospace's root description
// names the starting shot and the attract shots, so the navigator leaves its loading
// state for the attract show. The menu's loading page fades away (drawn grey over the
// sky while it fades), and the starting
// shot, played on, flies the camera toward the planet: a later frame shows the disc
// wider. The idle time is short, as exploration left alone would return to the show.
class DemoPlanetWithContent : public MainProgramTest {
protected:
    bool usesContentDouble() const override { return false; }

    // The demo's databases in the run's data folder, its clips served by `server` and
    // the content asked of `contentUrl`.
    void serveDemoWithContentFrom(DemoPlanet::ChunkServer& server, const std::string& contentUrl)
    {
        namespace fs = std::filesystem;
        for (const char* name : {"halvoran.z2", "profile-glsl.z2", "datacreators_profile-glsl.z2"})
            fs::copy_file(fs::path(Z_BROWSER_DATA_FOLDER) / name, fs::path(root / "data") / name);
        ASSERT_TRUE(server.start());
        ZUtils::Ptr<HV::HVRegistryConfig> settings(HV::kHVRegistryConfigClass);
        ASSERT_TRUE(settings && settings->setString("ChunkServers", server.url().c_str(), HV::kServersSection) &&
                    settings->setString("ContentServer", contentUrl.c_str(), HV::kServersSection));
    }

    // Runs the mode until a frame read back while exploring, the menu gone and `ready`
    // holding, is `done`; the last frame read (none when exploration never showed).
    Frame runUntilExploringFrame(int frameLimit, const ZTest::LogRecorder& log, const std::function<bool()>& ready,
                                 const std::function<bool(const Frame&)>& done)
    {
        int32_t clearFlags = -1; // the Screen's own while a frame is kept, else -1
        Frame shown;
        watch->onFrame = [&](int frame) {
            ZScene::CScreen screen;
            if (clearFlags >= 0) {
                const auto [width, height] = windowExtent();
                shown = readFrame(width, height);
                screen->setClearFlags(clearFlags);
                clearFlags = -1;
                if (done(shown))
                    watch->lastFrame = frame;
                return;
            }
            ZUtils::Ptr<HV::StateMachine> machine = navigatorMachine();
            if (frame >= 2 && machine && machine->getCurrentState() == kInteractive &&
                controlAlpha(HV::MenuPanel) == 0.0f && ready()) {
                clearFlags = screen->getClearFlags();
                screen->setClearFlags(0);
            }
        };
        EXPECT_EQ(runMode({"--fullscreen=false"}, frameLimit), ZUtils::kSuccess) << log.matching("");
        return shown;
    }
};

TEST_F(DemoPlanetWithContent, TheLoadingPageGoesAndTheAttractShowMovesTheCamera)
{
    if (ZSceneTest::ranApartAfterAShellRun())
        return;
    namespace fs = std::filesystem;
    for (const char* name : {"halvoran.z2", "profile-glsl.z2", "datacreators_profile-glsl.z2"})
        fs::copy_file(fs::path(Z_BROWSER_DATA_FOLDER) / name, fs::path(root / "data") / name);
    DemoPlanet::ChunkServer server(Z_DEMO_PLANET_FOLDER "/clips", root / "access.log", Z_DEMO_PLANET_FOLDER "/content");
    ASSERT_TRUE(server.start());
    ZUtils::Ptr<HV::HVRegistryConfig> settings(HV::kHVRegistryConfigClass);
    ASSERT_TRUE(settings && settings->setString("ChunkServers", server.url().c_str(), HV::kServersSection) &&
                settings->setString("ContentServer", server.contentUrl().c_str(), HV::kServersSection) &&
                settings->setInt("IdleAttractSeconds", 1, "Halvoran2"));

    // Seconds into the show: the first frame once the menu has faded, the second later.
    // The Screen clears the window after presenting it: the frame to be read is drawn
    // without that clearing (over the cleared frame before it) and read at the start of
    // the next frame step.
    constexpr float kFadedSeconds = 1.0f, kFirstSeconds = 2.0f, kSecondSeconds = 5.0f;
    constexpr int kFrameLimit = 600;
    std::vector<uint32_t> states;
    float showSeconds = -1.0f;
    int32_t clearFlags = -1; // the Screen's own while a frame is kept, else -1
    Frame first, second;
    std::vector<float> fading; // the menu panel's opacity while the menu fades out, every other frame
    watch->onFrame = [&](int frame) {
        ZScene::CScreen screen;
        ZUtils::Ptr<HV::StateMachine> machine = navigatorMachine();
        const uint32_t state = machine ? machine->getCurrentState() : 0;
        if (states.empty() || states.back() != state)
            states.push_back(state);
        if (state != kAttract)
            return;
        showSeconds = showSeconds < 0.0f ? 0.0f : showSeconds + watch->lastStep;
        const auto [width, height] = windowExtent();
        if (clearFlags >= 0 && showSeconds < kFadedSeconds) {
            fading.push_back(controlAlpha(HV::MenuPanel));
            screen->setClearFlags(clearFlags);
            clearFlags = -1;
        } else if (clearFlags >= 0) {
            (first.pixels.empty() ? first : second) = readFrame(width, height);
            screen->setClearFlags(clearFlags);
            clearFlags = -1;
            if (!second.pixels.empty())
                watch->lastFrame = frame;
        } else if (showSeconds < kFadedSeconds ||
                   showSeconds >= (first.pixels.empty() ? kFirstSeconds : kSecondSeconds)) {
            clearFlags = screen->getClearFlags();
            screen->setClearFlags(0);
        }
    };
    ZTest::LogRecorder log;
    EXPECT_EQ(runMode({"--fullscreen=false"}, kFrameLimit), ZUtils::kSuccess) << log.matching("");
    EXPECT_EQ(log.count("Set starting shot action. Shot: DemoPlanetApproach Clickable: DemoPlanetClickable"), 1u)
        << log.matching("content");
    ASSERT_GE(states.size(), 3u) << log.matching("");
    EXPECT_EQ(std::vector<uint32_t>(states.begin(), states.begin() + 3),
              (std::vector<uint32_t>{kStarting, kLoading, kAttract}));
    ASSERT_FALSE(second.pixels.empty()) << "the show did not run long enough; " << log.matching("");
    writePng(first, "mainprogram_attract_first.png");
    writePng(second, "mainprogram_attract_second.png");

    const uint32_t width = first.width, height = first.height;
    // The menu fades out over a second as the show starts: the splash that covered the
    // screen is drawn with the menu panel's opacity on its way from 1 to 0.
    EXPECT_TRUE(std::any_of(fading.begin(), fading.end(), [](float alpha) { return alpha > 0.0f && alpha < 1.0f; }))
        << fading.size() << " samples";
    // The splash covered the screen: the sky shows now beside and below the logo.
    for (auto [x, y] : {std::pair{width / 4, height / 4}, std::pair{width / 2 - 8, 8u}, std::pair{8u, height / 3}})
        EXPECT_TRUE(isDark(first.pixels[size_t(y) * width + x])) << x << ", " << y;
    // The planet in the middle, nearer in the later frame.
    EXPECT_FALSE(isDark(first.pixels[size_t(height / 2) * width + width / 2]));
    EXPECT_GT(discWidth(second), discWidth(first) + width / 50) << discWidth(first);
    // The fetched content is kept in the program's own folder below the user's data
    // folder, not loose in it.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const fs::path userData =
        dataHome && dataHome[0] == '/' ? fs::path(dataHome) : fs::path(std::getenv("HOME")) / ".local/share";
    EXPECT_TRUE(fs::exists(userData / "halvoran" / "UniverseClickable.yaml")) << userData;
    EXPECT_FALSE(fs::exists(userData / "UniverseClickable.yaml")) << userData;
}

// The loopback port of a socket that takes connections and never answers them.
struct HungServer {
    HungServer()
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && listen(fd, 16) == 0 &&
            getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/content/";
    }
    ~HungServer() { close(fd); }
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    std::string url;
};

// The demo's databases in the run's data folder, the demo's clips served by `server` and
// the content asked of `hung`, which never answers.
void serveWithHungContent(const ZTest::TempFolder& root, DemoPlanet::ChunkServer& server, const HungServer& hung)
{
    namespace fs = std::filesystem;
    for (const char* name : {"halvoran.z2", "profile-glsl.z2", "datacreators_profile-glsl.z2"})
        fs::copy_file(fs::path(Z_BROWSER_DATA_FOLDER) / name, fs::path(root / "data") / name);
    ASSERT_TRUE(server.start());
    ASSERT_FALSE(hung.url.empty());
    ZUtils::Ptr<HV::HVRegistryConfig> settings(HV::kHVRegistryConfigClass);
    ASSERT_TRUE(settings && settings->setString("ChunkServers", server.url().c_str(), HV::kServersSection) &&
                settings->setString("ContentServer", hung.url.c_str(), HV::kServersSection));
}

// A content server that takes the connection and never answers: closing the window
// while the content waits for it ends the run at once (the answer wait is 60 s).
TEST_F(DemoPlanetWithContent, ClosingTheWindowDuringAHungContentFetchEndsTheRunAtOnce)
{
    if (ZSceneTest::ranApartAfterAShellRun())
        return;
    DemoPlanet::ChunkServer server(Z_DEMO_PLANET_FOLDER "/clips", root / "access.log", "");
    HungServer hung;
    ASSERT_NO_FATAL_FAILURE(serveWithHungContent(root, server, hung));
    // Closed once the root description is being asked for (and a few frames in).
    constexpr int kFirstClose = 20, kFrameLimit = 2000;
    using Clock = std::chrono::steady_clock;
    std::optional<Clock::time_point> closedAt;
    int closedFrame = 0;
    ZTest::LogRecorder log;
    watch->onFrame = [&](int frame) {
        if (closedAt || frame < kFirstClose || log.count("Getting file UniverseClickable.yaml") == 0)
            return;
        pushClose();
        closedAt = Clock::now();
        closedFrame = frame;
    };
    EXPECT_EQ(runMode({"--fullscreen=false"}, kFrameLimit), ZUtils::kSuccess) << log.matching("");
    const Clock::time_point ended = Clock::now();
    ASSERT_TRUE(closedAt) << "the content was never asked for; " << log.matching("content");
    EXPECT_LE(watch->frames, closedFrame + 2) << "ended by the close";
    EXPECT_LT(std::chrono::duration<double>(ended - *closedAt).count(), 10.0)
        << "the run waited for the content server";
}

// Every clip of the demo cached and the chunk server hung: the first use of a cached
// clip asks the server whether its copy is newer, a question that is never answered.
// Closing the window once the server has been asked ends the run at once (the answer
// wait is 60 s), though the check waits on the server still.
TEST_F(DemoPlanetWithContent, ClosingTheWindowWhileACachedClipIsCheckedOnAHungServerEndsTheRunAtOnce)
{
    if (ZSceneTest::ranApartAfterAShellRun())
        return;
    namespace fs = std::filesystem;
    DemoPlanet::ChunkServer content(Z_DEMO_PLANET_FOLDER "/clips", root / "access.log", "");
    HungServer hung;
    ASSERT_FALSE(hung.url.empty());
    ASSERT_NO_FATAL_FAILURE(serveDemoWithContentFrom(content, content.url()));
    ZUtils::Ptr<HV::HVRegistryConfig> settings(HV::kHVRegistryConfigClass);
    ASSERT_TRUE(settings && settings->setString("ChunkServers", hung.url.c_str(), HV::kServersSection));
    const fs::path cache = fs::path(root.path()) / "data/cache/lru1";
    fs::create_directories(cache);
    for (const auto& entry : fs::directory_iterator(Z_DEMO_PLANET_FOLDER "/clips"))
        fs::copy_file(entry.path(), cache / entry.path().filename());
    constexpr int kFrameLimit = 4000;
    using Clock = std::chrono::steady_clock;
    std::optional<Clock::time_point> closedAt;
    std::vector<int> asked; // the connections the hung server took, never answered
    ZTest::LogRecorder log;
    watch->onFrame = [&](int) {
        pollfd waiting{hung.fd, POLLIN, 0};
        if (closedAt || poll(&waiting, 1, 0) != 1)
            return;
        asked.push_back(accept4(hung.fd, nullptr, nullptr, SOCK_CLOEXEC));
        pushClose();
        closedAt = Clock::now();
    };
    EXPECT_EQ(runMode({"--fullscreen=false"}, kFrameLimit), ZUtils::kSuccess) << log.matching("");
    const Clock::time_point ended = Clock::now();
    for (int connection : asked)
        close(connection);
    ASSERT_TRUE(closedAt) << "the chunk server was never asked; " << log.matching("");
    EXPECT_LT(std::chrono::duration<double>(ended - *closedAt).count(), 10.0) << "the run waited for the chunk server";
}

// The http exchanges' answer wait for a test, set back to its default after it.
class AnswerWait {
public:
    explicit AnswerWait(double seconds) { set(seconds); }
    ~AnswerWait() { set(ZNet::HTTPTimeouts::kDefaultAnswer); }
    AnswerWait(const AnswerWait&) = delete;
    AnswerWait& operator=(const AnswerWait&) = delete;

private:
    static void set(double seconds)
    {
        ZUtils::Ptr<ZNet::HTTPTimeouts> timeouts(ZNet::kHTTPProtocolClass);
        ASSERT_TRUE(timeouts);
        timeouts->setTimeouts(seconds, 0.0, 0.0);
    }
};

// While the content server takes the connection and never answers, the menu's logo
// shows while loading, and once the planet has loaded it shows for exploration, its
// sunlit side in view, while the content still waits for its first answer: the
// content's wait holds back no other loading, and without the content's starting shot
// the camera is placed as the show's first view would be. The answer wait is made
// longer than any run, so that the planet must show while the content waits, however
// slowly the machine runs.
TEST_F(DemoPlanetWithContent, TheLogoAndThePlanetShowWhileTheContentServerHangs)
{
    if (ZSceneTest::ranApartAfterAShellRun())
        return;
    AnswerWait wait(3600.0);
    DemoPlanet::ChunkServer server(Z_DEMO_PLANET_FOLDER "/clips", root / "access.log", "");
    HungServer hung;
    ASSERT_NO_FATAL_FAILURE(serveWithHungContent(root, server, hung));
    bool logoWhileLoading = false, planetShown = false;
    size_t answersMissed = 0; // the exchanges that had given up waiting when the planet showed
    Frame exploring;
    constexpr int kFrameLimit = 3000;
    int32_t clearFlags = -1;
    ZTest::LogRecorder log;
    watch->onFrame = [&](int frame) {
        ZScene::CScreen screen;
        const auto [width, height] = windowExtent();
        if (clearFlags >= 0) {
            const Frame shown = readFrame(width, height);
            screen->setClearFlags(clearFlags);
            clearFlags = -1;
            auto at = [&, width = width](uint32_t x, uint32_t y) { return shown.pixels[size_t(y) * width + x]; };
            ZUtils::Ptr<HV::StateMachine> machine = navigatorMachine();
            const uint32_t state = machine ? machine->getCurrentState() : 0;
            if (!logoWhileLoading && state != kInteractive && isNear(at(50, 50), DemoPlanet::kLogoColour))
                logoWhileLoading = true;
            if (!planetShown && state == kInteractive && controlAlpha(HV::MenuPanel) == 0.0f &&
                !isDark(at(width / 2, height / 2))) {
                planetShown = true;
                answersMissed = log.count("No answer from");
                exploring = shown;
            }
            if (planetShown)
                watch->lastFrame = frame;
        } else if (frame >= 2 && frame % 4 == 0) {
            clearFlags = screen->getClearFlags();
            screen->setClearFlags(0);
        }
    };
    EXPECT_EQ(runMode({"--fullscreen=false"}, kFrameLimit), ZUtils::kSuccess) << log.matching("");
    ASSERT_TRUE(logoWhileLoading) << "the logo never showed while loading; " << log.matching("content");
    ASSERT_TRUE(planetShown) << "the planet never showed; " << log.matching("content");
    EXPECT_GE(log.count("Getting file UniverseClickable.yaml"), 1u) << "the content was never asked for";
    EXPECT_EQ(answersMissed, 0u) << "the planet showed only after the content's wait ended";
    writePng(exploring, "mainprogram_hung_content.png");
    // Exploration begins facing the planet's sunlit side: its sea and land are lit in
    // the middle of the disc (the night side shows a dark blue disc under a lit rim,
    // no channel above 70 there).
    uint32_t lit = 0, samples = 0;
    const uint32_t width = exploring.width, height = exploring.height;
    for (int dx = -4; dx <= 4; ++dx)
        for (int dy = -4; dy <= 4; ++dy, ++samples) {
            const Rgba& ground = exploring.pixels[size_t(int(height / 2) + dy * int(height / 40)) * width +
                                                  size_t(int(width / 2) + dx * int(height / 40))];
            lit += std::max({ground[0], ground[1], ground[2]}) > 100 ? 1 : 0;
        }
    EXPECT_GT(lit, samples * 3 / 4) << "the camera faces the night side";
}

// Relative luminance of a pixel (sRGB), 0 for black to 1 for white.
double luminance(const Rgba& pixel)
{
    auto linear = [](uint8_t value) {
        const double c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(pixel[0]) + 0.7152 * linear(pixel[1]) + 0.0722 * linear(pixel[2]);
}

// The data notice's label: 1000 wide, its top 150 under the middle, two lines.
constexpr uint32_t kNoticeWidth = 1000, kNoticeBelowCentre = 150, kNoticeRows = 40;

// The notice text's yellow, also where its edges blend with what is behind.
bool isNoticeText(const Rgba& pixel)
{
    return pixel[0] > pixel[2] + 16;
}

// The pixels of the notice's text in the frame.
uint32_t noticeTextPixels(const Frame& shown)
{
    uint32_t text = 0;
    const uint32_t left = (shown.width - kNoticeWidth) / 2, top = shown.height / 2 + kNoticeBelowCentre;
    for (uint32_t y = top; y < top + kNoticeRows && y < shown.height; ++y)
        for (uint32_t x = left; x < left + kNoticeWidth && x < shown.width; ++x)
            text += isNoticeText(shown.pixels[size_t(y) * shown.width + x]) ? 1 : 0;
    return text;
}

// A content server that does not have the root description: the notice stands under
// the middle of the screen over the planet, whose bright rim crosses its lines, on a
// dark band: every pixel of the notice's rows that is not the notice's yellow text is
// dark enough for the text to read (a contrast of 4.5 at least).
TEST_F(DemoPlanetWithContent, TheNoticeReadsOverThePlanetsRim)
{
    if (ZSceneTest::ranApartAfterAShellRun())
        return;
    DemoPlanet::ChunkServer server(Z_DEMO_PLANET_FOLDER "/clips", root / "access.log", "");
    ASSERT_NO_FATAL_FAILURE(serveDemoWithContentFrom(server, ""));
    // The content asked where the server has nothing; its address is known once it runs.
    std::string missing = server.url();
    missing.replace(missing.rfind("/chunks/"), 8, "/nothing/");
    ZUtils::Ptr<HV::HVRegistryConfig> settings(HV::kHVRegistryConfigClass);
    ASSERT_TRUE(settings && settings->setString("ContentServer", missing.c_str(), HV::kServersSection));
    constexpr int kFrameLimit = 3000;
    ZTest::LogRecorder log;
    const Frame shown = runUntilExploringFrame(
        kFrameLimit, log, [] { return true; }, [](const Frame&) { return true; });
    ASSERT_FALSE(shown.pixels.empty()) << "exploration never showed; " << log.matching("content");
    writePng(shown, "mainprogram_notice_over_the_planet.png");
    const Rgba text{255, 217, 102, 255};
    const double textLuminance = luminance(text);
    uint32_t textPixels = 0, litBehind = 0;
    const uint32_t left = (shown.width - kNoticeWidth) / 2, top = shown.height / 2 + kNoticeBelowCentre;
    double brightestBehind = 0.0;
    std::pair<uint32_t, uint32_t> brightestAt;
    for (uint32_t y = top; y < top + kNoticeRows && y < shown.height; ++y)
        for (uint32_t x = left; x < left + kNoticeWidth && x < shown.width; ++x) {
            const Rgba& pixel = shown.pixels[size_t(y) * shown.width + x];
            if (isNoticeText(pixel)) {
                ++textPixels;
                continue;
            }
            if (luminance(pixel) > brightestBehind) {
                brightestBehind = luminance(pixel);
                brightestAt = {x, y};
            }
            litBehind += isDark(pixel) ? 0 : 1;
        }
    EXPECT_GT(textPixels, 200u) << "no notice drawn; " << log.matching("content");
    EXPECT_GT(litBehind, 100u) << "the planet is not behind the notice";
    EXPECT_GE((textLuminance + 0.05) / (brightestBehind + 0.05), 4.5)
        << "at " << brightestAt.first << ", " << brightestAt.second << ": "
        << int(shown.pixels[size_t(brightestAt.second) * shown.width + brightestAt.first][0]) << " "
        << int(shown.pixels[size_t(brightestAt.second) * shown.width + brightestAt.first][1]) << " "
        << int(shown.pixels[size_t(brightestAt.second) * shown.width + brightestAt.first][2]);
}

// A content server that answers every request with a body of no stated length and no
// end (up to 200 MB), on 127.0.0.1; stopped when it goes.
class EndlessContentServer {
public:
    EndlessContentServer()
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (mListen >= 0 && bind(mListen, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            listen(mListen, 16) == 0 && getsockname(mListen, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
            url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/content/";
            mThread = std::thread([this] { serve(); });
        }
    }
    ~EndlessContentServer()
    {
        mStop = true;
        shutdown(mListen, SHUT_RDWR);
        if (mThread.joinable())
            mThread.join();
        close(mListen);
    }
    EndlessContentServer(const EndlessContentServer&) = delete;
    EndlessContentServer& operator=(const EndlessContentServer&) = delete;

    std::string url;

private:
    static constexpr size_t kMostBytes = size_t(200) << 20;

    void serve()
    {
        while (!mStop) {
            const int connection = accept4(mListen, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0)
                continue;
            std::string request;
            char buffer[4096];
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t got = recv(connection, buffer, sizeof buffer, 0);
                if (got <= 0)
                    break;
                request.append(buffer, size_t(got));
            }
            const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: text/yaml\r\nConnection: close\r\n\r\n";
            bool open = send(connection, head.data(), head.size(), MSG_NOSIGNAL) == ssize_t(head.size());
            const std::vector<char> block(size_t(1) << 20, '#');
            for (size_t sent = 0; open && !mStop && request.rfind("GET ", 0) == 0 && sent < kMostBytes;
                 sent += block.size())
                open = send(connection, block.data(), block.size(), MSG_NOSIGNAL) == ssize_t(block.size());
            close(connection);
        }
    }

    const int mListen = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    std::atomic<bool> mStop{false};
    std::thread mThread;
};

// A content server whose root description has no end: past the content limit it is
// refused, and the notice tells so on the screen as for any other content failure.
TEST_F(DemoPlanetWithContent, AContentDescriptionPastTheLimitShowsANotice)
{
    if (ZSceneTest::ranApartAfterAShellRun())
        return;
    DemoPlanet::ChunkServer server(Z_DEMO_PLANET_FOLDER "/clips", root / "access.log", "");
    EndlessContentServer endless;
    ASSERT_FALSE(endless.url.empty());
    ASSERT_NO_FATAL_FAILURE(serveDemoWithContentFrom(server, endless.url));
    constexpr int kFrameLimit = 6000;
    ZTest::LogRecorder log;
    // Once exploring after the refusal, frames are read until one shows the notice.
    const Frame shown = runUntilExploringFrame(
        kFrameLimit, log, [&] { return log.count("is larger than the content limit of 64 MB") > 0; },
        [](const Frame& frame) { return noticeTextPixels(frame) > 200; });
    const uint32_t textPixels = shown.pixels.empty() ? 0 : noticeTextPixels(shown);
    EXPECT_EQ(log.count("is larger than the content limit of 64 MB"), 1u) << log.matching("content");
    ASSERT_FALSE(shown.pixels.empty()) << "exploration never showed after the refusal; " << log.matching("content");
    writePng(shown, "mainprogram_notice_content_too_large.png");
    EXPECT_GT(textPixels, 200u) << "no notice drawn; " << log.matching("content");
}

// The world the build makes from xplanet's data, with its clips and content served.
class WorldWithContent : public DemoPlanetWithContent {
protected:
    void SetUp() override
    {
        DemoPlanetWithContent::SetUp();
        namespace fs = std::filesystem;
        if (!fs::exists(fs::path(Z_BROWSER_DATA_FOLDER) / "world.z2"))
            GTEST_SKIP() << "The build made no world (xplanet's data is missing)";
        for (const char* name : {"world.z2", "profile-glsl.z2", "datacreators_profile-glsl.z2"})
            fs::copy_file(fs::path(Z_BROWSER_DATA_FOLDER) / name, fs::path(root / "data") / name);
        server.emplace(Z_WORLD_FOLDER "/clips", root / "access.log", Z_WORLD_FOLDER "/content");
        ASSERT_TRUE(server->start());
        ZUtils::Ptr<HV::HVRegistryConfig> settings(HV::kHVRegistryConfigClass);
        ASSERT_TRUE(settings && settings->setString("ChunkServers", server->url().c_str(), HV::kServersSection) &&
                    settings->setString("ContentServer", server->contentUrl().c_str(), HV::kServersSection));
    }

    // Leaves the show at the README's date with the clock stopped (given back after) and
    // takes a frame each time the view holds still with the camera at the view
    // `next(frames taken)` gives (a CameraView), until it gives none.
    template <class Next>
    std::vector<Frame> stillViewsAtTheReadmesDate(Next next);

    // Runs the world's attract show until `step` (called each frame once the show has
    // run for `seconds`, whatever the navigator does then, with the frame read back when
    // it asked for one) says it is done.
    // A frame is read at the start of the step after the one that asked: the Screen
    // clears the window after presenting it, so that frame is drawn without the clearing.
    void runShow(float seconds, const std::function<bool(const Frame*)>& step)
    {
        float shown = -1.0f;
        int32_t clearFlags = -1; // the Screen's own while a frame is kept, else -1
        watch->onFrame = [&](int frame) {
            ZUtils::Ptr<HV::StateMachine> machine = navigatorMachine();
            const uint32_t state = machine ? machine->getCurrentState() : 0;
            ZScene::CScreen screen;
            if (state == kLoading)
                screen->setLoaderSlice(kLoadingSlice);
            if (shown < 0.0f && state != kAttract)
                return;
            shown = shown < 0.0f ? 0.0f : shown + watch->lastStep;
            if (shown < seconds)
                return;
            Frame read;
            if (clearFlags >= 0) {
                const auto [width, height] = windowExtent();
                read = readFrame(width, height);
                screen->setClearFlags(clearFlags);
                clearFlags = -1;
            }
            if (step(read.pixels.empty() ? nullptr : &read)) {
                watch->lastFrame = frame;
            } else if (read.pixels.empty()) {
                clearFlags = screen->getClearFlags();
                screen->setClearFlags(0);
            }
        };
        EXPECT_EQ(runMode({"--fullscreen=false", "--database=world"}, 3000), ZUtils::kSuccess) << log.matching("");
    }

    std::optional<DemoPlanet::ChunkServer> server;
    ZTest::LogRecorder log;

private:
    // The navigator leaves its loading state once the cooperative work is done, and that
    // work runs while each frame sleeps the Screen's loader slice. A frame of the world
    // takes the software rasteriser about half a second, so at the navigator's own slice
    // the loading would draw some 170 frames: here it loads with a longer slice, the same
    // work in fewer frames. (The loading page's own test keeps the navigator's slice.)
    static constexpr float kLoadingSlice = 0.25f;
};

// At the default star setting ("Low", the star field's batch level 2) the sky holds
// the catalogue's bright stars: a frame read back with them, then the field's stars
// switched off for the next, shows them as the points of the sky that went dark.
TEST_F(WorldWithContent, TheSkyShowsTheBrightStarsAtTheDefaultSetting)
{
    if (ZSceneTest::ranApartAfterAShellRun())
        return;
    Frame withStars, without;
    int32_t level = -1;
    runShow(2.0f, [&](const Frame* read) {
        if (!read)
            return false;
        ZUtils::Ptr<HV::StarField> field = ZStore::findNamedObject<HV::StarField>("StarField");
        if (withStars.pixels.empty()) {
            withStars = *read;
            level = field ? field->getBatchLevel() : -1;
            if (field)
                field->setBatchLevel(0);
            return false;
        }
        without = *read;
        if (field)
            field->setBatchLevel(level);
        return true;
    });
    ASSERT_FALSE(without.pixels.empty()) << "the show did not run long enough; " << log.matching("");
    writePng(withStars, "mainprogram_world_stars.png");
    EXPECT_EQ(level, 2) << "the default setting";
    const uint32_t width = withStars.width, height = withStars.height;
    size_t stars = 0;
    for (uint32_t y = 1; y + 1 < height; ++y)
        for (uint32_t x = 1; x + 1 < width; ++x) {
            const Rgba& lit = withStars.pixels[size_t(y) * width + x];
            bool darkAround = true;
            for (uint32_t v = y - 1; v <= y + 1; ++v)
                for (uint32_t u = x - 1; u <= x + 1; ++u)
                    darkAround = darkAround && isDark(without.pixels[size_t(v) * width + u]);
            stars += darkAround && std::max({lit[0], lit[1], lit[2]}) >= 64 ? 1 : 0;
        }
    EXPECT_GE(stars, 20u) << "points of the sky lit by stars";
}

// The share of pixels of which a channel differs by more than `threshold` between two
// frames of the same size.
double changedShare(const Frame& a, const Frame& b, int threshold)
{
    if (a.pixels.empty())
        return 0.0;
    const size_t count = std::min(a.pixels.size(), b.pixels.size());
    const size_t changed =
        ZTest::countDifferingPixels(reinterpret_cast<const uint8_t*>(a.pixels.data()),
                                    reinterpret_cast<const uint8_t*>(b.pixels.data()), count, sizeof(Rgba), threshold);
    return double(changed) / double(a.pixels.size());
}

// Tells, step by step, when the view has held still: the camera has stayed put for a
// while, and a frame read back differs from the one read before it in under 0.1% of its
// pixels. Given the chunk server's access log, also no clip fetched for a second (each
// fetch is a line of it): a chunk whose clip still comes changes the picture later.
// Near the ground clips keep coming for minutes, so only views at orbit wait for that.
class StillView {
public:
    StillView(float settleSeconds, int threshold, std::filesystem::path accessLog = {})
        : mAccessLog(std::move(accessLog)), mSettleSeconds(settleSeconds), mThreshold(threshold)
    {}

    // The camera moved: the wait starts again.
    void restart()
    {
        mSettled = 0.0f;
        mPrevious = Frame{};
    }

    // One step of `seconds`, with the frame read back in it if any: true when that frame
    // shows the view held still.
    bool holds(float seconds, const Frame* read)
    {
        mSettled += seconds;
        if (!mAccessLog.empty()) {
            std::error_code error;
            const uintmax_t logSize = std::filesystem::file_size(mAccessLog, error);
            mQuiet = error || logSize != mLogSize ? 0.0f : mQuiet + seconds;
            mLogSize = error ? 0 : logSize;
        } else {
            mQuiet += seconds;
        }
        if (!read)
            return false;
        const bool still = mSettled >= mSettleSeconds && mQuiet >= kQuietSeconds && !mPrevious.pixels.empty() &&
                           changedShare(mPrevious, *read, mThreshold) < 0.001;
        mPrevious = *read;
        return still;
    }

private:
    static constexpr float kQuietSeconds = 1.0f;
    std::filesystem::path mAccessLog;
    float mSettleSeconds, mSettled = 0.0f, mQuiet = 0.0f;
    int mThreshold;
    uintmax_t mLogSize = 0;
    Frame mPrevious;
};

// The share of a frame's pixels from the row `top` down that are cloud-white: bright and
// nearly grey.
double cloudWhiteShare(const Frame& frame, uint32_t top)
{
    size_t white = 0;
    for (size_t k = size_t(top) * frame.width; k < frame.pixels.size(); ++k) {
        const Rgba& pixel = frame.pixels[k];
        const auto [low, high] = std::minmax({pixel[0], pixel[1], pixel[2]});
        white += low > 190 && high - low < 32 ? 1 : 0;
    }
    return double(white) / double(frame.pixels.size() - size_t(top) * frame.width);
}

// The world planet's cloud layer; null before it is loaded.
ZUtils::Ptr<HV::CloudRenderer> worldClouds()
{
    ZUtils::Ptr<HV::Planet> planet = ZStore::findNamedObject<HV::Planet>("DemoPlanet");
    ZUtils::Ptr<ZUtils::Unknown> found;
    ZUtils::Ptr<HV::CloudRenderer> clouds;
    if (planet && ZUtils::succeeded(planet->findGlobalRenderer(HV::CloudRenderer::kIID, found.put())) && found)
        clouds.query(found.get());
    return clouds;
}

// Whether the world's cloud layer has the cover and the normal map of every texture
// group made: it draws a group's clouds once both are (the maps are made in the
// background, at the pace of the wall clock, not of the show's steps).
bool cloudCoverMade()
{
    ZUtils::Ptr<HV::Planet> planet = ZStore::findNamedObject<HV::Planet>("DemoPlanet");
    if (!planet || !worldClouds())
        return false;
    for (uint32_t group = 0; group < planet->getGroupCount(); ++group) {
        ZUtils::Ptr<HV::ChunkRuntime> root;
        if (ZUtils::failed(planet->getChunkRuntime({group, 0, 0, 0}, root.put())) || !root)
            return false;
        for (const uint32_t map : {HV::kCloudHeightMap, HV::kCloudNormalMap}) {
            ZUtils::Ptr<HV::AssetHandle> asset;
            ZUtils::Ptr<ZUtils::Unknown> data;
            if (ZUtils::failed(root->getAsset(HV::kChunkMapsCategory, map, asset.put())) || !asset ||
                asset->getData(data.put()) == HV::kTaskNotReady)
                return false;
        }
    }
    return true;
}

// The clouds drift with the date service's clock. R leaves the show for exploration,
// where the camera holds still once the view is reset, over the Pacific at its noon;
// once the cloud cover is made and two frames a few frames apart show the same, one a
// minute of the world's time later shows the clouds moved (the sun's slower turn in that
// minute shifts the soft terminator too little to change a pixel clearly). The world's
// clouds are its planet's cloud layer.
TEST_F(WorldWithContent, TheCloudsMoveAsTheClockRuns)
{
    if (ZSceneTest::ranApartAfterAShellRun())
        return;
    constexpr uint32_t kScanR = 0x13;
    constexpr float kSettleSeconds = 4.0f;
    // A clear change of a pixel: the clouds' edges, soft over a few pixels, shift by
    // less than a pixel in the minute.
    constexpr int kChange = 12;
    int pressed = 0, frames = 0;
    StillView view(kSettleSeconds, kChange);
    Frame still, later;
    runShow(1.0f, [&](const Frame* read) {
        ++frames;
        if (!pressed) {
            pressed = frames;
            ZDInput::directInput().keyboard()->setButton(kScanR, true);
            return false;
        }
        if (frames == pressed + 1) {
            ZDInput::directInput().keyboard()->setButton(kScanR, false);
            // Noon over the middle of the Pacific, which the reset view looks down on.
            ZUtils::Ptr<HV::Date> date(HV::kDateClass);
            date->setDate(2026, 12, 30, 23, 40, 0.0);
        }
        // The cloud cover's maps are made in the background, on a loaded machine after
        // the ground has long held still: the view is waited for once they are all made.
        if (still.pixels.empty() && !cloudCoverMade())
            view.restart();
        const bool holds = view.holds(watch->lastStep, read);
        if (!still.pixels.empty() && read) {
            later = *read;
            return true;
        }
        // Once the view holds still (its chunks and their maps all there), a minute on.
        if (holds) {
            still = *read;
            ZUtils::Ptr<HV::Date> date(HV::kDateClass);
            date->setJulianDate(date->getJulianDate() + 60.0 / 86400.0);
        }
        return false;
    });
    ASSERT_FALSE(later.pixels.empty()) << "the view never held still; " << log.matching("");
    writePng(still, "mainprogram_world_clouds.png");
    writePng(later, "mainprogram_world_clouds_later.png");
    EXPECT_TRUE(worldClouds());
    EXPECT_GT(changedShare(still, later, kChange), 0.005) << "the clouds moved in the minute";
}

// A camera's place and orientation in the world's zone, whose origin is the planet's
// centre: at `height` radii above the sea at a latitude and longitude (degrees; +y is
// north, longitude 0 faces -z and grows toward +x), looking `tilt` degrees away from
// straight down toward the north, its up to the north from afar and the sky near the
// ground.
struct CameraView {
    float latitude, longitude, height, tilt;
};

void placeCamera(const CameraView& view, float radius)
{
    const float pi = 3.14159265f, lat = view.latitude * pi / 180.0f, lon = view.longitude * pi / 180.0f;
    const ZMath::Vec3<float> up(cosf(lat) * sinf(lon), sinf(lat), -cosf(lat) * cosf(lon));
    const ZMath::Vec3<float> north = ZMath::Vec3<float>(0.0f, 1.0f, 0.0f) - up * up.y;
    const float tilt = view.tilt * pi / 180.0f;
    const ZMath::Vec3<float> look = -up * cosf(tilt) + north * (sinf(tilt) / north.length());
    ZUtils::Ptr<ZScene::Transform> place = ZStore::findNamedObject<ZScene::Transform>(DemoPlanet::kCameraPlaceName);
    if (!place)
        return;
    place->setPosition(up * (radius * (1.0f + view.height)));
    place->setOrientation(ZMath::Quat4f(look, view.tilt > 0.0f ? up : north));
}

// R pressed in the first of a show's steps leaves it for exploration; over the first
// two the date is fixed at the README's (21 June 2026, 07:00 UTC) with the clock
// stopped. True while that is being done.
bool leavingTheShowAtTheReadmesDate(int frame, HV::Date* date)
{
    constexpr uint32_t kScanR = 0x13;
    ZDInput::directInput().keyboard()->setButton(kScanR, frame == 1);
    if (frame > 2)
        return false;
    date->setDate(2026, 6, 21, 7, 0, 0.0);
    date->setSpeed(0.0f);
    return true;
}

// The radius of the world's planet; 0 before it is loaded.
float planetRadius()
{
    ZUtils::Ptr<HV::Planet> planet = ZStore::findNamedObject<HV::Planet>("DemoPlanet");
    return planet ? planet->getRadius() : 0.0f;
}

template <class Next>
std::vector<Frame> WorldWithContent::stillViewsAtTheReadmesDate(Next next)
{
    constexpr float kSettleSeconds = 4.0f;
    ZUtils::Ptr<HV::Date> date(HV::kDateClass);
    std::vector<Frame> taken;
    if (!date)
        return taken;
    const float speed = date->getSpeed();
    StillView view(kSettleSeconds, 8);
    std::optional<CameraView> camera = next(size_t(0));
    int frames = 0;
    float radius = 0.0f;
    runShow(1.0f, [&](const Frame* read) {
        if (leavingTheShowAtTheReadmesDate(++frames, date.get()))
            return false;
        if (!radius)
            radius = planetRadius();
        // The cloud layer's maps are made from clips fetched as the ground's are, in the
        // order they are asked for: a camera placed low over the ground first asks for
        // hundreds of the ground's, and the maps came some 400 frames later. Until they
        // are made the camera stays where exploration began, the whole planet in view.
        if (!cloudCoverMade()) {
            view.restart();
            return false;
        }
        placeCamera(*camera, radius);
        if (!view.holds(watch->lastStep, read))
            return false;
        taken.push_back(*read);
        camera = next(taken.size());
        view.restart();
        return !camera;
    });
    date->setSpeed(speed);
    return taken;
}

// The README's pictures of the world: R leaves the show for exploration at a fixed date
// with the clock stopped (the day side and the clouds the same on every run), the
// camera placed at orbit over Africa and Europe with the night coming in from the
// Atlantic, then low over the Po valley looking north to the Alps in the morning sun.
// Each frame is taken once the view holds still and written for
// docs/pictures/remake.sh to copy; each shows the planet where the camera looks: the
// disc in the middle with the sky in the corners, the ground across the lower half
// under scattered clouds (some of it cloud-white, most of it not).
TEST_F(WorldWithContent, TakesTheReadmesPicturesAtOrbitAndNearTheGround)
{
    if (ZSceneTest::ranApartAfterAShellRun())
        return;
    const CameraView views[] = {{25.0f, 15.0f, 2.5f, 0.0f}, {44.0f, 11.0f, 0.012f, 62.0f}};
    const std::vector<Frame> taken = stillViewsAtTheReadmesDate(
        [&](size_t frames) { return frames < std::size(views) ? std::optional(views[frames]) : std::nullopt; });
    ASSERT_EQ(taken.size(), std::size(views)) << "the view never held still; " << log.matching("");
    writePng(taken[0], "readme_world_orbit.png");
    writePng(taken[1], "readme_world_ground.png");

    const Frame& orbit = taken[0];
    const uint32_t width = orbit.width, height = orbit.height;
    auto lit = [](const Frame& frame, uint32_t x, uint32_t y) {
        return !isDark(frame.pixels[size_t(y) * frame.width + x]);
    };
    EXPECT_TRUE(lit(orbit, width / 2, height / 2)) << "the disc in the middle";
    for (auto [x, y] : {std::pair{width - 4, 4u}, std::pair{width - 4, height - 4}, std::pair{4u, height - 4}})
        EXPECT_FALSE(lit(orbit, x, y)) << "the sky at " << x << ", " << y;
    // The sea reaches the coasts: the image's deep blue, which shows where the ground
    // stands above the sea (the shallow seas and every shelf when the heights are off
    // by the sea's level), is rare beside the sea's own colour.
    size_t imageBlue = 0, sea = 0;
    for (const Rgba& pixel : orbit.pixels) {
        const int r = pixel[0], g = pixel[1], b = pixel[2];
        imageBlue += b > 60 && 5 * b > 9 * g && r < 80 ? 1 : 0;
        sea += b > 60 && 5 * g > 3 * b && 5 * r < 3 * b ? 1 : 0;
    }
    EXPECT_LT(double(imageBlue), 0.05 * double(sea))
        << imageBlue << " pixels of the image's sea, " << sea << " of the sea";
    const Frame& ground = taken[1];
    size_t litBelow = 0;
    for (uint32_t y = ground.height / 2; y < ground.height; ++y)
        for (uint32_t x = 0; x < ground.width; ++x)
            litBelow += lit(ground, x, y) ? 1 : 0;
    const double below = double(ground.width) * double(ground.height - ground.height / 2);
    EXPECT_GT(double(litBelow), 0.95 * below) << "the sunlit ground across the lower half";
    const double clouds = cloudWhiteShare(ground, ground.height / 2);
    EXPECT_GT(clouds, 0.02) << "clouds over the ground";
    EXPECT_LT(clouds, 0.6) << "the ground between the clouds";
}

// The clouds in view come from wherever their turn brings them. Low over the Po valley
// and again three hours later as far east as the clouds turned in those hours, the
// camera sees the same clouds over other ground: the layer covers the whole planet, not
// only the ground's chunks in view, which the turn would carry out of sight.
TEST_F(WorldWithContent, TheCloudsInViewFollowTheirTurn)
{
    if (ZSceneTest::ranApartAfterAShellRun())
        return;
    constexpr double kLaterSeconds = 3.0 * 3600.0;
    CameraView ground{44.0f, 11.0f, 0.012f, 62.0f};
    const std::vector<Frame> taken = stillViewsAtTheReadmesDate([&](size_t frames) -> std::optional<CameraView> {
        ZUtils::Ptr<HV::CloudRenderer> clouds = worldClouds();
        if (frames == 1 && clouds) {
            ground.longitude += float(double(clouds->getNoiseSpeed()) * kLaterSeconds * 180.0 / M_PI);
            ZUtils::Ptr<HV::Date> date(HV::kDateClass);
            date->setJulianDate(date->getJulianDate() + kLaterSeconds / 86400.0);
        }
        return frames < 2 ? std::optional(ground) : std::nullopt;
    });
    ASSERT_EQ(taken.size(), 2u) << "the view never held still; " << log.matching("");
    writePng(taken[0], "mainprogram_world_clouds_turning.png");
    writePng(taken[1], "mainprogram_world_clouds_turned.png");
    const double before = cloudWhiteShare(taken[0], taken[0].height / 2);
    const double after = cloudWhiteShare(taken[1], taken[1].height / 2);
    EXPECT_GT(before, 0.02) << "clouds over the ground";
    EXPECT_GT(after, 0.5 * before) << "the same clouds over other ground three hours on";
}

// The marker panel that labels the city of that name (in the root's layer of marker
// labels), with its label's text box (the panel less its margins and the room the label
// button keeps beside its text); null when no panel shows that name.
struct CityLabel {
    ZUtils::Ptr<HV::MarkerPanel> panel;
    float alpha = 0.0f;
    ZMath::Box2f text;
};

std::vector<std::pair<std::string, CityLabel>> cityLabels()
{
    std::vector<std::pair<std::string, CityLabel>> labels;
    ZUtils::Ptr<HV::UIManager> manager(HV::kUIManagerClass);
    ZUtils::Ptr<HV::UIControlContainer> root;
    if (!manager || ZUtils::failed(manager->getRootControl(root.put())) || !root)
        return labels;
    std::vector<HV::UIControl*> controls;
    for (uint32_t i = 0; i < root->controlCount(); ++i) {
        ZUtils::Ptr<HV::UIControlContainer> group;
        controls.push_back(root->getControl(i));
        if (ZUtils::succeeded(group.query(root->getControl(i))))
            for (uint32_t j = 0; j < group->controlCount(); ++j)
                controls.push_back(group->getControl(j));
    }
    for (HV::UIControl* control : controls) {
        CityLabel label;
        ZUtils::Ptr<HV::UIControlContainer> panel;
        ZUtils::Ptr<HV::UIButton> button;
        if (ZUtils::failed(label.panel.query(control)) || ZUtils::failed(panel.query(label.panel.get())) ||
            panel->controlCount() == 0 || ZUtils::failed(button.query(panel->getControl(0))))
            continue;
        label.alpha = HV::getUIFloat(label.panel.get(), HV::UIAttrAlpha, 0.0f);
        const ZMath::Vec2<float> at = HV::getUIVec2f(label.panel.get(), HV::UIAttrPosition);
        const ZMath::Vec2<float> size = HV::getUIVec2f(label.panel.get(), HV::UIAttrSize);
        label.text = ZMath::Box2f(at.x + 23.0f, at.y + 3.0f, at.x + size.x - 23.0f, at.y + size.y - 3.0f);
        labels.emplace_back(button->getLabel(), label);
    }
    return labels;
}

CityLabel cityLabel(const std::string& name)
{
    for (const auto& [text, label] : cityLabels())
        if (text == name)
            return label;
    return {};
}

// The cities' labels at orbit, as R leaves the show with the clock stopped: with the
// camera over Honolulu its label shows; the camera put over Africa and Europe, in the
// very next frame Honolulu, now on the far side, has no label drawn (none fades out
// through the planet). Once the view holds still: each label drawn hangs under its own
// ball (its bubble's arrow points at the ball's middle), no two labels' texts overlap,
// and a frame with one city's marker faded to half differs from the one before only at
// its ball and its label's bubble, right under the ball (and the next frame, the fade
// put back, again there).
TEST_F(WorldWithContent, CityLabelsHangUnderTheirBallsAndNoneShowsThroughThePlanet)
{
    if (ZSceneTest::ranApartAfterAShellRun())
        return;
    constexpr float kSettleSeconds = 4.0f;
    const CameraView overHonolulu{21.0f, -158.0f, 2.5f, 0.0f}, overAfrica{25.0f, 15.0f, 2.5f, 0.0f};
    // Cities whose labels lie over the sea or the night, where a fading label shows.
    const char* const candidates[] = {"Cape Town", "Hamilton", "Colombo", "Khartoum"};
    ZUtils::Ptr<HV::Date> date(HV::kDateClass);
    ASSERT_TRUE(date);
    const float speed = date->getSpeed();
    enum class Stage { Pacific, Jumped, Africa, Faded, Restored, Done } stage = Stage::Pacific;
    CityLabel honoluluBefore, honoluluAfter;
    float sinceJump = 0.0f, radius = 0.0f;
    int frames = 0, jumpedFrames = 0;
    StillView view(kSettleSeconds, 8, root / "access.log");
    Frame still, faded, restored;
    ZUtils::Ptr<HV::Markup> fadedMarkup;
    std::string chosen;
    ZMath::Vec3<float> ball;
    std::vector<std::pair<std::string, CityLabel>> shown;
    runShow(1.0f, [&](const Frame* read) {
        if (leavingTheShowAtTheReadmesDate(++frames, date.get()))
            return false;
        if (!radius)
            radius = planetRadius();
        switch (stage) {
        case Stage::Pacific:
            placeCamera(overHonolulu, radius);
            if (!view.holds(watch->lastStep, read))
                return false;
            honoluluBefore = cityLabel("Honolulu");
            placeCamera(overAfrica, radius);
            stage = Stage::Jumped;
            return false;
        case Stage::Jumped:
            // Two frames drawn from over Africa, well within the second a fade lasts.
            sinceJump += watch->lastStep;
            if (++jumpedFrames < 2)
                return false;
            honoluluAfter = cityLabel("Honolulu");
            stage = Stage::Africa;
            view.restart();
            return false;
        case Stage::Africa:
            if (!view.holds(watch->lastStep, read))
                return false;
            still = *read;
            shown = cityLabels();
            for (const char* name : candidates) {
                ZUtils::Ptr<HV::Marker> marker;
                ZUtils::Ptr<HV::Markup> markup;
                const std::string city(name);
                // The world writer's names: "City", the name's letters, "Marker".
                std::string markerName = "City";
                for (char c : city)
                    if (std::isalnum(static_cast<unsigned char>(c)))
                        markerName += c;
                markerName += "Marker";
                if (cityLabel(city).alpha <= 0.0f ||
                    !(marker = ZStore::findNamedObject<HV::Marker>(markerName.c_str())) ||
                    ZUtils::failed(marker->getLabelScreenPosition(ball)) || ZUtils::failed(markup.query(marker.get())))
                    continue;
                // Held at a half: the markup manager leaves a fade that is neither 0 nor 1.
                markup->setFade(0.5f);
                fadedMarkup = markup;
                chosen = city;
                break;
            }
            stage = Stage::Faded;
            return chosen.empty();
        case Stage::Faded:
            if (!read)
                return false;
            faded = *read;
            fadedMarkup->setFade(1.0f);
            stage = Stage::Restored;
            return false;
        case Stage::Restored:
            if (!read)
                return false;
            restored = *read;
            stage = Stage::Done;
            return true;
        case Stage::Done:
            return true;
        }
        return true;
    });
    date->setSpeed(speed);
    ASSERT_TRUE(honoluluBefore.panel) << "Honolulu has no label; " << log.matching("");
    EXPECT_GT(honoluluBefore.alpha, 0.0f) << "Honolulu's label shows with the camera over it";
    EXPECT_EQ(honoluluAfter.alpha, 0.0f) << "Honolulu's label shows from the far side, " << sinceJump << " s on";
    ASSERT_FALSE(restored.pixels.empty()) << "the view never held still or no city was labelled; " << log.matching("");
    writePng(still, "mainprogram_world_labels.png");
    writePng(faded, "mainprogram_world_labels_faded.png");

    // Each label drawn starts just under the middle of its own ball, which its marker's
    // screen point gives, and covers no other.
    size_t drawn = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
        const auto& [name, label] = shown[i];
        if (label.alpha <= 0.0f)
            continue;
        ++drawn;
        for (size_t j = i + 1; j < shown.size(); ++j) {
            const ZMath::Box2f& a = label.text;
            const ZMath::Box2f& b = shown[j].second.text;
            if (shown[j].second.alpha > 0.0f) {
                EXPECT_FALSE(a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y)
                    << name << " covers " << shown[j].first;
            }
        }
    }
    EXPECT_GE(drawn, 10u) << "labels drawn over Africa and Europe";

    // Fading the chosen city's marker changes its ball and its label: the ball at its
    // screen point, the label's text right under it, nothing far off. A pixel counts
    // as changed by the fade when it changed from the still frame and back again once
    // the fade was put back, so that what else changed on its own meanwhile is left out.
    const uint32_t width = still.width, height = still.height;
    auto differs = [](const Rgba& a, const Rgba& b) {
        int difference = 0;
        for (int c = 0; c < 3; ++c)
            difference = std::max(difference, std::abs(int(a[c]) - int(b[c])));
        return difference > 40;
    };
    size_t atBall = 0, under = 0, farOff = 0;
    double underDepth = 0.0;
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            const size_t at = size_t(y) * width + x;
            if (!differs(still.pixels[at], faded.pixels[at]) || !differs(restored.pixels[at], faded.pixels[at]))
                continue;
            const float dx = float(x) - ball.x, dy = float(y) - ball.y;
            if (std::abs(dx) <= 6.0f && std::abs(dy) <= 6.0f) {
                ++atBall;
            } else if (std::abs(dx) <= 80.0f && dy > 6.0f && dy <= 60.0f) {
                ++under;
                underDepth += dy;
            } else if (x >= 128 || y >= 128) { // the logo's disc turns on its own
                ++farOff;
            }
        }
    EXPECT_GT(atBall, 4u) << chosen << "'s ball at " << ball.x << ", " << ball.y;
    ASSERT_GT(under, 10u) << chosen << "'s label";
    // The label's bubble hangs from its arrow's tip (MarkerPanelImpl::kGap under the
    // ball's middle), its text some 20 pixels lower.
    EXPECT_LT(underDepth / double(under), 45.0) << chosen << "'s label's bubble, in pixels under its ball's middle";
    EXPECT_LT(farOff, under / 4) << "pixels changed away from " << chosen;
}

// Stars in the sky near the ground follow the day: R leaves the show for exploration
// with the clock stopped, and the camera, low over the Po valley, looks north along the
// horizon, in the morning sun and at midnight. After a few seconds there a frame with
// every star drawn (the batch level 4) is read, then one with none (level 0): in the
// upper third of the frame, all sky (beside the logo and the help hint), no pixel differs
// by day, while at night stars do. The sky there does not wait for the ground's clips.
TEST_F(WorldWithContent, TheDaySkyNearTheGroundHidesTheStars)
{
    if (ZSceneTest::ranApartAfterAShellRun())
        return;
    constexpr uint32_t kScanR = 0x13;
    constexpr float kSettleSeconds = 4.0f;
    // The logo, 80 x 80 at (10, 10), turns its mark from frame to frame, and its label
    // "Main Menu" under it and the help hint beside it, in the top 40 rows, fade in and
    // out on a clock of their own.
    constexpr uint32_t kLogoCorner = 120;
    constexpr uint32_t kHintRows = 40;
    struct Case {
        const char* name;
        int hour; // UTC, on 2026-06-21
        bool stars;
    } cases[] = {{"the morning sun", 7, false}, {"midnight", 22, true}};
    const CameraView view{44.0f, 11.0f, 0.012f, 90.0f};
    ZUtils::Ptr<HV::Date> date(HV::kDateClass);
    ASSERT_TRUE(date);
    const float speed = date->getSpeed();
    std::vector<std::pair<Frame, Frame>> taken; // with every star, with none
    int frames = 0;
    float settling = 0.0f, radius = 0.0f;
    runShow(1.0f, [&](const Frame* read) {
        ++frames;
        ZDInput::directInput().keyboard()->setButton(kScanR, frames == 1);
        if (frames <= 2)
            return false;
        ZUtils::Ptr<HV::StarField> field = ZStore::findNamedObject<HV::StarField>("StarField");
        if (field && frames == 3)
            field->setBatchLevel(4);
        if (!radius) {
            if (ZUtils::Ptr<HV::Planet> planet = ZStore::findNamedObject<HV::Planet>("DemoPlanet"))
                radius = planet->getRadius();
        }
        if (!field)
            return true;
        // The case under way: the one whose frame without stars is still to come.
        const size_t current = taken.empty() || !taken.back().second.pixels.empty() ? taken.size() : taken.size() - 1;
        date->setDate(2026, 6, 21, cases[current].hour, 0, 0.0);
        date->setSpeed(0.0f);
        placeCamera(view, radius);
        settling += watch->lastStep;
        if (settling < kSettleSeconds || !read)
            return false;
        if (field->getBatchLevel() == 0) {
            taken.back().second = *read;
            field->setBatchLevel(4);
            settling = 0.0f;
            return taken.size() == std::size(cases);
        }
        taken.push_back({*read, Frame{}});
        field->setBatchLevel(0);
        return false;
    });
    date->setSpeed(speed);
    if (ZUtils::Ptr<HV::StarField> field = ZStore::findNamedObject<HV::StarField>("StarField"))
        field->setBatchLevel(2);
    ASSERT_EQ(taken.size(), std::size(cases)) << "the show did not run long enough; " << log.matching("");
    ASSERT_FALSE(taken.back().second.pixels.empty());
    for (size_t i = 0; i < taken.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const auto& [with, without] = taken[i];
        writePng(with, std::string("mainprogram_world_ground_sky_") + (cases[i].stars ? "night" : "day") + ".png");
        size_t starPixels = 0;
        for (uint32_t y = kHintRows; y < with.height / 3; ++y)
            for (uint32_t x = y < kLogoCorner ? kLogoCorner : 0; x < with.width; ++x) {
                const Rgba& a = with.pixels[size_t(y) * with.width + x];
                const Rgba& b = without.pixels[size_t(y) * with.width + x];
                int difference = 0;
                for (int c = 0; c < 3; ++c)
                    difference = std::max(difference, std::abs(int(a[c]) - int(b[c])));
                starPixels += difference > 16 ? 1 : 0;
            }
        if (cases[i].stars) {
            EXPECT_GE(starPixels, 5u) << "stars over the night's horizon";
        } else {
            EXPECT_EQ(starPixels, 0u) << "stars in the day sky";
        }
    }
}

// The world's herd near Nairobi (the world writer's "HerdPlace" and its dinosaurs
// "Gastonia1" to "Gastonia5"): R leaves the show for exploration with the clock stopped
// in the East African morning, and the camera looks straight down on the first
// dinosaur from as low as it can go, following it as it walks. Once the
// ground has come in, the first dinosaur has walked on from where it was first seen,
// and every dinosaur stands on the planet's surface as the planet
// answers it under the dinosaur, on land above the sea; and, the herd paused, a frame
// with the herd's place moved to the far side of the planet differs from the one
// before where the creatures stood, in the middle of the frame.
TEST_F(WorldWithContent, TheHerdStandsOnTheGroundAndIsDrawn)
{
    if (ZSceneTest::ranApartAfterAShellRun())
        return;
    constexpr uint32_t kScanR = 0x13;
    constexpr uint32_t kHerdSize = 5;
    constexpr float kSettleSeconds = 6.0f;
    // Just outside the planet's near bumper (1.05 radii), where the camera can go.
    constexpr float kCameraRadii = 1.06f;
    ZUtils::Ptr<HV::Date> date(HV::kDateClass);
    ASSERT_TRUE(date);
    const float speed = date->getSpeed();
    auto dinosaurAt = [&](uint32_t index, ZUtils::Ptr<HV::Dinosaur>& dinosaur) {
        const std::string name = "Gastonia" + std::to_string(index + 1);
        ZMath::Matrix4f world;
        dinosaur = ZStore::findNamedObject<HV::Dinosaur>(name.c_str());
        if (!dinosaur || !ZScene::worldMatrixOf(dinosaur.get(), world))
            return std::optional<ZMath::Vec3<float>>();
        return std::optional<ZMath::Vec3<float>>(world.position());
    };
    struct Ground {
        float standing = 0.0f, surface = 0.0f;
    };
    std::vector<Ground> grounds;
    std::optional<ZMath::Vec3<float>> firstSeen;
    float sea = 0.0f, settling = 0.0f, walked = 0.0f;
    int frames = 0;
    ZMath::Vec3<float> eye;
    ZMath::Quat4f look;
    Frame still, hidden;
    runShow(1.0f, [&](const Frame* read) {
        ++frames;
        ZDInput::directInput().keyboard()->setButton(kScanR, frames == 1);
        if (frames <= 2) {
            date->setDate(2026, 6, 21, 7, 0, 0.0);
            date->setSpeed(0.0f);
            return false;
        }
        ZUtils::Ptr<HV::Dinosaur> first;
        const std::optional<ZMath::Vec3<float>> at = dinosaurAt(0, first);
        ZUtils::Ptr<HV::Planet> planet = ZStore::findNamedObject<HV::Planet>("DemoPlanet");
        ZUtils::Ptr<ZScene::Transform> camera =
            ZStore::findNamedObject<ZScene::Transform>(DemoPlanet::kCameraPlaceName);
        ZUtils::Ptr<ZScene::Transform> herd = ZStore::findNamedObject<ZScene::Transform>("HerdPlace");
        if (!planet || !camera || !herd || !at)
            return frames > 10;
        if (!firstSeen)
            firstSeen = at;
        if (grounds.empty()) {
            // Straight down on the first dinosaur, the north up; held there once the
            // ground has come in.
            const ZMath::Vec3<float> up = *at / at->length();
            const ZMath::Vec3<float> north = ZMath::Vec3<float>(0.0f, 1.0f, 0.0f) - up * up.y;
            eye = up * (planet->getRadius() * kCameraRadii);
            look = ZMath::Quat4f(-up, north / north.length());
        }
        camera->setPosition(eye);
        camera->setOrientation(look);
        settling += watch->lastStep;
        if (settling < kSettleSeconds || !read)
            return false;
        if (grounds.empty()) {
            walked = (*at - *firstSeen).length();
            sea = planet->getRadius();
            for (uint32_t index = 0; index < kHerdSize; ++index) {
                ZUtils::Ptr<HV::Dinosaur> dinosaur;
                const std::optional<ZMath::Vec3<float>> position = dinosaurAt(index, dinosaur);
                Ground ground;
                if (position && planet->intersect(*position, &ground.surface) == ZUtils::kSuccess)
                    ground.standing = position->length();
                grounds.push_back(ground);
                // Held where they stand: a walking dinosaur keeps its planted foot
                // where it is in the world.
                if (dinosaur)
                    dinosaur->pause();
            }
            return false;
        }
        if (still.pixels.empty()) {
            still = *read;
            ZMath::Vec3<float> place;
            herd->getPosition(place);
            herd->setPosition(-place);
            return false;
        }
        hidden = *read;
        return true;
    });
    date->setSpeed(speed);
    ASSERT_FALSE(hidden.pixels.empty()) << "the show did not run long enough; " << log.matching("dinosaurs");
    writePng(still, "mainprogram_world_herd.png");
    writePng(hidden, "mainprogram_world_herd_gone.png");
    ASSERT_EQ(grounds.size(), size_t(kHerdSize));
    // A few seconds of a walk carry it on (about a planet unit on an idle machine; less
    // where slow frames make long steps, while a herd that stands keeps it where it was).
    EXPECT_GT(walked, 0.05f) << "the first dinosaur walks on its feet";
    for (uint32_t index = 0; index < kHerdSize; ++index) {
        SCOPED_TRACE(index + 1);
        EXPECT_GT(grounds[index].surface, sea) << "on land";
        EXPECT_NEAR(grounds[index].standing, grounds[index].surface, 0.02f) << "on the ground";
    }
    // The creatures, some hundreds of pixels in the middle half of the frame (the
    // menu's logo in the corner follows the sun; the bubbles of the place's and
    // Nairobi's labels cover some of the herd).
    const uint32_t width = still.width, height = still.height;
    size_t drawn = 0, middle = 0;
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            const size_t at = size_t(y) * width + x;
            if (changedShare(Frame{1, 1, {still.pixels[at]}}, Frame{1, 1, {hidden.pixels[at]}}, 16) == 0.0)
                continue;
            ++drawn;
            middle += x >= width / 4 && x < width * 3 / 4 && y >= height / 4 && y < height * 3 / 4 ? 1 : 0;
        }
    EXPECT_GT(middle, size_t(width) * height / 2000) << "the creatures were drawn; " << drawn << " changed in all";
}

// The installation moved: the registry holds the root of an earlier run elsewhere. The
// run keeps the root it was started in and stores that one.
TEST_F(MainProgramTest, AMovedInstallationKeepsTheRootItRunsIn)
{
    if (ZSceneTest::ranApartAfterAShellRun())
        return;
    makeApplicationDatabase("halvoran");
    const std::string current = uris->getRoot();
    ZUtils::Ptr<HV::HVRegistryConfig> settings(HV::kHVRegistryConfigClass);
    ASSERT_TRUE(settings);
    ASSERT_TRUE(settings->setString("HVROOTDIR", "/nonexistent/old-installation", "Halvoran2"));
    EXPECT_EQ(runMode({"--fullscreen=false"}, 2), ZUtils::kSuccess);
    EXPECT_EQ(std::string(uris->getRoot()), current);
    char stored[1024] = {};
    ASSERT_TRUE(settings->getString("HVROOTDIR", stored, sizeof stored, "Halvoran2"));
    EXPECT_EQ(std::string(stored), current);
}

// "--developer" turns developer mode on in the program's start-up service, which the
// navigator and the menus ask; a run without it turns it off again.
TEST_F(MainProgramTest, TheDeveloperOptionSetsTheStartUpServicesDeveloperMode)
{
    if (ZSceneTest::ranApartAfterAShellRun())
        return;
    makeApplicationDatabase("halvoran");
    ZUtils::Ptr<HV::StartupService> startup = HV::findStartupService();
    ASSERT_TRUE(startup);
    for (const bool developer : {true, false}) {
        std::vector<std::string> arguments{"--fullscreen=false"};
        if (developer)
            arguments.push_back("--developer");
        EXPECT_EQ(runMode(arguments, 2), ZUtils::kSuccess);
        EXPECT_EQ(startup->isDeveloperModeAllowed(), developer);
    }
}

TEST_F(MainProgramTest, AMissingApplicationDatabaseEndsTheRunBeforeAnyFrame)
{
    if (ZSceneTest::ranApartAfterAShellRun())
        return;
    ZTest::LogRecorder log;
    EXPECT_EQ(runMode({"--fullscreen=false", "--database=missing"}, 5), ZUtils::kFailure);
    EXPECT_EQ(watch->frames, 0);
    EXPECT_EQ(log.count("Unable to find 'root:/data/missing.z2'"), 1u);
}

// A damaged application database is reported as damaged, not as missing.
TEST_F(MainProgramTest, ADamagedApplicationDatabaseIsReportedAsDamaged)
{
    if (ZSceneTest::ranApartAfterAShellRun())
        return;
    const std::string file = std::string(uris->getRoot()) + "/data/damaged.z2";
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    const std::string garbage = "This is no database, only text where one was expected.\n";
    ZTest::writeText(file, garbage);
    ZTest::LogRecorder log;
    EXPECT_EQ(runMode({"--fullscreen=false", "--database=damaged"}, 5), ZUtils::kFailure);
    EXPECT_EQ(watch->frames, 0);
    EXPECT_EQ(log.count("Could not read 'root:/data/damaged.z2': it is damaged or no database"), 1u);
    EXPECT_EQ(log.count("Unable to find 'root:/data/damaged.z2'"), 0u);
    std::filesystem::remove(file);
}

// The program itself, in a folder of its own.
TEST(MainProgram, ASecondCopyEndsAtOnceAndAMissingDatabaseEndsWithThree)
{
    ZTest::TempFolder runtime;
    ZTest::ScopedEnvironment folder("XDG_RUNTIME_DIR", runtime.path());
    {
        ZInstanceLock::InstanceLock first("HalvoranUniqueMutex");
        ASSERT_TRUE(first.acquired());
        const ZTest::HostRun second = ZTest::runProgram("halvoran", runtime.path(), {"--fullscreen=false"});
        EXPECT_EQ(second.exitCode, 1) << second.output;
        EXPECT_NE(second.output.find("Another copy of Halvoran is running. Quitting."), std::string::npos)
            << second.output;
        EXPECT_EQ(second.output.find("Created Mutex"), std::string::npos) << second.output;
        // Asking for the usage message or the version only prints: no lock is needed.
        for (const char* form : {"--help", "-?"}) {
            const ZTest::HostRun help = ZTest::runProgram("halvoran", runtime.path(), {form});
            EXPECT_EQ(help.exitCode, 0) << help.output;
            EXPECT_EQ(help.output.find("Another copy"), std::string::npos) << help.output;
            EXPECT_NE(help.output.find("Set the database to load"), std::string::npos) << help.output;
        }
        const ZTest::HostRun version = ZTest::runProgram("halvoran", runtime.path(), {"--version"});
        EXPECT_EQ(version.exitCode, 0) << version.output;
        EXPECT_EQ(version.output.find("Another copy"), std::string::npos) << version.output;
    }
    const ZTest::HostRun alone =
        ZTest::runProgram("halvoran", runtime.path(), {"--fullscreen=false", "--database=absent"});
    EXPECT_EQ(alone.exitCode, 3) << alone.output;
    EXPECT_NE(alone.output.find("Created Mutex"), std::string::npos) << alone.output;
    EXPECT_NE(alone.output.find("Unable to find 'root:/data/absent.z2'"), std::string::npos) << alone.output;
}

// The version and the usage are answers: printed, the program ends with 0 before it
// takes its lock or starts, so a fresh user's settings stay unwritten (no servers named).
TEST(MainProgram, VersionAndHelpPrintAndEndWritingNothing)
{
    ZTest::TempFolder home;
    ZTest::ScopedEnvironment config("XDG_CONFIG_HOME", home / "config");
    ZTest::ScopedEnvironment cache("XDG_CACHE_HOME", home / "cache");
    ZTest::ScopedEnvironment runtime("XDG_RUNTIME_DIR", home / "runtime");
    ZTest::TempFolder folder;
    for (const char* form : {"--version", "--help"}) {
        SCOPED_TRACE(form);
        const ZTest::HostRun run = ZTest::runProgram("halvoran", folder.path(), {form});
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find("The halvoran browser"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("Created Mutex"), std::string::npos) << run.output;
        EXPECT_TRUE(std::filesystem::is_empty(home.path())) << run.output;
        EXPECT_TRUE(std::filesystem::is_empty(folder.path())) << run.output;
    }
}

// A runtime folder that is gone is no other copy: the lock goes to the cache folder.
TEST(MainProgram, AMissingRuntimeFolderIsNoOtherCopy)
{
    ZTest::TempFolder cache;
    ZTest::ScopedEnvironment runtimeFolder("XDG_RUNTIME_DIR", cache.path() + "/gone");
    ZTest::ScopedEnvironment cacheFolder("XDG_CACHE_HOME", cache.path());
    const ZTest::HostRun run = ZTest::runProgram("halvoran", cache.path(), {"--fullscreen=false", "--database=absent"});
    EXPECT_EQ(run.exitCode, 3) << run.output;
    EXPECT_EQ(run.output.find("Another copy"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Created Mutex"), std::string::npos) << run.output;
}

// The mode's eleven options, as the shell lists them; an option the mode does not
// declare fails the shell's second phase, which ends the program with 2.
TEST(MainProgram, ListsItsOptionsAndEndsWithTwoOnAnUnknownOne)
{
    ZTest::TempFolder runtime;
    ZTest::ScopedEnvironment folder("XDG_RUNTIME_DIR", runtime.path());
    const ZTest::HostRun help = ZTest::runProgram("halvoran", runtime.path(), {"--help"});
    const std::pair<const char*, const char*> options[] = {
        {"--fullscreen ", "Whether to start fullscreen"},
        {"--refrast ", "Whether to select DX RefRast (if allowed)"},
        {"--database=string ", "Set the database to load"},
        {"--developer ", "Enable developer mode (if allowed)"},
        {"--pixprofile ", "Enable PIX profile mode (requires developer mode)"},
        {"--screensaver ", "Operate in attract mode, input exits"},
        {"--nothreads ", "Disable multi processor support"},
        {"--era=int ", "The era in millions of years"},
        {"--dx10 ", "Force the use of the dx10 driver"},
        {"--footeralwayson ", "Forces the Halvoran logo footer to always be visible"},
        {"--roads ", "render roads"},
    };
    EXPECT_NE(help.output.find("The halvoran browser"), std::string::npos) << help.output;
    for (const auto& [word, text] : options) {
        const size_t line = help.output.find(word);
        ASSERT_NE(line, std::string::npos) << word << "\n" << help.output;
        EXPECT_NE(help.output.substr(line, help.output.find('\n', line) - line).find(text), std::string::npos) << word;
    }
    // A refused command line ends before the single-copy lock is taken: its message
    // comes alone.
    for (const char* option : {"--unknown-option", "--bogus"}) {
        const ZTest::HostRun unknown = ZTest::runProgram("halvoran", runtime.path(), {option});
        EXPECT_EQ(unknown.exitCode, 2) << unknown.output;
        EXPECT_NE(unknown.output.find("Unknown option"), std::string::npos) << unknown.output;
        EXPECT_EQ(unknown.output.find("Created Mutex"), std::string::npos) << unknown.output;
    }
}

} // namespace
