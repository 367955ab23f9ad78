// The slider: a rail between two end points with optional notches and a handle at
// the value. A click or a drag sets the value from the pointer's place along the rail,
// mapped into the range (HV::UIAttrRange) and pulled onto a notch within its snap
// distance; every write of HV::UIAttrValue fires HV::UIEventValueChanged (float value).
#pragma once

#include <stdint.h>

#include "uihelp/UIControl.h"

namespace HV {

class UISlider : public UIControl {
public:
    Z_INTERFACE(UISlider, UIControl, "{8F762DB2-71C4-11DC-B7C7-A0B1C2D3E4F5}");

    // Appends a notch (no sorting, duplicates kept); 0.
    virtual ZUtils::Result addNotch(float value, float snapDistance) = 0;
    // 0x80000003 (raised, no text) for an index not below the count.
    virtual ZUtils::Result getNotch(uint32_t index, float* value, float* snapDistance) = 0;
    virtual ZUtils::Result removeNotch(uint32_t index) = 0;
    virtual uint32_t notchCount() = 0;
};

inline constexpr ZUtils::UUID kUISliderClass = ZUtils::UUID::literal("{8F762DB3-71C4-11DC-B7C7-A0B1C2D3E4F5}");

} // namespace HV
