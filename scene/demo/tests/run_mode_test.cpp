// The run mode on the demo scene: the shell's `--mode=run` drawing on the OpenGL
// device offscreen, the frame read back at the end of the last frame's drawing; a start
// node that no database holds stops the mode before any frame; the draw-driver choice.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <functional>
#include <cstring>
#include <string>
#include <vector>

#include "DrawDeviceChoice.h"
#include "SceneTestSupport.h"
#include "zdraw/NullRenderer.h"
#include "zimagetools/ImageTools.h"
#include "zio/URIManager.h"
#include "zmessage/TickBroadcaster.h"
#include "zrender/RenderContext.h"
#include "zrender/ShaderProfile.h"
#include "zscene/SceneContext.h"
#include "zscene/Screen.h"
#include "zshell/Application.h"
#include "zshell/Options.h"
#include "zstore/DatabaseManager.h"
#include "zutils/Config.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"

namespace {

using Rgba = std::array<uint8_t, 4>;

constexpr uint32_t kWidth = 320;
constexpr uint32_t kHeight = 180;
constexpr uint32_t kGLRGBA = 0x1908;
constexpr uint32_t kGLUnsignedByte = 0x1401;

// Counts the frame steps (each ticks the engine's listeners once).
class FrameCounter final : public ZUtils::Implement<ZMessage::TickListener> {
public:
    ZUtils::Result tick(ZMessage::TickBroadcaster*, uint32_t, float) override
    {
        ++frames;
        return ZUtils::kSuccess;
    }
    int frames = 0;
};

class RunModeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ticks->addListener(counter.get(), 0, 0.0f, 0, 0);
        ASSERT_TRUE(application);
    }
    void TearDown() override { ticks->removeListener(counter.get()); }

    // Runs the shell's three phases on the arguments, calling `beforeRun` between the
    // second and the third; the result of the last that ran.
    ZUtils::Result runShell(std::vector<std::string> arguments, const std::function<void()>& beforeRun = {})
    {
        arguments.insert(arguments.begin(), "zshellhost");
        std::vector<const char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(argument.c_str());
        application->setArguments(int(argv.size()), argv.data());
        ZUtils::Result result = application->init();
        if (ZUtils::succeeded(result))
            result = application->processArguments();
        if (ZUtils::succeeded(result) && beforeRun)
            beforeRun();
        if (ZUtils::succeeded(result))
            result = application->run();
        return result;
    }
    std::string optionsError()
    {
        ZUtils::Ptr<ZShell::Options> options;
        application->getOptions(options.put());
        return options && options->getError() ? options->getError() : "";
    }

    std::vector<Rgba> drawDemo(SceneTest::Leaf* ahead);

    ZTest::ScopedEnvironment offscreen{"SDL_VIDEODRIVER", std::string("offscreen")};
    ZMessage::CTickBroadcaster ticks;
    ZUtils::Ptr<FrameCounter> counter = ZUtils::make<FrameCounter>();
    ZShell::CApplication application;
};

// The frame as GL holds it while the last frame is drawn, top row first.
std::vector<Rgba> readFrame()
{
    using ReadPixels = void (*)(int, int, int, int, uint32_t, uint32_t, void*);
    auto readPixels = reinterpret_cast<ReadPixels>(SDL_GL_GetProcAddress("glReadPixels"));
    std::vector<Rgba> rows(kWidth * kHeight);
    if (!readPixels)
        return {};
    readPixels(0, 0, int(kWidth), int(kHeight), kGLRGBA, kGLUnsignedByte, rows.data());
    std::vector<Rgba> frame(rows.size());
    for (uint32_t y = 0; y < kHeight; ++y)
        std::memcpy(&frame[y * kWidth], &rows[(kHeight - 1 - y) * kWidth], kWidth * sizeof(Rgba));
    return frame;
}

// Writes the frame as a PNG in the build's test folder, to be looked at.
void writePng(const std::vector<Rgba>& frame, const std::string& name)
{
    const char* bin = std::getenv("Z_TEST_BIN_DIR");
    if (!bin || frame.empty())
        return;
    ZUtils::Ptr<ZImageTools::PixelFormat> format(ZImageTools::kFormatRGBA8);
    ZUtils::Ptr<ZImageTools::Image> image;
    ASSERT_EQ(format->createImage(kWidth, kHeight, image.put()), ZUtils::kSuccess);
    for (uint32_t y = 0; y < kHeight; ++y)
        std::memcpy(image->getData() + size_t(y) * image->getPitch(), frame[y * kWidth].data(), kWidth * 4);
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZIO::MediaObject> object;
    ASSERT_EQ(uris->resolve((std::string(bin) + "/../tests/" + name).c_str(), object.put()), ZUtils::kSuccess);
    ZUtils::Ptr<ZImageTools::Destination> destination;
    ASSERT_EQ(uris->createMediaHandler(object.get(), ZImageTools::Destination::kIID, destination.putVoid()),
              ZUtils::kSuccess);
    EXPECT_EQ(destination->write(image.get()), ZUtils::kSuccess);
}

// Runs the demo scene for three frames at 320 x 180 and gives the last frame as read
// back at the end of its drawing. The demo's render node is drawn inside a group whose
// first entry, `ahead`, is scheduled before it and whose last reads the frame back once
// the rest of the frame has been drawn.
std::vector<Rgba> RunModeTest::drawDemo(SceneTest::Leaf* ahead)
{
    std::vector<std::string> log;
    std::vector<Rgba> frame;
    auto reader = ZUtils::make<SceneTest::Leaf>("reader", &log, 0xFFFFFF00u);
    reader->onRender = [&] { frame = readFrame(); };
    auto group = ZUtils::make<SceneTest::Group>();
    ZScene::CScreen screen;
    auto wrapRenderNode = [&] {
        // The demo database was opened with the arguments: its configuration gave the
        // Screen the scene context.
        ZUtils::Ptr<ZScene::SceneContext> context;
        ASSERT_EQ(screen->getSceneContext(context.put()), ZUtils::kSuccess);
        ZUtils::Ptr<ZScene::Node> demo;
        ASSERT_EQ(context->getRenderNode(demo.put()), ZUtils::kSuccess);
        if (ahead)
            group->addNode(ahead);
        group->addNode(demo.get());
        group->addNode(reader.get());
        context->setRenderNode(group.get());
    };
    EXPECT_EQ(runShell({Z_DEMO_SCENE, "--mode=run", "--frames=3", "--extent=320,180"}, wrapRenderNode),
              ZUtils::kSuccess);
    EXPECT_EQ(counter->frames, 3);
    EXPECT_EQ(std::count(log.begin(), log.end(), "draw reader 4294967040"), 3);
    return frame;
}

// The green sphere stands in the middle of the picture, lit from the upper left:
// brighter there than on its lower right, and green above all.
void expectLitGreenSphere(const std::vector<Rgba>& frame)
{
    auto at = [&](uint32_t x, uint32_t y) { return frame[y * kWidth + x]; };
    const Rgba centre = at(kWidth / 2, kHeight / 2);
    EXPECT_GT(centre[1], centre[0] + 40) << "green";
    EXPECT_GT(centre[1], centre[2] + 40) << "green";
    const Rgba upperLeft = at(kWidth / 2 - 12, kHeight / 2 - 12);
    const Rgba lowerRight = at(kWidth / 2 + 12, kHeight / 2 + 12);
    EXPECT_GT(int(upperLeft[1]), int(lowerRight[1]) + 10) << "lit from the upper left";
}

TEST_F(RunModeTest, DrawsTheDemoSceneForTheGivenFramesOnOpenGLOffscreen)
{
    const std::vector<Rgba> frame = drawDemo(nullptr);
    ASSERT_EQ(frame.size(), size_t(kWidth * kHeight));
    writePng(frame, "run_mode_demo.png");
    expectLitGreenSphere(frame);

    // The title's strokes in its colour, all inside its rectangle across the top (layer
    // space 190 to 1090 wide, 610 to 700 high, a quarter of it in pixels).
    auto isTitle = [](const Rgba& pixel) {
        return pixel[0] > 150 && pixel[1] > 120 && pixel[0] > pixel[2] + 60;
    };
    int inside = 0, outside = 0;
    for (uint32_t y = 0; y < kHeight; ++y)
        for (uint32_t x = 0; x < kWidth; ++x)
            if (isTitle(frame[y * kWidth + x]))
                ++(x >= 47 && x <= 273 && y >= 4 && y <= 28 ? inside : outside);
    EXPECT_GT(inside, 40);
    EXPECT_EQ(outside, 0);
}

// Drawn under the shader profile that the scene context names (a camera layer hands it
// to the render context; here a leaf scheduled ahead of the demo does), the lit surfaces
// take the profile's GLSL program, which is built once and lights them per pixel.
TEST_F(RunModeTest, TheSceneContextsProfileShadesTheLitSurfacesWithItsGLSLProgram)
{
    ZScene::CScreen screen;
    ZUtils::Ptr<ZRender::ShaderProfile> profile;
    auto setProfile = ZUtils::make<SceneTest::Leaf>("profile", nullptr);
    setProfile->onSchedule = [&](ZRender::RenderContext* context) {
        if (!profile) {
            ZUtils::Ptr<ZScene::SceneContext> sceneContext;
            ASSERT_EQ(screen->getSceneContext(sceneContext.put()), ZUtils::kSuccess);
            ASSERT_EQ(sceneContext->getProfile(profile.put()), ZUtils::kSuccess);
        }
        context->setShaderProfile(profile.get());
    };
    ZTest::LogRecorder log;
    const std::vector<Rgba> frame = drawDemo(setProfile.get());
    EXPECT_EQ(log.count("Compiling GLSL shader program demoLitSurface.glsl on demand"), 1u);
    EXPECT_EQ(log.count("Can't resolve shader class"), 0u);
    EXPECT_EQ(log.count("Unknown state name") + log.count("Unsupported uniform"), 0u);
    ASSERT_EQ(frame.size(), size_t(kWidth * kHeight));
    writePng(frame, "run_mode_demo_glsl.png");
    expectLitGreenSphere(frame);
}

TEST_F(RunModeTest, AStartNodeThatNoDatabaseHoldsFailsBeforeAnyFrame)
{
    EXPECT_FALSE(ZUtils::succeeded(runShell({Z_DEMO_SCENE, "--mode=run", "--startnode=nowhere", "--frames=3"})));
    EXPECT_EQ(optionsError(), "No runnable data supplied");
    EXPECT_EQ(counter->frames, 0);
}

// A start node that a database holds joins the scene context's update nodes.
TEST_F(RunModeTest, ANamedStartNodeIsUpdatedWithTheScene)
{
    ZScene::CScreen screen;
    ASSERT_EQ(runShell({Z_DEMO_SCENE, "--mode=run", "--startnode=crystal", "--frames=1", "--extent=64,36"}),
              ZUtils::kSuccess);
    EXPECT_EQ(counter->frames, 1);
}

class DrawDriverChoice : public ::testing::Test {
protected:
    void configure(const char* driver)
    {
        ZUtils::CDefaultConfig config;
        ZUtils::Ptr<ZUtils::ConfigEntry> entry;
        ASSERT_EQ(config->openEntry("ZDraw", true, entry.put()), ZUtils::kSuccess);
        ASSERT_EQ(entry->setString("Driver", driver), ZUtils::kSuccess);
    }
    // Whether the device drew into a window (the OpenGL device does, the null one not).
    static bool hasWindow(ZDraw::Renderer* device)
    {
        void* window = nullptr;
        device->visitWindow(
            [](void* native, void* argument) {
                *static_cast<void**>(argument) = native;
                return ZUtils::kSuccess;
            },
            &window);
        return window != nullptr;
    }

    ZTest::ScopedEnvironment offscreen{"SDL_VIDEODRIVER", std::string("offscreen")};
    ZScene::DrawDeviceRequest request{"choice", 64, 48, nullptr, false, false};
};

TEST_F(DrawDriverChoice, TheConfiguredDriverComesBeforeTheInstalledOrder)
{
    // Without a usable value the installed drivers are tried in order: OpenGL first.
    for (const char* text : {"", "not a class id", "{C0A9F1B3-7F3E-4D8B-9F39-5E2A1C7D9A61}"}) {
        configure(text);
        ZUtils::Ptr<ZDraw::Renderer> device = ZScene::createDrawDevice(request);
        ASSERT_TRUE(device) << text;
        EXPECT_TRUE(hasWindow(device.get())) << text;
        device->shutdown();
    }
    configure(ZDraw::kNullRendererClass.toString().utf8());
    ZUtils::Ptr<ZDraw::Renderer> configured = ZScene::createDrawDevice(request);
    ASSERT_TRUE(configured);
    EXPECT_FALSE(hasWindow(configured.get()));
    configured->shutdown();
}

} // namespace
