// Number conversions shared by the typed attributes.
#pragma once

#include <stdint.h>
#include <string.h>

namespace ZShell {

// Truncation toward zero to 32 bits; NaN and values out of range give -2147483648.
inline int32_t floatToInt(float value)
{
    if (value >= -2147483648.0f && value < 2147483648.0f)
        return static_cast<int32_t>(value);
    return INT32_MIN;
}

// Truncation toward zero to a 64-bit signed integer, of which the low 32 bits are
// kept (-1.5 gives 0xFFFFFFFF); NaN and values out of that range give 0.
inline uint32_t floatToUInt(float value)
{
    if (value >= -9223372036854775808.0f && value < 9223372036854775808.0f)
        return static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(value)));
    return 0;
}

// Whether the float's bit pattern is not zero (-0.0 counts as set).
inline bool bitsSet(float value)
{
    uint32_t bits;
    memcpy(&bits, &value, sizeof bits);
    return bits != 0;
}

} // namespace ZShell
