// The run mode on the demo scene: the shell's `--mode=run` drawing on the OpenGL
// device offscreen, the frame read back at the end of the last frame's drawing; a start
// node that no database holds stops the mode before any frame; the draw-driver choice.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <math.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "DrawDeviceChoice.h"
#include "ScreenImpl.h"
#include "zd3d11/Recording.h"
#include "zdraw/DX10Renderer.h"
#include "zdrawnull/NullRenderer.h"
#include "zimagetools/ImageTools.h"
#include "zinput/Device.h"
#include "zmessage/TickBroadcaster.h"
#include "zrender/Texture.h"
#include "zrendertest/StoredPng.h"
#include "zscene/SceneContext.h"
#include "zscene/Screen.h"
#include "zscene/Transform.h"
#include "zscenerenderables/CameraLayer.h"
#include "zscenerenderables/Font.h"
#include "zscenerenderables/TextLayer.h"
#include "zscenetest/FrameCounter.h"
#include "zscenetest/ShellHostRun.h"
#include "zscenetest/TestNodes.h"
#include "zshell/Application.h"
#include "zstore/DatabaseManager.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "zutils/Config.h"
#include "zutils/Implement.h"
#include "zutils/WorkQueue.h"

namespace {

// The Screen holds the message service, the render layer and the work queue: all stay
// loaded for the whole program, and the queue is shut down at its end.
[[maybe_unused]] const bool gPlugins = (ZTest::keepPluginLoaded("zmessage.so"), ZTest::keepPluginLoaded("zrender.so"),
                                        ZTest::keepPluginLoaded("zio.so"), ZTest::shutDownWorkQueueAtEnd(), true);

using Rgba = std::array<uint8_t, 4>;

constexpr uint32_t kWidth = 320;
constexpr uint32_t kHeight = 180;
constexpr uint32_t kGLRGBA = 0x1908;
constexpr uint32_t kGLUnsignedByte = 0x1401;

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
        return ZSceneTest::runShellHost(application.get(), std::move(arguments), beforeRun);
    }
    std::string optionsError() { return ZSceneTest::optionsErrorOf(application.get()); }

    ZTest::ScopedEnvironment offscreen{"SDL_VIDEODRIVER", std::string("offscreen")};
    ZMessage::CTickBroadcaster ticks;
    ZUtils::Ptr<ZSceneTest::FrameCounter> counter = ZUtils::make<ZSceneTest::FrameCounter>();
    ZShell::CApplication application;
};

// Names the draw driver in the configuration value "ZDraw"/"Driver" for its lifetime;
// the value is empty again afterwards (the installed drivers' order).
class DriverChoice {
public:
    explicit DriverChoice(const char* driver) { set(driver); }
    ~DriverChoice() { set(""); }
    DriverChoice(const DriverChoice&) = delete;
    DriverChoice& operator=(const DriverChoice&) = delete;

private:
    static void set(const char* driver)
    {
        ZUtils::CDefaultConfig config;
        ZUtils::Ptr<ZUtils::ConfigEntry> entry;
        ASSERT_EQ(config->openEntry("ZDraw", true, entry.put()), ZUtils::kSuccess);
        ASSERT_EQ(entry->setString("Driver", driver), ZUtils::kSuccess);
    }
};

// Whether the pixel shows `color` (channels 0 to 1, alpha aside), each channel within
// `tolerance` steps of 255.
bool shows(const Rgba& pixel, const ZMath::Vec4f& color, int tolerance)
{
    const float ink[3] = {color.x, color.y, color.z};
    for (int c = 0; c < 3; ++c)
        if (std::abs(int(pixel[c]) - int(ink[c] * 255.0f + 0.5f)) > tolerance)
            return false;
    return true;
}

// The layer's rectangle in layer space: the lower-left and upper-right corners of its
// box under its world matrix; false when it gives no box.
bool layerCorners(ZScene::TextLayer* layer, ZMath::Vec4f& low, ZMath::Vec4f& high)
{
    ZMath::Box3f box;
    ZMath::Matrix4f world;
    if (ZUtils::failed(layer->getBoundingBox(box, world)))
        return false;
    low = ZMath::Vec4f(box.min.x, box.min.y, 0.0f, 1.0f) * world;
    high = ZMath::Vec4f(box.max.x, box.max.y, 0.0f, 1.0f) * world;
    return true;
}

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
    ZRenderTest::storedPng(std::string(bin) + "/../tests/" + name, image.get());
}

// A stored object of the demo by its name.
template <class T>
ZUtils::Ptr<T> demoObject(const char* name)
{
    ZUtils::Ptr<T> object = ZStore::findNamedObject<T>(name);
    EXPECT_TRUE(object) << name;
    return object;
}

// A work item that does nothing: waiting for it waits for what was queued before it.
struct NoWork final : ZUtils::Implement<ZUtils::WorkItem> {
    ZUtils::Result process(ZUtils::WorkQueue*, ZUtils::WorkHandle*) override { return ZUtils::kSuccess; }
    ZUtils::Result cancel(ZUtils::WorkQueue*) override { return ZUtils::kSuccess; }
};

// Has the title's glyph texture loaded on the screen's device, waiting for the load its
// first draw asked for: the title draws no glyph before its texture has a level, and
// the frames after the first are to show it.
void loadTitleGlyphs(ZScene::Screen* screen)
{
    auto title = demoObject<ZScene::TextLayer>("title");
    ASSERT_TRUE(title);
    ZUtils::Ptr<ZScene::Font> font;
    ASSERT_EQ(title->getFont(font.put()), ZUtils::kSuccess);
    ZUtils::Ptr<ZRender::Texture> texture;
    ASSERT_EQ(font->getTexture(texture.put()), ZUtils::kSuccess);
    ZUtils::Ptr<ZRender::MipMapTexture> glyphs;
    ASSERT_EQ(glyphs.query(texture.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZDraw::Renderer> device;
    ASSERT_EQ(screen->getRenderer(device.put()), ZUtils::kSuccess);
    ASSERT_TRUE(device);
    ZUtils::Ptr<ZDraw::Sampler> sampler;
    ASSERT_TRUE(ZUtils::succeeded(glyphs->getDrawTexture(device.get(), nullptr, sampler.put())));
    ZUtils::CBackgroundWorkQueue queue;
    ZUtils::Ptr<ZUtils::WorkHandle> handle;
    ASSERT_TRUE(ZUtils::succeeded(queue->submit(ZUtils::make<NoWork>().get(), nullptr, handle.put(), nullptr)));
    ASSERT_EQ(queue->wait(handle.get()), ZUtils::kSuccess);
    ASSERT_NE(glyphs->getLoadedLevel(), ZRender::kNoLevelLoaded);
}

// Makes `group` the render node of the screen's scene context, holding the demo's own
// render node and then `reader`; the context's extent in *extent when one is asked for.
void wrapDemoRenderNode(ZScene::Screen* screen, ZSceneTest::Group* group, ZScene::Node* reader,
                        ZMath::Vec2<float>* extent = nullptr)
{
    ZUtils::Ptr<ZScene::SceneContext> context;
    ASSERT_EQ(screen->getSceneContext(context.put()), ZUtils::kSuccess);
    if (extent)
        context->getExtent(extent->x, extent->y);
    ZUtils::Ptr<ZScene::Node> demo;
    ASSERT_EQ(context->getRenderNode(demo.put()), ZUtils::kSuccess);
    group->addNode(demo.get());
    group->addNode(reader);
    context->setRenderNode(group);
}

// A leaf drawn after the demo that reads the frame: at its first draw it has the
// title's glyphs loaded, then at every draw the frame goes into `frame` and `more`
// (when given) runs.
ZUtils::Ptr<ZSceneTest::Leaf> frameReader(ZScene::Screen* screen, std::vector<std::string>* log,
                                          std::vector<Rgba>& frame, std::function<void()> more = {})
{
    auto reader = ZUtils::make<ZSceneTest::Leaf>("reader", log, 0xFFFFFF00u);
    reader->onRender = [screen, &frame, more = std::move(more), glyphsLoaded = false]() mutable {
        if (!std::exchange(glyphsLoaded, true))
            loadTitleGlyphs(screen);
        frame = readFrame();
        if (more)
            more();
    };
    return reader;
}

// The centre of a node's box in the world.
ZMath::Vec3<float> worldCentre(ZScene::Node* node)
{
    ZMath::Box3f box;
    ZMath::Matrix4f world;
    EXPECT_EQ(node->getBoundingBox(box, world), ZUtils::kSuccess);
    const ZMath::Vec3<float> centre = (box.min + box.max) * 0.5f;
    const ZMath::Vec4f placed = ZMath::Vec4f(centre.x, centre.y, centre.z, 1.0f) * world;
    return {placed.x, placed.y, placed.z};
}

TEST_F(RunModeTest, DrawsTheDemoSceneForTheGivenFramesOnOpenGLOffscreen)
{
    if (ZSceneTest::ranApartAfterAShellRun())
        return;
    ZTest::LogRecorder messages;
    // The demo's render node is drawn inside a group whose last entry reads the frame
    // back once the rest of the frame has been drawn; the camera layer's view of the
    // spheres is taken at the same time.
    struct Sphere {
        const char* name;
        int channel; // the colour that stands out on it
        ZUtils::Ptr<ZScene::Node> node;
        ZMath::Vec2<float> centre, lampSide, farSide; // layer space
        bool inView = false;
    };
    std::vector<Sphere> spheres = {
        {"redSphere", 0, {}, {}, {}, {}}, {"greenSphere", 1, {}, {}, {}, {}}, {"blueSphere", 2, {}, {}, {}, {}}};
    std::vector<std::string> log;
    std::vector<Rgba> frame;
    ZMath::Vec2<float> extent;
    ZUtils::Ptr<ZScene::CameraLayer> view;
    ZUtils::Ptr<ZScene::TextLayer> title;
    ZMath::Vec3<float> lamp;
    // The side of the floor box that faces the camera and turns away from the lamp: it
    // is lit by the ambient light alone.
    ZUtils::Ptr<ZScene::Node> floor;
    ZMath::Vec3<float> eye;
    ZMath::Vec2<float> unlitFloor;
    bool unlitFloorFound = false;
    // Points of the floor's top that the camera sees: those whose way to the lamp passes
    // deep through a sphere (its shadow, per sphere) and those it passes far from every
    // sphere and the crystal (lit), in layer space.
    std::vector<ZMath::Vec2<float>> shadowed[3], lit;
    ZUtils::Ptr<ZScene::Node> crystal;
    // Walks a grid over the floor's top, keeping the points the camera sees past the
    // spheres and sorting them by what lies between them and the lamp.
    auto findShadows = [&](const ZMath::Box3f& floorBox, const ZMath::Matrix4f& floorWorld, auto&& toLayer) {
        struct Ball {
            ZMath::Vec3<float> centre;
            float radius;
        };
        std::vector<Ball> balls;
        for (const Sphere& sphere : spheres) {
            ZMath::Box3f box;
            ZMath::Matrix4f world;
            sphere.node->getBoundingBox(box, world);
            balls.push_back({worldCentre(sphere.node.get()), 0.5f * (box.max.x - box.min.x)});
        }
        ZMath::Box3f crystalBox;
        ZMath::Matrix4f crystalWorld;
        crystal->getBoundingBox(crystalBox, crystalWorld);
        const Ball crystalBall{worldCentre(crystal.get()), 0.5f * sqrtf(ZMath::dot(crystalBox.max - crystalBox.min,
                                                                                   crystalBox.max - crystalBox.min))};
        // How near the segment from `from` to `to` passes the ball's centre, in radii.
        auto nearness = [](const Ball& ball, const ZMath::Vec3<float>& from, const ZMath::Vec3<float>& to) {
            const ZMath::Vec3<float> along = to - from, toCentre = ball.centre - from;
            const float t = std::clamp(ZMath::dot(toCentre, along) / ZMath::dot(along, along), 0.0f, 1.0f);
            const ZMath::Vec3<float> miss = toCentre - along * t;
            return sqrtf(ZMath::dot(miss, miss)) / ball.radius;
        };
        const int steps = 60;
        for (int i = 0; i <= steps; ++i)
            for (int j = 0; j <= steps; ++j) {
                const float u = 0.9f * (2.0f * float(i) / steps - 1.0f), v = 0.9f * (2.0f * float(j) / steps - 1.0f);
                const ZMath::Vec3<float> local(
                    (floorBox.min.x + floorBox.max.x + u * (floorBox.max.x - floorBox.min.x)) * 0.5f, floorBox.max.y,
                    (floorBox.min.z + floorBox.max.z + v * (floorBox.max.z - floorBox.min.z)) * 0.5f);
                const ZMath::Vec4f placed = ZMath::Vec4f(local.x, local.y, local.z, 1.0f) * floorWorld;
                const ZMath::Vec3<float> at(placed.x, placed.y, placed.z);
                bool seen = true;
                for (const Ball& ball : balls)
                    seen = seen && nearness(ball, at, eye) > 1.1f;
                ZMath::Vec2<float> point;
                if (!seen || !toLayer(at, point))
                    continue;
                int deepIn = -1;
                bool clear = nearness(crystalBall, at, lamp) > 1.3f;
                for (size_t b = 0; b < balls.size(); ++b) {
                    const float passes = nearness(balls[b], at, lamp);
                    if (passes < 0.7f)
                        deepIn = int(b);
                    clear = clear && passes > 1.3f;
                }
                if (deepIn >= 0)
                    shadowed[deepIn].push_back(point);
                else if (clear)
                    lit.push_back(point);
            }
    };
    ZScene::CScreen screen;
    auto reader = frameReader(screen.get(), &log, frame, [&] {
        ZMath::Box3f floorBox;
        ZMath::Matrix4f floorWorld;
        floor->getBoundingBox(floorBox, floorWorld);
        const ZMath::Vec3<float> half = (floorBox.max - floorBox.min) * 0.5f;
        const ZMath::Vec3<float> sides[4] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
        for (const ZMath::Vec3<float>& side : sides) {
            // Near the top edge of the side, which the camera sees above the frame's edge.
            const ZMath::Vec4f centre =
                ZMath::Vec4f(side.x * half.x, 0.8f * half.y, side.z * half.z, 1.0f) * floorWorld;
            const ZMath::Vec4f normal = ZMath::Vec4f(side.x, 0.0f, side.z, 0.0f) * floorWorld;
            const ZMath::Vec3<float> at(centre.x, centre.y, centre.z), facing(normal.x, normal.y, normal.z);
            if (ZMath::dot(facing, eye - at) > 0.0f && ZMath::dot(facing, lamp - at) < 0.0f) {
                ZMath::Vec2<float> local;
                unlitFloorFound = view->projectPoint(at, local) == ZUtils::kSuccess;
                view->localToLayer(local, unlitFloor);
            }
        }
        // Half a radius from each sphere's centre towards the lamp and away from it.
        auto toLayer = [&](const ZMath::Vec3<float>& point, ZMath::Vec2<float>& out) {
            ZMath::Vec2<float> local;
            const bool inView = view->projectPoint(point, local) == ZUtils::kSuccess;
            view->localToLayer(local, out);
            return inView;
        };
        for (Sphere& sphere : spheres) {
            const ZMath::Vec3<float> centre = worldCentre(sphere.node.get());
            ZMath::Box3f box;
            ZMath::Matrix4f world;
            sphere.node->getBoundingBox(box, world);
            ZMath::Vec3<float> towards = lamp - centre;
            towards = towards * (0.25f * (box.max.x - box.min.x) / sqrtf(ZMath::dot(towards, towards)));
            sphere.inView = toLayer(centre, sphere.centre);
            toLayer(centre + towards, sphere.lampSide);
            toLayer(centre - towards, sphere.farSide);
        }
        findShadows(floorBox, floorWorld, toLayer);
    });
    auto group = ZUtils::make<ZSceneTest::Group>();
    auto wrapRenderNode = [&] {
        // The demo database was opened with the arguments: its configuration gave the
        // Screen the scene context.
        ASSERT_NO_FATAL_FAILURE(wrapDemoRenderNode(screen.get(), group.get(), reader.get(), &extent));
        view = demoObject<ZScene::CameraLayer>("demoView");
        title = demoObject<ZScene::TextLayer>("title");
        for (Sphere& sphere : spheres)
            sphere.node = demoObject<ZScene::Node>(sphere.name);
        auto lampPlace = demoObject<ZScene::Transform>("lampPlace");
        auto cameraPlace = demoObject<ZScene::Transform>("cameraPlace");
        floor = demoObject<ZScene::Node>("floor");
        crystal = demoObject<ZScene::Node>("crystal");
        ASSERT_TRUE(view && title && lampPlace && cameraPlace && floor && crystal);
        lampPlace->getPosition(lamp);
        cameraPlace->getPosition(eye);
    };
    ASSERT_EQ(runShell({Z_DEMO_SCENE, "--mode=run", "--frames=3", "--extent=320,180"}, wrapRenderNode),
              ZUtils::kSuccess);
    EXPECT_EQ(counter->frames, 3);
    // The Screen handed the device's window to the input manager it made: the window's
    // keyboard and mouse joined it.
    ZUtils::Ptr<ZUtils::Unknown> held;
    ASSERT_EQ(screen->getInputManager(held.put()), ZUtils::kSuccess);
    ZUtils::Ptr<ZInput::InputManager> input;
    ASSERT_EQ(input.query(held.get()), ZUtils::kSuccess);
    EXPECT_EQ(input->getDeviceMask() & 0x30u, 0x30u);
    EXPECT_EQ(std::count(log.begin(), log.end(), "draw reader 4294967040"), 3);
    // The camera layer draws with the scene context's profile: the lit surfaces' GLSL
    // program is compiled once and every shader class resolves.
    EXPECT_EQ(messages.count("Compiling GLSL shader program demoLitSurface.glsl on demand"), 1u);
    EXPECT_EQ(messages.count("Can't resolve shader class"), 0u);
    EXPECT_EQ(messages.count("Unknown state name") + messages.count("Unsupported uniform"), 0u);
    EXPECT_EQ(messages.count("no shader profile"), 0u);
    ASSERT_EQ(frame.size(), size_t(kWidth * kHeight));
    writePng(frame, "run_mode_demo.png");
    ASSERT_GT(extent.x, 0.0f);
    // Layer space (y up) to the pixel under it (y down).
    auto at = [&](const ZMath::Vec2<float>& point) {
        const int x = std::clamp(int(point.x * kWidth / extent.x), 0, int(kWidth) - 1);
        const int y = std::clamp(int((extent.y - point.y) * kHeight / extent.y), 0, int(kHeight) - 1);
        return frame[size_t(y) * kWidth + size_t(x)];
    };
    auto brightness = [](const Rgba& pixel) { return int(pixel[0]) + int(pixel[1]) + int(pixel[2]); };
    // Each sphere is seen through the camera where its lens puts it, in its own colour,
    // brighter on the side that faces the lamp.
    for (const Sphere& sphere : spheres) {
        SCOPED_TRACE(sphere.name);
        ASSERT_TRUE(sphere.inView);
        const Rgba centre = at(sphere.centre);
        for (int other = 0; other < 3; ++other) {
            if (other == sphere.channel)
                continue;
            EXPECT_GT(int(centre[sphere.channel]), int(centre[other]) + 40) << "colour " << other;
        }
        EXPECT_GT(brightness(at(sphere.lampSide)), brightness(at(sphere.farSide)) + 40) << "lit from the lamp's side";
    }

    // Where no light reaches, the surface shows its ambient colour times the scene's
    // ambient light: the floor's (0.55, 0.5, 0.45) under (0.25, 0.25, 0.3).
    ASSERT_TRUE(unlitFloorFound);
    const Rgba unlit = at(unlitFloor);
    const int expected[3] = {int(0.55f * 0.25f * 255.0f + 0.5f), int(0.5f * 0.25f * 255.0f + 0.5f),
                             int(0.45f * 0.3f * 255.0f + 0.5f)};
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(int(unlit[c]), expected[c], 3) << "channel " << c;

    // The lamp's light does not reach the floor where a sphere stands in its way: each
    // sphere's shadow on the floor's top is darker than the lit top nearest to it. The
    // camera sees the shadows of the red and the green sphere; the blue one's falls
    // mostly beyond the floor's edge.
    ASSERT_FALSE(lit.empty());
    int seenShadows = 0;
    for (int s = 0; s < 3; ++s) {
        SCOPED_TRACE(spheres[size_t(s)].name);
        seenShadows += shadowed[s].empty() ? 0 : 1;
        size_t tooBright = 0;
        std::string first;
        for (const ZMath::Vec2<float>& point : shadowed[s]) {
            auto distance = [&](const ZMath::Vec2<float>& other) {
                return (other.x - point.x) * (other.x - point.x) + (other.y - point.y) * (other.y - point.y);
            };
            const ZMath::Vec2<float> nearest = *std::min_element(
                lit.begin(), lit.end(), [&](const auto& a, const auto& b) { return distance(a) < distance(b); });
            if (brightness(at(nearest)) > brightness(at(point)) + 60)
                continue;
            if (tooBright++ == 0)
                first = std::to_string(point.x) + "," + std::to_string(point.y);
        }
        EXPECT_EQ(tooBright, 0u) << "of " << shadowed[s].size() << " shadowed points, the first at " << first;
    }
    EXPECT_GE(seenShadows, 2);

    // The title's glyphs in its colour, all inside its rectangle over the view.
    ZMath::Vec4f color;
    title->getColor(color);
    ZMath::Vec4f low, high;
    ASSERT_TRUE(layerCorners(title.get(), low, high));
    const float left = low.x * kWidth / extent.x, right = high.x * kWidth / extent.x;
    const float top = (extent.y - high.y) * kHeight / extent.y, bottom = (extent.y - low.y) * kHeight / extent.y;
    int inside = 0, outside = 0;
    for (uint32_t y = 0; y < kHeight; ++y)
        for (uint32_t x = 0; x < kWidth; ++x)
            if (shows(frame[y * kWidth + x], color, 24))
                ++(float(x) + 1.0f >= left && float(x) <= right && float(y) + 1.0f >= top && float(y) <= bottom
                       ? inside
                       : outside);
    EXPECT_GE(inside, 5) << "the cores of the glyphs' strokes carry the full colour";
    EXPECT_EQ(outside, 0);
}

// The demo scene drawn through the Direct3D 10 device over the recording stand-in
// (recording on, the device named by the configuration): the profile's HLSL programs
// are compiled once each, and the last frame's draws are, as the device recorded them,
// first the lamp's shadow map (depth only) and then the frame: the sky box and the
// title with the standard program, the lit surfaces with the profile's, the ground
// last with its shadowed program.
TEST_F(RunModeTest, DrawsTheDemoSceneOnTheDirect3D10Device)
{
    if (ZSceneTest::ranApartAfterAShellRun())
        return;
    ZD3D11::ScopedRecording recording;
    ZTest::LogRecorder messages;
    DriverChoice driver(ZDraw::kDX10RendererClass.toString().utf8());
    std::vector<std::string> log;
    // The draws recorded up to the end of each frame's drawing.
    std::vector<std::vector<ZD3D11::DrawRecord>> upToFrame;
    ZScene::CScreen screen;
    auto reader = ZUtils::make<ZSceneTest::Leaf>("reader", &log, 0xFFFFFF00u);
    reader->onRender = [&] {
        if (upToFrame.empty())
            loadTitleGlyphs(screen.get());
        const std::vector<const ZD3D11::ContextRecord*> records = ZD3D11::liveContextRecords();
        ASSERT_EQ(records.size(), 1u) << "the Direct3D 10 device alone";
        upToFrame.push_back(records[0]->draws);
    };
    auto group = ZUtils::make<ZSceneTest::Group>();
    auto wrapRenderNode = [&] { wrapDemoRenderNode(screen.get(), group.get(), reader.get()); };
    ASSERT_EQ(runShell({Z_DEMO_SCENE, "--mode=run", "--frames=3", "--extent=320,180"}, wrapRenderNode),
              ZUtils::kSuccess);
    EXPECT_EQ(counter->frames, 3);
    for (const char* program : {"demoLitSurface", "demoShadowedSurface", "demoCastDepth", "demoCastNothing"})
        EXPECT_EQ(messages.count(std::string("Compiling HLSL4 shader program ") + program + ".hlsl4 on demand"), 1u)
            << program;
    EXPECT_EQ(messages.count("Can't resolve shader class"), 0u);
    EXPECT_EQ(messages.count("Unknown state name") + messages.count("GLSL"), 0u);

    ASSERT_EQ(upToFrame.size(), 3u);
    const std::vector<ZD3D11::DrawRecord> last(upToFrame[2].begin() + std::ptrdiff_t(upToFrame[1].size()),
                                               upToFrame[2].end());
    // A sphere of 24 rings and 32 sections, a box, and the title's twenty glyphs.
    constexpr UINT kSphere = 4416, kBox = 36, kTitle = 120;
    struct Expected {
        const char* what;
        UINT indices;
        const char* vertexShader;
        const char* pixelShader;
        bool intoShadowMap;
    };
    const Expected expected[] = {
        {"a sphere's depth", kSphere, "castVertex", "castPixel", true},
        {"a sphere's depth", kSphere, "castVertex", "castPixel", true},
        {"the crystal's depth", kBox, "castVertex", "castPixel", true},
        {"a sphere's depth", kSphere, "castVertex", "castPixel", true},
        {"the sky box", kBox, "vs_main_plain", "ps_main", true},
        {"the ground, casting nothing", kBox, "castVertex", "noCastPixel", true},
        {"the sky box", kBox, "vs_main_plain", "ps_main", false},
        {"a sphere", kSphere, "litVertex", "litPixel", false},
        {"a sphere", kSphere, "litVertex", "litPixel", false},
        {"the crystal", kBox, "litVertex", "litPixel", false},
        {"a sphere", kSphere, "litVertex", "litPixel", false},
        {"the ground", kBox, "shadowedVertex", "shadowedPixel", false},
        {"the title", kTitle, "vs_main_nl", "ps_main_no_specmap", false},
    };
    ASSERT_EQ(last.size(), std::size(expected));
    for (size_t at = 0; at < last.size(); ++at) {
        const ZD3D11::DrawRecord& draw = last[at];
        const Expected& want = expected[at];
        SCOPED_TRACE(std::to_string(at) + ": " + want.what);
        EXPECT_EQ(draw.call, "DrawIndexed");
        EXPECT_EQ(draw.count, want.indices);
        EXPECT_EQ(draw.instances, 1u);
        EXPECT_EQ(draw.topology, D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
        EXPECT_EQ(draw.vertexShader, want.vertexShader);
        EXPECT_EQ(draw.pixelShader, want.pixelShader);
        if (want.intoShadowMap) {
            // The cast pass's 1024 x 1024 depth map, no colour.
            EXPECT_TRUE(draw.colourTargets.empty());
            EXPECT_EQ(draw.depthTarget.width, 1024u);
            EXPECT_EQ(draw.depthTarget.height, 1024u);
            EXPECT_EQ(draw.depthTarget.format, DXGI_FORMAT_R16_TYPELESS);
        } else {
            // The back buffer at the window's extent and its depth buffer.
            ASSERT_EQ(draw.colourTargets.size(), 1u);
            EXPECT_EQ(draw.colourTargets[0].width, 320u);
            EXPECT_EQ(draw.colourTargets[0].height, 180u);
            EXPECT_EQ(draw.colourTargets[0].format, DXGI_FORMAT_R8G8B8A8_UNORM);
            EXPECT_EQ(draw.depthTarget.width, 320u);
            EXPECT_EQ(draw.depthTarget.height, 180u);
        }
    }
}

TEST_F(RunModeTest, AStartNodeThatNoDatabaseHoldsFailsBeforeAnyFrame)
{
    if (ZSceneTest::ranApartAfterAShellRun())
        return;
    EXPECT_FALSE(ZUtils::succeeded(runShell({Z_DEMO_SCENE, "--mode=run", "--startnode=nowhere", "--frames=3"})));
    EXPECT_EQ(optionsError(), "No runnable data supplied");
    EXPECT_EQ(counter->frames, 0);
}

// One damaged base64 character in a clip of the demo (object 30, a shader's text) fails
// the database's load: the run ends with the store's message and a failure before any
// frame, its containers released with the entries of children that never loaded.
TEST_F(RunModeTest, ADamagedClipFailsTheLoadWithAMessage)
{
    if (ZSceneTest::ranApartAfterAShellRun())
        return;
    std::ifstream in(Z_DEMO_SCENE);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t entry = text.find("<entry><oid>30</oid>");
    ASSERT_NE(entry, std::string::npos);
    const std::string data = "<data name=\"data\">\n";
    const size_t at = text.find(data, entry);
    ASSERT_NE(at, std::string::npos);
    text[at + data.size() + 10] = '*';
    ZTest::TempFolder folder;
    const std::string path = folder / "damaged.zml2";
    std::ofstream(path) << text;

    ZTest::LogRecorder log;
    EXPECT_FALSE(ZUtils::succeeded(runShell({path, "--mode=run", "--frames=3", "--extent=64,36"})));
    EXPECT_EQ(log.count("Failure coding an unnamed object with object ID 30"), 1u) << log.matching("");
    EXPECT_EQ(counter->frames, 0);
}

// A start node that a database holds joins the scene context's update nodes.
TEST_F(RunModeTest, ANamedStartNodeIsUpdatedWithTheScene)
{
    if (ZSceneTest::ranApartAfterAShellRun())
        return;
    ZScene::CScreen screen;
    ASSERT_EQ(runShell({Z_DEMO_SCENE, "--mode=run", "--startnode=crystal", "--frames=1", "--extent=64,36"}),
              ZUtils::kSuccess);
    EXPECT_EQ(counter->frames, 1);
}

// The title's font is a converted TrueType font whose glyph texture loads in the
// background. Once it is in, the title shows the glyphs' shapes: the pixels in its
// full colour are the cores of the strokes, a small part of its box (a solid quad per
// glyph would fill about a seventh of it).
TEST_F(RunModeTest, TheTitleShowsItsGlyphsOnceItsFontTextureIsLoaded)
{
    if (ZSceneTest::ranApartAfterAShellRun())
        return;
    ZUtils::Ptr<ZScene::TextLayer> title;
    ZUtils::Ptr<ZRender::MipMapTexture> glyphs;
    ZMath::Vec2<float> extent;
    std::vector<Rgba> frame;
    std::vector<std::string> log;
    auto reader = ZUtils::make<ZSceneTest::Leaf>("reader", &log, 0xFFFFFF00u);
    reader->onRender = [&] {
        if (!glyphs || glyphs->getLoadedLevel() == ZRender::kNoLevelLoaded || !frame.empty())
            return;
        frame = readFrame();
        application->quit();
    };
    auto group = ZUtils::make<ZSceneTest::Group>();
    ZScene::CScreen screen;
    auto wrapRenderNode = [&] {
        ASSERT_NO_FATAL_FAILURE(wrapDemoRenderNode(screen.get(), group.get(), reader.get(), &extent));
        title = demoObject<ZScene::TextLayer>("title");
        ASSERT_TRUE(title);
        ZUtils::Ptr<ZScene::Font> font;
        ASSERT_EQ(title->getFont(font.put()), ZUtils::kSuccess);
        ASSERT_TRUE(font);
        EXPECT_STREQ(font->getFamilyName(), "DejaVu Sans");
        ZUtils::Ptr<ZRender::Texture> texture;
        ASSERT_EQ(font->getTexture(texture.put()), ZUtils::kSuccess);
        ASSERT_EQ(glyphs.query(texture.get()), ZUtils::kSuccess);
    };
    ASSERT_EQ(runShell({Z_DEMO_SCENE, "--mode=run", "--frames=3000", "--extent=320,180"}, wrapRenderNode),
              ZUtils::kSuccess);
    ASSERT_EQ(frame.size(), size_t(kWidth * kHeight)) << "the glyph texture never loaded";
    writePng(frame, "run_mode_demo_title.png");

    ZMath::Vec4f color;
    title->getColor(color);
    ZMath::Vec4f low, high;
    ASSERT_TRUE(layerCorners(title.get(), low, high));
    ASSERT_GT(extent.x, 0.0f);
    const float scale = float(kWidth) / extent.x;
    const uint32_t left = uint32_t(low.x * scale), right = uint32_t(high.x * scale);
    const uint32_t top = uint32_t((extent.y - high.y) * scale), bottom = uint32_t((extent.y - low.y) * scale);
    uint32_t inked = 0;
    for (uint32_t y = top; y < std::min(bottom, kHeight); ++y)
        for (uint32_t x = left; x < std::min(right, kWidth); ++x)
            inked += shows(frame[y * kWidth + x], color, 40);
    const uint32_t area = (right - left) * (bottom - top);
    EXPECT_GT(inked, 10u);
    EXPECT_LT(inked, area / 14) << inked << " of " << area;
}

// The run mode draws once per program (it shuts the work queue down at its end), so
// the frames to compare are drawn by this program again, one run each: with
// Z_RUN_MODE_FRAME set to "<database>|<file>", this case writes the third frame's
// pixels (with the title's glyphs loaded) of a run on the database into the file.
TEST_F(RunModeTest, DISABLED_WritesTheFrameOfARun)
{
    const char* asked = std::getenv("Z_RUN_MODE_FRAME");
    ASSERT_TRUE(asked);
    const std::string words = asked;
    const size_t split = words.find('|');
    ASSERT_NE(split, std::string::npos);
    std::vector<std::string> log;
    std::vector<Rgba> frame;
    ZScene::CScreen screen;
    auto reader = frameReader(screen.get(), &log, frame);
    auto group = ZUtils::make<ZSceneTest::Group>();
    auto wrapRenderNode = [&] { wrapDemoRenderNode(screen.get(), group.get(), reader.get()); };
    ASSERT_EQ(runShell({words.substr(0, split), "--mode=run", "--frames=3", "--extent=320,180"}, wrapRenderNode),
              ZUtils::kSuccess);
    ASSERT_EQ(frame.size(), size_t(kWidth * kHeight));
    std::ofstream(words.substr(split + 1), std::ios::binary)
        .write(reinterpret_cast<const char*>(frame.data()), std::streamsize(frame.size() * sizeof(Rgba)));
}

// Copies of the demo made by the database console's "copydb" (and "copydb -l") hold
// what they copied: no reference leads back into the demo, and the run mode draws on a
// copy what it draws on the demo.
TEST_F(RunModeTest, ACopyByCopydbDrawsWhatTheDemoDraws)
{
    ZTest::TempFolder folder;
    {
        std::ifstream in(Z_DEMO_SCENE, std::ios::binary);
        std::ofstream(folder / "demo.zml2", std::ios::binary) << in.rdbuf();
    }
    const std::vector<std::pair<std::string, std::string>> copies = {{"copy.zml2", "copydb demo.zml2"},
                                                                     {"local.zml2", "copydb -l demo.zml2"}};
    for (const auto& [copy, command] : copies) {
        ZTest::HostRun run = ZTest::runShellHost(folder.path(), {"--mode=edit", "-O=" + copy, "-c=" + command});
        ASSERT_EQ(run.exitCode, 0) << command << "\n" << run.output;
        const std::string text = ZTest::readText(folder / copy);
        EXPECT_NE(text.find("<dbrefs><size_t name=\"size\">0</size_t></dbrefs>"), std::string::npos) << command;
        EXPECT_EQ(text.find("<string name=\"value\">demo.zml2</string>"), std::string::npos) << command;
    }
    // Each frame drawn by a run of this program of its own; the demo's last.
    std::vector<std::vector<Rgba>> frames;
    for (const std::string name : {"copy.zml2", "local.zml2", "demo.zml2"}) {
        const std::string pixels = folder / (name + ".rgba");
        ZTest::HostRun run = ZTest::runCommand(
            "Z_RUN_MODE_FRAME=" + ZTest::shellQuoted(folder / name + "|" + pixels) + " " + ZTest::thisProgram() +
            " --gtest_also_run_disabled_tests --gtest_filter=RunModeTest.DISABLED_WritesTheFrameOfARun 2>&1");
        ASSERT_EQ(run.exitCode, 0) << name << "\n" << run.output;
        const std::string bytes = ZTest::readText(pixels);
        ASSERT_EQ(bytes.size(), size_t(kWidth * kHeight) * sizeof(Rgba)) << name;
        frames.emplace_back(kWidth * kHeight);
        std::memcpy(frames.back().data(), bytes.data(), bytes.size());
    }
    writePng(frames[0], "run_mode_demo_copy.png");
    const std::vector<Rgba>& demo = frames.back();
    const size_t lit =
        size_t(std::count_if(demo.begin(), demo.end(), [](const Rgba& p) { return p[0] + p[1] + p[2] > 60; }));
    EXPECT_GT(lit, demo.size() / 4) << "the demo itself draws its scene";
    for (size_t f = 0; f + 1 < frames.size(); ++f) {
        SCOPED_TRACE(copies[f].first);
        size_t differing = 0;
        for (size_t i = 0; i < demo.size(); ++i)
            for (int c = 0; c < 3; ++c)
                if (std::abs(int(frames[f][i][c]) - int(demo[i][c])) > 24) {
                    ++differing;
                    break;
                }
        EXPECT_LE(differing, demo.size() / 200) << differing << " of " << demo.size() << " pixels differ";
    }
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

// A configured Direct3D 10 device without a device to draw on (the stand-in records
// nothing here) is tried, fails to set up, and OpenGL draws instead.
TEST_F(DrawDriverChoice, TheDirect3D10DeviceWithoutADeviceFallsBackToOpenGL)
{
    ZTest::LogRecorder log;
    configure(ZDraw::kDX10RendererClass.toString().utf8());
    ZUtils::Ptr<ZDraw::Renderer> device = ZScene::createDrawDevice(request);
    ASSERT_TRUE(device);
    EXPECT_TRUE(hasWindow(device.get()));
    ZUtils::Ptr<ZDraw::DX10Renderer> dx10;
    EXPECT_FALSE(ZUtils::succeeded(dx10.query(device.get())));
    EXPECT_EQ(log.count("Renderer::initDevice"), 1u) << "the Direct3D 10 device was tried";
    device->shutdown();
}

// The Screen hands the window of a real device (OpenGL, offscreen) to the input
// manager it is given: the manager then has that window's keyboard and mouse.
TEST_F(DrawDriverChoice, TheScreenHandsTheDevicesWindowToTheInputManager)
{
    if (ZSceneTest::ranApartAfterAShellRun())
        return;
    configure("");
    ZUtils::Ptr<ZDraw::Renderer> device = ZScene::createDrawDevice(request);
    ASSERT_TRUE(device);
    ASSERT_TRUE(hasWindow(device.get()));
    ZInput::CInputManager manager;
    ASSERT_TRUE(manager);
    EXPECT_EQ(manager->getDeviceMask(), 0u);
    auto screen = ZUtils::make<ZScene::ScreenImpl>();
    ASSERT_EQ(screen->setInputManager(manager.get()), ZUtils::kSuccess);
    ASSERT_EQ(screen->begin(device.get()), ZUtils::kSuccess);
    EXPECT_EQ(manager->getDeviceMask() & 0x30u, 0x30u) << "the keyboard and the mouse of the window";
    screen->end();
    device->shutdown();
}

} // namespace
