// The triangular slider: three weights summing to one, shown as a point in an
// equilateral triangle whose corners stand for three choices. A click sets the handle
// there and fires HV::UIEventValueChanged with the two lower corners' weights (the top
// corner's is one minus their sum).
#pragma once

#include "uihelp/UIControl.h"

namespace HV {

class UITriangularSlider : public UIControl {
public:
    Z_INTERFACE(UITriangularSlider, UIControl, "{8F762DB4-71C4-11DC-B7C7-A0B1C2D3E4F5}");

    // The captions under the lower left, under the lower right and above the top corner;
    // the texts are not copied and must outlive the control (null: none).
    virtual ZUtils::Result setLabels(const char* left, const char* right, const char* top) = 0;
    // Stored as given (not checked) and reported with HV::UIEventValueChanged.
    virtual ZUtils::Result setWeights(float left, float right) = 0;
    virtual ZUtils::Result getWeights(float* left, float* right) = 0;
};

inline constexpr ZUtils::UUID kUITriangularSliderClass =
    ZUtils::UUID::literal("{8F762DB5-71C4-11DC-B7C7-A0B1C2D3E4F5}");

} // namespace HV
