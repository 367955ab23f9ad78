/*
 * Scalar helpers for reciprocal roots and for splitting a float by its bits.
 */
#include "zmath/Scalar.h"

#include <xmmintrin.h>

namespace ZMath {

double invSqrt(double x)
{
    // Zero yields 0 instead of infinity.
    if (x == 0.0)
        return 0.0;
    return 1.0 / std::sqrt(x);
}

float invSqrtf(float x)
{
    if (x == 0.0f)
        return 0.0f;
    float root = std::sqrt(x);
    return 1.0f / root;
}

float fastInvSqrtf(float x)
{
    // A hardware estimate, good to about 12 bits; zero gives infinity here.
    return _mm_cvtss_f32(_mm_rsqrt_ss(_mm_set_ss(x)));
}

float modff(float x, float* integral)
{
    uint32_t bits = floatBits(x);
    uint32_t sign = bits & 0x80000000u;
    int exponent = static_cast<int>((bits >> 23) & 0xFFu);
    if (exponent < 127) {
        // |x| < 1: no integral part.
        *integral = bitsFloat(sign);
        return x;
    }
    if (exponent < 150) {
        // 2.5 has exponent 128, so the mask is 0x3FFFFF; clearing those bits leaves 2 and returns
        // 0.5.
        uint32_t fractionMask = 0x7FFFFFu >> (exponent - 127);
        if (bits & fractionMask) {
            *integral = bitsFloat(bits & ~fractionMask);
            return x - *integral;
        }
    }
    // Already integral (this includes infinities and NaN).
    *integral = x;
    return bitsFloat(sign);
}

} // namespace ZMath
