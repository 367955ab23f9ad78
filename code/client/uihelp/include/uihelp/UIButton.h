// The button: a caption on a transparent background that lights up under the pointer,
// with a tick at its left edge while its value is set.
#pragma once

#include <stdint.h>

#include "uihelp/UIControl.h"

namespace HV {

class UIButton : public UIControl {
public:
    Z_INTERFACE(UIButton, UIControl, "{8F762DAD-71C4-11DC-B7C7-A0B1C2D3E4F5}");

    enum Style : int32_t {
        Push = 0,         // a click only fires the click event
        Toggleable = 1,   // a click flips the value first
        RemoteDriven = 2, // its owner sets the value
    };

    // kFailure (logged) on a push button.
    virtual ZUtils::Result setValue(bool value) = 0;
    virtual bool getValue() = 0;
    // Push clears the value.
    virtual ZUtils::Result setStyle(int32_t style) = 0;
    virtual int32_t getStyle() = 0;
    // Widens the button to fit the caption; it never shrinks.
    virtual ZUtils::Result setLabel(const char* utf8) = 0;
    // Valid until the caption changes.
    virtual const char* getLabel() = 0;
    virtual ZUtils::Result setEnabled(bool enabled) = 0;
};

// A group container that makes the buttons it holds mutually exclusive.
inline constexpr ZUtils::UUID kUIRadioButtonGroupClass =
    ZUtils::UUID::literal("{8F762DAF-71C4-11DC-B7C7-A0B1C2D3E4F5}");
inline constexpr ZUtils::UUID kUIButtonClass = ZUtils::UUID::literal("{8F762DAE-71C4-11DC-B7C7-A0B1C2D3E4F5}");

} // namespace HV
