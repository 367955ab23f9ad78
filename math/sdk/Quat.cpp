/*
 * Represents rotations as quaternions with the vector part in x, y, z and the scalar in w. They
 * are built from an axis and angle, a rotation vector or a matrix, read back as axes and
 * directions, and blended in two ways. The formulas assume unit length, and nothing here
 * renormalises a product or a blend.
 */
#include "zmath/Quat.h"

namespace ZMath {

namespace {

// 0.001 in single precision (0x3A83126F).
constexpr float kThreshold = 0.001f;

const Quat4f kIdentity(0.0f, 0.0f, 0.0f, 1.0f);

} // namespace

Quat4f::Quat4f(const Vec3<float>& rotation)
{
    float l = rotation.length();
    if (ZMath::abs(l) < kThreshold) {
        setIdentity();
        return;
    }
    // The vector's direction is the axis and its length the angle in radians. (0, 0, pi) gives k =
    // 1 / pi and so (0, 0, 1, 0), a half turn about z. The threshold above keeps l away from zero.
    float k = sin(l * 0.5f) / l;
    *this = Quat4f(rotation.x * k, rotation.y * k, rotation.z * k, cos(l * 0.5f));
}

const Quat4f& Quat4f::identity()
{
    return kIdentity;
}

void Quat4f::setRotation(const Vec3<float>& axis, float angle)
{
    // The axis has to be of unit length, as it is used unscaled.
    float s = sin(angle * 0.5f);
    *this = Quat4f(axis.x * s, axis.y * s, axis.z * s, cos(angle * 0.5f));
}

void Quat4f::setRotation(const Vec3<float>& direction, const Vec3<float>& up)
{
    Matrix3f frame;
    frame.setRotation(direction, up);
    setMatrix(frame, false);
}

void Quat4f::addRotation(const Vec3<float>& axis, float angle)
{
    product(*this, Quat4f(axis, angle));
}

void Quat4f::setMatrix(const Matrix3f& m, bool normalise)
{
    float s = 1.0f;
    // The scale is read from the first row alone, so the other two rows are taken to have the same
    // length.
    if (normalise)
        s = 1.0f / std::sqrt(m[0][0] * m[0][0] + m[0][1] * m[0][1] + m[0][2] * m[0][2]);
    float trace = (m[0][0] + m[1][1]) + m[2][2];
    if (trace > 0.0f) {
        // For a rotation, trace + 1 equals 4 * w * w. The identity has trace 3, hence r = 2 and w
        // = 1.
        float r = std::sqrt(trace * s + 1.0f);
        float g = 0.5f / r;
        *this = Quat4f(s * (m[1][2] - m[2][1]) * g, s * (m[2][0] - m[0][2]) * g, s * (m[0][1] - m[1][0]) * g, r / 2.0f);
        return;
    }
    static const int next[3] = {1, 2, 0};
    int i = 0;
    // Starting from the largest diagonal element keeps r well away from zero. A half turn about z
    // has the diagonal (-1, -1, 1), so i = 2, r = 2 and q[2] = 1.
    if (m[1][1] > m[0][0])
        i = 1;
    if (m[2][2] > m[i][i])
        i = 2;
    int j = next[i], k = next[j];
    float r = std::sqrt(s * (m[i][i] - (m[k][k] + m[j][j])) + 1.0f);
    float g = r != 0.0f ? 0.5f / r : 0.0f;
    float q[3];
    q[i] = r / 2.0f;
    q[j] = s * (m[i][j] + m[j][i]) * g;
    q[k] = s * (m[i][k] + m[k][i]) * g;
    *this = Quat4f(q[0], q[1], q[2], s * (m[j][k] - m[k][j]) * g);
}

void Quat4f::product(const Quat4f& a, const Quat4f& b)
{
    // Both operands are read completely before the assignment, so addRotation may pass *this as a.
    const Vec3<float> av(a.x, a.y, a.z), bv(b.x, b.y, b.z);
    float w = a.w * b.w - (av.x * bv.x + av.y * bv.y + av.z * bv.z);
    Vec3<float> v = (bv * a.w + av * b.w) + cross(av, bv);
    *this = Quat4f(v.x, v.y, v.z, w);
}

float Quat4f::angle() const
{
    // Rounding can put w of a unit quaternion just outside [-1, 1]; NaN stays NaN.
    float c = w > 1.0f ? 1.0f : (w < -1.0f ? -1.0f : w);
    return 2.0f * acos(c);
}

void Quat4f::getAxis(Vec3<float>& out) const
{
    normalize(out, Vec3<float>(x, y, z));
}

Vec3<float> Quat4f::axis() const
{
    Vec3<float> out;
    getAxis(out);
    return out;
}

void Quat4f::getDirection(Vec3<float>& out) const
{
    out = Vec3<float>(2.0f * (x * z + w * y), 2.0f * (y * z - w * x), 1.0f - 2.0f * (x * x + y * y));
}

Vec3<float> Quat4f::direction() const
{
    Vec3<float> out;
    getDirection(out);
    return out;
}

void Quat4f::getUpVector(Vec3<float>& out) const
{
    out = Vec3<float>(2.0f * (x * y - w * z), 1.0f - 2.0f * (x * x + z * z), 2.0f * (y * z + w * x));
}

Vec3<float> Quat4f::up() const
{
    Vec3<float> out;
    getUpVector(out);
    return out;
}

bool Quat4f::equals(const Quat4f& other, float tolerance) const
{
    // Comparing the rotated axes makes q and -q equal, as they are the same rotation. The
    // tolerance applies to 1 - cosine: 0.01 accepts directions about 0.1 radians apart.
    Matrix3f mine(*this), theirs(other);
    float half = tolerance / 2.0f;
    return ZMath::abs(1.0f - dot(mine.direction(), theirs.direction())) < half &&
           ZMath::abs(1.0f - dot(mine.up(), theirs.up())) < half;
}

Quat4f interpolate(float t, const Quat4f& a, const Quat4f& b)
{
    // q and -q are one rotation, so b's weight changes sign when the two point apart. Halfway
    // between q and -q this gives q, where a plain blend would give zero.
    float d = dot(a.vec(), b.vec());
    // t with its sign flipped when the dot product's sign bit is set.
    float tb = bitsFloat(floatBits(t) ^ (floatBits(d) & 0x80000000u));
    return Quat4f(Vec4f(_mm_add_ps(_mm_mul_ps(a.m, _mm_set1_ps(1.0f - t)), _mm_mul_ps(b.m, _mm_set1_ps(tb)))));
}

Quat4f sInterpolate(float t, const Quat4f& a, const Quat4f& b)
{
    if (t < kThreshold)
        return a;
    if (1.0f - t < kThreshold)
        return b;
    Vec4f target = b.vec();
    float c = dot(a.vec(), target);
    if (c < 0.0f) {
        // The shorter arc runs toward -b.
        target = -target;
        c = -c;
    }
    // abs keeps rounding that puts c just above 1 from producing a NaN. A tiny sine means nearly
    // equal rotations, and returning a avoids dividing by it.
    float s = std::sqrt(ZMath::abs(1.0f - c * c));
    if (s < kThreshold)
        return a;
    float theta = atan2(s, c);
    float inverse = 1.0f / s;
    Vec4f result = target * (sin(theta * t) * inverse) + a.vec() * (sin(theta * (1.0f - t)) * inverse);
    return Quat4f(result);
}

} // namespace ZMath
