// The window layer's handler of X errors, on an X server of the test's own: an error
// about a window that is gone, ours or not (the frame a window manager put around ours
// and destroyed with it), does not end the program, as Xlib's own handler would.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>

#include "ztest/TestSupport.h"
#include "ztest/XServer.h"
#include "zwindow/WindowSystem.h"

// Last: Xlib's macros (None, Success ...) would clash with names of the headers above.
#include <X11/Xlib.h>

namespace {

TEST(X11Errors, AnErrorAboutAWindowThatIsNotOursLeavesTheProgramRunning)
{
    // The window system is the process's own: SDL's video starts once, on the driver
    // the environment names at that moment. Once earlier tests of this process have
    // started it (on the offscreen driver), the case runs again alone in a new process,
    // where it starts on this test's X server.
    if (ZTest::ranApartIf(SDL_WasInit(SDL_INIT_VIDEO) != 0))
        return;
    ZTest::XServer server;
    if (server.display().empty())
        GTEST_SKIP() << server.problem();
    setenv("DISPLAY", server.display().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);

    // A window of ours on the server: the layer takes X errors from then on.
    ZWindow::WindowParams params;
    params.title = "x11 errors";
    params.clientRect = {0, 0, 64, 64};
    std::unique_ptr<ZWindow::Window> window = ZWindow::windowSystem().createWindow(params);
    ASSERT_TRUE(window) << ZWindow::windowSystem().lastError();

    // A request naming a window that does not exist: BadWindow, answered by the time
    // XSync returns. Under Xlib's own handler the process would end here.
    Display* display = XOpenDisplay(server.display().c_str());
    ASSERT_NE(display, nullptr);
    Window child = 0;
    int x = 0, y = 0;
    XTranslateCoordinates(display, Window(0x1fffff0), DefaultRootWindow(display), 0, 0, &x, &y, &child);
    XSync(display, False);
    XCloseDisplay(display);
    SUCCEED() << "the program still runs";
}

} // namespace
