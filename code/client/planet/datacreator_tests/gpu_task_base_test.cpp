// The base of the tasks that make one map from the chunk's other maps, on the
// processor path: sources gathered from the chunk's assets, the destination's extent
// and format, and the locks undone at the end.
#include <gtest/gtest.h>

#include "CachedClips.h"
#include "ChunkAssetMaking.h"
#include "ChunkRuntimeImpl.h"
#include "UnstoredMaker.h"
#include "planet/DataCreators.h"
#include "planet/Planet.h"
#include "planetcreatorbase/GPUTaskBase.h"
#include "ztest/TestSupport.h"

namespace {

using HV::ChunkKey;
using ZUtils::Ptr;

constexpr uint32_t kTaskCategory = 0x1000040, kTaskName = 0x1000041;

class InverterMaker;

// Writes 1 - r of source 0 (0 where it has none) into every texel it can.
class Inverter final : public HV::GPUTaskBase {
public:
    Inverter(InverterMaker* maker, HV::ChunkRuntime* chunk);

protected:
    const char* getShaderName() override { return mShader; }
    ZUtils::Result makeOnCPU(HV::TaskContext*) override
    {
        // Stays null when source 0 has no image, and the loop below then writes 0 instead of
        // reading.
        Ptr<ZImageTools::PixelFormat> sourceFormat;
        if (mSourceImages[0])
            mSourceImages[0]->getPixelFormat(sourceFormat.put());
        for (uint32_t y = 0; y < mHeight; ++y)
            for (uint32_t x = 0; x < mWidth; ++x) {
                // The source is read at the destination's own coordinates, without scaling, so a
                // destination set by hand must not be larger than source 0. The 2 by 3 case below
                // fits inside the 8 by 4 source.
                const float r = sourceFormat ? 1.0f - sourceFormat->readPixel(mSourceImages[0].get(), x, y).r : 0.0f;
                mFormat->writePixel(mDestinationImage.get(), x, y, {r, 0.0f, 0.0f, 1.0f});
            }
        return ZUtils::kSuccess;
    }

private:
    const char* mShader;
};

class InverterMaker final : public PlanetTest::UnstoredMaker<Inverter, InverterMaker> {
public:
    InverterMaker() : UnstoredMaker(kTaskName, kTaskCategory) {}

    // Each test fills in the sources, and the extent and format where it wants its own, before the
    // task is made, since the task's constructor reads them.
    HV::GPUMakerBase gpu;
    const char* shader = nullptr;
};

// Defined after InverterMaker because it reads that class's members, which the forward declaration
// alone does not allow. The shader name is stored in the initializer list, so it is already in
// place when the body sets up the destination.
Inverter::Inverter(InverterMaker* maker, HV::ChunkRuntime* chunk) : GPUTaskBase(chunk), mShader(maker->shader)
{
    setUpDestination(maker->gpu, kTaskName, kTaskCategory);
}

class GPUTaskBaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The clip is 8 by 4 and cached under the same key as the chunk made below; the tests
        // expect that extent wherever the maker sets none.
        mClips.add(kKey, 8, 4, 0, 100);
        mSource->setStore(mClips.store());
        mSource->setDestination(kTaskCategory, HV::kSystemTextureClass, nullptr);
    }
    // The inverter's result for the chunk, made to the end.
    ZUtils::Result make(InverterMaker* maker, Ptr<HV::Texture>& texture)
    {
        // A new chunk for each call, so a source or result made for one case cannot be found by
        // the next.
        auto chunk = ZUtils::make<HV::ChunkRuntimeImpl>(mPlanet.get(), kKey, 0u, nullptr);
        auto library = static_cast<HV::AssetLibrary*>(chunk.get());
        // The sources must be made in the chunk before the inverter, which gathers its inputs from
        // there.
        EXPECT_EQ(mSource->makeAsset(library), ZUtils::kSuccess);
        // The result is not checked: the first test gives this maker no store, and the second
        // wants it to fail.
        mMissing->makeAsset(library);
        return PlanetTest::makeAssetOn(chunk.get(), maker, kTaskCategory, kTaskName, texture);
    }
    // The clip maker is given a category but no name of its own, so the tests ask for its result
    // under the store's name.
    uint32_t sourceName() { return mClips.store()->getName(); }

    static constexpr ChunkKey kKey{1, 2, 3, 1};
    PlanetTest::CachedClips mClips;
    Ptr<HV::Planet> mPlanet{HV::kPlanetClass};
    Ptr<HV::ClipUnpackMakerAsset> mSource{HV::kClipUnpackMakerAssetClass};
    // A source that fails: a clip store of another name whose clips are not cached.
    Ptr<HV::ClipUnpackMakerAsset> mMissing{HV::kClipUnpackMakerAssetClass};
};

TEST_F(GPUTaskBaseTest, TheDestinationTakesItsExtentAndFormatFromTheMakerOrTheFirstSource)
{
    Ptr<ZImageTools::PixelFormat> rgba(ZImageTools::kFormatRGBA32F);
    // A width and height of 0 and a null format mean that the source decides: 8 by 4 in L16. The
    // last case names a shader and still expects the result of the processor path, as its textures
    // are in system memory.
    const struct {
        const char* what;
        uint32_t width, height;
        bool ownFormat;
        const char* shader;
        uint32_t expectedWidth, expectedHeight;
        ZUtils::UUID expectedFormat;
    } cases[] = {
        {"from the source", 0, 0, false, nullptr, 8, 4, ZImageTools::kFormatL16},
        {"from the maker", 2, 3, true, nullptr, 2, 3, ZImageTools::kFormatRGBA32F},
        {"a shader but textures in system memory", 0, 0, false, "copy", 8, 4, ZImageTools::kFormatL16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto maker = ZUtils::make<InverterMaker>();
        maker->gpu.sources[0] = {sourceName(), kTaskCategory};
        maker->gpu.width = c.width;
        maker->gpu.height = c.height;
        maker->gpu.format = c.ownFormat ? rgba : nullptr;
        maker->shader = c.shader;
        Ptr<HV::Texture> texture;
        ASSERT_EQ(make(maker.get(), texture), ZUtils::kSuccess);
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->getSize(), std::make_pair(c.expectedWidth, c.expectedHeight));
        EXPECT_EQ(*texture->getChunkKey(), kKey);
        Ptr<ZImageTools::PixelFormat> format;
        ASSERT_EQ(texture->getPixelFormat(format.put()), ZUtils::kSuccess);
        ZUtils::UUID formatClass{};
        format->getClassId(formatClass);
        EXPECT_EQ(formatClass, c.expectedFormat);
        Ptr<ZImageTools::Image> texels;
        ASSERT_EQ(texture->lock(texels.put()), ZUtils::kSuccess) << "unlocked at the end";
        // The source rises from (0, 0) to (1, 1), so its inverse must fall. Both texels exist even
        // in the smallest destination, 2 by 3, and comparing them avoids relying on exact values
        // in either format.
        EXPECT_GT(format->readPixel(texels.get(), 0, 0).r, format->readPixel(texels.get(), 1, 1).r)
            << "the inverse of a rising source";
        texture->unlock(texels.get());
    }
}

TEST_F(GPUTaskBaseTest, AFailedSourceIsLeftOutAndWithoutAnySourceTheTaskFails)
{
    mMissing->setStore(Ptr<HV::ClipStore>(mClips.store()).get());
    Ptr<HV::ClipStore> otherStore(ZUtils::UUID::literal("{7B7A51AB-1E31-11DB-9069-00FF90B54E33}"));
    ASSERT_TRUE(otherStore);
    otherStore->setNameFormat("%d_l%02d_x%04d_y%04d.none.kedg");
    // The same name is put into the inverter's first source below; the two must agree for the task
    // to look for this failed map.
    otherStore->setName(0x1000051);
    mMissing->setStore(otherStore.get());
    mMissing->setDestination(kTaskCategory, HV::kSystemTextureClass, nullptr);
    const struct {
        const char* what;
        bool withGoodSource;
        ZUtils::Result expected;
    } cases[] = {
        {"the failed source alone", false, ZUtils::kFailure},
        {"beside a good source", true, ZUtils::kSuccess},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto maker = ZUtils::make<InverterMaker>();
        // The failed source takes the first slot in both cases, so the 8 by 4 extent checked below
        // can only come from the second one.
        maker->gpu.sources[0] = {0x1000051, kTaskCategory};
        if (c.withGoodSource)
            maker->gpu.sources[1] = {sourceName(), kTaskCategory};
        Ptr<HV::Texture> texture;
        EXPECT_EQ(make(maker.get(), texture), c.expected);
        // A texture must come back exactly when the task succeeds; a failed task leaves the
        // pointer empty.
        EXPECT_EQ(bool(texture), ZUtils::succeeded(c.expected));
        if (texture) {
            EXPECT_EQ(texture->getSize(), std::make_pair(8u, 4u)) << "from the source that was made";
        }
    }
}

} // namespace
