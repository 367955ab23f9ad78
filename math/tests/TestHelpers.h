// Small helpers shared by the mathematics tests.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "zmath/Scalar.h"
#include "zmath/Vec4f.h"

namespace ZMathTest {

inline constexpr float kInf = std::numeric_limits<float>::infinity();
// NaN is unequal even to itself, so EXPECT_EQ against this constant fails for any result; use
// std::isnan.
inline const float kNaN = std::numeric_limits<float>::quiet_NaN();
inline constexpr float kPi = 3.14159265358979323846f;

// Bitwise equality: tells -0 from +0.
#define EXPECT_SAME_FLOAT(expected, actual) EXPECT_EQ(ZMath::floatBits(expected), ZMath::floatBits(actual))

// The tolerance is absolute and applies to each component separately, not to the distance between
// the vectors.
inline void expectNear(const ZMath::Vec3<float>& expected, const ZMath::Vec3<float>& actual, float tolerance)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

// All four lanes count, w included; the message names the lane because the loop shares one source
// line.
inline void expectNear(const ZMath::Vec4f& expected, const ZMath::Vec4f& actual, float tolerance)
{
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(expected[i], actual[i], tolerance) << "lane " << i;
}

} // namespace ZMathTest
