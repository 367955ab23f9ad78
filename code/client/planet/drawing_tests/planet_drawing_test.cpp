// The planet drawn by the planet renderer on the OpenGL device offscreen with the
// planet's compiled GLSL profile: each texture group's chunks coloured by their colour
// maps, without blend packs (drawn without detail), with a stored pack whose one
// material's checkered colour map adds its detail, and lit through normal maps of a
// ridge from either side, and drawn after depth writes were left off; read back and
// written as "planet_renderer.png", "planet_renderer_detail.png",
// "planet_renderer_ridge_east.png" / "_west.png", "planet_renderer_night.png" and
// "planet_renderer_depth_left_off.png" to be looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>

#include "ColouredPlanet.h"
#include "MaterialBlendPackMakerImpl.h"
#include "ScreenDrawingTest.h"
#include "planettest/ClipTestSupport.h"
#include "zdrawopengltest/OpenGLTestSupport.h"
#include "zdrawstates/States.h"
#include "zrender/Texture.h"
#include "zscene/Screen.h"
#include "zstore/Database.h"
#include "ztest/LogRecorder.h"
#include "zutils/Symbol.h"

namespace {

using OpenGLTest::kHeight;
using OpenGLTest::kWidth;
using OpenGLTest::Rgba;

constexpr Rgba kClear = {0, 0, 64, 255};

class PlanetDrawing : public PlanetTest::ScreenDrawingTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ScreenDrawingTest::SetUp());
        ASSERT_TRUE(shaders);
        scene = std::make_unique<PlanetTest::ColouredPlanet>(device.get(), kWidth, kHeight);
        ASSERT_TRUE(scene->profile);
    }
    void TearDown() override
    {
        scene.reset();
        ScreenDrawingTest::TearDown();
    }

    ZStore::CDatabase shaders{"file://" Z_PLANET_CHUNK_PROFILE, ZStore::ReadOnly};
    std::unique_ptr<PlanetTest::ColouredPlanet> scene;
};

// Whether the pixel is a group's colour under the planet's ambient light (one half).
bool isGroupColour(const Rgba& pixel, int tolerance)
{
    for (const Rgba& texel : PlanetTest::kGroupTexels) {
        bool same = true;
        for (int c = 0; c < 3; ++c)
            same = same && std::abs(int(pixel[c]) - int(texel[c]) / 2) <= tolerance;
        if (same)
            return true;
    }
    return false;
}

TEST_F(PlanetDrawing, ThePlanetRendererDrawsADiscColouredByTheChunksColourMaps)
{
    ASSERT_TRUE(scene->load());
    ASSERT_EQ(scene->frame(), ZUtils::kSuccess);
    const OpenGLTest::Frame drawn = readFrame();
    writePng(drawn, "planet_renderer.png");

    // The disc fills the middle; the corners show the clear colour.
    for (const auto& [x, y] : {std::pair{0u, 0u}, {kWidth - 1, 0u}, {0u, kHeight - 1}, {kWidth - 1, kHeight - 1}})
        EXPECT_EQ(drawn.at(x, y), kClear) << x << "," << y;
    std::set<uint32_t> groups;
    uint32_t covered = 0;
    for (uint32_t y = 0; y < kHeight; ++y)
        for (uint32_t x = 0; x < kWidth; ++x) {
            const Rgba& pixel = drawn.at(x, y);
            if (pixel == kClear)
                continue;
            ++covered;
            EXPECT_TRUE(isGroupColour(pixel, 3))
                << x << "," << y << ": " << int(pixel[0]) << " " << int(pixel[1]) << " " << int(pixel[2]);
            groups.insert(uint32_t(pixel[0]) << 16 | uint32_t(pixel[1]) << 8 | pixel[2]);
        }
    EXPECT_TRUE(isGroupColour(drawn.at(kWidth / 2, kHeight / 2), 3));
    EXPECT_GT(covered, kWidth * kHeight / 8);
    EXPECT_GE(groups.size(), 3u) << "several texture groups face the camera";
}

// The planet, its nodes and its renderer set states that a chunk program need not
// read (the group's matrix, the node's level, the planet's radii, the camera frame's
// angles ...): a frame writes them all without a failed write, whichever chunk
// program draws, and the program still draws the chunk colours.
TEST_F(PlanetDrawing, AFrameWritesNoUndeclaredStateWhicheverChunkProgramDraws)
{
    for (const char* shaderClass : {"planet-detail-chunk", "planet-chunk"}) {
        SCOPED_TRACE(shaderClass);
        scene.reset();
        scene = std::make_unique<PlanetTest::ColouredPlanet>(device.get(), kWidth, kHeight);
        ZUtils::CSymbolManager symbols;
        scene->shaderClass->setClassName(symbols->intern(shaderClass));
        ASSERT_TRUE(scene->load());
        ZTest::LogRecorder log;
        ASSERT_EQ(scene->frame(), ZUtils::kSuccess);
        EXPECT_EQ(log.count("has not been declared"), 0u) << log.matching("has not been declared");
        EXPECT_TRUE(isGroupColour(readFrame().at(kWidth / 2, kHeight / 2), 3));
    }
}

// A drawing before the planet's (a screen overlay, say) may leave depth writes off;
// with back faces drawn as well, the far side of the planet would then show over the
// near side wherever it is drawn later. The planet's chunks test and write depth
// whatever the device held, and put the device's depth states back afterwards.
TEST_F(PlanetDrawing, TheGroundHidesTheFarSideWhateverDepthStatesTheDrawingBeforeLeft)
{
    ASSERT_TRUE(scene->load());
    ASSERT_EQ(scene->frame(), ZUtils::kSuccess);
    const OpenGLTest::Frame expected = readFrame();

    ASSERT_EQ(device->setState(ZDraw::StateCullBackFacing, 0, false), ZUtils::kSuccess);
    ASSERT_EQ(device->setState(ZDraw::StateDepthWrite, 0, false), ZUtils::kSuccess);
    ASSERT_EQ(scene->frame(), ZUtils::kSuccess);
    const OpenGLTest::Frame drawn = readFrame();
    writePng(drawn, "planet_renderer_depth_left_off.png");
    uint32_t differing = 0;
    for (size_t i = 0; i < drawn.pixels.size(); ++i)
        differing += drawn.pixels[i] == expected.pixels[i] ? 0 : 1;
    EXPECT_EQ(differing, 0u) << "pixels of the far side over the near side";
    bool write = true;
    ASSERT_EQ(device->getState(ZDraw::StateDepthWrite, 0, write), ZUtils::kSuccess);
    EXPECT_FALSE(write) << "the device's depth write is put back";
    device->setState(ZDraw::StateCullBackFacing, 0, true);
    device->setState(ZDraw::StateDepthWrite, 0, true);
}

// A material whose colour map is a black and white checker of 8 x 8 squares of 8
// texels (its average mid grey). The test's planet is small against the detail's
// tile: its disc spans a fifth of the tile around the tile's corner, some 13 texels.
ZUtils::Ptr<HV::Material> checkeredMaterial()
{
    ZUtils::Ptr<ZImageTools::PixelFormat> format(ZImageTools::kFormatRGBA8);
    ZUtils::Ptr<ZImageTools::Image> image;
    format->createImage(64, 64, image.put());
    for (uint32_t y = 0; y < 64; ++y)
        for (uint32_t x = 0; x < 64; ++x) {
            const float v = float((x / 8 + y / 8) % 2);
            format->writePixel(image.get(), x, y, {v, v, v, 1});
        }
    ZUtils::Ptr<ZStore::Clip> clip = PlanetTest::encodeImage("image/png", image.get());
    ZRender::CMipMapTexture map;
    map->setLevelCount(1);
    map->setLevel(0, clip.get());
    ZUtils::Ptr<HV::Material> material(HV::kMaterialClass);
    material->setColorMap(map.get());
    return material;
}

TEST_F(PlanetDrawing, AStoredBlendPackAddsItsMaterialsDetailToTheChunkColours)
{
    // Material 0 everywhere: the blend map's texels weigh slot 0 fully.
    ZUtils::Ptr<HV::Texture> blendMap(HV::kVideoRenderTextureClass);
    ZUtils::Ptr<ZImageTools::PixelFormat> rgba(ZImageTools::kFormatRGBA8);
    blendMap->initialise(2, 2, rgba.get());
    ZUtils::Ptr<ZImageTools::Image> weights;
    ASSERT_EQ(blendMap->lock(weights.put()), ZUtils::kSuccess);
    for (uint32_t y = 0; y < 2; ++y)
        for (uint32_t x = 0; x < 2; ++x)
            std::copy_n(Rgba{255, 0, 0, 0}.begin(), 4, weights->getData() + y * weights->getPitch() + x * 4);
    blendMap->unlock(weights.get());
    auto pack = ZUtils::make<HV::MaterialBlendPackMakerImpl>();
    pack->setBlendMap(blendMap.get());
    pack->setMaterial(0, checkeredMaterial().get());
    scene->store->addMaker(pack.get());

    ASSERT_TRUE(scene->load());
    ASSERT_EQ(scene->frame(), ZUtils::kSuccess);
    const OpenGLTest::Frame drawn = readFrame();
    writePng(drawn, "planet_renderer_detail.png");
    uint32_t covered = 0, detailed = 0;
    for (const Rgba& pixel : drawn.pixels) {
        if (pixel == kClear)
            continue;
        ++covered;
        detailed += isGroupColour(pixel, 3) ? 0 : 1;
    }
    EXPECT_GT(covered, kWidth * kHeight / 8);
    EXPECT_GT(detailed, covered / 4) << "the checker's detail moves the colours off the plain chunk colours";
}

// Files a normal map of a ridge running along each chunk's v axis: texels of the map's
// left half face east and up (planet space (1, 0, -1), the camera looking along +z at
// the planet), those of its right half west and up (-1, 0, -1), stored as the chunk
// program reads them below the texture-space level, in the frame of the chunk's
// texture group.
class RidgeNormalMaker final : public ZUtils::Implement<HV::AssetMaker> {
public:
    static constexpr uint32_t kSize = 16;

    ZUtils::Result makeAsset(ZUtils::Unknown* source) override
    {
        ZUtils::Ptr<HV::ChunkRuntime> chunk;
        ZUtils::Ptr<HV::AssetLibrary> library;
        ZUtils::Ptr<HV::Planet> planet;
        if (ZUtils::failed(chunk.query(source)) || ZUtils::failed(library.query(source)) ||
            ZUtils::failed(chunk->getPlanet(planet.put())) || !planet)
            return ZUtils::kFailure;
        ZMath::Matrix4f group = ZMath::Matrix4f::identity, inverse;
        planet->getGroupMatrix(chunk->getKey().group, &group);
        inverse.invert(group);
        const float slope = 1.0f / std::sqrt(2.0f);
        const ZMath::Vec4f east = ZMath::Vec4f(slope, 0.0f, -slope, 0.0f) * inverse;
        const ZMath::Vec4f west = ZMath::Vec4f(-slope, 0.0f, -slope, 0.0f) * inverse;
        ZUtils::Ptr<HV::Texture> map(HV::kVideoRenderTextureClass);
        ZUtils::Ptr<ZImageTools::PixelFormat> rgba(ZImageTools::kFormatRGBA8);
        map->initialise(kSize, kSize, rgba.get());
        ZUtils::Ptr<ZImageTools::Image> texels;
        if (ZUtils::failed(map->lock(texels.put())) || !texels)
            return ZUtils::kFailure;
        auto stored = [](float component) { return uint8_t(std::lround((component * 0.5f + 0.5f) * 255.0f)); };
        for (uint32_t y = 0; y < kSize; ++y)
            for (uint32_t x = 0; x < kSize; ++x) {
                const ZMath::Vec4f& n = x < kSize / 2 ? east : west;
                const Rgba texel = {stored(n.x), stored(n.y), stored(n.z), 255};
                std::copy(texel.begin(), texel.end(), texels->getData() + y * texels->getPitch() + x * 4);
            }
        map->unlock(texels.get());
        return library->addAsset(HV::kChunkMapsCategory, HV::kNormalMapKey,
                                 ZUtils::make<HV::ReadyAsset>(map.get()).get());
    }
};

// Whether the pixel is a group's colour lit fully (ambient one half, the sun at 45
// degrees to the ground's normal adds 0.71) or by the ambient light alone.
bool isLitGroupColour(const Rgba& pixel, int tolerance)
{
    for (const Rgba& texel : PlanetTest::kGroupTexels) {
        bool same = true;
        for (int c = 0; c < 3; ++c)
            same = same && std::abs(int(pixel[c]) - int(texel[c])) <= tolerance;
        if (same)
            return true;
    }
    return false;
}

// The sun 45 degrees up over the disc's middle, from the east, then from the west: the
// ground lies as the normal maps say, not as the sphere, so each ridge's east face is
// lit in the first frame and in shade in the second, its west face the other way round,
// wherever it lies in the disc's middle (on the day side in both frames); the sphere's
// own normals would light both faces alike there.
TEST_F(PlanetDrawing, NormalMapsTiltTheGroundTheSunLights)
{
    scene->store->addMaker(ZUtils::make<RidgeNormalMaker>().get());
    ASSERT_TRUE(scene->load());
    std::vector<OpenGLTest::Frame> frames;
    const float slope = 1.0f / std::sqrt(2.0f);
    for (const float east : {1.0f, -1.0f}) {
        // Without a sun of its own the planet leaves the sun's direction (from the sun,
        // the camera looking along +z) as it is set.
        device->setState(HV::kSunDirectionState, 0, ZMath::Vec4f(-east * slope, 0.0f, slope, 0.0f));
        ASSERT_EQ(scene->frame(), ZUtils::kSuccess);
        frames.push_back(readFrame());
    }
    writePng(frames[0], "planet_renderer_ridge_east.png");
    writePng(frames[1], "planet_renderer_ridge_west.png");
    // The disc's extent, from the pixels it covers.
    uint32_t covered = 0, left = kWidth, right = 0, top = kHeight, bottom = 0;
    for (uint32_t y = 0; y < kHeight; ++y)
        for (uint32_t x = 0; x < kWidth; ++x)
            if (frames[0].at(x, y) != kClear) {
                ++covered;
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    EXPECT_GT(covered, kWidth * kHeight / 8);
    ASSERT_LT(left, right);
    // The disc's middle: within a quarter of its radius of the middle column and three
    // fifths of the middle row, where the sun stands high from either side.
    const float centreX = 0.5f * float(left + right), centreY = 0.5f * float(top + bottom);
    const float radius = 0.5f * float(right - left);
    uint32_t middle = 0, swapped = 0, litEast = 0, litWest = 0, westHalfLitEast = 0;
    for (uint32_t y = 0; y < kHeight; ++y)
        for (uint32_t x = 0; x < kWidth; ++x) {
            const Rgba& fromEast = frames[0].at(x, y);
            const Rgba& fromWest = frames[1].at(x, y);
            if (fromEast == kClear || std::abs(float(x) - centreX) > 0.25f * radius ||
                std::abs(float(y) - centreY) > 0.6f * radius)
                continue;
            ++middle;
            const bool eastLit = isLitGroupColour(fromEast, 3), eastShade = isGroupColour(fromEast, 3);
            const bool westLit = isLitGroupColour(fromWest, 3), westShade = isGroupColour(fromWest, 3);
            litEast += eastLit;
            litWest += westLit;
            swapped += (eastLit && westShade) || (eastShade && westLit);
            westHalfLitEast += x < kWidth / 2 && eastLit;
        }
    EXPECT_GT(middle, covered / 16);
    // Where the map's halves blend, the normal turns through the vertical.
    EXPECT_GT(swapped, middle * 3 / 4) << "a face lit from one side is in shade from the other";
    EXPECT_GT(litEast, middle / 4);
    EXPECT_GT(litWest, middle / 4);
    EXPECT_GT(westHalfLitEast, middle / 16) << "the disc's west half has east faces too";
}

// The sun behind the planet leaves the side the camera sees in the night: the ambient
// light falls to a tenth there, the disc (but for the twilight along its rim) far
// darker than the group colours at half light that it shows without a sun.
TEST_F(PlanetDrawing, TheSideTurnedFromTheSunIsDark)
{
    ASSERT_TRUE(scene->load());
    // From the sun, beyond the planet on the camera's line of sight.
    device->setState(HV::kSunDirectionState, 0, ZMath::Vec4f(0.0f, 0.0f, -1.0f, 0.0f));
    ASSERT_EQ(scene->frame(), ZUtils::kSuccess);
    const OpenGLTest::Frame night = readFrame();
    writePng(night, "planet_renderer_night.png");
    uint32_t covered = 0, dark = 0, brighter = 0;
    for (uint32_t y = 0; y < kHeight; ++y)
        for (uint32_t x = 0; x < kWidth; ++x) {
            const Rgba& pixel = night.at(x, y);
            if (pixel == kClear)
                continue;
            ++covered;
            const uint8_t brightest = std::max({pixel[0], pixel[1], pixel[2]});
            // A tenth of half of the brightest group texel, with room for rounding.
            dark += brightest <= 16;
            brighter += brightest > 120 + 3;
        }
    EXPECT_GT(covered, kWidth * kHeight / 8);
    EXPECT_GT(dark, covered * 9 / 10) << "the night side keeps a tenth of the ambient light";
    EXPECT_EQ(brighter, 0u) << "no sunlight reaches the night side";
}

} // namespace
