// The height modifier: its choice of shader class, the height range of an extrapolated
// part of a map, and on the OpenGL device offscreen a planet with fractal height whose
// level-0 map is the planet's fractal heights and whose deeper chunks are drawn from
// it, read back and compared with the same extrapolation computed on the processor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>

#include "CachedClips.h"
#include "ChunkAssetImpls.h"
#include "ChunkRoads.h"
#include "ChunkRuntimeImpl.h"
#include "DataCreatorsDrawing.h"
#include "GPUHeightModifier.h"
#include "OwnClipAncestorCases.h"
#include "PlanetImpl.h"
#include "ServedClips.h"
#include "planet/GridSampling.h"
#include "planet/PlanetFirstExtrapolatedMap.h"
#include "planet/PlanetManager.h"
#include "planet/PlanetTextureCache.h"
#include "planettest/NoiseTextures.h"
#include "planettest/StoredObject.h"
#include "task/Scheduler.h"
#include "zio/URIManager.h"
#include "zmessage/TickBroadcaster.h"
#include "zrender/Texture.h"
#include "zstore/DatabaseManager.h"
#include "zstoretest/MemoryDatabase.h"
#include "ztest/TestSupport.h"

namespace {

using HV::ChunkKey;
using PlanetTest::NoiseTables;
using PlanetTest::NoiseTexture;
using PlanetTest::Texel;
using ZUtils::Ptr;

constexpr uint32_t kHeightCategory = 0x1000035, kHeightName = 0x1000036;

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
        mPlanet->setFractalIterations(48);
        ASSERT_EQ(mPlanet->buildRootNodes(), ZUtils::kSuccess);
        mMaker->setClipStore(mClips.store());
        mFilter = mManager->getHeightFilter();
        mNeighbours = mManager->getUpscaleHeightSampleNeighbours();
        mNoise = mManager->getApplyNoise();
        mManager->setHeightFilter(0);
    }
    void TearDown() override
    {
        if (mCache)
            mCache->forgetPlanet(mPlanet.get());
        if (mManager) {
            mManager->setApplyNoise(mNoise);
            mManager->setHeightFilter(mFilter);
            mManager->setUpscaleHeightSampleNeighbours(mNeighbours);
        }
    }

    // The chunk's height map made to its end, the threaded scheduler ticked meanwhile
    // (as the engine does) so that the fractal heights are made.
    ZUtils::Result make(const ChunkKey& key, Ptr<HV::Texture>& texture)
    {
        auto chunk = ZUtils::make<HV::ChunkRuntimeImpl>(mPlanet.get(), key, 0u, nullptr);
        EXPECT_EQ(mMaker->makeAsset(static_cast<HV::AssetLibrary*>(chunk.get())), ZUtils::kSuccess);
        Ptr<HV::AssetHandle> asset;
        EXPECT_EQ(chunk->getAsset(kHeightCategory, kHeightName, asset.put()), ZUtils::kSuccess);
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
    // The first channel of a map's texels, rows from y = 0.
    std::vector<float> heightsOf(HV::Texture* texture)
    {
        const auto [width, height] = texture->getSize();
        Ptr<ZImageTools::Image> image;
        EXPECT_EQ(mFormat->createImage(width, height, image.put()), ZUtils::kSuccess);
        EXPECT_EQ(texture->readBack(image.get()), ZUtils::kSuccess);
        std::vector<float> heights(size_t(width) * height);
        for (uint32_t y = 0; y < height; ++y)
            for (uint32_t x = 0; x < width; ++x)
                heights[y * width + x] = mFormat->readPixel(image.get(), x, y).r;
        return heights;
    }
    // The planet's fractal heights of a group (made already), as floats.
    std::vector<float> fractalHeights(uint32_t group, Ptr<ZImageTools::Image>* kept = nullptr)
    {
        auto level0 = ZUtils::make<HV::ChunkRuntimeImpl>(mPlanet.get(), ChunkKey{group, 0, 0, 0}, 0u, nullptr);
        Ptr<ZImageTools::Image> image;
        Ptr<HV::TaskHandle> task;
        EXPECT_EQ(mPlanet->getFractalHeightMap(level0.get(), image.put(), task.put()), ZUtils::kSuccess);
        std::vector<float> heights;
        if (!image)
            return heights;
        Ptr<ZImageTools::PixelFormat> format;
        image->getPixelFormat(format.put());
        for (uint32_t y = 0; y < image->getHeight(); ++y)
            for (uint32_t x = 0; x < image->getWidth(); ++x)
                heights.push_back(format->readPixel(image.get(), x, y).r);
        if (kept)
            *kept = image;
        return heights;
    }
    // The planet's fractal heights of the group and the map made from them, from the
    // texture cache.
    void sourceOf(uint32_t group, Ptr<ZImageTools::Image>& image, Ptr<HV::Texture>& texture)
    {
        ASSERT_EQ(mCache->findModifiedWithImage(mPlanet.get(), 2, {group, 0, 0, 0}, image.put(), texture.put()),
                  ZUtils::kSuccess);
    }

    // Served clips, not yet in the cache; "not found" for every other.
    PlanetTest::ServedClips mServed;
    PlanetTest::CachedClips mClips;
    // Stored as "Earth", whose road databases it reads.
    Ptr<ZStore::Database> mPlanets = ZStoreTest::openMemoryDatabase();
    Ptr<HV::PlanetImpl> mPlanet = [this] {
        Ptr<HV::Planet> planet;
        EXPECT_EQ(mPlanets->createObject(0, "Earth", HV::kPlanetClass, HV::Planet::kIID, planet.putVoid()),
                  ZUtils::kSuccess);
        return Ptr<HV::PlanetImpl>(static_cast<HV::PlanetImpl*>(planet.get()));
    }();
    Ptr<HV::PlanetManager> mManager{HV::kPlanetManagerClass};
    Ptr<HV::PlanetTextureCache> mCache;
    Ptr<HV::GPUHeightModifierMakerAsset> mMaker{HV::kGPUHeightModifierMakerAssetClass};
    // Heights kept as floats, read back as floats.
    Ptr<ZImageTools::PixelFormat> mFormat{ZImageTools::kFormatRGBA32F};
    int32_t mFilter = 0;
    bool mNeighbours = false;
    bool mNoise = false;
};

TEST_F(HeightModifierOnTheDevice, LevelZeroOfAFractalPlanetIsItsFractalHeights)
{
    mMaker->setDestination(kHeightName, kHeightCategory, 2, HV::kVideoRenderTextureClass, mFormat.get());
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
    const std::vector<float> drawn = heightsOf(made.get());
    size_t wrong = 0, levels = 0;
    float previous = -1.0f;
    for (uint32_t y = 0; y < 512; ++y)
        for (uint32_t x = 0; x < 512; ++x) {
            const float height = format->readPixel(heights.get(), x, y).r;
            wrong += drawn[y * 512 + x] != height;
            levels += height != previous;
            previous = height;
        }
    EXPECT_EQ(wrong, 0u);
    EXPECT_GT(levels, 10000u) << "a map with relief";
}

// The source map's first channel at a texel, texels past its edge extrapolated linearly
// from it.
float sourceHeight(const std::vector<float>& heights, int32_t side, int32_t x, int32_t y)
{
    auto at = [&](int32_t u, int32_t v) { return heights[size_t(v) * size_t(side) + size_t(u)]; };
    const int32_t cx = std::clamp(x, 0, side - 1), cy = std::clamp(y, 0, side - 1);
    return 2.0f * at(cx, cy) - at(std::clamp(2 * cx - x, 0, side - 1), std::clamp(2 * cy - y, 0, side - 1));
}

float catmullRom(float a, float b, float c, float d, float t)
{
    return 0.5f * (2.0f * b + (c - a) * t + (2.0f * a - 5.0f * b + 4.0f * c - d) * t * t +
                   (3.0f * b - a - 3.0f * c + d) * t * t * t);
}

// A source texel by its place in the centre map's grid, which may lie past its edges.
using TexelFetch = std::function<float(int32_t, int32_t)>;

// The source sampled at (s, t) of its unit square, bilinearly or bicubically; `spread`
// receives the largest difference among the texels it weighed. Each texel weighed is
// fetched once (the check samples every fourth texel of thirteen maps).
float sampleSource(const TexelFetch& fetch, int32_t side, bool bicubic, float s, float t, float& spread)
{
    const float x = s * float(side) - 0.5f, y = t * float(side) - 0.5f;
    const int32_t u = int32_t(std::floor(x)), v = int32_t(std::floor(y));
    // The 4 x 4 texels from one before the sample's cell to two after it; a bilinear
    // sample weighs the middle 2 x 2.
    float block[4][4] = {};
    const int32_t first = bicubic ? 0 : 1, last = bicubic ? 3 : 2;
    float lowest = 1e30f, highest = -1e30f;
    for (int32_t j = first; j <= last; ++j)
        for (int32_t i = first; i <= last; ++i) {
            const float texel = fetch(u + i - 1, v + j - 1);
            block[j][i] = texel;
            lowest = texel < lowest ? texel : lowest;
            highest = texel > highest ? texel : highest;
        }
    spread = highest - lowest;
    if (!bicubic) {
        struct Grid {
            uint32_t side;
            uint32_t width() const { return side; }
            uint32_t height() const { return side; }
        };
        struct Sampler {
            const TexelFetch* fetch;
            void sample(uint32_t i, uint32_t j, ZMath::Vec4f& value, const Grid&)
            {
                value = ZMath::Vec4f((*fetch)(int32_t(i), int32_t(j)), 0, 0, 0);
            }
        };
        Grid grid{uint32_t(side)};
        Sampler sampler{&fetch};
        ZMath::Vec4f value;
        HV::sampleBilinear(value, ZMath::Vec2<float>(std::max(x, 0.0f), std::max(y, 0.0f)), grid, sampler);
        return value[0];
    }
    const float tx = x - std::floor(x), ty = y - std::floor(y);
    float rows[4];
    for (int32_t j = 0; j < 4; ++j)
        rows[j] = catmullRom(block[j][0], block[j][1], block[j][2], block[j][3], tx);
    return catmullRom(rows[0], rows[1], rows[2], rows[3], ty);
}

// Heights as grey texels (0..1 of the range), for looking at.
std::vector<Texel> greys(const std::vector<float>& heights)
{
    std::vector<Texel> texels(heights.size());
    for (size_t i = 0; i < heights.size(); ++i) {
        const uint8_t grey = uint8_t(std::lround(std::clamp(heights[i], 0.0f, 1.0f) * 255.0f));
        texels[i] = Texel{grey, grey, grey, 255};
    }
    return texels;
}

TEST_F(HeightModifierOnTheDevice, ChunksAreDrawnThroughThePhaseOfTheirModeAndFilter)
{
    // Data type 0: the planet records its level-1 chunks in list 2 only, so nothing in
    // the chunk's own list sends them to extrapolation.
    mMaker->setDestination(kHeightName, kHeightCategory, 0, HV::kVideoRenderTextureClass, mFormat.get());
    // The noise tables as render textures, and as a stored scene holds them: tables of
    // a shuffled permutation in one-level mip-map textures over PNG files.
    const NoiseTables tables, shuffled = NoiseTables::shuffled(25);
    Ptr<ZRender::Texture> noiseTextures[2], storedTextures[2];
    PlanetTest::makeNoiseTextures(tables, mFormat.get(), noiseTextures);
    ZTest::TempFolder storedFolder;
    PlanetTest::makeStoredNoiseTextures(shuffled, storedFolder.path(), storedTextures);
    ASSERT_FALSE(HasFatalFailure());
    constexpr float kFrequency = 3.0f, kAmplitude = 0.5f, kNoiseRange = 2000.0f;
    mPlanet->setHeightDetailNoiseFrequency(kFrequency);
    mPlanet->setHeightDetailNoiseAmplitude(kAmplitude);
    mPlanet->setNoiseHeightRange(kNoiseRange);
    mManager->setApplyNoise(true);

    const struct {
        const char* what;
        int32_t filter;
        bool neighbours, noise;
        ChunkKey key;
        float rect[4];
        bool stored = false;
        // Linear extrapolation past the map's left or top edge may leave the texels'
        // range, which the destination's range covers.
        bool withinRange = true;
    } cases[] = {
        {"bilinear extrapolation", 0, false, false, {1, 3, 3, 4}, {0.375f, 0.5f, 0.5f, 0.625f}},
        {"bicubic extrapolation at the right edge", 1, false, false, {1, 3, 7, 4}, {0.875f, 0.5f, 1.0f, 0.625f}},
        {"bicubic extrapolation at the left edge",
         1,
         false,
         false,
         {1, 3, 0, 4},
         {0.0f, 0.5f, 0.125f, 0.625f},
         false,
         false},
        {"bicubic extrapolation at the top edge",
         1,
         false,
         false,
         {1, 3, 3, 0},
         {0.375f, 0.0f, 0.5f, 0.125f},
         false,
         false},
        {"noise on the fractal heights", 1, true, true, {1, 0, 0, 0}, {0.0f, 0.0f, 1.0f, 1.0f}},
        {"bilinear extrapolation with noise", 0, true, true, {1, 3, 3, 4}, {0.375f, 0.5f, 0.5f, 0.625f}},
        {"bicubic extrapolation with noise", 1, false, true, {1, 3, 7, 4}, {0.875f, 0.5f, 1.0f, 0.625f}},
        {"bicubic extrapolation across the right edge", 1, true, false, {1, 3, 7, 4}, {0.875f, 0.5f, 1.0f, 0.625f}},
        {"bicubic extrapolation with neighbour sampling away from the edges",
         1,
         true,
         false,
         {1, 3, 3, 4},
         {0.375f, 0.5f, 0.5f, 0.625f}},
        {"bicubic extrapolation with noise across the lower right corner",
         1,
         true,
         true,
         {1, 3, 7, 7},
         {0.875f, 0.875f, 1.0f, 1.0f}},
        {"bicubic extrapolation across the left edge", 1, true, false, {1, 3, 0, 4}, {0.0f, 0.5f, 0.125f, 0.625f}},
        {"bicubic with noise across the top edge", 1, true, true, {1, 3, 3, 0}, {0.375f, 0.0f, 0.5f, 0.125f}},
        {"bicubic across the top left corner", 1, true, false, {1, 3, 0, 0}, {0.0f, 0.0f, 0.125f, 0.125f}},
        // Noise cells far apart, from the stored tables: the noise is the processor's
        // (each corner's own gradient, no stripes of one direction).
        {"stored tables' noise", 1, false, true, {1, 3, 7, 4}, {0.875f, 0.5f, 1.0f, 0.625f}, true},
        {"stored tables' noise far from it", 1, false, true, {1, 3, 1, 1}, {0.125f, 0.125f, 0.25f, 0.25f}, true},
    };
    // The neighbours' maps, by group, and their heights, unlike anything a straight line
    // through an edge would give.
    std::map<uint32_t, Ptr<HV::Texture>> neighbourMaps;
    std::vector<float> neighbourHeights(512 * 512);
    for (uint32_t i = 0; i < 512 * 512; ++i)
        neighbourHeights[i] = float(((i % 512) * 7 + (i / 512) * 3) % 64 * 4) / 255.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        mManager->setHeightFilter(c.filter);
        mManager->setUpscaleHeightSampleNeighbours(c.neighbours);
        mPlanet->setApplyHeightDetailNoise(c.noise);
        Ptr<ZRender::Texture>(&noise)[2] = c.stored ? storedTextures : noiseTextures;
        mMaker->setNoiseTextures(noise[0].get(), noise[1].get());
        const NoiseTables& used = c.stored ? shuffled : tables;
        // Neighbours are sampled only bicubically, across the edges the part lies near;
        // a part away from every edge is extrapolated from its own map alone.
        const bool nearLowX = c.rect[0] <= 1.0f / 512.0f, nearLowY = c.rect[1] <= 1.0f / 512.0f;
        const bool nearHighX = c.rect[2] >= 255.0f / 256.0f, nearHighY = c.rect[3] >= 255.0f / 256.0f;
        const bool nearEdge = nearLowX || nearLowY || nearHighX || nearHighY;
        const bool across = c.filter == 1 && c.neighbours && c.key.level > 0 && nearEdge;
        const bool own = c.key.level == 0;
        int64_t sourceLow = 0, sourceHigh = 0, low = 0, high = 0;
        HV::fractalHeightRange(mPlanet.get(), sourceLow, sourceHigh);
        // The source cells are a 2 x 2 block: the group's own square and those across the
        // edges the part lies near (towards the left and upper ones from a part near them,
        // else towards the right and lower ones). Texels past those edges come from the
        // neighbours' maps, through their groups' matrices.
        const ZMath::Vec2<int32_t> toward(nearLowX ? -1 : 1, nearLowY ? -1 : 1);
        auto fromNeighbour = [&](int32_t dx, int32_t dy) {
            const bool crossed =
                (dx < 0 && nearLowX) || (dx > 0 && nearHighX) || (dy < 0 && nearLowY) || (dy > 0 && nearHighY);
            return (dx != 0 || dy != 0) && (dx == 0 || dx == toward.x) && (dy == 0 || dy == toward.y) && crossed;
        };
        struct Across {
            ZMath::Matrix4f matrix;
            bool swapped = false;
        } neighbours[9]; // by (dx + 1) + 3 (dy + 1)
        for (int32_t dy = -1; across && dy <= 1; ++dy)
            for (int32_t dx = -1; dx <= 1; ++dx) {
                if (!fromNeighbour(dx, dy))
                    continue;
                Across& to = neighbours[(dx + 1) + 3 * (dy + 1)];
                uint32_t group = 0;
                uint8_t swapped = 0;
                ASSERT_EQ(mPlanet->getNeighbour(1, {dx, dy}, &group, &to.matrix, &swapped), ZUtils::kSuccess);
                to.matrix[3] = to.matrix[3] * ZMath::Vec4f(511.0f, 511.0f, 1.0f, 1.0f);
                to.swapped = swapped != 0;
                // The neighbour's map is waiting in the texture cache (8-bit maps, so that
                // the cache's budget holds them beside the centre's).
                Ptr<HV::Texture>& map = neighbourMaps[group];
                if (!map) {
                    Ptr<ZImageTools::PixelFormat> rgba(ZImageTools::kFormatRGBA8);
                    ASSERT_EQ(map.create(HV::kVideoRenderTextureClass), ZUtils::kSuccess);
                    ASSERT_EQ(map->initialise(512, 512, rgba.get()), ZUtils::kSuccess);
                    map->setHeightRange(sourceLow, sourceHigh);
                    map->setFlags(3);
                    Ptr<ZImageTools::Image> texels;
                    ASSERT_EQ(map->lock(texels.put()), ZUtils::kSuccess);
                    Ptr<ZImageTools::PixelFormat> held;
                    texels->getPixelFormat(held.put());
                    for (uint32_t i = 0; i < 512 * 512; ++i)
                        held->writePixel(texels.get(), i % 512, i / 512,
                                         ZImageTools::Texel{neighbourHeights[i], 0.0f, 0.0f, 1.0f});
                    ASSERT_EQ(map->unlock(texels.get()), ZUtils::kSuccess);
                }
                Ptr<ZImageTools::PixelFormat> r16(ZImageTools::kFormatR16);
                Ptr<ZImageTools::Image> image;
                ASSERT_EQ(r16->createImage(1, 1, image.put()), ZUtils::kSuccess);
                ASSERT_EQ(mCache->storeModifiedWithImage(mPlanet.get(), 2, {group, 0, 0, 0}, image.get(), map.get()),
                          ZUtils::kSuccess);
            }
        Ptr<HV::Texture> made;
        ASSERT_EQ(make(c.key, made), ZUtils::kSuccess);
        ASSERT_TRUE(made);
        EXPECT_EQ(*made->getChunkKey(), c.key);
        EXPECT_EQ(made->getFlags(), 3u | 4u);
        ASSERT_EQ(made->getSize(), std::make_pair(512u, 512u));

        Ptr<ZImageTools::Image> heights;
        const std::vector<float> sourceHeights = fractalHeights(1, &heights);
        ASSERT_EQ(sourceHeights.size(), 512u * 512u);
        ASSERT_EQ(made->getHeightRange(&low, &high), ZUtils::kSuccess);
        // Extrapolated: the range of the source's texels from one before the part to
        // two after it, those past the edge extrapolated. Widened by the noise's reach.
        Ptr<ZImageTools::PixelFormat> format;
        heights->getPixelFormat(format.put());
        auto height = [&](int32_t x, int32_t y) {
            const int32_t cx = std::clamp(x, 0, 511), cy = std::clamp(y, 0, 511);
            return 2.0f * format->readPixel(heights.get(), uint32_t(cx), uint32_t(cy)).r -
                   format
                       ->readPixel(heights.get(), uint32_t(std::clamp(2 * cx - x, 0, 511)),
                                   uint32_t(std::clamp(2 * cy - y, 0, 511)))
                       .r;
        };
        const double span = double(sourceHigh - sourceLow);
        double expectedLow = double(sourceLow), expectedHigh = double(sourceHigh);
        if (!own) {
            float lowest = 1e30f, highest = -1e30f;
            for (int32_t y = int32_t(512 * c.rect[1]) - 1; y <= int32_t(511 * c.rect[3]) + 2; ++y)
                for (int32_t x = int32_t(512 * c.rect[0]) - 1; x <= int32_t(511 * c.rect[2]) + 2; ++x) {
                    lowest = std::min(lowest, height(x, y));
                    highest = std::max(highest, height(x, y));
                }
            expectedLow = double(sourceLow) + lowest * span;
            expectedHigh = double(sourceLow) + highest * span;
        }
        const double reach = c.noise ? double(kNoiseRange) * double(kAmplitude) * 1000.0 : 0.0;
        EXPECT_NEAR(double(low), expectedLow - reach, 2.0);
        EXPECT_NEAR(double(high), expectedHigh + reach, 2.0);

        // On the processor: the source map's texels sampled at each destination texel's
        // centre in the part, the noise of the chunk's level added, moved into the
        // destination's range.
        TexelFetch fetch = [&](int32_t i, int32_t j) { return sourceHeight(sourceHeights, 512, i, j); };
        if (across)
            fetch = [&](int32_t i, int32_t j) {
                const int32_t dx = i < 0 ? -1 : (i >= 512 ? 1 : 0), dy = j < 0 ? -1 : (j >= 512 ? 1 : 0);
                if (!fromNeighbour(dx, dy))
                    return sourceHeight(sourceHeights, 512, i, j);
                const Across& from = neighbours[(dx + 1) + 3 * (dy + 1)];
                const ZMath::Vec4f place =
                    ZMath::Vec4f(float(i - 512 * dx), float(j - 512 * dy), 0.0f, 1.0f) * from.matrix;
                int32_t x = int32_t(std::floor(place.x + 0.1f)), y = int32_t(std::floor(place.y + 0.1f));
                if (from.swapped)
                    std::swap(x, y);
                return neighbourHeights[size_t(std::clamp(y, 0, 511)) * 512 + size_t(std::clamp(x, 0, 511))];
            };
        const std::vector<float> drawn = heightsOf(made.get());
        std::vector<float> expected(drawn.size());
        const double scale = span / double(high - low);
        const float cells = float(1u << c.key.level) * kFrequency;
        float minimum = 0.0f, maximum = 0.0f;
        mPlanet->getDisplacementRange(&minimum, &maximum);
        const double displacementLow = (double(minimum) - double(mPlanet->getRadius())) * 1000.0;
        const double displacementHigh = (double(maximum) - double(mPlanet->getRadius())) * 1000.0;
        size_t wrong = 0, fromNeighbours = 0;
        std::string first;
        // Every texel near the edges, where sources end; every fourth row and column
        // elsewhere (the rest are left black in the picture).
        for (uint32_t y = 0; y < 512; ++y)
            for (uint32_t x = 0; x < 512; ++x) {
                if ((x % 4 != 0 || y % 4 != 0) && x >= 16 && x < 496 && y >= 16 && y < 496)
                    continue;
                const float u = (float(x) + 0.5f) / 512.0f, v = (float(y) + 0.5f) / 512.0f;
                const float s = c.rect[0] + u * (c.rect[2] - c.rect[0]);
                const float t = c.rect[1] + v * (c.rect[3] - c.rect[1]);
                float spread = 0.0f;
                const float sampled = sampleSource(fetch, 512, c.filter == 1 && !own, s, t, spread);
                double metres = double(sourceLow) + double(sampled) * span;
                if (c.noise) {
                    const float gx = (float(c.key.x) + u) / float(1u << c.key.level);
                    const float gy = (float(c.key.y) + v) / float(1u << c.key.level);
                    metres +=
                        double(used.noise(gx * cells, gy * cells)) * double(kAmplitude) * double(kNoiseRange) * 1000.0;
                    metres = std::clamp(metres, displacementLow, displacementHigh);
                }
                expected[y * 512 + x] = float((metres - double(low)) / double(high - low));
                if (across) {
                    const TexelFetch straight = [&](int32_t i, int32_t j) {
                        return sourceHeight(sourceHeights, 512, i, j);
                    };
                    // Across is bicubic: `sampled` is the sample through the neighbours.
                    float ignored = 0.0f;
                    fromNeighbours += std::abs(sampleSource(straight, 512, true, s, t, ignored) - sampled) > 1e-3f;
                }
                // The device weighs texels with 8 bits below the texel when it filters
                // (bilinear); the rest is float rounding.
                const double tolerance = 2e-4 + (c.filter == 1 && !own ? 0.0 : double(spread) / 256.0 * scale);
                if (std::abs(double(drawn[y * 512 + x]) - double(expected[y * 512 + x])) > tolerance && wrong++ == 0)
                    first = "texel " + std::to_string(x) + ", " + std::to_string(y) + ": " +
                            std::to_string(drawn[y * 512 + x]) + " for " + std::to_string(expected[y * 512 + x]);
            }
        writeSideBySide({greys(drawn), greys(expected)}, 512, 1, std::string("planet_heights_") + c.what + ".png");
        EXPECT_EQ(wrong, 0u) << first;
        if (across) {
            EXPECT_GT(fromNeighbours, 100u) << "texels that take the neighbours' heights";
        }
        const auto [drawnLow, drawnHigh] = std::minmax_element(drawn.begin(), drawn.end());
        EXPECT_GT(*drawnHigh - *drawnLow, 0.1f) << "a map with relief";
        // A bicubic spline well inside its map overshoots the texels it passes through
        // (the destination's range covers the texels only).
        if (!across && c.withinRange && !(c.filter == 1 && !own && !nearEdge)) {
            EXPECT_GE(*drawnLow, -1e-4f);
            EXPECT_LE(*drawnHigh, 1.0f + 1e-4f);
        }
    }
}

// The sea meets the land where the heights cross the sea level at every level: in a
// level-2 chunk and the level-3 chunk beside it, each map is land exactly where the
// planet's level-0 heights are above the sea, but within a level-0 texel of where they
// cross it, on both sides of the edge the two chunks share (the coasts do not follow
// the chunks' edges).
TEST_F(HeightModifierOnTheDevice, TheCoastInChunksOfTwoLevelsFollowsTheLevelZeroHeightsAcrossTheirEdge)
{
    mMaker->setDestination(kHeightName, kHeightCategory, 2, HV::kVideoRenderTextureClass, mFormat.get());
    mManager->setHeightFilter(1);
    mManager->setUpscaleHeightSampleNeighbours(true);
    // Base noise of twice the relief gives the fractal heights coasts of any shape.
    float minimum = 0.0f, maximum = 0.0f;
    mPlanet->getDisplacementRange(&minimum, &maximum);
    mPlanet->setFractalBaseNoiseAmplitude(1.0f);
    mPlanet->setFractalBaseNoiseFrequency(5.0f);
    mPlanet->setFractalBaseNoiseHeightRange(2.0f * (maximum - minimum));
    mPlanet->setBaseRadius(0.5f);
    const double sea = double(minimum) - double(mPlanet->getRadius()) + double(maximum - minimum) * 0.5;
    int64_t sourceLow = 0, sourceHigh = 0;
    HV::fractalHeightRange(mPlanet.get(), sourceLow, sourceHigh);
    const double span = double(sourceHigh - sourceLow) / 1000.0;
    auto aboveSea = [&](float value) { return double(sourceLow) / 1000.0 + double(value) * span > sea; };

    // A pair whose shared edge (x = 0.5 of the group's square, inside it) a coast
    // crosses: the level-2 chunk left of it, the level-3 chunk right of it.
    std::vector<float> level0;
    ChunkKey pair[2];
    for (uint32_t group = 0; group < mPlanet->getGroupCount() && level0.empty(); ++group) {
        Ptr<HV::Texture> own;
        ASSERT_EQ(make({group, 0, 0, 0}, own), ZUtils::kSuccess);
        const std::vector<float> heights = fractalHeights(group);
        ASSERT_EQ(heights.size(), 512u * 512u);
        for (uint32_t y3 = 2; y3 < 6 && level0.empty(); ++y3) {
            bool land = false, water = false;
            for (uint32_t y = y3 * 64; y < y3 * 64 + 64; ++y)
                (aboveSea(heights[y * 512 + 256]) ? land : water) = true;
            if (land && water) {
                level0 = heights;
                pair[0] = {group, 2, 1, y3 / 2};
                pair[1] = {group, 3, 4, y3};
            }
        }
    }
    ASSERT_FALSE(level0.empty()) << "no coast crosses a shared edge";
    // The level-0 heights at a point of the group's square, as the maps are drawn from
    // them (texel centres at (i + 0.5) / 512), and whether the texels about it lie on
    // both sides of the sea.
    auto texel = [&](int32_t i, int32_t j) {
        return level0[size_t(std::clamp(j, 0, 511)) * 512 + std::clamp(i, 0, 511)];
    };
    auto level0Land = [&](float s, float t) {
        const float x = s * 512.0f - 0.5f, y = t * 512.0f - 0.5f;
        const int32_t i = int32_t(std::floor(x)), j = int32_t(std::floor(y));
        const float fx = x - float(i), fy = y - float(j);
        const float top = texel(i, j) + (texel(i + 1, j) - texel(i, j)) * fx;
        const float bottom = texel(i, j + 1) + (texel(i + 1, j + 1) - texel(i, j + 1)) * fx;
        return aboveSea(top + (bottom - top) * fy);
    };
    auto nearCoast = [&](float s, float t) {
        const int32_t i = int32_t(std::floor(s * 512.0f - 0.5f)), j = int32_t(std::floor(t * 512.0f - 0.5f));
        bool land = false, water = false;
        for (int32_t dj = -1; dj <= 2; ++dj)
            for (int32_t di = -1; di <= 2; ++di)
                (aboveSea(texel(i + di, j + dj)) ? land : water) = true;
        return land && water;
    };
    for (const ChunkKey& key : pair) {
        SCOPED_TRACE("level " + std::to_string(key.level));
        Ptr<HV::Texture> made;
        ASSERT_EQ(make(key, made), ZUtils::kSuccess);
        ASSERT_TRUE(made);
        int64_t low = 0, high = 0;
        ASSERT_EQ(made->getHeightRange(&low, &high), ZUtils::kSuccess);
        const std::vector<float> drawn = heightsOf(made.get());
        const float unit[4] = {0.0f, 0.0f, 1.0f, 1.0f};
        float rect[4];
        ChunkKey::mapRectToAncestor(key, key.level, unit, rect);
        size_t land = 0, water = 0, wrong = 0, besideTheEdge = 0;
        std::string first;
        for (uint32_t y = 0; y < 512; ++y)
            for (uint32_t x = 0; x < 512; ++x) {
                const float s = rect[0] + (float(x) + 0.5f) / 512.0f * (rect[2] - rect[0]);
                const float t = rect[1] + (float(y) + 0.5f) / 512.0f * (rect[3] - rect[1]);
                const bool drawnLand = (double(low) + double(drawn[y * 512 + x]) * double(high - low)) / 1000.0 > sea;
                (drawnLand ? land : water) += 1;
                const bool edge = std::abs(s - 0.5f) < 4.0f / 512.0f;
                besideTheEdge += edge ? 1 : 0;
                if (drawnLand != level0Land(s, t) && !nearCoast(s, t) && wrong++ == 0)
                    first = "texel " + std::to_string(x) + ", " + std::to_string(y) + (edge ? " by the edge" : "");
            }
        EXPECT_GT(land, 0u);
        EXPECT_GT(water, 0u);
        EXPECT_GT(besideTheEdge, 0u);
        EXPECT_EQ(wrong, 0u) << first;
    }
}

TEST_F(HeightModifierOnTheDevice, WithoutFractalHeightAChunkWithAClipTakesItUnchanged)
{
    // Clips hold 16-bit heights, which the OpenGL device has no texture format for:
    // the map stays in memory.
    mPlanet->setFractalHeight(false);
    mMaker->setDestination(kHeightName, kHeightCategory, 0, HV::kSystemTextureClass,
                           Ptr<ZImageTools::PixelFormat>(ZImageTools::kFormatL16).get());
    const ChunkKey key{2, 4, 5, 9};
    mClips.add(key, 16, 16, -1500, 2500);
    Ptr<HV::Texture> own;
    ASSERT_EQ(make(key, own), ZUtils::kSuccess);
    ASSERT_TRUE(own);
    EXPECT_EQ(*own->getChunkKey(), key);
    EXPECT_EQ(own->getFlags(), 1u) << "the unpacked clip itself";
    int64_t low = 0, high = 0;
    own->getHeightRange(&low, &high);
    EXPECT_EQ(std::make_pair(low, high), std::make_pair(int64_t(-1500), int64_t(2500)));
}

// A chunk without a clip of its own takes its heights from the nearest ancestor whose
// own map was made from its own clip (the cases of OwnClipAncestorCases.h).
TEST_F(HeightModifierOnTheDevice, AChildsHeightsComeFromTheNearestAncestorMadeFromItsOwnClip)
{
    // Clips hold 16-bit heights, which the OpenGL device has no texture format for: the
    // maps stay in memory, and the scaled-up drawing fails after the sources are read.
    mPlanet->setFractalHeight(false);
    mMaker->setDestination(kHeightName, kHeightCategory, 0, HV::kSystemTextureClass,
                           Ptr<ZImageTools::PixelFormat>(ZImageTools::kFormatL16).get());
    Ptr<HV::PlanetFirstExtrapolatedMap> extrapolated;
    ASSERT_EQ(mPlanet->getFirstExtrapolatedMap(extrapolated.put()), ZUtils::kSuccess);
    // The parent's heights lie far below the grandparent's.
    const PlanetTest::ClipTile parentTile{16, 16, -9000, -8000}, grandparentTile{16, 16, 4000, 5000};
    for (const PlanetTest::OwnClipAncestorCase& c : PlanetTest::kOwnClipAncestorCases) {
        SCOPED_TRACE(c.what);
        c.arrange(mClips, mServed, extrapolated.get(), parentTile, grandparentTile);
        Ptr<HV::Texture> made;
        EXPECT_EQ(make(c.child(), made), ZUtils::kFailure) << "no device format to draw the map in";
        EXPECT_EQ(extrapolated->find(0, c.child()), ZUtils::kSuccess) << "the child has no clip";
        Ptr<ZImageTools::Image> image;
        Ptr<HV::Texture> texture;
        ASSERT_EQ(mCache->findModifiedWithImage(mPlanet.get(), 2, c.source(), image.put(), texture.put()),
                  ZUtils::kSuccess)
            << "the source read";
        EXPECT_EQ(*texture->getChunkKey(), c.source());
        const PlanetTest::ClipTile& tile = c.fromParent ? parentTile : grandparentTile;
        int64_t low = 0, high = 0;
        texture->getHeightRange(&low, &high);
        EXPECT_EQ(std::make_pair(low, high), std::make_pair(tile.low, tile.high));
        EXPECT_NE(mCache->findModifiedWithImage(mPlanet.get(), 2, c.other(), image.put(), texture.put()),
                  ZUtils::kSuccess)
            << "the other one not read";
        EXPECT_EQ(mServed.fetched(c.parent()), c.fromParent);
    }
}

// The map of an extrapolated chunk, made once without and once with its road: the road
// pass runs in a later step and blends the road's surface (at the middle of the map's
// range) over the first pass, leaving the texels away from the road as they were.
TEST_F(HeightModifierOnTheDevice, ARoadIsBlendedIntoTheExtrapolatedHeightsInALaterStep)
{
    const ChunkKey key{1, 3, 3, 4};
    mMaker->setDestination(kHeightName, kHeightCategory, 0, HV::kVideoRenderTextureClass, mFormat.get());
    mManager->setRoads(true);
    mPlanet->setRoadRender(true);
    mPlanet->buildRoadGrids(device());
    mMaker->setProcessDetail(false);
    Ptr<HV::Texture> plain;
    ASSERT_EQ(make(key, plain), ZUtils::kSuccess);
    ASSERT_TRUE(plain);
    int64_t low = 0, high = 0;
    ASSERT_EQ(plain->getHeightRange(&low, &high), ZUtils::kSuccess);
    const std::vector<float> before = heightsOf(plain.get());
    const auto [width, height] = plain->getSize();

    // A road across the chunk at y 0.5, 8 texels wide, its surface halfway up the range.
    ZIO::CURIManager uris;
    Ptr<ZIO::MediaObject> data;
    ASSERT_EQ(uris->resolve("root:/data", data.put()), ZUtils::kSuccess);
    std::filesystem::create_directories(data->path());
    {
        ZStore::CDatabase roads(HV::roadDatabaseURI("Earth", key).c_str(), ZStore::ReadWrite);
        ASSERT_TRUE(roads);
        Ptr<HV::PlanetDetailRoadSpline> road;
        ASSERT_EQ(roads->createObject(0, nullptr, HV::kPlanetDetailRoadSplineClass, HV::PlanetDetailRoadSpline::kIID,
                                      road.putVoid()),
                  ZUtils::kSuccess);
        const float z = float(double(low + high) / 2000.0);
        road->setPointCount(3);
        road->setPoint(0, ZMath::Vec3<float>(0.05f, 0.5f, z));
        road->setPoint(1, ZMath::Vec3<float>(0.5f, 0.5f, z));
        road->setPoint(2, ZMath::Vec3<float>(0.95f, 0.5f, z));
        road->setRoadWidth(8.0f * mPlanet->getChunkEdgeLength(1, 3) / float(width));
        ASSERT_EQ(roads->flush(), ZUtils::kSuccess);
    }
    mMaker->setProcessDetail(true);
    Ptr<HV::Texture> withRoad;
    ASSERT_EQ(make(key, withRoad), ZUtils::kSuccess);
    ASSERT_TRUE(withRoad);
    int64_t roadLow = 0, roadHigh = 0;
    ASSERT_EQ(withRoad->getHeightRange(&roadLow, &roadHigh), ZUtils::kSuccess);
    EXPECT_EQ(std::make_pair(roadLow, roadHigh), std::make_pair(low, high)) << "the range is the first pass's";
    const std::vector<float> after = heightsOf(withRoad.get());
    for (uint32_t x : {width / 4, width / 2}) {
        SCOPED_TRACE(x);
        EXPECT_GT(std::abs(before[(height / 2) * width + x] - 0.5f), 1e-2f) << "the first pass alone elsewhere";
        EXPECT_NEAR(after[(height / 2) * width + x], 0.5f, 1e-3f) << "the road's core";
        EXPECT_EQ(after[(height / 8) * width + x], before[(height / 8) * width + x]) << "away from the road";
    }
    mManager->setRoads(false);
    mPlanet->setRoadRender(false);
}

} // namespace
