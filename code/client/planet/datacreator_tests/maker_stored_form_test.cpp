// The stored forms of the data creators' makers: fields in order under their stored
// names, read back whatever the stored version, and the clip unpack maker named after
// its store once loaded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClipStoreImpl.h"
#include "ClipUnpackMaker.h"
#include "CopyTransformMaker.h"
#include "GPUClipUnpackExtrapolator.h"
#include "GPUHeightModifier.h"
#include "NormalMapMaker.h"
#include "ScaleTransformMaker.h"
#include "planet/FixedSymbols.h"
#include "zio/BinaryCodec.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"

namespace {

using ZUtils::Ptr;

// The text form shows the names; the binary form is read back.
constexpr const ZUtils::UUID& kText = ZIO::CXMLCodec::kCLSID;
constexpr const ZUtils::UUID& kCodec = ZIO::CBinaryCodec::kCLSID;

// Whether the names appear in the text in this order.
bool inOrder(const std::string& text, const std::vector<std::string>& names)
{
    size_t at = 0;
    for (const std::string& name : names) {
        // The quotes keep a short name such as "x" from matching inside a longer one. The search
        // resumes at the start of the last match, so a name listed twice counts as two fields only
        // with another name between, as in name, category, name, category.
        at = text.find("\"" + name + "\"", at);
        if (at == std::string::npos)
            return false;
    }
    return true;
}

TEST(MakerStoredForms, TheClipUnpackMakerIsNamedAfterItsStoreOnceLoaded)
{
    Ptr<HV::ClipStoreImpl> store = ZUtils::make<HV::ClipStoreImpl>();
    store->setName(0x1000060);
    auto maker = ZUtils::make<HV::ClipUnpackMakerImpl>();
    // The store also names the destination: setDestination below takes a category, a class and a
    // format, but no name.
    ASSERT_EQ(maker->setStore(store.get()), ZUtils::kSuccess);
    EXPECT_EQ(maker->getDestinationName(), 0x1000060u);
    ASSERT_EQ(maker->setDestination(0x1000061, HV::kSystemTextureClass,
                                    Ptr<ZImageTools::PixelFormat>(ZImageTools::kFormatL16).get()),
              ZUtils::kSuccess);
    const std::string text = ZIOTest::writeFields(kText, [&](ZIO::Codec* codec) { return maker->persist(codec, 1); });
    EXPECT_TRUE(inOrder(text, {"store", "category", "clsid", "destinationFormat"})) << text;
    // Written once as version 1 and read below as 1 and as 7, so the fields must not depend on the
    // version number handed to persist.
    const std::string bytes = ZIOTest::writeFields(kCodec, [&](ZIO::Codec* codec) { return maker->persist(codec, 1); });

    for (uint32_t version : {1u, 7u}) {
        SCOPED_TRACE(version);
        auto copy = ZUtils::make<HV::ClipUnpackMakerImpl>();
        ASSERT_EQ(ZIOTest::readFields(kCodec, bytes, [&](ZIO::Codec* codec) { return copy->persist(codec, version); }),
                  ZUtils::kSuccess);
        EXPECT_EQ(copy->getDestinationCategory(), 0x1000061u);
        EXPECT_EQ(copy->getTextureClass(), HV::kSystemTextureClass);
        ASSERT_TRUE(copy->getFormat());
        ZUtils::UUID format{};
        // Formats are compared by class id, so it makes no difference whether loading gives the
        // same format object or another.
        copy->getFormat()->getClassId(format);
        EXPECT_EQ(format, ZImageTools::kFormatL16);
        // A loaded store is given over by its database; here it is set by hand.
        copy->setStore(store.get());
        // The store is renamed after setStore, so the expected 0x1000062 cannot be a name left
        // over from that call.
        store->setName(0x1000062);
        ASSERT_EQ(copy->onLoaded(), ZUtils::kSuccess);
        EXPECT_EQ(copy->getDestinationName(), 0x1000062u);
        // The store serves both rounds. Without its first name back, the second round's setStore
        // would already meet 0x1000062, and onLoaded would prove nothing.
        store->setName(0x1000060);
    }
}

TEST(MakerStoredForms, TheExtrapolatorKeepsItsFieldsInOrder)
{
    auto maker = ZUtils::make<HV::GPUClipUnpackExtrapolatorMakerImpl>();
    maker->setDestination(0x1000070, 0x1000071, 1, HV::kSystemTextureClass,
                          Ptr<ZImageTools::PixelFormat>(ZImageTools::kFormatR16F).get());
    maker->setNoiseAmplitude(0.25f);
    maker->setNoiseFrequency(8.0f);
    const std::string text = ZIOTest::writeFields(kText, [&](ZIO::Codec* codec) { return maker->persist(codec, 1); });
    // No clip store has been set, yet its field is expected in the text: an unset reference still
    // takes its place in the order.
    EXPECT_TRUE(inOrder(text, {"clipStore", "name", "category", "dataType", "clsid", "destinationFormatType",
                               "noiseAmplitude", "noiseFrequency", "permTex", "gradTex"}))
        << text;
    const std::string bytes = ZIOTest::writeFields(kCodec, [&](ZIO::Codec* codec) { return maker->persist(codec, 1); });
    auto copy = ZUtils::make<HV::GPUClipUnpackExtrapolatorMakerImpl>();
    ASSERT_EQ(ZIOTest::readFields(kCodec, bytes, [&](ZIO::Codec* codec) { return copy->persist(codec, 1); }),
              ZUtils::kSuccess);
    EXPECT_EQ(copy->getDestinationName(), 0x1000070u);
    EXPECT_EQ(copy->getDestinationCategory(), 0x1000071u);
    EXPECT_EQ(copy->getDataType(), 1u);
    EXPECT_FLOAT_EQ(copy->getNoiseAmplitude(), 0.25f);
    EXPECT_FLOAT_EQ(copy->getNoiseFrequency(), 8.0f);
    ZUtils::UUID format{};
    ASSERT_TRUE(copy->getFormat());
    copy->getFormat()->getClassId(format);
    EXPECT_EQ(format, ZImageTools::kFormatR16F);
}

TEST(MakerStoredForms, AListedChunkModifiesItselfAndEveryChunkBelowIt)
{
    auto maker = ZUtils::make<HV::GPUHeightModifierMakerImpl>();
    EXPECT_TRUE(maker->isChunkModified({7, 12, 100, 200})) << "an empty list modifies every chunk";
    // The first entry changes what the list means, from every chunk to the listed ones and those
    // below them.
    maker->addModifyChunk({2, 5, 3, 7});
    // One level down doubles x and y and adds 0 or 1, so the way up is a right shift by the
    // difference in level. The child has 6 >> 1 = 3 and 15 >> 1 = 7, the grandchild 13 >> 2 = 3
    // and 29 >> 2 = 7, both the listed chunk. The sibling is on the same level with another y. The
    // parent and level 0 lie above the entry and are not modified by it.
    const struct {
        const char* what;
        HV::ChunkKey key;
        bool modified;
    } cases[] = {
        {"the chunk", {2, 5, 3, 7}, true},   {"a child", {2, 6, 6, 15}, true},   {"a grandchild", {2, 7, 13, 29}, true},
        {"the parent", {2, 4, 1, 3}, false}, {"a sibling", {2, 5, 3, 6}, false}, {"another group", {3, 5, 3, 7}, false},
        {"level 0", {2, 0, 0, 0}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(maker->isChunkModified(c.key), c.modified) << c.what;
}

TEST(MakerStoredForms, TheHeightModifierDropsTheNoiseOfOlderRecords)
{
    auto maker = ZUtils::make<HV::GPUHeightModifierMakerImpl>();
    maker->setDestination(0x1000072, 0x1000073, 2, HV::kSystemTextureClass,
                          Ptr<ZImageTools::PixelFormat>(ZImageTools::kFormatR16).get());
    maker->addModifyChunk({1, 4, 5, 9});
    // Three calls but two entries: a chunk added again is not listed again, which the stored size
    // of 2 shows below.
    maker->addModifyChunk({1, 4, 5, 9});
    maker->addModifyChunk({3, 2, 0, 1});
    // Set to false because a new maker has true: only a stored flag can bring false into the copy.
    maker->setProcessDetail(false);
    EXPECT_EQ(maker->setNoiseAmplitude(0.5f), ZUtils::kNotImplemented);
    EXPECT_EQ(maker->getNoiseAmplitude(), 0.0f) << "the planet's setting";
    const std::string text = ZIOTest::writeFields(kText, [&](ZIO::Codec* codec) { return maker->persist(codec, 3); });
    // The second "group" belongs to the second entry of the list, and the detail flag is looked
    // for after it. The noise fields that the extrapolator has before permTex are not there.
    EXPECT_TRUE(inOrder(text, {"clipStore", "name", "category", "dataType", "clsid", "destinationFormatType", "permTex",
                               "gradTex", "size", "group", "level", "x", "y", "group", "processDetail"}))
        << text;
    EXPECT_NE(text.find("<modifyList><uint32 name=\"size\">2<"), std::string::npos) << "listed once";
    EXPECT_EQ(text.find("noiseAmplitude"), std::string::npos);

    // Older records: the extrapolator's fields (with the noise), the modify list and,
    // from version 2, the detail flag.
    auto older = ZUtils::make<HV::GPUClipUnpackExtrapolatorMakerImpl>();
    // The extrapolator maker writes the first part of the older records, because the height
    // modifier itself writes no noise fields.
    older->setDestination(0x1000072, 0x1000073, 2, HV::kSystemTextureClass,
                          Ptr<ZImageTools::PixelFormat>(ZImageTools::kFormatR16).get());
    older->setNoiseAmplitude(0.25f);
    for (uint32_t version : {1u, 2u, 3u}) {
        SCOPED_TRACE(version);
        const std::string bytes = ZIOTest::writeFields(kCodec, [&](ZIO::Codec* codec) {
            if (version == 3)
                return maker->persist(codec, 3);
            // Versions 1 and 2 begin with the same fields, so the extrapolator is asked for its
            // own version 1 in both cases.
            ZUtils::Result result = older->persist(codec, 1);
            uint32_t count = 1, group = 6, level = 3, x = 2, y = 7;
            bool detail = false;
            // The elements of a braced list are evaluated from left to right, so the fields are
            // written in the order they stand in. Every step runs even after a failure, and result
            // keeps the first one. For version 1 the last step writes nothing and counts as a
            // success.
            for (ZUtils::Result step :
                 {codec->beginGroup("modifyList"), codec->codeUInt32("size", &count),
                  codec->codeUInt32("group", &group), codec->codeUInt32("level", &level), codec->codeUInt32("x", &x),
                  codec->codeUInt32("y", &y), codec->endGroup("modifyList"),
                  version == 2 ? codec->codeBool("processDetail", &detail) : ZUtils::kSuccess})
                result = ZUtils::failed(result) ? result : step;
            return result;
        });
        auto copy = ZUtils::make<HV::GPUHeightModifierMakerImpl>();
        ASSERT_EQ(ZIOTest::readFields(kCodec, bytes, [&](ZIO::Codec* codec) { return copy->persist(codec, version); }),
                  ZUtils::kSuccess);
        EXPECT_EQ(copy->getDestinationName(), 0x1000072u);
        EXPECT_EQ(copy->getDataType(), 2u);
        // Version 1 has no flag, so the copy keeps the true it was made with; the records of
        // versions 2 and 3 both hold false.
        EXPECT_EQ(copy->getProcessDetail(), version == 1) << "true unless stored";
        if (version == 3) {
            EXPECT_TRUE(copy->isChunkModified({1, 4, 5, 9}));
            EXPECT_TRUE(copy->isChunkModified({3, 2, 0, 1}));
        } else {
            EXPECT_TRUE(copy->isChunkModified({6, 3, 2, 7}));
        }
        // This chunk is the sibling of the older records' entry and in neither group of version
        // 3's entries. It also shows that the list was read at all, since an empty list would
        // modify every chunk.
        EXPECT_FALSE(copy->isChunkModified({6, 3, 2, 6}));
    }
}

TEST(MakerStoredForms, TheScaleTransformMakerKeepsSourceThenDestination)
{
    auto maker = ZUtils::make<HV::ScaleTransformMakerImpl>();
    // The class set below is a different one, so the video class found in the copy must come from
    // the stored form.
    EXPECT_EQ(maker->getTextureClass(), HV::kSystemTextureClass) << "when made";
    maker->setSource(0x1000062, 0x1000063);
    maker->setDestination(0x1000064, 0x1000065, HV::kVideoTextureClass,
                          Ptr<ZImageTools::PixelFormat>(ZImageTools::kFormatRGBA8).get());
    const std::string text = ZIOTest::writeFields(kText, [&](ZIO::Codec* codec) { return maker->persist(codec, 1); });
    // Both pairs use the same field names, so the text cannot tell them apart. The four ids all
    // differ, so a copy that mixed up source and destination, or name and category, would show
    // below.
    EXPECT_TRUE(inOrder(text, {"name", "category", "name", "category", "destinationCLSID", "destinationFormat"}))
        << text;
    const std::string bytes = ZIOTest::writeFields(kCodec, [&](ZIO::Codec* codec) { return maker->persist(codec, 1); });
    auto copy = ZUtils::make<HV::ScaleTransformMakerImpl>();
    ASSERT_EQ(ZIOTest::readFields(kCodec, bytes, [&](ZIO::Codec* codec) { return copy->persist(codec, 1); }),
              ZUtils::kSuccess);
    EXPECT_EQ(copy->getSourceName(), 0x1000062u);
    EXPECT_EQ(copy->getSourceCategory(), 0x1000063u);
    EXPECT_EQ(copy->getDestinationName(), 0x1000064u);
    EXPECT_EQ(copy->getDestinationCategory(), 0x1000065u);
    EXPECT_EQ(copy->getTextureClass(), HV::kVideoTextureClass);
    ASSERT_TRUE(copy->getFormat());
    ZUtils::UUID format{};
    copy->getFormat()->getClassId(format);
    EXPECT_EQ(format, ZImageTools::kFormatRGBA8);
}

TEST(MakerStoredForms, TheCopyTransformMakerKeepsItsMatrixRowsFirst)
{
    auto maker = ZUtils::make<HV::CopyTransformMakerImpl>();
    EXPECT_TRUE(maker->getTransform() == ZMath::Matrix4f::identity) << "when made";
    // Sixteen different values, so a transposed matrix or two exchanged rows would not compare
    // equal.
    const ZMath::Matrix4f matrix({1.0f, 2.0f, 3.0f, 4.0f}, {5.0f, 6.0f, 7.0f, 8.0f}, {9.0f, 10.0f, 11.0f, 12.0f},
                                 {13.0f, 14.0f, 15.0f, 16.0f});
    maker->setTransform(matrix);
    maker->setSource(0x1000062, 0x1000063);
    // No format is given, yet destinationFormat is still expected in the text, and the copy must
    // come back without a format.
    maker->setDestination(0x1000064, 0x1000065, HV::kSystemTextureClass, nullptr);
    const std::string text = ZIOTest::writeFields(kText, [&](ZIO::Codec* codec) { return maker->persist(codec, 1); });
    EXPECT_TRUE(inOrder(text, {"tranformRow0", "tranformRow1", "tranformRow2", "tranformRow3", "name", "category",
                               "name", "category", "clsid", "destinationFormat"}))
        << text;
    const std::string bytes = ZIOTest::writeFields(kCodec, [&](ZIO::Codec* codec) { return maker->persist(codec, 1); });
    auto copy = ZUtils::make<HV::CopyTransformMakerImpl>();
    ASSERT_EQ(ZIOTest::readFields(kCodec, bytes, [&](ZIO::Codec* codec) { return copy->persist(codec, 1); }),
              ZUtils::kSuccess);
    EXPECT_TRUE(copy->getTransform() == matrix);
    EXPECT_EQ(copy->getSourceName(), 0x1000062u);
    EXPECT_EQ(copy->getDestinationCategory(), 0x1000065u);
    EXPECT_EQ(copy->getTextureClass(), HV::kSystemTextureClass);
    EXPECT_FALSE(copy->getFormat());
}

TEST(MakerStoredForms, TheNormalMapMakerKeepsTheDrawDeviceMakersFields)
{
    auto maker = ZUtils::make<HV::NormalMapMakerImpl>();
    const HV::GPUMakerBase& made = maker->getGPU();
    ASSERT_EQ(made.sources.size(), 1u) << "the height map from the start";
    EXPECT_EQ(made.sources.at(0).name, HV::kHeightMapKey);
    EXPECT_EQ(made.sources.at(0).category, HV::kChunkMapsCategory);
    EXPECT_EQ(maker->getDestinationName(), HV::kNormalMapKey);
    ASSERT_TRUE(made.format);

    // This replaces the height map the maker starts with instead of adding a second source: the
    // copy below has exactly one.
    ASSERT_EQ(maker->setSource(0x1000071, 0x1000072), ZUtils::kSuccess);
    // The null format takes away the one the maker was made with, so the copy must not have one
    // either.
    ASSERT_EQ(maker->setDestination(0x1000073, 0x1000074, nullptr), ZUtils::kSuccess);
    const std::string text = ZIOTest::writeFields(kText, [&](ZIO::Codec* codec) { return maker->persist(codec, 1); });
    // A group appears as an element of its own and not as a quoted name, so inOrder cannot look
    // for it. If it were missing, find would give npos, the greatest size_t, and the comparison
    // would fail too.
    EXPECT_LT(text.find("<sources>"), text.find("\"size\"")) << text;
    EXPECT_TRUE(inOrder(text, {"size", "key", "name", "category", "name", "category", "destinationFormatType",
                               "destinationExtentX", "destinationExtentY"}))
        << text;
    const std::string bytes = ZIOTest::writeFields(kCodec, [&](ZIO::Codec* codec) { return maker->persist(codec, 1); });

    auto copy = ZUtils::make<HV::NormalMapMakerImpl>();
    ASSERT_EQ(ZIOTest::readFields(kCodec, bytes, [&](ZIO::Codec* codec) { return copy->persist(codec, 1); }),
              ZUtils::kSuccess);
    const HV::GPUMakerBase& read = copy->getGPU();
    ASSERT_EQ(read.sources.size(), 1u);
    EXPECT_EQ(read.sources.at(0).name, 0x1000071u);
    EXPECT_EQ(read.sources.at(0).category, 0x1000072u);
    EXPECT_EQ(copy->getDestinationName(), 0x1000073u);
    EXPECT_EQ(copy->getDestinationCategory(), 0x1000074u);
    EXPECT_FALSE(read.format) << "no format stored: the source's";
    // No extent was set, and 0 x 0 goes through the stored form unchanged.
    EXPECT_EQ(std::make_pair(read.width, read.height), std::make_pair(0u, 0u));
}

} // namespace
