// Materials, material blends, blend packs and the material store: defaults, the
// average colour taken from a colour map's first level, pack slots, the store's
// look-ups and the stored forms.
#include <gtest/gtest.h>

#include <vector>

#include "MaterialBlends.h"
#include "MaterialImpl.h"
#include "MaterialStoreImpl.h"
#include "planet/Materials.h"
#include "planettest/ClipTestSupport.h"
#include "zimagetools/ImageTools.h"
#include "zio/BinaryCodec.h"
#include "zio/URIManager.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "zrender/Texture.h"
#include "zstore/Clip.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "zutils/Symbol.h"

namespace {

using ZUtils::Ptr;

// A mip-map texture whose first level is a PNG of the texels (one row), its image
// data damaged when `damaged`.
Ptr<ZRender::MipMapTexture> colourMap(const std::vector<ZImageTools::Texel>& texels, bool damaged = false)
{
    ZStore::CClip clip;
    // Set even when there are no texels: such a clip calls itself a PNG but holds no bytes, which
    // is the empty first level of the failure test.
    clip->setMimeType("image/png");
    if (!texels.empty()) {
        Ptr<ZImageTools::PixelFormat> format(ZImageTools::kFormatRGBA8);
        Ptr<ZImageTools::Image> image;
        EXPECT_EQ(format->createImage(uint32_t(texels.size()), 1, image.put()), ZUtils::kSuccess);
        for (uint32_t x = 0; x < texels.size(); ++x)
            format->writePixel(image.get(), x, 0, texels[x]);
        ZIO::CURIManager uris;
        Ptr<ZImageTools::Destination> destination;
        EXPECT_EQ(uris->createMediaHandler(clip.get(), ZImageTools::Destination::kIID, destination.putVoid()),
                  ZUtils::kSuccess);
        EXPECT_EQ(destination->write(image.get()), ZUtils::kSuccess);
    }
    // Damages the compressed data but leaves the PNG header readable, so that opening the image
    // works and decompressing it fails. Those are separate errors with separate messages in the
    // failure test.
    if (damaged) {
        std::string bytes = PlanetTest::clipBytes(clip.get());
        const size_t data = bytes.find("IDAT");
        EXPECT_NE(data, std::string::npos);
        // IDAT takes four bytes and the zlib header two, so flipping starts at offset 6 and covers
        // the eight bytes 6 to 13. The npos test in the condition keeps a failed search from
        // indexing the string with a wrapped offset.
        for (size_t i = data + 6; data != std::string::npos && i < data + 14; ++i)
            bytes[i] = char(~bytes[i]);
        Ptr<ZIO::WriteStream> out;
        // The bytes were copied out above, so the clip can be emptied and written again from the
        // start.
        clip->truncate(0);
        EXPECT_EQ(clip->openWrite(0, out.put()), ZUtils::kSuccess);
        uint32_t written = 0;
        EXPECT_EQ(out->write(bytes.data(), uint32_t(bytes.size()), &written, true), ZUtils::kSuccess);
    }
    ZRender::CMipMapTexture texture;
    texture->setLevelCount(1);
    EXPECT_EQ(texture->setLevel(0, clip.get()), ZUtils::kSuccess);
    // The returned Ptr takes its own reference, which keeps the texture alive after the local one
    // goes out of scope.
    return Ptr<ZRender::MipMapTexture>(texture.get());
}

ZMath::Vec4f averageOf(HV::Material* material)
{
    // No colour component is negative, so a getter that reports success without writing is caught.
    ZMath::Vec4f colour(-1.0f);
    EXPECT_EQ(material->getAverageColor(&colour), ZUtils::kSuccess);
    return colour;
}

void expectColour(const ZMath::Vec4f& colour, float r, float g, float b, float a)
{
    EXPECT_FLOAT_EQ(colour.x, r);
    EXPECT_FLOAT_EQ(colour.y, g);
    EXPECT_FLOAT_EQ(colour.z, b);
    EXPECT_FLOAT_EQ(colour.w, a);
}

TEST(Material, ANewMaterialHasStretchOneNoTexturesAndABlackClearAverage)
{
    Ptr<HV::Material> material(HV::kMaterialClass);
    ASSERT_TRUE(material);
    EXPECT_EQ(material->getStretchScale(), 1.0f);
    // The pointer starts out set, so the check below proves that the getter clears it for a
    // material without a map. It is filled again before the second getter for the same reason.
    Ptr<ZRender::MipMapTexture> map = colourMap({{1, 1, 1, 1}});
    EXPECT_EQ(material->getColorMap(map.put()), ZUtils::kSuccess);
    EXPECT_FALSE(map);
    map = colourMap({{1, 1, 1, 1}});
    EXPECT_EQ(material->getNormalAndHeightMap(map.put()), ZUtils::kSuccess);
    EXPECT_FALSE(map);
    expectColour(averageOf(material.get()), 0, 0, 0, 0);
}

TEST(Material, TheColourMapsFirstLevelGivesTheAverageColourAndClearingKeepsIt)
{
    Ptr<HV::Material> material(HV::kMaterialClass);
    Ptr<ZRender::MipMapTexture> map = colourMap({{1, 0, 0, 1}, {0, 1, 0, 1}});
    EXPECT_EQ(material->setColorMap(map.get()), ZUtils::kSuccess);
    // Red and green average to (1 + 0) / 2 = 0.5 in each of those two channels; blue stays 0 and
    // alpha 1.
    expectColour(averageOf(material.get()), 0.5f, 0.5f, 0, 1);
    Ptr<ZRender::MipMapTexture> held;
    EXPECT_EQ(material->getColorMap(held.put()), ZUtils::kSuccess);
    EXPECT_EQ(held.get(), map.get());

    // Null is accepted and drops the map, but the average is not reset: it still describes the
    // last map that could be read.
    EXPECT_EQ(material->setColorMap(nullptr), ZUtils::kSuccess);
    EXPECT_EQ(material->getColorMap(held.put()), ZUtils::kSuccess);
    EXPECT_FALSE(held);
    expectColour(averageOf(material.get()), 0.5f, 0.5f, 0, 1);
    // The material held the only other reference to the map.
    EXPECT_EQ(ZTest::refCount(map.get()), 1u);
}

// Each case first sets a good blue map, then one that cannot be measured. A failing setColorMap is
// not a call without effect: the new map replaces the old one while the average remains blue, so
// the two then belong to different textures.
TEST(Material, AFirstLevelThatCannotBeReadKeepsTheMapAndTheOldAverage)
{
    struct Case {
        const char* name;
        bool levelSet;
        bool damaged;
        const char* message;
    };
    const Case cases[] = {
        {"no first level", false, false, "Could not create source on first level of texture"},
        {"an empty first level", true, false, "Could not create source on first level of texture"},
        {"a first level whose image data are damaged", true, true, "Could not decompress first level of texture"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ptr<HV::Material> material(HV::kMaterialClass);
        ASSERT_EQ(material->setColorMap(colourMap({{0, 0, 1, 1}}).get()), ZUtils::kSuccess);
        Ptr<ZRender::MipMapTexture> broken;
        if (c.levelSet) {
            std::vector<ZImageTools::Texel> texels;
            // The channels repeat every 7, 5 and 3 texels, so the row as a whole repeats after
            // 105. That gives compressed data well longer than the eight bytes that get flipped.
            // In the undamaged case the list stays empty, and so does the clip.
            for (int x = 0; c.damaged && x < 256; ++x)
                texels.push_back({float(x % 7) / 7, float(x % 5) / 5, float(x % 3) / 3, 1});
            broken = colourMap(texels, c.damaged);
        } else {
            // A texture on which no level was set at all, unlike the empty case, where level 0
            // exists but its clip has no bytes.
            ZRender::CMipMapTexture empty;
            broken = empty.get();
        }
        // Created after the good map was set, so the count covers the failing call alone.
        ZTest::LogRecorder log;
        EXPECT_TRUE(ZUtils::failed(material->setColorMap(broken.get())));
        EXPECT_EQ(log.count(c.message), 1u) << log.matching("");
        Ptr<ZRender::MipMapTexture> held;
        material->getColorMap(held.put());
        EXPECT_EQ(held.get(), broken.get());
        expectColour(averageOf(material.get()), 0, 0, 1, 1);
    }
}

TEST(Material, TheStoredFormKeepsEveryFieldAndTheStoredAverage)
{
    for (const ZUtils::UUID& codec : {ZIO::CBinaryCodec::kCLSID, ZIO::CXMLCodec::kCLSID}) {
        auto material = ZTest::make<HV::MaterialImpl>();
        // Neither 2.5 nor 0.25 needs rounding as a float, so exact comparison after the round trip
        // is justified in both codecs. The stretch also differs from the default of 1, so a field
        // that was not stored would show.
        material->setStretchScale(2.5f);
        material->setHeightScale(0.25f);
        material->setColorMap(colourMap({{0.2f, 0.4f, 0.6f, 1}}).get());
        material->setNormalAndHeightMap(colourMap({{0.5f, 0.5f, 1, 1}}).get());
        Ptr<ZIO::Persistent> copy = ZIOTest::roundTrip(material.get(), codec);
        ASSERT_TRUE(copy);
        Ptr<HV::Material> read;
        ASSERT_EQ(read.query(copy.get()), ZUtils::kSuccess);
        EXPECT_EQ(read->getStretchScale(), 2.5f);
        EXPECT_EQ(read->getHeightScale(), 0.25f);
        Ptr<ZRender::MipMapTexture> colour, normals;
        read->getColorMap(colour.put());
        read->getNormalAndHeightMap(normals.put());
        EXPECT_TRUE(colour && normals);
        ZMath::Vec4f average = averageOf(read.get());
        // The texels went through eight-bit storage, so one step of 1/255 is allowed: 0.2 is
        // stored as 51 and 0.6 as 153.
        EXPECT_NEAR(average.x, 0.2f, 1.0f / 255);
        EXPECT_NEAR(average.z, 0.6f, 1.0f / 255);
    }
}

TEST(MaterialBlendPack, SlotsZeroToThreeHoldMaterialsAndSlotFourIsRefused)
{
    Ptr<HV::MaterialBlendPack> pack(HV::kMaterialBlendPackClass);
    ASSERT_TRUE(pack);
    Ptr<HV::Material> materials[4];
    for (uint32_t slot = 0; slot < 4; ++slot) {
        materials[slot].create(HV::kMaterialClass);
        EXPECT_EQ(pack->setMaterial(slot, materials[slot].get()), ZUtils::kSuccess);
    }
    for (uint32_t slot = 0; slot < 4; ++slot) {
        Ptr<HV::Material> held;
        EXPECT_EQ(pack->getMaterial(slot, held.put()), ZUtils::kSuccess);
        EXPECT_EQ(held.get(), materials[slot].get());
    }
    // A plain pointer that owns nothing, used to see whether the refused call writes to its
    // output. It must not: an out-of-range slot leaves the caller's pointer as it was instead of
    // clearing it.
    HV::Material* untouched = materials[0].get();
    EXPECT_EQ(pack->getMaterial(4, &untouched), ZUtils::kInvalidData);
    EXPECT_EQ(untouched, materials[0].get());
    EXPECT_EQ(pack->setMaterial(4, materials[1].get()), ZUtils::kInvalidData);
    // A reference kept by the refused setMaterial would make this 3.
    EXPECT_EQ(ZTest::refCount(materials[1].get()), 2u); // the test's and slot 1's
}

TEST(MaterialBlends, BlendsAndPacksHoldTheirMapsAndDoNotMeasureMemory)
{
    Ptr<HV::MaterialBlend> blend(HV::kMaterialBlendClass);
    Ptr<HV::MaterialBlendPack> pack(HV::kMaterialBlendPackClass);
    ASSERT_TRUE(blend && pack);
    for (HV::MemoryUsage* usage :
         {static_cast<HV::MemoryUsage*>(blend.get()), static_cast<HV::MemoryUsage*>(pack.get())}) {
        // Starting from 7 shows that both outputs are zeroed even though the call answers
        // kNotImplemented, so a caller that adds them up gets nothing extra.
        uint32_t system = 7, video = 7;
        EXPECT_EQ(usage->getMemoryUsage(&system, &video), ZUtils::kNotImplemented);
        EXPECT_EQ(system, 0u);
        EXPECT_EQ(video, 0u);
    }
    Ptr<HV::Texture> map(HV::kSystemTextureClass);
    Ptr<HV::Material> material(HV::kMaterialClass);
    Ptr<HV::Texture> heldMap;
    Ptr<HV::Material> heldMaterial;
    // A new blend answers success with a null map; having no map is not an error.
    EXPECT_EQ(blend->getBlendMap(heldMap.put()), ZUtils::kSuccess);
    EXPECT_FALSE(heldMap);
    blend->setBlendMap(map.get());
    blend->setMaterial(material.get());
    pack->setBlendMap(map.get());
    blend->getBlendMap(heldMap.put());
    EXPECT_EQ(heldMap.get(), map.get());
    blend->getMaterial(heldMaterial.put());
    EXPECT_EQ(heldMaterial.get(), material.get());
    pack->getBlendMap(heldMap.put());
    EXPECT_EQ(heldMap.get(), map.get());
}

TEST(MaterialStore, AMissingNameAnswersOneAndAnEmptyEntryKeepsItsName)
{
    ZUtils::CSymbolManager symbols;
    const uint32_t sand = symbols->intern("materialStoreTestSand");
    Ptr<HV::MaterialStore> store(HV::kMaterialStoreClass);
    ASSERT_TRUE(store);
    Ptr<HV::Material> material(HV::kMaterialClass);
    HV::Material* untouched = material.get();
    // kFalse means the name is unknown, and the output is left alone. An entry that exists but is
    // empty answers kSuccess and writes null, as checked at the end, so callers need the result
    // code to tell the two apart.
    EXPECT_EQ(store->getMaterial(sand, &untouched), ZUtils::kFalse);
    EXPECT_EQ(untouched, material.get());

    EXPECT_EQ(store->setMaterial(sand, material.get()), ZUtils::kSuccess);
    // Setting null empties the entry without removing its name. The store's reference to the
    // material goes, which brings the count back to the test's own.
    EXPECT_EQ(store->setMaterial(sand, nullptr), ZUtils::kSuccess);
    EXPECT_EQ(ZTest::refCount(material.get()), 1u);
    EXPECT_EQ(store->getMaterial(sand, &untouched), ZUtils::kSuccess);
    EXPECT_EQ(untouched, nullptr);
}

TEST(MaterialStore, TheStoredFormKeepsEveryNameInAscendingOrder)
{
    ZUtils::CSymbolManager symbols;
    // Interned in the order rock, grass, snow, which fixes their identifiers and so the order
    // expected in the stored text.
    const uint32_t names[] = {symbols->intern("materialStoreTestRock"), symbols->intern("materialStoreTestGrass"),
                              symbols->intern("materialStoreTestSnow")};
    for (const ZUtils::UUID& codec : {ZIO::CBinaryCodec::kCLSID, ZIO::CXMLCodec::kCLSID}) {
        auto store = ZTest::make<HV::MaterialStoreImpl>();
        // Given in descending order; the last one empty.
        for (int i = 2; i >= 0; --i) {
            Ptr<HV::Material> material;
            if (i != 2) {
                material.create(HV::kMaterialClass);
                // Rock gets 2 and grass 3, both different from the default of 1, so materials that
                // were swapped or not read back would be noticed.
                material->setStretchScale(float(i + 2));
            }
            store->setMaterial(names[i], material.get());
        }
        std::string bytes;
        Ptr<ZIO::Persistent> copy = ZIOTest::roundTrip(store.get(), codec, &bytes);
        ASSERT_TRUE(copy);
        // The names are looked for as plain text, so the order is checked in the XML form alone;
        // the look-ups below cover both codecs.
        if (codec == ZIO::CXMLCodec::kCLSID) {
            const size_t rock = bytes.find("materialStoreTestRock"), grass = bytes.find("materialStoreTestGrass"),
                         snow = bytes.find("materialStoreTestSnow");
            // Checking snow is enough: npos is the largest size_t, so a missing rock or grass
            // would fail one of the comparisons that follow.
            ASSERT_NE(snow, std::string::npos);
            // Ascending by identifier: the order in which they were interned.
            EXPECT_LT(rock, grass);
            EXPECT_LT(grass, snow);
        }
        Ptr<HV::MaterialStore> read;
        ASSERT_EQ(read.query(copy.get()), ZUtils::kSuccess);
        for (int i = 0; i < 3; ++i) {
            Ptr<HV::Material> material;
            // kSuccess is expected for snow as well. Had its empty entry been dropped in storing,
            // the answer would be kFalse.
            EXPECT_EQ(read->getMaterial(names[i], material.put()), ZUtils::kSuccess);
            if (i == 2) {
                EXPECT_FALSE(material);
            } else {
                ASSERT_TRUE(material);
                EXPECT_EQ(material->getStretchScale(), float(i + 2));
            }
        }
    }
}

} // namespace
