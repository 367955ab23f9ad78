// A float stored in 16 bits (IEEE 754 binary16: sign bit 15, exponent bits 10-14 with
// bias 15, fraction bits 0-9), the element type of compact vertex and texture data.
//
// Conversion from float rounds to the nearest half with ties away from zero: 65504
// is the largest finite result and anything from 65520 up becomes infinity; NaN stays
// NaN. A half converted to float and back is unchanged, NaN payloads included.
// Arithmetic computes in float and converts the result back once.
#pragma once

#include <stdint.h>

#include "zmath/Export.h"

namespace ZMath {

class ZMATH_API Half {
public:
    Half() = default;
    Half(float value) : mBits(fromFloat(value)) {}
    Half(const Half& other) = default;

    // The half with the given bit pattern.
    static Half fromBits(uint16_t bits)
    {
        Half half;
        half.mBits = bits;
        return half;
    }
    uint16_t bits() const { return mBits; }

    operator float() const { return toFloat(mBits); }

    Half& operator=(float value)
    {
        mBits = fromFloat(value);
        return *this;
    }
    Half& operator=(const Half& other) = default;

    // The sign bit inverted; this half is unchanged.
    Half operator-() const { return fromBits(static_cast<uint16_t>(mBits ^ 0x8000u)); }

    Half& operator+=(float value) { return *this = float(*this) + value; }
    Half& operator-=(float value) { return *this = float(*this) - value; }
    Half& operator*=(float value) { return *this = float(*this) * value; }
    Half& operator/=(float value) { return *this = float(*this) / value; }
    Half& operator+=(Half value) { return *this = float(*this) + float(value); }
    Half& operator-=(Half value) { return *this = float(*this) - float(value); }
    Half& operator*=(Half value) { return *this = float(*this) * float(value); }
    Half& operator/=(Half value) { return *this = float(*this) / float(value); }

    static uint16_t fromFloat(float value);
    static float toFloat(uint16_t bits);

private:
    uint16_t mBits;
};

static_assert(sizeof(Half) == 2);

} // namespace ZMath
