// Reading the leading number of an option's value text, as the typed options convert
// them: optional white space, an optional sign, then decimal digits (and, for floats,
// a fraction and an exponent); whatever follows the number is ignored.
#pragma once

#include <stdint.h>

namespace ZShell::NumberText {

enum class Scan {
    None,       // the text does not begin with a number
    Number,     // the number was read
    OutOfRange, // a number that the type cannot hold (the value is left alone)
};

// A signed 32-bit integer.
Scan leadingInt32(const char* text, int32_t& value);
// An unsigned 32-bit integer; a minus sign wraps modulo 2^32 ("-1" gives
// 4294967295). Magnitudes above 2^32 - 1 are out of range.
Scan leadingUInt32(const char* text, uint32_t& value);
// Whether the leading integer is not 0 (any non-zero digit counts, however large).
bool leadingIntegerIsNonZero(const char* text);
// A decimal float (no hexadecimal form, no "inf" or "nan"); a magnitude beyond the
// float range is out of range, one too small for it reads as 0 or a denormal.
Scan leadingFloat(const char* text, float& value);

} // namespace ZShell::NumberText
