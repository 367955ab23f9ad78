// The ocean drawn over the test's coloured planet on the OpenGL device offscreen, read
// back: the sea covers the disc in its own colours instead of the chunks' group
// colours, and its surface changes from one frame to the next as the wave maps move on;
// the ground wholly under it is drawn only where the sea is not; the sun's glint has
// no steps between neighbouring pixels. The ocean draws for the application's main
// profile only: the planet's GLSL profile is compiled here under the main profile's
// name ("halvoran-profile-glsl"), which the render helper finds. Written as "ocean_first.png", "ocean_second.png" and others.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "ColouredPlanet.h"
#include "MainPlanetProfile.h"
#include "ScreenDrawingTest.h"
#include "planet/FixedSymbols.h"
#include "planet/OceanRenderer.h"
#include "zdrawopengltest/OpenGLTestSupport.h"
#include "zscene/Screen.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "ztest/TestSupport.h"
#include "zutils/Random.h"

namespace {

using OpenGLTest::kHeight;
using OpenGLTest::kWidth;
using ZUtils::Ptr;

class OceanDrawing : public PlanetTest::ScreenDrawingTest {
protected:
    void SetUp() override
    {
        // The waves are drawn from the process-wide pseudo-random sequence, which every
        // shader loaded before draws from too: restarted, each test sees the waves of a
        // fresh process whatever ran before it.
        ZUtils::CPseudoRandomGenerator()->setSeed(0);
        ASSERT_NO_FATAL_FAILURE(ScreenDrawingTest::SetUp());
        main = std::make_unique<PlanetTest::MainPlanetProfile>(folder.path());
        ASSERT_TRUE(main->profile);
        scene = std::make_unique<PlanetTest::ColouredPlanet>(device.get(), kWidth, kHeight);
        scene->profile = main->profile;
        scene->context->setShaderProfile(main->profile.get());
        Ptr<HV::HVRenderHelper> helper(HV::kHVRenderHelperClass);
        ASSERT_TRUE(helper && helper->isMainProfile(main->profile.get()));
        shader = ZStore::findNamedObject<ZRender::Shader>("planet-ocean");
        ASSERT_TRUE(shader);
        ocean->setOceanShaders(shader.get(), shader.get());
        ocean->setEnabled(true);
        ASSERT_EQ(scene->planet->addGlobalRenderer(ocean.get()), ZUtils::kSuccess);
    }
    void TearDown() override
    {
        ocean = nullptr;
        shader = nullptr;
        scene.reset();
        main.reset();
        ScreenDrawingTest::TearDown();
    }

    // One frame of the given number (the render context's user value).
    OpenGLTest::Frame frame(int32_t number)
    {
        scene->context->setUserValue(number);
        EXPECT_EQ(scene->frame(), ZUtils::kSuccess);
        return readFrame();
    }

    // The sea seen from 40 over it, where one texel of the wave normals spans a few
    // pixels, looking `tilt` radians off the straight down, with the sun where the sea in
    // the frame's middle mirrors it into the camera. The water is one colour at every
    // depth (the fixture has no height maps, so the depth would step from chunk to chunk).
    OpenGLTest::Frame glintSeenAt(float tilt)
    {
        ocean->setColours(ZMath::Vec3<float>(0.0f, 0.3f, 0.4f), ZMath::Vec3<float>(0.0f, 0.3f, 0.4f));
        ocean->setSpecular(3.0f, 50.0f);
        const float radius = PlanetTest::ColouredPlanet::kRadius;
        const float sea = radius + 100.0f * scene->planet->getBaseRadius();
        const float height = 40.0f;
        const ZMath::Vec3<float> camera(60.0f, 40.0f, -(sea + height));
        scene->place->setPosition(camera);
        scene->place->setOrientation(ZMath::Quat4f(ZMath::Vec3<float>(tilt, 0.0f, 0.0f)));
        EXPECT_TRUE(scene->load(30));
        // The sun's direction (from the sun): the view through the frame's middle mirrored
        // in the sea's up where that view meets the sea.
        const ZMath::Vec3<float> view(0.0f, -std::sin(tilt), std::cos(tilt));
        const ZMath::Vec3<float> met = camera + view * (height / std::cos(tilt));
        const ZMath::Vec3<float> up = met / met.length();
        const ZMath::Vec3<float> fromSun = up * (2.0f * (view.x * up.x + view.y * up.y + view.z * up.z)) - view;
        device->setState(HV::kSunDirectionState, 0, ZMath::Vec4f(fromSun.x, fromSun.y, fromSun.z, 0.0f));
        return frame(100);
    }

    ZTest::TempFolder folder;
    std::unique_ptr<PlanetTest::MainPlanetProfile> main;
    std::unique_ptr<PlanetTest::ColouredPlanet> scene;
    Ptr<ZRender::Shader> shader;
    Ptr<HV::OceanRenderer> ocean{HV::kOceanRendererClass};
};

// Whether the pixel is one of the chunks' group colours under the ambient light.
bool isGroupColour(const OpenGLTest::Rgba& pixel)
{
    for (const PlanetTest::Rgba& texel : PlanetTest::kGroupTexels) {
        bool same = true;
        for (int c = 0; c < 3; ++c)
            same = same && std::abs(int(pixel[c]) - int(texel[c]) / 2) <= 3;
        if (same)
            return true;
    }
    return false;
}

TEST_F(OceanDrawing, TheSeaCoversTheDiscAndMovesFromOneFrameToTheNext)
{
    ASSERT_TRUE(ocean);
    ASSERT_TRUE(scene->load());
    const OpenGLTest::Frame first = frame(100);
    const OpenGLTest::Frame second = frame(101);
    writePng(first, "ocean_first.png");
    writePng(second, "ocean_second.png");

    const OpenGLTest::Rgba& centre = first.at(kWidth / 2, kHeight / 2);
    EXPECT_FALSE(isGroupColour(centre)) << int(centre[0]) << " " << int(centre[1]) << " " << int(centre[2]);
    // Between the blue (0, 0.05, 0.5) and the green (0, 0.6, 0.7): no red.
    EXPECT_LE(centre[0], 2);
    EXPECT_GT(int(centre[1]) + int(centre[2]), 40);
    uint32_t changed = 0;
    for (uint32_t y = 0; y < kHeight; ++y)
        for (uint32_t x = 0; x < kWidth; ++x)
            changed += first.at(x, y) != second.at(x, y);
    EXPECT_GT(changed, 0u) << "the waves move on between frames";
    // The same frame number again does not move them.
    const OpenGLTest::Frame again = frame(101);
    EXPECT_EQ(again.pixels, second.pixels);
}

// The largest step between neighbouring pixels of a row or a column of the frame that
// stands out from the steps either side of it (by how much more than twice the larger
// of those it is): a flat square next to another is a step with none either side, a
// smooth slope as steep as it may be has steps like its neighbours'.
struct Step {
    int excess = 0;
    uint32_t x = 0, y = 0, channel = 0;
};
Step largestLoneStep(const OpenGLTest::Frame& frame)
{
    Step largest;
    // Along a row (x runs) or a column (y runs) of `count` pixels.
    auto along = [&](uint32_t count, bool row, uint32_t fixed) {
        auto at = [&](uint32_t j) { return row ? frame.at(j, fixed) : frame.at(fixed, j); };
        for (uint32_t channel = 0; channel < 3; ++channel)
            for (uint32_t i = 1; i + 2 < count; ++i) {
                auto step = [&](uint32_t j) { return std::abs(int(at(j + 1)[channel]) - int(at(j)[channel])); };
                const int excess = step(i) - 2 * std::max(step(i - 1), step(i + 1));
                if (excess > largest.excess)
                    largest = {excess, row ? i : fixed, row ? fixed : i, channel};
            }
    };
    for (uint32_t y = 0; y < kHeight; ++y)
        along(kWidth, true, y);
    for (uint32_t x = 0; x < kWidth; ++x)
        along(kHeight, false, x);
    return largest;
}

// The red channel's range over the frame: red comes only with the sun's white.
int redRange(const OpenGLTest::Frame& frame)
{
    int brightest = 0, darkest = 255;
    for (const OpenGLTest::Rgba& pixel : frame.pixels) {
        brightest = std::max(brightest, int(pixel[0]));
        darkest = std::min(darkest, int(pixel[0]));
    }
    return brightest - darkest;
}

// Looking 0.7 radians off the straight down the normals are filtered between their
// texels, so the glint has no step between neighbouring pixels that stands out from
// the slope either side of it; normals filtered to 8-bit values draw it in flat
// squares, one texel each. Written as "ocean_glint.png".
TEST_F(OceanDrawing, TheSunsGlintHasNoStepsBetweenNeighbouringPixels)
{
    ASSERT_TRUE(ocean);
    const OpenGLTest::Frame glint = glintSeenAt(0.7f);
    writePng(glint, "ocean_glint.png");
    EXPECT_GT(redRange(glint), 60);
    const Step step = largestLoneStep(glint);
    EXPECT_LE(step.excess, 4) << "at " << step.x << ", " << step.y << " channel " << step.channel;
}

// Straight down, where the edges of the wave normal layer lie under the camera (the
// sea reads the layer from the point under the camera on): the glint shows there as
// anywhere. Normals that take the edge texels' slopes from the heights round the other
// side of the layer, which do not go on from theirs, are steep there and draw a dark
// band two texels wide without glint, following the camera (a step of some 190 over
// those either side). The waves still do not go on across the edge, so the glint may
// change its course there as from one texel to the next, a step of at most a few times
// the lone steps allowed elsewhere. Written as "ocean_glint_below.png".
TEST_F(OceanDrawing, TheSeaUnderTheCameraHasNoDarkBand)
{
    ASSERT_TRUE(ocean);
    const OpenGLTest::Frame below = glintSeenAt(0.0f);
    writePng(below, "ocean_glint_below.png");
    EXPECT_GT(redRange(below), 60);
    const Step step = largestLoneStep(below);
    EXPECT_LE(step.excess, 16) << "at " << step.x << ", " << step.y << " channel " << step.channel;
}

// The sea lies on a sphere: it is drawn through the nodes' coarser grids, as coarse as
// keeps it within half the wave base size below that sphere (here 25 metres on a planet
// of 1,000 whose relief is 500: the coarsest), or within half a pixel at the node's
// distance from the eye, its vertices raised as far. Seen whole from afar, waves of no
// size take the coarsest grids too. The sea a hundredth over the ground (a twentieth of
// the relief 0.2, the waves of no size) then still hides every pixel of the ground,
// though its triangles dip far more than that between their vertices. Counted as the device's primitives of
// a frame with the sea, less those of the same frame without it.
TEST_F(OceanDrawing, TheSeaTakesAsFewTrianglesAsKeepItCloseToItsSphere)
{
    ASSERT_TRUE(ocean);
    ASSERT_TRUE(scene->load());
    auto primitives = [&](bool withSea, int32_t number) {
        ocean->setEnabled(withSea);
        device->resetPrimitiveCount();
        frame(number);
        return device->getPrimitiveCount();
    };
    const float radius = PlanetTest::ColouredPlanet::kRadius;
    scene->planet->setDisplacementRange(radius, radius + 500.0f);
    const uint32_t ground = primitives(false, 100);
    const uint32_t coarse = primitives(true, 101) - ground;
    ocean->setWaveBaseSize(0.0f);
    const uint32_t calm = primitives(true, 102) - ground;
    EXPECT_GT(ground, 0u);
    EXPECT_LT(coarse * 20, ground) << coarse << " of " << ground;
    EXPECT_LT(calm * 20, ground) << calm << " of " << ground;

    scene->planet->setDisplacementRange(radius, radius + 0.2f);
    const OpenGLTest::Frame low = frame(103);
    writePng(low, "ocean_low_relief.png");
    uint32_t groundShown = 0, sea = 0;
    for (uint32_t y = 0; y < kHeight; ++y)
        for (uint32_t x = 0; x < kWidth; ++x) {
            groundShown += isGroupColour(low.at(x, y));
            sea += low.at(x, y)[2] > 40;
        }
    EXPECT_GT(sea, kWidth * kHeight / 4);
    EXPECT_EQ(groundShown, 0u);
}

// Ground wholly under the sea is left to the sea where the sea is drawn, and drawn
// where it is not: the sea disabled, switched off in the profile, or the frame drawn
// for a profile other than the main one (which the sea does not draw for). The sea
// stands 25 metres over the chunks' ground (on the reference sphere); the device's
// primitives of a frame are held against those of the ground alone (the sea disabled).
TEST_F(OceanDrawing, TheGroundUnderTheSeaIsLeftToTheSeaOnlyWhereTheSeaIsDrawn)
{
    ASSERT_TRUE(ocean);
    ASSERT_TRUE(scene->load());
    ZStore::CDatabase chunkProfile{"file://" Z_PLANET_CHUNK_PROFILE, ZStore::ReadOnly};
    Ptr<ZRender::ShaderProfile> other = ZStore::findNamedObject<ZRender::ShaderProfile>("planet-profile-glsl");
    ASSERT_TRUE(other);
    ASSERT_EQ(main->profile->addVariable(HV::kOceanDrawnVariable, "The sea drawn", true), ZUtils::kSuccess);
    scene->planet->setBaseRadius(0.75f);
    auto primitives = [&](int32_t number) {
        device->resetPrimitiveCount();
        const OpenGLTest::Frame drawn = frame(number);
        return std::make_pair(device->getPrimitiveCount(), drawn.at(kWidth / 2, kHeight / 2));
    };
    ocean->setEnabled(false);
    const uint32_t ground = primitives(100).first;
    struct Case {
        const char* name;
        bool enabled, switchedOn, mainProfile;
        bool groundDrawn;
    } cases[] = {
        {"the sea drawn", true, true, true, false},
        {"the sea disabled", false, true, true, true},
        {"the sea switched off", true, false, true, true},
        {"another profile", true, true, false, true},
    };
    int32_t number = 101;
    for (const Case& c : cases) {
        ocean->setEnabled(c.enabled);
        main->profile->setVariable(HV::kOceanDrawnVariable, c.switchedOn);
        scene->context->setShaderProfile(c.mainProfile ? main->profile.get() : other.get());
        const auto [count, centre] = primitives(number++);
        EXPECT_EQ(isGroupColour(centre), c.groundDrawn)
            << c.name << ": " << int(centre[0]) << " " << int(centre[1]) << " " << int(centre[2]);
        if (c.groundDrawn)
            EXPECT_GE(count, ground) << c.name;
        else
            EXPECT_LT(count, ground) << c.name << ": only the sea's primitives";
    }
    scene->context->setShaderProfile(main->profile.get());
}

} // namespace
