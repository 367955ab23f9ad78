// The aligned four-float vector: x, y, z, w in one 16-byte aligned SIMD value.
//
// A point carried in a Vec4f has w = 1, a direction w = 0. Every operation works on
// the four lanes at once, as single SSE instructions without branches. Unlike
// Vec3<float>, Vec4f compares lanes as floats (+0 equals -0, NaN equals nothing).
#pragma once

#include <emmintrin.h>

#include "zmath/Vector.h"

namespace ZMath {

struct alignas(16) Vec4f {
    union {
        __m128 m;
        struct {
            float x, y, z, w;
        };
    };

    Vec4f() = default;
    constexpr Vec4f(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr explicit Vec4f(float value) : x(value), y(value), z(value), w(value) {}
    constexpr Vec4f(const Vec3<float>& v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}
    // The point (x, y, z, 1).
    constexpr explicit Vec4f(const Vec3<float>& v) : x(v.x), y(v.y), z(v.z), w(1.0f) {}
    explicit Vec4f(__m128 value) : m(value) {}

    // Lane 0-3, without range check.
    float& operator[](int lane) { return reinterpret_cast<float*>(&m)[lane]; }
    float operator[](int lane) const { return reinterpret_cast<const float*>(&m)[lane]; }

    // The first three lanes.
    Vec3<float>& xyz() { return reinterpret_cast<Vec3<float>&>(m); }
    const Vec3<float>& xyz() const { return reinterpret_cast<const Vec3<float>&>(m); }

    __m128 get() const { return m; }
    void set(__m128 value) { m = value; }
    operator __m128() const { return m; }
    Vec4f& operator=(__m128 value)
    {
        m = value;
        return *this;
    }

    Vec4f& operator+=(const Vec4f& other)
    {
        m = _mm_add_ps(m, other.m);
        return *this;
    }
    Vec4f& operator-=(const Vec4f& other)
    {
        m = _mm_sub_ps(m, other.m);
        return *this;
    }
    Vec4f& operator*=(const Vec4f& other)
    {
        m = _mm_mul_ps(m, other.m);
        return *this;
    }
    Vec4f& operator*=(float factor)
    {
        m = _mm_mul_ps(m, _mm_set1_ps(factor));
        return *this;
    }

    // Square root of the four-lane dot product with itself.
    float length() const;
    // All four lanes finite.
    bool isFinite() const;
};

// Four copies of one lane.
template <int lane>
inline Vec4f broadcast(const Vec4f& v)
{
    static_assert(lane >= 0 && lane < 4);
    return Vec4f(_mm_shuffle_ps(v.m, v.m, _MM_SHUFFLE(lane, lane, lane, lane)));
}

inline Vec4f operator+(const Vec4f& a, const Vec4f& b)
{
    return Vec4f(_mm_add_ps(a.m, b.m));
}
inline Vec4f operator-(const Vec4f& a, const Vec4f& b)
{
    return Vec4f(_mm_sub_ps(a.m, b.m));
}
inline Vec4f operator*(const Vec4f& a, const Vec4f& b)
{
    return Vec4f(_mm_mul_ps(a.m, b.m));
}
inline Vec4f operator/(const Vec4f& a, const Vec4f& b)
{
    return Vec4f(_mm_div_ps(a.m, b.m));
}
inline Vec4f operator*(const Vec4f& v, float factor)
{
    return Vec4f(_mm_mul_ps(v.m, _mm_set1_ps(factor)));
}
inline Vec4f operator*(float factor, const Vec4f& v)
{
    return Vec4f(_mm_mul_ps(_mm_set1_ps(factor), v.m));
}
inline Vec4f operator/(const Vec4f& v, float divisor)
{
    return Vec4f(_mm_div_ps(v.m, _mm_set1_ps(divisor)));
}
// 0 - lane.
inline Vec4f operator-(const Vec4f& v)
{
    return Vec4f(_mm_sub_ps(_mm_setzero_ps(), v.m));
}
// 1 / lane.
inline Vec4f reciprocal(const Vec4f& v)
{
    return Vec4f(_mm_div_ps(_mm_set1_ps(1.0f), v.m));
}
// Every lane with its sign bit cleared.
inline Vec4f abs(const Vec4f& v)
{
    return Vec4f(_mm_and_ps(v.m, _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF))));
}

// The four-lane dot product, added as (p0 + p3) + (p1 + p2), in every lane.
inline __m128 dotLanes(__m128 a, __m128 b)
{
    __m128 p = _mm_mul_ps(a, b);
    __m128 s = _mm_add_ps(p, _mm_shuffle_ps(p, p, _MM_SHUFFLE(0, 1, 2, 3))); // p0+p3, p1+p2, p2+p1, p3+p0
    return _mm_add_ps(s, _mm_shuffle_ps(s, s, _MM_SHUFFLE(2, 3, 0, 1)));
}
inline float dot(const Vec4f& a, const Vec4f& b)
{
    return _mm_cvtss_f32(dotLanes(a.m, b.m));
}

inline float Vec4f::length() const
{
    return std::sqrt(dot(*this, *this));
}

// Cross product of the xyz lanes; w = aw*bw - aw*bw (0 for finite w).
inline Vec4f cross(const Vec4f& a, const Vec4f& b)
{
    __m128 aYZX = _mm_shuffle_ps(a.m, a.m, _MM_SHUFFLE(3, 0, 2, 1));
    __m128 bZXY = _mm_shuffle_ps(b.m, b.m, _MM_SHUFFLE(3, 1, 0, 2));
    __m128 aZXY = _mm_shuffle_ps(a.m, a.m, _MM_SHUFFLE(3, 1, 0, 2));
    __m128 bYZX = _mm_shuffle_ps(b.m, b.m, _MM_SHUFFLE(3, 0, 2, 1));
    return Vec4f(_mm_sub_ps(_mm_mul_ps(aYZX, bZXY), _mm_mul_ps(aZXY, bYZX)));
}

// v scaled by the reciprocal square root estimate of its squared length refined by
// one Newton step, r' = r * (3 - l*r*r) * 0.5. A zero vector gives NaN lanes.
inline Vec4f normalize(const Vec4f& v)
{
    __m128 l = dotLanes(v.m, v.m);
    __m128 r = _mm_rsqrt_ps(l);
    __m128 refined =
        _mm_mul_ps(_mm_mul_ps(r, _mm_sub_ps(_mm_set1_ps(3.0f), _mm_mul_ps(_mm_mul_ps(l, r), r))), _mm_set1_ps(0.5f));
    return Vec4f(_mm_mul_ps(v.m, refined));
}

// (b - a) * t + a
inline Vec4f lerp(const Vec4f& a, const Vec4f& b, float t)
{
    return Vec4f(_mm_add_ps(_mm_mul_ps(_mm_sub_ps(b.m, a.m), _mm_set1_ps(t)), a.m));
}

inline Vec4f min(const Vec4f& a, const Vec4f& b)
{
    return Vec4f(_mm_min_ps(a.m, b.m));
}
inline Vec4f max(const Vec4f& a, const Vec4f& b)
{
    return Vec4f(_mm_max_ps(a.m, b.m));
}

inline bool operator==(const Vec4f& a, const Vec4f& b)
{
    return _mm_movemask_ps(_mm_cmpeq_ps(a.m, b.m)) == 0xF;
}
inline bool operator!=(const Vec4f& a, const Vec4f& b)
{
    return _mm_movemask_ps(_mm_cmpneq_ps(a.m, b.m)) != 0;
}
inline bool operator<(const Vec4f& a, const Vec4f& b)
{
    return _mm_movemask_ps(_mm_cmplt_ps(a.m, b.m)) == 0xF;
}
inline bool operator>(const Vec4f& a, const Vec4f& b)
{
    return _mm_movemask_ps(_mm_cmpgt_ps(a.m, b.m)) == 0xF;
}
inline bool operator<=(const Vec4f& a, const Vec4f& b)
{
    return _mm_movemask_ps(_mm_cmple_ps(a.m, b.m)) == 0xF;
}
inline bool operator>=(const Vec4f& a, const Vec4f& b)
{
    return _mm_movemask_ps(_mm_cmpge_ps(a.m, b.m)) == 0xF;
}

inline bool Vec4f::isFinite() const
{
    __m128i exponent = _mm_set1_epi32(0x7F800000);
    __m128i bits = _mm_and_si128(_mm_castps_si128(m), exponent);
    return _mm_movemask_epi8(_mm_cmpeq_epi32(bits, exponent)) == 0;
}

// Transposes four vectors in place, taken as the rows of a 4x4 block.
inline void transpose(Vec4f& r0, Vec4f& r1, Vec4f& r2, Vec4f& r3)
{
    _MM_TRANSPOSE4_PS(r0.m, r1.m, r2.m, r3.m);
}

static_assert(sizeof(Vec4f) == 16 && alignof(Vec4f) == 16);

} // namespace ZMath
