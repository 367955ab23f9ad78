/*
 * Computes where a body is on a date from elements that change linearly with time. getPosition
 * brings the elements to the date, solves Kepler's equation, turns the point out of the orbital
 * plane, swaps to the scene's axes and applies the Laplace matrix. The elements come from
 * setElements or persist and the matrix from setLaplacePlane or persist; the two are independent
 * and can be set in either order. Each setter marks the object as modified.
 */
#include "KeplerianElementalOrbitImpl.h"

#include <math.h>
#include <stdio.h>

#include "SkyFrame.h"
#include "StoredFields.h"
#include "zio/StoredVersion.h"

namespace HV {

namespace {

// Kepler's equation turns degrees to radians with pi = 3.1415927 in double precision.
constexpr double kKeplerDegreesToRadians = 3.1415927f / 180.0;
// The astronomical unit in metres, rounded to single precision.
constexpr double kAstronomicalUnit = 149597863936.0;
// Newton's method stops once a step is at most this many degrees.
constexpr double kEccentricAnomalyTolerance = 0.0001f;
// Used for every angle outside eccentricAnomaly, which keeps its own factor.
constexpr double kDegrees = kDegreesToRadians;

// E - e* sin E = M by Newton's method (degrees; e* = e in degrees). Converges for an
// eccentricity below 1 and a finite mean anomaly, which the caller checks.
double eccentricAnomaly(double meanAnomaly, double eccentricity)
{
    // The eccentricity as an angle, so that it can be added to anomalies in degrees: 0.1 becomes
    // about 5.73.
    const double eStar = eccentricity / kKeplerDegreesToRadians;
    // A first guess good to first order in the eccentricity. For M = 90 and e = 0.1 it gives
    // 95.7296; the first step is about -0.0283, and the next is already below the tolerance,
    // leaving E near 95.7013.
    double e = meanAnomaly + eStar * sin(meanAnomaly * kKeplerDegreesToRadians);
    double step = 0.0;
    do {
        const double deltaM = meanAnomaly - (e - eStar * sin(e * kKeplerDegreesToRadians));
        // The divisor is the slope of E - e* sin E. The degree factors cancel, so the plain
        // eccentricity appears, and below 1 it keeps the slope above zero.
        step = deltaM / (1.0 - eccentricity * cos(e * kKeplerDegreesToRadians));
        e += step;
    } while (fabs(step) > kEccentricAnomalyTolerance);
    return e;
}

} // namespace

// Only remembers the target. OrbiterImpl::placeOrbits reads it back and writes the position to it.
ZUtils::Result KeplerianElementalOrbitImpl::setTransform(ZScene::Transform* transform)
{
    mTransform = transform;
    markModified(static_cast<KeplerianElementalOrbit*>(this));
    return ZUtils::kSuccess;
}

// Answers in metres. `out` is written only on success; OrbiterImpl::refresh relies on that,
// presetting a point to the origin before it asks.
ZUtils::Result KeplerianElementalOrbitImpl::getPosition(double julianDay, ZMath::Vec3<float>& out)
{
    const Elements& el = mElements;
    // Julian centuries from J2000.0: day 2455197.5 is 3652.5 days later and gives 0.1.
    const double t = (julianDay - 2451545.0) / 36525.0;
    const double a = el.semiMajorAxis0 + el.semiMajorAxisPC * t;
    const double e = el.eccentricity0 + el.eccentricityPC * t;
    const double inclination = el.inclination0 + el.inclinationPC * t;
    const double meanLongitude = el.meanLongitude0 + el.meanLongitudePC * t;
    const double periapsis = el.longitudeOfPeriapsis0 + el.longitudeOfPeriapsisPC * t;
    const double node = el.longitudeOfAscendingNode0 + el.longitudeOfAscendingNodePC * t;
    // The longitude of periapsis is measured through the node, so taking the node away leaves the
    // angle within the orbital plane.
    const double argument = periapsis - node;

    // meanAnomalyF is in degrees per century, so this is an angle in radians.
    const double ft = el.meanAnomalyF * t * kDegrees;
    // With B, C and S at 0 this is just mean longitude minus longitude of periapsis. With F at 0
    // the cosine is 1 and C becomes a constant offset.
    double m =
        meanLongitude - periapsis + el.meanAnomalyB * t * t + el.meanAnomalyC * cos(ft) + el.meanAnomalyS * sin(ft);
    // Drops whole turns, which does not change the position: 350 becomes -10. An infinite value
    // turns into NaN here and is refused by the test below.
    m = fmod(m + 180.0, 360.0) - 180.0;
    // An open orbit (or a date that gives no anomaly) has no position: Kepler's
    // equation would never settle.
    if (!(fabs(e) < 1.0) || !isfinite(m))
        return ZUtils::kFailure;

    const double anomaly = eccentricAnomaly(m, e) * kDegrees;
    // Coordinates in the orbital plane with the focus at the origin and x towards periapsis. At
    // anomaly 0 they are a * (1 - e) and 0, the closest approach.
    const double xPlane = a * (cos(anomaly) - e);
    const double yPlane = a * sqrt(1.0 - e * e) * sin(anomaly);

    const double w = argument * kDegrees, o = node * kDegrees, i = inclination * kDegrees;
    // Turns by the argument of periapsis, then the inclination, then the node. At inclination 0 it
    // reduces to one turn by w + o and z is 0.
    const double x =
        (cos(w) * cos(o) - sin(w) * sin(o) * cos(i)) * xPlane + (-sin(w) * cos(o) - cos(w) * sin(o) * cos(i)) * yPlane;
    const double y =
        (cos(w) * sin(o) + sin(w) * cos(o) * cos(i)) * xPlane + (-sin(w) * sin(o) + cos(w) * cos(o) * cos(i)) * yPlane;
    const double z = (sin(w) * sin(i)) * xPlane + (cos(w) * sin(i)) * yPlane;
    // The ecliptic's z is the scene's y.
    const ZMath::Vec3<float> sky(static_cast<float>(x * kAstronomicalUnit), static_cast<float>(z * kAstronomicalUnit),
                                 static_cast<float>(y * kAstronomicalUnit));
    // Comes after the axis swap because setLaplacePlane builds the matrix from directions in the
    // scene's axes.
    out = transformPoint(sky, mLaplaceTransform);
    return ZUtils::kSuccess;
}

// In years. The fallback is Kepler's third law for a body circling the Sun, with the axis in
// astronomical units: 4 gives 8 years. An orbit around anything else needs setPeriod.
float KeplerianElementalOrbitImpl::getPeriod()
{
    if (mPeriod != 0.0f)
        return mPeriod;
    const float a = mElements.semiMajorAxis0;
    return static_cast<float>(sqrt(static_cast<double>(a) * a * a));
}

ZUtils::Result KeplerianElementalOrbitImpl::setElements(float semiMajorAxis0, float semiMajorAxisPC,
                                                        float eccentricity0, float eccentricityPC, float inclination0,
                                                        float inclinationPC, float meanLongitude0,
                                                        float meanLongitudePC, float longitudeOfPeriapsis0,
                                                        float longitudeOfPeriapsisPC, float longitudeOfAscendingNode0,
                                                        float longitudeOfAscendingNodePC, float meanAnomalyB,
                                                        float meanAnomalyC, float meanAnomalyS, float meanAnomalyF)
{
    // Filled by position, and all sixteen are floats, so the compiler would not notice two in the
    // wrong order. Keep this list, the parameters and the struct in step.
    mElements = {semiMajorAxis0,
                 semiMajorAxisPC,
                 eccentricity0,
                 eccentricityPC,
                 inclination0,
                 inclinationPC,
                 meanLongitude0,
                 meanLongitudePC,
                 longitudeOfPeriapsis0,
                 longitudeOfPeriapsisPC,
                 longitudeOfAscendingNode0,
                 longitudeOfAscendingNodePC,
                 meanAnomalyB,
                 meanAnomalyC,
                 meanAnomalyS,
                 meanAnomalyF};
    markModified(static_cast<KeplerianElementalOrbit*>(this));
    return ZUtils::kSuccess;
}

// Passing 0 returns getPeriod to the value derived from the semi-major axis.
ZUtils::Result KeplerianElementalOrbitImpl::setPeriod(float years)
{
    mPeriod = years;
    markModified(static_cast<KeplerianElementalOrbit*>(this));
    return ZUtils::kSuccess;
}

ZUtils::Result KeplerianElementalOrbitImpl::setLaplacePlane(const ZMath::Vec2<float>& pole)
{
    const ZMath::Vec3<float> up = skyDirection(eclipticOf(pole.x, pole.y));
    // A direction 90 degrees further round at height 0 is perpendicular to the pole whatever the
    // pole's height, so it lies in the plane and can serve as its x axis.
    const ZMath::Vec3<float> node = skyDirection(eclipticOf(pole.x + 90.0f, 0.0f));
    const ZMath::Quat4f along(ZMath::Vec3<float>(1.0f, 0.0f, 0.0f), ZMath::Vec3<float>(0.0f, 1.0f, 0.0f));
    ZMath::Quat4f rotation;
    // The inverse takes out the orientation of the plain x and y axes, leaving the turn from them
    // to the node and the pole.
    rotation.product(ZMath::Quat4f(node, up), along.invert());
    mLaplaceTransform = ZMath::Matrix4f::identity;
    mLaplaceTransform.setRotation(rotation);
    markModified(static_cast<KeplerianElementalOrbit*>(this));
    return ZUtils::kSuccess;
}

ZUtils::Result KeplerianElementalOrbitImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    // Tested before any field is touched, so a refused version leaves the orbit as it was.
    if (version == 0 || version > 2)
        return ZUtils::kFailure;
    codeTransform(codec, mTransform);
    Elements& el = mElements;
    codec->codeFloat("semiMajorAxis0_", &el.semiMajorAxis0);
    codec->codeFloat("semiMajorAxisPC_", &el.semiMajorAxisPC);
    codec->codeFloat("eccentricity0_", &el.eccentricity0);
    codec->codeFloat("eccentricityPC_", &el.eccentricityPC);
    codec->codeFloat("inclination0_", &el.inclination0);
    codec->codeFloat("inclinationPC_", &el.inclinationPC);
    codec->codeFloat("meanLongitude0_", &el.meanLongitude0);
    codec->codeFloat("meanLongitudePC_", &el.meanLongitudePC);
    codec->codeFloat("longitudeOfPeriapsis0_", &el.longitudeOfPeriapsis0);
    codec->codeFloat("longitudeOfPeriapsisPC_", &el.longitudeOfPeriapsisPC);
    codec->codeFloat("longitudeOfAscendingNode0_", &el.longitudeOfAscendingNode0);
    codec->codeFloat("longitudeOfAscendingNodePC_", &el.longitudeOfAscendingNodePC);
    codec->codeFloat("meanAnomalyB_", &el.meanAnomalyB);
    codec->codeFloat("meanAnomalyC_", &el.meanAnomalyC);
    codec->codeFloat("meanAnomalyS_", &el.meanAnomalyS);
    codec->codeFloat("meanAnomalyF_", &el.meanAnomalyF);
    codec->codeFloat("period_", &mPeriod);
    if (version == 1) {
        // Clears a plane set earlier, which version 1 data could not replace.
        mLaplaceTransform = ZMath::Matrix4f::identity;
        return ZUtils::kSuccess;
    }
    for (unsigned int row = 0; row < 4; ++row) {
        char name[32];
        // Gives laplaceTransform_0 to laplaceTransform_3, 18 characters each, well within the
        // buffer.
        snprintf(name, sizeof(name), "laplaceTransform_%u", row);
        codec->codeVec4f(name, &mLaplaceTransform[row]);
    }
    return ZUtils::kSuccess;
}

} // namespace HV
