/*
 * Answers point, ray and distance queries around a planet centred on the origin. contains and
 * getSurfacePoint go through getRadiusToward, which asks the planet afresh, so a new offset shows
 * there at once. Rays meet a held sphere instead, resized only by setPlanet or replaced by
 * loading, so the offset has to be set before the planet for both to agree.
 */
#include "PlanetShapeImpl.h"

#include <algorithm>

#include "zio/StoredVersion.h"
#include "zscenehelp/CodedReference.h"
#include "zscenehelp/ResolveNow.h"

namespace HV {

namespace {

// The planet is stored as a reference into its database; the sphere with the shape.
constexpr uint32_t kReferenceFlags = 1;
constexpr uint32_t kInlineFlags = 0;

const Point kOrigin(0.0f, 0.0f, 0.0f);

} // namespace

PlanetShapeImpl::PlanetShapeImpl(ZUtils::Unknown* outer) : ImplementAggregatable(outer), mSphere(kSphereClass) {}

std::optional<float> PlanetShapeImpl::surfaceRadius(const Point& direction)
{
    float radius = 0.0f;
    const ZUtils::Result result = mPlanet->intersect(direction, &radius);
    if (ZUtils::failed(result))
        return std::nullopt;
    return result == ZUtils::kSuccess ? radius : mPlanet->getRadius();
}

float PlanetShapeImpl::getRadiusToward(const Point& point)
{
    if (!mPlanet)
        return 0.0f;
    const float radius = mPlanet->getRadius();
    const std::optional<float> surface = surfaceRadius(point);
    // The planet's radius is the floor: surface 100, radius 50 and offset 10 give 110, and without
    // a surface answer 60.
    return (surface ? std::max(*surface, radius) : radius) + mOffset;
}

float PlanetShapeImpl::getClipRadiusToward(const Point& point)
{
    if (!mPlanet)
        return 0.0f;
    const float radius = mPlanet->getRadius();
    const float clip = mPlanet->getClipRadius();
    const std::optional<float> surface = surfaceRadius(point);
    // Zero means the planet has no clip radius. Otherwise the offset is left out: surface 100 with
    // clip 80 gives 100, with clip 120 gives 120.
    if (clip != 0.0f)
        return surface ? std::max(*surface, clip) : clip;
    return (surface ? std::max(*surface, radius) : radius) + mOffset;
}

bool PlanetShapeImpl::contains(const Point& point)
{
    return point.length() <= getRadiusToward(point);
}

bool PlanetShapeImpl::intersectRay(const ZMath::Rayf& ray, float* distance)
{
    return mSphere && mSphere->intersectRay(ray, distance);
}

ZUtils::Result PlanetShapeImpl::getCentre(Point& out)
{
    out = kOrigin;
    return ZUtils::kSuccess;
}

ZUtils::Result PlanetShapeImpl::getSurfacePoint(const Point& point, Point& out)
{
    // The centre has no direction to a surface point.
    if (point == kOrigin)
        return ZUtils::kFailure;
    Point direction;
    ZMath::normalize(direction, point);
    out = direction * getRadiusToward(point);
    return ZUtils::kSuccess;
}

float PlanetShapeImpl::getDistance(const Point& point)
{
    if (!mPlanet)
        return 0.0f;
    float lowest = 0.0f, highest = 0.0f;
    mPlanet->getScaledDisplacementRange(&lowest, &highest);
    // Takes the range's ends in either order. With a highest surface of 200 and offset 10, a point
    // at 300 is 90 away and one at 205 is 0.
    return std::max(point.length() - (std::max(lowest, highest) + mOffset), 0.0f);
}

ZUtils::Result PlanetShapeImpl::getRayHit(const ZMath::Rayf& ray, Point& out)
{
    float distance = 0.0f;
    if (!intersectRay(ray, &distance))
        return ZUtils::kFailure;
    // The sphere hit only supplies a direction from the centre. When the sphere and surface radii
    // differ, the result moves along that direction and can leave the ray.
    return getSurfacePoint(ray.start().xyz() + ray.direction().xyz() * distance, out);
}

ZUtils::Result PlanetShapeImpl::setPlanet(Planet* planet)
{
    if (planet == mPlanet.get())
        return ZUtils::kSuccess;
    mPlanet = planet;
    if (mPlanet && mSphere)
        mSphere->setSphereRadius(mPlanet->getRadius() + mOffset);
    ZScene::markModified(static_cast<ZIO::Persistent*>(this));
    return ZUtils::kSuccess;
}

ZUtils::Result PlanetShapeImpl::getPlanet(Planet** out)
{
    *out = ZUtils::Ptr<Planet>(mPlanet).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result PlanetShapeImpl::persist(ZIO::Codec* codec, uint32_t)
{
    ZScene::codeHeldObject(codec, "planet", mPlanet, kReferenceFlags);
    // The sphere is stored because its radius may not match the stored offset: sized at 160, it
    // comes back as 160 even if the offset changed later.
    ZScene::codeHeldObject(codec, "sphere", mSphere, kInlineFlags);
    codec->codeFloat("offset", &mOffset);
    return ZUtils::kSuccess;
}

} // namespace HV
