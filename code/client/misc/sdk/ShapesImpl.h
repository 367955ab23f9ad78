// The sphere, the ellipsoid and the disc ("HV::CSphere", "HV::CEllipsoid", "HV::CDisc"):
// stored shapes (version 1) that answer point and ray tests.
#pragma once

#include <stdint.h>

#include "misc/Shapes.h"
#include "zio/Persistent.h"
#include "zutils/Implement.h"

namespace HV {

class SphereImpl final : public ZUtils::ImplementAggregatable<Sphere, ZIO::Persistent> {
public:
    explicit SphereImpl(ZUtils::Unknown* outer) : ImplementAggregatable(outer) {}

    bool contains(const Point& point) override;
    bool intersectRay(const ZMath::Rayf& ray, float* distance) override;
    ZUtils::Result getCentre(Point& out) override;
    ZUtils::Result getSurfacePoint(const Point& point, Point& out) override;
    float getRadiusToward(const Point&) override { return mRadius; }
    float getClipRadiusToward(const Point&) override { return mRadius; }
    float getDistance(const Point& point) override;
    ZUtils::Result getRayHit(const ZMath::Rayf& ray, Point& out) override;

    ZUtils::Result setSpherePosition(const Point& centre) override;
    ZUtils::Result setSphereRadius(float radius) override;
    float getSphereRadius() override { return mRadius; }

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override;
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

private:
    Point mCentre{0.0f, 0.0f, 0.0f};
    float mRadius = 1.0f;
};

class EllipsoidImpl final : public ZUtils::ImplementAggregatable<Ellipsoid, ZIO::Persistent> {
public:
    explicit EllipsoidImpl(ZUtils::Unknown* outer) : ImplementAggregatable(outer) {}

    bool contains(const Point& point) override;
    bool intersectRay(const ZMath::Rayf& ray, float* distance) override;
    ZUtils::Result getCentre(Point& out) override;
    ZUtils::Result getSurfacePoint(const Point& point, Point& out) override;
    float getRadiusToward(const Point& point) override;
    float getClipRadiusToward(const Point& point) override { return getRadiusToward(point); }
    float getDistance(const Point& point) override;
    ZUtils::Result getRayHit(const ZMath::Rayf& ray, Point& out) override;

    ZUtils::Result setTransform(const ZMath::Matrix4f& transform) override;
    ZUtils::Result getTransform(ZMath::Matrix4f& out) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override;
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

private:
    ZMath::Matrix4f mTransform = ZMath::Matrix4f::identity;
    ZMath::Matrix4f mInverse = ZMath::Matrix4f::identity;
};

class DiscImpl final : public ZUtils::ImplementAggregatable<Disc, ZIO::Persistent> {
public:
    explicit DiscImpl(ZUtils::Unknown* outer) : ImplementAggregatable(outer) {}

    bool contains(const Point& point) override;
    bool intersectRay(const ZMath::Rayf& ray, float* distance) override;
    ZUtils::Result getCentre(Point& out) override;
    ZUtils::Result getSurfacePoint(const Point&, Point&) override { return ZUtils::kNotImplemented; }
    float getRadiusToward(const Point&) override { return 0.0f; }
    float getClipRadiusToward(const Point& point) override { return getDistance(point); }
    float getDistance(const Point& point) override;
    ZUtils::Result getRayHit(const ZMath::Rayf& ray, Point& out) override;

    ZUtils::Result setCentre(const Point& centre) override;
    ZUtils::Result setNormal(const Point& normal) override;
    ZUtils::Result getNormal(Point& out) override;
    ZUtils::Result setOuterRadius(float radius) override;
    float getOuterRadius() override { return mOuter; }
    ZUtils::Result setInnerRadius(float radius) override;
    float getInnerRadius() override { return mInner; }

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override;
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

private:
    // Where the ray crosses the plane within the ring; false when it does not.
    bool ringHit(const ZMath::Rayf& ray, Point& hit);

    Point mCentre{0.0f, 0.0f, 0.0f};
    Point mNormal{0.0f, 0.0f, 0.0f};
    float mOuter = 0.0f;
    float mInner = 0.0f;
};

} // namespace HV
