// Integer division and remainder of the int built-ins: truncated toward zero, the
// remainder taking the dividend's sign. The one quotient that does not fit in 32 bits
// (the minimum divided by -1) wraps around like every other int operation instead of
// trapping.
#pragma once

#include <stdint.h>

namespace ZScripting {

// False (and nothing written) for a zero divisor.
bool divideInts(int32_t a, int32_t b, int32_t& quotient);
bool remainderInts(int32_t a, int32_t b, int32_t& remainder);

} // namespace ZScripting
