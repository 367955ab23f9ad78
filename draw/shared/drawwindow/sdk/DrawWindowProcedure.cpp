// The draw window's procedure: the window system's events become the messages of the
// draw device's channel.
#include "zdrawwindow/DrawWindow.h"

#include "zutils/Symbol.h"

namespace ZDraw {

using ZWindow::EventType;
using ZWindow::Rect;

bool DrawWindow::handleEvent(ZWindow::Window*, const ZWindow::Event& event)
{
    switch (event.type) {
    case EventType::FocusGained:
        activate();
        break;
    case EventType::FocusLost:
    case EventType::Minimized:
        deactivate();
        break;
    // The window system reports the end of a move or a size change by the user, or the
    // window's own, as a move or a resize (there is no separate end of a drag).
    case EventType::Resized:
    case EventType::Maximized:
    case EventType::Restored:
    case EventType::Moved:
        if (!mInSizeMove && !mFullscreen)
            checkSize();
        break;
    case EventType::CloseRequested:
        // The window stays; its owner decides.
        send(kMessageClose);
        break;
    case EventType::DisplayChanged:
        send(kMessageDisplayChange);
        break;
    // A click into an inactive window activates it.
    case EventType::TakeFocus:
    case EventType::MouseButtonDown:
        if (mTakeFocus && mWindow && !mWindow->hasFocus())
            mWindow->focus();
        break;
    default:
        break;
    }
    return false;
}

void DrawWindow::checkSize()
{
    Rect current = clientRectOnScreen();
    if (current == mReportedRect)
        return;
    bool sized = current.width() != mReportedRect.width() || current.height() != mReportedRect.height();
    bool moved = current.left != mReportedRect.left || current.top != mReportedRect.top;
    // Receivers (the device's resize) may set the client rectangle meanwhile.
    mReportedRect = current;
    if (sized)
        sendSize(current.width(), current.height());
    if (moved)
        send(kMessageMove);
}

void DrawWindow::activate()
{
    if (mActive)
        return;
    if (mFullscreen)
        hideCursor();
    mActive = true;
    sendActivation(true);
}

void DrawWindow::deactivate()
{
    if (!mActive)
        return;
    mActive = false;
    sendActivation(false);
}

ZUtils::Result DrawWindow::sendMessage(ZMessage::Message* message)
{
    if (!mMessageService)
        return ZUtils::kFailure;
    return mMessageService->send(this, nullptr, message);
}

namespace {

ZUtils::Ptr<ZMessage::Message> newMessage(uint32_t kind)
{
    ZMessage::CMessage message;
    if (message) {
        message->setType(kind);
        message->setInterfaceId(kDrawDeviceChannel);
    }
    return message;
}

} // namespace

void DrawWindow::send(uint32_t kind)
{
    if (ZUtils::Ptr<ZMessage::Message> message = newMessage(kind))
        sendMessage(message.get());
}

void DrawWindow::sendActivation(bool active)
{
    if (ZUtils::Ptr<ZMessage::Message> message = newMessage(kMessageActivation)) {
        message->addBoolField(ZUtils::internSymbol("active"), active);
        sendMessage(message.get());
    }
}

void DrawWindow::sendSize(int32_t width, int32_t height)
{
    if (ZUtils::Ptr<ZMessage::Message> message = newMessage(kMessageSize)) {
        message->addIntField(ZUtils::internSymbol("width"), width);
        message->addIntField(ZUtils::internSymbol("height"), height);
        sendMessage(message.get());
    }
}

} // namespace ZDraw
