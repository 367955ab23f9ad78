#include "zmath/Color.h"

#include <emmintrin.h>

namespace ZMath {

namespace {

// The float nearest to 1/255.
const float kByteScale = std::bit_cast<float>(0x3B808081u);

// (red, green, blue, alpha) <-> (blue, green, red, alpha): the memory order of the
// packed value.
inline __m128 swapRedBlue(__m128 v)
{
    return _mm_shuffle_ps(v, v, _MM_SHUFFLE(3, 0, 1, 2));
}

} // namespace

Color4b::operator Vec4f() const
{
    __m128i zero = _mm_setzero_si128();
    __m128i bytes = _mm_cvtsi32_si128(static_cast<int>(mValue));
    __m128i lanes = _mm_unpacklo_epi16(_mm_unpacklo_epi8(bytes, zero), zero); // b, g, r, a
    __m128 rgba = swapRedBlue(_mm_cvtepi32_ps(lanes));
    return Vec4f(_mm_mul_ps(rgba, _mm_set1_ps(kByteScale)));
}

unsigned int Color4b::pack(const Vec4f& rgba)
{
    // Convert with the current rounding mode (to nearest, ties to even); NaN and
    // out-of-range values become 0x80000000, which saturates to 0.
    __m128i lanes = _mm_cvtps_epi32(swapRedBlue(_mm_mul_ps(rgba.m, _mm_set1_ps(255.0f))));
    __m128i words = _mm_packs_epi32(lanes, lanes);
    __m128i bytes = _mm_packus_epi16(words, words);
    return static_cast<unsigned int>(_mm_cvtsi128_si32(bytes));
}

unsigned int Color4b::pack(unsigned int r, unsigned int g, unsigned int b, unsigned int a)
{
    auto saturate = [](unsigned int value) { return value < 255u ? value : 255u; };
    return (saturate(a) << 24) | (saturate(r) << 16) | (saturate(g) << 8) | saturate(b);
}

Color4b operator+(const Color4b& a, const Color4b& b)
{
    return Color4b(Color4b::pack(Vec4f(a) + Vec4f(b)));
}

Color4b operator-(const Color4b& a, const Color4b& b)
{
    return Color4b(Color4b::pack(Vec4f(a) - Vec4f(b)));
}

Color4b operator-(float s, const Color4b& c)
{
    return Color4b(Color4b::pack(Vec4f(s) - Vec4f(c)));
}

Color4b operator*(const Color4b& a, const Color4b& b)
{
    return Color4b(Color4b::pack(Vec4f(a) * Vec4f(b)));
}

Color4b operator*(const Color4b& c, float s)
{
    return Color4b(Color4b::pack(s * Vec4f(c)));
}

Color4b operator*(float s, const Color4b& c)
{
    return Color4b(Color4b::pack(s * Vec4f(c)));
}

Color4b interpolate(float t, const Color4b& a, const Color4b& b)
{
    return Color4b(Color4b::pack(lerp(Vec4f(a), Vec4f(b), t)));
}

} // namespace ZMath
