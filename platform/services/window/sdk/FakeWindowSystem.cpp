/*
 * Simulates a window system in memory: windows hold their state in fields, and changes to them are
 * queued as events that nextSystemEvent hands out in order. The program's calls and the simulated
 * user's actions meet in place and moveFocusTo, so both report changes alike. State changes at
 * once, while listeners hear of it when the queue is pumped.
 */
#include "zwindow/FakeWindowSystem.h"

#include <algorithm>

namespace ZWindow {

// The starting rectangle is assigned directly and not through place, so no Moved or Resized is
// queued for it. A window with a parent ignores the full-screen request.
FakeWindow::FakeWindow(FakeWindowSystem& system, uint32_t id, const WindowParams& params)
    : Window(system, id, params.parent), mFake(system), mTitle(params.title), mRect(params.clientRect),
      mVisible(params.visible), mFullscreen(params.fullscreen && !params.parent), mGL(params.glFormat != nullptr)
{
    if (mFullscreen) {
        // Kept before the display's bounds replace it, so that setFullscreen(false) has a
        // rectangle to go back to.
        mWindowedRect = mRect;
        std::vector<Display> displays = system.displays();
        int display = nearestDisplay(displays, mRect);
        if (display >= 0)
            mRect = displays[size_t(display)].bounds;
    }
    // The maximum size binds full-screen windows too, which can then be smaller than their
    // display.
    mRect = system.limit(mRect);
}

FakeWindow::~FakeWindow()
{
    // Focus is dropped without a FocusLost event, which would have no window to go to by the time
    // it was dispatched.
    if (mFake.mFocused == id())
        mFake.mFocused = 0;
}

Rect FakeWindow::clientRect()
{
    Window* parentWindow = parent() ? mFake.findWindow(parent()->id()) : nullptr;
    if (!parentWindow)
        return mRect;
    // A child's mRect is relative to its parent's client area, so origins add up along the chain:
    // a parent at (100, 50) and a child at (10, 20) give (110, 70).
    Rect origin = parentWindow->clientRect();
    return mRect.movedTo(origin.left + mRect.left, origin.top + mRect.top);
}

void FakeWindow::place(const Rect& rect)
{
    // Read before mRect changes, so that only a real difference queues an event. Both rectangles
    // are in screen coordinates, and so is the position that Moved carries, even for a child. A
    // resize that limit cuts back to the current size queues nothing.
    Rect before = clientRect();
    mRect = mFake.limit(rect);
    Rect after = clientRect();
    if (after.left != before.left || after.top != before.top)
        mFake.queueWindowEvent(EventType::Moved, id(), after.left, after.top);
    if (after.width() != before.width() || after.height() != before.height())
        mFake.queueWindowEvent(EventType::Resized, id(), after.width(), after.height());
}

void FakeWindow::setClientRect(const Rect& rect)
{
    place(rect);
}

FrameExtents FakeWindow::frameExtents()
{
    return parent() || mFullscreen ? FrameExtents{} : mFake.frameExtents();
}

void FakeWindow::setTitle(const std::string& title)
{
    mTitle = title;
}

void FakeWindow::setVisible(bool visible)
{
    if (visible == mVisible)
        return;
    mVisible = visible;
    mFake.queueWindowEvent(visible ? EventType::Shown : EventType::Hidden, id());
}

bool FakeWindow::setFullscreen(bool fullscreen)
{
    if (parent())
        return false;
    // Returning early also protects mWindowedRect, which a second request for full screen would
    // overwrite with the display's bounds.
    if (fullscreen == mFullscreen)
        return true;
    if (fullscreen) {
        mWindowedRect = mRect;
        std::vector<Display> displays = mFake.displays();
        int display = nearestDisplay(displays, mRect);
        // The mode changes even without a display; the rectangle then stays as it was.
        mFullscreen = true;
        if (display >= 0)
            place(displays[size_t(display)].bounds);
    } else {
        mFullscreen = false;
        place(mWindowedRect.value_or(mRect));
        mWindowedRect.reset();
    }
    return true;
}

void FakeWindow::focus()
{
    // Counts requests even when the window already has the focus and moveFocusTo queues nothing.
    ++mFocusRequests;
    mFake.moveFocusTo(id());
}

bool FakeWindow::hasFocus()
{
    return mFake.mFocused == id();
}

std::unique_ptr<GLContext> FakeWindow::createGLContext(GLContext*)
{
    mFake.setLastError("the fake window system has no GL");
    return nullptr;
}

bool FakeWindow::swapBuffers()
{
    return false;
}

FakeWindowSystem::FakeWindowSystem()
{
    Display display;
    display.name = "Fake display";
    display.bounds = Rect::fromSize(0, 0, 1920, 1080);
    // The work area is 40 lower than the bounds (1040 against 1080), so tests can tell the two
    // apart.
    display.workArea = Rect::fromSize(0, 0, 1920, 1040);
    display.widthMm = 531;
    display.heightMm = 299;
    display.desktopMode = {1920, 1080, 32, 60};
    display.modes = {{1920, 1080, 32, 60}, {1600, 900, 32, 60}, {1280, 1024, 32, 60}, {1024, 768, 32, 60}};
    mDisplays.push_back(display);
}

FakeWindowSystem::~FakeWindowSystem() = default;

std::unique_ptr<Window> FakeWindowSystem::createWindow(const WindowParams& params)
{
    if (mRefuseWindows) {
        setLastError("the fake window system refuses windows");
        return nullptr;
    }
    // The pointers are compared because a window of another system may carry the same number. The
    // parent must still exist, as its number is read here.
    if (params.parent && findWindow(params.parent->id()) != params.parent) {
        setLastError("the parent is not a window of this system");
        return nullptr;
    }
    // Taken after the checks, so a refused window uses up no number.
    uint32_t id = mNextId++;
    auto window = std::make_unique<FakeWindow>(*this, id, params);
    mLastId = id;
    ++mWindowsCreated;
    // A new window gets Shown but no focus; that takes focus() or one of the user actions.
    if (params.visible)
        queueWindowEvent(EventType::Shown, id);
    return window;
}

void* FakeWindowSystem::glProcAddress(const char*)
{
    return nullptr;
}

bool FakeWindowSystem::cursorPosition(int32_t& x, int32_t& y)
{
    if (!mCursor)
        return false;
    x = mCursor->x;
    y = mCursor->y;
    return true;
}

bool FakeWindowSystem::setSwapInterval(int)
{
    setLastError("the fake window system has no GL");
    return false;
}

void FakeWindowSystem::setMaximumClientSize(int32_t width, int32_t height)
{
    // Applies from the next placement on; windows that are already open keep their size until
    // then.
    mMaximumSize = std::make_pair(width, height);
}

Rect FakeWindowSystem::limit(const Rect& rect) const
{
    if (!mMaximumSize)
        return rect;
    // The top left corner stays and each side is capped by itself: with a maximum of 800 by 600, a
    // size of 1280 by 500 becomes 800 by 500.
    return Rect::fromSize(rect.left, rect.top, std::min(rect.width(), mMaximumSize->first),
                          std::min(rect.height(), mMaximumSize->second));
}

FakeWindow* FakeWindowSystem::lastWindow() const
{
    // Null once the newest window is destroyed; it does not fall back to an older one.
    return static_cast<FakeWindow*>(findWindow(mLastId));
}

void FakeWindowSystem::queue(const Event& event)
{
    mQueue.push_back(event);
}

void FakeWindowSystem::queueWindowEvent(EventType type, uint32_t windowId, int32_t a, int32_t b)
{
    Event event;
    event.type = type;
    event.windowId = windowId;
    // The two numbers are a position for Moved and a size for Resized; other types ignore them.
    if (type == EventType::Moved) {
        event.x = a;
        event.y = b;
    } else if (type == EventType::Resized) {
        event.width = a;
        event.height = b;
    }
    mQueue.push_back(event);
}

void FakeWindowSystem::moveFocusTo(uint32_t windowId)
{
    if (mFocused == windowId)
        return;
    // The loss is queued before the gain, so listeners never see two focused windows. A focus of 0
    // means no window has it.
    if (mFocused && findWindow(mFocused))
        queueWindowEvent(EventType::FocusLost, mFocused);
    mFocused = windowId;
    queueWindowEvent(EventType::FocusGained, windowId);
}

void FakeWindowSystem::userMove(Window& window, int32_t x, int32_t y)
{
    auto& fake = static_cast<FakeWindow&>(window);
    // Going through place applies the maximum size and queues events as for the program's own
    // calls.
    fake.place(fake.localRect().movedTo(x, y));
}

void FakeWindowSystem::userResize(Window& window, int32_t width, int32_t height)
{
    auto& fake = static_cast<FakeWindow&>(window);
    fake.place(Rect::fromSize(fake.localRect().left, fake.localRect().top, width, height));
}

void FakeWindowSystem::userMinimize(Window& window)
{
    static_cast<FakeWindow&>(window).mMinimized = true;
    queueWindowEvent(EventType::Minimized, window.id());
    // FocusLost follows Minimized, and only if this window had the focus.
    userDeactivate(window);
}

void FakeWindowSystem::userRestore(Window& window)
{
    static_cast<FakeWindow&>(window).mMinimized = false;
    queueWindowEvent(EventType::Restored, window.id());
    moveFocusTo(window.id());
}

void FakeWindowSystem::userActivate(Window& window)
{
    moveFocusTo(window.id());
}

void FakeWindowSystem::userDeactivate(Window& window)
{
    if (mFocused != window.id())
        return;
    mFocused = 0;
    queueWindowEvent(EventType::FocusLost, window.id());
}

void FakeWindowSystem::userClose(Window& window)
{
    // Only a request: the window stays open until someone destroys it.
    queueWindowEvent(EventType::CloseRequested, window.id());
}

void FakeWindowSystem::userOffersFocus(Window& window)
{
    // The focus does not move here; the program has to answer with focus().
    queueWindowEvent(EventType::TakeFocus, window.id());
}

void FakeWindowSystem::changeDisplays(std::vector<Display> displays)
{
    // Open windows are left alone, so a full-screen one keeps its old bounds until it is placed
    // again.
    mDisplays = std::move(displays);
    Event event;
    event.type = EventType::DisplayChanged;
    mQueue.push_back(event);
}

bool FakeWindowSystem::nextSystemEvent(Event& event)
{
    if (mQueue.empty())
        return false;
    event = std::move(mQueue.front());
    mQueue.pop_front();
    return true;
}

} // namespace ZWindow
