// The console shadow-map texture matrices: the depth ramp between the light's front
// clip and range, the cone projection, both carried into world space through the
// world and light-view matrices, and the light setups that are refused.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "ShadowmapTexGen.h"
#include "ztest/LogRecorder.h"

namespace ShaderTest {
namespace {

using ZMath::Matrix4f;
using ZMath::Vec4f;

// The y tolerance is ten times wider because the depth ramp puts its texel-scaled value there:
// near 281.6 neighbouring floats are already about 3e-5 apart, so 1e-4 would leave room for only a
// few rounding steps.
void expectRow(const Vec4f& got, float x, float y, float z, float w, const char* what)
{
    EXPECT_NEAR(got.x, x, 1e-4f) << what;
    EXPECT_NEAR(got.y, y, 1e-3f) << what;
    EXPECT_NEAR(got.z, z, 1e-4f) << what;
    EXPECT_NEAR(got.w, w, 1e-4f) << what;
}

TEST(ShadowmapTexGenTest, RampAndProjectionFollowTheLightsClipRangeAndCone)
{
    // Front clip 1, range 11, a ramp 256 texels wide, a cone of 90 degrees.
    ZRender::ShadowmapTexGen out;
    ASSERT_EQ(ZRender::computeShadowmapTexGen(Matrix4f::identity, Matrix4f::identity, 256.0f,
                                              {1.0f, 11.0f, std::numbers::pi_v<float> / 2}, out),
              ZUtils::kSuccess);
    expectRow(out.ramp[0], 0, 0, 0, 0, "R row 0");
    expectRow(out.ramp[1], 0, 0, 0, 0, "R row 1");
    // The x entry is 11 / (11 - 1) = 1.1, and y is that times the 256 texels. Row 3 is the same
    // pair times the front clip, here 1. At light depth z = -1 x gives -1.1 + 1.1 = 0; at z = -11
    // it gives -11, which divided by the third component, -11, is 1.
    expectRow(out.ramp[2], 1.1f, 281.6f, 1, 0, "R row 2");
    expectRow(out.ramp[3], 1.1f, 281.6f, 0, 0, "R row 3");
    // tan(45 degrees) = 1: the projection scales by one half.
    expectRow(out.shadowInLight[0], 0.5f, 0, 0, 0, "D row 0");
    expectRow(out.shadowInLight[1], 0, -0.5f, 0, 0, "D row 1");
    // The -0.5 terms centre the result once it is divided by -z: at z = -1, x = -1 maps to 0 and x
    // = 1 maps to 1. The negative scale in row 1 flips y.
    expectRow(out.shadowInLight[2], -0.5f, -0.5f, -1, 0, "D row 2");
    expectRow(out.shadowInLight[3], 0, 0, 0, 0, "D row 3");
}

TEST(ShadowmapTexGenTest, WorldAndLightViewComeFirstWorldOnTheLeft)
{
    Matrix4f world = Matrix4f::identity;
    world.setPosition({3.0f, -2.0f, 5.0f});
    // This matrix swaps the x and z axes, so it does not commute with the translation in world.
    // Point (1, 2, 3) goes to (4, 0, 8) and then (-8, 0, 12); the reverse order would end at (0,
    // 0, 11).
    Matrix4f lightView(Vec4f(0, 0, 2, 0), Vec4f(0, 1, 0, 0), Vec4f(-1, 0, 0, 0), Vec4f(0, 0, 4, 1));
    ZRender::ShadowmapTexGen out;
    const float cone = 1.0f;
    ASSERT_EQ(ZRender::computeShadowmapTexGen(world, lightView, 64.0f, {2.0f, 10.0f, cone}, out), ZUtils::kSuccess);
    const float t = std::tan(cone / 2);
    const Matrix4f projection(Vec4f(0.5f / t, 0, 0, 0), Vec4f(0, -0.5f / t, 0, 0), Vec4f(-0.5f, -0.5f, -1, 0),
                              Vec4f(0, 0, 0, 0));
    // A point taken through world, then light view, then each texture matrix.
    for (const Vec4f& point : {Vec4f(1, 2, 3, 1), Vec4f(-4, 0.5f, 7, 1)}) {
        const Vec4f inLight = (point * world) * lightView;
        const Vec4f ramp = point * out.rampInLight;
        // The ramp alone was checked against numbers in the first test, so it can serve as the
        // reference here; the projection is rebuilt by hand above.
        const Vec4f expectedRamp = inLight * out.ramp;
        expectRow(ramp, expectedRamp.x, expectedRamp.y, expectedRamp.z, expectedRamp.w, "M * R");
        const Vec4f shadow = point * out.shadowInLight;
        const Vec4f expectedShadow = inLight * projection;
        expectRow(shadow, expectedShadow.x, expectedShadow.y, expectedShadow.z, expectedShadow.w, "M * D");
    }
}

TEST(ShadowmapTexGenTest, RefusedLightsRaiseAndLeaveTheMatricesAlone)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float pi = std::numbers::pi_v<float>;
    // Equal clips would divide by zero, and NaN makes every ordered comparison false, so a plain
    // "range <= front" check would let it through. An angle of 0 has a zero tangent to divide by,
    // and at pi the half angle is 90 degrees, where the tangent has no finite value.
    struct Case {
        ZRender::ShadowmapLight light;
        const char* message;
    } cases[] = {
        {{5.0f, 5.0f, 1.0f}, "invalid depth range"}, {{6.0f, 5.0f, 1.0f}, "invalid depth range"},
        {{1.0f, nan, 1.0f}, "invalid depth range"},  {{1.0f, 5.0f, 0.0f}, "invalid cone angle"},
        {{1.0f, 5.0f, pi}, "invalid cone angle"},
    };
    for (const Case& c : cases) {
        ZRender::ShadowmapTexGen out;
        // The identity is a marker: a successful call would overwrite it with ramp values.
        out.ramp = Matrix4f::identity;
        ZTest::LogRecorder log;
        EXPECT_EQ(ZRender::computeShadowmapTexGen(Matrix4f::identity, Matrix4f::identity, 16.0f, c.light, out),
                  ZUtils::kFailure)
            << c.message;
        EXPECT_EQ(log.count(c.message), 1u) << c.message;
        EXPECT_TRUE(out.ramp == Matrix4f::identity) << c.message;
    }
}

} // namespace
} // namespace ShaderTest
