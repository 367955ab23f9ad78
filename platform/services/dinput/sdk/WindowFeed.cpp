// The application window's events, fed to the keyboard and the mouse.
#include "zdinput/DirectInput.h"
#include "zwindow/WindowSystem.h"

namespace ZDInput {

bool DirectInput::WindowFeed::handleEvent(ZWindow::Window*, const ZWindow::Event& event)
{
    mInput.feedWindowEvent(event);
    return false;
}

DirectInput::~DirectInput()
{
    stopListening();
}

bool DirectInput::listenToWindow(uint32_t windowId)
{
    stopListening();
    ZWindow::Window* window = ZWindow::windowSystem().findWindow(windowId);
    if (!window)
        return false;
    window->addListener(&mFeed);
    mFedWindow = windowId;
    return true;
}

void DirectInput::stopListening()
{
    // The window may be gone already: look it up by number.
    if (mFedWindow != 0)
        if (ZWindow::Window* window = ZWindow::windowSystem().findWindow(mFedWindow))
            window->removeListener(&mFeed);
    mFedWindow = 0;
}

} // namespace ZDInput
