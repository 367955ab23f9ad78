#include "sdl/SdlWindowSystem.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <vector>

#include "sdl/SdlEvents.h"
#include "sdl/SdlWindow.h"
#include "sdl/X11WindowWatch.h"

namespace ZWindow {
namespace {

Rect rectOf(const SDL_Rect& rect)
{
    return Rect::fromSize(rect.x, rect.y, rect.w, rect.h);
}

DisplayMode modeOf(const SDL_DisplayMode& mode)
{
    // Display settings count a 24-bit colour kept in four bytes as 32 bits.
    return {uint32_t(mode.w), uint32_t(mode.h), uint32_t(SDL_BYTESPERPIXEL(mode.format)) * 8,
            uint32_t(mode.refresh_rate)};
}

// The largest drawable a window of SDL's offscreen driver gets (GL's common texture
// limit): nothing is shown there, so no screen edge cuts a window smaller.
constexpr int kOffscreenExtent = 16384;

bool isOffscreen()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && SDL_strcmp(driver, "offscreen") == 0;
}

uint32_t millimetres(int pixels, float dotsPerInch)
{
    return dotsPerInch > 0.0f ? uint32_t(std::lround(pixels * 25.4 / dotsPerInch)) : 0;
}

Display describeDisplay(int index)
{
    Display display;
    if (const char* name = SDL_GetDisplayName(index))
        display.name = name;
    SDL_Rect rect;
    if (SDL_GetDisplayBounds(index, &rect) == 0)
        display.bounds = rectOf(rect);
    display.workArea = SDL_GetDisplayUsableBounds(index, &rect) == 0 ? rectOf(rect) : display.bounds;
    // The offscreen display is SDL's fixed 1024 x 768; a headless window is drawn at the
    // size asked, however large, while the desktop keeps SDL's size.
    if (isOffscreen())
        display.workArea = Rect::fromSize(display.bounds.left, display.bounds.top, kOffscreenExtent, kOffscreenExtent);
    float diagonal = 0.0f, horizontal = 0.0f, vertical = 0.0f;
    if (SDL_GetDisplayDPI(index, &diagonal, &horizontal, &vertical) == 0) {
        display.widthMm = millimetres(display.bounds.width(), horizontal);
        display.heightMm = millimetres(display.bounds.height(), vertical);
    }
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(index, &mode) == 0 && mode.w > 0 && mode.h > 0)
        display.desktopMode = modeOf(mode);
    else // Drivers without modes (offscreen): the desktop is the display's area.
        display.desktopMode = {uint32_t(display.bounds.width()), uint32_t(display.bounds.height()), 32, 0};
    int count = SDL_GetNumDisplayModes(index);
    for (int i = 0; i < count; ++i)
        if (SDL_GetDisplayMode(index, i, &mode) == 0 && mode.w > 0 && mode.h > 0)
            display.modes.push_back(modeOf(mode));
    return display;
}

} // namespace

SdlWindowSystem& SdlWindowSystem::instance()
{
    // Never shut down: it serves until the process ends. Shutting SDL's video down at
    // exit would unload the GL driver, and what the driver keeps would read as leaks.
    static SdlWindowSystem* system = new SdlWindowSystem;
    return *system;
}

SdlWindowSystem::SdlWindowSystem()
{
    // The engine handles its own signals; a click on an inactive window both activates
    // it and reaches it; a full-screen window stays when another takes the focus.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    mVideo = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!mVideo)
        reportSdlError("SDL_InitSubSystem");
}

void SdlWindowSystem::reportSdlError(const char* operation)
{
    setLastError(std::string(operation) + ": " + SDL_GetError());
}

std::unique_ptr<Window> SdlWindowSystem::createWindow(const WindowParams& params)
{
    if (!mVideo)
        return nullptr; // the start's error stays
    if (params.parent) {
        setLastError("SDL cannot make a window inside another window");
        return nullptr;
    }
    uint32_t flags = params.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    flags |= params.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : SDL_WINDOW_RESIZABLE;
    std::optional<GLPixelFormat> glFormat;
    if (params.glFormat) {
        // Loaded once for the process: SDL would unload the GL driver with the last GL
        // window, and load it again for the next (the driver's leftovers then leak).
        if (!mGLLoaded) {
            if (SDL_GL_LoadLibrary(nullptr) != 0) {
                reportSdlError("SDL_GL_LoadLibrary");
                return nullptr;
            }
            mGLLoaded = true;
        }
        glFormat = *params.glFormat;
        applyGLAttributes(*glFormat);
        flags |= SDL_WINDOW_OPENGL;
    }
    const Rect& rect = params.clientRect;
    SDL_Window* window =
        SDL_CreateWindow(params.title.c_str(), rect.left, rect.top, rect.width(), rect.height(), flags);
    if (!window) {
        reportSdlError("SDL_CreateWindow");
        return nullptr;
    }
    return std::make_unique<SdlWindow>(*this, window, rect, glFormat);
}

std::vector<Display> SdlWindowSystem::displays()
{
    std::vector<Display> displays;
    if (!mVideo)
        return displays;
    int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i)
        displays.push_back(describeDisplay(i));
    return displays;
}

FrameExtents SdlWindowSystem::frameExtents()
{
    for (const auto& [id, window] : windows()) {
        if (window->parent() || window->isFullscreen())
            continue;
        FrameExtents frame = window->frameExtents();
        if (frame != FrameExtents{})
            return frame;
    }
    return {};
}

void* SdlWindowSystem::glProcAddress(const char* name)
{
    return mVideo ? SDL_GL_GetProcAddress(name) : nullptr;
}

bool SdlWindowSystem::cursorPosition(int32_t& x, int32_t& y)
{
    if (!mVideo)
        return false;
    // Over one of the program's windows the pointer is where its last motion event put
    // it. SDL's global position is a cache that only its raw motion events renew, and
    // they do not come while a button holds the pointer (a drag).
    if (SDL_Window* focus = SDL_GetMouseFocus()) {
        int left = 0, top = 0, inX = 0, inY = 0;
        SDL_GetWindowPosition(focus, &left, &top);
        SDL_GetMouseState(&inX, &inY);
        x = left + inX;
        y = top + inY;
        return true;
    }
    int globalX = 0, globalY = 0;
    SDL_GetGlobalMouseState(&globalX, &globalY);
    x = globalX;
    y = globalY;
    return true;
}

bool SdlWindowSystem::setSwapInterval(int interval)
{
    if (SDL_GL_SetSwapInterval(interval) == 0)
        return true;
    reportSdlError("SDL_GL_SetSwapInterval");
    return false;
}

bool SdlWindowSystem::nextSystemEvent(Event& event)
{
    if (mVideo) {
        std::vector<Event> translated;
        SDL_Event sdl;
        while (mPending.empty() && SDL_PollEvent(&sdl)) {
            translated.clear();
            if (sdl.type == SDL_SYSWMEVENT)
                X11WindowWatch::takeSystemEvent(sdl.syswm.msg);
            translateSdlEvent(sdl, translated);
            mPending.insert(mPending.end(), translated.begin(), translated.end());
        }
        // A window destroyed from outside asks to close, as its close button does.
        for (uint32_t id : X11WindowWatch::takeDestroyed()) {
            Event close;
            close.type = EventType::CloseRequested;
            close.windowId = id;
            mPending.push_back(close);
        }
    }
    if (mPending.empty())
        return false;
    event = std::move(mPending.front());
    mPending.pop_front();
    return true;
}

void SdlWindowSystem::applyCursorVisible(bool visible)
{
    if (mVideo)
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

} // namespace ZWindow
