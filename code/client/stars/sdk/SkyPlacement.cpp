/*
 * Turns one catalogue record into a placed star: position, colour, brightness, batch group and
 * cone. placeStar runs the whole path, from equatorial angles through ecliptic ones to a
 * direction, which the parallax then scales to metres. The small conversions it calls keep no
 * state and also stand alone. The order of the axis table is the cone numbering that coneOf and
 * coneAxis share.
 */
#include "SkyPlacement.h"

#include <math.h>

#include "zmath/Matrix.h"

namespace HV {

namespace {

// The B-V colours, 0xRRGGBB, from index -0.4 in steps of 0.05.
constexpr uint32_t kBVColours[49] = {
    0x9BB2FF, 0x9EB5FF, 0xA3B9FF, 0xAABFFF, 0xB2C5FF, 0xBBCCFF, 0xC4D2FF, 0xCCD8FF, 0xD3DDFF, 0xDAE2FF,
    0xDFE5FF, 0xE4E9FF, 0xE9ECFF, 0xEEEFFF, 0xF3F2FF, 0xF8F6FF, 0xFEF9FF, 0xFFF9FB, 0xFFF7F5, 0xFFF5EF,
    0xFFF3EA, 0xFFF1E5, 0xFFEFE0, 0xFFEDDB, 0xFFEBD6, 0xFFE9D2, 0xFFE8CE, 0xFFE6CA, 0xFFE5C6, 0xFFE3C3,
    0xFFE2BF, 0xFFE0BB, 0xFFDFB8, 0xFFDDB4, 0xFFDBB0, 0xFFDAAD, 0xFFD8A9, 0xFFD6A5, 0xFFD5A1, 0xFFD29C,
    0xFFD096, 0xFFCC8F, 0xFFC885, 0xFFC178, 0xFFB765, 0xFFA94B, 0xFF9523, 0xFF7B00, 0xFF5200};

const ZMath::Vec4f kAxes[kConeCount] = {{1.0f, 0.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f, 0.0f},
                                        {0.0f, 1.0f, 0.0f, 0.0f}, {0.0f, -1.0f, 0.0f, 0.0f},
                                        {0.0f, 0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, -1.0f, 0.0f}};

constexpr float kObliquity = 23.439281f;
constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kRadiansToDegrees = 57.29578f;
constexpr float kParsec = 3.0856802e16f;

// v / |v| through a reciprocal square root estimate refined by one Newton step.
ZMath::Vec4f normalised(const ZMath::Vec4f& v)
{
    float squared = v.x * v.x + v.y * v.y + v.z * v.z + v.w * v.w;
    float estimate = 1.0f / sqrtf(squared);
    estimate = estimate * (1.5f - 0.5f * squared * estimate * estimate);
    return ZMath::Vec4f(v.x * estimate, v.y * estimate, v.z * estimate, v.w * estimate);
}

} // namespace

// Unchecked: the cone must be below kConeCount, a value coneOf itself returns when it finds no
// direction.
const ZMath::Vec4f& coneAxis(uint32_t cone)
{
    return kAxes[cone];
}

// Clamping first keeps the row inside the table; the cast then cuts the fraction. Index 0.0 gives
// 0.4 / 0.05, row 8, colour 0xD3DDFF.
uint32_t bvColourRow(float bv)
{
    double clamped = fmin(fmax(double(bv), double(-0.4f)), double(2.0f));
    return uint32_t((clamped + double(0.4f)) / double(0.05f));
}

ZMath::Color4b bvColour(float bv)
{
    return ZMath::Color4b(0xFF000000u | kBVColours[bvColourRow(bv)]);
}

float parallaxDistance(float parallax)
{
    // Milliarcseconds to arcseconds, then to metres: 379.21 gives about 8.14e16. A parallax of 0
    // gives infinity, which placeStar catches.
    return kParsec / (parallax / 1000.0f);
}

// Relative to magnitude 0, which gives 1; magnitude 5 gives about 0.01.
float magnitudeFlux(float magnitude)
{
    return powf(2.5118864f, -magnitude);
}

uint32_t coneOf(const ZMath::Vec3<float>& position)
{
    // Scaled down because the squares would overflow a float: at 0.005 milliarcseconds the
    // distance is about 6e21. A zero position comes out as NaN.
    ZMath::Vec4f direction = normalised(ZMath::Vec4f(position.x * 1e-7f, position.y * 1e-7f, position.z * 1e-7f, 0.0f));
    uint32_t best = kConeCount;
    float bestAngle = 0.0f;
    for (uint32_t cone = 0; cone < kConeCount; ++cone) {
        const ZMath::Vec4f& axis = kAxes[cone];
        float dot = axis.x * direction.x + axis.y * direction.y + axis.z * direction.z;
        float angle = fabsf(acosf(dot));
        // The nearest axis is never further than the half-angle, but rounding can put
        // a direction on a cone's edge (the diagonals) just outside every cone: the
        // nearest axis takes it all the same.
        if (isnan(angle))
            continue;
        // Strictly less, so on a tie the lower cone stays: (1, 1, 0) goes to cone 0.
        if (best == kConeCount || angle < bestAngle) {
            best = cone;
            bestAngle = angle;
        }
    }
    return best;
}

PlacedStar placeStar(float ra, float dec, float mag, float bv, float plx, float luminanceFactor)
{
    float a = ra * kDegreesToRadians;
    float d = dec * kDegreesToRadians;
    float e = kObliquity * kDegreesToRadians;
    // Both arguments are divided by cos(d), which keeps the quadrant. Right ascension 90 and
    // declination 0 give longitude 90 and latitude -23.44.
    float longitude = atan2f(sinf(a) * cosf(e) + tanf(d) * sinf(e), cosf(a)) * kRadiansToDegrees;
    float latitude = asinf(sinf(d) * cosf(e) - cosf(d) * sinf(e) * sinf(a)) * kRadiansToDegrees;

    ZMath::Matrix4f aboutZ = ZMath::Matrix4f::identity;
    aboutZ.setRotation(ZMath::Vec3<float>(0.0f, 0.0f, 1.0f), latitude * kDegreesToRadians);
    ZMath::Matrix4f aboutY = ZMath::Matrix4f::identity;
    aboutY.setRotation(ZMath::Vec3<float>(0.0f, 1.0f, 0.0f), -longitude * kDegreesToRadians);
    // The row vector takes the matrices from left to right: the x axis is tilted by the latitude
    // first, then turned about y by the longitude.
    ZMath::Vec4f direction = normalised(ZMath::Vec4f(1.0f, 0.0f, 0.0f, 0.0f) * aboutZ * aboutY);

    float distance = parallaxDistance(plx);
    if (!isfinite(distance))
        distance = parallaxDistance(kNearParallax);
    PlacedStar placed;
    placed.position = ZMath::Vec3<float>(direction.x * distance, direction.y * distance, direction.z * distance);
    placed.colour = bvColour(fminf(fmaxf(bv, -0.4f), 2.0f));
    float flux = magnitudeFlux(mag);
    placed.inverse = plx > kNearParallax;
    // Luminance grows with the squared distance, so the far group keeps the plain flux.
    placed.brightness = placed.inverse ? flux * luminanceFactor * distance * distance : flux;
    placed.cone = coneOf(placed.position);
    return placed;
}

} // namespace HV
