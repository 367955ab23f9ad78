// An 8-bit-per-channel colour with alpha in one 32-bit word 0xAARRGGBB (in memory,
// little-endian: blue, green, red, alpha).
//
// The float form of a colour is a Vec4f (red, green, blue, alpha) with each channel
// in 0..1: bytes are scaled by the float nearest to 1/255 (0x3B808081), so 255 gives
// exactly 1. Floats become bytes by scaling with 255, rounding to nearest (ties to
// even) and saturating to 0..255; NaN and values beyond a 32-bit integer give 0. The
// arithmetic operators convert their colours to the float form, compute on all four
// channels (alpha included) and convert back.
#pragma once

#include <stdint.h>

#include "zmath/Vec4f.h"

namespace ZMath {

class Color4b;

// Channel sums, saturated.
ZMATH_API Color4b operator+(const Color4b& a, const Color4b& b);
// Channel differences, saturated at 0.
ZMATH_API Color4b operator-(const Color4b& a, const Color4b& b);
// s minus every channel (1 - c inverts all four channels).
ZMATH_API Color4b operator-(float s, const Color4b& c);
// Channel products.
ZMATH_API Color4b operator*(const Color4b& a, const Color4b& b);
// Every channel times s.
ZMATH_API Color4b operator*(const Color4b& c, float s);
ZMATH_API Color4b operator*(float s, const Color4b& c);
// (b - a) * t + a on the float forms; t is not limited to 0..1 (results saturate).
ZMATH_API Color4b interpolate(float t, const Color4b& a, const Color4b& b);

class ZMATH_API Color4b {
public:
    // Transparent black.
    Color4b() : mValue(0) {}
    Color4b(const Color4b& other) = default;
    Color4b& operator=(const Color4b& other) = default;
    // The value 0xAARRGGBB.
    Color4b(unsigned int value) : mValue(value) {}
    // Alpha 255 and red the low byte of r; g and b must be at most 255.
    Color4b(unsigned int r, unsigned int g, unsigned int b) : mValue((((r | 0xFFFFFF00u) << 8 | g) << 8) | b) {}
    // Every argument must be at most 255.
    Color4b(unsigned int r, unsigned int g, unsigned int b, unsigned int a) : mValue((((a << 8 | r) << 8) | g) << 8 | b)
    {}
    // Red x, green y, blue z, alpha 255.
    Color4b(const Vec3<unsigned char>& rgb) : Color4b(rgb.x, rgb.y, rgb.z) {}
    // Red x, green y, blue z, alpha w.
    Color4b(const Vec4<unsigned char>& rgba) : Color4b(rgba.x, rgba.y, rgba.z, rgba.w) {}
    // Float channels red, green, blue with alpha 1.
    Color4b(const Vec3<float>& rgb) : mValue(pack(Vec4f(rgb.x, rgb.y, rgb.z, 1.0f))) {}
    // Float channels red, green, blue, alpha.
    Color4b(const Vec4f& rgba) : mValue(pack(rgba)) {}
    // Integer channels red, green, blue, alpha, each saturated to 255.
    Color4b(const Vec4<unsigned int>& rgba) : mValue(pack(rgba.x, rgba.y, rgba.z, rgba.w)) {}

    unsigned int alpha() const { return mValue >> 24; }
    unsigned int red() const { return (mValue >> 16) & 0xFFu; }
    unsigned int green() const { return (mValue >> 8) & 0xFFu; }
    unsigned int blue() const { return mValue & 0xFFu; }
    unsigned int value() const { return mValue; }

    // Each stores the low 8 bits of its argument into its byte.
    void setAlpha(unsigned int a) { mValue = (mValue & 0x00FFFFFFu) | ((a & 0xFFu) << 24); }
    void setRed(unsigned int r) { mValue = (mValue & 0xFF00FFFFu) | ((r & 0xFFu) << 16); }
    void setGreen(unsigned int g) { mValue = (mValue & 0xFFFF00FFu) | ((g & 0xFFu) << 8); }
    void setBlue(unsigned int b) { mValue = (mValue & 0xFFFFFF00u) | (b & 0xFFu); }
    void setValue(unsigned int value) { mValue = value; }

    // (red, green, blue, alpha) scaled to 0..1.
    operator Vec4f() const;
    // (red, green, blue, alpha) bytes.
    operator Vec4<unsigned char>() const
    {
        return Vec4<unsigned char>(static_cast<unsigned char>(red()), static_cast<unsigned char>(green()),
                                   static_cast<unsigned char>(blue()), static_cast<unsigned char>(alpha()));
    }

private:
    friend Color4b operator+(const Color4b& a, const Color4b& b);
    friend Color4b operator-(const Color4b& a, const Color4b& b);
    friend Color4b operator-(float s, const Color4b& c);
    friend Color4b operator*(const Color4b& a, const Color4b& b);
    friend Color4b operator*(const Color4b& c, float s);
    friend Color4b operator*(float s, const Color4b& c);
    friend Color4b interpolate(float t, const Color4b& a, const Color4b& b);

    // Float channels (red, green, blue, alpha) to the packed value.
    static unsigned int pack(const Vec4f& rgba);
    // Integer channels, each min(value, 255).
    static unsigned int pack(unsigned int r, unsigned int g, unsigned int b, unsigned int a);

    uint32_t mValue;
};

static_assert(sizeof(Color4b) == 4);

} // namespace ZMath
