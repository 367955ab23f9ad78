/*
 * Turns points of a chunk's unit square into unit directions and directions into noise. The
 * constructor does the planet's share of the work: it places the chunk in its level-0 square,
 * finds up to two base faces under it and prepares their barycentric terms. The const queries then
 * use only those copies: place feeds getDirection, whose direction a caller can pass to
 * octaveNoise.
 */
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
    // Origin and extent must be set before the face search below, which calls place.
    mOrigin = {rect[0], rect[1]};
    mExtent = {rect[2] - rect[0], rect[3] - rect[1]};

    const ZMath::Vec2<float> midpoints[4] = {{0.5f, 0.0f}, {1.0f, 0.5f}, {0.5f, 1.0f}, {0.0f, 0.5f}};
    uint32_t found = 0;
    uint32_t faces[2] = {};
    // Collects at most two different faces, the room in mTriangles. Midpoints in faces 3, 3, 5 and
    // 5 give 3 and 5; a midpoint without a face is passed over, and once two are found the planet
    // is not asked again.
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
    for (uint32_t i = 0; i < found; ++i) {
        const ZMath::Vec2<float>* p = mTriangles[i].positions;
        const ZMath::Vec4f* c = mTriangles[i].corners;
        Barycentric& b = mBarycentric[i];
        b.origin = p[0];
        b.edge1 = {p[1].x - p[0].x, p[1].y - p[0].y};
        b.edge2 = {p[2].x - p[0].x, p[2].y - p[0].y};
        b.inverseT = 1.0f / (b.edge1.y * b.edge2.x - b.edge1.x * b.edge2.y);
        b.inverseS = 1.0f / (b.edge2.x * b.edge1.y - b.edge2.y * b.edge1.x);
        b.corner = c[0];
        b.towards1 = c[1] - c[0];
        b.towards2 = c[2] - c[0];
    }
}

ZMath::Vec2<float> NoiseBase::place(const ZMath::Vec2<float>& point) const
{
    // With origin (0.5, 0.25) and extent (0.25, 0.25), the point (0.5, 1) becomes (0.625, 0.5).
    return {point.x * mExtent.x + mOrigin.x, point.y * mExtent.y + mOrigin.y};
}

void NoiseBase::getDirection(const ZMath::Vec2<float>& point, ZMath::Vec4f& out) const
{
    const ZMath::Vec2<float> r = place(point);
    uint32_t which = 0;
    // Triangle 0 serves unless the point is strictly beyond one of its lines, so a point on the
    // shared edge stays with it. With one triangle there is no test, and a point rounded just
    // outside still gets a direction.
    if (!mOneTriangle) {
        for (const ZMath::Vec4f& line : mTriangles[0].lines)
            if (line.x * r.x + line.y * r.y + line.z > 0.0f)
                which = 1;
    }
    const Barycentric& b = mBarycentric[which];
    const float px = r.x - b.origin.x, py = r.y - b.origin.y;
    // Solves p = edge1 * s + edge2 * t. With edges (1, 0) and (0, 1) both reciprocals are -1, and
    // p = (0.25, 0.5) gives t = 0.5 and s = 0.25.
    const float t = (px * b.edge1.y - py * b.edge1.x) * b.inverseT;
    const float s = (py * b.edge2.x - px * b.edge2.y) * b.inverseS;
    // The blend lies on the flat face between the corners, not on the sphere, so it has to be
    // normalised below.
    ZMath::Vec4f d = b.corner + b.towards1 * s + b.towards2 * t;
    d.w = 0.0f;
    // The reciprocal square root estimate, refined by one Newton step.
    const float squared = d.x * d.x + d.y * d.y + d.z * d.z;
    const float estimate = ZMath::fastInvSqrtf(squared);
    out = d * (estimate * (1.5f - 0.5f * squared * estimate * estimate));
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
    // Each further octave doubles the frequency, halves the weight and takes the next seed. The
    // default levels run one octave: amplitude 2 and a value of 0.75 add 2 * 0.25 = 0.5, returned
    // as 0.375.
    for (uint32_t level = mFirstLevel; level < mEndLevel; ++level) {
        const float value = mNoise(position, kGradientNoise, mSeed + level);
        position = position * 2.0f;
        sum += weight * (value - 0.5f);
        weight *= 0.5f;
    }
    return sum * 0.75f;
}

} // namespace HV
