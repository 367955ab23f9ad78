// The map compressor: a chunk's normal map or colour map compressed into DXT5 on the
// OpenGL device (the colour map as YCoCg) within the error the image tools' encoder
// makes on the same map; the source handed on with compressed maps off; its setters
// and its stored form.
#include <gtest/gtest.h>

#include <cmath>

#include "ChunkMapMade.h"
#include "CompressedMaps.h"
#include "DataCreatorsDrawing.h"
#include "MakerFields.h"
#include "MakerStore.h"
#include "MapCompressor.h"
#include "PlanetImpl.h"
#include "TextureMemory.h"
#include "planet/PlanetManager.h"
#include "planettest/StoredObject.h"
#include "zio/BinaryCodec.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"

namespace {

using HV::ChunkKey;
using PlanetTest::Texel;
using PlanetTest::Texels;
using ZUtils::Ptr;

// The side is eight DXT5 blocks of 4 x 4 texels, so no block is partly filled. It also keeps
// normalAt's alpha, x * 8, within a byte: the last column has 248.
constexpr uint32_t kMapSide = 32;
constexpr uint32_t kCompressedMapKey = 0x1000071;

// Some tests compare formats by pointer, so two calls with the same class id are expected to give
// the same object.
Ptr<ZImageTools::PixelFormat> format(const ZUtils::UUID& classId)
{
    return Ptr<ZImageTools::PixelFormat>(classId);
}

// Unit normals tilted two ways, stored as 0.5 n + 0.5, with a slope in alpha.
Texel normalAt(uint32_t x, uint32_t y)
{
    const double nx = std::sin(x * 0.3), ny = std::cos(y * 0.25) * 0.6, nz = 1.0;
    const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
    // Maps -1 to 0, 0 to 127.5 and so to 128 after rounding, and 1 to 255.
    auto byte = [](double v) { return uint8_t(std::lround((0.5 * v + 0.5) * 255)); };
    return {byte(nx / length), byte(ny / length), byte(nz / length), uint8_t(x * 8)};
}

// Fields of green and brown with a blue lake, opaque.
Texel colourAt(uint32_t x, uint32_t y)
{
    // The coordinates are unsigned, so x - 20 wraps left of the centre, but its square still comes
    // out right modulo 2^32: x = 18 gives 4. The lake is a disc of radius about 6.3 around (20,
    // 10).
    if ((x - 20) * (x - 20) + (y - 10) * (y - 10) < 40)
        return {30, 60, 170, 255};
    // No channel leaves its byte on a map of side 32: red ends at 60 + 93 = 153, green at 140 - 62
    // = 78, and blue stays between 40 and 59.
    return {uint8_t(60 + x * 3), uint8_t(140 - y * 2), uint8_t(40 + (x * y) % 20), 255};
}

class MapCompressorDrawing : public PlanetTest::DataCreatorsDrawing {
protected:
    MapCompressorDrawing()
    {
        EXPECT_EQ(planet->buildRootNodes(), ZUtils::kSuccess);
        planet->setChunkStore(ZUtils::make<PlanetTest::MakerStore>().get());
    }
    // A destructor's body runs before the members are destroyed, so the planet gives up its chunk
    // store while it is still whole.
    ~MapCompressorDrawing() override { planet->setChunkStore(nullptr); }
    void SetUp() override
    {
        DataCreatorsDrawing::SetUp();
        // The makers here have RGBA32UI as their prestructured format, which needs integer
        // textures. A skip in SetUp keeps the test's body from running.
        if (!sDevice->hasExtension("GL_EXT_texture_integer"))
            GTEST_SKIP() << "no integer textures on this GL";
    }

    static Ptr<HV::MapCompressorAsset> makeMaker(uint32_t textureType, uint32_t sourceName)
    {
        Ptr<HV::MapCompressorAsset> maker(HV::kMapCompressorAssetClass);
        EXPECT_TRUE(maker);
        maker->setSource(sourceName, HV::kChunkMapsCategory);
        maker->setDestination(kCompressedMapKey, HV::kChunkMapsCategory, HV::kVideoRenderTextureClass,
                              format(ZImageTools::kFormatDXT5).get());
        // A texel of RGBA32UI has 16 bytes, the size of a DXT5 block of 4 x 4 texels, so one texel
        // can carry a whole block.
        maker->setPrestructuredFormat(format(ZImageTools::kFormatRGBA32UI).get());
        maker->setTextureType(textureType);
        return maker;
    }

    Ptr<HV::PlanetImpl> planet = ZUtils::make<HV::PlanetImpl>(nullptr);
};

// The normal map's blocks hold its colour and alpha; the colour map's hold its colour
// as YCoCg. Both come back within the error of the image tools' encoder on the same
// form of the map.
TEST_F(MapCompressorDrawing, NormalAndColourMapsComeBackWithinTheFormatsError)
{
    const struct {
        const char* what;
        uint32_t textureType;
        uint32_t sourceName;
        Texel (*texel)(uint32_t, uint32_t);
        const char* picture;
    } cases[] = {{"a normal map", 0, HV::kNormalMapKey, normalAt, "map_compressor_normal_map.png"},
                 {"a colour map", 1, HV::kColourMapKey, colourAt, "map_compressor_colour_map.png"}};
    uint32_t x = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Ptr<HV::Texture> source = makeTexture(kMapSide, kMapSide, c.texel);
        source->setFlags(1);
        const Texels sourceTexels = texelsOf(source.get());
        // Each case has a chunk of its own, so the second does not meet the maps of the first.
        const ChunkKey key{1, 4, x++, 2};
        // makeChunkMap is given the planet and the key but not the source, which is reached
        // through the chunk filed here. The pointer holds that chunk for the whole round.
        const Ptr<HV::ChunkRuntime> chunk = PlanetTest::fileChunkMap(planet.get(), key, c.sourceName, source.get());
        // Taken once the source exists, so the difference below counts what the maker leaves
        // behind and not the source.
        const HV::TextureMemoryTotals before = HV::textureMemoryTotals();
        Ptr<HV::Texture> made;
        ASSERT_EQ(PlanetTest::makeChunkMap(planet.get(), makeMaker(c.textureType, c.sourceName).get(), key,
                                           kCompressedMapKey, made),
                  ZUtils::kSuccess);
        ASSERT_TRUE(made);
        Ptr<HV::CompressedVideoRenderTexture> compressed;
        EXPECT_EQ(compressed.query(made.get()), ZUtils::kSuccess);
        EXPECT_EQ(made->getSize(), std::make_pair(kMapSide, kMapSide)) << "the source's extent";
        EXPECT_EQ(*made->getChunkKey(), key);
        // The source's flag 1 is carried over and 4 is added to it.
        EXPECT_EQ(made->getFlags(), 5u);
        EXPECT_EQ(HV::textureMemoryTotals().videoCount, before.videoCount + 1) << "the blocks are gone";

        Ptr<ZDraw::TextureBase> device;
        ASSERT_EQ(made->getDrawTexture(device.put()), ZUtils::kSuccess);
        const Texels held = PlanetTest::texelsOfLevel(device.get());
        // These values suit the normal map, which is compared as it is held, alpha included. The
        // colour case replaces got and reference and leaves alpha out, its source being opaque
        // throughout.
        Texels got = held, want = sourceTexels, reference;
        uint32_t channels = 4;
        if (c.textureType == 0) {
            reference = PlanetTest::throughCPUCodec(sourceTexels, kMapSide);
        } else {
            got = PlanetTest::fromYCoCg(held);
            // The reference takes the same way into YCoCg and back, so the rounding of the
            // conversion is part of both errors.
            reference = PlanetTest::fromYCoCg(
                PlanetTest::throughCPUCodec(PlanetTest::toYCoCg(sourceTexels, kMapSide), kMapSide));
            channels = 3;
        }
        const PlanetTest::MapError error = PlanetTest::mapError(got, want, channels);
        const PlanetTest::MapError expected = PlanetTest::mapError(reference, want, channels);
        // DXT5 is lossy, so equal texels cannot be expected. The limit is the error of the other
        // encoder on the same map, with 4 more allowed for the largest and 0.5 for the mean.
        EXPECT_LE(error.largest, expected.largest + 4) << "the image tools' encoder errs by " << expected.largest;
        EXPECT_LE(error.mean, expected.mean + 0.5) << "the image tools' encoder errs by " << expected.mean;
        // A fixed limit besides the relative one, so that a poor reference cannot let a poor
        // result through.
        EXPECT_LE(error.mean, 6.0);
        writeSideBySide({sourceTexels, got}, kMapSide, 4, c.picture);
    }
}

TEST_F(MapCompressorDrawing, WithCompressedMapsOffTheSourceMapIsHandedOn)
{
    const Ptr<HV::PlanetManager> manager(HV::kPlanetManagerClass);
    ASSERT_TRUE(manager);
    // Between here and the switch back only EXPECT is used: a failed ASSERT would return before
    // compressed maps are on again.
    manager->setCompressMaps(false);
    Ptr<HV::Texture> source = makeTexture(kMapSide, kMapSide, colourAt);
    const ChunkKey key{1, 4, 7, 7};
    const Ptr<HV::ChunkRuntime> chunk = PlanetTest::fileChunkMap(planet.get(), key, HV::kColourMapKey, source.get());
    const HV::TextureMemoryTotals before = HV::textureMemoryTotals();
    Ptr<HV::Texture> made;
    EXPECT_EQ(
        PlanetTest::makeChunkMap(planet.get(), makeMaker(1, HV::kColourMapKey).get(), key, kCompressedMapKey, made),
        ZUtils::kSuccess);
    manager->setCompressMaps(true);
    // The same object is handed on, not a copy with the same texels.
    EXPECT_EQ(made.get(), source.get());
    EXPECT_EQ(HV::textureMemoryTotals().videoCount, before.videoCount) << "no compressed texture made";
}

// A maker whose only source is at index 1 (as stored data can hold it) compresses it;
// one whose source is in system memory fails and publishes nothing.
TEST_F(MapCompressorDrawing, TheFirstSourceSetIsCompressedAndOnlyInVideoMemory)
{
    Ptr<HV::Texture> videoSource = makeTexture(kMapSide, kMapSide, normalAt);
    Ptr<HV::Texture> systemSource(HV::kSystemTextureClass);
    // No texels are written, because this case is about where the texture lies and not about what
    // it holds.
    systemSource->initialise(kMapSide, kMapSide, format(ZImageTools::kFormatRGBA8).get());
    const struct {
        const char* what;
        HV::Texture* source;
        ZUtils::Result result;
    } cases[] = {{"in video memory", videoSource.get(), ZUtils::kSuccess},
                 {"in system memory", systemSource.get(), ZUtils::kFailure}};
    uint32_t x = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ChunkKey key{2, 4, x++, 9};
        const Ptr<HV::ChunkRuntime> chunk = PlanetTest::fileChunkMap(planet.get(), key, HV::kNormalMapKey, c.source);
        // The record is put together by hand, because it needs a source at index 1 and none at
        // index 0.
        HV::GPUMakerBase stored;
        stored.sources[1] = {HV::kNormalMapKey, HV::kChunkMapsCategory};
        stored.format = format(ZImageTools::kFormatDXT5);
        Ptr<ZImageTools::PixelFormat> words = format(ZImageTools::kFormatRGBA32UI);
        uint32_t name = kCompressedMapKey, category = HV::kChunkMapsCategory;
        const std::string bytes = ZIOTest::writeFields(ZIO::CBinaryCodec::kCLSID, [&](ZIO::Codec* codec) {
            // The layout of version 1: the prestructured format, then the fields of GPUMakerBase,
            // and no texture type at the end. A failure in the first part keeps the second from
            // being written.
            ZUtils::Result result = HV::codePixelFormat(codec, "prestructuredFormatType", words);
            return ZUtils::succeeded(result) ? stored.code(codec, name, category) : result;
        });
        auto maker = ZUtils::make<HV::MapCompressorImpl>();
        ASSERT_EQ(ZIOTest::readFields(ZIO::CBinaryCodec::kCLSID, bytes,
                                      [&](ZIO::Codec* codec) { return maker->persist(codec, 1); }),
                  ZUtils::kSuccess);
        // The gap has to survive loading, or the case would not show that the maker looks for the
        // first source there is instead of taking index 0.
        ASSERT_EQ(maker->getGPU().sources.count(0), 0u);
        Ptr<HV::Texture> made;
        EXPECT_EQ(PlanetTest::makeChunkMap(planet.get(), maker.get(), key, kCompressedMapKey, made), c.result);
        EXPECT_EQ(bool(made), ZUtils::succeeded(c.result));
    }
}

TEST(MapCompressor, TheTypeAndFormatMarkAStoredMakerModifiedOnlyWhenTheyChange)
{
    PlanetTest::StoredObject<HV::MapCompressorAsset> maker(HV::kMapCompressorAssetClass);
    ASSERT_TRUE(maker.stored);
    Ptr<ZImageTools::PixelFormat> words = format(ZImageTools::kFormatRGBA32UI);
    HV::MapCompressorAsset* m = maker.object.get();
    // The rows run on one maker and build on each other. The first 1 is a change because a new
    // maker has type 0, the second is not; the format counts as unchanged when the same object is
    // set again.
    PlanetTest::expectModifiedMarks(
        maker.stored.get(),
        {
            {"a colour map", [m] { m->setTextureType(1); }, true},
            {"a colour map again", [m] { m->setTextureType(1); }, false},
            {"a prestructured format", [m, &words] { m->setPrestructuredFormat(words.get()); }, true},
            {"the same format", [m, &words] { m->setPrestructuredFormat(words.get()); }, false},
            {"a source", [m] { m->setSource(HV::kColourMapKey, HV::kChunkMapsCategory); }, true},
        });
    EXPECT_EQ(maker->getTextureType(), 1u);
    Ptr<ZImageTools::PixelFormat> held;
    EXPECT_EQ(maker->getPrestructuredFormat(held.put()), ZUtils::kSuccess);
    EXPECT_EQ(held.get(), words.get());
    Ptr<HV::MapCompressorAsset> fresh(HV::kMapCompressorAssetClass);
    // The pointer still holds the format from the call above, so finding it empty afterwards shows
    // that a failed call leaves nothing of it behind.
    EXPECT_EQ(fresh->getPrestructuredFormat(held.put()), ZUtils::kFailure);
    EXPECT_FALSE(held);
}

// Version 2 stores the prestructured format first and the texture type last; data of
// version 1 have no type, and a maker read from them keeps its own.
TEST(MapCompressor, TheTextureTypeIsStoredFromVersionTwoOn)
{
    auto maker = ZUtils::make<HV::MapCompressorImpl>();
    maker->setSource(HV::kColourMapKey, HV::kChunkMapsCategory);
    maker->setDestination(kCompressedMapKey, HV::kChunkMapsCategory, ZUtils::UUID{},
                          format(ZImageTools::kFormatDXT5).get());
    maker->setPrestructuredFormat(format(ZImageTools::kFormatRGBA32UI).get());
    maker->setTextureType(1);
    ZIO::PersistentInfo info;
    maker->getPersistentInfo(&info);
    EXPECT_EQ(info.version, 2u);
    const std::string text =
        ZIOTest::writeFields(ZIO::CXMLCodec::kCLSID, [&](ZIO::Codec* codec) { return maker->persist(codec, 2); });
    const size_t prestructured = text.find("\"prestructuredFormatType\""), sources = text.find("<sources>"),
                 extent = text.find("\"destinationExtentY\""), type = text.find("\"textureType\"");
    // This has to come before the comparisons: a missing type would be npos, greater than the
    // extent's position, and the last one would pass.
    ASSERT_NE(type, std::string::npos) << text;
    EXPECT_LT(prestructured, sources);
    EXPECT_LT(extent, type);

    // The maker written has type 1 in both cases. Version 1 leaves the type out, so the copy keeps
    // the 0 of a new maker.
    const struct {
        uint32_t version;
        uint32_t typeRead;
    } cases[] = {{2, 1}, {1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        const std::string bytes = ZIOTest::writeFields(
            ZIO::CBinaryCodec::kCLSID, [&](ZIO::Codec* codec) { return maker->persist(codec, c.version); });
        auto copy = ZUtils::make<HV::MapCompressorImpl>();
        ASSERT_EQ(ZIOTest::readFields(ZIO::CBinaryCodec::kCLSID, bytes,
                                      [&](ZIO::Codec* codec) { return copy->persist(codec, c.version); }),
                  ZUtils::kSuccess);
        EXPECT_EQ(copy->getTextureType(), c.typeRead);
        Ptr<ZImageTools::PixelFormat> held;
        EXPECT_EQ(copy->getPrestructuredFormat(held.put()), ZUtils::kSuccess);
        EXPECT_EQ(held.get(), format(ZImageTools::kFormatRGBA32UI).get());
        EXPECT_EQ(copy->getGPU().format.get(), format(ZImageTools::kFormatDXT5).get());
        const auto task = ZUtils::make<HV::MapCompressorTask>(copy.get(), nullptr);
        // The type read decides the shader, so the colour map maker stored as version 1 comes back
        // with the shader for normal maps.
        EXPECT_STREQ(task->getShaderName(),
                     c.typeRead == 0 ? "up-compress-normalmap-dxt5" : "up-compress-colourmap-ycocg-dxt5");
    }
}

} // namespace
