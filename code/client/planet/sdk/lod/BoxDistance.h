// The distance from a point to a box, the same to the bit as ZMath::Box3f::distanceTo:
// 0 inside; else the segment from the point to the box's centre is clipped by the
// box's slabs, the face it enters through is the one whose axis holds the entry point
// farthest out in half-extents, and the distance is that to the face's edge on the
// point's side, or straight to the face when the point lies over it. Worked out in
// place, with the same operations on each axis, the three axes in the lanes of one
// register: the segment's length, direction and reciprocal direction once, and no
// second segment made for the clipped part, whose start (the entry point) is all the
// distance needs.
//
//     const float distance = HV::boxDistance(box, camera);
#pragma once

#include <math.h>
#include <emmintrin.h>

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

    // x, y and z in lanes 0 to 2 (lane 3 is 0 and never read): each lane does what
    // the one-axis-at-a-time code does on its axis.
    const __m128 point = _mm_setr_ps(p.x, p.y, p.z, 0.0f);
    const __m128 low = _mm_setr_ps(min.x, min.y, min.z, 0.0f);
    const __m128 high = _mm_setr_ps(max.x, max.y, max.z, 0.0f);
    const __m128 zero = _mm_setzero_ps();
    const __m128 sum = _mm_add_ps(low, high);

    // The segment from the point to the centre, as a ray of two points of w 1 has it:
    // its squared length sums the lanes as (x^2 + w^2) + (y^2 + z^2), w being 0.
    const __m128 delta = _mm_sub_ps(_mm_mul_ps(sum, _mm_set1_ps(0.5f)), point);
    float d[4];
    _mm_storeu_ps(d, delta);
    const float squared = (d[0] * d[0] + 0.0f) + (d[1] * d[1] + d[2] * d[2]);
    const float length = sqrtf(squared);
    const __m128 direction = length > 0.0f ? _mm_div_ps(delta, _mm_set1_ps(length)) : delta;

    // The slab test, from 0 to the segment's length. The greatest float stands for the
    // reciprocal of a zero component; where the reciprocal is that large, the segment
    // runs level with the slab: it misses the box if it starts in one of the slab's
    // planes, and takes the reciprocal with the sign of the offset as its parameter.
    const __m128 greatest = _mm_set1_ps(ZMath::kFloatMax);
    const __m128 signBit = _mm_set1_ps(-0.0f);
    const __m128 reciprocal =
        _mm_or_ps(_mm_and_ps(_mm_cmpeq_ps(direction, zero), greatest),
                  _mm_andnot_ps(_mm_cmpeq_ps(direction, zero), _mm_div_ps(_mm_set1_ps(1.0f), direction)));
    const __m128 level = _mm_cmpeq_ps(_mm_andnot_ps(signBit, reciprocal), greatest);
    const __m128 toLow = _mm_sub_ps(low, point);
    const __m128 toHigh = _mm_sub_ps(high, point);
    if (_mm_movemask_ps(_mm_and_ps(level, _mm_or_ps(_mm_cmpeq_ps(toLow, zero), _mm_cmpeq_ps(toHigh, zero)))) & 7)
        return ZMath::kFloatMax;
    const auto parameter = [&](__m128 offset) {
        const __m128 away = _mm_xor_ps(reciprocal, _mm_and_ps(_mm_cmplt_ps(offset, zero), signBit));
        return _mm_or_ps(_mm_and_ps(level, away), _mm_andnot_ps(level, _mm_mul_ps(offset, reciprocal)));
    };
    const __m128 t0 = parameter(toLow);
    const __m128 t1 = parameter(toHigh);
    // The smaller of the two as ZMath::min picks it (t0 when t0 - t1 < 0, else t1),
    // the larger as ZMath::max does (t1 then, else t0).
    const __m128 first = _mm_cmplt_ps(_mm_sub_ps(t0, t1), zero);
    float near[4], far[4];
    _mm_storeu_ps(near, _mm_or_ps(_mm_and_ps(first, t0), _mm_andnot_ps(first, t1)));
    _mm_storeu_ps(far, _mm_or_ps(_mm_and_ps(first, t1), _mm_andnot_ps(first, t0)));
    float tnear = 0.0f;
    float tfar = length;
    for (int axis = 0; axis < 3; ++axis) {
        if (far[axis] < tfar) {
            tfar = far[axis];
            if (tfar < 0.0f)
                return ZMath::kFloatMax;
        }
        if (near[axis] > tnear)
            tnear = near[axis];
        if (tfar - tnear < 0.0f)
            return ZMath::kFloatMax;
    }
    const __m128 entry = _mm_add_ps(point, _mm_mul_ps(direction, _mm_set1_ps(tnear)));
    float e[4];
    _mm_storeu_ps(e, entry);

    // The offsets of the entry point from the centre, in half-extents.
    float offsets[4];
    _mm_storeu_ps(offsets, _mm_div_ps(_mm_andnot_ps(signBit, _mm_sub_ps(_mm_mul_ps(_mm_set1_ps(2.0f), entry), sum)),
                                      _mm_sub_ps(high, low)));

    // The face axis: the one of the largest offset; a later axis wins only when
    // strictly larger.
    int face = 0;
    float largest = offsets[0];
    for (int axis = 1; axis < 3; ++axis) {
        if (offsets[axis] > largest) {
            face = axis;
            largest = offsets[axis];
        }
    }
    const int a1 = face == 0 ? 1 : 0;
    const int a2 = face == 2 ? 1 : 2;

    // The distance to the edge of the face on p's side of axis `across`, spanning
    // `along`: the edge runs from `from` to `to`, which lie in the face's plane at
    // the entry point, on the bound of `across` on p's side, and at the low and the
    // high bound of `along`. The dot product and the squared lengths add their terms
    // as the vectors do, (y + x) + z and (x + y) + z.
    const __m128i lane = _mm_setr_epi32(0, 1, 2, 3);
    const __m128 side =
        _mm_or_ps(_mm_and_ps(_mm_cmpgt_ps(point, high), high), _mm_andnot_ps(_mm_cmpgt_ps(point, high), low));
    const auto edgeDistance = [&](int across) {
        const __m128 onFace = _mm_castsi128_ps(_mm_cmpeq_epi32(lane, _mm_set1_epi32(face)));
        const __m128 onSide = _mm_castsi128_ps(_mm_cmpeq_epi32(lane, _mm_set1_epi32(across)));
        const auto select = [](__m128 mask, __m128 a, __m128 b) {
            return _mm_or_ps(_mm_and_ps(mask, a), _mm_andnot_ps(mask, b));
        };
        const __m128 from = select(onFace, entry, select(onSide, side, low));
        const __m128 to = select(onFace, entry, select(onSide, side, high));
        const __m128 edge = _mm_sub_ps(to, from);
        float products[4], squares[4];
        _mm_storeu_ps(products, _mm_mul_ps(_mm_sub_ps(point, from), edge));
        _mm_storeu_ps(squares, _mm_mul_ps(edge, edge));
        const float dot = (products[1] + products[0]) + products[2];
        const float t = ZMath::clamp(dot / ((squares[0] + squares[1]) + squares[2]), 0.0f, 1.0f);
        const __m128 away = _mm_sub_ps(point, _mm_add_ps(from, _mm_mul_ps(edge, _mm_set1_ps(t))));
        float a[4];
        _mm_storeu_ps(a, _mm_mul_ps(away, away));
        const float squared = (a[0] + a[1]) + a[2];
        return squared > 0.0f ? sqrtf(squared) : squared;
    };
    if (p[a1] > max[a1] || p[a1] < min[a1])
        return edgeDistance(a1);
    if (p[a2] > max[a2] || p[a2] < min[a2])
        return edgeDistance(a2);
    return ZMath::abs(e[face] - p[face]);
}

} // namespace HV
