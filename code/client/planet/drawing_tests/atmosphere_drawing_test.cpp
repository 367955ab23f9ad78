// The atmosphere drawn on the OpenGL device offscreen with the planet's compiled GLSL
// profile, read back: the sky seen from just above the ground, at the horizon and at
// the zenith, where the profile's scattering puts it, with the sun-extinction table
// made once. Written as "atmosphere_horizon.png" and "atmosphere_zenith.png". The
// scene behind: a star in the sky (nothing drawn there) hidden by the day sky's light
// and shown in the night's, the sun's own image and what was drawn kept by day.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "AtmosphereImpl.h"
#include "PlanetImpl.h"
#include "planettest/StarDouble.h"
#include "zdrawopengltest/OpenGLTestSupport.h"
#include "zdrawstates/States.h"
#include "zimagetools/ImageTools.h"
#include "zrender/RenderContext.h"
#include "zrender/ShaderProfile.h"
#include "zscene/Screen.h"
#include "zscene/Transform.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "ztest/LogRecorder.h"

namespace {

using OpenGLTest::kHeight;
using OpenGLTest::kWidth;
using ZUtils::Ptr;

constexpr float kRadius = 1000.0f;
constexpr float kEyeHeight = 1.0f;

// The profile's sky for a view ray from the camera: the length crossed inside the
// shell (up to the ground) times Rayleigh and (1, 2, 4) gives the optical depth; the
// in-scattered light is the table's centre value times 1 - exp(-depth).
double crossedLength(const ZMath::Vec3<float>& origin, const ZMath::Vec3<float>& direction, float outerRadius)
{
    const double b = origin.x * direction.x + origin.y * direction.y + origin.z * direction.z;
    const double oo = origin.x * origin.x + origin.y * origin.y + origin.z * origin.z;
    const double outer = b * b - (oo - double(outerRadius) * outerRadius);
    double crossed = 0.0;
    if (outer > 0.0) {
        const double nearT = std::max(-b - std::sqrt(outer), 0.0);
        double farT = -b + std::sqrt(outer);
        const double ground = b * b - (oo - double(kRadius) * kRadius);
        if (ground > 0.0 && -b - std::sqrt(ground) > 0.0)
            farT = -b - std::sqrt(ground);
        crossed = std::max(farT - nearT, 0.0);
    }
    return crossed;
}

ZMath::Vec3<float> expectedSky(const ZMath::Vec3<float>& origin, const ZMath::Vec3<float>& direction, float rayleigh,
                               float outerRadius, float tableRayleigh)
{
    const double sun = std::exp(-tableRayleigh * 10.0);
    const double depth = rayleigh * crossedLength(origin, direction, outerRadius);
    return ZMath::Vec3<float>(float(sun * (1.0 - std::exp(-depth))), float(sun * (1.0 - std::exp(-2.0 * depth))),
                              float(sun * (1.0 - std::exp(-4.0 * depth))));
}

// The view ray through the centre pixel's centre (the frame's rows run top down) of a
// view along `forward` (`up` the screen's up, a quarter turn from the middle to the top).
ZMath::Vec3<float> rayThroughCentre(const ZMath::Vec3<float>& forward, const ZMath::Vec3<float>& up)
{
    const float ndcX = (float(kWidth / 2) + 0.5f) / float(kWidth) * 2.0f - 1.0f;
    const float ndcY = 1.0f - (float(kHeight / 2) + 0.5f) / float(kHeight) * 2.0f;
    const float aspect = float(kWidth) / float(kHeight);
    ZMath::Vec3<float> ray;
    ZMath::normalize(ray, ZMath::cross(up, forward) * (ndcX * aspect) + up * ndcY + forward);
    return ray;
}

class AtmosphereDrawing : public OpenGLTest::OpenGLDeviceTest {
protected:
    void SetUp() override
    {
        OpenGLDeviceTest::SetUp();
        ASSERT_TRUE(device && device->isRunning());
        ASSERT_EQ(screen->begin(device.get()), ZUtils::kSuccess);
        ASSERT_TRUE(shaders);
        ZStore::CDatabaseManager databases;
        databases->getObjectByName("planet-profile-glsl", ZRender::ShaderProfile::kIID, profile.putVoid());
        databases->getObjectByName("planet-atmosphere", ZRender::Shader::kIID, shader.putVoid());
        ASSERT_TRUE(profile && shader);
        atmosphere->setShader(shader.get());
        planet->setDisplacementRange(kRadius, kRadius + 100.0f);
        planet->setBaseRadius(0.0f);
        context->setRenderer(device.get());
        context->setShaderProfile(profile.get());
        context->setNearClip(0.5f);
        context->setFarClip(5000.0f);

        // A black scene behind the sky.
        scene = uniformMap(0.0f);
        ASSERT_TRUE(scene);
        device->setState(ZDraw::StateDepthTest, 0, false);
        device->setState(ZDraw::StateDepthWrite, 0, false);
    }
    void TearDown() override
    {
        scene = nullptr;
        maps.clear();
        planet->setSun(nullptr);
        shader = nullptr;
        atmosphere = nullptr;
        profile = nullptr;
        screen->end();
        OpenGLDeviceTest::TearDown();
    }

    // A one-texel map of the grey value, as the scene's colours or depths.
    Ptr<ZDraw::Sampler> uniformMap(float value)
    {
        Ptr<ZImageTools::PixelFormat> format(ZImageTools::kFormatRGBA8);
        Ptr<ZDraw::RenderTexture> texture;
        Ptr<ZImageTools::Image> image;
        Ptr<ZImageTools::PixelFormat> layout;
        Ptr<ZDraw::Sampler> sampler;
        if (ZUtils::failed(device->createTexture(format.get(), 0, 1, 1, 1, texture.put())) ||
            ZUtils::failed(texture->lockLevel(0, image.put())))
            return nullptr;
        image->getPixelFormat(layout.put());
        layout->writePixel(image.get(), 0, 0, {value, value, value, 1});
        texture->unlockLevel(0, true);
        if (ZUtils::failed(device->createSampler(sampler.put())) || ZUtils::failed(sampler->setTexture(texture.get())))
            return nullptr;
        maps.push_back(texture);
        return sampler;
    }

    // The planet's sun far away along the direction from the planet's centre.
    void placeSun(const ZMath::Vec3<float>& direction)
    {
        sunPlace->setPosition(direction * 1.0e6f);
        Ptr<ZScene::Node> node;
        ASSERT_EQ(node.query(sunPlace.get()), ZUtils::kSuccess);
        ZScene::UpdateState state;
        node->update(nullptr, state, 0);
        ASSERT_EQ(sun->setInput(ZScene::kAttrWorldMatrix, 0, node.get(), ZScene::kAttrWorldMatrix, 0),
                  ZUtils::kSuccess);
        ASSERT_EQ(planet->setSun(sun.get()), ZUtils::kSuccess);
    }

    // Looks from just above the ground along `forward` (`up` the screen's up) and
    // draws the atmosphere over the scene's colours and depths; the frame read back.
    OpenGLTest::Frame drawLooking(const ZMath::Vec3<float>& forward, const ZMath::Vec3<float>& up)
    {
        return drawOver(forward, up, scene.get(), scene.get());
    }
    OpenGLTest::Frame drawOver(const ZMath::Vec3<float>& forward, const ZMath::Vec3<float>& up, ZDraw::Sampler* colours,
                               ZDraw::Sampler* depths)
    {
        const ZMath::Vec3<float> right = ZMath::cross(up, forward);
        const float aspect = float(kWidth) / float(kHeight);
        centreRay = rayThroughCentre(forward, up);
        ZMath::Matrix4f world(ZMath::Vec4f(right, 0.0f), ZMath::Vec4f(up, 0.0f), ZMath::Vec4f(forward, 0.0f),
                              ZMath::Vec4f(eye, 1.0f));
        ZMath::Matrix4f view;
        view.invert(world);
        const float nearClip = 0.5f, farClip = 5000.0f;
        const float q = farClip / (farClip - nearClip);
        ZMath::Matrix4f projection(ZMath::Vec4f(1.0f / aspect, 0, 0, 0), ZMath::Vec4f(0, 1, 0, 0),
                                   ZMath::Vec4f(0, 0, q, 1), ZMath::Vec4f(0, 0, -nearClip * q, 0));
        device->setState(ZDraw::StateViewMatrix, 0, view);
        device->setState(ZDraw::StateProjectionMatrix, 0, projection);
        clear(ZDraw::Vec4f(1.0f, 0.0f, 1.0f, 1.0f));
        EXPECT_EQ(
            atmosphere->renderWithSceneMaps(planet.get(), device.get(), context.get(), profile.get(), colours, depths),
            ZUtils::kSuccess);
        return readFrame();
    }
    void expectCentre(const OpenGLTest::Frame& frame, const ZMath::Vec3<float>& sky)
    {
        const OpenGLTest::Rgba& pixel = frame.at(kWidth / 2, kHeight / 2);
        EXPECT_NEAR(pixel[0], sky.x * 255.0f, 3.0f);
        EXPECT_NEAR(pixel[1], sky.y * 255.0f, 3.0f);
        EXPECT_NEAR(pixel[2], sky.z * 255.0f, 3.0f);
    }

    ZScene::CScreen screen;
    ZStore::CDatabase shaders{"file://" Z_PLANET_CHUNK_PROFILE, ZStore::ReadOnly};
    Ptr<ZRender::ShaderProfile> profile;
    Ptr<ZRender::Shader> shader;
    Ptr<HV::AtmosphereImpl> atmosphere = ZUtils::make<HV::AtmosphereImpl>();
    Ptr<HV::PlanetImpl> planet = ZUtils::make<HV::PlanetImpl>(nullptr);
    ZRender::CRenderContext context;
    std::vector<Ptr<ZDraw::RenderTexture>> maps;
    Ptr<ZDraw::Sampler> scene;
    ZScene::CTransform sunPlace;
    Ptr<PlanetTest::StarDouble> sun = ZUtils::make<PlanetTest::StarDouble>();
    ZMath::Vec3<float> eye{0.0f, kRadius + kEyeHeight, 0.0f};
    ZMath::Vec3<float> centreRay{0.0f, 0.0f, 1.0f};
    ZTest::LogRecorder log;
};

TEST_F(AtmosphereDrawing, TheHorizonIsDenserThanTheZenithAsTheScatteringPutsThem)
{
    const float rayleigh = atmosphere->getRayleighScatteringConstant();
    const float outer = kRadius * atmosphere->getAtmosphereSizeScale();
    const OpenGLTest::Frame horizon = drawLooking({0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f});
    writePng(horizon, "atmosphere_horizon.png");
    const ZMath::Vec3<float> horizonSky = expectedSky(eye, centreRay, rayleigh, outer, rayleigh);
    expectCentre(horizon, horizonSky);
    const OpenGLTest::Frame zenith = drawLooking({0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, -1.0f});
    writePng(zenith, "atmosphere_zenith.png");
    const ZMath::Vec3<float> zenithSky = expectedSky(eye, centreRay, rayleigh, outer, rayleigh);
    expectCentre(zenith, zenithSky);
    EXPECT_GT(horizonSky.x, zenithSky.x * 3.0f) << "the horizon's path crosses more air";
    EXPECT_EQ(log.count("Cannot find the sun extinction table generating shader"), 0u);

    // The table is made once: a later Rayleigh constant changes the sky's path but not
    // the table's value made with the first one.
    atmosphere->setRayleighScatteringConstant(2.0f * rayleigh);
    const OpenGLTest::Frame denser = drawLooking({0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, -1.0f});
    expectCentre(denser, expectedSky(eye, centreRay, 2.0f * rayleigh, outer, rayleigh));
}

// A grey scene seen at the zenith through the air, its depth the far end of the range
// (nothing drawn: a star of the sky) or half way (something drawn). By day the star
// fades under the sky's light, what was drawn shows through the air as before, and the
// sun's own image where the camera looks stays; by night (the sun below) the star shows.
TEST_F(AtmosphereDrawing, TheDaySkyHidesTheStarsButNotTheSunOrWhatWasDrawn)
{
    constexpr float kGrey = 0.5f;
    const float rayleigh = atmosphere->getRayleighScatteringConstant();
    const float outer = kRadius * atmosphere->getAtmosphereSizeScale();
    const float noon = 0.8660254f;
    const ZMath::Vec3<float> zenith(0.0f, 1.0f, 0.0f), screenUp(0.0f, 0.0f, -1.0f);
    struct Case {
        const char* name;
        ZMath::Vec3<float> sun;
        float depth;
        bool sceneShows, skyShows;
    } cases[] = {
        {"a star by day", {noon, 0.5f, 0.0f}, 1.0f, false, true},
        {"a star by day, the range reversed", {noon, 0.5f, 0.0f}, 0.0f, false, true},
        {"something drawn by day", {noon, 0.5f, 0.0f}, 0.5f, true, true},
        {"the sun where the camera looks", rayThroughCentre(zenith, screenUp), 1.0f, true, true},
        {"a star by night", {0.0f, -1.0f, 0.0f}, 1.0f, true, false},
    };
    Ptr<ZDraw::Sampler> colours = uniformMap(kGrey);
    ASSERT_TRUE(colours);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        placeSun(c.sun);
        Ptr<ZDraw::Sampler> depths = uniformMap(c.depth);
        ASSERT_TRUE(depths);
        const OpenGLTest::Frame frame = drawOver(zenith, screenUp, colours.get(), depths.get());
        const double depth = rayleigh * crossedLength(eye, centreRay, outer);
        const ZMath::Vec3<float> through(float(std::exp(-depth)), float(std::exp(-2.0 * depth)),
                                         float(std::exp(-4.0 * depth)));
        const ZMath::Vec3<float> sky =
            c.skyShows ? expectedSky(eye, centreRay, rayleigh, outer, rayleigh) : ZMath::Vec3<float>(0.0f, 0.0f, 0.0f);
        expectCentre(frame, sky + (c.sceneShows ? through * kGrey : ZMath::Vec3<float>(0.0f, 0.0f, 0.0f)));
    }
}

} // namespace
