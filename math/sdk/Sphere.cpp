#include "zmath/Sphere.h"

#include "zmath/Box.h"
#include "zmath/Matrix.h"
#include "zmath/Ray.h"

namespace ZMath {

Sphere3f::Sphere3f(const Box3f& box)
{
    Vec3<float> half = (box.max - box.min) * 0.5f;
    center = box.min + half;
    float squared = (half.y * half.y + half.x * half.x) + half.z * half.z;
    radius = squared > 0.0f ? std::sqrt(squared) : squared;
}

bool Sphere3f::add(const Vec3<float>& p)
{
    float squared = squaredDistance(p, center);
    if (radius * radius >= squared)
        return true;
    radius = std::sqrt(squared);
    return false;
}

bool Sphere3f::contains(const Vec3<float>& p) const
{
    return radius * radius >= squaredDistance(p, center);
}

bool Sphere3f::intersects(const Rayf& ray, float near, float far) const
{
    // The distance along the ray to the point of its line closest to the centre.
    float t = dot(Vec4f(center) - ray.start(), ray.direction());
    Vec4f closest = ray.start() + ray.direction() * t;
    float squared = squaredDistance(center, closest.xyz());
    float radiusSquared = radius * radius;
    if (!(squared - radiusSquared < 0.0f))
        return false; // the line misses or only touches
    float h = std::sqrt(radiusSquared - squared);
    float lo = max(t - h, near);
    float hi = min(t + h, far);
    return lo - hi < 0.0f;
}

bool Sphere3f::intersects(const Sphere3f& other) const
{
    float squared = squaredDistance(other.center, center);
    float reach = other.radius + radius;
    if (squared > reach * reach)
        return false;
    float radiusSquared = radius * radius;
    // Where, from this centre toward the other, the plane of the crossing circle lies.
    float e = ((radiusSquared - other.radius * other.radius) / squared + 1.0f) * 0.5f;
    return !(e < 0.0f) && !(e > 1.0f) && !(radiusSquared - squared * (e * e) < 0.0f);
}

Box3f Sphere3f::box() const
{
    return Box3f(center - Vec3<float>(radius), center + Vec3<float>(radius));
}

Sphere3f Sphere3f::transform(const Matrix4f& m) const
{
    return Sphere3f((Vec4f(center) * m).xyz(), radius);
}

Sphere3f Sphere3f::inverseTransform(const Matrix4f& m) const
{
    Matrix4f inverse = Matrix4f::identity; // kept when m cannot be inverted
    inverse.invert(m);
    return transform(inverse);
}

} // namespace ZMath
