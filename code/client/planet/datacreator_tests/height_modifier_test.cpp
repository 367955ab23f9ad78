// The height modifier: its choice of shader class, the height range of an extrapolated
// part of a map, and on the OpenGL device offscreen a planet with fractal height whose
// level-0 map is the planet's fractal heights and whose deeper chunks are drawn from
// it, read back and compared with the same extrapolation computed on the processor.
#include <gtest/gtest.h>

#include <cmath>

#include "CachedClips.h"
#include "ChunkAssetImpls.h"
#include "ChunkRuntimeImpl.h"
#include "DataCreatorsDrawing.h"
#include "GPUHeightModifier.h"
#include "PlanetImpl.h"
#include "planet/GridSampling.h"
#include "planet/PlanetFirstExtrapolatedMap.h"
#include "planet/PlanetManager.h"
#include "planet/PlanetTextureCache.h"
#include "task/Scheduler.h"
#include "zmessage/TickBroadcaster.h"
#include "ztest/TestSupport.h"

namespace {

using HV::ChunkKey;
using PlanetTest::Texel;
using ZUtils::Ptr;

constexpr uint32_t kCategory = 0x1000035, kName = 0x1000036;

TEST(HeightModifier, TheShaderClassFollowsTheModeTheFilterAndTheNeighbourSampling)
{
    const struct {
        bool extrapolate;
        int32_t filter;
        bool neighbours, noise;
        const char* name;
    } cases[] = {
        {false, 0, false, false, nullptr},
        {false, 1, true, true, "up-add-noise-1"},
        {true, 0, true, false, "up-bilinear-extrapolate-1-last-authored"},
        {true, 2, false, true, "up-bilinear-noise-extrapolate-1-last-authored"},
        {true, 1, false, false, "up-bicubic-extrapolate-1-last-authored"},
        {true, 1, false, true, "up-bicubic-noise-extrapolate-1-last-authored"},
        {true, 1, true, false, "up-bicubic-extrapolate-1-last-authored-sample-neighbours"},
        {true, 1, true, true, "up-bicubic-noise-extrapolate-1-last-authored-sample-neighbours"},
    };
    for (const auto& c : cases) {
        const char* name = HV::GPUHeightModifier::phaseName(c.extrapolate, c.filter, c.neighbours, c.noise);
        SCOPED_TRACE(c.name ? c.name : "none");
        if (c.name)
            EXPECT_STREQ(name, c.name);
        else
            EXPECT_EQ(name, nullptr);
    }
}

// A 4 x 4 image of one 16-bit channel with the values given, row by row.
Ptr<ZImageTools::Image> heightImage(const float (&values)[16])
{
    Ptr<ZImageTools::PixelFormat> format(ZImageTools::kFormatR16);
    Ptr<ZImageTools::Image> image;
    EXPECT_EQ(format->createImage(4, 4, image.put()), ZUtils::kSuccess);
    for (uint32_t i = 0; i < 16; ++i)
        format->writePixel(image.get(), i % 4, i / 4, ZImageTools::Texel{values[i], 0, 0, 1});
    return image;
}

TEST(HeightModifier, TheExtrapolatedRangeCoversThePartOneTexelBeforeAndTwoAfter)
{
    // Heights rising by 0.125 per column; row 3 holds the peak 1.0 in column 0.
    float values[16];
    for (uint32_t i = 0; i < 16; ++i)
        values[i] = 0.125f * float(i % 4);
    values[12] = 1.0f;
    Ptr<ZImageTools::Image> image = heightImage(values);
    const double quantum = 1000.0 / 65535.0;
    const struct {
        const char* what;
        float rect[4];
        double low, high; // as fractions of the range 0..1000
    } cases[] = {
        // Columns 1..5 and rows -1..3: column 5 is 2 x 0.375 - 0.125.
        {"two past the right edge", {0.5f, 0.0f, 1.0f, 0.5f}, 0.125, 0.625},
        // Columns -1..3 and rows 1..5: column -1 is 2 x 0 - 0.125 in rows 1 and 2, and
        // rows 4 and 5 rise past the peak to 2 x 1 - 0 in column 0.
        {"one before the left edge", {0.0f, 0.5f, 0.5f, 1.0f}, -0.125, 2.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int64_t low = 0, high = 0;
        HV::extrapolatedHeightRange(image.get(), c.rect, 0, 1000, low, high);
        EXPECT_NEAR(double(low), c.low * 1000.0, 1.0 + quantum);
        EXPECT_NEAR(double(high), c.high * 1000.0, 1.0 + quantum);
    }
    const float flat[16] = {};
    int64_t low = 0, high = 0;
    const float whole[4] = {0, 0, 1, 1};
    HV::extrapolatedHeightRange(heightImage(flat).get(), whole, -2000, 2000, low, high);
    EXPECT_EQ(low, -2000);
    EXPECT_EQ(high, -2000) << "the highest value never falls below the smallest positive float";
}

// Every key has an empty chunk asset, so the planet makes runtimes for any chunk.
class EveryChunk final : public ZUtils::Implement<HV::Store> {
public:
    ZUtils::Result addChunkAsset(HV::ChunkAssetMaker*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getChunkAsset(const ChunkKey&, HV::ChunkAssetMaker** out) override
    {
        *out = ZTest::make<HV::DefaultChunkAssetImpl>().detach();
        return ZUtils::kSuccess;
    }
};

class HeightModifierOnTheDevice : public PlanetTest::DataCreatorsDrawing {
protected:
    void SetUp() override
    {
        DataCreatorsDrawing::SetUp();
        ASSERT_TRUE(mManager);
        ASSERT_EQ(mManager->getTextureCache(mCache.put()), ZUtils::kSuccess);
        mPlanet->setChunkStore(ZTest::make<EveryChunk>().get());
        mPlanet->setDisplacementRange(6.3e6f, 6.31e6f);
        mPlanet->setFractalHeight(true);
        mPlanet->setFractalSeed(7);
        mPlanet->setFractalIterations(8);
        ASSERT_EQ(mPlanet->buildRootNodes(), ZUtils::kSuccess);
        mMaker->setClipStore(mClips.store());
        mFilter = mManager->getHeightFilter();
        mManager->setHeightFilter(0);
    }
    void TearDown() override
    {
        if (mCache)
            mCache->forgetPlanet(mPlanet.get());
        if (mManager)
            mManager->setHeightFilter(mFilter);
    }

    // The chunk's height map made to its end, the threaded scheduler ticked meanwhile
    // (as the engine does) so that the fractal heights are made.
    ZUtils::Result make(const ChunkKey& key, Ptr<HV::Texture>& texture)
    {
        auto chunk = ZUtils::make<HV::ChunkRuntimeImpl>(mPlanet.get(), key, 0u, nullptr);
        EXPECT_EQ(mMaker->makeAsset(static_cast<HV::AssetLibrary*>(chunk.get())), ZUtils::kSuccess);
        Ptr<HV::AssetHandle> asset;
        EXPECT_EQ(chunk->getAsset(kCategory, kName, asset.put()), ZUtils::kSuccess);
        Ptr<HV::TaskHandle> task;
        EXPECT_EQ(asset->getTaskHandle(task.put()), ZUtils::kSuccess);
        Ptr<ZMessage::TickListener> ticked;
        ticked.query(Ptr<HV::Scheduler>(HV::kThreadedSchedulerClass).get());
        EXPECT_TRUE(ticked);
        if (task && ticked) {
            EXPECT_TRUE(ZTest::pollUntil([&] {
                ticked->tick(nullptr, 0, 0.0f);
                return task->getStatus() != HV::kTaskNotFinished;
            }));
        }
        Ptr<ZUtils::Unknown> data;
        const ZUtils::Result result = asset->getData(data.put());
        if (data)
            texture.query(data.get());
        return result;
    }
    // The planet's fractal heights of the group and the map made from them, from the
    // texture cache.
    void sourceOf(uint32_t group, Ptr<ZImageTools::Image>& image, Ptr<HV::Texture>& texture)
    {
        ASSERT_EQ(mCache->findModifiedWithImage(mPlanet.get(), 2, {group, 0, 0, 0}, image.put(), texture.put()),
                  ZUtils::kSuccess);
    }

    PlanetTest::CachedClips mClips;
    Ptr<HV::PlanetImpl> mPlanet = ZUtils::make<HV::PlanetImpl>(nullptr);
    Ptr<HV::PlanetManager> mManager{HV::kPlanetManagerClass};
    Ptr<HV::PlanetTextureCache> mCache;
    Ptr<HV::GPUHeightModifierMakerAsset> mMaker{HV::kGPUHeightModifierMakerAssetClass};
    Ptr<ZImageTools::PixelFormat> mFormat{ZImageTools::kFormatRGBA8};
    int32_t mFilter = 0;
};

TEST_F(HeightModifierOnTheDevice, LevelZeroOfAFractalPlanetIsItsFractalHeights)
{
    mMaker->setDestination(kName, kCategory, 2, HV::kVideoRenderTextureClass, mFormat.get());
    const ChunkKey key{4, 0, 0, 0};
    Ptr<HV::Texture> made;
    ASSERT_EQ(make(key, made), ZUtils::kSuccess);
    ASSERT_TRUE(made);
    int64_t low = 0, high = 0;
    ASSERT_EQ(made->getHeightRange(&low, &high), ZUtils::kSuccess);
    const double radius = mPlanet->getRadius();
    EXPECT_EQ(low, int64_t((double(6.3e6f) - radius) * 1000.0));
    EXPECT_EQ(high, int64_t((double(6.31e6f) - radius) * 1000.0));
    EXPECT_EQ(*made->getChunkKey(), key);

    Ptr<ZImageTools::Image> heights;
    Ptr<HV::Texture> cached;
    sourceOf(4, heights, cached);
    EXPECT_EQ(cached.get(), made.get()) << "shared with its heights";
    Ptr<ZImageTools::Image> generated;
    Ptr<HV::TaskHandle> none;
    auto level0 = ZUtils::make<HV::ChunkRuntimeImpl>(mPlanet.get(), key, 0u, nullptr);
    ASSERT_EQ(mPlanet->getFractalHeightMap(level0.get(), generated.put(), none.put()), ZUtils::kSuccess);
    EXPECT_EQ(heights.get(), generated.get()) << "the generator's map";
    Ptr<ZImageTools::PixelFormat> format;
    heights->getPixelFormat(format.put());
    const std::vector<Texel> drawn = texelsOf(made.get());
    size_t wrong = 0;
    for (uint32_t y = 0; y < 512; y += 7)
        for (uint32_t x = 0; x < 512; x += 5) {
            const float height = format->readPixel(heights.get(), x, y).r;
            wrong += std::abs(int(drawn[y * 512 + x][0]) - int(std::lround(height * 255.0f))) > 1;
        }
    EXPECT_EQ(wrong, 0u);
}

TEST_F(HeightModifierOnTheDevice, ALevelThreeChunkIsExtrapolatedFromItsLevelZeroAncestorForAnyDataType)
{
    // Data type 0: the planet records its level-1 chunks in list 2 only, so nothing in
    // the chunk's own list sends it to extrapolation.
    mMaker->setDestination(kName, kCategory, 0, HV::kVideoRenderTextureClass, mFormat.get());
    const ChunkKey key{1, 3, 3, 4};
    const float rect[4] = {0.375f, 0.5f, 0.5f, 0.625f};
    Ptr<HV::Texture> made;
    ASSERT_EQ(make(key, made), ZUtils::kSuccess);
    ASSERT_TRUE(made);
    EXPECT_EQ(*made->getChunkKey(), key);
    EXPECT_EQ(made->getFlags(), 3u | 4u);
    ASSERT_EQ(made->getSize(), std::make_pair(512u, 512u));

    Ptr<ZImageTools::Image> heights;
    Ptr<HV::Texture> source;
    sourceOf(1, heights, source);
    int64_t sourceLow = 0, sourceHigh = 0, low = 0, high = 0;
    source->getHeightRange(&sourceLow, &sourceHigh);
    ASSERT_EQ(made->getHeightRange(&low, &high), ZUtils::kSuccess);
    // The part lies inside the map: its range is that of the texels from one before
    // to two after it (rows 255..321, columns 191..257).
    Ptr<ZImageTools::PixelFormat> format;
    heights->getPixelFormat(format.put());
    float lowest = 1.0f, highest = 0.0f;
    for (uint32_t y = 255; y <= 321; ++y)
        for (uint32_t x = 191; x <= 257; ++x) {
            lowest = std::min(lowest, format->readPixel(heights.get(), x, y).r);
            highest = std::max(highest, format->readPixel(heights.get(), x, y).r);
        }
    const double span = double(sourceHigh - sourceLow);
    EXPECT_NEAR(double(low), double(sourceLow) + lowest * span, 1.0);
    EXPECT_NEAR(double(high), double(sourceLow) + highest * span, 1.0);
    EXPECT_LT(high - low, sourceHigh - sourceLow) << "narrower than the whole map's";

    // On the processor: the source map's texels sampled bilinearly at each destination
    // texel's centre in the part, moved into the destination's range.
    const std::vector<Texel> sourceTexels = texelsOf(source.get());
    struct Grid {
        uint32_t width() const { return 512; }
        uint32_t height() const { return 512; }
    };
    struct Sampler {
        const std::vector<Texel>* texels;
        void sample(uint32_t x, uint32_t y, ZMath::Vec4f& value, const Grid&)
        {
            value = ZMath::Vec4f(float((*texels)[y * 512 + x][0]) / 255.0f, 0, 0, 0);
        }
    };
    const std::vector<Texel> drawn = texelsOf(made.get());
    std::vector<Texel> expected(drawn.size());
    // The device interpolates the source's 8-bit texels within one of its steps, which
    // the narrower destination range magnifies; plus one step of the destination.
    const double tolerance = 1.0 + span / double(high - low);
    Grid grid;
    Sampler sampler{&sourceTexels};
    size_t wrong = 0;
    std::string first;
    for (uint32_t y = 0; y < 512; ++y)
        for (uint32_t x = 0; x < 512; ++x) {
            const float s = rect[0] + (float(x) + 0.5f) / 512.0f * (rect[2] - rect[0]);
            const float t = rect[1] + (float(y) + 0.5f) / 512.0f * (rect[3] - rect[1]);
            ZMath::Vec4f value;
            HV::sampleBilinear(value, ZMath::Vec2<float>(s * 512.0f - 0.5f, t * 512.0f - 0.5f), grid, sampler);
            const double metres = double(sourceLow) + double(value[0]) * span;
            const double fraction = (metres - double(low)) / double(high - low);
            const uint8_t byte = uint8_t(std::lround(std::clamp(fraction, 0.0, 1.0) * 255.0));
            expected[y * 512 + x] = Texel{byte, byte, byte, 255};
            if (std::abs(int(drawn[y * 512 + x][0]) - int(byte)) > tolerance && wrong++ == 0)
                first = "texel " + std::to_string(x) + ", " + std::to_string(y) + ": " +
                        std::to_string(drawn[y * 512 + x][0]) + " for " + std::to_string(byte);
        }
    writeSideBySide({drawn, expected}, 512, 1, "planet_extrapolated_heights.png");
    EXPECT_EQ(wrong, 0u) << first << " (within " << tolerance << ")";
}

} // namespace
