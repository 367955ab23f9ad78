// The 2D packer: the smallest area, as proposed by the size policy, that holds a list
// of rectangles, each placed by a 2D allocator in the given order.
#pragma once

#include <stdint.h>

#include "zmath/Packing2D.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/SetMember.h"

namespace ZMath {

class Packer2DImpl final : public ZUtils::Implement<Packer2D> {
public:
    // Starts with a bisection policy and no border.
    Packer2DImpl();

    ZUtils::Result pack(Vec2<unsigned>& size, const Vec2<unsigned>& maximum, unsigned int count,
                        const Vec2<unsigned>* sizes, Vec2<unsigned>* positions) override;
    ZUtils::Result packAt(const Vec2<unsigned>& size, unsigned int count, Vec2<unsigned>* positions,
                          const Vec2<unsigned>* sizes) override;
    ZUtils::Result getSizePolicy(Size2DPolicy** policy) override;
    ZUtils::Result setSizePolicy(Size2DPolicy* policy) override { return ZUtils::setMember(mPolicy, policy); }
    unsigned int getBorder() override;
    ZUtils::Result setBorder(unsigned int border) override { return ZUtils::setMember(mBorder, border); }

private:
    ZUtils::Ptr<Size2DPolicy> mPolicy;
    uint32_t mBorder = 0;
};

} // namespace ZMath
