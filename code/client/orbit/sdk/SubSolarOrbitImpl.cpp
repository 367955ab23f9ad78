/*
 * Places the Sun around the turning Earth for a Julian day. subSolarPoint works in double
 * precision from the date alone; getPosition scales that direction by the stored distance and
 * rounds to float last. The transform is coded before the distance.
 */
#include "SubSolarOrbitImpl.h"

#include <math.h>

#include "StoredFields.h"
#include "zio/StoredVersion.h"

namespace HV {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRadiansPerDegree = kPi / 180.0;
// Julian day 2451545.0: 2000 January 1, 12:00.
constexpr double kJ2000 = 2451545.0;

double wrapDegrees(double angle)
{
    // fmod keeps the dividend's sign, so a negative remainder is lifted by 360: -190 gives -10,
    // then 350, then 170. 180 itself becomes -180.
    angle = fmod(angle + 180.0, 360.0);
    return (angle < 0.0 ? angle + 360.0 : angle) - 180.0;
}

} // namespace

SubSolarPoint subSolarPoint(double julianDay)
{
    const double n = julianDay - kJ2000;
    const double meanLongitude = 280.460 + 0.9856474 * n;
    const double meanAnomaly = (357.528 + 0.9856003 * n) * kRadiansPerDegree;
    const double longitude =
        (meanLongitude + 1.915 * sin(meanAnomaly) + 0.020 * sin(2.0 * meanAnomaly)) * kRadiansPerDegree;
    const double obliquity = (23.439 - 0.0000004 * n) * kRadiansPerDegree;
    const double rightAscension = atan2(cos(obliquity) * sin(longitude), cos(longitude)) / kRadiansPerDegree;
    const double declination = asin(sin(obliquity) * sin(longitude)) / kRadiansPerDegree;
    // Greenwich mean sidereal time in degrees.
    const double sidereal = 280.46061837 + 360.98564736629 * n;
    // The Sun is overhead where local sidereal time equals its right ascension; sidereal grows
    // about 361 degrees a day unreduced, hence the wrap.
    return {declination, wrapDegrees(rightAscension - sidereal)};
}

ZUtils::Result SubSolarOrbitImpl::getPosition(double julianDay, ZMath::Vec3<float>& out)
{
    const SubSolarPoint point = subSolarPoint(julianDay);
    const double latitude = point.latitude * kRadiansPerDegree, longitude = point.longitude * kRadiansPerDegree;
    // On the equator, longitude 0 lies on -Z and 90 east on +X; north is +Y.
    out = ZMath::Vec3<float>(float(mDistance * cos(latitude) * sin(longitude)), float(mDistance * sin(latitude)),
                             float(-mDistance * cos(latitude) * cos(longitude)));
    return ZUtils::kSuccess;
}

ZUtils::Result SubSolarOrbitImpl::persist(ZIO::Codec* codec, uint32_t)
{
    codeTransform(codec, mTransform);
    return codec->codeFloat("distance", &mDistance);
}

} // namespace HV
