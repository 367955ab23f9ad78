/*
 * Derives a ray's unit direction and length from its two ends, and the reciprocal direction on
 * request.
 */
#include "zmath/Ray.h"

#include "zmath/Matrix.h"

namespace ZMath {

void Rayf::build(const Vec4f& start, const Vec4f& end)
{
    Vec4f delta = end - start;
    float length = std::sqrt(dot(delta, delta));
    mStart = start;
    mEnd = end;
    // Coinciding ends keep a zero direction, avoiding a division by zero.
    mDirection = length > 0.0f ? delta / length : delta;
    mInvDirection = Vec4f(0.0f);
    mLength = length;
}

const Vec4f& Rayf::_calculateInvDir() const
{
    // 1/d per component; a zero component (either sign) gives the greatest float.
    __m128 d = mDirection.m;
    __m128 zero = _mm_cmpeq_ps(d, _mm_setzero_ps());
    __m128 inverse = _mm_div_ps(_mm_set1_ps(1.0f), d);
    inverse = _mm_or_ps(_mm_and_ps(zero, _mm_set1_ps(kFloatMax)), _mm_andnot_ps(zero, inverse));
    mInvDirection = Vec4f(inverse);
    // A direction's w of 0 would otherwise come out as the greatest float.
    mInvDirection.w = 0.0f;
    return mInvDirection;
}

Rayf Rayf::transform(const Matrix4f& m) const
{
    return Rayf(mStart * m, mEnd * m);
}

} // namespace ZMath
