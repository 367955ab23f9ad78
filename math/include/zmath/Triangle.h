// A triangle of three corners a, b, c for ray hit tests. The front face is the side
// toward which (b - a) x (c - a) points: a ray hits only when it travels against that
// normal. The edges belong to the triangle.
#pragma once

#include "zmath/Vec4f.h"

namespace ZMath {

class Rayf;

// The result of a hit: position, unit normal (to the precision of the fast reciprocal
// square root) and the ray parameter of the hit.
struct TriangleHit {
    Vec3<float> position;
    Vec3<float> normal;
    float distance;
};

class ZMATH_API Triangle {
public:
    Vec4f a;
    Vec4f b;
    Vec4f c;

    Triangle() = default;
    Triangle(const Vec4f& a_, const Vec4f& b_, const Vec4f& c_) : a(a_), b(b_), c(c_) {}

    // 0 when the ray hits the front face at a parameter within [near - 1e-4, far]
    // (hit filled), else 1. Degenerate triangles (|normal|^2 < 1e-6) never hit.
    unsigned int intersect(const Rayf& ray, float near, float far, TriangleHit& hit) const;
    // The weights (w1, w2) of b and c of a point in the triangle's plane:
    // p = a + w1*(b - a) + w2*(c - a); the weight of a is 1 - w1 - w2.
    Vec2<float> interpolationWeights(const Vec3<float>& p) const;
};

static_assert(sizeof(TriangleHit) == 28);
static_assert(sizeof(Triangle) == 48 && alignof(Triangle) == 16);

} // namespace ZMath
