/*
 * Turns equatorial angles into sky-frame directions and a body's orientation. bodyOrientation
 * sends the pole and the node of the body's equator through eclipticOf and skyDirection, then
 * spins the node about the pole to reach the prime meridian. The functions keep no state, and
 * EclipticCoordinates carries degrees between them.
 */
#include "SkyFrame.h"

#include <math.h>

#include "zmath/Scalar.h"

namespace HV {

float sinOf(float radians)
{
    return static_cast<float>(sin(static_cast<double>(radians)));
}

float cosOf(float radians)
{
    return static_cast<float>(cos(static_cast<double>(radians)));
}

float tanOf(float radians)
{
    return static_cast<float>(tan(static_cast<double>(radians)));
}

EclipticCoordinates eclipticOf(float rightAscension, float declination)
{
    const float a = rightAscension * kDegreesToRadians;
    const float b = declination * kDegreesToRadians;
    const float e = kObliquity * kDegreesToRadians;
    // Both atan2 arguments are divided by cos(declination), which is not negative from -90 to 90
    // degrees, so the quadrant stays right.
    const float y = sinOf(a) * cosOf(e) + tanOf(b) * sinOf(e);
    const float longitude = static_cast<float>(atan2(static_cast<double>(y), static_cast<double>(cosOf(a))));
    const float sine = sinOf(b) * cosOf(e) - cosOf(b) * sinOf(e) * sinOf(a);
    const float latitude = static_cast<float>(asin(static_cast<double>(sine)));
    return {longitude * kRadiansToDegrees, latitude * kRadiansToDegrees};
}

ZMath::Vec3<float> transformPoint(const ZMath::Vec3<float>& point, const ZMath::Matrix4f& matrix)
{
    return (ZMath::Vec4f(point, 1.0f) * matrix).xyz();
}

ZMath::Vec3<float> skyDirection(const EclipticCoordinates& ecliptic)
{
    ZMath::Matrix4f latitude = ZMath::Matrix4f::identity;
    latitude.setRotation(ZMath::Vec3<float>(0.0f, 0.0f, 1.0f), ecliptic.latitude * kDegreesToRadians);
    ZMath::Matrix4f longitude = ZMath::Matrix4f::identity;
    longitude.setRotation(ZMath::Vec3<float>(0.0f, 1.0f, 0.0f), -ecliptic.longitude * kDegreesToRadians);
    ZMath::Vec3<float> direction =
        transformPoint(transformPoint(ZMath::Vec3<float>(1.0f, 0.0f, 0.0f), latitude), longitude);
    // Rounding in the two turns can leave the length slightly off 1.
    return direction * ZMath::invSqrtf(direction.squaredLength());
}

ZMath::Quat4f bodyOrientation(float alpha0, float delta0, float w)
{
    const ZMath::Vec3<float> pole = skyDirection(eclipticOf(alpha0, delta0));
    const float nodeRightAscension = alpha0 + 90.0f;
    const ZMath::Vec3<float> node = skyDirection(eclipticOf(nodeRightAscension, 0.0f));
    ZMath::Matrix4f spin = ZMath::Matrix4f::identity;
    // Eastward is a negative turn because the sky frame swaps the ecliptic y and z, reversing
    // handedness: with the pole on +Y, W = 90 takes +X to +Z.
    spin.setRotation(pole, -w * kDegreesToRadians);
    const ZMath::Vec3<float> meridian = transformPoint(node, spin);
    return ZMath::Quat4f(meridian, pole);
}

} // namespace HV
