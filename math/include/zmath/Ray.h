// A ray segment from a start point to an end point, the input of every picking and
// line-of-sight test. Parameters t along the ray are distances from the start.
//
// The direction is the unit vector from start to end (zero for a zero-length ray).
// The inverse direction is a cache filled on first use: 1/d per component, with the
// greatest float 3.4028235e38 for a zero component, w = 0. Copies carry the cache.
#pragma once

#include "zmath/Vec4f.h"

namespace ZMath {

class Matrix4f;

class ZMATH_API Rayf {
public:
    Rayf() = default;
    Rayf(const Vec4f& start, const Vec4f& end) { build(start, end); }
    // Both points taken with w = 1.
    Rayf(const Vec3<float>& start, const Vec3<float>& end) { build(Vec4f(start), Vec4f(end)); }

    const Vec4f& start() const { return mStart; }
    const Vec4f& end() const { return mEnd; }
    const Vec4f& direction() const { return mDirection; }
    float length() const { return mLength; }

    // The cached inverse direction, computed on the first call.
    const Vec4f& invDir() const
    {
        if (mInvDirection == Vec4f(0.0f))
            return _calculateInvDir();
        return mInvDirection;
    }

    // Rebuilds the segment from the same start to a new end.
    void moveEndPoint(const Vec4f& end) { build(mStart, end); }
    void moveEndPoint(const Vec3<float>& end) { build(mStart, Vec4f(end)); }

    // The ray from start*m to end*m.
    Rayf transform(const Matrix4f& m) const;

private:
    void build(const Vec4f& start, const Vec4f& end);
    const Vec4f& _calculateInvDir() const;

    Vec4f mStart;
    Vec4f mEnd;
    Vec4f mDirection;
    mutable Vec4f mInvDirection;
    float mLength;
};

static_assert(sizeof(Rayf) == 80 && alignof(Rayf) == 16);

} // namespace ZMath
