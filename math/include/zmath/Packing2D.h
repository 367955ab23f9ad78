// Placing rectangles in a 2D area, for example glyph images in a font texture.
//
//     ZMath::CPacker2D packer;                          // created by class id
//     ZMath::Vec2<unsigned> size;
//     if (packer->pack(size, ZMath::Vec2<unsigned>(1024, 1024), count, sizes, positions) == 0)
//         ...                                           // size: the area used
//
// - Alloc2D hands out places for rectangles, one at a time, in an area of fixed size.
// - Packer2D finds the smallest area, as proposed by its Size2DPolicy, in which a
//   whole list of rectangles fits, keeping a border around each.
// - Two size policies: growing power-of-two squares, and a bisection between a lower
//   bound from the rectangles' total area and the maximum.
// Sizes and positions are whole units: x is the width or horizontal position, y the
// height or vertical position; a position is the rectangle's top-left corner.
#pragma once

#include <stdint.h>

#include "zmath/Vector.h"
#include "zutils/Ptr.h"
#include "zutils/Unknown.h"

namespace ZMath {

class Alloc2D : public ZUtils::Unknown {
public:
    Z_INTERFACE(Alloc2D, ZUtils::Unknown, "{6336A074-C419-11DB-B0AA-00FF11E0B59E}");

    // The area's size; 0.
    virtual ZUtils::Result getSize(Vec2<unsigned>& size) = 0;
    // Makes the whole area of the given size free; returns 0 (the index of the one
    // free rectangle), or kFailure when the free list cannot be allocated.
    virtual ZUtils::Result reset(const Vec2<unsigned>& size) = 0;
    // 0 and the top-left position of a free place for the rectangle; 1 when no free
    // rectangle is large enough (position unchanged).
    virtual ZUtils::Result allocate(const Vec2<unsigned>& size, Vec2<unsigned>& position) = 0;
};

class Size2DPolicy : public ZUtils::Unknown {
public:
    Z_INTERFACE(Size2DPolicy, ZUtils::Unknown, "{8B5FA1E4-C848-11DB-B0AA-00FF11E0B59E}");

    // Writes the next candidate size between the sizes known not to fit (lower) and
    // known to fit (upper); false when the search is over.
    virtual bool nextSize(Vec2<unsigned>& next, const Vec2<unsigned>& lower, const Vec2<unsigned>& upper) = 0;
};

class Packer2D : public ZUtils::Unknown {
public:
    Z_INTERFACE(Packer2D, ZUtils::Unknown, "{3F8A95E8-C43E-11DB-B0AA-00FF11E0B59E}");

    // Finds a small area holding the `count` rectangles of `sizes`, in their order:
    // 0 with the area in `size` and, when `positions` is not null, each rectangle's
    // position; 1 when they do not fit even into `maximum`; a failure passed up.
    virtual ZUtils::Result pack(Vec2<unsigned>& size, const Vec2<unsigned>& maximum, unsigned int count,
                                const Vec2<unsigned>* sizes, Vec2<unsigned>* positions) = 0;
    // 0 when all rectangles fit, in their order, into an area of exactly `size`
    // (positions written when not null); 1 when one does not; a failure passed up.
    virtual ZUtils::Result packAt(const Vec2<unsigned>& size, unsigned int count, Vec2<unsigned>* positions,
                                  const Vec2<unsigned>* sizes) = 0;
    // The policy with a reference for the caller (nothing written when there is none); 0.
    virtual ZUtils::Result getSizePolicy(Size2DPolicy** policy) = 0;
    // Replaces the policy (null allowed: pack then tries no size below the maximum); 0.
    virtual ZUtils::Result setSizePolicy(Size2DPolicy* policy) = 0;
    // The gap kept on every side of every rectangle, in units (default 0).
    virtual unsigned int getBorder() = 0;
    virtual ZUtils::Result setBorder(unsigned int border) = 0;
};

// Handles that create the classes by class identifier (null on failure).
class CAlloc2D : public ZUtils::Ptr<Alloc2D> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{D1666D8A-C41A-11DB-B0AA-00FF11E0B59E}");
    CAlloc2D() : Ptr(kCLSID) {}
};

class CSquarePowerOf2Policy : public ZUtils::Ptr<Size2DPolicy> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{DD5712CA-C852-11DB-B0AA-00FF11E0B59E}");
    CSquarePowerOf2Policy() : Ptr(kCLSID) {}
};

class CBinarySearch2DPolicy : public ZUtils::Ptr<Size2DPolicy> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{ADB293B2-C854-11DB-B0AA-00FF11E0B59E}");
    CBinarySearch2DPolicy() : Ptr(kCLSID) {}
};

class CPacker2D : public ZUtils::Ptr<Packer2D> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{8F0F434C-C43F-11DB-B0AA-00FF11E0B59E}");
    CPacker2D() : Ptr(kCLSID) {}
};

} // namespace ZMath
