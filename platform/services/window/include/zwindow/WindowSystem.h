// The window system: windows, displays, the mouse cursor, the event pump and GL entry
// points. Everything runs on the program's main thread.
//
//     ZWindow::WindowSystem& system = ZWindow::windowSystem();   // SDL's, by default
//     auto window = system.createWindow({"Halvoran", ZWindow::Rect::fromSize(0, 0, 1280, 720)});
//     window->addListener(&myListener);
//     ...
//     system.pumpEvents();    // hands every waiting event to its listeners
//
// Tests install a window system of their own (FakeWindowSystem.h) for a scope:
//
//     ZWindow::FakeWindowSystem fake;
//     ZWindow::ScopedWindowSystem use(fake);
//
// The SDL window system starts SDL's video subsystem when it is first asked for. Which
// video driver SDL uses follows SDL's own environment (SDL_VIDEODRIVER=offscreen runs
// without a display, with GL through EGL).
#pragma once

#include <stdint.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "zwindow/Display.h"
#include "zwindow/Event.h"
#include "zwindow/Window.h"

namespace ZWindow {

class WindowSystem {
public:
    virtual ~WindowSystem();
    WindowSystem(const WindowSystem&) = delete;
    WindowSystem& operator=(const WindowSystem&) = delete;

    // A new window, or null (see lastError) when the system cannot make it.
    virtual std::unique_ptr<Window> createWindow(const WindowParams& params) = 0;
    virtual std::vector<Display> displays() = 0;
    // The frame that a new top-level, not full-screen window will get.
    virtual FrameExtents frameExtents() = 0;
    // The address of a GL function, or null; valid with a context current.
    virtual void* glProcAddress(const char* name) = 0;
    // Vertical sync for the current context: 1 waits for it, 0 does not.
    virtual bool setSwapInterval(int interval) = 0;
    // Where the mouse cursor is, in screen coordinates; false when the system cannot
    // tell.
    virtual bool cursorPosition(int32_t& x, int32_t& y) = 0;
    // The text of the last failure.
    const std::string& lastError() const { return mLastError; }

    // The index of the display nearest to the rectangle (see nearestDisplay), -1
    // without displays; and that display's work area (an empty rectangle without).
    int displayNearest(const Rect& rect);
    Rect workAreaNearest(const Rect& rect);

    // The cursor's display count: each hide lowers it and each show raises it; the
    // cursor is seen while it is 0 or more. Returns the new count.
    int showCursor(bool show);
    bool isCursorVisible() const { return mCursorCount >= 0; }

    // Queues a Quit event with the exit code. Posted events come once no event of the
    // underlying system waits.
    void postQuit(int32_t exitCode);
    // Takes the next waiting event, if any; never waits.
    bool pollEvent(Event& event);
    // Hands the event to the listeners of its window, newest first, until one consumes
    // it. A display change goes to every top-level window and then to the system's
    // listeners; a quit goes to the system's listeners. Events of windows that no longer
    // exist are dropped. Listeners may destroy windows and remove listeners meanwhile.
    void dispatch(const Event& event);
    // Polls and dispatches until no event waits; never blocks.
    void pumpEvents();

    // Listeners of the system's own events (quit, display changes), newest first.
    void addListener(EventListener* listener);
    void removeListener(EventListener* listener);

    // The window with the number, or null.
    Window* findWindow(uint32_t id) const;

protected:
    WindowSystem() = default;

    // The next event of the underlying system, if any; never waits.
    virtual bool nextSystemEvent(Event& event) = 0;
    virtual void applyCursorVisible(bool visible) = 0;
    void setLastError(std::string text) { mLastError = std::move(text); }
    // The open windows by number.
    const std::map<uint32_t, Window*>& windows() const { return mWindows; }

private:
    friend class Window;
    void registerWindow(Window* window);
    void unregisterWindow(Window* window);
    // Hands the event to the window's listeners, newest first, until one consumes it.
    void deliver(uint32_t windowId, const Event& event);

    std::map<uint32_t, Window*> mWindows;
    std::vector<EventListener*> mListeners; // oldest first
    std::deque<Event> mPosted;
    int mCursorCount = 0;
    std::string mLastError;
};

// The window system in use: the installed one, else SDL's (made on first use).
WindowSystem& windowSystem();

// Installs a window system for the object's lifetime (nesting restores the previous).
class ScopedWindowSystem {
public:
    explicit ScopedWindowSystem(WindowSystem& system);
    ~ScopedWindowSystem();
    ScopedWindowSystem(const ScopedWindowSystem&) = delete;
    ScopedWindowSystem& operator=(const ScopedWindowSystem&) = delete;

private:
    WindowSystem* mPrevious;
};

} // namespace ZWindow
