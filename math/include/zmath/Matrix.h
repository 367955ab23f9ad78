// Rotation and transform matrices, row-vector convention.
//
// A point p transforms as p' = x*row0 + y*row1 + z*row2 + row3 (w taken as 1), a
// direction without row3; a product a*b applies a first, then b. The rows are named by
// their role: row 0 side, row 1 up, row 2 direction, row 3 position. For a rotation,
// side, up and direction are the images of the x, y and z axes.
//
// Matrix3f: nine floats, three Vec3<float> rows; compares by difference (Vector.h).
// Its product, transpose and invert read every source element before writing, so the
// destination may be a source.
// Matrix4f: sixteen floats, four aligned Vec4f rows; compares lanes as floats. Every
// 4x4 operation reads what it needs before writing, so its destination may be a source.
// Heap matrices are made with the class's allocator forms of operator new:
//     ZMath::Matrix4f* m = new (ZUtils::CAllocator::theAllocator()) ZMath::Matrix4f(...);
//     delete m;   // returns the block to the process allocator
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "zmath/Vec4f.h"

namespace ZUtils {
class Allocator;
}

namespace ZMath {

class Quat4f;
class Box3f;

// Result of Matrix4f::visible.
enum Visibility : int32_t {
    Outside = 0,
    Partial = 1,
    Inside = 2,
};

class Matrix4f;

class ZMATH_API Matrix3f {
public:
    Matrix3f() = default;
    constexpr Matrix3f(const Vec3<float>& side, const Vec3<float>& up, const Vec3<float>& direction)
        : mRows{side, up, direction}
    {}
    // The upper-left 3x3 of a 4x4 matrix.
    explicit Matrix3f(const Matrix4f& m);
    // The rotation matrix of a quaternion (setRotation).
    explicit Matrix3f(const Quat4f& rotation);

    Vec3<float>& operator[](int row) { return mRows[row]; }
    const Vec3<float>& operator[](int row) const { return mRows[row]; }
    const Vec3<float>& side() const { return mRows[0]; }
    const Vec3<float>& up() const { return mRows[1]; }
    const Vec3<float>& direction() const { return mRows[2]; }

    void setIdentity() { *this = identity; }

    // 1 when all nine elements are equal by difference, else 0.
    int operator==(const Matrix3f& other) const;
    bool isFinite() const;

    // Element by element.
    void add(const Matrix3f& a, const Matrix3f& b);
    void subtract(const Matrix3f& a, const Matrix3f& b);
    // this = a*b: this[i][j] = a[i][0]*b[0][j] + a[i][1]*b[1][j] + a[i][2]*b[2][j].
    void product(const Matrix3f& a, const Matrix3f& b);
    // this = this*m.
    Matrix3f& operator*=(const Matrix3f& m);
    void transpose(const Matrix3f& m);
    // The inverse by cofactors. A matrix with determinant 0 leaves this unchanged.
    void invert(const Matrix3f& m);

    // The frame whose direction row is `direction` normalised and whose up row is `up`
    // made perpendicular to it and normalised; side = up x direction. `up` must not
    // be parallel to `direction`. (0,0,1) with (0,1,0) gives the identity.
    void setRotation(const Vec3<float>& direction, const Vec3<float>& up);
    // Right-handed rotation by `angle` radians about `axis`, which is used as given
    // (a non-unit axis gives a matrix that is not a rotation).
    void setRotation(const Vec3<float>& axis, float angle);
    // The rotation matrix of a quaternion (not normalised first).
    void setRotation(const Quat4f& rotation);

    // Filled with the identity when the library loads.
    static const Matrix3f identity;

private:
    Vec3<float> mRows[3];
};

class ZMATH_API Matrix4f {
public:
    Matrix4f() = default;
    constexpr Matrix4f(const Vec4f& r0, const Vec4f& r1, const Vec4f& r2, const Vec4f& r3) : mRows{r0, r1, r2, r3} {}

    Vec4f& operator[](unsigned int row) { return mRows[row]; }
    const Vec4f& operator[](unsigned int row) const { return mRows[row]; }
    const Vec3<float>& side() const { return mRows[0].xyz(); }
    const Vec3<float>& up() const { return mRows[1].xyz(); }
    const Vec3<float>& direction() const { return mRows[2].xyz(); }
    const Vec3<float>& position() const { return mRows[3].xyz(); }

    // w column = (0, 0, 0, 1).
    void clearW();
    void setIdentity() { *this = identity; }

    // 1 when all sixteen elements compare equal as floats, else 0.
    int operator==(const Matrix4f& other) const;
    // 1 when any element compares unequal, else 0.
    int operator!=(const Matrix4f& other) const;
    bool isFinite() const;

    // Row 3 = (p, 1).
    void setPosition(const Vec3<float>& p) { mRows[3] = Vec4f(p, 1.0f); }
    // Row 3 = (0, 0, 0, 1).
    void clearPosition() { mRows[3] = Vec4f(0.0f, 0.0f, 0.0f, 1.0f); }
    // Upper 3x3 = identity and w of rows 0-2 = 0; row 3 kept.
    void clearRotation();

    // The setRotation forms write rows 0-2 (with w = 0) and keep row 3.
    // The frame of Matrix3f::setRotation(direction, up), normalising with the
    // refined reciprocal square root estimate.
    void setRotation(const Vec3<float>& direction, const Vec3<float>& up);
    // Rotation by `angle` radians about `axis`, normalised first.
    void setRotation(const Vec3<float>& axis, float angle);
    void setRotation(const Quat4f& rotation);
    void setRotation(const Matrix3f& rotation);

    // Rows 0-2 (all four floats) times s.
    void applyScale(float s);
    // Row 0 times s.x, row 1 times s.y, row 2 times s.z (all four floats).
    void applyScale(const Vec3<float>& s);
    // Rows 0-2 = the rotation of the quaternion (w = 0) scaled by scale.x, .y, .z;
    // row 3 = position as given.
    void set(const Quat4f& rotation, const Vec4f& scale, const Vec4f& position);

    void transpose(const Matrix4f& m);
    void add(const Matrix4f& a, const Matrix4f& b);
    void subtract(const Matrix4f& a, const Matrix4f& b);
    // this = a*b.
    void product(const Matrix4f& a, const Matrix4f& b);
    // this = this*m.
    Matrix4f& operator*=(const Matrix4f& m);

    // invertAffine when the w column is exactly (0, 0, 0, 1), else invertGeneral.
    void invert(const Matrix4f& m);
    // The inverse of an affine matrix (its w column is taken as (0, 0, 0, 1)); a
    // singular upper 3x3 gives non-finite elements.
    void invertAffine(const Matrix4f& m);
    // The inverse of a rotation plus translation.
    void invertOrthonormal(const Matrix4f& m);
    // Gauss-Jordan inverse with partial pivoting. A singular matrix leaves this
    // unchanged and raises 0x80000003 "Can't invert matrix: in[c][c] == 0" in the
    // log category "math".
    void invertGeneral(const Matrix4f& m);

    // The box around the eight corners of `in` transformed as points (no division by
    // w). `out` may be `in`.
    void transform(const Box3f& in, Box3f& out) const;
    // How the box lies in the view of this view-projection matrix: its corners in
    // clip coordinates against rect (normalised device units) and 0 <= z <= w.
    Visibility visible(const Box3f& box, const Box2<float>& rect) const;

    static void* operator new(size_t, void* place) noexcept { return place; }
    // The allocator forms return null when no memory can be had (no matrix is then
    // constructed).
    static void* operator new(size_t size, ZUtils::Allocator* allocator) noexcept;
    static void* operator new(size_t size, ZUtils::Allocator* allocator, const char* name, const char* file,
                              unsigned int line) noexcept;
    static void operator delete(void*, void*) noexcept {}
    static void operator delete(void* block, ZUtils::Allocator* allocator);
    static void operator delete(void* block, ZUtils::Allocator* allocator, const char* name, const char* file,
                                unsigned int line);
    // Returns the block to the process allocator.
    static void operator delete(void* block);

    // Filled with the identity when the library loads.
    static const Matrix4f identity;

private:
    Vec4f mRows[4];
};

// x*row0 + y*row1 + z*row2 + w*row3.
inline Vec4f operator*(const Vec4f& v, const Matrix4f& m)
{
    __m128 sum = _mm_add_ps(_mm_mul_ps(broadcast<0>(v).m, m[0].m), _mm_mul_ps(broadcast<1>(v).m, m[1].m));
    sum = _mm_add_ps(sum, _mm_mul_ps(broadcast<2>(v).m, m[2].m));
    return Vec4f(_mm_add_ps(sum, _mm_mul_ps(broadcast<3>(v).m, m[3].m)));
}

static_assert(sizeof(Matrix3f) == 36 && alignof(Matrix3f) == 4);
static_assert(sizeof(Matrix4f) == 64 && alignof(Matrix4f) == 16);

} // namespace ZMath
