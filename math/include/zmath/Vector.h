// The small packed vector types: Vec2, Vec3 and Vec4 of any component type, and the
// two-dimensional box Box2.
//
// Vec3<float> is the point and direction type of every interface that does not use
// the aligned four-float Vec4f (Vec4f.h). It compares by difference: two vectors are
// equal when every single-precision difference a - b has the bit pattern of +0. For
// finite values that is ordinary equality; an infinite or NaN component never equals
// anything, and -0 on the left against +0 on the right counts as different.
//
// Default constructors leave the components uninitialised.
#pragma once

#include "zmath/Scalar.h"

namespace ZMath {

template <typename T>
struct Vec2 {
    T x, y;

    Vec2() = default;
    constexpr Vec2(T x_, T y_) : x(x_), y(y_) {}
    constexpr explicit Vec2(T value) : x(value), y(value) {}
    // Converts both values (for example integer pairs to float).
    template <typename U>
    constexpr explicit Vec2(const Vec2<U>& other) : x(static_cast<T>(other.x)), y(static_cast<T>(other.y))
    {}

    Vec2& operator+=(const Vec2& other)
    {
        x += other.x;
        y += other.y;
        return *this;
    }
    Vec2& operator-=(const Vec2& other)
    {
        x -= other.x;
        y -= other.y;
        return *this;
    }
    Vec2& operator*=(T factor)
    {
        x *= factor;
        y *= factor;
        return *this;
    }
    bool operator==(const Vec2& other) const { return x == other.x && y == other.y; }
};

template <typename T>
inline Vec2<T> operator+(const Vec2<T>& a, const Vec2<T>& b)
{
    return Vec2<T>(a.x + b.x, a.y + b.y);
}
template <typename T>
inline Vec2<T> operator-(const Vec2<T>& a, const Vec2<T>& b)
{
    return Vec2<T>(a.x - b.x, a.y - b.y);
}

// Three packed components. The generic form carries data only (for example the red,
// green and blue bytes of Vec3<unsigned char>); Vec3<float> below has the arithmetic.
template <typename T>
struct Vec3 {
    T x, y, z;

    Vec3() = default;
    constexpr Vec3(T x_, T y_, T z_) : x(x_), y(y_), z(z_) {}
    constexpr explicit Vec3(T value) : x(value), y(value), z(value) {}
};

// The float vector may be viewed inside the aligned four-float types (the first three
// lanes of a Vec4f, the rows of a Matrix4f), so accesses through it may alias floats.
template <>
struct __attribute__((__may_alias__)) Vec3<float> {
    float x, y, z;

    Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr explicit Vec3(float value) : x(value), y(value), z(value) {}

    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    const float& operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    void setZero() { x = y = z = 0.0f; }
    bool isFinite() const { return ZMath::isFinite(x) && ZMath::isFinite(y) && ZMath::isFinite(z); }

    // (x^2 + y^2) + z^2
    float squaredLength() const { return (x * x + y * y) + z * z; }
    // The square root of the squared length when that is greater than 0, else the
    // squared length itself (0 stays 0, NaN stays NaN).
    float length() const
    {
        float squared = squaredLength();
        return squared > 0.0f ? std::sqrt(squared) : squared;
    }

    Vec3& operator+=(const Vec3& other)
    {
        x += other.x;
        y += other.y;
        z += other.z;
        return *this;
    }
    Vec3& operator-=(const Vec3& other)
    {
        x -= other.x;
        y -= other.y;
        z -= other.z;
        return *this;
    }
    Vec3& operator*=(float factor)
    {
        x *= factor;
        y *= factor;
        z *= factor;
        return *this;
    }
    // One reciprocal, then three products.
    Vec3& operator/=(float divisor)
    {
        float r = 1.0f / divisor;
        x *= r;
        y *= r;
        z *= r;
        return *this;
    }
};

inline bool operator==(const Vec3<float>& a, const Vec3<float>& b)
{
    return (floatBits(a.x - b.x) | floatBits(a.y - b.y) | floatBits(a.z - b.z)) == 0;
}
inline bool operator!=(const Vec3<float>& a, const Vec3<float>& b)
{
    return !(a == b);
}

inline Vec3<float> operator+(const Vec3<float>& a, const Vec3<float>& b)
{
    return Vec3<float>(a.x + b.x, a.y + b.y, a.z + b.z);
}
inline Vec3<float> operator-(const Vec3<float>& a, const Vec3<float>& b)
{
    return Vec3<float>(a.x - b.x, a.y - b.y, a.z - b.z);
}
// Each component -0 - c.
inline Vec3<float> operator-(const Vec3<float>& v)
{
    return Vec3<float>(-0.0f - v.x, -0.0f - v.y, -0.0f - v.z);
}
inline Vec3<float> operator*(const Vec3<float>& v, float factor)
{
    return Vec3<float>(v.x * factor, v.y * factor, v.z * factor);
}
inline Vec3<float> operator*(float factor, const Vec3<float>& v)
{
    return v * factor;
}
// Component products.
inline Vec3<float> operator*(const Vec3<float>& a, const Vec3<float>& b)
{
    return Vec3<float>(a.x * b.x, a.y * b.y, a.z * b.z);
}
inline Vec3<float> operator/(const Vec3<float>& v, float divisor)
{
    return Vec3<float>(v.x / divisor, v.y / divisor, v.z / divisor);
}

// (ay*by + ax*bx) + az*bz
inline float dot(const Vec3<float>& a, const Vec3<float>& b)
{
    return (a.y * b.y + a.x * b.x) + a.z * b.z;
}

inline Vec3<float> cross(const Vec3<float>& a, const Vec3<float>& b)
{
    return Vec3<float>(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

// out = v * invSqrtf(squared length): a zero vector stays (0, 0, 0). out may be v.
inline void normalize(Vec3<float>& out, const Vec3<float>& v)
{
    out = v * invSqrtf(v.squaredLength());
}

inline float squaredDistance(const Vec3<float>& a, const Vec3<float>& b)
{
    return (a - b).squaredLength();
}
inline float distance(const Vec3<float>& a, const Vec3<float>& b)
{
    return (a - b).length();
}

// Component minimum and maximum by the difference rule (Scalar.h).
inline Vec3<float> min(const Vec3<float>& a, const Vec3<float>& b)
{
    return Vec3<float>(min(a.x, b.x), min(a.y, b.y), min(a.z, b.z));
}
inline Vec3<float> max(const Vec3<float>& a, const Vec3<float>& b)
{
    return Vec3<float>(max(a.x, b.x), max(a.y, b.y), max(a.z, b.z));
}
// Component maximum of v and -v.
inline Vec3<float> abs(const Vec3<float>& v)
{
    return max(v, -v);
}

// True when a <= b in all three components.
inline bool operator<=(const Vec3<float>& a, const Vec3<float>& b)
{
    return a.x <= b.x && a.y <= b.y && a.z <= b.z;
}

// Four packed components: red, green, blue, alpha for the colour forms
// Vec4<unsigned char> and Vec4<unsigned int>.
template <typename T>
struct Vec4 {
    T x, y, z, w;

    Vec4() = default;
    constexpr Vec4(T x_, T y_, T z_, T w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr explicit Vec4(T value) : x(value), y(value), z(value), w(value) {}
};

// A two-dimensional box: the minimum corner, then the maximum corner.
template <typename T>
struct Box2 {
    Vec2<T> min;
    Vec2<T> max;

    Box2() = default;
    constexpr Box2(T minX, T minY, T maxX, T maxY) : min(minX, minY), max(maxX, maxY) {}

    T width() const { return max.x - min.x; }
    T height() const { return max.y - min.y; }
};

using Box2f = Box2<float>;

static_assert(sizeof(Vec2<float>) == 8);
static_assert(sizeof(Vec3<float>) == 12 && alignof(Vec3<float>) == 4);
static_assert(sizeof(Vec3<unsigned char>) == 3);
static_assert(sizeof(Vec4<unsigned char>) == 4);
static_assert(sizeof(Box2f) == 16);

} // namespace ZMath
