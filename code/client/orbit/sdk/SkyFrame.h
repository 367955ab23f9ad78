// The sky frame's arithmetic shared by the orientations and the Laplace plane: J2000.0
// equatorial coordinates to ecliptic ones, the sky-frame direction of ecliptic
// coordinates, and the rotation of a body from its pole and prime meridian. Angles in
// degrees; every step is rounded to single precision.
#pragma once

#include "zmath/Matrix.h"
#include "zmath/Quat.h"
#include "zmath/Vector.h"

namespace HV {

// pi / 180 and 180 / pi with pi = 3.1415927, rounded to single precision.
inline constexpr float kDegreesToRadians = 0.01745329238474369f;
inline constexpr float kRadiansToDegrees = 57.2957763671875f;
// The obliquity of the ecliptic at J2000.0, degrees.
inline constexpr float kObliquity = 23.439281463623047f;

// Days and Julian centuries since J2000.0 (Julian day 2451545.0), each rounded to
// single precision.
struct J2000Time {
    float days;
    float centuries;
    explicit J2000Time(double julianDay)
        : days(static_cast<float>(julianDay - 2451545.0)), centuries(static_cast<float>(days / 36525.0))
    {}
};

// Sine, cosine and tangent of a single-precision argument, evaluated in double
// precision and rounded back.
float sinOf(float radians);
float cosOf(float radians);
float tanOf(float radians);

struct EclipticCoordinates {
    float longitude;
    float latitude;
};

EclipticCoordinates eclipticOf(float rightAscension, float declination);

// (cos b cos l, sin b, cos b sin l), built by turning the X axis.
ZMath::Vec3<float> skyDirection(const EclipticCoordinates& ecliptic);

// The point as a row vector through the matrix (the translation row included).
ZMath::Vec3<float> transformPoint(const ZMath::Vec3<float>& point, const ZMath::Matrix4f& matrix);

// The rotation that turns the local Y axis to the pole (alpha0, delta0) and the local
// Z axis to the prime meridian, W from the node of the equator.
ZMath::Quat4f bodyOrientation(float alpha0, float delta0, float w);

} // namespace HV
