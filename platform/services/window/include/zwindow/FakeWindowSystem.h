// A window system without windows on a screen, for tests: windows are records, the
// displays are a table the test sets, and the test plays the user and the system (a
// drag, a minimise, a display change ...). Every change, the program's own and those
// the test plays, is reported through events queued as SDL queues them, so the code
// under test receives them through the same pump and the same listeners as with SDL.
//
//     ZWindow::FakeWindowSystem fake;
//     ZWindow::ScopedWindowSystem use(fake);
//     ... code that makes windows through ZWindow::windowSystem() ...
//     fake.userMove(*fake.lastWindow(), 300, 200);
//     fake.pumpEvents();
#pragma once

#include <stdint.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "zwindow/WindowSystem.h"

namespace ZWindow {

class FakeWindowSystem;

class FakeWindow : public Window {
public:
    FakeWindow(FakeWindowSystem& system, uint32_t id, const WindowParams& params);
    ~FakeWindow() override;

    Rect clientRect() override;
    void setClientRect(const Rect& rect) override;
    FrameExtents frameExtents() override;
    void setTitle(const std::string& title) override;
    void setVisible(bool visible) override;
    bool isVisible() override { return mVisible; }
    bool setFullscreen(bool fullscreen) override;
    bool isFullscreen() override { return mFullscreen; }
    bool isMinimized() override { return mMinimized; }
    void focus() override;
    bool hasFocus() override;
    // No GL here: null and false.
    std::unique_ptr<GLContext> createGLContext(GLContext* shareWith) override;
    bool swapBuffers() override;

    const std::string& title() const { return mTitle; }
    // The client area as the window keeps it (parent client coordinates for a child).
    const Rect& localRect() const { return mRect; }
    bool isGLWindow() const { return mGL; }
    int focusRequests() const { return mFocusRequests; }

private:
    friend class FakeWindowSystem;
    // Takes the rectangle (limited by the system) and queues Moved and Resized for
    // what changed.
    void place(const Rect& rect);

    FakeWindowSystem& mFake;
    std::string mTitle;
    Rect mRect;
    std::optional<Rect> mWindowedRect; // while full screen
    bool mVisible;
    bool mFullscreen;
    bool mMinimized = false;
    bool mGL;
    int mFocusRequests = 0;
};

class FakeWindowSystem : public WindowSystem {
public:
    // One display of 1920 × 1080 pixels (531 × 299 mm), a 40-pixel panel at the
    // bottom, and four modes; windows get a frame of 8 pixels with a 31-pixel title bar.
    FakeWindowSystem();
    ~FakeWindowSystem() override;

    std::unique_ptr<Window> createWindow(const WindowParams& params) override;
    std::vector<Display> displays() override { return mDisplays; }
    FrameExtents frameExtents() override { return mFrame; }
    void* glProcAddress(const char* name) override;
    bool setSwapInterval(int interval) override;
    // The position the test gave (screen coordinates); false before one was given.
    bool cursorPosition(int32_t& x, int32_t& y) override;

    // The user moves the mouse cursor (reported by no event).
    void userMoveCursor(int32_t x, int32_t y) { mCursor = {x, y}; }
    void setDisplays(std::vector<Display> displays) { mDisplays = std::move(displays); }
    void setFrameExtents(const FrameExtents& frame) { mFrame = frame; }
    // The largest client size a window may take (as systems keep windows within
    // reach); none by default.
    void setMaximumClientSize(int32_t width, int32_t height);
    // Makes createWindow fail from now on.
    void refuseWindows(bool refuse) { mRefuseWindows = refuse; }

    // The window made last (null when it is gone), and how many were made.
    FakeWindow* lastWindow() const;
    int windowsCreated() const { return mWindowsCreated; }
    // Whether the cursor is shown on the screen, as last applied.
    bool cursorShownOnScreen() const { return mCursorShown; }
    uint32_t focusedWindow() const { return mFocused; }

    // Queues an event as the underlying system would report it.
    void queue(const Event& event);
    // The user's actions and the system's changes, each applied and reported as SDL
    // reports it.
    void userMove(Window& window, int32_t x, int32_t y);            // Moved
    void userResize(Window& window, int32_t width, int32_t height); // Resized
    void userMinimize(Window& window);                              // Minimized, FocusLost
    void userRestore(Window& window);                               // Restored, FocusGained
    void userActivate(Window& window);                              // FocusLost of the other, FocusGained
    void userDeactivate(Window& window);                            // FocusLost
    void userClose(Window& window);                                 // CloseRequested
    void userOffersFocus(Window& window);                           // TakeFocus
    void changeDisplays(std::vector<Display> displays);             // DisplayChanged of display 0

protected:
    bool nextSystemEvent(Event& event) override;
    void applyCursorVisible(bool visible) override { mCursorShown = visible; }

private:
    friend class FakeWindow;
    struct CursorPoint {
        int32_t x, y;
    };
    Rect limit(const Rect& rect) const;
    void moveFocusTo(uint32_t windowId);
    void queueWindowEvent(EventType type, uint32_t windowId, int32_t a = 0, int32_t b = 0);

    std::vector<Display> mDisplays;
    FrameExtents mFrame{8, 31, 8, 8};
    std::optional<std::pair<int32_t, int32_t>> mMaximumSize;
    std::deque<Event> mQueue;
    uint32_t mNextId = 1;
    uint32_t mLastId = 0;
    uint32_t mFocused = 0;
    int mWindowsCreated = 0;
    bool mRefuseWindows = false;
    bool mCursorShown = true;
    std::optional<CursorPoint> mCursor;
};

} // namespace ZWindow
