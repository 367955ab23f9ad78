// The clip unpack maker: a chunk's cached clip becomes the texture of its asset.
#include <gtest/gtest.h>

#include "CachedClips.h"
#include "ChunkAssetMaking.h"
#include "ChunkRuntimeImpl.h"
#include "planet/DataCreators.h"
#include "planet/Planet.h"
#include "planet/Texture.h"
#include "ztest/TestSupport.h"

namespace {

using HV::ChunkKey;
using ZUtils::Ptr;

// Runs the maker on one chunk at a time and checks the texture its asset delivers. A test puts a
// clip for a key into the fixture's clip cache and builds a maker on that cache's store; the
// fixture then lets the maker file its asset in a new chunk, finds it by category and name, and
// waits for its data. The name is that of the store, so a test whose maker has no store must clear
// the fixture's flag before it asks for the asset.
constexpr uint32_t kUnpackedCategory = 0x1000030;

class ClipUnpackMaker : public ::testing::Test {
protected:
    // The data of the maker's asset for the key, made to its end; its result code.
    ZUtils::Result make(HV::ClipUnpackMakerAsset* maker, const ChunkKey& key, Ptr<HV::Texture>& texture)
    {
        auto chunk = ZUtils::make<HV::ChunkRuntimeImpl>(mPlanet.get(), key, 0u, nullptr);
        // Filing the asset succeeds even for a chunk without a clip or a maker without a store;
        // those failures show only in the data awaited at the end.
        EXPECT_EQ(maker->makeAsset(static_cast<HV::AssetLibrary*>(chunk.get())), ZUtils::kSuccess);
        Ptr<HV::AssetHandle> asset;
        // The asset is filed under its store's name, or under 0 when the maker has no store, so
        // the lookup has to follow mNamedAfterStore.
        const uint32_t name = maker == nullptr ? 0 : mNamedAfterStore ? mClips.store()->getName() : 0;
        EXPECT_EQ(chunk->getAsset(kUnpackedCategory, name, asset.put()), ZUtils::kSuccess);
        if (!asset)
            return ZUtils::kInvalidData;
        return PlanetTest::awaitAssetData(asset.get(), texture);
    }
    Ptr<HV::ClipUnpackMakerAsset> maker(bool withStore = true)
    {
        Ptr<HV::ClipUnpackMakerAsset> made(HV::kClipUnpackMakerAssetClass);
        EXPECT_TRUE(made);
        if (withStore)
            made->setStore(mClips.store());
        made->setDestination(kUnpackedCategory, HV::kSystemTextureClass, mFormat.get());
        return made;
    }

    PlanetTest::CachedClips mClips;
    bool mNamedAfterStore = true;
    Ptr<HV::Planet> mPlanet{HV::kPlanetClass};
    Ptr<ZImageTools::PixelFormat> mFormat{ZImageTools::kFormatL16};
};

TEST_F(ClipUnpackMaker, ACachedTileImageBecomesATextureWithTheChunksKeyAndHeightRange)
{
    const ChunkKey key{2, 4, 9, 3};
    mClips.add(key, 8, 4, -1500, 2500);
    Ptr<HV::Texture> texture;
    ASSERT_EQ(make(maker().get(), key, texture), ZUtils::kSuccess);
    ASSERT_TRUE(texture);
    EXPECT_EQ(*texture->getChunkKey(), key);
    EXPECT_EQ(texture->getSize(), std::make_pair(8u, 4u));
    EXPECT_EQ(texture->getFlags(), 1u) << "a chunk's own unpacked texture";
    int64_t low = 0, high = 0;
    ASSERT_EQ(texture->getHeightRange(&low, &high), ZUtils::kSuccess);
    EXPECT_EQ(low, -1500);
    EXPECT_EQ(high, 2500);
    Ptr<ZImageTools::PixelFormat> format;
    ASSERT_EQ(texture->getPixelFormat(format.put()), ZUtils::kSuccess);
    ZUtils::UUID formatClass{};
    format->getClassId(formatClass);
    EXPECT_EQ(formatClass, ZImageTools::kFormatL16) << "the maker's pixel format";
    Ptr<ZImageTools::Image> texels;
    ASSERT_EQ(texture->lock(texels.put()), ZUtils::kSuccess);
    // The last texel of the 8 x 4 image has to be brighter than the first, so a blank or uniform
    // texture does not pass.
    EXPECT_GT(format->readPixel(texels.get(), 7, 3).r, format->readPixel(texels.get(), 0, 0).r);
    texture->unlock(texels.get());
}

TEST_F(ClipUnpackMaker, NoClipOrNoStoreEndsTheAssetWithAFailureAndNoTexture)
{
    // The only clip is at y = 3. The first case asks for y = 2 and misses it; the second asks for
    // the clip's own key, so its failure can come only from the absent store.
    mClips.add({2, 4, 9, 3}, 4, 4, 0, 10);
    const struct {
        const char* what;
        bool withStore;
        ChunkKey key;
    } cases[] = {
        {"a chunk without a clip", true, {2, 4, 9, 2}},
        {"a maker without a clip store, filed under name 0", false, {2, 4, 9, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        mNamedAfterStore = c.withStore;
        Ptr<HV::Texture> texture;
        EXPECT_EQ(make(maker(c.withStore).get(), c.key, texture), ZUtils::kFailure);
        EXPECT_FALSE(texture);
    }
}

} // namespace
