/*
 * Checks the scalar functions of ZMath mainly at their edges: signed zeros, NaN, infinities and
 * equal arguments. Where the sign of a zero or the last bit matters, results go through
 * EXPECT_SAME_FLOAT; NaN results go through std::isnan, because NaN never compares equal. The
 * tests share no state and can run in any order.
 */
#include "TestHelpers.h"

using namespace ZMath;
using namespace ZMathTest;

TEST(Scalar, InvSqrtIsExactAndZeroSafe)
{
    // A plain 1 / sqrt(x) would give +infinity for +0 and -infinity for -0; both zeros have to
    // give +0 here.
    EXPECT_SAME_FLOAT(0.0f, invSqrtf(0.0f));
    EXPECT_SAME_FLOAT(0.0f, invSqrtf(-0.0f));
    EXPECT_SAME_FLOAT(0.5f, invSqrtf(4.0f));
    EXPECT_SAME_FLOAT(1.0f / std::sqrt(3.0f), invSqrtf(3.0f));
    EXPECT_TRUE(std::isnan(invSqrtf(-1.0f)));
    EXPECT_TRUE(std::isnan(invSqrtf(kNaN)));
    EXPECT_SAME_FLOAT(0.0f, invSqrtf(kInf));
    EXPECT_EQ(0.0, invSqrt(0.0));
    EXPECT_EQ(0.25, invSqrt(16.0));
}

TEST(Scalar, FastInvSqrtIsAnEstimate)
{
    // The relative error may reach 2^-11, about 0.00049, so for 4 a result between roughly 0.49976
    // and 0.50024 passes.
    float estimate = fastInvSqrtf(4.0f);
    EXPECT_LE(std::fabs(estimate - 0.5f) / 0.5f, std::ldexp(1.0f, -11));
}

TEST(Scalar, ModffSplitsOnTheBitPattern)
{
    // Both parts keep the sign of x even when they are zero: -3 splits into -0 and -3, and -0.25
    // into -0.25 and -0. 8388607.5 is the largest float with a fraction, since floats from 2^23
    // upwards are whole.
    struct Case {
        float x, fraction, integral;
    } cases[] = {
        {-2.5f, -0.5f, -2.0f},   {3.0f, 0.0f, 3.0f},
        {-0.25f, -0.25f, -0.0f}, {1e10f, 0.0f, 1e10f},
        {-3.0f, -0.0f, -3.0f},   {0.75f, 0.75f, 0.0f},
        {kInf, 0.0f, kInf},      {-kInf, -0.0f, -kInf},
        {1.5f, 0.5f, 1.0f},      {8388607.5f, 0.5f, 8388607.0f},
    };
    for (const Case& c : cases) {
        // No case expects 123, so a call that leaves the integral part unwritten fails.
        float integral = 123.0f;
        float fraction = ZMath::modff(c.x, &integral);
        EXPECT_SAME_FLOAT(c.fraction, fraction) << c.x;
        EXPECT_SAME_FLOAT(c.integral, integral) << c.x;
    }
    float integral = 0.0f;
    float fraction = ZMath::modff(kNaN, &integral);
    EXPECT_EQ(0.0f, fraction);
    EXPECT_TRUE(std::isnan(integral));
}

TEST(Scalar, MinMaxClampDecideOnTheDifference)
{
    EXPECT_EQ(2.0f, ZMath::max(1.0f, 2.0f));
    EXPECT_EQ(1.0f, ZMath::min(1.0f, 2.0f));
    // A NaN difference: max keeps the first argument, min the second.
    EXPECT_EQ(1.0f, ZMath::max(1.0f, kNaN));
    EXPECT_TRUE(std::isnan(ZMath::max(kNaN, 1.0f)));
    EXPECT_TRUE(std::isnan(ZMath::min(1.0f, kNaN)));
    EXPECT_EQ(1.0f, ZMath::min(kNaN, 1.0f));
    // Equal infinities give a NaN difference too.
    EXPECT_EQ(kInf, ZMath::max(kInf, kInf));
    // Equal values: max gives the first, min the second (visible on signed zeros).
    EXPECT_SAME_FLOAT(-0.0f, ZMath::max(-0.0f, 0.0f));
    EXPECT_SAME_FLOAT(0.0f, ZMath::min(-0.0f, 0.0f));

    EXPECT_EQ(0.5f, clamp(0.5f, 0.0f, 1.0f));
    EXPECT_EQ(1.0f, clamp(2.0f, 0.0f, 1.0f));
    EXPECT_EQ(0.0f, clamp(-2.0f, 0.0f, 1.0f));
    // A NaN comes out as the upper limit, in line with the rules above: max(NaN, 0) keeps NaN,
    // then min(NaN, 1) gives 1.
    EXPECT_EQ(1.0f, clamp(kNaN, 0.0f, 1.0f));
    EXPECT_EQ(1.0f, clamp(1.0f, 0.0f, 1.0f));
}

TEST(Scalar, HelpersAndFloatForms)
{
    EXPECT_TRUE(equals(1.0f, 1.01f, 0.02f));
    EXPECT_FALSE(equals(1.0f, 1.1f, 0.02f));
    EXPECT_EQ(0x3F800000u, floatBits(1.0f));
    EXPECT_EQ(0x7F7FFFFFu, floatBits(kFloatMax));
    EXPECT_SAME_FLOAT(0.0f, ZMath::abs(-0.0f));
    EXPECT_TRUE(ZMath::isFinite(kFloatMax));
    EXPECT_FALSE(ZMath::isFinite(kInf));
    EXPECT_FALSE(ZMath::isFinite(kNaN));
    // The float forms must equal the double result rounded to float.
    EXPECT_EQ(static_cast<float>(std::sin(0.5)), ZMath::sin(0.5f));
    EXPECT_EQ(static_cast<float>(std::atan2(1.0, 2.0)), ZMath::atan2(1.0f, 2.0f));
    EXPECT_EQ(8.0f, ZMath::ldexp(1.0f, 3));
}
