// The transform makers on the processor. The scale transform: a chunk's map resized by
// the planet manager's map scale, against a reference computed from the source's
// texels, its sizes truncated, its pixel format, and a chunk without the source. The
// copy transform: texels copied unchanged by the identity, through a colour matrix
// otherwise, and in place without a texture class.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "CachedClips.h"
#include "ChunkAssetMaking.h"
#include "ChunkRuntimeImpl.h"
#include "CopyTransformMaker.h"
#include "ScaleTransformMaker.h"
#include "planet/DataCreators.h"
#include "planet/Planet.h"
#include "planet/PlanetManager.h"
#include "ztest/TestSupport.h"

namespace {

using HV::ChunkKey;
using ZUtils::Ptr;

// Runs the scale and copy makers on maps unpacked from stored clips and checks the textures they
// produce against values worked out from the source's texels. The three-argument make() uses the
// fixture's scale maker, and the other overload takes the maker to run; both build a new chunk,
// make the source and then the result, and hand back both textures. Both makers write under the
// same name, which works because each call has a chunk of its own. The map scale sits in the
// planet manager and outlives a test, so the destructor puts it back.
constexpr uint32_t kMakerCategory = 0x1000040, kScaledName = 0x1000042;

class TransformMakersTest : public ::testing::Test {
protected:
    TransformMakersTest()
    {
        mSource->setStore(mClips.store());
        mSource->setDestination(kMakerCategory, HV::kSystemTextureClass, nullptr);
        mMaker->setSource(mClips.store()->getName(), kMakerCategory);
        mMaker->setDestination(kScaledName, kMakerCategory, HV::kSystemTextureClass, nullptr);
        mOldScale = mManager->getMapScale();
    }
    ~TransformMakersTest() override { mManager->setMapScale(mOldScale); }

    // The made map of the chunk (by the scale maker unless told) and its source map; the scaled asset's result.
    ZUtils::Result make(const ChunkKey& key, Ptr<HV::Texture>& scaled, Ptr<HV::Texture>& source)
    {
        // Stays on the scale maker, whose destination a test may have replaced beforehand.
        return make(key, mMaker.get(), scaled, source);
    }
    ZUtils::Result make(const ChunkKey& key, HV::OneToOneMakerAsset* maker, Ptr<HV::Texture>& scaled,
                        Ptr<HV::Texture>& source)
    {
        auto chunk = ZUtils::make<HV::ChunkRuntimeImpl>(mPlanet.get(), key, 0u, nullptr);
        auto library = static_cast<HV::AssetLibrary*>(chunk.get());
        // The unpacked map goes into the library under the store's name, which is the source name
        // that the makers look for.
        EXPECT_EQ(mSource->makeAsset(library), ZUtils::kSuccess);
        EXPECT_EQ(maker->makeAsset(library), ZUtils::kSuccess);
        // Held from the start, so that the source's data stays once the task has it.
        Ptr<HV::AssetHandle> asset, sourceAsset;
        // Left unchecked, as a null handle is allowed for and simply leaves the source texture
        // null.
        chunk->getAsset(kMakerCategory, mClips.store()->getName(), sourceAsset.put());
        EXPECT_EQ(chunk->getAsset(kMakerCategory, kScaledName, asset.put()), ZUtils::kSuccess);
        // Waits for the made asset and fills the texture. The result is passed on unasserted,
        // since one test expects kFailure.
        const ZUtils::Result result = PlanetTest::awaitAssetData(asset.get(), scaled);
        Ptr<ZUtils::Unknown> data;
        // Read after the wait, so that a maker working in place has already changed the source's
        // texels by now.
        if (sourceAsset && ZUtils::succeeded(sourceAsset->getData(data.put())) && data)
            source.query(data.get());
        return result;
    }

    PlanetTest::CachedClips mClips;
    Ptr<HV::Planet> mPlanet{HV::kPlanetClass};
    Ptr<HV::PlanetManager> mManager{HV::kPlanetManagerClass};
    Ptr<HV::ClipUnpackMakerAsset> mSource{HV::kClipUnpackMakerAssetClass};
    Ptr<HV::OneToOneMakerAsset> mMaker{HV::kScaleTransformMakerAssetClass};
    float mOldScale = 0.5f;
};

TEST_F(TransformMakersTest, HalfScaleIsTheMeanOfEachTwoByTwoBlockOfTheSource)
{
    const ChunkKey key{0, 1, 1, 0};
    // The scale is left as the manager has it, and the expected 8 x 6 holds for a scale of 0.5.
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
            // The reference is a plain average of the four source texels under one result texel:
            // for x = 1, y = 0 these are (2,0), (3,0), (2,1) and (3,1).
            float mean = 0.0f;
            for (uint32_t k = 0; k < 4; ++k)
                mean += sourceFormat->readPixel(from.get(), 2 * x + k % 2, 2 * y + k / 2).r / 4.0f;
            EXPECT_NEAR(scaledFormat->readPixel(to.get(), x, y).r, mean, 1.0f / 65535.0f) << x << "," << y;
            largest = std::max(largest, mean);
            smallest = std::min(smallest, mean);
        }
    // Guards against a flat source, on which averaging the wrong texels would go unnoticed.
    EXPECT_GT(largest - smallest, 0.1f) << "the source rises across the map";
    source->unlock(from.get());
    scaled->unlock(to.get());
}

TEST_F(TransformMakersTest, SizesAreTruncatedAndTheFormatIsTheMakersOrTheSources)
{
    Ptr<ZImageTools::PixelFormat> rgba(ZImageTools::kFormatRGBA32F);
    // The odd side is the telling one: 257 halved is 128.5 and becomes 128. The sizes of the other
    // two cases come out whole, 16 x 8 by 0.25 as 4 x 2 and 5 x 3 unchanged by 1.
    const struct {
        uint32_t width, height;
        float scale;
        bool ownFormat;
        uint32_t expectedWidth, expectedHeight;
    } cases[] = {{257, 257, 0.5f, false, 128, 128}, {16, 8, 0.25f, true, 4, 2}, {5, 3, 1.0f, false, 5, 3}};
    uint32_t x = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " by " << c.scale);
        // The counter moves x on, giving each case a key and so a clip of its own.
        const ChunkKey key{2, 1, x++, 0};
        mClips.add(key, c.width, c.height, 0, 100);
        mManager->setMapScale(c.scale);
        // Must come before make(), which runs the maker with the destination it has then. Null
        // leaves the choice of format to the source.
        mMaker->setDestination(kScaledName, kMakerCategory, HV::kSystemTextureClass,
                               c.ownFormat ? rgba.get() : nullptr);
        Ptr<HV::Texture> scaled, source;
        ASSERT_EQ(make(key, scaled, source), ZUtils::kSuccess);
        ASSERT_TRUE(scaled && source);
        EXPECT_EQ(scaled->getSize(), (std::pair<uint32_t, uint32_t>{c.expectedWidth, c.expectedHeight}));
        Ptr<ZImageTools::PixelFormat> scaledFormat, sourceFormat;
        scaled->getPixelFormat(scaledFormat.put());
        source->getPixelFormat(sourceFormat.put());
        // For a case without its own format this demands that the result is not in rgba; for the
        // other it holds whatever the format is, so the class id comparison is the real check
        // there.
        EXPECT_EQ(scaledFormat.get() == rgba.get() || c.ownFormat, c.ownFormat);
        ZUtils::UUID got{}, expected{};
        scaledFormat->getClassId(got);
        (c.ownFormat ? rgba : sourceFormat)->getClassId(expected);
        EXPECT_EQ(got, expected);
    }
}

TEST_F(TransformMakersTest, AChunkWithoutTheSourceAssetFails)
{
    // No asset in the chunk carries this name. The maker still accepts the chunk, and the missing
    // source shows as kFailure when the asset's data is awaited.
    mMaker->setSource(0x1000099, kMakerCategory);
    Ptr<HV::Texture> scaled, source;
    EXPECT_EQ(make({3, 1, 0, 0}, scaled, source), ZUtils::kFailure);
    EXPECT_FALSE(scaled);
}

// Every texel of the two textures, through their pixel formats.
std::vector<ZImageTools::Texel> texelsOf(HV::Texture* texture)
{
    Ptr<ZImageTools::Image> image;
    EXPECT_EQ(texture->lock(image.put()), ZUtils::kSuccess);
    Ptr<ZImageTools::PixelFormat> format;
    image->getPixelFormat(format.put());
    // Filled row by row, so texel (x, y) is at y * width + x, and two textures of equal size can
    // be compared index by index.
    std::vector<ZImageTools::Texel> texels;
    for (uint32_t y = 0; y < image->getHeight(); ++y)
        for (uint32_t x = 0; x < image->getWidth(); ++x)
            texels.push_back(format->readPixel(image.get(), x, y));
    texture->unlock(image.get());
    return texels;
}

TEST_F(TransformMakersTest, TheCopyTransformPassesTexelsThroughItsMatrix)
{
    // Each row holds what one source channel adds to r, g, b and a, and the last row is the
    // constant part. A texel with r = 0.4 and g = 0 becomes r = 0.9, g = 0.2, b = 0.3, a = 0.45.
    // The source's blue adds nothing, so b is 0.3 everywhere.
    const ZMath::Matrix4f matrix({2.0f, 0.0f, 0.0f, 0.5f}, {0.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f},
                                 {0.1f, 0.2f, 0.3f, 0.25f});
    Ptr<ZImageTools::PixelFormat> rgba(ZImageTools::kFormatRGBA32F);
    // 40 x 30 texels: two whole blocks and a part.
    const ChunkKey key{5, 1, 0, 1};
    mClips.add(key, 40, 30, 0, 100);
    for (bool identity : {true, false}) {
        SCOPED_TRACE(identity ? "identity" : "matrix");
        Ptr<HV::CopyTransformMakerAsset> copier(HV::kCopyTransformMakerAssetClass);
        copier->setSource(mClips.store()->getName(), kMakerCategory);
        // A float format keeps results above 1, such as 2.1 for a red of 1, which a normalised
        // format would cut off.
        copier->setDestination(kScaledName, kMakerCategory, HV::kSystemTextureClass, rgba.get());
        copier->setTransform(identity ? ZMath::Matrix4f::identity : matrix);
        Ptr<HV::Texture> copied, source;
        ASSERT_EQ(make(key, copier.get(), copied, source), ZUtils::kSuccess);
        ASSERT_TRUE(copied && source);
        // With a texture class set, the maker has to deliver a new texture and leave the source as
        // a separate one.
        EXPECT_NE(copied.get(), source.get());
        // The copy must carry the source's chunk key and height range as well as its texels. The
        // pointer is checked first because the next line reads through it.
        ASSERT_TRUE(copied->getChunkKey());
        EXPECT_EQ(*copied->getChunkKey(), key);
        int64_t low = 0, high = 0;
        EXPECT_EQ(copied->getHeightRange(&low, &high), ZUtils::kSuccess);
        EXPECT_EQ(high, 100) << "the source's height range";
        const std::vector<ZImageTools::Texel> from = texelsOf(source.get()), to = texelsOf(copied.get());
        // 40 * 30 texels; a size mismatch has to stop the test before the loop indexes both
        // vectors.
        ASSERT_EQ(to.size(), 1200u);
        // A step of 7 shares no factor with the width of 40, so the samples move through all
        // columns instead of staying in a few. It checks 172 of the 1200 texels.
        for (size_t i = 0; i < to.size(); i += 7) {
            const ZImageTools::Texel& s = from[i];
            // The matrix applied by hand, with alpha taken from the source's red.
            const ZImageTools::Texel expected =
                identity ? s : ZImageTools::Texel{2.0f * s.r + 0.1f, s.g + 0.2f, 0.3f, 0.5f * s.r + 0.25f};
            EXPECT_NEAR(to[i].r, expected.r, 1e-5f) << i;
            EXPECT_NEAR(to[i].g, expected.g, 1e-5f) << i;
            EXPECT_NEAR(to[i].b, expected.b, 1e-5f) << i;
            EXPECT_NEAR(to[i].a, expected.a, 1e-5f) << i;
        }
    }
}

TEST_F(TransformMakersTest, WithoutATextureClassTheSourceIsTransformedInPlace)
{
    const ChunkKey key{5, 1, 1, 1};
    mClips.add(key, 16, 16, 0, 100);
    Ptr<HV::Texture> before, ignored;
    // The scaled result is of no interest here; the call only serves to obtain the untouched
    // source map.
    ASSERT_EQ(make(key, ignored, before), ZUtils::kSuccess);
    // Copied out as values now, so the reference can't change when a texture is later written in
    // place.
    const std::vector<ZImageTools::Texel> original = texelsOf(before.get());

    Ptr<HV::CopyTransformMakerAsset> copier(HV::kCopyTransformMakerAssetClass);
    copier->setSource(mClips.store()->getName(), kMakerCategory);
    // The zero class id stands for no texture class, which makes the source texture itself the
    // target.
    copier->setDestination(kScaledName, kMakerCategory, ZUtils::UUID{}, nullptr);
    // Red alone feeds r, g and b at half strength, so a red of 0.6 gives 0.3 in all three. Only
    // red is compared below.
    copier->setTransform(ZMath::Matrix4f({0.5f, 0.5f, 0.5f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f},
                                         {0.0f, 0.0f, 0.0f, 1.0f}));
    Ptr<HV::Texture> copied, source;
    ASSERT_EQ(make(key, copier.get(), copied, source), ZUtils::kSuccess);
    ASSERT_TRUE(copied);
    // Same object, not just equal texels: the asset under the new name hands out the source's
    // texture.
    EXPECT_EQ(copied.get(), source.get()) << "the source itself";
    const std::vector<ZImageTools::Texel> halved = texelsOf(copied.get());
    ASSERT_EQ(halved.size(), original.size());
    // The tolerance is wider than in the float copy above, since the halved value is stored back
    // in the source's own format and may be rounded there.
    for (size_t i = 0; i < halved.size(); i += 5)
        EXPECT_NEAR(halved[i].r, original[i].r * 0.5f, 2.0f / 65535.0f) << i;
}

} // namespace
