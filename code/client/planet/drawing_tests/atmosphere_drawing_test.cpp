// The atmosphere drawn on the OpenGL device offscreen with the planet's compiled GLSL
// profile, read back: the sky seen from just above the ground, at the horizon and at
// the zenith, where the profile's scattering puts it, with the sun-extinction table
// made once; from space, the shell's rim and the ground's limb smooth across the
// pixels they cross. Written as "atmosphere_horizon.png", "atmosphere_zenith.png" and
// "atmosphere_rim.png".
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "AtmosphereImpl.h"
#include "PlanetImpl.h"
#include "ScreenDrawingTest.h"
#include "zdrawopengltest/OpenGLTestSupport.h"
#include "zdrawstates/States.h"
#include "zimagetools/ImageTools.h"
#include "zrender/RenderContext.h"
#include "zrender/ShaderProfile.h"
#include "zscene/Screen.h"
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
ZMath::Vec3<float> expectedSky(const ZMath::Vec3<float>& origin, const ZMath::Vec3<float>& direction, float rayleigh,
                               float outerRadius, float tableRayleigh)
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
    const double sun = std::exp(-tableRayleigh * 10.0);
    const double depth = rayleigh * crossed;
    return ZMath::Vec3<float>(float(sun * (1.0 - std::exp(-depth))), float(sun * (1.0 - std::exp(-2.0 * depth))),
                              float(sun * (1.0 - std::exp(-4.0 * depth))));
}

class AtmosphereDrawing : public PlanetTest::PlanetProfileDrawingTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PlanetProfileDrawingTest::SetUp());
        shader = ZStore::findNamedObject<ZRender::Shader>("planet-atmosphere");
        ASSERT_TRUE(shader);
        atmosphere->setShader(shader.get());
        planet->setDisplacementRange(kRadius, kRadius + 100.0f);
        planet->setBaseRadius(0.0f);
        context->setNearClip(0.5f);
        context->setFarClip(5000.0f);

        // A black scene behind the sky.
        Ptr<ZImageTools::PixelFormat> format(ZImageTools::kFormatRGBA8);
        ASSERT_EQ(device->createTexture(format.get(), 0, 1, 1, 1, black.put()), ZUtils::kSuccess);
        Ptr<ZImageTools::Image> image;
        ASSERT_EQ(black->lockLevel(0, image.put()), ZUtils::kSuccess);
        Ptr<ZImageTools::PixelFormat> layout;
        image->getPixelFormat(layout.put());
        layout->writePixel(image.get(), 0, 0, {0, 0, 0, 1});
        black->unlockLevel(0, true);
        device->createSampler(scene.put());
        scene->setTexture(black.get());
        device->setState(ZDraw::StateDepthTest, 0, false);
        device->setState(ZDraw::StateDepthWrite, 0, false);
    }
    void TearDown() override
    {
        scene = nullptr;
        black = nullptr;
        shader = nullptr;
        atmosphere = nullptr;
        PlanetProfileDrawingTest::TearDown();
    }

    // Looks from just above the ground along `forward` (`up` the screen's up) and
    // draws the atmosphere; the frame read back.
    OpenGLTest::Frame drawLooking(const ZMath::Vec3<float>& forward, const ZMath::Vec3<float>& up)
    {
        const ZMath::Vec3<float> right = ZMath::cross(up, forward);
        // The ray through the centre pixel's centre (the frame's rows run top down).
        const float ndcX = (float(kWidth / 2) + 0.5f) / float(kWidth) * 2.0f - 1.0f;
        const float ndcY = 1.0f - (float(kHeight / 2) + 0.5f) / float(kHeight) * 2.0f;
        const float aspect = float(kWidth) / float(kHeight);
        ZMath::normalize(centreRay, right * (ndcX * aspect) + up * ndcY + forward);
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
        EXPECT_EQ(atmosphere->renderWithSceneMaps(planet.get(), device.get(), context.get(), profile.get(), scene.get(),
                                                  scene.get()),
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

    Ptr<ZRender::Shader> shader;
    Ptr<HV::AtmosphereImpl> atmosphere = ZUtils::make<HV::AtmosphereImpl>();
    Ptr<HV::PlanetImpl> planet = ZUtils::make<HV::PlanetImpl>(nullptr);
    Ptr<ZDraw::RenderTexture> black;
    Ptr<ZDraw::Sampler> scene;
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

// The shell's rim and the ground's limb seen from space: the light changes at once
// across each edge, and a pixel the edge crosses shows about the mean of the light over
// the pixel (as the multisampled geometry's edges do), not the light at its centre
// alone. Against the mean of an 8 x 8 grid of rays over each pixel, the frame is off by
// less than a third of what the centre rays alone are off, and the pixels away from
// the edges show the light at their centre.
TEST_F(AtmosphereDrawing, TheRimAndTheLimbShowThePixelsMeanLight)
{
    eye = ZMath::Vec3<float>(0.0f, 0.0f, -1.5f * kRadius);
    const ZMath::Vec3<float> forward(0.0f, 0.0f, 1.0f), up(0.0f, 1.0f, 0.0f);
    const ZMath::Vec3<float> right = ZMath::cross(up, forward);
    const OpenGLTest::Frame frame = drawLooking(forward, up);
    writePng(frame, "atmosphere_rim.png");
    const float rayleigh = atmosphere->getRayleighScatteringConstant();
    const float outer = kRadius * atmosphere->getAtmosphereSizeScale();
    const float aspect = float(kWidth) / float(kHeight);
    auto skyAt = [&](float x, float y) {
        ZMath::Vec3<float> ray;
        ZMath::normalize(ray, right * ((x / float(kWidth) * 2.0f - 1.0f) * aspect) +
                                  up * (1.0f - y / float(kHeight) * 2.0f) + forward);
        const ZMath::Vec3<float> sky = expectedSky(eye, ray, rayleigh, outer, rayleigh) * 255.0f;
        return std::array<float, 3>{sky.x, sky.y, sky.z};
    };
    constexpr int kGrid = 8;
    std::vector<std::array<float, 3>> means(kWidth * kHeight), centres(kWidth * kHeight);
    std::vector<bool> edge(kWidth * kHeight, false);
    for (uint32_t y = 0; y < kHeight; ++y)
        for (uint32_t x = 0; x < kWidth; ++x) {
            std::array<float, 3>& mean = means[y * kWidth + x];
            mean = {};
            for (int j = 0; j < kGrid; ++j)
                for (int i = 0; i < kGrid; ++i) {
                    const std::array<float, 3> sky =
                        skyAt(float(x) + (i + 0.5f) / kGrid, float(y) + (j + 0.5f) / kGrid);
                    for (int c = 0; c < 3; ++c)
                        mean[c] += sky[c] / (kGrid * kGrid);
                }
            centres[y * kWidth + x] = skyAt(float(x) + 0.5f, float(y) + 0.5f);
            for (int c = 0; c < 3; ++c)
                if (std::fabs(centres[y * kWidth + x][c] - mean[c]) > 0.5f)
                    edge[y * kWidth + x] = true;
        }
    double drawnOff = 0.0, centreOff = 0.0;
    for (uint32_t y = 0; y < kHeight; ++y)
        for (uint32_t x = 0; x < kWidth; ++x) {
            const OpenGLTest::Rgba& pixel = frame.at(x, y);
            const std::array<float, 3>& mean = means[y * kWidth + x];
            const std::array<float, 3>& centre = centres[y * kWidth + x];
            bool nearEdge = false;
            for (uint32_t v = y ? y - 1 : 0; v <= std::min(y + 1, kHeight - 1); ++v)
                for (uint32_t u = x ? x - 1 : 0; u <= std::min(x + 1, kWidth - 1); ++u)
                    nearEdge = nearEdge || edge[v * kWidth + u];
            for (int c = 0; c < 3; ++c) {
                drawnOff += std::fabs(float(pixel[c]) - mean[c]);
                centreOff += std::fabs(centre[c] - mean[c]);
                if (!nearEdge) {
                    EXPECT_NEAR(pixel[c], centre[c], 3.0f) << "pixel " << x << ", " << y << " channel " << c;
                }
            }
        }
    EXPECT_GT(centreOff, 1000.0) << "edges the centre rays alone show far from the pixels' mean";
    EXPECT_LT(drawnOff, centreOff / 3.0) << centreOff;
}

// From far away the shell covers a small part of the frame: the pass draws there, and
// the rest of the target gets the scene (black) copied, none of the cleared colour left.
TEST_F(AtmosphereDrawing, BesideASmallShellTheSceneIsCopied)
{
    eye = ZMath::Vec3<float>(0.0f, 0.0f, -8.0f * kRadius);
    const OpenGLTest::Frame frame =
        drawLooking(ZMath::Vec3<float>(0.0f, 0.0f, 1.0f), ZMath::Vec3<float>(0.0f, 1.0f, 0.0f));
    writePng(frame, "atmosphere_far.png");
    uint32_t cleared = 0;
    for (uint32_t y = 0; y < kHeight; ++y)
        for (uint32_t x = 0; x < kWidth; ++x) {
            const OpenGLTest::Rgba& pixel = frame.at(x, y);
            cleared += pixel[0] > 128 && pixel[2] > 128 && pixel[1] < 64;
        }
    EXPECT_EQ(cleared, 0u) << "pixels left with the cleared colour";
    const OpenGLTest::Rgba& corner = frame.at(0, 0);
    EXPECT_EQ(std::max({corner[0], corner[1], corner[2]}), 0) << "the scene's black in the corner";
    const OpenGLTest::Rgba& rim = frame.at(kWidth / 2, kHeight / 2 - uint32_t(float(kHeight) * 0.5f / 8.0f));
    EXPECT_GT(std::max({rim[0], rim[1], rim[2]}), 0) << "the shell's light near its rim";
}

} // namespace
