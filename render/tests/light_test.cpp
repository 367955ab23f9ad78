// Render lights: defaults and attenuation on the device light, changes mirrored
// once a device light exists, the direction of a point light refused, and the stored
// form of both kinds through the XML codec.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "RenderTestSupport.h"
#include "zdraw/Resources.h"
#include "zdrawnull/NullRenderer.h"
#include "zio/Persistent.h"
#include "zio/XMLCodec.h"
#include "zrender/Light.h"
#include "zrendertest/NullRendererTest.h"
#include "ztest/TestSupport.h"

namespace {

using ZUtils::Ptr;

struct LightTest : ZRenderTest::NullRendererTest {
    // A failure here is not fatal and leaves the result null, so callers assert on it before use.
    Ptr<ZDraw::Light> drawLightOf(ZRender::Light* light, ZDraw::Renderer* on)
    {
        Ptr<ZDraw::Light> drawLight;
        EXPECT_EQ(light->getDrawLight(on, drawLight.put()), ZUtils::kSuccess);
        return drawLight;
    }

    // Takes the constant, linear and quadratic factors in that order. The assertion inside ends
    // only this helper, not the calling test.
    static void expectAttenuation(ZDraw::Light* light, float k0, float k1, float k2)
    {
        float c = 0, l = 0, q = 0;
        ASSERT_EQ(light->getAttenuation(c, l, q), ZUtils::kSuccess);
        EXPECT_FLOAT_EQ(c, k0);
        EXPECT_FLOAT_EQ(l, k1);
        EXPECT_FLOAT_EQ(q, k2);
    }
};

TEST_F(LightTest, NewPointLightGivesItsDefaultsAndAttenuationToTheDeviceLight)
{
    auto light = ZTest::create<ZRender::Light>(ZRender::CPointLight::kCLSID);
    ASSERT_TRUE(light);
    // Set before any device light exists, so the position has to be handed over when the device
    // light is made.
    light->setPosition(1, 2, 3);
    Ptr<ZDraw::Light> drawLight = drawLightOf(light.get(), device.get());
    ASSERT_TRUE(drawLight);
    EXPECT_EQ(drawLight->getKind(), 2u);
    // The factors follow from intensity 2.5 at the light, 0.5 at the range and a range of 10: k0 =
    // 1 / 2.5 = 0.4 and k2 = (1 / 0.5 - 1 / 2.5) / 100 = 0.016.
    expectAttenuation(drawLight.get(), 0.4f, 0.0f, 0.016f);
    EXPECT_FLOAT_EQ(drawLight->getRange(), 10.0f);
    float x = 0, y = 0, z = 0;
    drawLight->getPosition(x, y, z);
    EXPECT_EQ((std::array<float, 3>{x, y, z}), (std::array<float, 3>{1, 2, 3}));
    EXPECT_TRUE(drawLight->isEnabled());
    // The intensity 1 / (k0 + k2 d^2) is intensityO at 0 and intensityR at the range.
    float c = 0, l = 0, q = 0;
    drawLight->getAttenuation(c, l, q);
    // At distance 10 the divisor is 0.4 + 0.016 * 100 = 2, which gives 0.5.
    EXPECT_NEAR(1.0f / (c + q * 100.0f), 0.5f, 1e-5f);
    EXPECT_EQ(light->setDirection(0, 0, 1), ZUtils::kNotImplemented);
    EXPECT_EQ(light->getDirection(x, y, z), ZUtils::kNotImplemented);
}

TEST_F(LightTest, ChangesReachAnExistingDeviceLightExceptTheShadowFlag)
{
    auto light = ZTest::create<ZRender::Light>(ZRender::CPointLight::kCLSID);
    Ptr<ZDraw::Light> drawLight = drawLightOf(light.get(), device.get());
    ASSERT_TRUE(drawLight);
    light->setRange(20.0f);
    EXPECT_FLOAT_EQ(drawLight->getRange(), 20.0f);
    // Doubling the range leaves k0 alone and divides k2 by four, from 0.016 to 0.004. The
    // expression is (O - R) / (O * R * range^2), the same formula over one denominator.
    expectAttenuation(drawLight.get(), 0.4f, 0.0f, 2.0f / (2.5f * 0.5f * 400.0f));
    light->setIntensityO(4.0f);
    light->setIntensityR(1.0f);
    // With 4 at the light and 1 at the range of 20, k0 = 1 / 4 and k2 = 3 / 1600. Both setters
    // have run by now, so the state between them is not checked.
    expectAttenuation(drawLight.get(), 0.25f, 0.0f, 3.0f / (4.0f * 400.0f));
    light->setColor(0.5f, 0.25f, 1.0f);
    float r = 0, g = 0, b = 0;
    drawLight->getColor(r, g, b);
    EXPECT_EQ((std::array<float, 3>{r, g, b}), (std::array<float, 3>{0.5f, 0.25f, 1.0f}));
    light->setEnabled(0);
    EXPECT_FALSE(drawLight->isEnabled());
    light->setShadows(1);
    // The flag is read back from the render light alone; nothing is asked of the device light.
    EXPECT_EQ(light->getShadows(), 1);

    // A second device gets the device light of the first.
    Ptr<ZDraw::Renderer> other;
    ASSERT_EQ(ZDraw::createNullRenderer(other.put()), ZUtils::kSuccess);
    EXPECT_EQ(drawLightOf(light.get(), other.get()).get(), drawLight.get());
    // The test made this device itself, outside the fixture, and so shuts it down itself.
    other->shutdown();
}

TEST_F(LightTest, SpotLightCarriesItsConeToTheDeviceLight)
{
    auto spot = ZTest::create<ZRender::SpotLight>(ZRender::CSpotLight::kCLSID);
    ASSERT_TRUE(spot);
    // Angles are kept in radians; the defaults are 10 and 15 degrees, about 0.175 and 0.262.
    EXPECT_FLOAT_EQ(spot->getMinAngle(), 10.0f * 3.14159265f / 180.0f);
    EXPECT_FLOAT_EQ(spot->getMaxAngle(), 15.0f * 3.14159265f / 180.0f);
    EXPECT_FLOAT_EQ(spot->getFrontClip(), 0.5f);
    spot->setDirection(0, -1, 0);
    Ptr<ZDraw::Light> drawLight = drawLightOf(spot.get(), device.get());
    ASSERT_TRUE(drawLight);
    EXPECT_EQ(drawLight->getKind(), 4u);
    EXPECT_FLOAT_EQ(drawLight->getSpotInnerAngle(), spot->getMinAngle());
    EXPECT_FLOAT_EQ(drawLight->getSpotOuterAngle(), spot->getMaxAngle());
    float x = 0, y = 0, z = 0;
    drawLight->getDirection(x, y, z);
    EXPECT_EQ((std::array<float, 3>{x, y, z}), (std::array<float, 3>{0, -1, 0}));
    // The direction was set before the device light existed and this angle after, so both the
    // hand-over at creation and the later mirroring are covered.
    spot->setMaxAngle(0.5f);
    EXPECT_FLOAT_EQ(drawLight->getSpotOuterAngle(), 0.5f);
    // The cone leaves attenuation alone: the factors equal those of a default point light.
    expectAttenuation(drawLight.get(), 0.4f, 0.0f, 0.016f);
}

size_t occurrences(const std::string& text, const std::string& word)
{
    size_t count = 0;
    // Moving on by one character also counts overlapping matches: "aa" is found twice in "aaa".
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        ++count;
    return count;
}

TEST_F(LightTest, StoredSpotLightNamesBothAnglesMinAngleAndKeepsThem)
{
    auto spot = ZTest::create<ZRender::SpotLight>(ZRender::CSpotLight::kCLSID);
    spot->setPosition(4, 5, 6);
    // The two angles differ, so a copy that swapped them or read one value into both would fail.
    // All the values here are exact in binary.
    spot->setMinAngle(0.25f);
    spot->setMaxAngle(0.75f);
    spot->setFrontClip(2.0f);
    spot->setRange(30.0f);
    spot->setShadows(1);
    std::string text;
    Ptr<ZIO::Persistent> read = ZTest::roundTrip(spot.get(), ZIO::CXMLCodec::kCLSID, &text);
    ASSERT_TRUE(read) << text;
    // Both angles are stored under one name, so a reader cannot tell them apart by name, only by
    // order. Giving the second field a name of its own would change the stored form pinned here.
    EXPECT_EQ(occurrences(text, "name=\"minAngle\""), 2u) << text;
    EXPECT_EQ(occurrences(text, "maxAngle"), 0u) << text;
    Ptr<ZRender::SpotLight> copy;
    ASSERT_EQ(copy.query(read.get()), ZUtils::kSuccess);
    EXPECT_FLOAT_EQ(copy->getMinAngle(), 0.25f);
    EXPECT_FLOAT_EQ(copy->getMaxAngle(), 0.75f);
    EXPECT_FLOAT_EQ(copy->getFrontClip(), 2.0f);
    EXPECT_FLOAT_EQ(copy->getRange(), 30.0f);
    EXPECT_EQ(copy->getShadows(), 1);
    float x = 0, y = 0, z = 0;
    copy->getPosition(x, y, z);
    EXPECT_EQ((std::array<float, 3>{x, y, z}), (std::array<float, 3>{4, 5, 6}));
}

TEST_F(LightTest, PointLightRoundTripsAndRefusesOtherVersions)
{
    auto light = ZTest::create<ZRender::Light>(ZRender::CPointLight::kCLSID);
    // Neither value is a default (2.5 and enabled), so a copy whose fields were never read would
    // be noticed.
    light->setIntensityO(3.0f);
    light->setEnabled(0);
    std::string text;
    Ptr<ZIO::Persistent> read = ZTest::roundTrip(light.get(), ZIO::CXMLCodec::kCLSID, &text);
    ASSERT_TRUE(read) << text;
    Ptr<ZRender::Light> copy;
    ASSERT_EQ(copy.query(read.get()), ZUtils::kSuccess);
    EXPECT_FLOAT_EQ(copy->getIntensityO(), 3.0f);
    EXPECT_EQ(copy->isEnabled(), 0);
    Ptr<ZIO::Codec> codec(ZIO::CXMLCodec::kCLSID);
    // The version is the second argument, and 2 is refused for a point light, here on the object
    // that was just read back.
    EXPECT_EQ(read->persist(codec.get(), 2), ZUtils::kFailure);
}

} // namespace
