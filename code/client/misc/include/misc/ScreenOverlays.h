// The application's own overlays over the scene: the screen fader, which covers the
// view with one flat colour, and the mouse cursor drawn from an atlas of 16 shapes.
// Both are singletons made by class id that advance on the engine's ticks; colours
// and alphas fade linearly in time and end exactly on their target.
//
//     ZUtils::Ptr<HV::Fader> fader(HV::kFaderClass);
//     fader->setColor(HV::Color{0, 0, 0, 1});          // black at once
//     fader->fadeTo(HV::Color{0, 0, 0, 0}, 2.0f);       // reveal the scene in 2 s
#pragma once

#include <stdint.h>

#include "zutils/Unknown.h"

namespace HV {

// Red, green, blue, alpha.
struct Color {
    float r = 0, g = 0, b = 0, a = 0;
};

class Fader : public ZUtils::Unknown {
public:
    Z_INTERFACE(Fader, ZUtils::Unknown, "{FFE1B2E8-7B9D-11DB-8CCE-00FF24BAA2A3}");

    virtual ZUtils::Result setColor(const Color& color) = 0;
    // Starts from the colour shown now; a duration of 0 or less applies it at once.
    virtual ZUtils::Result fadeTo(const Color& color, float seconds) = 0;
    // Whether the alpha shown now is not 0.
    virtual bool isVisible() = 0;
    virtual bool isFading() = 0;
};

class MouseCursor : public ZUtils::Unknown {
public:
    Z_INTERFACE(MouseCursor, ZUtils::Unknown, "{3DAFBFF2-AB28-11DB-8CD3-00146CE2681C}");

    virtual ZUtils::Result setAlpha(float alpha) = 0;
    // Starts from the alpha shown now; a duration of 0 or less applies it at once.
    virtual ZUtils::Result fadeAlpha(float alpha, float seconds) = 0;
    virtual float getAlpha() = 0;
    // In the scene context's extent units; kFailure when the cursor has no layer.
    virtual ZUtils::Result setPosition(const float (&position)[2]) = 0;
    virtual ZUtils::Result getPosition(float (&position)[2]) = 0;
    // The pressed state of the first and second pointer buttons, as the UI reads it.
    virtual ZUtils::Result setPrimaryButton(bool pressed) = 0;
    virtual bool getPrimaryButton() = 0;
    virtual ZUtils::Result setSecondaryButton(bool pressed) = 0;
    virtual bool getSecondaryButton() = 0;
    // 0 on change; kFailure without a layer or for the shape shown already;
    // 0x80000003 for a shape outside 0..15.
    virtual ZUtils::Result setShape(int32_t shape) = 0;
    // -1 before any shape was selected.
    virtual int32_t getShape() = 0;
};

inline constexpr ZUtils::UUID kFaderClass = ZUtils::UUID::literal("{0CA8CD40-7B9E-11DB-8CCE-00FF24BAA2A3}");
inline constexpr ZUtils::UUID kMouseCursorClass = ZUtils::UUID::literal("{6571D6C4-AB28-11DB-8CD3-00146CE2681C}");

} // namespace HV
