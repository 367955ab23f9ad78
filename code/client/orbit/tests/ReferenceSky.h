// Reference values of the sky frame computed here in double precision, by other means
// than the library (vector rotations instead of its spherical formulas).
#pragma once

#include <math.h>

#include "zmath/Quat.h"
#include "zmath/Vector.h"

namespace OrbitTest {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRad = kPi / 180.0;
constexpr double kObliquity = 23.439281463623047 * kRad;
constexpr double kAU = 149597863936.0;

struct V3 {
    double x, y, z;
};

inline V3 cross(const V3& a, const V3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// An equatorial (right-handed) vector turned into the sky frame: rotated about the
// equinox by the obliquity into ecliptic axes, whose north (z) is the scene's y.
inline V3 equatorialToSky(const V3& v)
{
    const double y = v.y * cos(kObliquity) + v.z * sin(kObliquity);
    const double z = -v.y * sin(kObliquity) + v.z * cos(kObliquity);
    return {v.x, z, y};
}

inline V3 equatorialUnit(double alphaDeg, double deltaDeg)
{
    const double a = alphaDeg * kRad, d = deltaDeg * kRad;
    return {cos(d) * cos(a), cos(d) * sin(a), sin(d)};
}

struct BodyAxes {
    V3 pole;     // the body's north pole (local y)
    V3 meridian; // where the prime meridian crosses the equator (local z)
};

// The IAU definition: W is measured eastward along the body's equator from the
// ascending node of that equator on the Earth's equator.
inline BodyAxes bodyAxes(double alpha0, double delta0, double w)
{
    const V3 pole = equatorialUnit(alpha0, delta0);
    const V3 node = {-sin(alpha0 * kRad), cos(alpha0 * kRad), 0.0};
    const V3 east = cross(pole, node);
    const double c = cos(w * kRad), s = sin(w * kRad);
    const V3 meridian = {c * node.x + s * east.x, c * node.y + s * east.y, c * node.z + s * east.z};
    return {equatorialToSky(pole), equatorialToSky(meridian)};
}

inline double distance(const ZMath::Vec3<float>& a, const V3& b)
{
    return sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

} // namespace OrbitTest
