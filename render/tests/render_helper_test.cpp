// The render helper's projections and the fit of a spot light's frustum around what a
// camera sees of it.
#include <gtest/gtest.h>

#include <cmath>

#include "zrender/Light.h"
#include "zrender/RenderHelper.h"
#include "zrender/Renderable.h"
#include "ztest/TestSupport.h"

namespace {

using ZUtils::Ptr;

// (x, y, z, 1) times the matrix, divided by w.
ZMath::Vec4f project(const ZMath::Matrix4f& m, float x, float y, float z)
{
    ZMath::Vec4f r(x * m[0].x + y * m[1].x + z * m[2].x + m[3].x, x * m[0].y + y * m[1].y + z * m[2].y + m[3].y,
                   x * m[0].z + y * m[1].z + z * m[2].z + m[3].z, x * m[0].w + y * m[1].w + z * m[2].w + m[3].w);
    return ZMath::Vec4f(r.x / r.w, r.y / r.w, r.z / r.w, 1.0f);
}

TEST(Projection, BuildingBlocksMapTheWindowAndDepthRange)
{
    const float window[4] = {-1.0f, -0.5f, 3.0f, 1.5f};
    const float unit[2] = {1.0f, 1.0f};
    EXPECT_TRUE(ZRender::Projection::aspectFit(window, unit, false) == ZMath::Matrix4f::identity);
    const float wide[4] = {0.0f, 0.0f, 2.0f, 1.0f};
    ZMath::Matrix4f fit = ZRender::Projection::aspectFit(wide, unit, true);
    EXPECT_FLOAT_EQ(fit[0][0], 1.0f);
    EXPECT_FLOAT_EQ(fit[1][1], 2.0f);

    ZMath::Matrix4f p = ZRender::Projection::perspective(window, 2.0f, 10.0f, false);
    ZMath::Vec4f corner = project(p, window[0], window[1], 2.0f);
    EXPECT_NEAR(corner.x, -1.0f, 1e-5f);
    EXPECT_NEAR(corner.y, -1.0f, 1e-5f);
    EXPECT_NEAR(corner.z, 0.0f, 1e-5f);
    corner = project(p, window[2] * 5.0f, window[3] * 5.0f, 10.0f);
    EXPECT_NEAR(corner.x, 1.0f, 1e-5f);
    EXPECT_NEAR(corner.y, 1.0f, 1e-5f);
    EXPECT_NEAR(corner.z, 1.0f, 1e-5f);
    ZMath::Matrix4f infinite = ZRender::Projection::perspective(window, 2.0f, 0.0f, false);
    EXPECT_NEAR(project(infinite, 0.0f, 0.0f, 8.0f).z, 1.0f - 2.0f / 8.0f, 1e-6f);

    ZMath::Matrix4f o = ZRender::Projection::orthographic(window, 1.0f, 5.0f, false);
    ZMath::Vec4f low = project(o, window[0], window[1], 1.0f);
    ZMath::Vec4f high = project(o, window[2], window[3], 5.0f);
    EXPECT_NEAR(low.x, -1.0f, 1e-6f);
    EXPECT_NEAR(low.z, 0.0f, 1e-6f);
    EXPECT_NEAR(high.y, 1.0f, 1e-6f);
    EXPECT_NEAR(high.z, 1.0f, 1e-6f);
}

struct LightFrustumTest : ::testing::Test {
    void SetUp() override
    {
        helper = ZTest::create<ZRender::RenderHelper>(ZRender::CRenderHelper::kCLSID);
        ASSERT_TRUE(helper);
        spot = ZTest::create<ZRender::SpotLight>(ZRender::CSpotLight::kCLSID);
        spot->setMaxAngle(1.5707964f); // a 90 degree cone: half-size = distance
        spot->setFrontClip(1.0f);
        spot->setRange(10.0f);
    }
    ZUtils::Result fit()
    {
        return helper->calculateLightFrustum(window, n, f, spot.get(), view, cameraNear, cameraFar, cameraWindow);
    }

    Ptr<ZRender::RenderHelper> helper;
    Ptr<ZRender::SpotLight> spot;
    ZMath::Matrix4f view = ZMath::Matrix4f::identity;
    float cameraNear = 0.5f, cameraFar = 1000.0f;
    float cameraWindow[4] = {-0.5f, -0.5f, 0.5f, 0.5f};
    float window[4] = {};
    float n = 0, f = 0;
};

TEST_F(LightFrustumTest, ALightInsideTheCameraKeepsItsWholeFrustum)
{
    spot->setPosition(0, 0, 50);
    spot->setDirection(0, 0, 1);
    ASSERT_EQ(fit(), ZUtils::kSuccess);
    EXPECT_NEAR(window[0], -1.0f, 1e-4f);
    EXPECT_NEAR(window[1], -1.0f, 1e-4f);
    EXPECT_NEAR(window[2], 1.0f, 1e-4f);
    EXPECT_NEAR(window[3], 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(n, 1.0f);
    EXPECT_NEAR(f, 10.0f, 1e-4f);
}

TEST_F(LightFrustumTest, CameraFarPlaneCutsTheLightsReach)
{
    // The light at the camera, looking the same way, seen up to 6 units.
    spot->setPosition(0, 0, 0);
    spot->setDirection(0, 0, 1);
    cameraFar = 6.0f;
    cameraWindow[0] = cameraWindow[1] = -5.0f;
    cameraWindow[2] = cameraWindow[3] = 5.0f;
    ASSERT_EQ(fit(), ZUtils::kSuccess);
    EXPECT_NEAR(f, 6.0f, 2e-3f);
    EXPECT_NEAR(window[2], 1.0f, 1e-3f);
}

TEST_F(LightFrustumTest, ALightOutsideTheCameraOrNotASpotFails)
{
    spot->setPosition(0, 0, -50);
    spot->setDirection(0, -1, 0); // straight down, behind the camera
    EXPECT_EQ(fit(), ZUtils::kFailure);
    auto point = ZTest::create<ZRender::Light>(ZRender::CPointLight::kCLSID);
    EXPECT_EQ(helper->calculateLightFrustum(window, n, f, point.get(), view, cameraNear, cameraFar, cameraWindow),
              ZUtils::kFailure);
}

TEST(RenderHelper, ProjectionMatrixFitsTheExtentsAspect)
{
    auto helper = ZTest::create<ZRender::RenderHelper>(ZRender::CRenderHelper::kCLSID);
    ZMath::Matrix4f m;
    const float extent[2] = {2.0f, 1.0f}, scale[2] = {1.0f, 1.0f}, window[4] = {-1, -1, 1, 1};
    ASSERT_EQ(helper->projectionMatrix(m, extent, scale, true, 1.0f, 10.0f, window), ZUtils::kSuccess);
    EXPECT_FLOAT_EQ(m[0][0], 1.0f);
    EXPECT_FLOAT_EQ(m[1][1], 2.0f);
    Ptr<ZRender::ShaderProfile> profile;
    EXPECT_EQ(helper->findRootShaderProfile(profile.put()), ZUtils::kSuccess);
}

} // namespace
