// The size policies of the 2D packer: they propose the candidate areas between a size
// known not to fit (lower) and one known to fit (upper).
#pragma once

#include "zmath/Packing2D.h"
#include "zutils/Implement.h"

namespace ZMath {

// Growing power-of-two squares: the smallest power of two above the larger lower
// bound, while it is below both upper bounds.
class SquarePowerOf2PolicyImpl final : public ZUtils::Implement<Size2DPolicy> {
public:
    bool nextSize(Vec2<unsigned>& next, const Vec2<unsigned>& lower, const Vec2<unsigned>& upper) override;
};

// Bisection of both axes together, until the midpoint is the lower bound.
class BinarySearch2DPolicyImpl final : public ZUtils::Implement<Size2DPolicy> {
public:
    bool nextSize(Vec2<unsigned>& next, const Vec2<unsigned>& lower, const Vec2<unsigned>& upper) override;
};

} // namespace ZMath
