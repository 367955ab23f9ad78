// The mode "view" on the demo scene database, drawn on the OpenGL device offscreen:
// keys pressed through the DirectInput layer and a game controller's pad attached
// through SDL fly the navigator, NextZone moves on to the next camera or container and
// PauseClock stops the Screen's clock, ShaderRebuild draws the same picture with the
// shader classes prepared again; frames read back while they are drawn show what
// the actions did. Also the options' checks and the mode's failures without content.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "zdinput/DirectInput.h"
#include "zmessage/TickBroadcaster.h"
#include "zscene/SceneContext.h"
#include "zscene/Screen.h"
#include "zscenetest/FrameCounter.h"
#include "zscenetest/ShellHostRun.h"
#include "zscenetest/TestNodes.h"
#include "zshell/Application.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "zutils/Implement.h"
#include "zxinput/XInput.h"

namespace {

[[maybe_unused]] const bool gPlugins = (ZTest::keepPluginLoaded("zmessage.so"), ZTest::keepPluginLoaded("zrender.so"),
                                        ZTest::keepPluginLoaded("zio.so"), ZTest::shutDownWorkQueueAtEnd(), true);

using Rgba = std::array<uint8_t, 4>;
using Frame = std::vector<Rgba>;

constexpr int kWidth = 160;
constexpr int kHeight = 90;
// DirectInput scan codes.
constexpr uint32_t kScanUp = 0xC8;
constexpr uint32_t kScanZ = 0x2C;
constexpr uint32_t kScanSpace = 0x39;
constexpr uint32_t kScanF7 = 0x41;

Frame readFrame()
{
    using ReadPixels = void (*)(int, int, int, int, uint32_t, uint32_t, void*);
    auto readPixels = reinterpret_cast<ReadPixels>(SDL_GL_GetProcAddress("glReadPixels"));
    Frame frame(size_t(kWidth * kHeight));
    if (!readPixels)
        return {};
    readPixels(0, 0, kWidth, kHeight, 0x1908, 0x1401, frame.data());
    return frame;
}

// How many pixels differ clearly between two frames.
size_t changed(const Frame& a, const Frame& b)
{
    size_t count = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        for (int c = 0; c < 3; ++c)
            if (std::abs(int(a[i][c]) - int(b[i][c])) > 8) {
                ++count;
                break;
            }
    return count;
}

// The statistics text over the top rows shows the frames' timings, which differ from one
// frame to the next on a busy machine.
constexpr int kStatisticsRows = 24;

// How many pixels differ clearly between two frames below the statistics text (frames are
// read from the bottom row up).
size_t changedBelowTheStatistics(const Frame& a, const Frame& b)
{
    const size_t below = std::min({a.size(), b.size(), size_t(kWidth * (kHeight - kStatisticsRows))});
    return changed(Frame(a.begin(), a.begin() + ptrdiff_t(below)), Frame(b.begin(), b.begin() + ptrdiff_t(below)));
}

// Each case runs the shell in the process; once one has, the others run again alone in
// a process of their own (a run ends as a program's does).
class ViewModeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ZDInput::directInput().reset();
        ticks->addListener(ticker.get(), 0, 0.0f, 0, 0);
        ASSERT_TRUE(application);
    }
    void TearDown() override
    {
        ticks->removeListener(ticker.get());
        ZDInput::directInput().reset();
    }
    ZUtils::Result runShell(std::vector<std::string> arguments)
    {
        return ZSceneTest::runShellHost(application.get(), std::move(arguments));
    }
    std::string optionsError() { return ZSceneTest::optionsErrorOf(application.get()); }
    // The viewer's zone is the scene context's render node: the node joins it.
    static void joinTheShownZone(ZScene::Screen* screen, ZScene::Node* node)
    {
        ZUtils::Ptr<ZScene::SceneContext> context;
        ZUtils::Ptr<ZScene::Node> zone;
        ZUtils::Ptr<ZScene::Container> container;
        if (ZUtils::succeeded(screen->getSceneContext(context.put())) && context &&
            ZUtils::succeeded(context->getRenderNode(zone.put())) && zone &&
            ZUtils::succeeded(container.query(zone.get())))
            container->addTransientNode(node);
    }
    static void key(uint32_t scanCode, bool down) { ZDInput::directInput().keyboard()->setButton(scanCode, down); }

    ZTest::ScopedEnvironment offscreen{"SDL_VIDEODRIVER", std::string("offscreen")};
    ZMessage::CTickBroadcaster ticks;
    ZUtils::Ptr<ZSceneTest::FrameCounter> ticker = ZUtils::make<ZSceneTest::FrameCounter>();
    ZShell::CApplication application;
};

TEST_F(ViewModeTest, FliesThroughTheDemoSceneWithInjectedActions)
{
    if (ZSceneTest::ranApartAfterAShellRun())
        return;
    ZTest::LogRecorder log;
    ZScene::CScreen screen;
    std::vector<std::string> drawn;
    auto reader = ZUtils::make<ZSceneTest::Leaf>("reader", &drawn, 0xFFFFFF00u);
    // Frames read back while drawn, by the frame number at which they were asked for.
    std::vector<std::pair<int, Frame>> frames;
    int wanted = 0;
    reader->onRender = [&] {
        if (wanted != 0) {
            frames.emplace_back(wanted, readFrame());
            wanted = 0;
        }
    };
    int loadedAt = 0;
    float timeScaleAfterPause = -1.0f;
    ticker->onTick = [&](int frame) {
        if (frame == 1)
            joinTheShownZone(screen.get(), reader.get());
        if (loadedAt == 0 && log.count("Container is now") > 0)
            loadedAt = frame;
        if (loadedAt == 0)
            return;
        const int step = frame - loadedAt;
        if (step == 5)
            wanted = frame; // still
        if (step == 10)
            key(kScanUp, true); // MoveZPositive
        if (step == 30) {
            key(kScanUp, false);
            wanted = frame; // flown forward
        }
        if (step == 35)
            key(kScanZ, true);
        if (step == 37)
            key(kScanZ, false); // NextZone, on release
        if (step == 60)
            wanted = frame; // the next loadable
        if (step == 65)
            key(kScanSpace, true); // PauseClock
        if (step == 67) {
            key(kScanSpace, false);
            timeScaleAfterPause = screen->getTimeScale();
            wanted = frame; // paused, before the shaders are rebuilt
        }
        if (step == 70)
            key(kScanF7, true); // ShaderRebuild
        if (step == 72)
            key(kScanF7, false);
        if (step == 76)
            wanted = frame; // drawn again with the shaders prepared anew
    };
    ASSERT_EQ(runShell({Z_DEMO_SCENE, "--mode=view", "--frames=120", "--extent=160,90"}), ZUtils::kSuccess)
        << optionsError();
    EXPECT_EQ(ticker->frames, 120);
    EXPECT_EQ(log.count("Selected shader profile"), 1u);
    ASSERT_GT(loadedAt, 0) << "nothing was shown";
    EXPECT_GE(log.count("Finished loading"), 2u) << "the first loadable and the next";
    ASSERT_EQ(frames.size(), 5u);
    const Frame& still = frames[0].second;
    const Frame& flown = frames[1].second;
    const Frame& next = frames[2].second;
    EXPECT_GT(changed(still, flown), size_t(kWidth * kHeight / 20)) << "the navigator flew forward";
    EXPECT_GT(changed(flown, next), size_t(kWidth * kHeight / 20)) << "NextZone showed another loadable";
    EXPECT_EQ(timeScaleAfterPause, 0.0f) << "PauseClock stops the Screen's clock";
    EXPECT_GT(changed(frames[3].second, Frame(frames[3].second.size(), Rgba{13, 13, 20, 255})),
              size_t(kWidth * kHeight / 20))
        << "the paused scene shows more than its clear colour";
    EXPECT_EQ(changedBelowTheStatistics(frames[3].second, frames[4].second), 0u)
        << "ShaderRebuild draws the same scene again";
    screen->setTimeScale(1.0f);
}

// A game controller attached through SDL (a virtual one, as SDL's joystick layer makes
// it) reaches the navigator through the XInput layer: its pad's up button held flies
// the camera forward as the up key does.
TEST_F(ViewModeTest, AGameControllersPadFliesTheNavigator)
{
    if (ZSceneTest::ranApartAfterAShellRun())
        return;
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* pad = SDL_JoystickOpen(index);
    ASSERT_TRUE(pad) << SDL_GetError();
    ZTest::LogRecorder log;
    ZScene::CScreen screen;
    std::vector<std::string> drawn;
    auto reader = ZUtils::make<ZSceneTest::Leaf>("reader", &drawn, 0xFFFFFF00u);
    std::vector<Frame> frames;
    bool wanted = false;
    reader->onRender = [&] {
        if (wanted)
            frames.push_back(readFrame());
        wanted = false;
    };
    int loadedAt = 0;
    bool padSeen = false, upHeld = false;
    ticker->onTick = [&](int frame) {
        if (frame == 1)
            joinTheShownZone(screen.get(), reader.get());
        if (loadedAt == 0 && log.count("Container is now") > 0)
            loadedAt = frame;
        const int step = loadedAt == 0 ? 0 : frame - loadedAt;
        if (step == 5)
            wanted = true; // still
        if (step == 10)
            SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_UP, 1);
        if (step == 20) {
            ZXInput::State state;
            padSeen = ZXInput::getState(0, &state) == ZXInput::kSuccess;
            upHeld = (state.gamepad.buttons & ZXInput::kDpadUp) != 0;
        }
        if (step == 30) {
            SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_UP, 0);
            wanted = true; // flown forward
        }
    };
    const ZUtils::Result result = runShell({Z_DEMO_SCENE, "--mode=view", "--frames=50", "--extent=160,90"});
    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(index);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    ASSERT_EQ(result, ZUtils::kSuccess) << optionsError();
    ASSERT_EQ(frames.size(), 2u) << "nothing was shown";
    EXPECT_TRUE(padSeen) << "the controller is the pad of user 0";
    EXPECT_TRUE(upHeld);
    EXPECT_GT(changed(frames[0], frames[1]), size_t(kWidth * kHeight / 20)) << "the navigator flew forward";
}

// The builder of named mappings is installed by no library here: the default mapping
// is used, and the run goes on.
TEST_F(ViewModeTest, AMappingThatCannotBeBuiltFallsBackToTheDefault)
{
    if (ZSceneTest::ranApartAfterAShellRun())
        return;
    ZTest::LogRecorder log;
    ASSERT_EQ(
        runShell({Z_DEMO_SCENE, "--mode=view", "--input=file:///nowhere/keys.map", "--frames=2", "--extent=64,36"}),
        ZUtils::kSuccess)
        << optionsError();
    EXPECT_EQ(log.count("Failed to build input mapping. Reverting to default"), 1u);
    EXPECT_EQ(ticker->frames, 2);
}

TEST_F(ViewModeTest, CameraAndZoneTogetherFailTheOptions)
{
    if (ZSceneTest::ranApartAfterAShellRun())
        return;
    EXPECT_FALSE(ZUtils::succeeded(
        runShell({Z_DEMO_SCENE, "--mode=view", "--camera=demoCamera", "--zone=demoZone", "--frames=1"})));
    EXPECT_NE(optionsError(), "");
    EXPECT_EQ(ticker->frames, 0);
}

// A named camera or container that no database holds.
struct MissingName {
    const char* option;
    const char* error;
};

class ViewModeMissingName : public ViewModeTest, public ::testing::WithParamInterface<MissingName> {};

TEST_P(ViewModeMissingName, FailsBeforeAnyFrame)
{
    if (ZSceneTest::ranApartAfterAShellRun())
        return;
    EXPECT_FALSE(ZUtils::succeeded(runShell({Z_DEMO_SCENE, "--mode=view", GetParam().option, "--frames=3"})));
    EXPECT_EQ(optionsError(), GetParam().error);
    EXPECT_EQ(ticker->frames, 0);
}

INSTANTIATE_TEST_SUITE_P(CameraOrContainer, ViewModeMissingName,
                         ::testing::Values(MissingName{"--camera=nowhere", "Camera 'nowhere' not found"},
                                           MissingName{"--zone=nowhere", "Container 'nowhere' not found"}));

} // namespace
