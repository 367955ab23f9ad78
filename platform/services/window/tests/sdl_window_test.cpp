// Real windows of the SDL window system. CTest runs these with SDL's offscreen video
// driver: the windows exist without a display, and GL runs on Mesa through EGL.
#include <gtest/gtest.h>

// Types and constants only: GL functions are fetched by name.
#include <GL/gl.h>
#include <SDL2/SDL.h>

#include <vector>

#include "zwindow/WindowSystem.h"

namespace {

using ZWindow::Rect;

// The GL functions the tests use, fetched from the window system.
struct GLFunctions {
    // Each pointer is cast to the type of the member it fills. The tests build this after creating
    // a context, because on some platforms GL functions can be looked up only while one is
    // current.
    explicit GLFunctions(ZWindow::WindowSystem& system)
        : clearColor(reinterpret_cast<decltype(clearColor)>(system.glProcAddress("glClearColor"))),
          clear(reinterpret_cast<decltype(clear)>(system.glProcAddress("glClear"))),
          readPixels(reinterpret_cast<decltype(readPixels)>(system.glProcAddress("glReadPixels"))),
          finish(reinterpret_cast<decltype(finish)>(system.glProcAddress("glFinish"))),
          genTextures(reinterpret_cast<decltype(genTextures)>(system.glProcAddress("glGenTextures"))),
          bindTexture(reinterpret_cast<decltype(bindTexture)>(system.glProcAddress("glBindTexture"))),
          isTexture(reinterpret_cast<decltype(isTexture)>(system.glProcAddress("glIsTexture")))
    {}
    // To be checked before the first call, as a function that wasn't found leaves a null pointer.
    bool complete() const
    {
        return clearColor && clear && readPixels && finish && genTextures && bindTexture && isTexture;
    }

    void (*clearColor)(GLfloat, GLfloat, GLfloat, GLfloat);
    void (*clear)(GLbitfield);
    void (*readPixels)(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*);
    void (*finish)();
    void (*genTextures)(GLsizei, GLuint*);
    void (*bindTexture)(GLenum, GLuint);
    GLboolean (*isTexture)(GLuint);
};

class SdlWindowTest : public ::testing::Test {
protected:
    // A failure is recorded with EXPECT, because ASSERT can't be used in a function that returns a
    // value. The result may therefore be null, and each test asserts it before use. A null
    // glFormat asks for a window without GL.
    std::unique_ptr<ZWindow::Window> makeWindow(const Rect& rect, const ZWindow::GLPixelFormat* glFormat)
    {
        ZWindow::WindowParams params;
        params.title = "zwindow test";
        params.clientRect = rect;
        params.glFormat = glFormat;
        auto window = system.createWindow(params);
        EXPECT_TRUE(window) << system.lastError();
        return window;
    }

    // A reference to the process's window system, not one per test: what a test leaves in it, such
    // as waiting events, is there for the next.
    ZWindow::WindowSystem& system = ZWindow::windowSystem();
};

TEST_F(SdlWindowTest, AGLWindowClearsToAColourThatReadsBack)
{
    ZWindow::GLPixelFormat format;
    format.alphaBits = 8;
    auto window = makeWindow(Rect::fromSize(10, 20, 64, 48), &format);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->clientRect(), Rect::fromSize(10, 20, 64, 48));
    auto context = window->createGLContext(nullptr);
    ASSERT_TRUE(context) << system.lastError();
    // Lower bounds, because a driver may grant more bits than were asked for.
    EXPECT_GE(context->format().redBits, 8);
    EXPECT_GE(context->format().alphaBits, 8);
    EXPECT_GE(context->format().depthBits, 24);
    EXPECT_GE(context->format().stencilBits, 8);

    GLFunctions gl(system);
    ASSERT_TRUE(gl.complete());
    // The colours are chosen to land on whole bytes: 0.2 * 255 = 51, 0.4 * 255 = 102, 0.6 * 255 =
    // 153.
    gl.clearColor(0.2f, 0.4f, 0.6f, 1.0f);
    gl.clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl.finish();
    // Four bytes per pixel make rows of 256 bytes, which already fit GL's default row alignment of
    // 4, so the pixels lie without gaps.
    std::vector<uint8_t> frame(64 * 48 * 4);
    gl.readPixels(0, 0, 64, 48, GL_RGBA, GL_UNSIGNED_BYTE, frame.data());
    // ASSERT stops at the first wrong pixel instead of reporting up to 3072 of them.
    for (size_t pixel = 0; pixel < 64 * 48; ++pixel) {
        const uint8_t* rgba = &frame[pixel * 4];
        ASSERT_EQ(rgba[0], 51) << "pixel " << pixel;
        ASSERT_EQ(rgba[1], 102) << "pixel " << pixel;
        ASSERT_EQ(rgba[2], 153) << "pixel " << pixel;
        ASSERT_EQ(rgba[3], 255) << "pixel " << pixel;
    }
    // Comes after the reading, since the back buffer's content is undefined once swapped.
    EXPECT_TRUE(window->swapBuffers());
}

TEST_F(SdlWindowTest, ASecondContextSharesTheFirstOnesObjects)
{
    ZWindow::GLPixelFormat format;
    auto window = makeWindow(Rect::fromSize(0, 0, 32, 32), &format);
    ASSERT_TRUE(window);
    // The GL calls below run without makeCurrent, so the test counts on a new context being
    // current once created.
    auto main = window->createGLContext(nullptr);
    ASSERT_TRUE(main) << system.lastError();
    GLFunctions gl(system);
    ASSERT_TRUE(gl.complete());
    GLuint texture = 0;
    gl.genTextures(1, &texture);
    // Generating only reserves the name; glIsTexture answers true once the name has been bound.
    gl.bindTexture(GL_TEXTURE_2D, texture);

    auto second = window->createGLContext(main.get());
    ASSERT_TRUE(second) << system.lastError();
    ASSERT_TRUE(second->makeCurrent(*window)) << system.lastError();
    EXPECT_TRUE(gl.isTexture(texture));
    // Creating this context makes it current, with no call in between. Were the second context
    // still current, the texture would be found and the check below would fail.
    auto unshared = window->createGLContext(nullptr);
    ASSERT_TRUE(unshared) << system.lastError();
    EXPECT_FALSE(gl.isTexture(texture));
    EXPECT_TRUE(main->makeCurrent(*window));
}

TEST_F(SdlWindowTest, MovingResizingAndFullScreenKeepTheWindowedRectangle)
{
    auto window = makeWindow(Rect::fromSize(40, 30, 320, 200), nullptr);
    ASSERT_TRUE(window);
    // The rectangle is changed before going full screen, so the check at the end tells the last
    // windowed rectangle from the one given at creation.
    window->setClientRect(Rect::fromSize(60, 70, 400, 300));
    EXPECT_EQ(window->clientRect(), Rect::fromSize(60, 70, 400, 300));
    ASSERT_TRUE(window->setFullscreen(true)) << system.lastError();
    EXPECT_TRUE(window->isFullscreen());
    ASSERT_TRUE(window->setFullscreen(false)) << system.lastError();
    EXPECT_FALSE(window->isFullscreen());
    EXPECT_EQ(window->clientRect(), Rect::fromSize(60, 70, 400, 300));
}

TEST_F(SdlWindowTest, SizeChangesComeBackThroughThePump)
{
    auto window = makeWindow(Rect::fromSize(0, 0, 100, 100), nullptr);
    ASSERT_TRUE(window);
    // Records the sizes in order of arrival, leaving other events aside.
    struct Sizes : ZWindow::EventListener {
        bool handleEvent(ZWindow::Window*, const ZWindow::Event& event) override
        {
            if (event.type == ZWindow::EventType::Resized)
                seen.push_back({event.width, event.height});
            return false;
        }
        std::vector<std::pair<int32_t, int32_t>> seen;
    } sizes;
    window->addListener(&sizes);
    // Takes the events left from the window's creation, which are then forgotten, so that what is
    // seen afterwards comes from the resize alone.
    system.pumpEvents();
    sizes.seen.clear();
    window->setClientRect(Rect::fromSize(0, 0, 150, 90));
    system.pumpEvents();
    ASSERT_FALSE(sizes.seen.empty());
    // Only the last size is compared: a resize may be reported more than once, but has to end at
    // the size asked for.
    EXPECT_EQ(sizes.seen.back(), std::make_pair(150, 90));
}

TEST_F(SdlWindowTest, DisplaysHaveAnAreaAWorkAreaInsideItAndADesktopMode)
{
    std::vector<ZWindow::Display> displays = system.displays();
    ASSERT_FALSE(displays.empty());
    // Offscreen nothing is shown: the work area starts at the display's corner and
    // reaches beyond it, so that a window is drawn at the size asked.
    const bool offscreen = SDL_strcmp(SDL_GetCurrentVideoDriver(), "offscreen") == 0;
    // The left and top checks hold on any driver. The far edges differ: offscreen the work area
    // needs at least 1920 by 1080 whatever the bounds are, while on a real display it has to end
    // within them.
    for (const ZWindow::Display& display : displays) {
        EXPECT_FALSE(display.bounds.empty());
        EXPECT_GE(display.workArea.left, display.bounds.left);
        EXPECT_GE(display.workArea.top, display.bounds.top);
        if (offscreen) {
            EXPECT_EQ(display.workArea.left, display.bounds.left);
            EXPECT_EQ(display.workArea.top, display.bounds.top);
            EXPECT_GE(display.workArea.width(), 1920);
            EXPECT_GE(display.workArea.height(), 1080);
        } else {
            EXPECT_LE(display.workArea.right, display.bounds.right);
            EXPECT_LE(display.workArea.bottom, display.bounds.bottom);
        }
        EXPECT_GT(display.desktopMode.width, 0u);
        EXPECT_GT(display.desktopMode.height, 0u);
        for (const ZWindow::DisplayMode& mode : display.modes)
            EXPECT_GT(mode.width * mode.height, 0u);
    }
    // A display's own bounds must lead back to it, here to index 0 in the list.
    EXPECT_EQ(system.displayNearest(displays[0].bounds), 0);
}

TEST_F(SdlWindowTest, NoChildWindowsAndNoContextOnAWindowNotMadeForGL)
{
    auto parent = makeWindow(Rect::fromSize(0, 0, 100, 100), nullptr);
    ASSERT_TRUE(parent);
    // The child differs from an ordinary window only in having a parent, which is what gets it
    // refused. Part of the message is checked too, so rewording that error breaks this test.
    ZWindow::WindowParams child;
    child.clientRect = Rect::fromSize(0, 0, 50, 50);
    child.parent = parent.get();
    EXPECT_EQ(system.createWindow(child), nullptr);
    EXPECT_NE(system.lastError().find("inside another window"), std::string::npos);
    // The parent was made with a null glFormat. Both GL calls must report failure by their result,
    // null and false, instead of ending the program.
    EXPECT_EQ(parent->createGLContext(nullptr), nullptr);
    EXPECT_FALSE(parent->swapBuffers());
}

} // namespace
