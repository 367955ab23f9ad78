// The box a node's centroid-relative box becomes under a matrix, the same box to the
// bit as ZMath::Box3f::transform under that matrix with the translation as its last
// row, from six products and four sums per corner of the result in place of eight
// transformed corners. Each coordinate of a corner is ((x + y) + z) + translation, x,
// y and z the products of one of the box's bounds with a row; a rounded sum never
// falls when one of its terms grows, so the lowest corner is the sum of the smaller
// products and the highest that of the larger ones.
//
//     const ZMath::Box3f world = HV::boxUnderRows(relative, matrix, centroid * matrix);
#pragma once

#include <emmintrin.h>

#include "zmath/Box.h"
#include "zmath/Matrix.h"
#include "zmath/Vec4f.h"

namespace HV {

inline ZMath::Box3f boxUnderRows(const ZMath::Box3f& box, const ZMath::Matrix4f& rows, const ZMath::Vec4f& translation)
{
    const __m128 x0 = _mm_mul_ps(_mm_set1_ps(box.min.x), rows[0].m);
    const __m128 x1 = _mm_mul_ps(_mm_set1_ps(box.max.x), rows[0].m);
    const __m128 y0 = _mm_mul_ps(_mm_set1_ps(box.min.y), rows[1].m);
    const __m128 y1 = _mm_mul_ps(_mm_set1_ps(box.max.y), rows[1].m);
    const __m128 z0 = _mm_mul_ps(_mm_set1_ps(box.min.z), rows[2].m);
    const __m128 z1 = _mm_mul_ps(_mm_set1_ps(box.max.z), rows[2].m);
    const __m128 low =
        _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_min_ps(x0, x1), _mm_min_ps(y0, y1)), _mm_min_ps(z0, z1)), translation.m);
    const __m128 high =
        _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_max_ps(x0, x1), _mm_max_ps(y0, y1)), _mm_max_ps(z0, z1)), translation.m);
    return ZMath::Box3f(ZMath::Vec4f(low).xyz(), ZMath::Vec4f(high).xyz());
}

} // namespace HV
