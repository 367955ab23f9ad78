/*
 * Ties a window's lifetime to its system's table, so that events find live windows by number; the
 * system must outlive its windows.
 */
#include "zwindow/Window.h"

#include <algorithm>

#include "zwindow/WindowSystem.h"

namespace ZWindow {

Window::Window(WindowSystem& system, uint32_t id, Window* parent) : mSystem(system), mId(id), mParent(parent)
{
    // From here findWindow returns this window, although the derived class is not yet constructed.
    mSystem.registerWindow(this);
}

Window::~Window()
{
    mSystem.unregisterWindow(this);
}

void Window::addListener(EventListener* listener)
{
    if (listener && !hasListener(listener))
        mListeners.push_back(listener);
}

void Window::removeListener(EventListener* listener)
{
    std::erase(mListeners, listener);
}

bool Window::hasListener(EventListener* listener) const
{
    return std::find(mListeners.begin(), mListeners.end(), listener) != mListeners.end();
}

std::vector<EventListener*> Window::listeners() const
{
    // A reversed copy, so listeners may be added or removed during a walk.
    return {mListeners.rbegin(), mListeners.rend()};
}

} // namespace ZWindow
