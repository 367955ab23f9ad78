// The distance from a point to a box, the same to the bit as ZMath::Box3f::distanceTo:
// 0 inside; else the segment from the point to the box's centre is clipped by the
// box's slabs, the face it enters through is the one whose axis holds the entry point
// farthest out in half-extents, and the distance is that to the face's edge on the
// point's side, or straight to the face when the point lies over it. Worked out in
// place, with the same operations in the same order: the segment's length, direction
// and reciprocal direction once, and no second segment made for the clipped part,
// whose start (the entry point) is all the distance needs.
//
//     const float distance = HV::boxDistance(box, camera);
#pragma once

#include <math.h>

#include "zmath/Box.h"
#include "zmath/Scalar.h"
#include "zmath/Vector.h"

namespace HV {

inline float boxDistance(const ZMath::Box3f& box, const ZMath::Vec3<float>& p)
{
    using ZMath::Vec3;
    const Vec3<float>& min = box.min;
    const Vec3<float>& max = box.max;
    // Closed: a NaN coordinate counts as inside.
    if (!(min.x > p.x || min.y > p.y || min.z > p.z || p.x > max.x || p.y > max.y || p.z > max.z))
        return 0.0f;

    // The segment from the point to the centre, as a ray of two points of w 1 has it:
    // its squared length sums the lanes as (x^2 + w^2) + (y^2 + z^2), w being 0.
    const Vec3<float> delta = box.center() - p;
    const float squared = (delta.x * delta.x + 0.0f) + (delta.y * delta.y + delta.z * delta.z);
    const float length = sqrtf(squared);
    const Vec3<float> direction = length > 0.0f ? delta / length : delta;

    // The slab test, from 0 to the segment's length.
    float tnear = 0.0f;
    float tfar = length;
    for (int axis = 0; axis < 3; ++axis) {
        const float s = p[axis];
        const float d = direction[axis];
        // The greatest float stands for the reciprocal of a zero component.
        const float r = d == 0.0f ? ZMath::kFloatMax : 1.0f / d;
        const float offsets[2] = {min[axis] - s, max[axis] - s};
        float t[2];
        for (int k = 0; k < 2; ++k) {
            if (ZMath::abs(r) == ZMath::kFloatMax) {
                // The direction has no component on this axis.
                if (offsets[k] == 0.0f)
                    return ZMath::kFloatMax; // parallel to a face and starting in its plane
                t[k] = offsets[k] < 0.0f ? -r : r;
            } else {
                t[k] = offsets[k] * r;
            }
        }
        const float lo = ZMath::min(t[0], t[1]);
        const float hi = ZMath::max(t[0], t[1]);
        if (hi < tfar) {
            tfar = hi;
            if (tfar < 0.0f)
                return ZMath::kFloatMax;
        }
        if (lo > tnear)
            tnear = lo;
        if (tfar - tnear < 0.0f)
            return ZMath::kFloatMax;
    }
    const Vec3<float> e(p.x + direction.x * tnear, p.y + direction.y * tnear, p.z + direction.z * tnear);

    // The face axis: the largest offset of the entry point from the centre, in
    // half-extents; a later axis wins only when strictly larger.
    int face = 0;
    float largest = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        const float offset = ZMath::abs(2.0f * e[axis] - (min[axis] + max[axis])) / (max[axis] - min[axis]);
        if (axis == 0 || offset > largest) {
            face = axis;
            largest = offset;
        }
    }
    const int a1 = face == 0 ? 1 : 0;
    const int a2 = face == 2 ? 1 : 2;

    // The distance to the edge of the face on p's side of axis `across`, spanning `along`.
    const auto edgeDistance = [&](int across, int along) {
        Vec3<float> from, to;
        from[face] = to[face] = e[face];
        from[across] = to[across] = p[across] > max[across] ? max[across] : min[across];
        from[along] = min[along];
        to[along] = max[along];
        const Vec3<float> edge = to - from;
        const float t = ZMath::clamp(ZMath::dot(p - from, edge) / edge.squaredLength(), 0.0f, 1.0f);
        return (p - (from + edge * t)).length();
    };
    if (p[a1] > max[a1] || p[a1] < min[a1])
        return edgeDistance(a1, a2);
    if (p[a2] > max[a2] || p[a2] < min[a2])
        return edgeDistance(a2, a1);
    return ZMath::abs(e[face] - p[face]);
}

} // namespace HV
