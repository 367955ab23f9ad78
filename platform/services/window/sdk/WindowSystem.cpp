/*
 * Routes waiting events to listeners and holds which window system is in use. pumpEvents takes one
 * event at a time from pollEvent, and dispatch sends it to one window or to the system's own
 * listeners. Handlers may change windows and listeners at any step, so the walks use copies and
 * look entries up again before each call.
 */
#include "zwindow/WindowSystem.h"

#include <algorithm>

#include "sdl/SdlWindowSystem.h"

namespace ZWindow {
namespace {

// Not owned; null means that SDL's is used.
WindowSystem* sInstalled = nullptr;

} // namespace

WindowSystem::~WindowSystem() = default;

int WindowSystem::displayNearest(const Rect& rect)
{
    return nearestDisplay(displays(), rect);
}

Rect WindowSystem::workAreaNearest(const Rect& rect)
{
    std::vector<Display> all = displays();
    int index = nearestDisplay(all, rect);
    return index < 0 ? Rect{} : all[size_t(index)].workArea;
}

int WindowSystem::showCursor(bool show)
{
    bool wasVisible = isCursorVisible();
    mCursorCount += show ? 1 : -1;
    // Applied only when the count crosses between -1 and 0. After two hides (-2), one show gives
    // -1 and changes nothing; the second gives 0 and shows the cursor.
    if (isCursorVisible() != wasVisible)
        applyCursorVisible(isCursorVisible());
    return mCursorCount;
}

void WindowSystem::postQuit(int32_t exitCode)
{
    Event quit;
    quit.type = EventType::Quit;
    quit.code = exitCode;
    mPosted.push_back(quit);
}

bool WindowSystem::pollEvent(Event& event)
{
    if (nextSystemEvent(event))
        return true;
    if (mPosted.empty())
        return false;
    event = std::move(mPosted.front());
    mPosted.pop_front();
    return true;
}

void WindowSystem::dispatch(const Event& event)
{
    if (event.windowId != 0) {
        deliver(event.windowId, event);
        return;
    }
    if (event.type == EventType::DisplayChanged) {
        // Numbers are collected first, because a handler that destroys a window erases it from
        // mWindows, which could break a walk over the map itself.
        std::vector<uint32_t> topLevel;
        for (const auto& [id, window] : mWindows)
            if (!window->parent())
                topLevel.push_back(id);
        // A listener that consumes the event ends the walk for its own window only; the other
        // windows and the system's listeners still get it.
        for (uint32_t id : topLevel)
            deliver(id, event);
    }
    std::vector<EventListener*> listeners(mListeners.rbegin(), mListeners.rend());
    for (EventListener* listener : listeners) {
        // Skips listeners that an earlier handler removed, whose pointers may no longer be valid.
        if (std::find(mListeners.begin(), mListeners.end(), listener) == mListeners.end())
            continue;
        if (listener->handleEvent(nullptr, event))
            return;
    }
}

void WindowSystem::deliver(uint32_t windowId, const Event& event)
{
    Window* window = findWindow(windowId);
    if (!window)
        return;
    for (EventListener* listener : window->listeners()) {
        // A listener may have destroyed the window or removed later listeners.
        window = findWindow(windowId);
        if (!window)
            return;
        if (!window->hasListener(listener))
            continue;
        if (listener->handleEvent(window, event))
            return;
    }
}

void WindowSystem::pumpEvents()
{
    Event event;
    // Also drains what listeners queue while the loop runs.
    while (pollEvent(event))
        dispatch(event);
}

void WindowSystem::addListener(EventListener* listener)
{
    if (listener && std::find(mListeners.begin(), mListeners.end(), listener) == mListeners.end())
        mListeners.push_back(listener);
}

void WindowSystem::removeListener(EventListener* listener)
{
    std::erase(mListeners, listener);
}

Window* WindowSystem::findWindow(uint32_t id) const
{
    auto found = mWindows.find(id);
    return found == mWindows.end() ? nullptr : found->second;
}

void WindowSystem::registerWindow(Window* window)
{
    mWindows[window->id()] = window;
}

void WindowSystem::unregisterWindow(Window* window)
{
    auto found = mWindows.find(window->id());
    // The pointer is checked as well as the number, so that a window never removes another one
    // registered under the same number.
    if (found != mWindows.end() && found->second == window)
        mWindows.erase(found);
}

WindowSystem& windowSystem()
{
    // SDL's instance is not touched while another system is installed.
    if (sInstalled)
        return *sInstalled;
    return SdlWindowSystem::instance();
}

ScopedWindowSystem::ScopedWindowSystem(WindowSystem& system) : mPrevious(sInstalled)
{
    // Only the address is kept: the system must outlive this object, and nested scopes must end in
    // reverse order.
    sInstalled = &system;
}

ScopedWindowSystem::~ScopedWindowSystem()
{
    sInstalled = mPrevious;
}

} // namespace ZWindow
