// The 2D allocator: places rectangles one at a time in an area of fixed size.
//
// The free space is a list of disjoint free rectangles. A rectangle goes into the
// free rectangle of smallest height (then smallest width) that holds it, at its
// top-left corner; the rest of that free rectangle is split in two along the shorter
// leftover, and each piece is merged into a free rectangle that it extends exactly,
// or appended.
#pragma once

#include <stdint.h>

#include "zmath/Packing2D.h"
#include "zutils/Implement.h"
#include "zutils/Vector.h"

namespace ZMath {

class Alloc2DImpl final : public ZUtils::Implement<Alloc2D> {
public:
    ZUtils::Result getSize(Vec2<unsigned>& size) override;
    ZUtils::Result reset(const Vec2<unsigned>& size) override;
    ZUtils::Result allocate(const Vec2<unsigned>& size, Vec2<unsigned>& position) override;

private:
    // x0, y0 inclusive; x1, y1 exclusive.
    struct FreeRect {
        uint32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;

        uint32_t width() const { return x1 - x0; }
        uint32_t height() const { return y1 - y0; }
        bool empty() const { return !(x0 < x1 && y0 < y1); }
    };

    // Merges the rectangle into the first free rectangle it extends exactly, or
    // appends it.
    ZUtils::Result addFree(const FreeRect& rect);

    uint32_t mWidth = 0;
    uint32_t mHeight = 0;
    ZUtils::Vector<FreeRect> mFree;
};

} // namespace ZMath
