// The cloud-map maker's parts that need no draw device: each chunk's area in its
// group's square, what marks the stored maker modified, and its stored form.
#include <gtest/gtest.h>

#include <functional>

#include "GPUCloudMapMaker.h"
#include "clouds/GPUCloudMapMaker.h"
#include "planet/FixedSymbols.h"
#include "planet/Texture.h"
#include "planettest/StoredObject.h"
#include "zio/BinaryCodec.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "zstore/Storable.h"

namespace {

using HV::ChunkKey;
using ZUtils::Ptr;

// Checks the maker's arithmetic, its modified flag and its stored form. The task's static helpers
// are called with chunk keys alone. The modified-flag test works on a maker held in a stored
// object and goes through its setters, where later steps start from values that earlier ones left.
// The stored-form test sends a maker through each codec and reads the copy through the
// implementation class.
TEST(CloudMapArea, IsTheChunksPartOfItsGroupsSquare)
{
    // A key is group, level, x and y, and a chunk of level L is 1 / 2^L wide: {0, 2, 3, 2} runs
    // from 3/4 to 1 in x and from 2/4 to 3/4 in y.
    const struct {
        ChunkKey key;
        float area[4];
    } cases[] = {
        {{0, 0, 0, 0}, {0.0f, 0.0f, 1.0f, 1.0f}},      {{0, 1, 1, 0}, {0.5f, 0.0f, 1.0f, 0.5f}},
        {{0, 1, 0, 1}, {0.0f, 0.5f, 0.5f, 1.0f}},      {{0, 2, 3, 2}, {0.75f, 0.5f, 1.0f, 0.75f}},
        {{5, 3, 5, 0}, {0.625f, 0.0f, 0.75f, 0.125f}},
    };
    for (const auto& c : cases) {
        const ZMath::Vec4f area = HV::GPUCloudMapMakerTask::groupRectangle(c.key);
        // Exact comparison works because these binary fractions are exact as floats.
        EXPECT_EQ(std::vector<float>({area.x, area.y, area.z, area.w}), std::vector<float>(c.area, c.area + 4))
            << "level " << c.key.level << " (" << c.key.x << ", " << c.key.y << ")";
    }
}

TEST(CloudMapDetailNoise, HasAnOctavePerLevelUpToFive)
{
    // The count follows the level up to 5 and stays there, so levels 5, 6 and 20 share one answer.
    const struct {
        uint32_t level;
        uint32_t octaves;
    } cases[] = {{1, 1}, {3, 3}, {5, 5}, {6, 5}, {20, 5}};
    for (const auto& c : cases)
        EXPECT_EQ(HV::GPUCloudMapMakerTask::noiseLevel({0, c.level, 0, 0}), c.octaves) << "level " << c.level;
}

struct StoredCloudMapMakerTest : testing::Test {
    void SetUp() override { ASSERT_TRUE(made.stored); }
    // Has to stay ahead of the two pointers below, which are initialised from it in declaration
    // order.
    PlanetTest::StoredObject<HV::GPUCloudMapMakerAsset> made{HV::kGPUCloudMapMakerClass, "CloudMaps"};
    HV::GPUCloudMapMakerAsset* maker = made.object.get();
    ZStore::Storable* stored = made.stored.get();
};

TEST_F(StoredCloudMapMakerTest, ASetterMarksTheMakerModifiedOnlyWhenAValueChanges)
{
    Ptr<ZImageTools::PixelFormat> r16(ZImageTools::kFormatR16);
    Ptr<ZImageTools::PixelFormat> rgba(ZImageTools::kFormatRGBA8);
    Ptr<HV::ClipStore> store(HV::kClipStoreClass);
    ASSERT_TRUE(r16 && rgba && store);
    // Sets the values that the first row takes as already held.
    maker->setDestination({HV::kCloudHeightMap, HV::kChunkMapsCategory}, HV::kVideoRenderTextureClass, r16.get());
    using Set = std::function<void(bool)>;
    // The order of the rows matters: a row's true call leaves a value that later rows take as
    // held, so the category row already passes kCloudNormalMap and the format row passes 7 and
    // kSystemTextureClass. A row moved elsewhere could make a change with its false call.
    const struct {
        const char* name;
        Set set; // to the held value (false) or another (true)
    } cases[] = {
        {"name",
         [&](bool o) {
             maker->setDestination({o ? HV::kCloudNormalMap : HV::kCloudHeightMap, HV::kChunkMapsCategory},
                                   HV::kVideoRenderTextureClass, r16.get());
         }},
        {"category",
         [&](bool o) {
             maker->setDestination({HV::kCloudNormalMap, o ? 7u : HV::kChunkMapsCategory}, HV::kVideoRenderTextureClass,
                                   r16.get());
         }},
        {"texture class",
         [&](bool o) {
             maker->setDestination({HV::kCloudNormalMap, 7u},
                                   o ? HV::kSystemTextureClass : HV::kVideoRenderTextureClass, r16.get());
         }},
        {"format",
         [&](bool o) {
             maker->setDestination({HV::kCloudNormalMap, 7u}, HV::kSystemTextureClass, o ? rgba.get() : r16.get());
         }},
        {"clip store", [&](bool o) { maker->setClipStore(o ? store.get() : nullptr); }},
    };
    for (const auto& c : cases) {
        // Cleared for each row, since the row before ended by marking the maker modified.
        stored->setModified(false);
        c.set(false);
        EXPECT_FALSE(stored->isModified()) << c.name << " set to its value";
        c.set(true);
        EXPECT_TRUE(stored->isModified()) << c.name << " changed";
    }
}

struct CloudMapMakerStoredForms : testing::TestWithParam<ZUtils::UUID> {};

TEST_P(CloudMapMakerStoredForms, KeepTheDestinationAndItsFormat)
{
    const struct {
        const char* name;
        ZUtils::UUID format;
    } cases[] = {{"R16", ZImageTools::kFormatR16}, {"no format", ZUtils::UUID{}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Ptr<HV::GPUCloudMapMakerAsset> maker(HV::kGPUCloudMapMakerClass);
        Ptr<ZImageTools::PixelFormat> format;
        // The default UUID marks the case without a format, for which setDestination gets null.
        if (c.format != ZUtils::UUID{})
            format = Ptr<ZImageTools::PixelFormat>(c.format);
        maker->setDestination({HV::kCloudHeightMap, HV::kChunkMapsCategory}, HV::kVideoRenderTextureClass,
                              format.get());
        Ptr<ZIO::Persistent> persistent;
        ASSERT_EQ(persistent.query(maker.get()), ZUtils::kSuccess);
        Ptr<ZIO::Persistent> copy = ZIOTest::roundTrip(persistent.get(), GetParam());
        ASSERT_TRUE(copy);
        // The values are read back through getters of the implementation class, so the copy has to
        // be cast to it.
        auto* read = dynamic_cast<HV::GPUCloudMapMakerImpl*>(copy.get());
        ASSERT_TRUE(read);
        EXPECT_EQ(read->getDestinationName(), HV::kCloudHeightMap);
        EXPECT_EQ(read->getDestinationCategory(), HV::kChunkMapsCategory);
        EXPECT_EQ(read->getTextureClass(), HV::kVideoRenderTextureClass);
        EXPECT_FALSE(read->getClipStore());
        // Stays at the default when the copy holds no format, which is what the second case
        // expects.
        ZUtils::UUID readFormat{};
        if (read->getFormat())
            read->getFormat()->getClassId(readFormat);
        EXPECT_EQ(readFormat, c.format);
    }
}

INSTANTIATE_TEST_SUITE_P(Codecs, CloudMapMakerStoredForms,
                         testing::Values(ZIO::CBinaryCodec::kCLSID, ZIO::CXMLCodec::kCLSID), ZIOTest::codecCaseName);

} // namespace
