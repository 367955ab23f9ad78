/*
 * Builds, combines, inverts and applies 3x3 and 4x4 float matrices that act on row vectors, so in
 * a product a * b the effect of a comes first and a translation sits in row 3. Rotations and the
 * 3x3 inverse are worked out by shared helpers as plain three-component rows, which the 4x4 class
 * widens with w = 0. The general inverse takes any w column, while the affine and orthonormal ones
 * gain speed by assuming more about their input. Results are mostly formed in locals before being
 * stored, so a matrix may be its own source. Boxes are handled through their eight corners.
 */
#include "zmath/Matrix.h"

#include <utility>

#include "BoxCorners.h"
#include "zmath/Box.h"
#include "zmath/Quat.h"
#include "zutils/Allocator.h"
#include "zutils/LogSite.h"
#include "zutils/Result.h"

namespace ZMath {

namespace {

ZUtils::LogCategory sMathCategory("math");

// The rows of the rotation matrix of a quaternion (not normalised first).
void quaternionRows(const Quat4f& q, Vec3<float> rows[3])
{
    // A quarter turn about z, q = (0, 0, 0.7071, 0.7071), has z * z = w * z = 0.5, giving rows (0,
    // 1, 0) and (-1, 0, 0): x turns into y. The result is a pure rotation for a unit quaternion;
    // an all-zero one gives the identity.
    float x = q.x, y = q.y, z = q.z, w = q.w;
    rows[0] = Vec3<float>(1.0f - 2.0f * (y * y + z * z), 2.0f * (x * y + w * z), 2.0f * (x * z - w * y));
    rows[1] = Vec3<float>(2.0f * (x * y - w * z), 1.0f - 2.0f * (x * x + z * z), 2.0f * (y * z + w * x));
    rows[2] = Vec3<float>(2.0f * (x * z + w * y), 2.0f * (y * z - w * x), 1.0f - 2.0f * (x * x + y * y));
}

// The row-vector rotation by `angle` about `axis`, the axis used as given.
void axisAngleRows(const Vec3<float>& axis, float angle, Vec3<float> rows[3])
{
    // The axis must have length 1 for the rows to stay orthonormal. About (0, 0, 1) by 90 degrees,
    // c = 0 and s = t = 1, so row 0 is (0, 1, 0), the same sense of turn as quaternionRows.
    float c = cos(angle), s = sin(angle), t = 1.0f - c;
    float x = axis.x, y = axis.y, z = axis.z;
    rows[0] = Vec3<float>(c + x * x * t, t * x * y + s * z, t * x * z - s * y);
    rows[1] = Vec3<float>(t * x * y - s * z, c + y * y * t, t * y * z + s * x);
    rows[2] = Vec3<float>(t * x * z + s * y, t * y * z - s * x, c + z * z * t);
}

// The cofactor inverse of the 3x3 block `m`; false (out untouched) when the
// determinant is 0 and `testDeterminant` is set.
bool invert3x3(const Vec3<float> m[3], Vec3<float> out[3], bool testDeterminant)
{
    // These three cofactors belong to the first column of m, so they also yield the determinant by
    // expansion along that column.
    float c00 = m[1][1] * m[2][2] - m[1][2] * m[2][1];
    float c10 = m[0][2] * m[2][1] - m[0][1] * m[2][2];
    float c20 = m[0][1] * m[1][2] - m[0][2] * m[1][1];
    float det = m[0][0] * c00 + m[1][0] * c10 + m[2][0] * c20;
    // Only an exact 0 is caught; a nearly singular block goes on and yields very large values.
    if (testDeterminant && det == 0.0f)
        return false;
    float c01 = m[1][2] * m[2][0] - m[1][0] * m[2][2];
    float c11 = m[0][0] * m[2][2] - m[0][2] * m[2][0];
    float c21 = m[0][2] * m[1][0] - m[0][0] * m[1][2];
    float c02 = m[1][0] * m[2][1] - m[1][1] * m[2][0];
    float c12 = m[0][1] * m[2][0] - m[0][0] * m[2][1];
    float c22 = m[0][0] * m[1][1] - m[0][1] * m[1][0];
    float r = 1.0f / det;
    // The cofactors are stored transposed: c10, taken from row 1 and column 0 of m, lands in row 0
    // and column 1.
    out[0] = Vec3<float>(c00 * r, c10 * r, c20 * r);
    out[1] = Vec3<float>(c01 * r, c11 * r, c21 * r);
    out[2] = Vec3<float>(c02 * r, c12 * r, c22 * r);
    return true;
}

inline Vec4f withZeroW(const Vec3<float>& v)
{
    return Vec4f(v, 0.0f);
}

} // namespace

// Constant initialisation makes the identities usable from other static initialisers, whatever
// order those run in.
constinit const Matrix3f Matrix3f::identity(Vec3<float>(1.0f, 0.0f, 0.0f), Vec3<float>(0.0f, 1.0f, 0.0f),
                                            Vec3<float>(0.0f, 0.0f, 1.0f));

constinit const Matrix4f Matrix4f::identity(Vec4f(1.0f, 0.0f, 0.0f, 0.0f), Vec4f(0.0f, 1.0f, 0.0f, 0.0f),
                                            Vec4f(0.0f, 0.0f, 1.0f, 0.0f), Vec4f(0.0f, 0.0f, 0.0f, 1.0f));

// ---- Matrix3f

Matrix3f::Matrix3f(const Matrix4f& m) : mRows{m[0].xyz(), m[1].xyz(), m[2].xyz()} {}

Matrix3f::Matrix3f(const Quat4f& rotation)
{
    setRotation(rotation);
}

int Matrix3f::operator==(const Matrix3f& other) const
{
    return mRows[0] == other.mRows[0] && mRows[1] == other.mRows[1] && mRows[2] == other.mRows[2];
}

bool Matrix3f::isFinite() const
{
    return mRows[0].isFinite() && mRows[1].isFinite() && mRows[2].isFinite();
}

void Matrix3f::add(const Matrix3f& a, const Matrix3f& b)
{
    for (int i = 0; i < 3; ++i)
        mRows[i] = a.mRows[i] + b.mRows[i];
}

void Matrix3f::subtract(const Matrix3f& a, const Matrix3f& b)
{
    for (int i = 0; i < 3; ++i)
        mRows[i] = a.mRows[i] - b.mRows[i];
}

void Matrix3f::product(const Matrix3f& a, const Matrix3f& b)
{
    // Collected apart from mRows because this may be a or b, whose rows are still being read.
    Vec3<float> rows[3];
    for (int i = 0; i < 3; ++i) {
        const Vec3<float>& r = a.mRows[i];
        for (int j = 0; j < 3; ++j)
            rows[i][j] = r.x * b.mRows[0][j] + r.y * b.mRows[1][j] + r.z * b.mRows[2][j];
    }
    for (int i = 0; i < 3; ++i)
        mRows[i] = rows[i];
}

Matrix3f& Matrix3f::operator*=(const Matrix3f& m)
{
    Matrix3f copy = *this;
    product(copy, m);
    return *this;
}

void Matrix3f::transpose(const Matrix3f& m)
{
    Matrix3f t(Vec3<float>(m.mRows[0].x, m.mRows[1].x, m.mRows[2].x),
               Vec3<float>(m.mRows[0].y, m.mRows[1].y, m.mRows[2].y),
               Vec3<float>(m.mRows[0].z, m.mRows[1].z, m.mRows[2].z));
    *this = t;
}

void Matrix3f::invert(const Matrix3f& m)
{
    // A singular m leaves this matrix as it was and reports nothing, so a caller who must know has
    // to check beforehand.
    Vec3<float> rows[3];
    if (!invert3x3(m.mRows, rows, true))
        return;
    for (int i = 0; i < 3; ++i)
        mRows[i] = rows[i];
}

void Matrix3f::setRotation(const Vec3<float>& direction, const Vec3<float>& up)
{
    // The part of up along n is removed before normalising, which makes u perpendicular to n.
    // Direction (0, 0, 1) with up (0, 1, 1) leaves (0, 1, 0), and the rows become the identity.
    // Direction must not be zero nor up parallel to it, or there is nothing to normalise.
    Vec3<float> n, u;
    normalize(n, direction);
    normalize(u, up - n * dot(n, up));
    mRows[0] = cross(u, n);
    mRows[1] = u;
    mRows[2] = n;
}

void Matrix3f::setRotation(const Vec3<float>& axis, float angle)
{
    // The axis is not normalised here, unlike in Matrix4f: (0, 0, 2) at 90 degrees would put 4
    // instead of 1 in the last diagonal element.
    axisAngleRows(axis, angle, mRows);
}

void Matrix3f::setRotation(const Quat4f& rotation)
{
    quaternionRows(rotation, mRows);
}

// ---- Matrix4f

void Matrix4f::clearW()
{
    // A w column of (0, 0, 0, 1) is what invert() looks for when it picks the affine path.
    for (int i = 0; i < 3; ++i)
        mRows[i].w = 0.0f;
    mRows[3].w = 1.0f;
}

int Matrix4f::operator==(const Matrix4f& other) const
{
    return mRows[0] == other.mRows[0] && mRows[1] == other.mRows[1] && mRows[2] == other.mRows[2] &&
           mRows[3] == other.mRows[3];
}

int Matrix4f::operator!=(const Matrix4f& other) const
{
    return mRows[0] != other.mRows[0] || mRows[1] != other.mRows[1] || mRows[2] != other.mRows[2] ||
           mRows[3] != other.mRows[3];
}

bool Matrix4f::isFinite() const
{
    return mRows[0].isFinite() && mRows[1].isFinite() && mRows[2].isFinite() && mRows[3].isFinite();
}

void Matrix4f::clearRotation()
{
    // Whole rows are replaced, so scale and the w values of these rows go too; the position in row
    // 3 stays.
    for (int i = 0; i < 3; ++i)
        mRows[i] = identity.mRows[i];
}

void Matrix4f::setRotation(const Vec3<float>& direction, const Vec3<float>& up)
{
    // With w = 0 the fourth component adds nothing to the lengths and dot products. Row 3 is not
    // touched.
    Vec4f n = normalize(withZeroW(direction));
    Vec4f up4 = withZeroW(up);
    Vec4f u = normalize(up4 - n * dot(n, up4));
    mRows[0] = cross(u, n);
    mRows[1] = u;
    mRows[2] = n;
}

void Matrix4f::setRotation(const Vec3<float>& axis, float angle)
{
    Vec3<float> unit, rows[3];
    // Any non-zero axis length will do, as axisAngleRows needs a unit axis.
    normalize(unit, axis);
    axisAngleRows(unit, angle, rows);
    for (int i = 0; i < 3; ++i)
        mRows[i] = withZeroW(rows[i]);
}

void Matrix4f::setRotation(const Quat4f& rotation)
{
    Vec3<float> rows[3];
    quaternionRows(rotation, rows);
    for (int i = 0; i < 3; ++i)
        mRows[i] = withZeroW(rows[i]);
}

void Matrix4f::setRotation(const Matrix3f& rotation)
{
    for (int i = 0; i < 3; ++i)
        mRows[i] = withZeroW(rotation[i]);
}

void Matrix4f::applyScale(float s)
{
    for (int i = 0; i < 3; ++i)
        mRows[i] *= s;
}

void Matrix4f::applyScale(const Vec3<float>& s)
{
    // Scaling rows acts before the rotation, in local space: with row 0 = (0, 1, 0) and s.x = 2, a
    // local x of 1 comes out as y = 2. The position is not scaled.
    mRows[0] *= s.x;
    mRows[1] *= s.y;
    mRows[2] *= s.z;
}

void Matrix4f::set(const Quat4f& rotation, const Vec4f& scale, const Vec4f& position)
{
    Vec3<float> rows[3];
    quaternionRows(rotation, rows);
    for (int i = 0; i < 3; ++i)
        mRows[i] = withZeroW(rows[i]) * scale[i];
    // Copied with its w, which must be 1 for the matrix to be affine; scale.w is ignored.
    mRows[3] = position;
}

void Matrix4f::transpose(const Matrix4f& m)
{
    // The free function transposes its four arguments in place, hence the copies, which also let m
    // be this matrix.
    Vec4f r0 = m.mRows[0], r1 = m.mRows[1], r2 = m.mRows[2], r3 = m.mRows[3];
    ZMath::transpose(r0, r1, r2, r3);
    mRows[0] = r0;
    mRows[1] = r1;
    mRows[2] = r2;
    mRows[3] = r3;
}

void Matrix4f::add(const Matrix4f& a, const Matrix4f& b)
{
    for (int i = 0; i < 4; ++i)
        mRows[i] = a.mRows[i] + b.mRows[i];
}

void Matrix4f::subtract(const Matrix4f& a, const Matrix4f& b)
{
    for (int i = 0; i < 4; ++i)
        mRows[i] = a.mRows[i] - b.mRows[i];
}

void Matrix4f::product(const Matrix4f& a, const Matrix4f& b)
{
    // All four result rows are formed before any is stored, so this may be a, b or both.
    Vec4f r0 = a.mRows[0] * b;
    Vec4f r1 = a.mRows[1] * b;
    Vec4f r2 = a.mRows[2] * b;
    Vec4f r3 = a.mRows[3] * b;
    mRows[0] = r0;
    mRows[1] = r1;
    mRows[2] = r2;
    mRows[3] = r3;
}

Matrix4f& Matrix4f::operator*=(const Matrix4f& m)
{
    product(*this, m);
    return *this;
}

// The test is exact, so a w column that is off by rounding goes the slower way. The paths differ
// on singular input: the general one raises an error and keeps the old value, the affine one
// stores whatever the division by 0 gives.
void Matrix4f::invert(const Matrix4f& m)
{
    // A NaN in the w column counts as different, so it takes the general path.
    if (m.mRows[0].w != 0.0f || m.mRows[1].w != 0.0f || m.mRows[2].w != 0.0f || m.mRows[3].w != 1.0f)
        invertGeneral(m);
    else
        invertAffine(m);
}

void Matrix4f::invertAffine(const Matrix4f& m)
{
    const Vec3<float> upper[3] = {m.mRows[0].xyz(), m.mRows[1].xyz(), m.mRows[2].xyz()};
    Vec3<float> inverse[3];
    invert3x3(upper, inverse, false);
    Vec4f r0 = withZeroW(inverse[0]), r1 = withZeroW(inverse[1]), r2 = withZeroW(inverse[2]);
    const Vec4f& p = m.mRows[3];
    // The inverse translation is -p put through the inverse 3x3 block. For scale 2 and position
    // (4, 0, 0) the rows hold 0.5 and the position becomes -2: x = 1 maps to 6, and 6 * 0.5 - 2 is
    // 1 again.
    Vec4f position = -((broadcast<0>(p) * r0 + broadcast<1>(p) * r1) + broadcast<2>(p) * r2);
    position.w = 1.0f;
    mRows[0] = r0;
    mRows[1] = r1;
    mRows[2] = r2;
    mRows[3] = position;
}

void Matrix4f::invertOrthonormal(const Matrix4f& m)
{
    // Transposing inverts only rows that are unit length and mutually perpendicular; a scale of 2
    // would come back as 2, not 0.5. The w column is taken to be (0, 0, 0, 1) without a look.
    const Vec3<float> r0 = m.side(), r1 = m.up(), r2 = m.direction(), p = m.position();
    mRows[0] = Vec4f(r0.x, r1.x, r2.x, 0.0f);
    mRows[1] = Vec4f(r0.y, r1.y, r2.y, 0.0f);
    mRows[2] = Vec4f(r0.z, r1.z, r2.z, 0.0f);
    mRows[3] = Vec4f(-dot(p, r0), -dot(p, r1), -dot(p, r2), 1.0f);
}

void Matrix4f::invertGeneral(const Matrix4f& m)
{
    // Gauss-Jordan elimination: the row operations that turn a into the identity turn the identity
    // into the inverse. Both are copies, so a failure halfway leaves this matrix unchanged.
    Vec4f a[4] = {m.mRows[0], m.mRows[1], m.mRows[2], m.mRows[3]};
    Vec4f inverse[4] = {identity.mRows[0], identity.mRows[1], identity.mRows[2], identity.mRows[3]};
    for (int c = 0; c < 4; ++c) {
        // Partial pivoting: the largest magnitude in the column; ties keep the earliest row.
        int pivot = c;
        for (int r = c + 1; r < 4; ++r) {
            if (ZMath::abs(a[r][c]) > ZMath::abs(a[pivot][c]))
                pivot = r;
        }
        std::swap(a[c], a[pivot]);
        std::swap(inverse[c], inverse[pivot]);
        // The pivot was the largest candidate, so 0 here means the rest of the column is 0 as well
        // and m is singular. The indices in the message refer to the partly reduced matrix.
        if (a[c][c] == 0.0f) {
            ZUtils::raiseErrorf(ZUtils::kInvalidData, sMathCategory.id(), "Can't invert matrix: in[%d][%d] == 0", c, c);
            return;
        }
        float scale = 1.0f / a[c][c];
        a[c] *= scale;
        inverse[c] *= scale;
        // Rows above the pivot are cleared along with those below, so no back substitution is
        // needed.
        for (int i = 0; i < 4; ++i) {
            if (i == c)
                continue;
            // Kept in a local because the next line clears a[i][c], while the inverse still needs
            // the same factor.
            float f = a[i][c];
            a[i] -= a[c] * f;
            inverse[i] -= inverse[c] * f;
        }
    }
    for (int i = 0; i < 4; ++i)
        mRows[i] = inverse[i];
}

void Matrix4f::transform(const Box3f& in, Box3f& out) const
{
    // All corners are computed before out is written, so in and out may be one box. The result
    // encloses the turned box and can be larger: a square of half-width 1 turned 45 degrees gets
    // half-width 1.414.
    __m128 corners[8];
    transformedCorners(in, *this, corners);
    __m128 lo = corners[0], hi = corners[0];
    for (int i = 1; i < 8; ++i) {
        lo = _mm_min_ps(lo, corners[i]);
        hi = _mm_max_ps(hi, corners[i]);
    }
    // The w lane is dropped without a perspective divide, so this suits affine matrices.
    out.min = Vec4f(lo).xyz();
    out.max = Vec4f(hi).xyz();
}

Visibility Matrix4f::visible(const Box3f& box, const Box2<float>& rect) const
{
    // The corners in clip coordinates, four at a time, one vector per coordinate:
    // lanes (min.x, min.y), (max.x, min.y), (min.x, max.y), (max.x, max.y), first at
    // min.z, then at max.z.
    const __m128 cx = _mm_setr_ps(box.min.x, box.max.x, box.min.x, box.max.x);
    const __m128 cy = _mm_setr_ps(box.min.y, box.min.y, box.max.y, box.max.y);
    const __m128 cz[2] = {_mm_set1_ps(box.min.z), _mm_set1_ps(box.max.z)};
    const __m128 rectMinX = _mm_set1_ps(rect.min.x), rectMinY = _mm_set1_ps(rect.min.y);
    const __m128 rectMaxX = _mm_set1_ps(rect.max.x), rectMaxY = _mm_set1_ps(rect.max.y);

    // The x and y share of each clip coordinate is the same for both halves, so it is computed
    // once.
    __m128 xy[4];
    for (int k = 0; k < 4; ++k)
        xy[k] = _mm_add_ps(_mm_mul_ps(cx, _mm_set1_ps(mRows[0][k])), _mm_mul_ps(cy, _mm_set1_ps(mRows[1][k])));

    // Per plane, the corners beyond it: bit i of a mask stands for corner lane i; a
    // negative difference (including -0) puts the corner beyond the plane.
    int any = 0, beyond[6] = {0xF, 0xF, 0xF, 0xF, 0xF, 0xF};
    // With an identity matrix and rect from -1 to 1, a box with x from 0 to 2 gives 1 - 2 = -1 in
    // lanes 1 and 3, mask 0xA for the right plane: Partial. With x from 2 to 3 that mask is 0xF in
    // both halves: Outside. Comparing against rect * w avoids dividing by a w that may be 0 or
    // negative.
    for (int half = 0; half < 2; ++half) {
        __m128 clip[4];
        for (int k = 0; k < 4; ++k)
            clip[k] =
                _mm_add_ps(_mm_add_ps(xy[k], _mm_mul_ps(cz[half], _mm_set1_ps(mRows[2][k]))), _mm_set1_ps(mRows[3][k]));
        const __m128 x = clip[0], y = clip[1], z = clip[2], w = clip[3];
        const int masks[6] = {
            _mm_movemask_ps(_mm_sub_ps(x, _mm_mul_ps(rectMinX, w))), // left of the view
            _mm_movemask_ps(_mm_sub_ps(y, _mm_mul_ps(rectMinY, w))), // below it
            _mm_movemask_ps(z),                                      // nearer than the near plane
            _mm_movemask_ps(_mm_sub_ps(_mm_mul_ps(rectMaxX, w), x)), // right of it
            _mm_movemask_ps(_mm_sub_ps(_mm_mul_ps(rectMaxY, w), y)), // above it
            _mm_movemask_ps(_mm_sub_ps(w, z)),                       // beyond the far plane
        };
        for (int p = 0; p < 6; ++p) {
            beyond[p] &= masks[p];
            any |= masks[p];
        }
    }
    // Outside needs one plane with all eight corners beyond it, and must be tested first since any
    // is set then too. A box that misses the view only diagonally can still count as Partial.
    for (int p = 0; p < 6; ++p) {
        if (beyond[p] == 0xF)
            return Outside;
    }
    return any ? Partial : Inside;
}

void* Matrix4f::operator new(size_t size, ZUtils::Allocator* allocator) noexcept
{
    // Being noexcept, a null result makes the new expression yield null without running the
    // constructor.
    return allocator->allocate(static_cast<uint32_t>(size));
}

void* Matrix4f::operator new(size_t size, ZUtils::Allocator* allocator, const char* name, const char* file,
                             unsigned int line) noexcept
{
    return allocator->allocateTraced(static_cast<uint32_t>(size), name, file, line);
}

void Matrix4f::operator delete(void* block, ZUtils::Allocator* allocator)
{
    // The language calls this form when a constructor throws after the matching new; a plain
    // delete does not come here.
    allocator->free(block);
}

void Matrix4f::operator delete(void* block, ZUtils::Allocator* allocator, const char*, const char*, unsigned int)
{
    allocator->free(block);
}

void Matrix4f::operator delete(void* block)
{
    // The allocator given to new is not remembered, so a plain delete hands the block to this one
    // wherever it came from.
    ZUtils::CAllocator::theAllocator()->free(block);
}

} // namespace ZMath
