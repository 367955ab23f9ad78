#include "builtins/IntegerMath.h"

namespace ZScripting {

bool divideInts(int32_t a, int32_t b, int32_t& quotient)
{
    if (b == 0)
        return false;
    // Negation in unsigned arithmetic: the minimum stays the minimum.
    quotient = b == -1 ? static_cast<int32_t>(static_cast<uint32_t>(0) - static_cast<uint32_t>(a)) : a / b;
    return true;
}

bool remainderInts(int32_t a, int32_t b, int32_t& remainder)
{
    if (b == 0)
        return false;
    remainder = b == -1 ? 0 : a % b;
    return true;
}

} // namespace ZScripting
