#include "ShapesImpl.h"

#include <math.h>

#include <algorithm>

#include "MiscLog.h"
#include "zio/StoredVersion.h"
#include "zmath/Plane.h"
#include "zmath/Sphere.h"
#include "zscenehelp/ResolveNow.h"
#include "zutils/LogSite.h"

namespace HV {

namespace {

constexpr uint32_t kVersion = 1;
// How far off the disc's plane a point may lie and still be on the disc.
constexpr float kPlaneTolerance = 0.001f;

ZUtils::LogCategory& miscCategory()
{
    static ZUtils::LogCategory category(kMiscCategory);
    return category;
}

Point transformed(const Point& point, const ZMath::Matrix4f& matrix)
{
    return (ZMath::Vec4f(point) * matrix).xyz();
}

Point normalized(const Point& v)
{
    Point out;
    ZMath::normalize(out, v);
    return out;
}

// The distance along the ray's direction from its start to where it enters the sphere;
// false when it misses it (a grazing ray misses). The ray's length plays no part.
bool sphereEntry(const ZMath::Rayf& ray, const Point& centre, float radius, float* distance)
{
    const Point d = ray.direction().xyz();
    const Point s = ray.start().xyz() - centre;
    const float a = ZMath::dot(d, d);
    const float b = 2.0f * ZMath::dot(s, d);
    const float e = ZMath::dot(s, s) - radius * radius;
    const float discriminant = b * b - 4.0f * a * e;
    if (!(discriminant > 0.0f))
        return false;
    *distance = (-b - sqrtf(discriminant)) / (2.0f * a);
    return true;
}

Point alongRay(const ZMath::Rayf& ray, float distance)
{
    return ray.start().xyz() + ray.direction().xyz() * distance;
}

// Stores the value and marks the object modified, unless the value is held already.
template <class T>
ZUtils::Result store(ZUtils::Unknown* self, T& member, const T& value)
{
    if (member == value)
        return ZUtils::kSuccess;
    member = value;
    ZScene::markModified(self);
    return ZUtils::kSuccess;
}

} // namespace

// Sphere.

bool SphereImpl::contains(const Point& point)
{
    return ZMath::Sphere3f(mCentre, mRadius).contains(point);
}

bool SphereImpl::intersectRay(const ZMath::Rayf& ray, float* distance)
{
    return sphereEntry(ray, mCentre, mRadius, distance);
}

ZUtils::Result SphereImpl::getCentre(Point& out)
{
    out = mCentre;
    return ZUtils::kSuccess;
}

ZUtils::Result SphereImpl::getSurfacePoint(const Point& point, Point& out)
{
    const Point w = point - mCentre;
    if (w == Point(0.0f, 0.0f, 0.0f))
        return ZUtils::kFailure;
    out = mCentre + normalized(w) * mRadius;
    return ZUtils::kSuccess;
}

float SphereImpl::getDistance(const Point& point)
{
    return std::max((point - mCentre).length() - mRadius, 0.0f);
}

ZUtils::Result SphereImpl::getRayHit(const ZMath::Rayf& ray, Point& out)
{
    float distance = 0.0f;
    if (!intersectRay(ray, &distance))
        return ZUtils::kFailure;
    out = alongRay(ray, distance);
    return ZUtils::kSuccess;
}

ZUtils::Result SphereImpl::setSpherePosition(const Point& centre)
{
    return store(static_cast<ZIO::Persistent*>(this), mCentre, centre);
}

ZUtils::Result SphereImpl::setSphereRadius(float radius)
{
    return store(static_cast<ZIO::Persistent*>(this), mRadius, radius);
}

ZUtils::Result SphereImpl::getPersistentInfo(ZIO::PersistentInfo* info)
{
    return ZIO::describePersistent(info, kSphereClass, kVersion);
}

ZUtils::Result SphereImpl::persist(ZIO::Codec* codec, uint32_t)
{
    codec->codeVec3f("spherePosition", &mCentre);
    codec->codeFloat("sphereRadius", &mRadius);
    return ZUtils::kSuccess;
}

// Ellipsoid: the unit sphere at the origin under the transform.

bool EllipsoidImpl::contains(const Point& point)
{
    return transformed(point, mInverse).squaredLength() <= 1.0f;
}

bool EllipsoidImpl::intersectRay(const ZMath::Rayf& ray, float* distance)
{
    return sphereEntry(ray.transform(mInverse), Point(0.0f, 0.0f, 0.0f), 1.0f, distance);
}

ZUtils::Result EllipsoidImpl::getCentre(Point& out)
{
    out = mTransform.position();
    return ZUtils::kSuccess;
}

ZUtils::Result EllipsoidImpl::getSurfacePoint(const Point& point, Point& out)
{
    const Point w = transformed(point, mInverse);
    if (w == Point(0.0f, 0.0f, 0.0f))
        return ZUtils::kFailure;
    out = transformed(normalized(w), mTransform);
    return ZUtils::kSuccess;
}

float EllipsoidImpl::getRadiusToward(const Point& point)
{
    // At the centre there is no surface point toward it: the radius is 0 there.
    Point surface;
    if (ZUtils::failed(getSurfacePoint(point, surface)))
        return 0.0f;
    return (surface - mTransform.position()).length();
}

float EllipsoidImpl::getDistance(const Point& point)
{
    return std::max((point - mTransform.position()).length() - 1.0f, 0.0f);
}

ZUtils::Result EllipsoidImpl::getRayHit(const ZMath::Rayf& ray, Point& out)
{
    float distance = 0.0f;
    if (!intersectRay(ray, &distance))
        return ZUtils::kFailure;
    out = alongRay(ray, distance);
    return ZUtils::kSuccess;
}

ZUtils::Result EllipsoidImpl::setTransform(const ZMath::Matrix4f& transform)
{
    if (transform == mTransform)
        return ZUtils::kSuccess;
    mTransform = transform;
    mInverse.invert(transform);
    ZScene::markModified(static_cast<ZIO::Persistent*>(this));
    return ZUtils::kSuccess;
}

ZUtils::Result EllipsoidImpl::getTransform(ZMath::Matrix4f& out)
{
    out = mTransform;
    return ZUtils::kSuccess;
}

ZUtils::Result EllipsoidImpl::getPersistentInfo(ZIO::PersistentInfo* info)
{
    return ZIO::describePersistent(info, kEllipsoidClass, kVersion);
}

ZUtils::Result EllipsoidImpl::persist(ZIO::Codec* codec, uint32_t)
{
    // The inverse is stored, not worked out again when read.
    char name[32];
    for (unsigned int row = 0; row < 4; ++row) {
        snprintf(name, sizeof name, "transform%u", row);
        codec->codeVec4f(name, &mTransform[row]);
    }
    for (unsigned int row = 0; row < 4; ++row) {
        snprintf(name, sizeof name, "inversetransform%u", row);
        codec->codeVec4f(name, &mInverse[row]);
    }
    return ZUtils::kSuccess;
}

// Disc: the ring between the inner and the outer radius on the plane through the centre
// with the normal.

bool DiscImpl::contains(const Point& point)
{
    if (ZMath::Planef(mNormal, mCentre).test(point, kPlaneTolerance) != 0)
        return false;
    const float distance = (point - mCentre).length();
    return mInner <= distance && distance <= mOuter;
}

bool DiscImpl::ringHit(const ZMath::Rayf& ray, Point& hit)
{
    if (mOuter == 0.0f)
        return false;
    ZMath::Vec4f crossing;
    if (!ZMath::Planef(mNormal, mCentre).intersect(ray, crossing))
        return false;
    hit = crossing.xyz();
    const float distance = (hit - mCentre).length();
    return mInner <= distance && distance <= mOuter;
}

bool DiscImpl::intersectRay(const ZMath::Rayf& ray, float* distance)
{
    Point hit;
    if (!ringHit(ray, hit))
        return false;
    *distance = (ray.start().xyz() - hit).length();
    return true;
}

ZUtils::Result DiscImpl::getCentre(Point& out)
{
    out = mCentre;
    return ZUtils::kSuccess;
}

float DiscImpl::getDistance(const Point& point)
{
    const float distance = (point - mCentre).length();
    if (distance <= mOuter)
        return fabsf(ZMath::Planef(mNormal, mCentre).distance(point));
    return distance - mOuter;
}

ZUtils::Result DiscImpl::getRayHit(const ZMath::Rayf& ray, Point& out)
{
    return ringHit(ray, out) ? ZUtils::kSuccess : ZUtils::kFailure;
}

ZUtils::Result DiscImpl::setCentre(const Point& centre)
{
    return store(static_cast<ZIO::Persistent*>(this), mCentre, centre);
}

ZUtils::Result DiscImpl::setNormal(const Point& normal)
{
    return store(static_cast<ZIO::Persistent*>(this), mNormal, normal);
}

ZUtils::Result DiscImpl::getNormal(Point& out)
{
    out = mNormal;
    return ZUtils::kSuccess;
}

ZUtils::Result DiscImpl::setOuterRadius(float radius)
{
    if (!(radius > 0.0f) || radius < mInner)
        return ZUtils::raiseError(ZUtils::kInvalidData, nullptr, miscCategory().id());
    return store(static_cast<ZIO::Persistent*>(this), mOuter, radius);
}

ZUtils::Result DiscImpl::setInnerRadius(float radius)
{
    if (!(radius >= 0.0f))
        return ZUtils::raiseError(ZUtils::kInvalidData, nullptr, miscCategory().id());
    return store(static_cast<ZIO::Persistent*>(this), mInner, radius);
}

ZUtils::Result DiscImpl::getPersistentInfo(ZIO::PersistentInfo* info)
{
    return ZIO::describePersistent(info, kDiscClass, kVersion);
}

ZUtils::Result DiscImpl::persist(ZIO::Codec* codec, uint32_t)
{
    ZUtils::Result result = codec->codeVec3f("centre", &mCentre);
    if (ZUtils::succeeded(result))
        result = codec->codeVec3f("normal", &mNormal);
    if (ZUtils::succeeded(result))
        result = codec->codeFloat("outerRadius", &mOuter);
    if (ZUtils::succeeded(result))
        result = codec->codeFloat("innerRadius", &mInner);
    return result;
}

} // namespace HV
