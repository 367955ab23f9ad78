// The planet drawn by the planet renderer on the OpenGL device offscreen with the
// planet's compiled GLSL profile: each texture group's chunks coloured by their colour
// maps, without blend packs (drawn without detail) and with a stored pack whose one
// material's checkered colour map adds its detail; read back and written as
// "planet_renderer.png" and "planet_renderer_detail.png" to be looked at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>

#include "ColouredPlanet.h"
#include "MaterialBlendPackMakerImpl.h"
#include "planettest/ClipTestSupport.h"
#include "zdrawopengltest/OpenGLTestSupport.h"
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

class PlanetDrawing : public OpenGLTest::OpenGLDeviceTest {
protected:
    void SetUp() override
    {
        OpenGLDeviceTest::SetUp();
        ASSERT_TRUE(device && device->isRunning());
        ASSERT_EQ(screen->begin(device.get()), ZUtils::kSuccess);
        ASSERT_TRUE(shaders);
        scene = std::make_unique<PlanetTest::ColouredPlanet>(device.get(), kWidth, kHeight);
        ASSERT_TRUE(scene->profile);
    }
    void TearDown() override
    {
        scene.reset();
        screen->end();
        OpenGLDeviceTest::TearDown();
    }

    ZScene::CScreen screen;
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
    ZStore::CClip clip;
    clip->setMimeType("image/png");
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZImageTools::Destination> destination;
    uris->createMediaHandler(clip.get(), ZImageTools::Destination::kIID, destination.putVoid());
    destination->write(image.get());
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

} // namespace
