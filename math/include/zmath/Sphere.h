// A bounding sphere: centre and radius. Transforms move the centre only; the radius
// is never scaled. Squared distances are summed as (dy^2 + dx^2) + dz^2.
#pragma once

#include "zmath/Vector.h"

namespace ZMath {

class Box3f;
class Matrix4f;
class Rayf;

class ZMATH_API Sphere3f {
public:
    Vec3<float> center;
    float radius;

    Sphere3f() = default;
    constexpr Sphere3f(const Vec3<float>& center_, float radius_) : center(center_), radius(radius_) {}
    // The box's centre and the length of its half extent.
    explicit Sphere3f(const Box3f& box);

    // Centres equal by difference and radii equal as floats.
    bool operator==(const Sphere3f& other) const { return center == other.center && radius == other.radius; }

    // True when p is already inside (nothing changes); otherwise the radius grows to
    // reach p (the centre stays) and the answer is false.
    bool add(const Vec3<float>& p);
    // r*r >= |p - centre|^2: a point on the surface is contained.
    bool contains(const Vec3<float>& p) const;
    // Whether the ray's line crosses the sphere over an interval that overlaps
    // [near, far] with a positive length; a tangent line does not. The ray's own length
    // plays no part.
    bool intersects(const Rayf& ray, float near, float far) const;
    // Whether the two surfaces meet: a sphere wholly inside the other, without touching
    // it, does not intersect it; equal concentric spheres do.
    bool intersects(const Sphere3f& other) const;

    // (centre - radius, centre + radius).
    Box3f box() const;
    // The centre transformed as a point by m, same radius.
    Sphere3f transform(const Matrix4f& m) const;
    // The centre transformed by the inverse of m, same radius. A singular m leaves the
    // centre where it is (the inverse raises its error).
    Sphere3f inverseTransform(const Matrix4f& m) const;

private:
    static float squaredDistance(const Vec3<float>& a, const Vec3<float>& b)
    {
        float dx = a.x - b.x;
        float dy = a.y - b.y;
        float dz = a.z - b.z;
        return (dy * dy + dx * dx) + dz * dz;
    }
};

static_assert(sizeof(Sphere3f) == 16);

} // namespace ZMath
