// The placement and noise part of the generators that work on a chunk's unit square:
// a point (u, v) of the chunk becomes a direction from the planet's centre through the
// base shape's faces that hold the chunk, and a direction gets octaves of coherent
// gradient noise. Everything is read from the planet when the part is made, so its
// queries may run on any thread.
//
//     HV::NoiseBase noise(planet, key, noiseFunction);
//     ZMath::Vec4f direction;
//     noise.getDirection({0.5f, 0.5f}, direction);
//     float height = noise.octaveNoise(direction);
#pragma once

#include <stdint.h>

#include "planet/ChunkKey.h"
#include "zmath/Vec4f.h"
#include "zmath/Vector.h"

namespace HV {

class Planet;

// Coherent lattice noise at a position, with its options (1 interpolated, 2 smoothed,
// 4 gradient) and seed; with all three options the value lies around [0, 1], centred
// on 0.5.
using CoherentNoise = float (*)(const ZMath::Vec4f& position, uint32_t options, uint32_t seed);

class NoiseBase {
public:
    // A face of the base shape: corner directions, corner positions in the group's
    // square and edge lines ((u, v, 1, 0) dotted with a line is at most 0 inside).
    struct BaseTriangle {
        ZMath::Vec4f corners[3];
        ZMath::Vec2<float> positions[3];
        ZMath::Vec4f lines[3];
    };
    // What the direction of a point takes from a triangle, worked out once: corner 0
    // and the edges from it, in the square and on the sphere, and the reciprocals of
    // the two barycentric denominators.
    struct Barycentric {
        ZMath::Vec2<float> origin, edge1, edge2;
        float inverseT = 0.0f, inverseS = 0.0f;
        ZMath::Vec4f corner, towards1, towards2;
    };

    // The planet's fractal seed, base noise amplitude and frequency, one octave; the
    // faces of the chunk's group that hold the midpoints of the chunk's edges. `noise`
    // may be null: the part then has no noise (octaveNoise gives 0).
    NoiseBase(Planet* planet, const ChunkKey& key, CoherentNoise noise);

    // The point of the level-0 ancestor's square of a point of the chunk's.
    ZMath::Vec2<float> place(const ZMath::Vec2<float>& point) const;
    // The unit direction of a point of the chunk's unit square.
    void getDirection(const ZMath::Vec2<float>& point, ZMath::Vec4f& out) const;
    // The octaves' sum at a direction, scaled by 0.75.
    float octaveNoise(const ZMath::Vec4f& direction) const;
    bool hasNoise() const { return mNoise != nullptr; }
    const ChunkKey& getKey() const { return mKey; }

private:
    ChunkKey mKey;
    // The chunk's square in its level-0 ancestor's: origin and extent.
    ZMath::Vec2<float> mOrigin;
    ZMath::Vec2<float> mExtent;
    BaseTriangle mTriangles[2];
    Barycentric mBarycentric[2];
    bool mOneTriangle = true;
    CoherentNoise mNoise;
    uint32_t mSeed = 0;
    float mAmplitude = 0.0f;
    float mFrequency = 0.0f;
    uint32_t mFirstLevel = 0;
    uint32_t mEndLevel = 1;
    float mFirstScale = 1.0f;
    float mFirstInverseScale = 1.0f;
};

} // namespace HV
