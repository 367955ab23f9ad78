// The image control: a named picture stretched over the control and tinted by a
// colour, optionally swapped for a second picture while the pointer is over it;
// without a picture, a rectangle of its colour.
#pragma once

#include "uihelp/UIControl.h"
#include "zmath/Vector.h"

namespace HV {

class UIImage : public UIControl {
public:
    Z_INTERFACE(UIImage, UIControl, "{8F762DB6-71C4-11DC-B7C7-A0B1C2D3E4F5}");

    // Loads the picture of that name (none when not found); 0.
    virtual ZUtils::Result setImage(const char* name) = 0;
    virtual const char* getImage() = 0;
    virtual ZUtils::Result setHoverImage(const char* name) = 0;
    virtual const char* getHoverImage() = 0;
    // The part of the picture shown, in texture coordinates; shows from the next rebuild.
    virtual ZUtils::Result setTextureRect(const ZMath::Box2f& rectangle) = 0;
    virtual ZUtils::Result getTextureRect(ZMath::Box2f& out) = 0;
    // Multiplies the picture; shows from the next rebuild.
    virtual ZUtils::Result setColor(const ZMath::Vec4f& colour) = 0;
    virtual ZUtils::Result getColor(ZMath::Vec4f& out) = 0;
};

inline constexpr ZUtils::UUID kUIImageClass = ZUtils::UUID::literal("{8F762DB7-71C4-11DC-B7C7-A0B1C2D3E4F5}");
inline constexpr ZUtils::UUID kUISpacerClass = ZUtils::UUID::literal("{8F762DB8-71C4-11DC-B7C7-A0B1C2D3E4F5}");

} // namespace HV
