#include "NoiseBase.h"

#include "planet/Planet.h"
#include "zmath/Scalar.h"

namespace HV {

NoiseBase::NoiseBase(Planet* planet, const ChunkKey& key, CoherentNoise noise)
    : mKey(key), mNoise(noise), mSeed(planet->getFractalSeed()), mAmplitude(planet->getFractalBaseNoiseAmplitude()),
      mFrequency(planet->getFractalBaseNoiseFrequency())
{
    const float unit[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    float rect[4];
    ChunkKey::mapRectToAncestor(key, key.level, unit, rect);
    mOrigin = {rect[0], rect[1]};
    mExtent = {rect[2] - rect[0], rect[3] - rect[1]};

    const ZMath::Vec2<float> midpoints[4] = {{0.5f, 0.0f}, {1.0f, 0.5f}, {0.5f, 1.0f}, {0.0f, 0.5f}};
    uint32_t found = 0;
    uint32_t faces[2] = {};
    for (const ZMath::Vec2<float>& midpoint : midpoints) {
        BaseTriangle triangle;
        uint32_t face = 0;
        if (found == 2 || ZUtils::failed(planet->locateBaseFace(key.group, place(midpoint), triangle.corners,
                                                                triangle.positions, triangle.lines, &face)))
            continue;
        if (found == 1 && faces[0] == face)
            continue;
        faces[found] = face;
        mTriangles[found++] = triangle;
    }
    mOneTriangle = found == 1;
}

ZMath::Vec2<float> NoiseBase::place(const ZMath::Vec2<float>& point) const
{
    return {point.x * mExtent.x + mOrigin.x, point.y * mExtent.y + mOrigin.y};
}

void NoiseBase::getDirection(const ZMath::Vec2<float>& point, ZMath::Vec4f& out) const
{
    const ZMath::Vec2<float> r = place(point);
    const BaseTriangle* triangle = &mTriangles[0];
    if (!mOneTriangle) {
        bool insideFirst = true;
        for (const ZMath::Vec4f& line : triangle->lines)
            insideFirst = insideFirst && line.x * r.x + line.y * r.y + line.z <= 0.0f;
        if (!insideFirst)
            triangle = &mTriangles[1];
    }
    const ZMath::Vec2<float>* corner = triangle->positions;
    const float px = r.x - corner[0].x, py = r.y - corner[0].y;
    const float e1x = corner[1].x - corner[0].x, e1y = corner[1].y - corner[0].y;
    const float e2x = corner[2].x - corner[0].x, e2y = corner[2].y - corner[0].y;
    const float t = (px * e1y - py * e1x) / (e1y * e2x - e1x * e2y);
    const float s = (py * e2x - px * e2y) / (e2x * e1y - e2y * e1x);
    const ZMath::Vec4f* c = triangle->corners;
    ZMath::Vec4f d = c[0] + (c[1] - c[0]) * s + (c[2] - c[0]) * t;
    d.w = 0.0f;
    out = d * ZMath::invSqrtf(d.x * d.x + d.y * d.y + d.z * d.z);
}

float NoiseBase::octaveNoise(const ZMath::Vec4f& direction) const
{
    if (!mNoise)
        return 0.0f;
    // With all three options: interpolated, smoothed, gradient noise.
    constexpr uint32_t kGradientNoise = 7;
    ZMath::Vec4f position = direction * (mFrequency * mFirstScale);
    float weight = mAmplitude * mFirstInverseScale;
    float sum = 0.0f;
    for (uint32_t level = mFirstLevel; level < mEndLevel; ++level) {
        const float value = mNoise(position, kGradientNoise, mSeed + level);
        position = position * 2.0f;
        sum += weight * (value - 0.5f);
        weight *= 0.5f;
    }
    return sum * 0.75f;
}

} // namespace HV
