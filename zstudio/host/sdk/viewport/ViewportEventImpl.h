// A viewport's pointer or key event as the host hands it to the current tool and to
// the camera navigator (ZStudio::ViewportEvent, ViewportPointer, ViewportKey and
// PointerGrab), made from a Qt mouse, wheel, enter, leave or key press event; its kind
// (kViewportEventKind ...) goes beside it in handleEvent.
#pragma once

#include <stdint.h>

#include <string>

#include <QPoint>
#include <QPointer>

#include "zsdescriptions/ViewportEventBase.h"

class QEvent;

namespace ZStudioHost {

class SceneViewport;

class ViewportEventImpl final
    : public ZStudio::ViewportEventBase<ZStudio::ViewportPointer, ZStudio::ViewportKey, ZStudio::PointerGrab> {
public:
    // The handleEvent kind of a Qt event; 0 for one a viewport does not hand on.
    static int32_t kindOf(const QEvent& event);
    // The event at `position` (the widget's pixels; enter and leave carry none of their
    // own) in the viewport widget, whose Viewport object the event gives.
    ViewportEventImpl(const QEvent& event, QPoint position, SceneViewport* widget);

    int32_t getButton() override { return mButton; }
    bool isButtonDown(int32_t button) override;
    uint32_t getModifiers() override { return mModifiers; }
    int32_t getClickCount() override { return mClicks; }
    float getWheelSteps() override { return mWheelSteps; }

    int32_t getKey() override { return mKey; }
    uint32_t getKeyModifiers() override { return mModifiers; }
    const char* getKeyText() override { return mKeyText.c_str(); }
    bool isAutoRepeat() override { return mAutoRepeat; }

    ZUtils::Result capturePointer(ZUtils::Unknown* handler, bool capture) override;

private:
    QPointer<SceneViewport> mWidget;
    int32_t mButton = 0;
    uint32_t mButtonsDown = 0;
    uint32_t mModifiers = 0;
    int32_t mClicks = 0;
    float mWheelSteps = 0.0f;
    int32_t mKey = 0;
    std::string mKeyText;
    bool mAutoRepeat = false;
};

} // namespace ZStudioHost
