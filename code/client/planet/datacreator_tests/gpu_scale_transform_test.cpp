// The draw-device scale transform maker: the factor the tessellation chooses and its
// shader class, and on the OpenGL device a map shrunk to the means of its blocks,
// keeping the source's height range.
#include <gtest/gtest.h>

#include "ChunkMapMade.h"
#include "DataCreatorsDrawing.h"
#include "GPUScaleTransformMaker.h"
#include "MakerStore.h"
#include "PlanetImpl.h"
#include "planet/PlanetManager.h"

namespace {

using HV::ChunkKey;
using PlanetTest::Texel;
using ZUtils::Ptr;

constexpr uint32_t kSmallMapKey = 0x1000075;

TEST(GPUScaleTransform, TheTessellationChoosesTheFactorAndTheFactorTheShaderClass)
{
    // The cases stand on both sides of each step: 5 and below give 16, 6 gives 8, and 7 and above
    // give 4. The extremes -3 and 40 show that the factor stays at the end values outside that
    // band.
    const struct {
        int32_t tessellation;
        uint32_t factor;
    } factors[] = {{-3, 16}, {0, 16}, {5, 16}, {6, 8}, {7, 4}, {40, 4}};
    for (const auto& c : factors)
        EXPECT_EQ(HV::GPUScaleTransformer::factorOf(c.tessellation), c.factor) << c.tessellation;
    // Factor 2 has a shader class of its own although none of the tessellations above leads to it.
    // Factors without a downsize shader, here 3 and 0, fall back to the plain copy.
    const struct {
        uint32_t factor;
        const char* name;
    } names[] = {{2, "up-downsize2x2"},    {4, "up-downsize4x4"}, {8, "up-downsize8x8"},
                 {16, "up-downsize16x16"}, {3, "up-copy"},        {0, "up-copy"}};
    for (const auto& c : names)
        EXPECT_STREQ(HV::GPUScaleTransformer::shaderName(c.factor), c.name) << c.factor;
}

class GPUScaleTransformDrawing : public PlanetTest::DataCreatorsDrawing {
protected:
    GPUScaleTransformDrawing()
    {
        // EXPECT rather than ASSERT, because a fatal assertion returns from the enclosing function
        // and cannot be used in a constructor.
        EXPECT_EQ(planet->buildRootNodes(), ZUtils::kSuccess);
        planet->setChunkStore(ZUtils::make<PlanetTest::MakerStore>().get());
        // Kept because the tests below change the tessellation through the manager; the destructor
        // puts this value back.
        mTessellation = manager->getTessellation();
        maker->setSource(HV::kColourMapKey, HV::kChunkMapsCategory);
        // The system memory class is given on purpose: the test below expects a video memory
        // texture all the same.
        maker->setDestination(kSmallMapKey, HV::kChunkMapsCategory, HV::kSystemTextureClass, nullptr);
    }
    ~GPUScaleTransformDrawing() override
    {
        manager->setTessellation(mTessellation);
        planet->setChunkStore(nullptr);
    }

    Ptr<HV::PlanetImpl> planet = ZUtils::make<HV::PlanetImpl>(nullptr);
    Ptr<HV::PlanetManager> manager{HV::kPlanetManagerClass};
    Ptr<HV::GPUScaleTransformMakerAsset> maker{HV::kGPUScaleTransformMakerAssetClass};
    int32_t mTessellation = 0;
};

TEST_F(GPUScaleTransformDrawing, EachTexelIsTheMeanOfItsBlockAndTheRangeIsKept)
{
    // Channels vary differently so that a swapped axis or channel shows. For factor 4 the first
    // block covers x and y from 0 to 3, so its means are 1.5 * 7 + 1.5 * 3 = 15 in red, 2.25 in
    // green and 1.5 * 4 = 6 in blue.
    auto pattern = [](uint32_t x, uint32_t y) {
        return Texel{uint8_t((x * 7 + y * 3) % 256), uint8_t((x * y) % 251), uint8_t(x * 4), 255};
    };
    // Each case has its own chunk key, so no case can pick up a map filed for an earlier one.
    const struct {
        int32_t tessellation;
        uint32_t factor;
        ChunkKey key;
    } cases[] = {{40, 4, {1, 2, 0, 1}}, {6, 8, {1, 2, 1, 1}}, {3, 16, {1, 2, 2, 1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tessellation);
        ASSERT_EQ(manager->setTessellation(c.tessellation), ZUtils::kSuccess);
        Ptr<HV::Texture> source = makeTexture(64, 64, pattern);
        ASSERT_EQ(source->setHeightRange(-2000, 5000), ZUtils::kSuccess);
        const Ptr<HV::ChunkRuntime> chunk =
            PlanetTest::fileChunkMap(planet.get(), c.key, HV::kColourMapKey, source.get());
        Ptr<HV::Texture> small;
        ASSERT_EQ(PlanetTest::makeChunkMap(planet.get(), maker.get(), c.key, kSmallMapKey, small), ZUtils::kSuccess);
        ASSERT_TRUE(small);
        // The 64 texel source shrinks to 16, 8 or 4 texels a side.
        const uint32_t side = 64 / c.factor;
        ASSERT_EQ(small->getSize(), std::make_pair(side, side));
        EXPECT_TRUE(small->isVideoMemory()) << "a render texture whatever the class given";
        int64_t low = 0, high = 0;
        ASSERT_EQ(small->getHeightRange(&low, &high), ZUtils::kSuccess);
        EXPECT_EQ(std::make_pair(low, high), std::make_pair(int64_t(-2000), int64_t(5000)));
        const std::vector<Texel> texels = texelsOf(small.get());
        for (uint32_t y = 0; y < side; ++y)
            for (uint32_t x = 0; x < side; ++x)
                for (size_t channel = 0; channel < 4; ++channel) {
                    // The expected mean is worked out from the pattern itself, not from the source
                    // texture. The tolerance of 1 leaves room for rounding to eight bits.
                    float sum = 0.0f;
                    for (uint32_t j = 0; j < c.factor; ++j)
                        for (uint32_t i = 0; i < c.factor; ++i)
                            sum += pattern(x * c.factor + i, y * c.factor + j)[channel];
                    EXPECT_NEAR(float(texels[y * side + x][channel]), sum / float(c.factor * c.factor), 1.0f)
                        << x << ", " << y << " channel " << channel;
                }
    }
}

TEST_F(GPUScaleTransformDrawing, WithoutTheSourceMapNothingIsMade)
{
    Ptr<HV::Texture> small;
    // No colour map was filed for this key, so the maker has nothing to shrink and must leave the
    // output empty.
    EXPECT_TRUE(ZUtils::failed(PlanetTest::makeChunkMap(planet.get(), maker.get(), {1, 2, 3, 3}, kSmallMapKey, small)));
    EXPECT_FALSE(small);
}

} // namespace
