// Scalar functions shared by every mathematics type.
//
// min, max and clamp decide on the sign of the single-precision difference of their
// arguments, so every library that compiles these inlines picks the same operand for
// NaN, infinities and signed zeros:
//     max(a, b) = b when a - b < 0, else a      (a NaN difference returns a)
//     min(a, b) = a when a - b < 0, else b      (a NaN difference returns b)
// The float forms of the runtime library's functions evaluate in double precision
// and round the result to float.
#pragma once

#include <stdint.h>

#include <bit>
#include <cmath>

#include "zmath/Export.h"

namespace ZMath {

// 1/sqrt(x) in double precision; 0 when x is 0.
ZMATH_API double invSqrt(double x);
// 1/sqrt(x) with the square root and the quotient each rounded to float; 0 for +0
// and -0; NaN for NaN and negative x.
ZMATH_API float invSqrtf(float x);
// The processor's reciprocal square root estimate of x (relative error at most
// 1.5 * 2^-12), not refined.
ZMATH_API float fastInvSqrtf(float x);
// Splits x into its integral part (stored in *integral, truncated toward zero) and
// its fractional part (returned), both with the sign of x. Infinities and NaN are
// stored in *integral and give a signed zero.
ZMATH_API float modff(float x, float* integral);

// The 32-bit pattern of a float.
inline uint32_t floatBits(float x)
{
    return std::bit_cast<uint32_t>(x);
}
// The float of a 32-bit pattern.
inline float bitsFloat(uint32_t bits)
{
    return std::bit_cast<float>(bits);
}

// The greatest finite float, 3.4028235e38 (bit pattern 0x7F7FFFFF).
inline constexpr float kFloatMax = 3.40282346638528859811704183484516925440e+38f;

inline float abs(float x)
{
    return bitsFloat(floatBits(x) & 0x7FFFFFFFu);
}

inline float max(float a, float b)
{
    return (a - b < 0.0f) ? b : a;
}
inline float min(float a, float b)
{
    return (a - b < 0.0f) ? a : b;
}
// hi unless a - hi < 0, then lo unless lo - a < 0, then a.
inline float clamp(float a, float lo, float hi)
{
    if (!(a - hi < 0.0f))
        return hi;
    if (!(lo - a < 0.0f))
        return lo;
    return a;
}

// True when |a - b| <= epsilon.
inline bool equals(float a, float b, float epsilon)
{
    return abs(a - b) <= epsilon;
}

// True when x is neither infinite nor NaN.
inline bool isFinite(float x)
{
    return (floatBits(x) & 0x7F800000u) != 0x7F800000u;
}

inline float acos(float x)
{
    return static_cast<float>(std::acos(static_cast<double>(x)));
}
inline float asin(float x)
{
    return static_cast<float>(std::asin(static_cast<double>(x)));
}
inline float cos(float x)
{
    return static_cast<float>(std::cos(static_cast<double>(x)));
}
inline float sin(float x)
{
    return static_cast<float>(std::sin(static_cast<double>(x)));
}
inline float atan2(float y, float x)
{
    return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}
inline float sqrt(float x)
{
    return static_cast<float>(std::sqrt(static_cast<double>(x)));
}
inline float ldexp(float x, int exponent)
{
    return static_cast<float>(std::ldexp(static_cast<double>(x), exponent));
}

} // namespace ZMath
