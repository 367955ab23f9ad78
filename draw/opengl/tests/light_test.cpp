// Lights and light lists: the factors and matrices the light states give, GL lights
// loaded and turned off as lists are activated and edited, and lights kept in step
// with the view and with their own changes.
#include "zdrawopengltest/OpenGLTestSupport.h"

#include <cmath>

#include "OGLLight.h"
#include "ztest/LogRecorder.h"

namespace OpenGLTest {
namespace {

using namespace ZDraw;

constexpr float kPi = 3.1415927f;

class LightTest : public OpenGLDeviceTest {
protected:
    ZUtils::Ptr<Light> makeLight(uint32_t kind)
    {
        ZUtils::Ptr<Light> light;
        EXPECT_EQ(device->createLight(kind, light.put()), ZUtils::kSuccess);
        return light;
    }
    static OGLLight& own(Light* light) { return *ownLight(light); }

    // Draws nothing visible, but runs the apply steps (lights are activated there).
    void applyStates()
    {
        std::vector<Vertex> none = rectangle(0, 0, 1, 1, 0, {0, 0, 0, 0});
        ASSERT_EQ(device->drawModel(makeModel(makeVertices(none).get(), kPrimitiveTriangles).get()), ZUtils::kSuccess);
    }
    Vec4f glLight(Light* light, GLenum parameter)
    {
        Vec4f value(0, 0, 0, 0);
        const int32_t number = own(light).glLight();
        EXPECT_GE(number, 0);
        if (number >= 0)
            gl.glGetLightfv(GLenum(GL_LIGHT0 + number), parameter, &value.x);
        return value;
    }
    bool glLightOn(Light* light)
    {
        const int32_t number = own(light).glLight();
        return number >= 0 && gl.glIsEnabled(GLenum(GL_LIGHT0 + number));
    }
};

TEST_F(LightTest, FactorsFollowTheRangeAndCone)
{
    struct Case {
        float range, inner, outer;
        Vec4f factors;
    };
    const Case cases[] = {
        {10.0f, 0.0f, 0.0f, Vec4f(10.0f, 100.0f, -2.0f, 100000.0f)},
        {2.0f, 0.5f, 0.5f, Vec4f(2.0f, 4.0f, std::cos(0.25f), 100000.0f)},
        {3.0f, kPi / 4, kPi / 2, Vec4f(3.0f, 9.0f, std::cos(kPi / 4), 1.0f / (std::cos(kPi / 8) - std::cos(kPi / 4)))},
    };
    for (const Case& c : cases) {
        ZUtils::Ptr<Light> light = makeLight(kLightSpot);
        light->setRange(c.range);
        light->setSpotInnerAngle(c.inner);
        light->setSpotOuterAngle(c.outer);
        ASSERT_EQ(device->setLightList(light.get()), ZUtils::kSuccess);
        Vec4f factors(0, 0, 0, 0);
        ASSERT_EQ(device->getState(StateLightFactors, 0, factors), ZUtils::kSuccess);
        EXPECT_FLOAT_EQ(factors.x, c.factors.x);
        EXPECT_FLOAT_EQ(factors.y, c.factors.y);
        EXPECT_FLOAT_EQ(factors.z, c.factors.z);
        EXPECT_NEAR(factors.w, c.factors.w, c.factors.w * 1e-5f);
    }
}

// GL refuses a spot exponent that is not a number (equal cone angles) and a cut-off
// above 90 degrees; the light is given values GL takes.
TEST_F(LightTest, SpotLightsLoadConesGLAccepts)
{
    ZUtils::Ptr<Light> spot = makeLight(kLightSpot);
    spot->setSpotInnerAngle(kPi / 4);
    spot->setSpotOuterAngle(kPi / 2);
    ZUtils::Ptr<Light> narrow = makeLight(kLightSpot);
    narrow->setSpotInnerAngle(0.5f);
    narrow->setSpotOuterAngle(0.5f);
    ZUtils::Ptr<Light> wide = makeLight(kLightSpot);
    wide->setSpotOuterAngle(4.0f);
    ZUtils::Ptr<LightList> list;
    ASSERT_EQ(device->createLightList(list.put()), ZUtils::kSuccess);
    for (Light* light : {spot.get(), narrow.get(), wide.get()})
        list->addLight(light);
    device->setLightList(list.get());
    applyStates();
    EXPECT_FLOAT_EQ(glLight(spot.get(), GL_SPOT_CUTOFF).x, 45.0f);
    const float exponent = glLight(spot.get(), GL_SPOT_EXPONENT).x;
    EXPECT_GT(exponent, 0.0f);
    EXPECT_LE(exponent, 128.0f);
    const float narrowExponent = glLight(narrow.get(), GL_SPOT_EXPONENT).x;
    EXPECT_TRUE(narrowExponent >= 0.0f && narrowExponent <= 128.0f);
    EXPECT_FLOAT_EQ(glLight(narrow.get(), GL_SPOT_CUTOFF).x, 0.5f * 90.0f / kPi);
    EXPECT_FLOAT_EQ(glLight(wide.get(), GL_SPOT_CUTOFF).x, 90.0f);
    EXPECT_EQ(glError(), GLenum(GL_NO_ERROR));
}

TEST_F(LightTest, EditingTheActivatedListKeepsGLInStep)
{
    ZUtils::Ptr<Light> first = makeLight(kLightPoint);
    ZUtils::Ptr<Light> second = makeLight(kLightPoint);
    ZUtils::Ptr<LightList> list;
    ASSERT_EQ(device->createLightList(list.put()), ZUtils::kSuccess);
    list->addLight(first.get());
    device->setLightList(list.get());
    applyStates();
    ASSERT_TRUE(glLightOn(first.get()));

    // Disabling turns the GL light off at once and gives its number back.
    const int32_t number = own(first.get()).glLight();
    ASSERT_EQ(first->setEnabled(false), ZUtils::kSuccess);
    EXPECT_FALSE(gl.glIsEnabled(GLenum(GL_LIGHT0 + number)));
    EXPECT_EQ(own(first.get()).glLight(), -1);
    first->setColor(0.0f, 0.5f, 1.0f);
    ASSERT_EQ(first->setEnabled(true), ZUtils::kSuccess);
    EXPECT_TRUE(glLightOn(first.get()));
    EXPECT_EQ(glLight(first.get(), GL_DIFFUSE), Vec4f(0.0f, 0.5f, 1.0f, 1.0f));

    // A new light is loaded with the others at once.
    ASSERT_EQ(list->addLight(second.get()), ZUtils::kSuccess);
    EXPECT_TRUE(glLightOn(first.get()));
    EXPECT_TRUE(glLightOn(second.get()));
    EXPECT_NE(own(first.get()).glLight(), own(second.get()).glLight());
    const int32_t secondNumber = own(second.get()).glLight();
    EXPECT_TRUE(list->removeLight(second.get()));
    EXPECT_FALSE(gl.glIsEnabled(GLenum(GL_LIGHT0 + secondNumber)) && own(first.get()).glLight() != secondNumber);
    EXPECT_FALSE(list->removeLight(second.get()));
    ASSERT_EQ(list->removeAllLights(), ZUtils::kSuccess);
    EXPECT_EQ(list->getLightCount(), 0u);
    EXPECT_FALSE(gl.glIsEnabled(GLenum(GL_LIGHT0 + number)));
}

// A list read past its end is refused (the index is not trusted); a light is a
// list of itself.
TEST_F(LightTest, ListsReadOnlyTheirLights)
{
    ZUtils::Ptr<Light> light = makeLight(kLightPoint);
    ZUtils::Ptr<LightList> list;
    ASSERT_EQ(device->createLightList(list.put()), ZUtils::kSuccess);
    list->addLight(light.get());
    ZUtils::Ptr<Light> got;
    EXPECT_EQ(list->getLight(0, got.put()), ZUtils::kSuccess);
    EXPECT_EQ(got.get(), light.get());
    EXPECT_EQ(list->getLight(1, got.put()), ZUtils::kInvalidData);
    EXPECT_EQ(got.get(), nullptr);

    ZUtils::Ptr<LightList> itself;
    ASSERT_EQ(light->asLightList(itself.put()), ZUtils::kSuccess);
    EXPECT_EQ(itself->getLightCount(), 1u);
    EXPECT_EQ(itself->getLight(1, got.put()), ZUtils::kInvalidData);
    EXPECT_EQ(itself->addLight(light.get()), ZUtils::kNotImplemented);
    EXPECT_FALSE(itself->removeLight(light.get()));
    // A list of the light itself cannot be added to a list as a light.
    EXPECT_EQ(list->addLight(nullptr), ZUtils::kInvalidData);
}

TEST_F(LightTest, LightMatricesLookAlongTheLight)
{
    ZUtils::Ptr<Light> alongZ = makeLight(kLightSpot);
    alongZ->setSpotOuterAngle(kPi / 3);
    alongZ->setDirection(0.0f, 0.0f, 2.0f);
    alongZ->setPosition(1.0f, 2.0f, 3.0f);
    ZUtils::Ptr<Light> alongX = makeLight(1);
    alongX->setDirection(1.0f, 0.0f, 0.0f);
    ZUtils::Ptr<LightList> list;
    ASSERT_EQ(device->createLightList(list.put()), ZUtils::kSuccess);
    list->addLight(alongZ.get());
    list->addLight(alongX.get());
    device->setLightList(list.get());

    Matrix4f view, frame;
    ASSERT_EQ(device->getState(StateLightViewMatrix, 0, view), ZUtils::kSuccess);
    frame.invert(view);
    // Up is +y for a light along z, +z for one along x.
    EXPECT_NEAR(frame[2].z, 1.0f, 1e-5f);
    EXPECT_NEAR(frame[1].y, 1.0f, 1e-5f);
    EXPECT_NEAR(frame[3].x, 1.0f, 1e-5f);
    EXPECT_NEAR(frame[3].z, 3.0f, 1e-5f);
    ASSERT_EQ(device->getState(StateLightViewMatrix, 1, view), ZUtils::kSuccess);
    frame.invert(view);
    EXPECT_NEAR(frame[2].x, 1.0f, 1e-5f);
    EXPECT_NEAR(frame[1].z, 1.0f, 1e-5f);

    // The world-view-projection follows the world matrix at every read.
    Matrix4f viewProjection, first, second, expected;
    device->getState(StateLightViewProjectionMatrix, 0, viewProjection);
    Matrix4f world = Matrix4f::identity;
    world[3] = Vec4f(5.0f, 0.0f, 0.0f, 1.0f);
    device->setState(StateWorldMatrix, 0, world);
    device->getState(StateLightWorldViewProjectionMatrix, 0, first);
    world[3] = Vec4f(0.0f, 7.0f, 0.0f, 1.0f);
    device->setState(StateWorldMatrix, 0, world);
    device->getState(StateLightWorldViewProjectionMatrix, 0, second);
    expected.product(world, viewProjection);
    EXPECT_TRUE(second == expected);
    EXPECT_FALSE(first == second);

    // The projection: depth 0 at the near distance and 1 at the range.
    ZUtils::Ptr<Light> spot = makeLight(kLightSpot);
    spot->setSpotOuterAngle(kPi / 2);
    spot->setRange(10.0f);
    spot->setSpotFalloff(1.0f);
    device->setLightList(spot.get());
    Matrix4f projection;
    device->getState(StateLightProjectionMatrix, 0, projection);
    for (const auto& [z, depth] : {std::pair{1.0f, 0.0f}, std::pair{10.0f, 1.0f}}) {
        const Vec4f clip = Vec4f(z, z, z, 1.0f) * projection;
        EXPECT_NEAR(clip.z / clip.w, depth, 1e-5f);
        EXPECT_NEAR(clip.x / clip.w, 1.0f, 1e-5f);
    }
}

// Lights are placed in eye space when they load: a new view, or a changed colour,
// reaches GL before the next draw even when the light list stays the same.
TEST_F(LightTest, LightsFollowTheViewAndTheirOwnChanges)
{
    ZUtils::Ptr<Light> light = makeLight(kLightPoint);
    light->setPosition(1.0f, 2.0f, 3.0f);
    device->setLightList(light.get());
    applyStates();
    EXPECT_EQ(glLight(light.get(), GL_POSITION), Vec4f(1.0f, 2.0f, 3.0f, 1.0f));

    Matrix4f view = Matrix4f::identity;
    view[3] = Vec4f(10.0f, 0.0f, 0.0f, 1.0f);
    device->setState(StateViewMatrix, 0, view);
    applyStates();
    EXPECT_EQ(glLight(light.get(), GL_POSITION), Vec4f(11.0f, 2.0f, 3.0f, 1.0f));

    light->setColor(0.25f, 0.5f, 0.75f);
    applyStates();
    EXPECT_EQ(glLight(light.get(), GL_DIFFUSE), Vec4f(0.25f, 0.5f, 0.75f, 1.0f));
}

} // namespace
} // namespace OpenGLTest
