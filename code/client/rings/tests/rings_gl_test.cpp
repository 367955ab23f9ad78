// The ring drawn around a planet on the OpenGL device offscreen with its GLSL shader,
// compiled from the kept profile text: seen from the star's side the annulus shows in
// its lit colour round an empty middle; from the other side of its plane it shows its
// darker shadow side.
#include <gtest/gtest.h>

#include <string>

#include "planet/Planet.h"
#include "planettest/StarDouble.h"
#include "rings/Rings.h"
#include "zrender/ProfileShaderClass.h"
#include "zrender/ShaderInstances.h"
#include "zrendertoolstest/ProfileDrawTest.h"
#include "zscene/Transform.h"
#include "zscenehelp/NodeBase.h"
#include "zutils/Symbol.h"

namespace {

using OpenGLTest::kHeight;
using OpenGLTest::kWidth;
using ZMath::Vec3;
using ZUtils::Ptr;

using PlanetTest::StarDouble;

// A camera 10 from the ring's centre on the axis, looking at it: from above (the star's
// side) or from below.
ZMath::Matrix4f viewFromAxis(float height)
{
    ZMath::Matrix4f camera = ZMath::Matrix4f::identity;
    camera.setRotation(Vec3<float>(0.0f, height > 0.0f ? -1.0f : 1.0f, 0.0f), Vec3<float>(0.0f, 0.0f, 1.0f));
    camera.setPosition(Vec3<float>(0.0f, height, 0.0f));
    ZMath::Matrix4f view;
    view.invert(camera);
    return view;
}

struct RingsDrawTest : ZRenderToolsTest::ProfileDrawTest {
    void SetUp() override
    {
        OpenGLDeviceTest::SetUp();
        ASSERT_TRUE(shaders && rings && planet && star && sun);
        ASSERT_NO_FATAL_FAILURE(drawWith(RINGS_SHADERS "/rings-glsl.profile", 1.0f, 100.0f));

        ZRender::CProfileShaderClass ringClass;
        ASSERT_TRUE(ringClass);
        ASSERT_EQ(ringClass->setClassName(ZUtils::CSymbolManager()->intern("RingShader")), ZUtils::kSuccess);
        ASSERT_EQ(surface->setShaderClass(ringClass.get()), ZUtils::kSuccess);

        // The planet's sun, far above the ring's plane.
        sun->setPosition(Vec3<float>(0.0f, 1000.0f, 0.0f));
        ZScene::UpdateState placed;
        sun->update(nullptr, placed, 0);
        star->setInput(ZScene::kAttrWorldMatrix, 0, sun.get(), ZScene::kAttrWorldMatrix, 0);
        ASSERT_EQ(planet->setSun(star.get()), ZUtils::kSuccess);

        rings->setInnerRadius(0.5f);
        rings->setOuterRadius(1.0f);
        rings->setDepth(0.1f);
        rings->setPlanet(planet.get());
        rings->setShader(1, surface.get());
    }

    OpenGLTest::Frame draw(float height)
    {
        ZScene::UpdateState state;
        rings->update(nullptr, state, 0);
        Ptr<ZRender::Renderable> drawn;
        drawn.query(rings.get());
        return drawSeen(drawn.get(), viewFromAxis(height), 10.0f);
    }

    Ptr<HV::Rings> rings{HV::CRings::kCLSID};
    Ptr<HV::Planet> planet{HV::kPlanetClass};
    Ptr<StarDouble> star = ZUtils::make<StarDouble>();
    Ptr<ZScene::Transform> sun{ZScene::CTransform::kCLSID};
    ZRender::CRawShader surface;
};

void expectColour(const OpenGLTest::Frame& frame, uint32_t x, uint32_t y, const OpenGLTest::Rgba& expected,
                  const char* what)
{
    for (int channel = 0; channel < 3; ++channel)
        EXPECT_NEAR(frame.at(x, y)[channel], expected[channel], 3) << what << ", channel " << channel;
}

TEST_F(RingsDrawTest, TheLitSideFromTheStarsSideAndTheShadowSideFromBelow)
{
    // Radius 0.75 at 10 with a tenfold zoom: 18 pixels right of the middle.
    const OpenGLTest::Frame above = draw(10.0f);
    writePng(above, "rings_from_the_lit_side.png");
    // The lit diffuse colour (1, 0.97075, 0.952) times the ring's tint (0.9, 0.8, 0.6),
    // at 0.8 over black.
    expectColour(above, kWidth / 2 + 18, kHeight / 2, {184, 158, 117, 0}, "the ring, lit");
    expectColour(above, kWidth / 2 - 18, kHeight / 2, {184, 158, 117, 0}, "the ring's other edge, lit");
    expectColour(above, kWidth / 2, kHeight / 2, {0, 0, 0, 0}, "the planet's place inside the ring");
    expectColour(above, kWidth / 2 + 28, kHeight / 2, {0, 0, 0, 0}, "outside the ring");

    const OpenGLTest::Frame below = draw(-10.0f);
    writePng(below, "rings_from_the_shadow_side.png");
    // White times the tint, at 0.35 of the light and 0.8 over black.
    expectColour(below, kWidth / 2 + 18, kHeight / 2, {64, 57, 43, 0}, "the ring, shadow side");
    expectColour(below, kWidth / 2, kHeight / 2, {0, 0, 0, 0}, "the middle from below");
}

} // namespace
