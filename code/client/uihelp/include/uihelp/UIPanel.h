// The panel and the window: containers drawn as a translucent callout box with
// optional side arrows, and as a framed body with a draggable title bar and a close
// button.
#pragma once

#include "uihelp/UIControl.h"

namespace HV {

class UIPanel : public UIControlContainer {
public:
    Z_INTERFACE(UIPanel, UIControlContainer, "{A95AEE70-35D1-11DF-8400-00044B03032B}");

    // The sides whose frame carries a pointer arrow; set before the panel is first drawn
    // and laid out (it neither redraws nor lays out again).
    virtual ZUtils::Result setArrows(bool left, bool right, bool top, bool bottom) = 0;
};

class UIWindow : public UIControlContainer {
public:
    Z_INTERFACE(UIWindow, UIControlContainer, "{8F762DAA-71C4-11DC-B7C7-A0B1C2D3E4F5}");

    virtual ZUtils::Result setTitle(const char* utf8) = 0;
    // Valid until the title changes.
    virtual const char* getTitle() = 0;
};

inline constexpr ZUtils::UUID kUIPanelClass = ZUtils::UUID::literal("{ADE69110-35D1-11DF-8400-00044B03032B}");
inline constexpr ZUtils::UUID kUIWindowClass = ZUtils::UUID::literal("{8F762DA9-71C4-11DC-B7C7-A0B1C2D3E4F5}");

} // namespace HV
