// A plane a*x + b*y + c*z + d = 0 in one aligned four-float value. (a, b, c) is the
// normal (unit length when built from two vectors); the signed distance of a point
// is a*x + b*y + c*z + d.
#pragma once

#include "zmath/Vec4f.h"

namespace ZMath {

class Rayf;

class ZMATH_API Planef {
public:
    Planef() = default;
    explicit Planef(const Vec4f& coefficients) : mCoefficients(coefficients) {}
    // (normal, 0): a plane through the origin.
    explicit Planef(const Vec3<float>& normal) : mCoefficients(normal, 0.0f) {}
    // The normal's x, y, z and d = -(normal . point) over four lanes (the normal
    // carries w = 0, the point w = 1).
    Planef(const Vec4f& normal, const Vec4f& point);
    // (normal, -normal . point).
    Planef(const Vec3<float>& normal, const Vec3<float>& point);
    // The plane through the point spanned by u and v: normal = normalize(u x v).
    Planef(const Vec4f& u, const Vec4f& v, const Vec4f& point);
    // The same with u, v taken with w = 0 and the point with w = 1.
    Planef(const Vec3<float>& u, const Vec3<float>& v, const Vec3<float>& point);

    const Vec4f& coefficients() const { return mCoefficients; }
    const Vec3<float>& normal() const { return mCoefficients.xyz(); }

    // a*x + b*y + c*z + d*w (a point must carry w = 1).
    float distance(const Vec4f& v) const { return dot(mCoefficients, v); }
    // ((a*x + b*y) + c*z) + d.
    float distance(const Vec3<float>& p) const
    {
        return ((mCoefficients.x * p.x + mCoefficients.y * p.y) + mCoefficients.z * p.z) + mCoefficients.w;
    }

    // The side of the point: 1 for distance >= epsilon, -1 for distance <= -epsilon,
    // 0 in between and for a NaN distance.
    int test(const Vec3<float>& p, float epsilon) const { return side(distance(p), epsilon); }
    int test(const Vec4f& v, float epsilon) const { return side(distance(v), epsilon); }

    // True, with the crossing point in `hit`, when the segment crosses the plane from
    // either side; false for a segment parallel to the plane.
    bool intersect(const Rayf& ray, Vec4f& hit) const;

private:
    static int side(float s, float epsilon)
    {
        return static_cast<int>(!(s - epsilon < 0.0f)) - static_cast<int>(!(-epsilon - s < 0.0f));
    }

    Vec4f mCoefficients;
};

static_assert(sizeof(Planef) == 16 && alignof(Planef) == 16);

} // namespace ZMath
