// The draw window on the real window system (SDL's offscreen driver under CTest): a
// window fitted into the display's work area, resized, drawn into with GL.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include "DrawWindowTestSupport.h"

namespace DrawWindowTest {
namespace {

using ZWindow::Rect;

TEST(DrawWindowOnScreen, AWindowLargerThanTheWorkAreaIsCutToIt)
{
    ZWindow::WindowSystem& system = ZWindow::windowSystem();
    // Wider and taller than the work area, whatever size the display gives it.
    const Rect available = system.workAreaNearest(Rect{0, 0, 1, 1});
    // The extra 500 each way make sure that both sides must be cut. The last two arguments ask for
    // no full screen and no showing.
    auto window = ZUtils::make<ZDraw::DrawWindow>(nullptr, "Offscreen", 0, 0, available.width() + 500,
                                                  available.height() + 500, false, false);
    ASSERT_TRUE(window->window()) << system.lastError();
    // Asked again with the window's final place, so the comparison uses the display it really
    // ended up on.
    Rect workArea = system.workAreaNearest(window->clientRect());
    // Adds the frame around the client area. The outer rectangle must fill the work area exactly,
    // not merely fit inside it.
    Rect outer = system.frameExtents().around(window->clientRectOnScreen());
    EXPECT_EQ(outer, workArea);
    EXPECT_EQ(window->clientRect(), window->clientRectOnScreen());
}

TEST(DrawWindowOnScreen, AGLWindowResizesSilentlyAndClearsToAColour)
{
    ZWindow::WindowSystem& system = ZWindow::windowSystem();
    ZMessage::CMessageManager messages;
    ASSERT_TRUE(messages);
    auto recorder = ZUtils::make<Recorder>();
    ZWindow::GLPixelFormat format;
    // The pixel format goes in at creation, since a window has to be made for GL before a context
    // can be created on it.
    auto window = ZUtils::make<ZDraw::DrawWindow>(nullptr, "Offscreen", 0, 0, 320, 240, false, true, &format);
    ASSERT_TRUE(window->window()) << system.lastError();
    ASSERT_EQ(messages->subscribe(window.get(), recorder.get(), 0, 0, &ZDraw::kDrawDeviceChannel), ZUtils::kSuccess);

    EXPECT_TRUE(window->resizeClient(400, 300));
    EXPECT_EQ(window->clientRectOnScreen().width(), 400);
    // Handles whatever events the real system raised for the resize; none of them may become a
    // message.
    window->pumpMessages();
    EXPECT_TRUE(recorder->received.empty());

    auto context = window->window()->createGLContext(nullptr);
    ASSERT_TRUE(context) << system.lastError();
    // Fetched once the context exists, because some platforms give out GL functions only then. The
    // header serves for types and constants; the functions all come from the window system.
    auto clearColor =
        reinterpret_cast<void (*)(GLfloat, GLfloat, GLfloat, GLfloat)>(system.glProcAddress("glClearColor"));
    auto clear = reinterpret_cast<void (*)(GLbitfield)>(system.glProcAddress("glClear"));
    auto readPixels = reinterpret_cast<void (*)(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*)>(
        system.glProcAddress("glReadPixels"));
    ASSERT_TRUE(clearColor && clear && readPixels);
    clearColor(1.0f, 0.5f, 0.0f, 1.0f);
    clear(GL_COLOR_BUFFER_BIT);
    uint8_t rgba[4] = {};
    // Read before the buffers are swapped, as the back buffer's contents are undefined afterwards.
    readPixels(10, 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    EXPECT_EQ(rgba[0], 255);
    // 0.5 x 255 is 127.5, which a driver may round to 127 or 128, hence the tolerance of 1.
    EXPECT_NEAR(rgba[1], 128, 1);
    EXPECT_EQ(rgba[2], 0);
    EXPECT_TRUE(window->window()->swapBuffers());
    // The context goes before the window it was created on.
    context.reset();
    messages->unsubscribe(window.get(), recorder.get());
}

} // namespace
} // namespace DrawWindowTest
