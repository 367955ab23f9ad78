// Axis-aligned bounding boxes: Box3f (two Vec3<float> corners) and its SIMD twin
// Box4f (two aligned Vec4f corners, the w lanes taking part in every operation).
//
// An empty box has min = 3.4028235e38 and max = -3.4028235e38 on every axis (and on w
// for Box4f); adding a point or box to it gives exactly that point or box, and it is
// not valid. Box3f decides its comparisons on single-precision differences (the
// difference rule of Scalar.h and sign-bit tests); Box4f compares lanes as floats. A
// Box4f made from a Box3f or from points carries w = 1 in both corners, so a point
// (x, y, z, 1) lies within its w range.
#pragma once

#include "zmath/Vec4f.h"

namespace ZMath {

class Box4f;
class Matrix4f;
class Rayf;

class ZMATH_API Box3f {
public:
    Vec3<float> min;
    Vec3<float> max;

    Box3f() = default;
    constexpr Box3f(const Vec3<float>& min_, const Vec3<float>& max_) : min(min_), max(max_) {}
    constexpr Box3f(float minX, float minY, float minZ, float maxX, float maxY, float maxZ)
        : min(minX, minY, minZ), max(maxX, maxY, maxZ)
    {}
    explicit Box3f(const Box4f& box);
    Box3f& operator=(const Box4f& box);

    // Corner 0 (min) or 1 (max).
    Vec3<float>& operator[](int corner) { return corner ? max : min; }
    const Vec3<float>& operator[](int corner) const { return corner ? max : min; }

    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    float depth() const { return max.z - min.z; }
    float volume() const { return (height() * width()) * depth(); }
    Vec3<float> center() const { return (min + max) * 0.5f; }
    Vec3<float> dimensions() const { return max - min; }

    // 1 when all six values are equal by difference, else 0.
    int operator==(const Box3f& other) const { return min == other.min && max == other.max; }
    int operator!=(const Box3f& other) const { return !(*this == other); }
    // 1 when this.min <= other.min and this.max <= other.max on all axes (a pair fails
    // when other - this is negative).
    int operator<=(const Box3f& other) const;

    bool isFinite() const { return min.isFinite() && max.isFinite(); }
    // No axis has max - min < 0.
    bool valid() const;
    // The empty box.
    void invalidate();

    // min = component minimum, max = component maximum.
    void add(const Box3f& box);
    void add(const Vec3<float>& p);

    // Closed: other.min - min and max - other.max have their sign bits clear.
    bool contains(const Box3f& other) const;
    // Closed: false only when min > p or p > max on some axis (NaN counts as inside).
    bool contains(const Vec3<float>& p) const;
    // Closed: touching boxes intersect.
    bool intersects(const Box3f& other) const;
    // This box becomes the overlap with other, or all zeros when they do not intersect.
    void intersect(const Box3f& other);

    // Slab test of the ray segment. On a hit, with `clipped` not null, *clipped is the
    // part of the ray inside the box. A ray parallel to a face that starts exactly in
    // the face's plane misses.
    bool intersects(const Rayf& ray, Rayf* clipped) const;
    // Whether the convex polygon with the given vertices (in order) meets the box,
    // by clipping it against the box's faces. A vertex on a minimum face is inside,
    // one on a maximum face outside. Safe on any thread: the working storage belongs
    // to the call (on the stack for convex polygons of up to 32 vertices, else from
    // the process allocator; false when that memory cannot be had).
    bool intersects(const Vec3<float>* points, unsigned int count) const;

    // min - margin and max + margin on every axis.
    Box3f expandBy(float margin) const;
    // The box around the eight corners transformed as points by m.
    Box3f transform(const Matrix4f& m) const;

    // The distance from p to the face through which the segment from p to the centre
    // enters the box: 0 inside or on the surface; 3.4028235e38 when the segment finds
    // no entry point (a flat box whose plane holds p).
    float distanceTo(const Vec3<float>& p) const;
    // distanceTo(p) squared, rounded to float.
    float distanceToSquared(const Vec3<float>& p) const;
};

// 1 when |b - a| <= tolerance for each of the six values, else 0.
ZMATH_API int equals(const Box3f& a, const Box3f& b, float tolerance);

class ZMATH_API Box4f {
public:
    Vec4f min;
    Vec4f max;

    Box4f() = default;
    // The corners with w = 1.
    explicit Box4f(const Box3f& box) : min(box.min, 1.0f), max(box.max, 1.0f) {}
    constexpr Box4f(const Vec4f& min_, const Vec4f& max_) : min(min_), max(max_) {}
    Box4f& operator=(const Box3f& box)
    {
        min = Vec4f(box.min, 1.0f);
        max = Vec4f(box.max, 1.0f);
        return *this;
    }

    Vec4f& operator[](int corner) { return corner ? max : min; }
    const Vec4f& operator[](int corner) const { return corner ? max : min; }

    Vec4f center() const { return (max + min) * 0.5f; }
    Vec4f dimensions() const { return max - min; }

    // Lane minimum of the minima, lane maximum of the maxima.
    void add(const Box4f& box)
    {
        min = ZMath::min(min, box.min);
        max = ZMath::max(max, box.max);
    }
    void add(const Vec4f& v)
    {
        min = ZMath::min(min, v);
        max = ZMath::max(max, v);
    }
    // The point (x, y, z, 1).
    void add(const Vec3<float>& p) { add(Vec4f(p)); }
    // The box's corners with w = 1.
    void add(const Box3f& box) { add(Box4f(box)); }

    // 1 when all eight floats are equal / any is unequal.
    int operator==(const Box4f& other) const { return min == other.min && max == other.max; }
    int operator!=(const Box4f& other) const { return min != other.min || max != other.max; }
    // 1 when this.min <= other.min and this.max <= other.max in all four lanes.
    int operator<=(const Box4f& other) const { return min <= other.min && max <= other.max; }

    // All four lanes.
    bool contains(const Box4f& other) const { return min <= other.min && other.max <= max; }
    bool contains(const Vec4f& p) const { return min <= p && p <= max; }
    bool contains(const Vec3<float>& p) const { return contains(Vec4f(p)); }
    // x, y, z only: other.max <= max and not (other.min < min).
    bool contains(const Box3f& other) const;
    // Strict in all four lanes: touching boxes, and boxes whose corners both carry
    // w = 1, do not intersect.
    bool intersects(const Box4f& other) const { return min < other.max && other.min < max; }
    // x, y, z only, closed: not (other.max < min) and other.min <= max.
    bool intersects(const Box3f& other) const;
    // This box becomes the overlap when the strict test holds, else all zeros.
    void intersect(const Box4f& other);
    // Four-lane slab test; *clipped as for Box3f.
    bool intersects(const Rayf& ray, Rayf* clipped) const;

    // No axis among x, y, z has max - min < 0.
    bool valid() const;
    bool isFinite() const { return min.isFinite() && max.isFinite(); }
    void invalidate()
    {
        min = Vec4f(kFloatMax);
        max = Vec4f(-kFloatMax);
    }
};

static_assert(sizeof(Box3f) == 24 && alignof(Box3f) == 4);
static_assert(sizeof(Box4f) == 32 && alignof(Box4f) == 16);

} // namespace ZMath
