// Orientations of rotating bodies at a Julian day, by the IAU/IAG rotation model: the
// right ascension and declination of the body's north pole and the angle W of its
// prime meridian. The result is a rotation in the sky frame (the J2000.0 ecliptic is
// the plane of X and Z, Y points to the ecliptic's north pole) that turns the body's
// local Y axis to its north pole and its local Z axis to where the prime meridian
// crosses its equator.
//
//     ZUtils::Ptr<HV::IndexedIAUIAGOrbitOrientation> moon(HV::CIndexedIAUIAGOrbitOrientation::kCLSID);
//     moon->setIndex(HV::kIndexedMoon);
//     ZMath::Quat4f rotation;
//     moon->getOrientation(2451545.0, rotation);
#pragma once

#include <stdint.h>

#include "zmath/Quat.h"
#include "zscene/Transform.h"
#include "zutils/Unknown.h"

namespace HV {

class OrbitOrientation : public ZUtils::Unknown {
public:
    Z_INTERFACE(OrbitOrientation, ZUtils::Unknown, "{E2B379A8-2F1F-11DE-AA03-00044B03032A}");

    // The transform whose orientation follows the body (none allowed).
    virtual ZUtils::Result setTransform(ZScene::Transform* transform) = 0;
    virtual ZUtils::Result getTransform(ZScene::Transform** out) = 0;
    virtual ZUtils::Result getOrientation(double julianDay, ZMath::Quat4f& out) = 0;
};

// The linear model: alpha0 = a + aT T, delta0 = d + dT T, W = w + wD d (T in Julian
// centuries and d in days since J2000.0; degrees).
class IAUIAGOrbitOrientation : public OrbitOrientation {
public:
    Z_INTERFACE(IAUIAGOrbitOrientation, OrbitOrientation, "{5E56DD28-2F22-11DE-AA03-00044B03032A}");

    virtual ZUtils::Result setRightAscensionConstantTerm(float degrees) = 0;
    virtual ZUtils::Result setRightAscensionTTerm(float degreesPerCentury) = 0;
    virtual ZUtils::Result setDeclinationConstantTerm(float degrees) = 0;
    virtual ZUtils::Result setDeclinationTTerm(float degreesPerCentury) = 0;
    virtual ZUtils::Result setWConstantTerm(float degrees) = 0;
    virtual ZUtils::Result setWDTerm(float degreesPerDay) = 0;
};

// The built-in models with periodic terms, by index.
enum IndexedBody : int32_t {
    kIndexedMoon = 0,
    kIndexedPhobos = 1,
    kIndexedDeimos = 2,
    kIndexedIo = 3,
    kIndexedEuropa = 4,
    kIndexedGanymede = 5,
    kIndexedCallisto = 6,
    kIndexedNeptune = 7,
    kIndexedMimas = 8,
    kIndexedRhea = 9,
    kIndexedTethys = 10,
    kIndexedTitan = 11,
};

// getOrientation answers kFailure (the output untouched) for an index outside 0 to 11.
class IndexedIAUIAGOrbitOrientation : public OrbitOrientation {
public:
    Z_INTERFACE(IndexedIAUIAGOrbitOrientation, OrbitOrientation, "{3BA5DAD4-EC28-11DF-BC38-001CDF9D2E58}");

    virtual ZUtils::Result setIndex(int32_t index) = 0;
    virtual int32_t getIndex() = 0;
};

struct CIAUIAGOrbitOrientation {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{4FCF9348-2F23-11DE-AA03-00044B03032A}");
};

struct CIndexedIAUIAGOrbitOrientation {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{3BD8D1B4-EC28-11DF-BC38-001CDF9D2E58}");
};

} // namespace HV
