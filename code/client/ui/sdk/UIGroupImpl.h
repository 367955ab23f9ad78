// The group: an invisible container that groups, lays out and routes the pointer for
// its children. The UI manager's root is the same container, made without a factory
// and with no size of its own until the manager gives it the screen's; it keeps whether
// the last press of each button went to one of its controls rather than to the root
// itself (the screen behind them).
#pragma once

#include "uihelp/UIControlContainerBaseExt.h"

namespace HV {

class UIGroupImpl final : public UIControlContainerBaseExt<UIControlContainer> {
public:
    UIGroupImpl() { mSize = ZMath::Vec2<float>(300.0f, 400.0f); }
};

class RootControlImpl final : public UIControlContainerBaseExt<UIControlContainer> {
public:
    bool pointerPressed(const ZMath::Vec2<float>& point, int32_t button) override
    {
        const bool taken = routePointer(point, button, &UIControl::pointerPressed);
        if (button == 0 || button == 1)
            mPressTaken[button] = taken;
        return taken || UIControlBaseExt<UIControlContainer>::pointerPressed(point, button);
    }
    // Whether the last press of button 0 or 1 went to a control.
    bool pressTaken(int32_t button) const { return (button == 0 || button == 1) && mPressTaken[button]; }

private:
    bool mPressTaken[2] = {false, false};
};

} // namespace HV
