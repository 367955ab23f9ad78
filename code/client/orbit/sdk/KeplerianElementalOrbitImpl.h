// The Keplerian elemental orbit ("HV::CKeplerianElementalOrbit"): the position of a
// body from its six classical elements (constants plus rates per Julian century), the
// outer planets' extra mean-anomaly terms, and an optional Laplace plane.
#pragma once

#include "orbit/Orbit.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zmath/Matrix.h"
#include "zutils/Implement.h"

namespace HV {

// Keeps the elements as given and derives nothing in advance: the rates are applied anew for each
// date in getPosition. OrbiterImpl uses the class through its transform, position and period.
class KeplerianElementalOrbitImpl final
    : public ZUtils::ImplementAggregatable<KeplerianElementalOrbit, ZIO::Persistent> {
public:
    explicit KeplerianElementalOrbitImpl(ZUtils::Unknown* outer) : ImplementAggregatable(outer) {}

    ZUtils::Result setTransform(ZScene::Transform* transform) override;
    ZUtils::Result getTransform(ZScene::Transform** out) override { return ZUtils::handOut(mTransform, out); }
    // Metres, with y up. kFailure, `out` untouched, when the eccentricity at the date is 1 or more
    // in size or the mean anomaly is not finite.
    ZUtils::Result getPosition(double julianDay, ZMath::Vec3<float>& out) override;
    // The stored period, or sqrt(a0^3) while it is 0.
    float getPeriod() override;

    // Replaces the whole set without checking it; an unusable eccentricity shows only when a
    // position is asked for. The axis is in astronomical units and the angles in degrees, and each
    // PC value is the change per Julian century.
    ZUtils::Result setElements(float semiMajorAxis0, float semiMajorAxisPC, float eccentricity0, float eccentricityPC,
                               float inclination0, float inclinationPC, float meanLongitude0, float meanLongitudePC,
                               float longitudeOfPeriapsis0, float longitudeOfPeriapsisPC,
                               float longitudeOfAscendingNode0, float longitudeOfAscendingNodePC, float meanAnomalyB,
                               float meanAnomalyC, float meanAnomalyS, float meanAnomalyF) override;
    // Overrides the derived period; it does not affect getPosition, whose motion comes from the
    // mean longitude rate.
    ZUtils::Result setPeriod(float years) override;
    // This and the getters below return the stored constants and rates, not values at a date.
    float getSemiMajorAxis0() override { return mElements.semiMajorAxis0; }
    float getSemiMajorAxisPC() override { return mElements.semiMajorAxisPC; }
    float getEccentricity0() override { return mElements.eccentricity0; }
    float getEccentricityPC() override { return mElements.eccentricityPC; }
    float getInclination0() override { return mElements.inclination0; }
    float getInclinationPC() override { return mElements.inclinationPC; }
    float getMeanLongitude0() override { return mElements.meanLongitude0; }
    float getMeanLongitudePC() override { return mElements.meanLongitudePC; }
    float getLongitudeOfPeriapsis0() override { return mElements.longitudeOfPeriapsis0; }
    float getLongitudeOfPeriapsisPC() override { return mElements.longitudeOfPeriapsisPC; }
    float getLongitudeOfAscendingNode0() override { return mElements.longitudeOfAscendingNode0; }
    float getLongitudeOfAscendingNodePC() override { return mElements.longitudeOfAscendingNodePC; }
    float getMeanAnomalyB() override { return mElements.meanAnomalyB; }
    float getMeanAnomalyC() override { return mElements.meanAnomalyC; }
    float getMeanAnomalyS() override { return mElements.meanAnomalyS; }
    float getMeanAnomalyF() override { return mElements.meanAnomalyF; }
    // The pole is given as two angles in degrees. The new plane replaces the old one rather than
    // adding to it.
    ZUtils::Result setLaplacePlane(const ZMath::Vec2<float>& pole) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        // The 2 is the newest version persist accepts; the two must change together.
        return ZIO::describePersistent(info, CKeplerianElementalOrbit::kCLSID, 2);
    }
    // Versions 1 and 2 (version 1 has no Laplace plane); others answer kFailure.
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    // The Laplace matrix is stored itself, not the pole it came from, so nothing has to be
    // recomputed.
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

private:
    // In the order of setElements; a new orbit has none set.
    struct Elements {
        // With every element at 0, getPosition succeeds and answers the origin.
        float semiMajorAxis0 = 0.0f;
        float semiMajorAxisPC = 0.0f;
        float eccentricity0 = 0.0f;
        float eccentricityPC = 0.0f;
        float inclination0 = 0.0f;
        float inclinationPC = 0.0f;
        float meanLongitude0 = 0.0f;
        float meanLongitudePC = 0.0f;
        float longitudeOfPeriapsis0 = 0.0f;
        float longitudeOfPeriapsisPC = 0.0f;
        float longitudeOfAscendingNode0 = 0.0f;
        float longitudeOfAscendingNodePC = 0.0f;
        // Degrees per century squared; meanAnomalyC and meanAnomalyS are degrees, and meanAnomalyF
        // is degrees per century.
        float meanAnomalyB = 0.0f;
        float meanAnomalyC = 0.0f;
        float meanAnomalyS = 0.0f;
        float meanAnomalyF = 0.0f;
    };

    // May be null; the orbiter then leaves the orbit out.
    ZUtils::Ptr<ZScene::Transform> mTransform;
    Elements mElements;
    // Years; 0 means not set.
    float mPeriod = 0.0f;
    // Identity leaves positions relative to the ecliptic.
    ZMath::Matrix4f mLaplaceTransform = ZMath::Matrix4f::identity;
};

} // namespace HV
