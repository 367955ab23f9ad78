#include "zmath/Triangle.h"

#include <utility>

#include "zmath/Ray.h"

namespace ZMath {

namespace {

// The two axes kept when projecting onto the coordinate plane that drops the
// dominant axis of n (ties keep the earlier axis), in increasing order.
void projectionAxes(const Vec4f& n, int& i, int& j)
{
    Vec4f magnitude = abs(n);
    int dropped = magnitude.y > magnitude.x ? 1 : 0;
    if (magnitude.z > magnitude[dropped])
        dropped = 2;
    i = dropped == 0 ? 1 : 0;
    j = dropped == 2 ? 1 : 2;
}

// a_i*b_j - a_j*b_i
inline float cross2(const Vec4f& a, const Vec4f& b, int i, int j)
{
    return a[i] * b[j] - a[j] * b[i];
}

// 1e-6 as a double constant (the single-precision 1e-6 widened).
constexpr double kDegenerate = 1.0000000949949049e-06;

} // namespace

unsigned int Triangle::intersect(const Rayf& ray, float near, float far, TriangleHit& hit) const
{
    const Vec4f& start = ray.start();
    const Vec4f& direction = ray.direction();
    Vec4f e1 = b - a;
    Vec4f e2 = c - a;
    Vec4f n = cross(e1, e2);
    float squared = dot(n, n);
    if (static_cast<double>(squared) < kDegenerate)
        return 1; // degenerate
    if (!(dot(n, direction) + 1e-6f < 0.0f))
        return 1; // facing away or parallel

    Vec4f unit = n * fastInvSqrtf(squared);
    float denom = dot(unit, direction);
    float num = -(dot(unit, start) - dot(unit, a));
    // denom is negative: test the parameter limits without dividing.
    if ((near - 1e-4f) * denom - num < 0.0f || num - far * denom < 0.0f)
        return 1;
    float t = num / denom;
    Vec4f p = start + direction * t;

    int i, j;
    projectionAxes(unit, i, j);
    bool orientationNegative = cross2(e1, c - b, i, j) < 0.0f;
    const float edges[3] = {cross2(b - a, p - b, i, j), cross2(c - b, p - c, i, j), cross2(a - c, p - a, i, j)};
    for (float s : edges) {
        // +0 is on the edge; any other value (-0 included) must have the orientation's sign.
        if (floatBits(s) != 0 && (s < 0.0f) != orientationNegative)
            return 1;
    }
    hit.position = p.xyz();
    hit.normal = unit.xyz();
    hit.distance = t;
    return 0;
}

Vec2<float> Triangle::interpolationWeights(const Vec3<float>& point) const
{
    Vec4f e1 = b - a;
    Vec4f e2 = c - a;
    Vec4f h = Vec4f(point) - a;
    int i, j;
    projectionAxes(cross(e1, e2), i, j);
    if (e2[i] == 0.0f)
        std::swap(i, j);
    float w1 = (h[j] * e2[i] - h[i] * e2[j]) / (e1[j] * e2[i] - e1[i] * e2[j]);
    float w2 = (h[i] - e1[i] * w1) / e2[i];
    return Vec2<float>(w1, w2);
}

} // namespace ZMath
