/*
 * Turns a Qt event that reached a viewport into the studio's own event. The constructor sorts it
 * with kindOf, and that kind decides which Qt class the event may be cast to and which fields are
 * filled. Buttons become a bit mask that isButtonDown reads back. Only presses can set a further
 * kind here, for a plain left click or a right press.
 */
#include "ViewportEventImpl.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include "KeyBindingServiceImpl.h"
#include "zsdescriptions/HostScreens.h"
#include "zstudiohost/SceneViewport.h"

namespace ZStudioHost {

namespace {

int32_t buttonOf(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return ZStudio::kFirstButton;
    case Qt::RightButton:
        return ZStudio::kSecondButton;
    case Qt::MiddleButton:
        return ZStudio::kMiddleButton;
    // Further buttons, such as back and forward, share 0, which isButtonDown refuses.
    default:
        return 0;
    }
}

uint32_t buttonsOf(Qt::MouseButtons buttons)
{
    uint32_t down = 0;
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        // The button's code is its bit number: codes 1 and 3 held together would give 2 + 8 = 10.
        if (buttons & button)
            down |= 1u << buttonOf(button);
    }
    return down;
}

uint32_t modifiersOf(Qt::KeyboardModifiers keys)
{
    // Other Qt modifiers, such as the keypad flag, are dropped and so cannot stop a click from
    // counting as plain.
    return ((keys & Qt::ShiftModifier) ? ZStudio::kShiftModifier : 0u) |
           ((keys & Qt::ControlModifier) ? ZStudio::kControlModifier : 0u) |
           ((keys & Qt::AltModifier) ? ZStudio::kAltModifier : 0u);
}

} // namespace

int32_t ViewportEventImpl::kindOf(const QEvent& event)
{
    switch (event.type()) {
    case QEvent::Enter:
        return ZStudio::kViewportPointerEnter;
    case QEvent::Leave:
        return ZStudio::kViewportPointerLeave;
    case QEvent::MouseMove:
        return ZStudio::kViewportPointerMove;
    case QEvent::MouseButtonPress:
    // Qt sends this in place of the second press, so it shares the press kind; mClicks tells the
    // two apart.
    case QEvent::MouseButtonDblClick:
        return ZStudio::kViewportEventKind;
    case QEvent::MouseButtonRelease:
        return ZStudio::kViewportButtonRelease;
    case QEvent::Wheel:
        return ZStudio::kViewportWheel;
    case QEvent::KeyPress:
        return ZStudio::kViewportKeyPress;
    default:
        return 0;
    }
}

ViewportEventImpl::ViewportEventImpl(const QEvent& event, QPoint position, SceneViewport* widget)
    : ViewportEventBase(0, {position.x(), position.y()}, widget->viewportObject()), mWidget(widget)
{
    const int32_t kind = kindOf(event);
    if (kind == ZStudio::kViewportKeyPress) {
        const auto& key = static_cast<const QKeyEvent&>(event);
        mKey = key.key();
        mModifiers = modifiersOf(key.modifiers());
        mAutoRepeat = key.isAutoRepeat();
        mKeyText = keyTextOf(key);
        return;
    }
    if (kind == ZStudio::kViewportWheel) {
        const auto& wheel = static_cast<const QWheelEvent&>(event);
        mButtonsDown = buttonsOf(wheel.buttons());
        mModifiers = modifiersOf(wheel.modifiers());
        // Qt counts eighths of a degree, 120 to a usual wheel notch: -240 gives -2 steps, and a
        // fine 30 gives 0.25. Sideways scrolling is not counted.
        mWheelSteps = static_cast<float>(wheel.angleDelta().y()) / 120.0f;
        return;
    }
    // Enter, leave and unlisted events stop here, as they need not be QMouseEvents and the cast
    // below would be invalid.
    if (kind != ZStudio::kViewportPointerMove && kind != ZStudio::kViewportEventKind &&
        kind != ZStudio::kViewportButtonRelease)
        return;
    const auto& mouse = static_cast<const QMouseEvent&>(event);
    // Qt leaves the button just released out of this set, so on a release mButton names one whose
    // bit is clear.
    mButtonsDown = buttonsOf(mouse.buttons());
    mModifiers = modifiersOf(mouse.modifiers());
    if (kind == ZStudio::kViewportPointerMove)
        return;
    mButton = buttonOf(mouse.button());
    if (kind != ZStudio::kViewportEventKind)
        return;
    mClicks = event.type() == QEvent::MouseButtonDblClick ? 2 : 1;
    // A left press with Ctrl, or a left double click, sets no further kind, while a right press
    // cancels whatever the modifiers or click count.
    if (mButton == ZStudio::kFirstButton && mClicks == 1 && mModifiers == 0)
        setKind(ZStudio::kViewportClick);
    else if (mButton == ZStudio::kSecondButton)
        setKind(ZStudio::kViewportCancel);
}

ZUtils::Result ViewportEventImpl::capturePointer(ZUtils::Unknown* handler, bool capture)
{
    ZUtils::Ptr<ZStudio::EventHandler> events;
    if (!handler || ZUtils::failed(events.query(handler)))
        return ZUtils::kInvalidData;
    // A handler of the wrong type has already given invalid data; a plain failure means the widget
    // is gone or refused.
    return mWidget && mWidget->capturePointer(events.get(), capture) ? ZUtils::kSuccess : ZUtils::kFailure;
}

bool ViewportEventImpl::isButtonDown(int32_t button)
{
    // The range check comes first because shifting a 32-bit value by a negative count or by 32 and
    // more is undefined.
    return button > 0 && button < 32 && (mButtonsDown & (1u << button)) != 0;
}

} // namespace ZStudioHost
