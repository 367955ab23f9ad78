/*
 * Stores a plane as its normal and d = -dot(normal, point), so that a point with w = 1 lies on it
 * when the four-lane dot product is 0; intersect solves that equation for the distance along the
 * ray.
 */
#include "zmath/Plane.h"

#include "zmath/Ray.h"

namespace ZMath {

Planef::Planef(const Vec4f& normal, const Vec4f& point) : mCoefficients(normal.xyz(), -dot(normal, point)) {}

Planef::Planef(const Vec3<float>& normal, const Vec3<float>& point) : mCoefficients(normal, -dot(normal, point)) {}

Planef::Planef(const Vec4f& u, const Vec4f& v, const Vec4f& point)
{
    Vec4f normal = normalize(cross(u, v));
    // With w at 0, the point's own w adds nothing to d.
    normal.w = 0.0f;
    mCoefficients = Vec4f(normal.xyz(), -dot(normal, point));
}

Planef::Planef(const Vec3<float>& u, const Vec3<float>& v, const Vec3<float>& point)
    : Planef(Vec4f(u, 0.0f), Vec4f(v, 0.0f), Vec4f(point))
{}

bool Planef::intersect(const Rayf& ray, Vec4f& hit) const
{
    float denom = dot(mCoefficients, ray.direction());
    if (denom == 0.0f)
        return false; // parallel
    float t = -dot(mCoefficients, ray.start()) / denom;
    // Both ends of the ray count as hits; on a miss, hit keeps its old value.
    if (t > ray.length() || t < 0.0f)
        return false;
    hit = ray.start() + ray.direction() * t;
    return true;
}

} // namespace ZMath
