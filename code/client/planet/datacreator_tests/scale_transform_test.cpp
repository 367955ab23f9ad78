// The scale transform maker: a chunk's map resized on the processor by the planet
// manager's map scale, against a reference computed from the source's texels, its
// sizes truncated, its pixel format, and a chunk without the source.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "CachedClips.h"
#include "ChunkRuntimeImpl.h"
#include "ScaleTransformMaker.h"
#include "planet/DataCreators.h"
#include "planet/Planet.h"
#include "planet/PlanetManager.h"
#include "ztest/TestSupport.h"

namespace {

using HV::ChunkKey;
using ZUtils::Ptr;

// Each test stores a clip for a chunk key, runs a clip-unpack maker and the scale maker on a fresh
// chunk, waits for the scaled asset's task and compares the two textures. The fixture points the
// scale maker's source at the name and category where the unpack maker puts its map, so a test
// changes only what it is about before it calls make(). The map scale is held by the planet
// manager rather than by the maker, so the fixture saves it first and restores it last.
constexpr uint32_t kCategory = 0x1000040, kScaledName = 0x1000042;

class ScaleTransformTest : public ::testing::Test {
protected:
    ScaleTransformTest()
    {
        mSource->setStore(mClips.store());
        mSource->setDestination(kCategory, HV::kSystemTextureClass, nullptr);
        mMaker->setSource(mClips.store()->getName(), kCategory);
        mMaker->setDestination(kScaledName, kCategory, HV::kSystemTextureClass, nullptr);
        // Read before a test body can change it, so that the destructor has the true earlier
        // value.
        mOldScale = mManager->getMapScale();
    }
    // This also runs when an ASSERT leaves a test early, so a scale such as 0.25 does not carry
    // over into the next test.
    ~ScaleTransformTest() override { mManager->setMapScale(mOldScale); }

    // The scaled map of the chunk and its source map; the scaled asset's result.
    ZUtils::Result make(const ChunkKey& key, Ptr<HV::Texture>& scaled, Ptr<HV::Texture>& source)
    {
        auto chunk = ZUtils::make<HV::ChunkRuntimeImpl>(mPlanet.get(), key, 0u, nullptr);
        auto library = static_cast<HV::AssetLibrary*>(chunk.get());
        // Both calls must succeed even when the scale maker's source is absent from the chunk;
        // that failure shows only in the result returned below.
        EXPECT_EQ(mSource->makeAsset(library), ZUtils::kSuccess);
        EXPECT_EQ(mMaker->makeAsset(library), ZUtils::kSuccess);
        // Held from the start, so that the source's data stays once the task has it.
        Ptr<HV::AssetHandle> asset, sourceAsset;
        // The result is not checked here: a source that can't be had leaves the handle null, and
        // the later read of its data is then skipped.
        chunk->getAsset(kCategory, mClips.store()->getName(), sourceAsset.put());
        EXPECT_EQ(chunk->getAsset(kCategory, kScaledName, asset.put()), ZUtils::kSuccess);
        Ptr<HV::TaskHandle> task;
        EXPECT_EQ(asset->getTaskHandle(task.put()), ZUtils::kSuccess);
        // The data is read only once the task has left its unfinished state; its result then tells
        // success from failure.
        EXPECT_TRUE(ZTest::pollUntil([&] { return task->getStatus() != HV::kTaskNotFinished; }));
        Ptr<ZUtils::Unknown> data;
        // Returned rather than asserted, because one test expects a failure. The scaled texture
        // then stays null.
        const ZUtils::Result result = asset->getData(data.put());
        if (data)
            scaled.query(data.get());
        if (sourceAsset && ZUtils::succeeded(sourceAsset->getData(data.put())) && data)
            source.query(data.get());
        return result;
    }

    PlanetTest::CachedClips mClips;
    Ptr<HV::Planet> mPlanet{HV::kPlanetClass};
    Ptr<HV::PlanetManager> mManager{HV::kPlanetManagerClass};
    Ptr<HV::ClipUnpackMakerAsset> mSource{HV::kClipUnpackMakerAssetClass};
    Ptr<HV::OneToOneMakerAsset> mMaker{HV::kScaleTransformMakerAssetClass};
    // Only a starting value; the constructor replaces it with the manager's scale.
    float mOldScale = 0.5f;
};

TEST_F(ScaleTransformTest, HalfScaleIsTheMeanOfEachTwoByTwoBlockOfTheSource)
{
    const ChunkKey key{0, 1, 1, 0};
    // No scale is set in this test, so it relies on the manager's being 0.5 on entry: 16 x 12
    // texels then give 8 x 6.
    mClips.add(key, 16, 12, 0, 1000);
    Ptr<HV::Texture> scaled, source;
    ASSERT_EQ(make(key, scaled, source), ZUtils::kSuccess);
    ASSERT_TRUE(scaled && source);
    EXPECT_EQ(scaled->getSize(), (std::pair<uint32_t, uint32_t>{8, 6}));

    Ptr<ZImageTools::Image> from, to;
    ASSERT_EQ(source->lock(from.put()), ZUtils::kSuccess);
    ASSERT_EQ(scaled->lock(to.put()), ZUtils::kSuccess);
    Ptr<ZImageTools::PixelFormat> sourceFormat, scaledFormat;
    from->getPixelFormat(sourceFormat.put());
    to->getPixelFormat(scaledFormat.put());
    float largest = 0.0f, smallest = 1.0f;
    for (uint32_t y = 0; y < 6; ++y)
        for (uint32_t x = 0; x < 8; ++x) {
            // k walks the block, its low bit choosing the column and its high bit the row. For x =
            // 3, y = 2 the texels are (6,4), (7,4), (6,5) and (7,5), each adding a quarter of its
            // red value.
            float mean = 0.0f;
            for (uint32_t k = 0; k < 4; ++k)
                mean += sourceFormat->readPixel(from.get(), 2 * x + k % 2, 2 * y + k / 2).r / 4.0f;
            EXPECT_NEAR(scaledFormat->readPixel(to.get(), x, y).r, mean, 1.0f / 65535.0f) << x << "," << y;
            largest = std::max(largest, mean);
            smallest = std::min(smallest, mean);
        }
    // On a flat map every choice of source texels would give the same mean, so the comparison
    // above proves something only if the means differ.
    EXPECT_GT(largest - smallest, 0.1f) << "the source rises across the map";
    source->unlock(from.get());
    scaled->unlock(to.get());
}

TEST_F(ScaleTransformTest, SizesAreTruncatedAndTheFormatIsTheMakersOrTheSources)
{
    Ptr<ZImageTools::PixelFormat> rgba(ZImageTools::kFormatRGBA32F);
    // 257 * 0.5 is 128.5 and must give 128, where rounding up would give 129. The second case has
    // exact sizes and sets a format of its own; the third keeps 5 x 3 at scale 1.
    const struct {
        uint32_t width, height;
        float scale;
        bool ownFormat;
        uint32_t expectedWidth, expectedHeight;
    } cases[] = {{257, 257, 0.5f, false, 128, 128}, {16, 8, 0.25f, true, 4, 2}, {5, 3, 1.0f, false, 5, 3}};
    uint32_t x = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " by " << c.scale);
        // Each case takes a new x, so clips of different sizes never share a key.
        const ChunkKey key{2, 1, x++, 0};
        mClips.add(key, c.width, c.height, 0, 100);
        mManager->setMapScale(c.scale);
        // Replaces the destination set by the constructor. A null format asks for the source's
        // format.
        mMaker->setDestination(kScaledName, kCategory, HV::kSystemTextureClass, c.ownFormat ? rgba.get() : nullptr);
        Ptr<HV::Texture> scaled, source;
        ASSERT_EQ(make(key, scaled, source), ZUtils::kSuccess);
        ASSERT_TRUE(scaled && source);
        EXPECT_EQ(scaled->getSize(), (std::pair<uint32_t, uint32_t>{c.expectedWidth, c.expectedHeight}));
        Ptr<ZImageTools::PixelFormat> scaledFormat, sourceFormat;
        scaled->getPixelFormat(scaledFormat.put());
        source->getPixelFormat(sourceFormat.put());
        // This tells something only for the cases without an own format, where the result must not
        // be rgba. With an own format both sides are true, and the class ids below decide.
        EXPECT_EQ(scaledFormat.get() == rgba.get() || c.ownFormat, c.ownFormat);
        ZUtils::UUID got{}, expected{};
        scaledFormat->getClassId(got);
        (c.ownFormat ? rgba : sourceFormat)->getClassId(expected);
        EXPECT_EQ(got, expected);
    }
}

TEST_F(ScaleTransformTest, AChunkWithoutTheSourceAssetFails)
{
    // Nothing in the chunk is made under this name, while the unpack maker still makes its map
    // under the store's name.
    mMaker->setSource(0x1000099, kCategory);
    Ptr<HV::Texture> scaled, source;
    EXPECT_EQ(make({3, 1, 0, 0}, scaled, source), ZUtils::kFailure);
    EXPECT_FALSE(scaled);
}

} // namespace
