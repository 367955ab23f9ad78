// The eight corners of a box transformed as points by a row-vector matrix,
// x*row0 + y*row1 + z*row2 + row3, without division by w. Shared by the box
// transforms of Matrix4f and Box3f.
#pragma once

#include "zmath/Box.h"
#include "zmath/Matrix.h"

namespace ZMath {

inline void transformedCorners(const Box3f& box, const Matrix4f& m, __m128 corners[8])
{
    const __m128 xs[2] = {_mm_mul_ps(_mm_set1_ps(box.min.x), m[0].m), _mm_mul_ps(_mm_set1_ps(box.max.x), m[0].m)};
    const __m128 ys[2] = {_mm_mul_ps(_mm_set1_ps(box.min.y), m[1].m), _mm_mul_ps(_mm_set1_ps(box.max.y), m[1].m)};
    const __m128 zs[2] = {_mm_mul_ps(_mm_set1_ps(box.min.z), m[2].m), _mm_mul_ps(_mm_set1_ps(box.max.z), m[2].m)};
    for (int i = 0; i < 8; ++i) {
        __m128 xy = _mm_add_ps(xs[i & 1], ys[(i >> 1) & 1]);
        corners[i] = _mm_add_ps(_mm_add_ps(xy, zs[i >> 2]), m[3].m);
    }
}

} // namespace ZMath
