// The cloud-map maker's chunk maps on the OpenGL device offscreen with the data creators'
// profile as the build compiles it: a level-0 chunk's map is its group's base map, a
// deeper chunk's the base map's part under the chunk with the layer's noise continued
// past its octaves, worked out on the processor from the same tables.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "ClipStoreDouble.h"
#include "CloudDrawing.h"
#include "GPUCloudMapMaker.h"
#include "MakerStore.h"
#include "clouds/GPUCloudMapMaker.h"
#include "planet/ChunkRuntime.h"
#include "planettest/ClipTestSupport.h"
#include "task/Asset.h"
#include "ztest/TestSupport.h"

namespace {

using CloudsTest::kAmplitude;
using CloudsTest::kFrequency;
using CloudsTest::kOctaves;
using HV::ChunkKey;
using ZUtils::Ptr;

// Checks the maps that a cloud-map maker delivers through a planet's chunks. The fixture puts the
// maker in the planet's chunk store and the layer among its global renderers; make() asks a chunk
// for its asset and waits for the task, and the tests read the texels back. The expected texels
// are worked out from the noise tables or the clip at the same points of the group's square.
// Height ranges come in thousandths, so a height of 200000 and a depth of 20000 give 200000000 to
// 220000000.
constexpr float kHeight = 200000.0f;
constexpr float kDepth = 20000.0f;

struct CloudMapMakerDrawTest : CloudsTest::CloudDrawingTest {
    void SetUp() override
    {
        CloudDrawingTest::SetUp();
        ASSERT_TRUE(maker);
        Ptr<ZImageTools::PixelFormat> r16(ZImageTools::kFormatR16);
        // make() asks the chunk for this same category and name, so the two places have to change
        // together.
        maker->setDestination({HV::kCloudHeightMap, HV::kChunkMapsCategory}, HV::kVideoRenderTextureClass, r16.get());
        planet->setChunkStore(ZUtils::make<CloudsTest::MakerStore>(maker.get()).get());
        // The maker needs the layer among the planet's global renderers; without it the maps fail,
        // as the last test shows.
        planet->addGlobalRenderer(clouds.get());
        clouds->setHeight(kHeight);
        clouds->setDepth(kDepth);
    }
    void TearDown() override
    {
        // Undone before the base fixture goes down, so the planet no longer refers to the layer
        // or, through the store, to the maker.
        planet->removeGlobalRenderer(clouds.get());
        planet->setChunkStore(nullptr);
        CloudDrawingTest::TearDown();
    }

    // The chunk's map made to its end; the result of the making.
    ZUtils::Result make(const ChunkKey& key, Ptr<HV::Texture>& map)
    {
        Ptr<HV::ChunkRuntime> chunk;
        // EXPECT rather than ASSERT, since gtest's fatal assertions need a function that returns
        // void.
        EXPECT_EQ(planet->getChunkRuntime(key, chunk.put()), ZUtils::kSuccess);
        Ptr<HV::AssetHandle> asset;
        EXPECT_EQ(chunk->getAsset(HV::kChunkMapsCategory, HV::kCloudHeightMap, asset.put()), ZUtils::kSuccess);
        if (!asset)
            return ZUtils::kFailure;
        Ptr<HV::TaskHandle> task;
        EXPECT_EQ(asset->getTaskHandle(task.put()), ZUtils::kSuccess);
        // An asset may come without a task; its data is then read straight away.
        if (task) {
            EXPECT_TRUE(ZTest::pollUntil([&] {
                PlanetTest::tickThreadedScheduler();
                return task->getStatus() != HV::kTaskNotFinished;
            }));
        }
        Ptr<ZUtils::Unknown> data;
        // Read after the task's end. If no data comes, map keeps what the caller passed in, so
        // callers pass an empty one.
        const ZUtils::Result result = asset->getData(data.put());
        if (data)
            map.query(data.get());
        return result;
    }

    // The group's base map as the layer holds it.
    Ptr<HV::Texture> baseMap(uint32_t group)
    {
        Ptr<HV::ChunkRuntime> chunk;
        EXPECT_EQ(planet->getChunkRuntime({group, 0, 0, 0}, chunk.put()), ZUtils::kSuccess);
        Ptr<HV::Texture> map;
        Ptr<HV::TaskHandle> task;
        // kSuccess is expected at once, so make() must already have finished a map of this group;
        // a first request would answer kTaskNotFinished.
        EXPECT_EQ(clouds->getCloudMap(chunk.get(), map.put(), task.put()), ZUtils::kSuccess);
        return map;
    }

    // The deeper chunk's value at a point of the group's square: the base map's noise
    // with the octaves after the layer's, as many as the chunk's noise level.
    float expectedDeep(float x, float y, uint32_t noiseLevel) const
    {
        // The series goes on where the layer's octaves stop. With n layer octaves and a noise
        // level of 3, the strengths are 2^-n, 2^-(n+1) and 2^-(n+2), and the frequencies
        // kFrequency times 2^n, 2^(n+1) and 2^(n+2). A noise level of 0 adds nothing.
        float detail = 0.0f;
        float strength = std::exp2(-float(kOctaves));
        float frequency = kFrequency * std::exp2(float(kOctaves));
        for (uint32_t octave = 0; octave < noiseLevel; ++octave) {
            detail += strength * tables.noise(x * frequency, y * frequency);
            strength *= 0.5f;
            frequency *= 2.0f;
        }
        return std::clamp(expected(x, y) + 0.8f * kAmplitude * detail, 0.0f, 1.0f);
    }

    Ptr<HV::GPUCloudMapMakerAsset> maker{HV::kGPUCloudMapMakerClass};
};

TEST_F(CloudMapMakerDrawTest, ALevelZeroChunksMapIsItsGroupsBaseMapItself)
{
    Ptr<HV::Texture> map;
    ASSERT_EQ(make({2, 0, 0, 0}, map), ZUtils::kSuccess);
    ASSERT_TRUE(map);
    // Compares pointers, so a copy with equal texels would not pass.
    EXPECT_EQ(map.get(), baseMap(2).get());
    int64_t low = 0;
    int64_t high = 0;
    ASSERT_EQ(map->getHeightRange(&low, &high), ZUtils::kSuccess);
    EXPECT_EQ(std::make_pair(low, high), std::make_pair(int64_t(200000000), int64_t(220000000)));
}

TEST_F(CloudMapMakerDrawTest, ADeeperChunksMapIsItsPartOfTheBaseMapWithTheNoiseContinued)
{
    const struct {
        ChunkKey key;
        // One extra octave per level up to five, so the level-7 chunk has 5.
        uint32_t noiseLevel;
    } cases[] = {
        {{1, 1, 1, 0}, 1},
        {{1, 3, 5, 2}, 3},
        {{1, 7, 100, 27}, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.key.level << " (" << c.key.x << ", " << c.key.y << ")");
        Ptr<HV::Texture> map;
        ASSERT_EQ(make(c.key, map), ZUtils::kSuccess);
        ASSERT_TRUE(map);
        const Ptr<HV::Texture> base = baseMap(1);
        ASSERT_TRUE(base);
        EXPECT_NE(map.get(), base.get());
        EXPECT_EQ(map->getSize(), base->getSize());
        ASSERT_TRUE(map->getChunkKey());
        EXPECT_TRUE(*map->getChunkKey() == c.key);
        Ptr<ZImageTools::PixelFormat> format;
        ASSERT_EQ(map->getPixelFormat(format.put()), ZUtils::kSuccess);
        ZUtils::UUID formatClass{};
        format->getClassId(formatClass);
        EXPECT_EQ(formatClass, ZImageTools::kFormatR16);
        int64_t low = 0;
        int64_t high = 0;
        ASSERT_EQ(map->getHeightRange(&low, &high), ZUtils::kSuccess);
        EXPECT_EQ(std::make_pair(low, high), std::make_pair(int64_t(200000000), int64_t(220000000)));

        // The chunk's corners in the square, (x, y) to (z, w). Chunk (5, 2) of level 3 is an
        // eighth wide and runs from (0.625, 0.25) to (0.75, 0.375).
        const ZMath::Vec4f area = HV::GPUCloudMapMakerTask::groupRectangle(c.key);
        const Ptr<ZImageTools::Image> texels = CloudsTest::readBack(map.get());
        ASSERT_TRUE(texels);
        int differences = 0;
        // Steps of 37 and 41 take 14 rows of 13 texels, 182 in all.
        for (uint32_t y = 3; y < 512; y += 37) {
            for (uint32_t x = 5; x < 512; x += 41) {
                // Half a texel is added because a value belongs to the texel's middle: x = 5 in
                // the level-3 chunk lies at 0.625 + 0.125 * 5.5 / 512, about 0.62634.
                const float gx = area.x + (area.z - area.x) * (x + 0.5f) / 512.0f;
                const float gy = area.y + (area.w - area.y) * (y + 0.5f) / 512.0f;
                const float got = CloudsTest::valueAt(texels.get(), x, y);
                const float want = expectedDeep(gx, gy, c.noiseLevel);
                // The tolerance is tested first, so differences counts mismatches alone, and the
                // first five of each chunk are reported.
                if (std::fabs(got - want) > 0.01f && ++differences <= 5)
                    ADD_FAILURE() << "texel (" << x << ", " << y << "): " << got << " instead of " << want;
            }
        }
    }
}

TEST_F(CloudMapMakerDrawTest, WithAClipStoreTheBaseMapIsTheUnpackedClipAndDeeperMapsAddNoNoise)
{
    // The clip rises along x + y: its texel (x, y) holds (x + y) / (2 * side).
    constexpr uint32_t kSide = 64;
    const Ptr<ZStore::Clip> clip = PlanetTest::encodeClip("image/kedg", kSide, kSide, 0, 0, ZImageTools::kFormatR16);
    ASSERT_TRUE(clip);
    maker->setClipStore(ZUtils::make<CloudsTest::ClipStoreDouble>(clip.get()).get());
    // Filtered between texel centres, the rise is the same at any point of the square.
    auto rise = [&](float x, float y) {
        // A point's place in texels is x * 64 - 0.5, held within 0 to 63 at the edges. The point
        // (0.5, 0.5) gives 31.5 + 31.5 = 63, and 63 / 128 is about 0.492.
        const float texels =
            std::clamp(x * kSide - 0.5f, 0.0f, kSide - 1.0f) + std::clamp(y * kSide - 0.5f, 0.0f, kSide - 1.0f);
        return texels / float(2 * kSide);
    };
    // Level 6 has 64 chunks a side, so the last chunk is just one clip texel wide and its own 64 x
    // 64 texels depend on the filtering.
    for (const ChunkKey& key : {ChunkKey{4, 0, 0, 0}, ChunkKey{4, 2, 3, 1}, ChunkKey{4, 6, 17, 40}}) {
        SCOPED_TRACE(testing::Message() << "level " << key.level);
        Ptr<HV::Texture> map;
        ASSERT_EQ(make(key, map), ZUtils::kSuccess);
        ASSERT_TRUE(map);
        EXPECT_EQ(map->getSize(), std::make_pair(kSide, kSide));
        int64_t low = 0;
        int64_t high = 0;
        ASSERT_EQ(map->getHeightRange(&low, &high), ZUtils::kSuccess);
        EXPECT_EQ(std::make_pair(low, high), std::make_pair(int64_t(200000000), int64_t(220000000)));
        const ZMath::Vec4f area = HV::GPUCloudMapMakerTask::groupRectangle(key);
        const Ptr<ZImageTools::Image> texels = CloudsTest::readBack(map.get());
        ASSERT_TRUE(texels);
        int differences = 0;
        for (uint32_t y = 0; y < kSide; y += 7) {
            for (uint32_t x = 0; x < kSide; x += 5) {
                const float gx = area.x + (area.z - area.x) * (x + 0.5f) / float(kSide);
                const float gy = area.y + (area.w - area.y) * (y + 0.5f) / float(kSide);
                const float got = CloudsTest::valueAt(texels.get(), x, y);
                if (std::fabs(got - rise(gx, gy)) > 0.004f && ++differences <= 5)
                    ADD_FAILURE() << "texel (" << x << ", " << y << "): " << got << " instead of " << rise(gx, gy);
            }
        }
    }
}

TEST_F(CloudMapMakerDrawTest, ATaskWhoseChunkWasReleasedOrThatWasCancelledEndsSafely)
{
    // What is done to the task once its chunk and asset are released, and whether the
    // map is made then: a cancel that comes after the task has ended (the machine was
    // quicker than this thread) changes nothing.
    const struct {
        const char* name;
        std::function<bool(HV::TaskHandle&)> meanwhile;
    } cases[] = {
        {"chunk and asset released", [](HV::TaskHandle&) { return true; }},
        {"task cancelled", [](HV::TaskHandle& task) { return ZUtils::failed(task.cancel()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared outside the block, so that it outlives the chunk and asset handles released at
        // the closing brace.
        Ptr<HV::TaskHandle> task;
        {
            Ptr<HV::ChunkRuntime> chunk;
            ASSERT_EQ(planet->getChunkRuntime({3, 2, 1, 1}, chunk.put()), ZUtils::kSuccess);
            Ptr<HV::AssetHandle> asset;
            ASSERT_EQ(chunk->getAsset(HV::kChunkMapsCategory, HV::kCloudHeightMap, asset.put()), ZUtils::kSuccess);
            ASSERT_EQ(asset->getTaskHandle(task.put()), ZUtils::kSuccess);
            ASSERT_TRUE(task);
        }
        const bool made = c.meanwhile(*task);
        ASSERT_TRUE(ZTest::pollUntil([&] { return task->getStatus() != HV::kTaskNotFinished; }));
        EXPECT_EQ(ZUtils::succeeded(task->getStatus()), made);
        // Status and result have to agree: a task that ended without a map hands out no result.
        Ptr<ZUtils::Unknown> result;
        task->getResult(result.put());
        EXPECT_EQ(bool(result), made);
    }
}

TEST_F(CloudMapMakerDrawTest, WithoutACloudLayerOnThePlanetEveryMapFails)
{
    planet->removeGlobalRenderer(clouds.get());
    for (const ChunkKey& key : {ChunkKey{0, 0, 0, 0}, ChunkKey{0, 2, 1, 3}}) {
        Ptr<HV::Texture> map;
        // make() still expects to find the chunk and its asset handle, so the kFailure wanted here
        // comes from the making, for a level-0 chunk and a deeper one alike.
        EXPECT_EQ(make(key, map), ZUtils::kFailure);
        EXPECT_FALSE(map);
    }
}

} // namespace
