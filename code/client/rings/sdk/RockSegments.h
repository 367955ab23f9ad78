// The geometry of the rock field's instanced draws: which angular segments of a
// sub-ring lie around the eye, whether a segment is near enough and at which detail
// level, and how many rocks a segment draws.
#pragma once

#include <stdint.h>

#include "zmath/Matrix.h"
#include "zmath/Vector.h"

namespace HV {

inline constexpr float kRockPi = 3.1415927f;

// The segments within four segment angles on either side of the eye's azimuth,
// rounded outward to whole segments: `count` segments from angle `start`, the first
// one of index `first`. Near the angle 0 the window runs past 2π (its segments are
// those after the last one of the circle, counted on from it).
struct AngularWindow {
    float start = 0.0f;
    uint32_t first = 0;
    uint32_t count = 0;
};

// The azimuth of a horizontal direction: its angle from +x, 0 to 2π, growing
// towards +z.
float azimuth(const ZMath::Vec3<float>& direction);

// `eye` in the field's frame; `segmentAngle` 2π / segment count.
AngularWindow angularWindow(const ZMath::Vec3<float>& eye, float segmentAngle);

// The distance from the eye (height `height` above the plane, `radius` from the
// axis) to the band between the radii.
float bandDistance(float radius, float height, float innerRadius, float outerRadius);

// The detail level of a segment of the band from `innerRadius` to `outerRadius`, the
// eye `eye` in the segment's frame; -1 when it lies beyond `range`. A segment at
// exactly the range gets `lodCount`.
int32_t segmentDetail(const ZMath::Vec3<float>& eye, float innerRadius, float outerRadius, uint32_t segmentCount,
                      float range, uint32_t lodCount);

// The smallest power of two not below `value` (1 for 0 and 1).
uint32_t roundUpPowerOfTwo(uint32_t value);

// The rock counts of a sub-ring before detail levels: radial, vertical, along the ring.
struct RockCounts {
    uint32_t radial = 1;
    uint32_t vertical = 1;
    uint32_t along = 1;
};

// `density` rocks per unit of length; each count is capped by its maximum times the
// density, and rounded up to a power of two.
RockCounts rockCounts(float innerRadius, float outerRadius, float depth, float segmentAngle, float density,
                      const uint32_t maxRocks[3]);

// The counts at detail level `level`: halved per level, down to the floors (the radial
// count floored by the third minimum, the count along the ring by the first).
RockCounts detailCounts(const RockCounts& counts, uint32_t level, const uint32_t minRocks[3]);

} // namespace HV
