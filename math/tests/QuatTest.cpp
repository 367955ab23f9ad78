#include "TestHelpers.h"

#include <cmath>

#include "zmath/Quat.h"

using namespace ZMath;
using namespace ZMathTest;

namespace {

void expectQuatNear(const Quat4f& expected, const Quat4f& actual, float tolerance)
{
    expectNear(expected.vec(), actual.vec(), tolerance);
}

void expectSameQuat(const Quat4f& expected, const Quat4f& actual)
{
    for (int i = 0; i < 4; ++i)
        EXPECT_SAME_FLOAT(expected.vec()[i], actual.vec()[i]) << "component " << i;
}

} // namespace

TEST(Quat, AxisAngleAndItsAxes)
{
    Quat4f q(Vec3<float>(0, 0, 1), kPi / 2);
    expectQuatNear(Quat4f(0, 0, 0.7071068f, 0.7071068f), q, 1e-7f);
    expectNear(Vec3<float>(0, 0, 1), q.direction(), 1e-6f);
    expectNear(Vec3<float>(-1, 0, 0), q.up(), 1e-6f); // y rotated +90 degrees about z
    expectNear(Vec3<float>(0, 0, 1), q.axis(), 1e-7f);
    EXPECT_NEAR(kPi / 2, q.angle(), 1e-6f);

    // The axis is not normalised.
    Quat4f doubled(Vec3<float>(0, 0, 2), kPi / 2);
    EXPECT_NEAR(2 * 0.7071068f, doubled.z, 1e-6f);
    EXPECT_TRUE(Quat4f::identity().axis() == Vec3<float>(0.0f));
}

TEST(Quat, RotationVector)
{
    expectSameQuat(Quat4f(0, 0, 0, 1), Quat4f(Vec3<float>(0, 0, 0.0005f)));
    Quat4f half(Vec3<float>(0, 0, kPi));
    EXPECT_NEAR(1.0f, half.z, 2e-7f);
    EXPECT_EQ(ZMath::cos(kPi / 2), half.w);
    EXPECT_EQ(0.0f, half.x);
}

TEST(Quat, IdentityChecks)
{
    EXPECT_TRUE(Quat4f(0, 0.5f, 0, 1).isIdentity()); // y and z are not examined
    EXPECT_FALSE(Quat4f(0, 0, 0, -1).isIdentity());
    EXPECT_TRUE(Quat4f::identity().isIdentity());
    EXPECT_EQ(0.0f, Quat4f::identity().angle());
    EXPECT_NEAR(kPi, Quat4f(0, 0, 1, 0).angle(), 1e-6f);
    // A rounded unit quaternion may carry w just outside [-1, 1].
    EXPECT_EQ(0.0f, Quat4f(0, 0, 0, std::nextafter(1.0f, 2.0f)).angle());
    EXPECT_NEAR(2 * kPi, Quat4f(0, 0, 0, std::nextafter(-1.0f, -2.0f)).angle(), 1e-6f);
    Quat4f q(1, 2, 3, 4);
    q.setIdentity();
    expectSameQuat(Quat4f(0, 0, 0, 1), q);
}

TEST(Quat, HamiltonProduct)
{
    Quat4f i(1, 0, 0, 0), j(0, 1, 0, 0);
    Quat4f k;
    k.product(i, j);
    expectSameQuat(Quat4f(0, 0, 1, 0), k);
    k.product(j, i);
    expectSameQuat(Quat4f(0, 0, -1, 0), k);

    // Two quarter turns about z make a half turn; the destination may be an operand.
    Quat4f q(Vec3<float>(0, 0, 1), kPi / 2);
    Quat4f twice = q;
    twice *= q;
    expectQuatNear(Quat4f(0, 0, 1, 0), twice, 1e-6f);
    Quat4f added = q;
    added.addRotation(Vec3<float>(0, 0, 1), kPi / 2);
    expectSameQuat(twice, added);

    // inverseProduct multiplies from the left.
    Quat4f left = i;
    left.inverseProduct(j);
    expectSameQuat(Quat4f(0, 0, -1, 0), left);

    Quat4f r = q.invert();
    r *= q;
    expectQuatNear(Quat4f(0, 0, 0, 1), r, 1e-7f);
    Quat4f scaled(1, 2, 3, 4);
    scaled *= 0.5f;
    expectSameQuat(Quat4f(0.5f, 1, 1.5f, 2), scaled);
}

TEST(Quat, FromMatrix)
{
    expectSameQuat(Quat4f(0, 0, 0, 1), Quat4f(Matrix3f::identity));

    // A half turn about x has trace -1: the largest diagonal element picks x.
    Matrix3f halfTurn(Vec3<float>(1, 0, 0), Vec3<float>(0, -1, 0), Vec3<float>(0, 0, -1));
    Quat4f q(halfTurn);
    EXPECT_EQ(1.0f, ZMath::abs(q.x));
    EXPECT_EQ(0.0f, q.y);
    EXPECT_EQ(0.0f, q.z);
    EXPECT_EQ(0.0f, q.w);

    // The matrix of a unit quaternion gives it back (or its negation).
    const Quat4f samples[] = {
        Quat4f(Vec3<float>(1, 2, 3), 0.4f),
        Quat4f(Vec3<float>(0, 1, 0), 3.0f),
        Quat4f(Vec3<float>(1, 0, 0), -2.5f),
        Quat4f(Vec3<float>(0.6f, 0, 0.8f), 2.9f),
    };
    for (Quat4f u : samples) {
        u *= 1.0f / std::sqrt(dot(u.vec(), u.vec()));
        Quat4f back{Matrix3f(u)};
        if (back.w * u.w < 0)
            back *= -1.0f;
        expectQuatNear(u, back, 2e-6f);
    }

    // Normalising divides out a uniform scale of the matrix.
    Matrix4f scaled = Matrix4f::identity;
    scaled.setRotation(Quat4f(Vec3<float>(0, 0, 1), 0.5f));
    scaled.applyScale(3.0f);
    expectQuatNear(Quat4f(Vec3<float>(0, 0, 1), 0.5f), Quat4f(scaled, true), 1e-6f);

    Quat4f frame(Vec3<float>(0, 0, 1), Vec3<float>(0, 1, 0));
    expectQuatNear(Quat4f(0, 0, 0, 1), frame, 1e-7f);
}

TEST(Quat, LinearInterpolationTakesTheShortWay)
{
    Quat4f a(0.5f, 0.5f, 0.5f, 0.5f), b(0.5f, -0.5f, -0.5f, -0.5f); // a.b = -0.5
    Quat4f mid = interpolate(0.5f, a, b);
    expectSameQuat(Quat4f(0, 0.5f, 0.5f, 0.5f), mid); // (a - b) / 2
    Quat4f c(0.5f, 0.5f, -0.5f, 0.5f);                // a.c = +0.5
    expectSameQuat(Quat4f(0.5f, 0.5f, 0, 0.5f), interpolate(0.5f, a, c));
    expectSameQuat(a, interpolate(0.0f, a, c));
}

TEST(Quat, SphericalInterpolation)
{
    Quat4f a(Vec3<float>(0, 0, 1), 0.0f);
    Quat4f b(Vec3<float>(0, 0, 1), kPi / 2);

    // Near the ends the end points themselves are returned.
    expectSameQuat(a, sInterpolate(0.0005f, a, b));
    expectSameQuat(b, sInterpolate(0.9995f, a, b));

    expectQuatNear(Quat4f(0, 0, 0.38268343f, 0.92387953f), sInterpolate(0.5f, a, b), 1e-6f);
    expectQuatNear(Quat4f(Vec3<float>(0, 0, 1), kPi / 8), sInterpolate(0.25f, a, b), 1e-6f);

    // Against -b (the same rotation, dot product negative) the path still runs the
    // short way, toward -(-b) = b.
    Quat4f negated = b;
    negated *= -1.0f;
    expectQuatNear(Quat4f(0, 0, 0.38268343f, 0.92387953f), sInterpolate(0.5f, a, negated), 1e-6f);

    // b = -a: the same rotation, a zero arc: the result is a.
    Quat4f minusA = a;
    minusA *= -1.0f;
    expectSameQuat(a, sInterpolate(0.5f, a, minusA));

    // Past the half turn the short arc from a goes the other way round.
    Quat4f far(Vec3<float>(0, 0, 1), 1.5f * kPi); // w < 0
    Quat4f step = sInterpolate(0.5f, a, far);
    expectQuatNear(Quat4f(Vec3<float>(0, 0, 1), -kPi / 4), step, 1e-6f);
}

TEST(Quat, RotationEquality)
{
    Quat4f q(Vec3<float>(1, 2, 3), 0.7f);
    q *= 1.0f / std::sqrt(dot(q.vec(), q.vec()));
    Quat4f negated = q;
    negated *= -1.0f;
    EXPECT_TRUE(q.equals(negated, 1e-5f));
    EXPECT_TRUE(q.equals(q, 1e-5f));

    // 0.1 radians apart: 1 - cos(0.1) = 0.005 against tolerance/2.
    Quat4f r(Vec3<float>(1, 0, 0), 0.0f), s(Vec3<float>(1, 0, 0), 0.1f);
    EXPECT_FALSE(r.equals(s, 0.009f));
    EXPECT_TRUE(r.equals(s, 0.011f));
}
