// Regions in space that the application tests points and rays against: a sphere, an
// ellipsoid (the unit sphere under a transform) and a flat ring (a disc with an inner and
// an outer radius). Each is a stored object made by its class id:
//
//     ZUtils::Ptr<HV::Sphere> sphere(HV::kSphereClass);
//     sphere->setSphereRadius(2.0f);
//     float distance = 0.0f;
//     if (sphere->intersectRay(ray, &distance)) ...   // along the ray's direction
//
// Points and vectors are Vec3f; a matrix applies to a point p as p.x × row 0 + p.y × row
// 1 + p.z × row 2 + row 3. Setters mark a stored shape modified.
#pragma once

#include "zmath/Matrix.h"
#include "zmath/Ray.h"
#include "zmath/Vector.h"
#include "zutils/Unknown.h"

namespace HV {

using Point = ZMath::Vec3<float>;

class Shape : public ZUtils::Unknown {
public:
    Z_INTERFACE(Shape, ZUtils::Unknown, "{FDF6FD08-AD39-11DB-8CD3-00146CE2681C}");

    virtual bool contains(const Point& point) = 0;
    // True with the distance from the ray's start along its direction to where it
    // enters the shape (negative when the start lies beyond the near side).
    virtual bool intersectRay(const ZMath::Rayf& ray, float* distance) = 0;
    virtual ZUtils::Result getCentre(Point& out) = 0;
    // The point of the surface on the line from the centre through the point;
    // ZUtils::kFailure for a point without direction from the centre.
    virtual ZUtils::Result getSurfacePoint(const Point& point, Point& out) = 0;
    virtual float getRadiusToward(const Point& point) = 0;
    virtual float getClipRadiusToward(const Point& point) = 0;
    // The distance from the shape, 0 inside.
    virtual float getDistance(const Point& point) = 0;
    // Where the ray meets the shape; ZUtils::kFailure when it does not.
    virtual ZUtils::Result getRayHit(const ZMath::Rayf& ray, Point& out) = 0;
};

class Sphere : public Shape {
public:
    Z_INTERFACE(Sphere, Shape, "{0BE0F644-AD3A-11DB-8CD3-00146CE2681C}");
    virtual ZUtils::Result setSpherePosition(const Point& centre) = 0;
    virtual ZUtils::Result setSphereRadius(float radius) = 0;
    virtual float getSphereRadius() = 0;
};

class Ellipsoid : public Shape {
public:
    Z_INTERFACE(Ellipsoid, Shape, "{2BEA8FA4-AD3A-11DB-8CD3-00146CE2681C}");
    // Keeps the matrix and its inverse.
    virtual ZUtils::Result setTransform(const ZMath::Matrix4f& transform) = 0;
    virtual ZUtils::Result getTransform(ZMath::Matrix4f& out) = 0;
};

class Disc : public Shape {
public:
    Z_INTERFACE(Disc, Shape, "{5E01A3AE-336A-11E0-A771-90FBA6984601}");
    virtual ZUtils::Result setCentre(const Point& centre) = 0;
    // Kept as given, not normalised.
    virtual ZUtils::Result setNormal(const Point& normal) = 0;
    virtual ZUtils::Result getNormal(Point& out) = 0;
    // ZUtils::kInvalidData (raised) for a radius of 0 or less or below the inner radius.
    virtual ZUtils::Result setOuterRadius(float radius) = 0;
    virtual float getOuterRadius() = 0;
    // ZUtils::kInvalidData (raised) below 0; not compared with the outer radius.
    virtual ZUtils::Result setInnerRadius(float radius) = 0;
    virtual float getInnerRadius() = 0;
};

inline constexpr ZUtils::UUID kSphereClass = ZUtils::UUID::literal("{1F23754C-AD3A-11DB-8CD3-00146CE2681C}");
inline constexpr ZUtils::UUID kEllipsoidClass = ZUtils::UUID::literal("{382C264C-AD3A-11DB-8CD3-00146CE2681C}");
inline constexpr ZUtils::UUID kDiscClass = ZUtils::UUID::literal("{5E01A3AF-336A-11E0-A771-90FBA6984601}");

} // namespace HV
