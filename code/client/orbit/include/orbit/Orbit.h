// Orbits: the position of a body at a Julian day, in metres in the sky frame (the
// J2000.0 ecliptic is the plane of X and Z, Y points to the ecliptic's north pole).
//
// The Keplerian elemental orbit computes it from the six classical elements, each a
// constant plus a rate per Julian century, with the extra mean-anomaly terms b, c, s
// and f of the outer planets (the published approximate Keplerian elements of the
// major planets), optionally turned from a Laplace plane into the sky frame:
//
//     ZUtils::Ptr<HV::KeplerianElementalOrbit> orbit(HV::CKeplerianElementalOrbit::kCLSID);
//     orbit->setElements(1.00000261f, 0.00000562f, 0.01671123f, -0.00004392f, ...);
//     ZMath::Vec3<float> position;
//     orbit->getPosition(2451545.0, position);
#pragma once

#include "zmath/Vector.h"
#include "zscene/Transform.h"
#include "zutils/Unknown.h"

namespace HV {

class Orbit : public ZUtils::Unknown {
public:
    Z_INTERFACE(Orbit, ZUtils::Unknown, "{EF403EA1-D170-11DB-8C00-000CF1FF8D88}");

    // The transform whose position follows the body (none allowed).
    virtual ZUtils::Result setTransform(ZScene::Transform* transform) = 0;
    virtual ZUtils::Result getTransform(ZScene::Transform** out) = 0;
    // kFailure, the output untouched, where the orbit has no position (a Keplerian
    // orbit whose eccentricity at that date is 1 or more).
    virtual ZUtils::Result getPosition(double julianDay, ZMath::Vec3<float>& out) = 0;
    // Years.
    virtual float getPeriod() = 0;
};

class KeplerianElementalOrbit : public Orbit {
public:
    Z_INTERFACE(KeplerianElementalOrbit, Orbit, "{F00FAB8E-D170-11DB-8C00-000CF1FF8D88}");

    // Semi-major axis (AU), eccentricity, inclination, mean longitude, longitude of
    // periapsis and longitude of the ascending node (degrees), each followed by its
    // rate per Julian century; then b (degrees per century squared), c, s (degrees)
    // and f (degrees per Julian century).
    virtual ZUtils::Result setElements(float semiMajorAxis0, float semiMajorAxisPC, float eccentricity0,
                                       float eccentricityPC, float inclination0, float inclinationPC,
                                       float meanLongitude0, float meanLongitudePC, float longitudeOfPeriapsis0,
                                       float longitudeOfPeriapsisPC, float longitudeOfAscendingNode0,
                                       float longitudeOfAscendingNodePC, float meanAnomalyB, float meanAnomalyC,
                                       float meanAnomalyS, float meanAnomalyF) = 0;
    // 0 lets getPeriod answer Kepler's third law from the semi-major axis.
    virtual ZUtils::Result setPeriod(float years) = 0;
    virtual float getSemiMajorAxis0() = 0;
    virtual float getSemiMajorAxisPC() = 0;
    virtual float getEccentricity0() = 0;
    virtual float getEccentricityPC() = 0;
    virtual float getInclination0() = 0;
    virtual float getInclinationPC() = 0;
    virtual float getMeanLongitude0() = 0;
    virtual float getMeanLongitudePC() = 0;
    virtual float getLongitudeOfPeriapsis0() = 0;
    virtual float getLongitudeOfPeriapsisPC() = 0;
    virtual float getLongitudeOfAscendingNode0() = 0;
    virtual float getLongitudeOfAscendingNodePC() = 0;
    virtual float getMeanAnomalyB() = 0;
    virtual float getMeanAnomalyC() = 0;
    virtual float getMeanAnomalyS() = 0;
    virtual float getMeanAnomalyF() = 0;
    // The Laplace plane by the equatorial coordinates of its pole (right ascension and
    // declination, degrees): positions are turned from that plane into the sky frame.
    virtual ZUtils::Result setLaplacePlane(const ZMath::Vec2<float>& pole) = 0;
};

struct CKeplerianElementalOrbit {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{F0716C21-D170-11DB-8C00-000CF1FF8D88}");
};

} // namespace HV
