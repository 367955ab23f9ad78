// The device on the window layer: starting (capabilities, defaults, the window
// written back), the framebuffer asked for the formats, a start that fails, the
// window's messages, presenting and clearing.
#include "zdrawopengltest/OpenGLTestSupport.h"

#include "zdrawopengl/OGLRenderer.h"
#include "zimagetools/ImageTools.h"
#include "zmessage/Message.h"
#include "ztest/LogRecorder.h"
#include "zutils/Symbol.h"

namespace OpenGLTest {
namespace {

using ZDraw::GLWindowDevice;

TEST_F(OpenGLDeviceTest, StartsAndReportsItsCapabilities)
{
    EXPECT_TRUE(device->isRunning());
    const char* version = reinterpret_cast<const char*>(ZDraw::gl.glGetString(GL_VERSION));
    const char* renderer = reinterpret_cast<const char*>(ZDraw::gl.glGetString(GL_RENDERER));
    ASSERT_TRUE(version && renderer);
    RecordProperty("gl_version", version);
    RecordProperty("gl_renderer", renderer);
    std::printf("OpenGL %s on %s\n", version, renderer);
    // What the drawing code needs is there; the register combiners Mesa lacks stay
    // unfetched and unused.
    EXPECT_TRUE(device->hasExtension("GL_ARB_vertex_buffer_object"));
    EXPECT_FALSE(device->hasExtension("GL_NV_register_combiners"));
    EXPECT_FALSE(device->hasExtension("GL_ARB_vertex_buffer_object_x"));
    EXPECT_NE(device->getProcAddress("glDrawRangeElements"), nullptr);

    // The defaults: an 8-bit RGB colour format, a 24-bit depth format, buffers of the
    // window's size and the default target current with a viewport over all of it.
    ZUtils::Ptr<ZDraw::PixelFormat> color;
    ASSERT_EQ(device->getColorFormat(color.put()), ZUtils::kSuccess);
    ZUtils::UUID classId{};
    color->getClassId(classId);
    EXPECT_TRUE(classId == ZImageTools::kFormatRGB8);
    ZUtils::Ptr<ZDraw::Buffer> back;
    ASSERT_EQ(device->getBackBuffer(back.put()), ZUtils::kSuccess);
    uint32_t width = 0, height = 0;
    back->getExtent(width, height);
    EXPECT_EQ(width, kWidth);
    EXPECT_EQ(height, kHeight);
    ZUtils::Ptr<ZDraw::RenderTarget> current, defaults;
    device->getRenderTarget(current.put());
    device->getDefaultRenderTarget(defaults.put());
    EXPECT_EQ(current.get(), defaults.get());
    GLint viewport[4] = {};
    ZDraw::gl.glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], GLint(kWidth));
    EXPECT_EQ(viewport[3], GLint(kHeight));

    // The set-up record learns the window, which visitWindow hands out too.
    ASSERT_NE(setup.window, nullptr);
    EXPECT_EQ(setup.window, device->drawWindow()->window());
    void* visited = nullptr;
    auto visitor = [](void* window, void* out) -> ZUtils::Result {
        *static_cast<void**>(out) = window;
        return ZUtils::kSuccess;
    };
    EXPECT_EQ(device->visitWindow(visitor, &visited), ZUtils::kSuccess);
    EXPECT_EQ(visited, setup.window);
}

TEST(OpenGLDevice, TheFactoryMakesTheDeviceWithItsInterfaces)
{
    ZUtils::Ptr<ZDraw::Renderer> device(ZDraw::kGLRendererClass);
    ASSERT_TRUE(device);
    ZUtils::Ptr<ZDraw::OGLRenderer> gl;
    EXPECT_EQ(gl.query(device.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZMessage::Receiver> receiver;
    EXPECT_EQ(receiver.query(device.get()), ZUtils::kSuccess);
    // Not started: nothing to clear, no window.
    EXPECT_FALSE(gl->isRunning());
    EXPECT_EQ(device->clear(ZDraw::kClearAll), ZUtils::kSuccess);
    EXPECT_EQ(device->setRenderTarget(nullptr), ZUtils::kFailure);
}

TEST(OpenGLDevice, TheFramebufferAskedFollowsTheFormats)
{
    struct Case {
        ZUtils::UUID color;
        ZUtils::UUID depth;
        uint8_t alphaBits, depthBits, stencilBits;
    };
    const Case cases[] = {
        {ZImageTools::kFormatRGB8, ZImageTools::kFormatD24S8, 0, 24, 8},
        {ZImageTools::kFormatRGBA8, ZImageTools::kFormatD24S8, 1, 24, 8},
        {ZImageTools::kFormatRGB8, ZImageTools::kFormatD16, 0, 16, 0},
        // Another depth format is taken as a colour format: no depth asked.
        {ZImageTools::kFormatRGB8, ZImageTools::kFormatRGBA8, 1, 0, 0},
    };
    for (const Case& c : cases) {
        ZUtils::Ptr<ZDraw::PixelFormat> color(c.color);
        ZUtils::Ptr<ZDraw::PixelFormat> depth(c.depth);
        ASSERT_TRUE(color && depth);
        for (bool multisampled : {true, false}) {
            ZWindow::GLPixelFormat asked = GLWindowDevice::framebufferFor(color.get(), depth.get(), multisampled);
            EXPECT_EQ(asked.redBits, 1);
            EXPECT_EQ(asked.alphaBits, c.alphaBits);
            EXPECT_EQ(asked.depthBits, c.depthBits);
            EXPECT_EQ(asked.stencilBits, c.stencilBits);
            EXPECT_TRUE(asked.doubleBuffer);
            EXPECT_FALSE(asked.stereo);
            EXPECT_EQ(asked.sampleBuffers, multisampled ? 1 : 0);
            EXPECT_EQ(asked.samples, multisampled ? 4 : 0);
        }
    }
}

class QuitListener : public ZWindow::EventListener {
public:
    bool handleEvent(ZWindow::Window*, const ZWindow::Event& event) override
    {
        if (event.type == ZWindow::EventType::Quit)
            ++quits;
        return false;
    }
    int quits = 0;
};

// A failed start is one attempt of the main program's driver walk: its window goes
// without asking the program to quit. A device that ran asks as its window ends.
TEST(OpenGLDevice, AFailedStartDoesNotEndTheProgramButARunningDeviceDoes)
{
    ZWindow::WindowSystem& system = ZWindow::windowSystem();
    QuitListener quit;
    system.addListener(&quit);
    {
        // A window made without a GL framebuffer takes no GL context.
        ZWindow::WindowParams params;
        params.clientRect = ZWindow::Rect::fromSize(0, 0, 32, 32);
        params.visible = false;
        auto plain = system.createWindow(params);
        ASSERT_TRUE(plain);
        ZDraw::WindowSetup adopted;
        adopted.window = plain.get();
        auto failing = ZUtils::make<GLWindowDevice>();
        EXPECT_EQ(failing->init(&adopted, "no GL", 32, 32, nullptr, nullptr, false), ZUtils::kFailure);
        EXPECT_FALSE(failing->isRunning());
        // A device that made its own window and failed later: the same.
        system.pumpEvents();
        EXPECT_EQ(quit.quits, 0);
    }
    {
        auto running = ZUtils::make<GLWindowDevice>();
        ASSERT_EQ(running->init(nullptr, "runs", 32, 32, nullptr, nullptr, false), ZUtils::kSuccess);
        running->shutdown();
        system.pumpEvents();
        EXPECT_EQ(quit.quits, 1);
    }
    system.removeListener(&quit);
}

ZUtils::Ptr<ZMessage::Message> sizeMessage(int32_t width, int32_t height)
{
    ZMessage::CMessage message;
    ZUtils::CSymbolManager symbols;
    message->setType(ZDraw::kMessageSize);
    message->setInterfaceId(ZDraw::kDrawDeviceChannel);
    message->addIntField(symbols->intern("width"), width);
    message->addIntField(symbols->intern("height"), height);
    return message;
}

// Mesa offers multisampled framebuffers: the device's window gets one of 4 samples.
TEST_F(OpenGLDeviceTest, TheWindowIsMultisampledWhereTheSystemCan)
{
    device->makeCurrent();
    GLint buffers = 0, samples = 0;
    ZDraw::gl.glGetIntegerv(GL_SAMPLE_BUFFERS, &buffers);
    ZDraw::gl.glGetIntegerv(GL_SAMPLES, &samples);
    EXPECT_EQ(buffers, 1);
    EXPECT_EQ(samples, 4);
}

// A program that averages its scene in targets of its own asks for a window without
// samples, and draws into one.
TEST(OpenGLDevice, ASetUpRecordAskingForNoSamplesGetsAWindowWithout)
{
    ZDraw::WindowSetup single;
    single.multisample = 0;
    auto device = ZUtils::make<GLWindowDevice>();
    ASSERT_EQ(device->init(&single, "single", 64, 48, nullptr, nullptr, false), ZUtils::kSuccess);
    device->makeCurrent();
    GLint buffers = -1, samples = -1;
    ZDraw::gl.glGetIntegerv(GL_SAMPLE_BUFFERS, &buffers);
    ZDraw::gl.glGetIntegerv(GL_SAMPLES, &samples);
    EXPECT_EQ(buffers, 0);
    EXPECT_EQ(samples, 0);
    device->setState(ZDraw::StateClearColor, 0, ZDraw::Vec4f(0, 0, 1, 1));
    device->clear(ZDraw::kClearColor);
    Rgba pixel{};
    ZDraw::gl.glReadPixels(10, 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    EXPECT_EQ(pixel, (Rgba{0, 0, 255, 255}));
    device->shutdown();
}

// SDL's offscreen display is 1024 x 768: a headless device of 1280 x 720 still draws
// every column and row of its frame, and its window is as large as asked.
TEST(OpenGLDevice, AHeadlessFrameWiderThanTheDisplayIsDrawnWhole)
{
    constexpr uint32_t width = 1280, height = 720;
    auto device = ZUtils::make<GLWindowDevice>();
    ASSERT_EQ(device->init(nullptr, "wide", width, height, nullptr, nullptr, false), ZUtils::kSuccess);
    const ZWindow::Rect client = device->drawWindow()->clientRectOnScreen();
    EXPECT_EQ(client.width(), int32_t(width));
    EXPECT_EQ(client.height(), int32_t(height));
    device->setState(ZDraw::StateClearColor, 0, ZDraw::Vec4f(0, 1, 0, 1));
    device->clear(ZDraw::kClearColor);
    std::vector<Rgba> pixels(size_t(width) * height);
    ZDraw::gl.glReadPixels(0, 0, GLsizei(width), GLsizei(height), GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    std::vector<uint32_t> undrawnColumns;
    for (uint32_t x = 0; x < width; ++x)
        for (uint32_t y = 0; y < height; ++y)
            if (pixels[size_t(y) * width + x] != Rgba{0, 255, 0, 255}) {
                undrawnColumns.push_back(x);
                break;
            }
    EXPECT_TRUE(undrawnColumns.empty()) << undrawnColumns.size() << " undrawn columns from " << undrawnColumns[0];
    device->shutdown();
}

TEST_F(OpenGLDeviceTest, OnlyItsOwnWindowsSizeMessagesResizeTheDevice)
{
    ZMessage::CMessageManager messages;
    ASSERT_TRUE(messages);
    auto backExtent = [this] {
        ZUtils::Ptr<ZDraw::Buffer> back;
        device->getBackBuffer(back.put());
        uint32_t width = 0, height = 0;
        back->getExtent(width, height);
        return std::make_pair(width, height);
    };
    // Another window's message (an editor view, another device) leaves it alone.
    auto other = ZUtils::make<ZDraw::DrawWindow>(nullptr, "other", 0, 0, 40, 30, false, false);
    other->setQuitOnDestroy(false);
    messages->send(other.get(), nullptr, sizeMessage(40, 30).get());
    EXPECT_EQ(backExtent(), std::make_pair(kWidth, kHeight));

    // Its own window's message: buffers, target and viewport follow.
    messages->send(device->drawWindow(), nullptr, sizeMessage(50, 40).get());
    EXPECT_EQ(backExtent(), std::make_pair(50u, 40u));
    ZUtils::Ptr<ZDraw::RenderTarget> target;
    device->getDefaultRenderTarget(target.put());
    ZDraw::Viewport viewport;
    target->getViewport(viewport);
    EXPECT_EQ(viewport, (ZDraw::Viewport{0, 0, 50, 40}));
    GLint glViewport[4] = {};
    ZDraw::gl.glGetIntegerv(GL_VIEWPORT, glViewport);
    EXPECT_EQ(glViewport[2], 50);
    EXPECT_EQ(glViewport[3], 40);
}

TEST_F(OpenGLDeviceTest, PresentCountsFramesAndMeasuresThem)
{
    EXPECT_EQ(device->present(), ZUtils::kSuccess);
    EXPECT_EQ(device->present(), ZUtils::kSuccess);
    EXPECT_EQ(device->getFrameCount(), 2u);
    float duration = -1.0f;
    EXPECT_EQ(device->getState(ZDraw::StateFrameDuration, 0, duration), ZUtils::kSuccess);
    EXPECT_GE(duration, 0.0f);
    device->resetFrameCount();
    EXPECT_EQ(device->getFrameCount(), 0u);
}

// A swap that fails (here: the device's window was destroyed under it) ends the
// present with 1, and the frame is not counted.
TEST(OpenGLDevice, APresentWhoseSwapFailsAnswersOneAndCountsNoFrame)
{
    auto device = ZUtils::make<ZDraw::GLWindowDevice>();
    ASSERT_TRUE(device);
    ZDraw::WindowSetup setup;
    ASSERT_EQ(device->init(&setup, "OpenGL test", 64, 48, nullptr, nullptr, false), ZUtils::kSuccess)
        << ZWindow::windowSystem().lastError();
    ASSERT_EQ(device->present(), ZUtils::kSuccess);
    device->drawWindow()->destroyWindow();
    EXPECT_EQ(device->present(), ZUtils::kFalse);
    EXPECT_EQ(device->getFrameCount(), 1u);
    device->shutdown();
    // The destroyed window asked the program to quit: nobody here listens.
    ZWindow::windowSystem().pumpEvents();
}

TEST_F(OpenGLDeviceTest, ClearUsesTheClearStatesAndLeavesTheWriteMasksToTheStates)
{
    clear(ZDraw::Vec4f(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(readPixel(3, 3), (Rgba{255, 0, 0, 255}));
    // Colour writes off: a draw leaves the frame, while clear still clears.
    ASSERT_EQ(device->setState(ZDraw::StateColorWrite, 0, false), ZUtils::kSuccess);
    clear(ZDraw::Vec4f(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(readPixel(3, 3), (Rgba{0, 255, 0, 255}));
    auto vertices = makeVertices(rectangle(0, 0, kWidth, kHeight, 0.0f, {0, 0, 255, 255}));
    auto model = makeModel(vertices.get(), ZDraw::kPrimitiveTriangles);
    ASSERT_EQ(device->drawModel(model.get()), ZUtils::kSuccess);
    EXPECT_EQ(readPixel(3, 3), (Rgba{0, 255, 0, 255}));
    // After shutdown there is nothing to clear.
    device->shutdown();
    EXPECT_EQ(device->clear(ZDraw::kClearAll), ZUtils::kSuccess);
}

} // namespace
} // namespace OpenGLTest

namespace OpenGLTest {
namespace {

TEST_F(OpenGLDeviceTest, ASecondInitKeepsTheDefaults)
{
    ZUtils::Ptr<ZDraw::Buffer> before, after;
    device->getBackBuffer(before.put());
    ASSERT_EQ(device->init(&setup, "again", kWidth, kHeight, nullptr, nullptr, false), ZUtils::kSuccess);
    device->getBackBuffer(after.put());
    EXPECT_EQ(before.get(), after.get());
}

TEST_F(OpenGLDeviceTest, FullScreenIsTheWindowsAndReturnsToTheWindowedSize)
{
    EXPECT_FALSE(device->isFullscreen());
    ASSERT_EQ(device->setFullscreen(true), ZUtils::kSuccess);
    EXPECT_TRUE(device->isFullscreen());
    EXPECT_TRUE(device->drawWindow()->window()->isFullscreen());
    ASSERT_EQ(device->setFullscreen(false), ZUtils::kSuccess);
    EXPECT_FALSE(device->isFullscreen());
    const ZWindow::Rect client = device->drawWindow()->clientRectOnScreen();
    EXPECT_EQ(client.width(), int32_t(kWidth));
    EXPECT_EQ(client.height(), int32_t(kHeight));
}

// A window the caller made for GL is drawn into as it is; it outlives the device and
// its end is the caller's business.
TEST(OpenGLDevice, AnAdoptedWindowIsDrawnIntoAndLeftToItsOwner)
{
    ZWindow::WindowSystem& system = ZWindow::windowSystem();
    QuitListener quit;
    system.addListener(&quit);
    ZWindow::GLPixelFormat framebuffer;
    ZWindow::WindowParams params;
    params.clientRect = ZWindow::Rect::fromSize(0, 0, 32, 32);
    params.glFormat = &framebuffer;
    auto owned = system.createWindow(params);
    ASSERT_TRUE(owned) << system.lastError();
    ZDraw::WindowSetup adopted;
    adopted.window = owned.get();
    auto device = ZUtils::make<GLWindowDevice>();
    ASSERT_EQ(device->init(&adopted, "adopted", 32, 32, nullptr, nullptr, false), ZUtils::kSuccess);
    EXPECT_EQ(device->drawWindow()->window(), owned.get());
    device->setState(ZDraw::StateClearColor, 0, ZDraw::Vec4f(0, 0, 1, 1));
    device->clear(ZDraw::kClearColor);
    uint8_t rgba[4] = {};
    ZDraw::gl.glReadPixels(4, 4, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    EXPECT_EQ(rgba[2], 255);
    device->shutdown();
    system.pumpEvents();
    EXPECT_EQ(system.findWindow(owned->id()), owned.get());
    EXPECT_EQ(quit.quits, 0);
    system.removeListener(&quit);
}

} // namespace
} // namespace OpenGLTest

namespace OpenGLTest {
namespace {

// Debug builds look for GL errors on the way out of every operation that touches GL.
TEST_F(OpenGLDeviceTest, DebugBuildsReportAGLErrorLeftBehind)
{
#ifdef NDEBUG
    GTEST_SKIP() << "GL errors are looked for in debug builds";
#else
    ZTest::LogRecorder log;
    ZDraw::gl.glEnable(GL_TEXTURE_BINDING_2D); // not a capability: GL_INVALID_ENUM
    device->clear(ZDraw::kClearColor);
    EXPECT_EQ(log.count("OpenGL error 0x500 after Renderer::clear"), 1u);
    EXPECT_EQ(glError(), GLenum(GL_NO_ERROR));
#endif
}

} // namespace
} // namespace OpenGLTest

namespace OpenGLTest {
namespace {

// Each requested format finds the first row whose extension is there; an unknown one,
// or a float format without a float extension, falls back to 8-bit BGRA.
TEST_F(OpenGLDeviceTest, PixelFormatsFindTheirGLFormats)
{
    auto row = [this](const ZUtils::UUID& classId) {
        ZUtils::Ptr<ZDraw::PixelFormat> format(classId);
        return device->lookupPixelFormat(format.get()).internalFormat;
    };
    EXPECT_EQ(row(ZImageTools::kFormatRGB8), GLenum(GL_RGB8));
    EXPECT_EQ(row(ZImageTools::kFormatRGBA8), GLenum(GL_RGBA8));
    EXPECT_EQ(row(ZImageTools::kFormatL8), GLenum(GL_LUMINANCE8));
    EXPECT_EQ(row(ZImageTools::kFormatL16), GLenum(GL_RGBA8)) << "not in the table";
    EXPECT_EQ(row(ZImageTools::kFormatR16),
              device->hasExtension("GL_ARB_texture_rg") ? GLenum(GL_R16) : GLenum(GL_RGBA8));
    EXPECT_EQ(device->lookupPixelFormat(nullptr).format, GLenum(GL_BGRA));
    const GLenum halfFloat = row(ZImageTools::kFormatRGBA16F);
    const GLenum expectedHalfFloat = device->hasExtension("GL_ATI_texture_float")   ? GLenum(GL_RGBA16F_ARB)
                                     : device->hasExtension("GL_NV_texture_shader") ? GLenum(GL_SIGNED_RGBA8_NV)
                                                                                    : GLenum(GL_RGBA8);
    EXPECT_EQ(halfFloat, expectedHalfFloat);
    if (device->hasExtension("GL_ARB_depth_texture")) {
        EXPECT_EQ(row(ZImageTools::kFormatD24S8), GLenum(GL_DEPTH_COMPONENT24));
    }
}

TEST_F(OpenGLDeviceTest, TexturesBeyondTheLimitsAndExtraFlagsAreRefused)
{
    GLint limit = 0;
    ZDraw::gl.glGetIntegerv(GL_MAX_TEXTURE_SIZE, &limit);
    ZUtils::Ptr<ZDraw::RenderTexture> texture;
    ZTest::LogRecorder log;
    EXPECT_EQ(device->createTexture(nullptr, 0, uint32_t(limit) + 1, 4, 1, texture.put()),
              ZUtils::resultCode(0x80040304));
    EXPECT_EQ(log.count("Renderer::createTexture: image size too big"), 1u);
    EXPECT_EQ(device->createTexture(nullptr, 0, 4, 4, 1, 1, texture.put()), ZUtils::kInvalidData);
    ZUtils::Ptr<ZDraw::CubeRenderTexture> cube;
    GLint cubeLimit = 0;
    ZDraw::gl.glGetIntegerv(GL_MAX_CUBE_MAP_TEXTURE_SIZE, &cubeLimit);
    EXPECT_EQ(device->createCubeTexture(nullptr, uint32_t(cubeLimit) + 1, 1, cube.put()),
              ZUtils::resultCode(0x80040304));
}

// GL rounds a zero extent up to one texel; a texture of a size nobody asked for is refused.
TEST_F(OpenGLDeviceTest, TexturesOfZeroSizeAreRefused)
{
    struct Extent {
        uint32_t width, height, depth;
    };
    for (const Extent& e : {Extent{0, 16, 1}, Extent{16, 0, 1}, Extent{0, 0, 1}}) {
        ZUtils::Ptr<ZDraw::RenderTexture> texture;
        EXPECT_EQ(device->createTexture(nullptr, 0, e.width, e.height, 1, texture.put()), ZUtils::kInvalidData)
            << e.width << "x" << e.height;
        EXPECT_FALSE(texture);
    }
    for (const Extent& e : {Extent{0, 4, 4}, Extent{4, 0, 4}, Extent{4, 4, 0}}) {
        ZUtils::Ptr<ZDraw::VolumeTexture> volume;
        EXPECT_EQ(device->createVolumeTexture(nullptr, e.width, e.height, e.depth, 1, volume.put()),
                  ZUtils::kInvalidData)
            << e.width << "x" << e.height << "x" << e.depth;
        EXPECT_FALSE(volume);
    }
    ZUtils::Ptr<ZDraw::CubeRenderTexture> cube;
    EXPECT_EQ(device->createCubeTexture(nullptr, 0, 1, cube.put()), ZUtils::kInvalidData);
    EXPECT_FALSE(cube);
    ZUtils::Ptr<ZDraw::RenderTexture> smallest;
    EXPECT_EQ(device->createTexture(nullptr, 0, 1, 1, 1, smallest.put()), ZUtils::kSuccess);
}

// A second device on the same thread (a tool compiling shaders beside a running one)
// makes its context current; the first device takes its own back when it draws again.
TEST_F(OpenGLDeviceTest, ASecondDeviceOnTheThreadLeavesTheFirstDrawing)
{
    for (bool shutDown : {false, true}) {
        auto other = ZUtils::make<GLWindowDevice>();
        ZDraw::WindowSetup otherSetup;
        ASSERT_EQ(other->init(&otherSetup, "second", 16, 16, nullptr, nullptr, false), ZUtils::kSuccess);
        other->makeCurrent();
        if (shutDown)
            other->shutdown();
        clear(ZDraw::Vec4f(0, 1, 0, 1));
        EXPECT_EQ(readPixel(3, 3), (Rgba{0, 255, 0, 255})) << "second device shut down: " << shutDown;
        if (!shutDown)
            other->shutdown();
        ZWindow::windowSystem().pumpEvents();
    }
}

} // namespace
} // namespace OpenGLTest
