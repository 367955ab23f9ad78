// The planet shape ("HV::CPlanetShape"): a stored shape (version 1) over a planet.
#pragma once

#include <stdint.h>

#include <optional>

#include "planetshape/PlanetShape.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zutils/Implement.h"
#include "zutils/SetMember.h"

namespace HV {

class PlanetShapeImpl final : public ZUtils::ImplementAggregatable<PlanetShape, ZIO::Persistent> {
public:
    explicit PlanetShapeImpl(ZUtils::Unknown* outer);

    bool contains(const Point& point) override;
    bool intersectRay(const ZMath::Rayf& ray, float* distance) override;
    ZUtils::Result getCentre(Point& out) override;
    ZUtils::Result getSurfacePoint(const Point& point, Point& out) override;
    float getRadiusToward(const Point& point) override;
    float getClipRadiusToward(const Point& point) override;
    float getDistance(const Point& point) override;
    ZUtils::Result getRayHit(const ZMath::Rayf& ray, Point& out) override;

    ZUtils::Result setPlanet(Planet* planet) override;
    ZUtils::Result getPlanet(Planet** out) override;
    ZUtils::Result setOffset(float offset) override { return ZUtils::setMember(mOffset, offset); }
    float getOffset() override { return mOffset; }

    static constexpr uint32_t kVersion = 1;
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kPlanetShapeClass, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

private:
    // The planet's surface radius along the direction; none when the planet cannot
    // tell. A planet that answers without a value (it has no parts yet) counts as its
    // radius there.
    std::optional<float> surfaceRadius(const Point& direction);

    ZUtils::Ptr<Planet> mPlanet;
    ZUtils::Ptr<Sphere> mSphere;
    float mOffset = 0.0f;
};

} // namespace HV
