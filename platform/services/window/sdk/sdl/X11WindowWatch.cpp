#include "sdl/X11WindowWatch.h"

#include <SDL2/SDL_syswm.h>

#include <algorithm>
#include <mutex>

namespace ZWindow {

namespace X11WindowWatch {

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)

struct Watched {
    ::Display* display;
    ::Window xWindow;
    uint32_t sdlId;
    bool destroyed;
    bool reported;
};

// Xlib may call the handler on any thread that talks to the server.
std::mutex gMutex;
std::vector<Watched> gWindows;
XErrorHandler gPrevious = nullptr;
bool gInstalled = false;

// Marks the watched X window destroyed; whether it is one.
bool markDestroyed(::Window xWindow)
{
    std::lock_guard<std::mutex> lock(gMutex);
    for (Watched& watched : gWindows)
        if (watched.xWindow == xWindow) {
            watched.destroyed = true;
            return true;
        }
    return false;
}

int onXError(::Display* display, XErrorEvent* error)
{
    // An error about a window of ours is the sign that it is gone (BadWindow,
    // BadDrawable, the GL driver's errors on its drawable): taken, not fatal.
    if (markDestroyed(error->resourceid))
        return 0;
    // A window that is not ours can be gone too by the time a request names it: the
    // frame a window manager put around ours, destroyed with it, which SDL still asks
    // where the window lies. Xlib's own handler would end the program for that.
    if (error->error_code == BadWindow)
        return 0;
    return gPrevious ? gPrevious(display, error) : 0;
}

#endif

} // namespace

void watch(SDL_Window* window)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    std::lock_guard<std::mutex> lock(gMutex);
    if (!gInstalled) {
        gPrevious = XSetErrorHandler(onXError);
        gInstalled = true;
        SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    }
    gWindows.push_back(Watched{info.info.x11.display, info.info.x11.window, SDL_GetWindowID(window), false, false});
#else
    (void)window;
#endif
}

void forget(SDL_Window* window)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    const uint32_t id = SDL_GetWindowID(window);
    std::lock_guard<std::mutex> lock(gMutex);
    gWindows.erase(std::remove_if(gWindows.begin(), gWindows.end(),
                                  [id](const Watched& watched) { return watched.sdlId == id && !watched.destroyed; }),
                   gWindows.end());
    for (Watched& watched : gWindows) {
        if (watched.sdlId != id)
            continue;
        watched.reported = true;
        // SDL hides a window before it destroys it and waits for the server's
        // UnmapNotify, which a window that is gone never gets: it is given here.
        XEvent unmapped{};
        unmapped.xunmap.type = UnmapNotify;
        unmapped.xunmap.display = watched.display;
        unmapped.xunmap.event = watched.xWindow;
        unmapped.xunmap.window = watched.xWindow;
        XPutBackEvent(watched.display, &unmapped);
    }
#else
    (void)window;
#endif
}

void takeSystemEvent(const SDL_SysWMmsg* message)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    if (message && message->subsystem == SDL_SYSWM_X11 && message->msg.x11.event.type == DestroyNotify)
        markDestroyed(message->msg.x11.event.xdestroywindow.window);
#else
    (void)message;
#endif
}

std::vector<uint32_t> takeDestroyed()
{
    std::vector<uint32_t> ids;
#if defined(SDL_VIDEO_DRIVER_X11)
    std::lock_guard<std::mutex> lock(gMutex);
    for (Watched& watched : gWindows)
        if (watched.destroyed && !watched.reported) {
            watched.reported = true;
            ids.push_back(watched.sdlId);
        }
#endif
    return ids;
}

} // namespace X11WindowWatch

} // namespace ZWindow
