// The sub-solar orbit ("HV::CSubSolarOrbit"): the Sun's place over the point of the
// Earth where it stands overhead at a Julian day, from the Sun's apparent ecliptic
// longitude (its mean longitude and anomaly with the equation of centre), the
// obliquity of the ecliptic and the Greenwich mean sidereal time; good to a few
// hundredths of a degree over this century.
#pragma once

#include "orbit/Orbiter.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zutils/Implement.h"
#include "zutils/SetMember.h"

namespace HV {

// Where the Sun stands overhead at the Julian day (UT): latitude and east longitude in
// degrees, the longitude in [-180, 180).
struct SubSolarPoint {
    double latitude = 0.0;
    double longitude = 0.0;
};
SubSolarPoint subSolarPoint(double julianDay);

class SubSolarOrbitImpl final : public ZUtils::ImplementAggregatable<SubSolarOrbit, ZIO::Persistent> {
public:
    explicit SubSolarOrbitImpl(ZUtils::Unknown* outer) : ImplementAggregatable(outer) {}

    ZUtils::Result setTransform(ZScene::Transform* transform) override
    {
        return ZUtils::setMember(mTransform, transform);
    }
    ZUtils::Result getTransform(ZScene::Transform** out) override { return ZUtils::handOut(mTransform, out); }
    ZUtils::Result getPosition(double julianDay, ZMath::Vec3<float>& out) override;
    // One year.
    float getPeriod() override { return 1.0f; }
    ZUtils::Result setDistance(float distance) override { return ZUtils::setMember(mDistance, distance); }
    float getDistance() override { return mDistance; }

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CSubSolarOrbit::kCLSID, 1);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

private:
    ZUtils::Ptr<ZScene::Transform> mTransform;
    float mDistance = 1.0f;
};

} // namespace HV
