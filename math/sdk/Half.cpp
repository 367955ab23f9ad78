#include "zmath/Half.h"

#include <bit>
#include <cmath>

namespace ZMath {

uint16_t Half::fromFloat(float value)
{
    uint32_t bits = std::bit_cast<uint32_t>(value);
    uint32_t sign = (bits >> 31) << 15;
    int floatExponent = static_cast<int>((bits >> 23) & 0xFFu);
    uint32_t fraction = bits & 0x7FFFFFu;
    int exponent = floatExponent - 112; // rebased to the half's bias

    if (bits == 0)
        return 0;
    if (exponent >= 1 && exponent <= 29) {
        // Round half away from zero; a carry out of the fraction runs into the exponent.
        return static_cast<uint16_t>(sign + (static_cast<uint32_t>(exponent) << 10) + ((fraction + 0x1000u) >> 13));
    }
    if (floatExponent == 255) {
        if (fraction == 0)
            return static_cast<uint16_t>(sign | 0x7C00u);
        uint32_t payload = (fraction >> 12) & 0x3FFu;
        return static_cast<uint16_t>(sign | 0x7C00u | (payload ? payload : 1u)); // stays a NaN
    }
    if (exponent > 31)
        return static_cast<uint16_t>(sign | 0x7C00u);
    if (exponent < -10)
        return static_cast<uint16_t>(sign);
    if (exponent <= 0) {
        // Subnormal result; a rounding carry into bit 10 gives the smallest normal.
        uint32_t shifted = (fraction | 0x800000u) >> (1 - exponent);
        if (shifted & 0x1000u)
            shifted += 0x2000u;
        return static_cast<uint16_t>((shifted >> 13) | sign);
    }
    // Exponent 30 or 31: rounding may overflow to infinity.
    if (fraction & 0x1000u)
        fraction += 0x2000u;
    if (exponent == 31 || fraction >= 0x800000u)
        return static_cast<uint16_t>(sign | 0x7C00u);
    return static_cast<uint16_t>((fraction >> 13) | (static_cast<uint32_t>(exponent) << 10) | sign);
}

float Half::toFloat(uint16_t bits)
{
    bool negative = (bits & 0x8000u) != 0;
    int exponent = (bits >> 10) & 0x1F;
    uint32_t fraction = bits & 0x3FFu;
    float magnitude;
    if (exponent == 0) {
        magnitude = std::ldexp(static_cast<float>(fraction) * (1.0f / 1024.0f), -14);
    } else if (exponent == 31) {
        if (fraction != 0)
            return std::bit_cast<float>((negative ? 0x80000000u : 0u) | 0x7FC00000u | (fraction << 12));
        magnitude = INFINITY;
    } else {
        magnitude = std::ldexp(1.0f + static_cast<float>(fraction) * (1.0f / 1024.0f), exponent - 15);
    }
    return negative ? -magnitude : magnitude;
}

} // namespace ZMath
