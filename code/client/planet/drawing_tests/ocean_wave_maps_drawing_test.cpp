// The ocean's wave maps drawn on the OpenGL device offscreen with the planet's compiled
// GLSL profile and read back: every displacement layer adds up all wave textures where
// the generator's waves put it (worked out here from the wave texels), the maps move on
// between two frames, and each normal layer is made from the displacement layer of its
// own index through the texture array's sampler. Layer 0 of both stacks is written as
// "ocean_displacement.png" and "ocean_normals.png". Making them leaves the device's culling
// as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <utility>

#include "OceanWaveMaps.h"
#include "ScreenDrawingTest.h"
#include "zdrawopengltest/OpenGLTestSupport.h"
#include "zdrawstates/States.h"
#include "zimagetools/ImageTools.h"
#include "zmath/Half.h"
#include "zrender/RenderContext.h"
#include "zrender/ShaderProfile.h"
#include "zscene/Screen.h"
#include "zutils/Random.h"

namespace {

using ZUtils::Ptr;

constexpr float kRadius = 1000.0f;
constexpr uint32_t kExtent = HV::OceanWaveMaps::kExtent;

class OceanWaveMapsDrawing : public PlanetTest::PlanetProfileDrawingTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PlanetProfileDrawingTest::SetUp());
        ZUtils::CPseudoRandomGenerator()->setSeed(5);
        maps = std::make_unique<HV::OceanWaveMaps>();
        maps->initialise();
    }
    void TearDown() override
    {
        maps.reset();
        PlanetProfileDrawingTest::TearDown();
    }

    ZUtils::Result update() { return maps->update(camera, kRadius, device.get(), context.get(), profile.get()); }

    // The layer's texels as the device holds them.
    std::vector<ZImageTools::Texel> layer(HV::TextureArray* array, uint32_t index)
    {
        Ptr<ZDraw::TextureArray> deviceArray;
        array->getDrawTexture(deviceArray.put());
        EXPECT_TRUE(deviceArray);
        std::vector<ZImageTools::Texel> texels;
        if (!deviceArray)
            return texels;
        Ptr<ZImageTools::Image> image;
        EXPECT_EQ(deviceArray->readLevel(0, index, image.put()), ZUtils::kSuccess);
        Ptr<ZImageTools::PixelFormat> format;
        image->getPixelFormat(format.put());
        for (uint32_t y = 0; y < kExtent; ++y)
            for (uint32_t x = 0; x < kExtent; ++x)
                texels.push_back(format->readPixel(image.get(), x, y));
        return texels;
    }

    // The generator's height at texel (x, y) of the layer: the sum of the waves of the
    // first `textures` wave textures (as their half-float texels hold them) over the
    // layer's square.
    double expectedHeight(uint32_t layerIndex, uint32_t textures, uint32_t x, uint32_t y) const
    {
        const double extent = double(1u << layerIndex) * maps->waveMapScale();
        const double px = (x + 0.5) / kExtent * extent, py = (y + 0.5) / kExtent * extent;
        double height = 0.0;
        for (uint32_t k = 0; k < textures * HV::OceanWaves::kWavesPerTexture; ++k) {
            const ZMath::Vec4f texel = maps->waves().texel(k);
            const double size = ZMath::Half(texel.x), number = ZMath::Half(texel.y);
            const double phase = ZMath::Half(texel.z), angle = ZMath::Half(texel.w);
            const double theta = number * (std::cos(angle) * px + std::sin(angle) * py) + phase +
                                 std::sqrt(9.81 * number) * maps->waveTime();
            height += size * std::sin(theta);
        }
        return height;
    }

    // Writes the texels as an 8-bit PNG (values mapped from [low, high]) to be looked at.
    void writeLayer(const std::vector<ZImageTools::Texel>& texels, float low, float high, const char* name)
    {
        OpenGLTest::Frame picture;
        for (uint32_t y = 0; y < OpenGLTest::kHeight; ++y)
            for (uint32_t x = 0; x < OpenGLTest::kWidth; ++x) {
                const ZImageTools::Texel& t = texels[(y * 4) * kExtent + x * 4];
                auto byte = [&](float v) { return uint8_t(std::clamp((v - low) / (high - low), 0.0f, 1.0f) * 255); };
                picture.at(x, y) = {byte(t.r), byte(t.g), byte(t.b), 255};
            }
        writePng(picture, name);
    }

    std::unique_ptr<HV::OceanWaveMaps> maps;
    ZMath::Vec3<float> camera{0.0f, 0.0f, kRadius + 2.0f};
};

// Each texture's waves are summed where the generator puts them, within 1: the layers
// add up textures in half floats (up to an eighth off per texture at these heights) and
// the device's trigonometry is single precision. A texture too many or too few moves a
// height by tens.
constexpr std::pair<uint32_t, uint32_t> kProbes[] = {{3, 5}, {128, 77}, {250, 200}};

TEST_F(OceanWaveMapsDrawing, InDetailModeZeroTheLargerLayersSumFewerWaveTextures)
{
    maps->setDetailMode(0);
    ASSERT_EQ(update(), ZUtils::kSuccess);
    ASSERT_EQ(maps->waves().textureCount(), 4u);
    const uint32_t summed[HV::OceanWaveMaps::kLayers] = {4, 2, 1, 1};
    for (uint32_t index = 0; index < HV::OceanWaveMaps::kLayers; ++index) {
        const std::vector<ZImageTools::Texel> texels = layer(maps->displacementMaps(), index);
        ASSERT_EQ(texels.size(), size_t(kExtent) * kExtent);
        for (const auto& [x, y] : kProbes)
            EXPECT_NEAR(texels[y * kExtent + x].b, expectedHeight(index, summed[index], x, y), 1.0)
                << "layer " << index << " at " << x << ", " << y;
    }
}

TEST_F(OceanWaveMapsDrawing, TheDisplacementSumsEveryWaveTextureAndMovesOnEachFrame)
{
    // 1024 above the radius the maps are log2(1024) x 2000 across; the waves are
    // looked at from 2 above, where they are 2000 across.
    ASSERT_EQ(maps->update(ZMath::Vec3<float>(0.0f, 0.0f, kRadius + 1024.0f), kRadius, device.get(), context.get(),
                           profile.get()),
              ZUtils::kSuccess);
    EXPECT_FLOAT_EQ(maps->waveMapScale(), 20000.0f);
    ASSERT_EQ(update(), ZUtils::kSuccess);
    EXPECT_FLOAT_EQ(maps->waveMapScale(), 2000.0f);
    EXPECT_NEAR(maps->waveTime(), 16.0 / 30.0, 1e-6);
    ASSERT_EQ(maps->waves().textureCount(), 7u);

    std::vector<float> first;
    const std::vector<ZImageTools::Texel> texels = layer(maps->displacementMaps(), 0);
    writeLayer(texels, -100.0f, 100.0f, "ocean_displacement.png");
    for (const auto& [x, y] : kProbes) {
        EXPECT_NEAR(texels[y * kExtent + x].b, expectedHeight(0, 7, x, y), 1.0) << x << ", " << y;
        first.push_back(texels[y * kExtent + x].b);
    }

    ASSERT_EQ(update(), ZUtils::kSuccess);
    EXPECT_NEAR(maps->waveTime(), 24.0 / 30.0, 1e-6);
    const std::vector<ZImageTools::Texel> later = layer(maps->displacementMaps(), 0);
    for (size_t p = 0; p < std::size(kProbes); ++p) {
        const auto& [x, y] = kProbes[p];
        EXPECT_NEAR(later[y * kExtent + x].b, expectedHeight(0, 7, x, y), 1.0) << x << ", " << y;
        EXPECT_GT(std::abs(later[y * kExtent + x].b - first[p]), 0.1f) << "the waves move on between frames";
    }
}

TEST_F(OceanWaveMapsDrawing, EachNormalLayerIsMadeFromTheDisplacementLayerOfItsIndex)
{
    ASSERT_EQ(update(), ZUtils::kSuccess);
    for (uint32_t index : {0u, 2u}) {
        const std::vector<ZImageTools::Texel> heights = layer(maps->displacementMaps(), index);
        const std::vector<ZImageTools::Texel> normals = layer(maps->normalMaps(), index);
        ASSERT_EQ(normals.size(), size_t(kExtent) * kExtent);
        if (index == 0)
            writeLayer(normals, 0.0f, 1.0f, "ocean_normals.png");
        const double extent = double(1u << index) * maps->waveMapScale();
        // Inside the layer and on its edges and corners, where the slope is taken from
        // the neighbour inside (the waves do not go on round the other side).
        const std::pair<uint32_t, uint32_t> probes[] = {
            {40, 90}, {200, 17},          {0, 90}, {kExtent - 1, 17},
            {40, 0},  {200, kExtent - 1}, {0, 0},  {kExtent - 1, kExtent - 1}};
        for (const auto& [x, y] : probes) {
            auto at = [&](uint32_t u, uint32_t v) { return double(heights[v * kExtent + u].b); };
            // The height's change over two texels.
            auto slope = [&](uint32_t u, uint32_t v, bool alongX) {
                const uint32_t c = alongX ? u : v;
                const uint32_t low = c == 0 ? 0 : c - 1, high = std::min(c + 1, kExtent - 1);
                const double change = alongX ? at(high, v) - at(low, v) : at(u, high) - at(u, low);
                return change * 2.0 / double(high - low);
            };
            const double dx = slope(x, y, true), dy = slope(x, y, false);
            const double across = 2.0 * extent / kExtent;
            const double length = std::sqrt(dx * dx + dy * dy + across * across);
            const ZImageTools::Texel& n = normals[y * kExtent + x];
            // Half-float channels: within a few of their steps near 0.5 to 1.
            EXPECT_NEAR(n.r, (-dx / length + 1.0) / 2.0, 2e-3) << index << " " << x;
            EXPECT_NEAR(n.g, (-dy / length + 1.0) / 2.0, 2e-3) << index << " " << x;
            EXPECT_NEAR(n.b, (across / length + 1.0) / 2.0, 2e-3) << index << " " << x;
        }
    }
}

// With only the first layer drawn (what the sea reads), the frame moves that layer on
// in both stacks and leaves the others as the frame before drew them.
TEST_F(OceanWaveMapsDrawing, LayersLeftUndrawnKeepWhatTheyHeld)
{
    ASSERT_EQ(update(), ZUtils::kSuccess);
    HV::TextureArray* stacks[2] = {maps->displacementMaps(), maps->normalMaps()};
    std::vector<ZImageTools::Texel> before[2][2];
    for (int kind = 0; kind < 2; ++kind)
        for (uint32_t index : {0u, 1u})
            before[kind][index] = layer(stacks[kind], index);
    auto same = [](const std::vector<ZImageTools::Texel>& a, const std::vector<ZImageTools::Texel>& b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const auto& p, const auto& q) {
                   return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
               });
    };
    maps->setDrawnLayers(1);
    EXPECT_EQ(maps->drawnLayers(), 1u);
    ASSERT_EQ(update(), ZUtils::kSuccess);
    for (int kind = 0; kind < 2; ++kind) {
        EXPECT_FALSE(same(layer(stacks[kind], 0), before[kind][0])) << "kind " << kind;
        EXPECT_TRUE(same(layer(stacks[kind], 1), before[kind][1])) << "kind " << kind;
    }
    maps->setDrawnLayers(0);
    EXPECT_EQ(maps->drawnLayers(), 1u);
    maps->setDrawnLayers(9);
    EXPECT_EQ(maps->drawnLayers(), HV::OceanWaveMaps::kLayers);
}

// The maps' quads are drawn without culling; the device culls afterwards as it did
// before, or the chunks drawn next would be drawn with their back faces as well.
TEST_F(OceanWaveMapsDrawing, MakingTheMapsLeavesTheDevicesCullingAsItWas)
{
    for (bool culling : {true, false, true}) {
        device->setState(ZDraw::StateCullBackFacing, 0, culling);
        ASSERT_EQ(update(), ZUtils::kSuccess);
        bool after = !culling;
        ASSERT_EQ(device->getState(ZDraw::StateCullBackFacing, 0, after), ZUtils::kSuccess);
        EXPECT_EQ(after, culling);
    }
}

} // namespace
