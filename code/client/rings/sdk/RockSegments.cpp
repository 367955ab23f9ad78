/*
 * Turns the eye's position and the measures of a sub-ring into a window of segments, a detail
 * level and rock counts, keeping no state between calls. The window comes from the azimuths of two
 * directions turned to either side of the eye. A level of -1 from segmentDetail means the segment
 * is not drawn and must be dropped before detailCounts, which takes an unsigned level. The counts
 * are powers of two, so each level halves them exactly until they reach 1 or their floor.
 */
#include "RockSegments.h"

#include <math.h>

#include <algorithm>

namespace HV {

namespace {

constexpr ZMath::Vec3<float> kAxis(0.0f, 1.0f, 0.0f);

ZMath::Vec3<float> rotatedAboutAxis(const ZMath::Vec3<float>& v, float angle)
{
    // The fourth component is 0 in the product below, so only the rotation can act on the vector.
    ZMath::Matrix4f rotation = ZMath::Matrix4f::identity;
    rotation.setRotation(kAxis, angle);
    return (ZMath::Vec4f(v, 0.0f) * rotation).xyz();
}

uint32_t ceilCount(float value)
{
    // Written as a negated comparison so that NaN gives 0 too, like zero and negative values.
    if (!(value > 0.0f))
        return 0;
    // The cap keeps the conversion in range, and 2^31 is also the largest power of two that
    // roundUpPowerOfTwo can return.
    return value >= 2147483648.0f ? 0x80000000u : static_cast<uint32_t>(ceilf(value));
}

} // namespace

float azimuth(const ZMath::Vec3<float>& direction)
{
    ZMath::Vec3<float> unit;
    ZMath::normalize(unit, direction);
    // Rounding can leave unit.x just outside -1 to 1, where acosf gives NaN. acosf covers only the
    // half circle with z >= 0, so the other half is mirrored: (0, 0, -1) gives 2π - π/2 = 3π/2.
    float angle = fabsf(acosf(std::clamp(unit.x, -1.0f, 1.0f)));
    return unit.z < 0.0f ? 2.0f * kRockPi - angle : angle;
}

AngularWindow angularWindow(const ZMath::Vec3<float>& eye, float segmentAngle)
{
    const float w = 4.0f * segmentAngle;
    const ZMath::Vec3<float> horizontal(eye.x, 0.0f, eye.z);
    float one = azimuth(rotatedAboutAxis(horizontal, w));
    float other = azimuth(rotatedAboutAxis(horizontal, -w));
    float low = std::min(one, other);
    float high = std::max(one, other);
    // Within four segments of the angle 0 the two ends lie on either side of it: the
    // arc around the eye runs from the larger one past 2π to the smaller one.
    if (high - low > kRockPi) {
        // With 36 segments of 10° and the eye at 5°, the ends are 45° and 325°. They become 325°
        // and 405°, giving first 32, start 320° and count 41 - 32 = 9. The test above tells a
        // wrapped arc from a plain one only while eight segments span less than π.
        float wrapped = low + 2.0f * kRockPi;
        low = high;
        high = wrapped;
    }
    AngularWindow window;
    float first = floorf(low / segmentAngle);
    window.first = static_cast<uint32_t>(first);
    window.start = segmentAngle * first;
    window.count = static_cast<uint32_t>(ceilf(high / segmentAngle) - first);
    return window;
}

float bandDistance(float radius, float height, float innerRadius, float outerRadius)
{
    if (radius > outerRadius)
        return sqrtf((radius - outerRadius) * (radius - outerRadius) + height * height);
    if (radius < innerRadius)
        return sqrtf((innerRadius - radius) * (innerRadius - radius) + height * height);
    return height;
}

int32_t segmentDetail(const ZMath::Vec3<float>& eye, float innerRadius, float outerRadius, uint32_t segmentCount,
                      float range, uint32_t lodCount)
{
    // The segment is treated as a sphere around its middle, half a segment along at the mean
    // radius, with half the longer of its width and arc length as radius. An eye inside that
    // sphere has distance 0 and gets level 0.
    const float mid = innerRadius + (outerRadius - innerRadius) * 0.5f;
    const ZMath::Vec3<float> centre =
        rotatedAboutAxis(ZMath::Vec3<float>(mid, 0.0f, 0.0f), kRockPi / static_cast<float>(segmentCount));
    const float halfExtent =
        std::max(outerRadius - innerRadius, mid * kRockPi * 2.0f / static_cast<float>(segmentCount)) * 0.5f;
    const float dist = std::max((centre - eye).length() - halfExtent, 0.0f);
    if (dist > range)
        return -1;
    const float x = std::min((range - dist) / range, 1.0f);
    // At range 100, distance 25 and 4 levels, x is 0.75 and the level is 1.
    return static_cast<int32_t>((1.0f - x) * static_cast<float>(lodCount));
}

uint32_t roundUpPowerOfTwo(uint32_t value)
{
    uint32_t power = 1;
    // Without the second condition a value above 2^31 would shift the bit out and loop forever on
    // 0.
    while (power < value && power < 0x80000000u)
        power <<= 1;
    return power;
}

RockCounts rockCounts(float innerRadius, float outerRadius, float depth, float segmentAngle, float density,
                      const uint32_t maxRocks[3])
{
    RockCounts counts;
    // Rounding follows the cap, so a count can end above it: width 10, density 0.5 and maximum 6
    // give min(5, 3) = 3, then 4. maxRocks is read as radial, vertical, along, the reverse of
    // minRocks in detailCounts.
    counts.radial = roundUpPowerOfTwo(std::min(ceilCount((outerRadius - innerRadius) * density),
                                               ceilCount(static_cast<float>(maxRocks[0]) * density)));
    counts.vertical =
        roundUpPowerOfTwo(std::min(ceilCount(depth * density), ceilCount(static_cast<float>(maxRocks[1]) * density)));
    counts.along = roundUpPowerOfTwo(std::min(ceilCount(segmentAngle * innerRadius * density),
                                              ceilCount(static_cast<float>(maxRocks[2]) * density)));
    return counts;
}

RockCounts detailCounts(const RockCounts& counts, uint32_t level, const uint32_t minRocks[3])
{
    // Shifting a 32-bit value by 32 or more is undefined, so such levels go straight to the floor.
    auto shifted = [level](uint32_t count) { return level < 32 ? count >> level : 0u; };
    RockCounts out;
    out.radial = std::max(shifted(counts.radial), minRocks[2]);
    out.vertical = std::max(shifted(counts.vertical), minRocks[1]);
    out.along = std::max(shifted(counts.along), minRocks[0]);
    return out;
}

} // namespace HV
