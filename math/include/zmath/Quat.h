// Rotations as quaternions (x, y, z, w): (x, y, z) the vector part, w the scalar
// part, 16-byte aligned like a Vec4f. A rotation by angle a about the unit axis n is
// (n*sin(a/2), cos(a/2)); the identity is (0, 0, 0, 1). Products are Hamilton
// products; the rotation matrix is the row-vector matrix of Matrix.h. Operations that
// expect a rotation expect a unit quaternion; none normalises unless it says so.
#pragma once

#include "zmath/Matrix.h"

namespace ZMath {

class ZMATH_API Quat4f {
public:
    union {
        __m128 m;
        struct {
            float x, y, z, w;
        };
    };

    Quat4f() = default;
    constexpr explicit Quat4f(float v) : x(v), y(v), z(v), w(v) {}
    constexpr Quat4f(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    explicit Quat4f(const Vec4f& v) : m(v.m) {}
    // setRotation(axis, angle); the four-float form uses the first three components.
    Quat4f(const Vec3<float>& axis, float angle) { setRotation(axis, angle); }
    Quat4f(const Vec4f& axis, float angle) { setRotation(axis.xyz(), angle); }
    // The rotation by |v| radians about v / |v|; the identity when |v| < 0.001.
    explicit Quat4f(const Vec3<float>& rotation);
    // setMatrix(m, false).
    explicit Quat4f(const Matrix3f& m) { setMatrix(m, false); }
    // setMatrix of the upper-left 3x3 of m.
    Quat4f(const Matrix4f& m, bool normalise) { setMatrix(Matrix3f(m), normalise); }
    // setRotation(direction, up).
    Quat4f(const Vec3<float>& direction, const Vec3<float>& up) { setRotation(direction, up); }

    // The four components as a Vec4f.
    Vec4f vec() const { return Vec4f(m); }

    void setIdentity() { *this = Quat4f(0.0f, 0.0f, 0.0f, 1.0f); }
    // The shared (0, 0, 0, 1).
    static const Quat4f& identity();
    // x = 0 and w = 1 (for a unit quaternion that already implies the identity).
    bool isIdentity() const { return x == 0.0f && w == 1.0f; }

    // (axis*sin(angle/2), cos(angle/2)); the axis is not normalised.
    void setRotation(const Vec3<float>& axis, float angle);
    // The rotation of the frame Matrix3f::setRotation(direction, up).
    void setRotation(const Vec3<float>& direction, const Vec3<float>& up);
    // this = this (x) rotation(axis, angle).
    void addRotation(const Vec3<float>& axis, float angle);
    // The rotation of a rotation matrix; with `normalise` the matrix is first scaled by
    // 1 / |row 0|. For any unit u, setMatrix of u's matrix gives u or -u.
    void setMatrix(const Matrix3f& m, bool normalise);

    // this = a (x) b; this may be a or b.
    void product(const Quat4f& a, const Quat4f& b);
    // this = this (x) r.
    void product(const Quat4f& r) { product(*this, r); }
    Quat4f& operator*=(const Quat4f& r)
    {
        product(*this, r);
        return *this;
    }
    // this = r (x) this.
    void inverseProduct(const Quat4f& r) { product(r, *this); }
    Quat4f& operator*=(float s)
    {
        m = _mm_mul_ps(m, _mm_set1_ps(s));
        return *this;
    }

    // (-x, -y, -z, w): the inverse of a unit quaternion.
    Quat4f invert() const { return Quat4f(-x, -y, -z, w); }
    // 2*acos(w) radians, w clamped to [-1, 1] (0 to 2*pi).
    float angle() const;
    // (x, y, z) normalised; (0, 0, 0) stays (0, 0, 0).
    void getAxis(Vec3<float>& out) const;
    Vec3<float> axis() const;
    // The rotated z axis.
    void getDirection(Vec3<float>& out) const;
    Vec3<float> direction() const;
    // The rotated y axis.
    void getUpVector(Vec3<float>& out) const;
    Vec3<float> up() const;

    // Same rotation within the tolerance: the direction rows and the up rows of both
    // rotation matrices have dot products d with |1 - d| < tolerance/2. A quaternion
    // equals its negation.
    bool equals(const Quat4f& other, float tolerance) const;
};

// (1 - t)*a + t'*b with t' = t, its sign flipped when the dot product a.b has its
// sign bit set (the shorter way); the result is not normalised.
ZMATH_API Quat4f interpolate(float t, const Quat4f& a, const Quat4f& b);
// Spherical interpolation along the shorter arc. t < 0.001 gives a, 1 - t < 0.001
// gives b, and an arc shorter than 0.001 (sine) gives a.
ZMATH_API Quat4f sInterpolate(float t, const Quat4f& a, const Quat4f& b);

static_assert(sizeof(Quat4f) == 16 && alignof(Quat4f) == 16);

} // namespace ZMath
