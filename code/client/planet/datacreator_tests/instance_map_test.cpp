// The instance map maker: 256 instances of a chunk written as the columns of a 256 x 4
// map of four floats, standing on the chunk's height map along the planet's radius,
// drawn from the pseudo-random sequence of the chunk key's seed.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "ChunkRuntimeImpl.h"
#include "DataCreatorsDrawing.h"
#include "InstanceMapMaker.h"
#include "PlanetImpl.h"
#include "ReadyAsset.h"
#include "planet/FixedSymbols.h"
#include "ztest/TestSupport.h"
#include "zutils/Random.h"

namespace {

using HV::ChunkKey;
using ZMath::Vec4f;
using ZUtils::Ptr;

using Heights = std::function<float(uint32_t, uint32_t)>;

// On the OpenGL device: the instance map is a video texture.
class InstanceMapTest : public PlanetTest::DataCreatorsDrawing {
protected:
    // The maker's source and destination are keys of one category, so make() can file the height
    // map on a chunk and fetch the instance map from that same chunk. The planet and the maker
    // have member initialisers and exist before this body runs.
    InstanceMapTest()
    {
        EXPECT_EQ(planet->buildRootNodes(), ZUtils::kSuccess);
        maker->setHeightMap(HV::kHeightMapKey, HV::kChunkMapsCategory);
        maker->setDestination(HV::kInstanceMapKey, HV::kChunkMapsCategory);
    }

    // The chunk's instance map over an 8 x 8 height map: texels by (column, row).
    std::vector<Vec4f> make(const ChunkKey& key, const Heights& heights)
    {
        Ptr<HV::Texture> map(HV::kSystemTextureClass);
        const Ptr<ZImageTools::PixelFormat> floats(ZImageTools::kFormatRGBA32F);
        EXPECT_EQ(map->initialise(8, 8, floats.get()), ZUtils::kSuccess);
        Ptr<ZImageTools::Image> texels;
        EXPECT_EQ(map->lock(texels.put()), ZUtils::kSuccess);
        for (uint32_t y = 0; y < 8; ++y)
            for (uint32_t x = 0; x < 8; ++x)
                floats->writePixel(texels.get(), x, y, {heights(x, y), 0.0f, 0.0f, 1.0f});
        map->unlock(texels.get());

        // A new chunk for every call, so a second call with the same key runs the maker again
        // instead of finding the first call's asset.
        auto chunk = ZUtils::make<HV::ChunkRuntimeImpl>(planet.get(), key, 0u, nullptr);
        EXPECT_EQ(
            chunk->addAsset(HV::kChunkMapsCategory, HV::kHeightMapKey, ZUtils::make<HV::ReadyAsset>(map.get()).get()),
            ZUtils::kSuccess);
        EXPECT_EQ(maker->makeAsset(static_cast<HV::AssetLibrary*>(chunk.get())), ZUtils::kSuccess);
        Ptr<HV::AssetHandle> asset;
        EXPECT_EQ(chunk->getAsset(HV::kChunkMapsCategory, HV::kInstanceMapKey, asset.put()), ZUtils::kSuccess);
        Ptr<HV::TaskHandle> task;
        // The map may still be in the making when makeAsset returns. Leaving kTaskNotFinished only
        // says that the work has ended; whether it went well shows in the data asked for below.
        if (asset && ZUtils::succeeded(asset->getTaskHandle(task.put())) && task) {
            EXPECT_TRUE(ZTest::pollUntil([&] { return task->getStatus() != HV::kTaskNotFinished; }));
        }
        Ptr<ZUtils::Unknown> data;
        Ptr<HV::Texture> instances;
        if (asset && ZUtils::succeeded(asset->getData(data.put())) && data)
            instances.query(data.get());
        // The failure is recorded here because an empty result alone would not show where two maps
        // are only compared with each other: two empty ones are equal.
        if (!instances) {
            ADD_FAILURE() << "no instance map";
            return {};
        }
        EXPECT_EQ(instances->getSize(), std::make_pair(256u, 4u));
        Ptr<ZImageTools::PixelFormat> format;
        EXPECT_EQ(instances->getPixelFormat(format.put()), ZUtils::kSuccess);
        if (!format)
            return {};
        ZUtils::UUID formatClass{};
        format->getClassId(formatClass);
        EXPECT_EQ(formatClass, ZImageTools::kFormatRGBA32F);
        Ptr<ZImageTools::Image> image;
        EXPECT_EQ(format->createImage(256, 4, image.put()), ZUtils::kSuccess);
        EXPECT_EQ(instances->readBack(image.get()), ZUtils::kSuccess);
        std::vector<Vec4f> out;
        // Columns outside, rows inside: the four texels of an instance lie together, texel (x,
        // row) at x * 4 + row. Column 2, row 3 is element 11.
        for (uint32_t x = 0; x < 256; ++x)
            for (uint32_t row = 0; row < 4; ++row) {
                const ZImageTools::Texel t = format->readPixel(image.get(), x, row);
                out.emplace_back(t.r, t.g, t.b, t.a);
            }
        return out;
    }

    Ptr<HV::PlanetImpl> planet = ZUtils::make<HV::PlanetImpl>(nullptr);
    Ptr<HV::InstanceMapMakerImpl> maker = ZUtils::make<HV::InstanceMapMakerImpl>();
};

float length(float x, float y, float z)
{
    return std::sqrt(x * x + y * y + z * z);
}

TEST_F(InstanceMapTest, EachColumnIsAnInstanceStandingAtItsPointAlongTheRadius)
{
    const ChunkKey key{2, 3, 1, 2};
    // Heights run from 0 in column 0 to 1 in column 7 and do not depend on the row, so an
    // instance's height follows from b alone.
    const Heights rising = [](uint32_t x, uint32_t) { return float(x) / 7.0f; };
    const std::vector<Vec4f> map = make(key, rising);
    ASSERT_EQ(map.size(), 256u * 4u);
    float lowest = 0.0f, highest = 0.0f;
    planet->getDisplacementRange(&lowest, &highest);

    // The sequence of the key's seed: two floats for the point, one for the scale.
    ZUtils::CPseudoRandomGenerator random;
    // Level, x and y go into bits of their own: 3, 1 and 2 give 0x20103. The key's group, 2 here,
    // has no part in it.
    random->setSeed(3u ^ (1u << 8) ^ (2u << 16));
    EXPECT_EQ(HV::InstanceMapMakerTask::seedOf(key), 3u ^ (1u << 8) ^ (2u << 16));
    for (uint32_t i = 0; i < 256; ++i) {
        SCOPED_TRACE(i);
        // The order of the draws is part of the result: a, b, then the scale. One draw more or
        // less would shift the numbers of every later instance. The point takes the pair the other
        // way round, as {b, a}.
        const float a = random->nextFloat(), b = random->nextFloat();
        const float scale = (random->nextFloat() * 0.75f + 0.25f) * 1000.0f;
        Vec4f d;
        ASSERT_EQ(planet->getSpherePoint({b, a}, key, &d), ZUtils::kSuccess);
        // The height map rises along x: bilinear between the two columns around b * 8.
        const float at = b * 8.0f, lower = std::floor(at);
        // b = 0.45 gives at = 3.6, between columns 3 and 4, and a height of 3.6 / 7. From b =
        // 0.875 on, lower is 7 and its right neighbour is clamped to 7 as well, so the height
        // stays at 1.
        const float height = (lower + (at - lower) * (std::min(lower + 1.0f, 7.0f) - lower)) / 7.0f;
        const float radius = lowest + (highest - lowest) * height;
        const Vec4f* rows = &map[i * 4];
        // Each texel is one row of the matrix, so B, U, T and the position are read down the
        // columns, as x, y, z and w of the first three rows.
        EXPECT_EQ(rows[3], Vec4f(0.0f, 0.0f, 0.0f, 1.0f));
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(rows[axis].w, d[axis] * radius, radius * 1e-6f) << "position " << axis;
            EXPECT_NEAR(rows[axis].y, d[axis] * scale, scale * 1e-5f) << "up " << axis;
        }
        // B, U and T: orthogonal, each the scale long, T level (no y).
        const float bx = rows[0].x, by = rows[1].x, bz = rows[2].x;
        const float ux = rows[0].y, uy = rows[1].y, uz = rows[2].y;
        const float tx = rows[0].z, ty = rows[1].z, tz = rows[2].z;
        EXPECT_NEAR(length(bx, by, bz), scale, scale * 1e-5f);
        EXPECT_NEAR(length(tx, ty, tz), scale, scale * 1e-5f);
        EXPECT_NEAR(ty, 0.0f, scale * 1e-5f);
        // The dot product of two vectors of length scale grows with the square of scale, and so
        // does the tolerance.
        EXPECT_NEAR(bx * ux + by * uy + bz * uz, 0.0f, scale * scale * 1e-5f);
        EXPECT_NEAR(tx * ux + ty * uy + tz * uz, 0.0f, scale * scale * 1e-5f);
        EXPECT_GE(scale, 250.0f);
        EXPECT_LT(scale, 1000.0f);
    }
}

TEST_F(InstanceMapTest, TheSameKeyGivesTheSameMapAndMirroredKeysOthers)
{
    const Heights flat = [](uint32_t, uint32_t) { return 0.5f; };
    const std::vector<Vec4f> first = make({3, 3, 1, 2}, flat);
    EXPECT_EQ(make({3, 3, 1, 2}, flat), first);
    // The seeds are 0x20103 and 0x10203. They are compared by themselves because the maps could
    // differ for another reason, their points lying on different chunks.
    EXPECT_NE(HV::InstanceMapMakerTask::seedOf({3, 3, 1, 2}), HV::InstanceMapMakerTask::seedOf({3, 3, 2, 1}));
    EXPECT_NE(make({3, 3, 2, 1}, flat), first);
}

TEST_F(InstanceMapTest, HeightsOfZeroAndOneStandAtTheEndsOfTheDisplacementRange)
{
    float lowest = 0.0f, highest = 0.0f;
    planet->getDisplacementRange(&lowest, &highest);
    for (const auto& [height, radius] : {std::pair{0.0f, lowest}, {1.0f, highest}}) {
        const std::vector<Vec4f> map = make({5, 2, 3, 0}, [h = height](uint32_t, uint32_t) { return h; });
        ASSERT_EQ(map.size(), 256u * 4u);
        for (uint32_t i = 0; i < 256; ++i)
            EXPECT_NEAR(length(map[i * 4].w, map[i * 4 + 1].w, map[i * 4 + 2].w), radius, radius * 1e-6f) << i;
    }
}

TEST(InstancePlacement, AlongTheYAxisTheTangentIsStillPerpendicular)
{
    // With up along the y axis, a cross product of the two has length zero and gives no tangent,
    // so this direction has to be handled apart, for both signs.
    for (const Vec4f& up : {Vec4f(0.0f, 1.0f, 0.0f, 0.0f), Vec4f(0.0f, -1.0f, 0.0f, 0.0f)}) {
        const ZMath::Matrix4f m = HV::InstanceMapMakerTask::placement(up, 10.0f, 2.0f);
        // Here B, U, T and the position are the rows of the matrix, while the map holds them as
        // columns. With a scale of 2 the squared lengths are 4.
        const ZMath::Vec3<float> b(m[0].x, m[0].y, m[0].z), u(m[1].x, m[1].y, m[1].z), t(m[2].x, m[2].y, m[2].z);
        EXPECT_NEAR(ZMath::dot(t, t), 4.0f, 1e-5f);
        EXPECT_NEAR(ZMath::dot(t, u), 0.0f, 1e-5f);
        EXPECT_NEAR(ZMath::dot(b, b), 4.0f, 1e-5f);
        EXPECT_EQ(m[3], Vec4f(0.0f, 10.0f * up.y, 0.0f, 1.0f));
    }
}

} // namespace
