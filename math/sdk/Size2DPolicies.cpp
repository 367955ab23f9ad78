#include "Size2DPolicies.h"

namespace ZMath {

namespace {

// The smallest power of two strictly greater than v (1 for 0), in 64 bits so that
// values from 2^31 up do not wrap.
uint64_t powerOfTwoAbove(uint32_t v)
{
    uint64_t p = 1;
    while (p <= v)
        p <<= 1;
    return p;
}

uint32_t midpoint(uint32_t a, uint32_t b)
{
    return static_cast<uint32_t>((uint64_t{a} + b) / 2);
}

} // namespace

bool SquarePowerOf2PolicyImpl::nextSize(Vec2<unsigned>& next, const Vec2<unsigned>& lower, const Vec2<unsigned>& upper)
{
    uint64_t side = powerOfTwoAbove(lower.x > lower.y ? lower.x : lower.y);
    bool below = side < upper.x && side < upper.y;
    uint32_t clamped = side > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(side);
    next = Vec2<unsigned>(clamped, clamped);
    return below;
}

bool BinarySearch2DPolicyImpl::nextSize(Vec2<unsigned>& next, const Vec2<unsigned>& lower, const Vec2<unsigned>& upper)
{
    next = Vec2<unsigned>(midpoint(lower.x, upper.x), midpoint(lower.y, upper.y));
    return !(next == lower);
}

} // namespace ZMath
