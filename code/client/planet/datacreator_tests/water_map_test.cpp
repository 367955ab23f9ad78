// The water map maker: water where a chunk's material type map holds type 0, drawn on
// the OpenGL device into a texture of the maker's class, and its stored form.
#include <gtest/gtest.h>

#include "ChunkMapMade.h"
#include "DataCreatorsDrawing.h"
#include "MakerStore.h"
#include "PlanetImpl.h"
#include "WaterMapMaker.h"
#include "zio/BinaryCodec.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"

namespace {

using HV::ChunkKey;
using PlanetTest::Texel;
using ZUtils::Ptr;

// Draws a water map from a small type map with a known pattern and compares every texel, then
// writes a maker through the XML and binary codecs and reads the binary form back. The drawing
// test files its type map in a chunk of the fixture's planet, which needs its root nodes and a
// chunk store beforehand, and then runs the maker for the same key. The storage test needs neither
// planet nor device.
constexpr uint32_t kWaterSide = 8;
constexpr uint32_t kWaterMapKey = 0x1000075;

uint8_t typeAt(uint32_t x, uint32_t y)
{
    // Type 0 falls where x and y leave the same remainder by 3, as at (0,0), (3,0) and (1,1). Row
    // 0 reads 0, 1, 2, 0 and row 1 reads 2, 0, 1, 2, so a shift by one texel or a mirrored row
    // would show.
    return uint8_t((x + 2 * y) % 3);
}

class WaterMapDrawing : public PlanetTest::DataCreatorsDrawing {
protected:
    WaterMapDrawing()
    {
        EXPECT_EQ(planet->buildRootNodes(), ZUtils::kSuccess);
        planet->setChunkStore(ZUtils::make<PlanetTest::MakerStore>().get());
    }
    // Runs before the planet member is released and before the base fixture is torn down.
    ~WaterMapDrawing() override { planet->setChunkStore(nullptr); }

    Ptr<HV::PlanetImpl> planet = ZUtils::make<HV::PlanetImpl>(nullptr);
};

TEST_F(WaterMapDrawing, TypeZeroIsWaterInATextureOfTheMakersClassInVideoMemoryOnly)
{
    // Only the class differs between the cases.
    const struct {
        const char* what;
        ZUtils::UUID textureClass;
        ZUtils::Result result;
    } cases[] = {{"a render texture", HV::kVideoRenderTextureClass, ZUtils::kSuccess},
                 {"a texture in system memory", HV::kSystemTextureClass, ZUtils::kFailure},
                 {"no class set", ZUtils::UUID{}, ZUtils::kFailure}};
    uint32_t x0 = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Ptr<HV::Texture> types = makeTexture(kWaterSide, kWaterSide, [](uint32_t x, uint32_t y) {
            // The type is a raw byte in the red channel; the other channels carry no type.
            return Texel{typeAt(x, y), 0, 0, 255};
        });
        // A new x for each case keeps an earlier case's maps out of this one.
        const ChunkKey key{2, 3, x0++, 5};
        const Ptr<HV::ChunkRuntime> chunk = PlanetTest::fileChunkMap(planet.get(), key, HV::kTypeMapKey, types.get());
        Ptr<HV::WaterMapMakerAsset> maker(HV::kWaterMapMakerAssetClass);
        ASSERT_TRUE(maker);
        ASSERT_EQ(maker->setSource(HV::kTypeMapKey, HV::kChunkMapsCategory), ZUtils::kSuccess);
        // The setter accepts all three classes, even the zero one; an unsuitable class is refused
        // only when the map is made.
        ASSERT_EQ(maker->setDestination(kWaterMapKey, HV::kChunkMapsCategory, c.textureClass,
                                        Ptr<ZImageTools::PixelFormat>(ZImageTools::kFormatRGBA8).get()),
                  ZUtils::kSuccess);
        Ptr<HV::Texture> water;
        EXPECT_EQ(PlanetTest::makeChunkMap(planet.get(), maker.get(), key, kWaterMapKey, water), c.result);
        if (ZUtils::failed(c.result)) {
            EXPECT_FALSE(water) << "nothing published";
            continue;
        }
        ASSERT_TRUE(water);
        const std::vector<Texel> texels = texelsOf(water.get());
        for (uint32_t y = 0; y < kWaterSide; ++y)
            for (uint32_t x = 0; x < kWaterSide; ++x) {
                // Water is 255 in all four channels, alpha included, and types 1 and 2 both give
                // 0.
                const uint8_t expected = typeAt(x, y) == 0 ? 255 : 0;
                EXPECT_EQ(texels[y * kWaterSide + x], (Texel{expected, expected, expected, expected}))
                    << x << ", " << y;
            }
    }
}

TEST(WaterMapMaker, TheDestinationClassIsStoredLast)
{
    auto maker = ZUtils::make<HV::WaterMapMakerImpl>();
    ASSERT_EQ(maker->setSource(HV::kTypeMapKey, HV::kChunkMapsCategory), ZUtils::kSuccess);
    ASSERT_EQ(maker->setDestination(kWaterMapKey, HV::kChunkMapsCategory, HV::kVideoRenderTextureClass, nullptr),
              ZUtils::kSuccess);
    const std::string text =
        ZIOTest::writeFields(ZIO::CXMLCodec::kCLSID, [&](ZIO::Codec* codec) { return maker->persist(codec, 1); });
    // The quotes are part of the search, so a longer field name containing these words can't
    // match.
    const size_t extent = text.find("\"destinationExtentY\""), clsid = text.find("\"destinationCLSID\"");
    ASSERT_NE(extent, std::string::npos) << text;
    ASSERT_NE(clsid, std::string::npos) << text;
    // If the sources were absent, find would return npos, the largest value, and this would fail
    // too.
    EXPECT_LT(text.find("<sources>"), extent);
    EXPECT_LT(extent, clsid);

    auto copy = ZUtils::make<HV::WaterMapMakerImpl>();
    // Shows that a new maker starts with no class, so the class found after reading must come from
    // the stored bytes.
    EXPECT_EQ(copy->getTextureClass(), ZUtils::UUID{});
    const std::string bytes =
        ZIOTest::writeFields(ZIO::CBinaryCodec::kCLSID, [&](ZIO::Codec* codec) { return maker->persist(codec, 1); });
    // The same persist call reads or writes depending on the codec, so both directions must pass
    // the same second argument.
    ASSERT_EQ(ZIOTest::readFields(ZIO::CBinaryCodec::kCLSID, bytes,
                                  [&](ZIO::Codec* codec) { return copy->persist(codec, 1); }),
              ZUtils::kSuccess);
    EXPECT_EQ(copy->getTextureClass(), HV::kVideoRenderTextureClass);
    // The count is asserted first, as the next line takes element 0.
    ASSERT_EQ(copy->getGPU().sources.size(), 1u);
    EXPECT_EQ(copy->getGPU().sources.at(0).name, HV::kTypeMapKey);
}

} // namespace
