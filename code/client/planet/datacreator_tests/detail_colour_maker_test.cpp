// The detail colour maker and the colour modifier: the phases their sources choose,
// their stored forms, the parameters they hand the draw device (read from a recording
// device), and a chunk's detail colour drawn on OpenGL offscreen, read back and
// compared with the same colouring computed on the processor.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "CachedClips.h"
#include "ChunkAssetMaking.h"
#include "ChunkRuntimeImpl.h"
#include "DataCreatorsDrawing.h"
#include "DetailColourMaker.h"
#include "GPUColourModifier.h"
#include "PlanetImpl.h"
#include "PlanetManagerImpl.h"
#include "ReadyAsset.h"
#include "StoredFieldOrder.h"
#include "planet/DetailMaterials.h"
#include "planet/FixedSymbols.h"
#include "planet/PlanetFirstExtrapolatedMap.h"
#include "planet/PlanetManager.h"
#include "planet/PlanetTextureCache.h"
#include "planettest/DetailStates.h"
#include "zdrawnull/ForwardingRenderer.h"
#include "zio/BinaryCodec.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"

namespace {

using HV::AssetId;
using HV::ChunkKey;
using PlanetTest::Texel;
using ZMath::Matrix4f;
using ZMath::Vec4f;
using ZUtils::Ptr;

// Checks how a chunk's detail colour is made, from the parts to the whole: phase names and stored
// forms need no drawing, the shader parameters are read from a recording renderer, and the last
// suites draw a chunk and compare its texels with a processor version of the blend. The drawing
// tests put the source maps into a chunk as ready assets, name them to the maker by index and id,
// and wait for the made texture. The planet's displacement range, radius, colour and detail
// settings steer the result, so they are set before a maker runs. Display switches changed on the
// planet manager are put back when a test ends.
constexpr uint32_t kDetailCategory = HV::kChunkMapsCategory, kDetailName = HV::kNormalMapKey;
// The source maps and the made map share one category, so within a chunk only their names tell
// them apart.
constexpr AssetId kColourMap{HV::kColourMapKey, kDetailCategory}, kTypeMap{HV::kTypeMapKey, kDetailCategory},
    kHeightMap{HV::kHeightMapKey, kDetailCategory};

TEST(DetailColourMaker, ThePhaseNamesTheMapsTheChunkLacks)
{
    // All eight combinations are listed. Absent maps are named in the fixed order colour, height,
    // type: with only the height map present the name ends in "-no-colourmap-no-typemap".
    const struct {
        bool colour, height, type;
        const char* phase;
    } cases[] = {
        {true, true, true, "up-detail-colour"},
        {true, true, false, "up-detail-colour-no-typemap"},
        {true, false, true, "up-detail-colour-no-heightmap"},
        {true, false, false, "up-detail-colour-no-heightmap-no-typemap"},
        {false, true, true, "up-detail-colour-no-colourmap"},
        {false, true, false, "up-detail-colour-no-colourmap-no-typemap"},
        {false, false, true, "up-detail-colour-no-colourmap-no-heightmap"},
        {false, false, false, "up-detail-colour-no-colourmap-no-heightmap-no-typemap"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(HV::DetailColourMakerTask::phaseName(c.colour, c.height, c.type), c.phase);
}

TEST(DetailColourMaker, TheStoredFormKeepsSourcesDestinationFormatAndExtent)
{
    auto maker = ZUtils::make<HV::DetailColourMakerImpl>();
    // The indices are set out of order and with a gap at 1, so the copy read back below must take
    // each index from the stored key and not from the entry's position.
    ASSERT_EQ(maker->setSource(2, kHeightMap), ZUtils::kSuccess);
    ASSERT_EQ(maker->setSource(0, kColourMap), ZUtils::kSuccess);
    ASSERT_EQ(maker->setDestination({kDetailName, kDetailCategory}, nullptr, 64, 32), ZUtils::kSuccess);
    const auto write = [&](ZIO::Codec* codec) { return maker->persist(codec, 1); };
    const std::string text = ZIOTest::writeFields(ZIO::CXMLCodec::kCLSID, write);
    size_t at = text.find("<sources>");
    // One count, then key, name and category for each of the two sources, then the destination's
    // name and category, its format and its extent.
    for (const char* field : {"size", "key", "name", "category", "key", "name", "category", "name", "category",
                              "destinationFormatType", "destinationExtentX", "destinationExtentY"}) {
        // The search resumes at the previous match without stepping past it. That works because no
        // two neighbouring names in the list are equal; a name listed twice in a row would match
        // the same field again.
        at = text.find(std::string("name=\"") + field + "\"", at);
        ASSERT_NE(at, std::string::npos) << field << " in order in " << text;
    }
    EXPECT_NE(text.find("00000000-0000-0000-0000-000000000000"), std::string::npos) << "no format: the null id";
    const std::string bytes = ZIOTest::writeFields(ZIO::CBinaryCodec::kCLSID, write);

    // A fresh maker, and one holding another source and a format: the sources are
    // replaced, a null format id leaves the held format.
    Ptr<ZImageTools::PixelFormat> held(ZImageTools::kFormatRGBA8);
    for (bool holding : {false, true}) {
        SCOPED_TRACE(holding);
        auto copy = ZUtils::make<HV::DetailColourMakerImpl>();
        if (holding) {
            copy->setSource(5, kTypeMap);
            copy->setDestination({1, 2}, held.get(), 8, 8);
        }
        ASSERT_EQ(ZIOTest::readFields(ZIO::CBinaryCodec::kCLSID, bytes,
                                      [&](ZIO::Codec* codec) { return copy->persist(codec, 1); }),
                  ZUtils::kSuccess);
        const std::map<uint32_t, AssetId> expected{{0, kColourMap}, {2, kHeightMap}};
        EXPECT_EQ(copy->gpu().sources, expected);
        EXPECT_EQ(copy->destination(), (AssetId{kDetailName, kDetailCategory}));
        EXPECT_EQ(copy->gpu().format.get(), holding ? held.get() : nullptr);
        EXPECT_EQ(std::make_pair(copy->gpu().width, copy->gpu().height), std::make_pair(64u, 32u));
    }

    ZTest::LogRecorder log;
    // The same bytes are offered as version 2: the call must fail, log the refusal once and leave
    // the maker without sources.
    auto other = ZUtils::make<HV::DetailColourMakerImpl>();
    EXPECT_EQ(ZIOTest::readFields(ZIO::CBinaryCodec::kCLSID, bytes,
                                  [&](ZIO::Codec* codec) { return other->persist(codec, 2); }),
              ZUtils::kFailure);
    EXPECT_EQ(log.count("Version not supported"), 1u);
    EXPECT_TRUE(other->gpu().sources.empty()) << "nothing read";
}

TEST(ColourModifier, ThePhaseNamesTheMapsTheChunkLacks)
{
    // There is no column for a colour map, because this pass is blended over a scaled copy of an
    // ancestor's map that already supplies the base colour.
    const struct {
        bool height, type;
        const char* phase;
    } cases[] = {
        {true, true, "up-detail-colour-blended"},
        {true, false, "up-detail-colour-blended-no-typemap"},
        {false, true, "up-detail-colour-blended-no-heightmap"},
        {false, false, "up-detail-colour-blended-no-heightmap-no-typemap"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(HV::GPUColourModifier::phaseName(c.height, c.type), c.phase);
}

TEST(ColourModifier, TheStoredFormAddsTheModifyListAndTheSourcesToTheExtrapolators)
{
    auto maker = ZUtils::make<HV::GPUColourModifierMakerImpl>();
    maker->setDestination(kDetailName, kDetailCategory, 0, HV::kVideoRenderTextureClass, nullptr);
    ASSERT_EQ(maker->setSource(1, kHeightMap), ZUtils::kSuccess);
    EXPECT_EQ(maker->setSource(1, kTypeMap), ZUtils::kFailure) << "an index holds one source";
    ASSERT_EQ(maker->setSource(0, kTypeMap), ZUtils::kSuccess);
    ASSERT_EQ(maker->addModifyChunk({2, 5, 3, 7}), ZUtils::kSuccess);
    // The same chunk is added a second time. The call succeeds but adds no entry, which is why the
    // stored modify list is expected to have size 1.
    ASSERT_EQ(maker->addModifyChunk({2, 5, 3, 7}), ZUtils::kSuccess);
    const auto write = [&](ZIO::Codec* codec) { return maker->persist(codec, 1); };
    const std::string text = ZIOTest::writeFields(ZIO::CXMLCodec::kCLSID, write);
    ASSERT_TRUE(PlanetTest::fieldsInOrder(text, {"name=\"clipStore\"", "name=\"destinationFormatType\"",
                                                 "name=\"gradTex\"", "<modifyList>", "name=\"size\">1<",
                                                 "name=\"y\">7<", "</modifyList>", "<sources>", "name=\"size\">2<"}));
    auto copy = ZUtils::make<HV::GPUColourModifierMakerImpl>();
    ASSERT_EQ(
        ZIOTest::rewrite(ZIO::CBinaryCodec::kCLSID, write, [&](ZIO::Codec* codec) { return copy->persist(codec, 1); }),
        ZUtils::kSuccess);
    const std::map<uint32_t, AssetId> sources{{0, kTypeMap}, {1, kHeightMap}};
    EXPECT_EQ(copy->getSources(), sources);
    EXPECT_EQ(copy->getDestinationName(), kDetailName);
    // A listed chunk covers itself and its descendants. The level-7 key (13, 29) is two levels
    // below the listed (3, 7), since 13 / 4 = 3 and 29 / 4 = 7 rounded down. The listed chunk's
    // parent, (1, 3) at level 4, is not covered, nor is its neighbour at y = 6 or the same place
    // in group 1.
    const struct {
        ChunkKey key;
        bool modified;
    } keys[] = {{{2, 5, 3, 7}, true},
                {{2, 7, 13, 29}, true},
                {{2, 4, 1, 3}, false},
                {{2, 5, 3, 6}, false},
                {{1, 5, 3, 7}, false}};
    for (const auto& k : keys)
        EXPECT_EQ(copy->isChunkModified(k.key), k.modified) << k.key.level << " " << k.key.x << " " << k.key.y;
}

// A planet whose groups have a matrix made from their number.
class GroupMatrixPlanet final : public HV::PlanetImpl {
public:
    GroupMatrixPlanet() : PlanetImpl(nullptr) { HV::PlanetManagerImpl::unregisterPlanet(this); }
    ZUtils::Result getGroupMatrix(uint32_t group, Matrix4f* out) override
    {
        *out = groupMatrix(group);
        return ZUtils::kSuccess;
    }
    // A quarter turn about z with a translation of (g, 2g, 0); for group 3 the last row is (3, 6,
    // 0, 1). It differs for each group, from its own transpose and from the identity, so a mix-up
    // of any of these shows in the comparison.
    static Matrix4f groupMatrix(uint32_t group)
    {
        const float g = float(group);
        return Matrix4f(Vec4f(0.0f, 1.0f, 0.0f, 0.0f), Vec4f(-1.0f, 0.0f, 0.0f, 0.0f), Vec4f(0.0f, 0.0f, 1.0f, 0.0f),
                        Vec4f(g, 2.0f * g, 0.0f, 1.0f));
    }
};

// Keeps the typed states set on it; state blocks go to the null device inside, where
// the detail states are declared.
class StateRecorder final : public ZDraw::ForwardingRenderer<ZDraw::Renderer> {
public:
    using ForwardingRenderer::ForwardingRenderer;
    ZUtils::Result setState(uint32_t id, uint32_t, int32_t value) override { return keep(id, float(value)); }
    ZUtils::Result setState(uint32_t id, uint32_t, float value) override { return keep(id, value); }
    // The whole vector is kept in vectors; scalars gets its x component alone, so a test has to
    // read vector states from vectors.
    ZUtils::Result setState(uint32_t id, uint32_t, const Vec4f& value) override
    {
        vectors[id] = value;
        return keep(id, value.x);
    }
    // The value is kept in matrices. The 0 left in scalars is just a placeholder and tells nothing
    // about the matrix.
    ZUtils::Result setState(uint32_t id, uint32_t, const Matrix4f& value) override
    {
        matrices[id] = value;
        return keep(id, 0.0f);
    }
    using ForwardingRenderer::setState;

    // The typed overloads above all end here, so ids has one entry for each call, repeats
    // included, and an empty ids shows that none of them ran. Integers are stored as float, which
    // is exact for the small values compared in these tests.
    ZUtils::Result keep(uint32_t id, float value)
    {
        ids.push_back(id);
        scalars[id] = value;
        return ZUtils::kSuccess;
    }

    std::vector<uint32_t> ids;
    // The maps hold the last value set for an id; earlier values are overwritten.
    std::map<uint32_t, float> scalars;
    std::map<uint32_t, Vec4f> vectors;
    std::map<uint32_t, Matrix4f> matrices;
};

// Hands a chunk's parameters to a recorder in place of a drawing device, so the tests can compare
// the values by state id without a shader.
class DetailColourParametersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Ptr<ZDraw::Renderer> inner;
        ASSERT_EQ(ZDraw::createNullRenderer(inner.put()), ZUtils::kSuccess);
        ASSERT_EQ(PlanetTest::declareDetailStates(inner.get()), ZUtils::kSuccess);
        renderer = ZUtils::make<StateRecorder>(inner.get());
        planet->setDisplacementRange(6000.0f, 6100.0f);
        // The base radius is a fraction of the displacement range: 6000 + 0.5 * (6100 - 6000) =
        // 6050, the radius that the height range test starts from.
        planet->setBaseRadius(0.5f);
        planet->setColor(0.25f, 0.5f, 0.75f);
        planet->setDetailSettings(Ptr<HV::PlanetDetailSettings>(HV::kPlanetDetailSettingsClass).get());
    }
    void TearDown() override
    {
        // The switches sit on the planet manager and not on the fixture's own planet, so they are
        // turned off here to keep them from reaching a later test in the same process.
        manager->setDisplayDetailNoiseGradient(false);
        manager->setDisplayDetailNoise(false);
    }

    // Each call makes a new chunk but records into the same renderer, so values from an earlier
    // call stay in its maps. A test that expects a state not to be set must clear them first.
    ZUtils::Result set(const ChunkKey& key, HV::Texture* heightMap)
    {
        auto chunk = ZUtils::make<HV::ChunkRuntimeImpl>(planet.get(), key, 0u, nullptr);
        return HV::DetailColourParameters::of(planet.get()).set(chunk.get(), heightMap, renderer.get());
    }

    Ptr<GroupMatrixPlanet> planet = ZUtils::make<GroupMatrixPlanet>();
    Ptr<HV::PlanetManager> manager{HV::kPlanetManagerClass};
    Ptr<StateRecorder> renderer;
};

// The program reads the chunk's place in its group and none of the base triangles: those
// are not set (an undeclared parameter is the device's error).
TEST_F(DetailColourParametersTest, BelowTheLevelLimitTheGroupsFaceAndTheChunksPlaceInItAreSet)
{
    const uint32_t triangles[] = {HV::kPlanetBaseTriangleCoordinates, HV::kPlanetBaseTriangleEdges,
                                  HV::kPlanetBaseTriangleCornersA, HV::kPlanetBaseTriangleCornersB};
    // Level 8 is just below the limit of 9 asserted at the end, 9 is the limit itself and 12 is
    // past it, so the strict comparison is tested on both sides of its edge.
    for (uint32_t level : {8u, 9u, 12u}) {
        SCOPED_TRACE(level);
        // Without this the chunk-to-group matrix recorded at level 8 would still be counted at
        // levels 9 and 12, where none may be set.
        renderer->matrices.clear();
        ASSERT_EQ(set({3, level, 1, 2}, nullptr), ZUtils::kSuccess);
        const bool below = level < planet->getLevelLimit();
        const Matrix4f face = below ? GroupMatrixPlanet::groupMatrix(3) : Matrix4f::identity;
        for (unsigned row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column)
                EXPECT_EQ(renderer->matrices[HV::kFaceMatrixState][row][column], face[row][column]);
        EXPECT_EQ(renderer->scalars[HV::kPlanetFaceIsIdentityState], below ? 0.0f : 1.0f);
        // Absence is tested with count, because the [] operator of a map would insert an entry and
        // make the id look set afterwards.
        EXPECT_EQ(renderer->matrices.count(HV::kPlanetChunkToGroupMatrix), below ? 1u : 0u);
        for (uint32_t id : triangles)
            EXPECT_EQ(renderer->matrices.count(id), 0u) << std::hex << id;
        // The scale is 2 to the power of the level: 256 at level 8 and 4096 at level 12.
        EXPECT_EQ(renderer->scalars[HV::kPlanetLevelScaleState], std::ldexp(1.0f, int(level)));
        EXPECT_EQ(renderer->scalars[HV::kPlanetChunkEdgeLengthState], planet->getChunkEdgeLength(3, level));
    }
    EXPECT_EQ(planet->getLevelLimit(), 9u);
}

TEST_F(DetailColourParametersTest, TheHeightRangeIsTheMapsInMetresFromTheCentreOrTheDisplacementRange)
{
    const float radius = planet->getRadius();
    ASSERT_EQ(radius, 6050.0f);
    Ptr<HV::Texture> ranged(HV::kSystemTextureClass), unranged(HV::kSystemTextureClass);
    Ptr<ZImageTools::PixelFormat> format(ZImageTools::kFormatRGBA8);
    ranged->initialise(1, 1, format.get());
    unranged->initialise(1, 1, format.get());
    // Heights are in millimetres relative to the radius. With a radius of 6050 m, -5000 and 12000
    // become distances of 6045 m and 6062 m from the centre.
    ranged->setHeightRange(-5000, 12000);
    // A map without a height range and no map at all must give the same fallback, the displacement
    // range, whose ends are already distances from the centre and get no radius added.
    const struct {
        HV::Texture* map;
        Vec4f expected;
    } cases[] = {
        {ranged.get(), Vec4f(radius - 5.0f, radius + 12.0f, 0.0f, 0.0f)},
        {unranged.get(), Vec4f(6000.0f, 6100.0f, 0.0f, 0.0f)},
        {nullptr, Vec4f(6000.0f, 6100.0f, 0.0f, 0.0f)},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(set({0, 10, 0, 0}, c.map), ZUtils::kSuccess);
        EXPECT_EQ(renderer->vectors[HV::kHeightRangeState], c.expected);
        // The displacement range, colour and radius are handed over unchanged in all three cases;
        // only the height range depends on the map.
        EXPECT_EQ(renderer->vectors[HV::kPlanetDisplacementRangeState], Vec4f(6000.0f, 6100.0f, 0.0f, 0.0f));
        EXPECT_EQ(renderer->vectors[HV::kPlanetColourState], Vec4f(0.25f, 0.5f, 0.75f, 1.0f));
        EXPECT_EQ(renderer->scalars[HV::kPlanetRadiusState], radius);
    }
}

TEST_F(DetailColourParametersTest, TheViewSwitchesAreTheManagersDetailNoiseDisplays)
{
    // Each switch is turned on alone, so an exchange of A and B would show.
    const struct {
        bool gradient, noise;
    } cases[] = {{false, false}, {true, false}, {false, true}};
    for (const auto& c : cases) {
        manager->setDisplayDetailNoiseGradient(c.gradient);
        manager->setDisplayDetailNoise(c.noise);
        ASSERT_EQ(set({0, 10, 0, 0}, nullptr), ZUtils::kSuccess);
        EXPECT_EQ(renderer->scalars[HV::kPlanetViewSwitchAState], c.gradient ? 1.0f : 0.0f);
        EXPECT_EQ(renderer->scalars[HV::kPlanetViewSwitchBState], c.noise ? 1.0f : 0.0f);
    }
}

TEST_F(DetailColourParametersTest, WithoutDetailSettingsNothingIsSet)
{
    planet->setDetailSettings(nullptr);
    // The settings are needed before the first state is set: the call fails with nothing recorded,
    // so the device is not left with half of a chunk's parameters.
    EXPECT_EQ(set({0, 3, 0, 0}, nullptr), ZUtils::kFailure);
    EXPECT_TRUE(renderer->ids.empty());
}

// Maps of 16 x 16 texels: the colour map varies along x and y, the type map holds
// type 5 on the left half and 7 on the right, the heights climb along y through
// -50 m to 50 m about the planet's radius.
constexpr uint32_t kDetailSide = 16;
// In millimetres, as setHeightRange takes them; detailOnTheProcessor divides by 1000 to compare
// altitudes with the bands in metres.
constexpr int64_t kLowest = -50000, kHighest = 50000;

Texel colourTexel(uint32_t x, uint32_t y)
{
    return {uint8_t(x * 16), uint8_t(y * 16), 128, 255};
}
// The red byte is the type number itself, 5 or 7, and not a fraction of 255; detailOnTheProcessor
// compares it as an integer.
Texel typeTexel(uint32_t x, uint32_t)
{
    return {uint8_t(x < kDetailSide / 2 ? 5 : 7), 0, 0, 255};
}
// The factor 17 makes the last row 15 * 17 = 255, so the 16 rows span the height range from its
// lowest to its highest value.
Texel heightTexel(uint32_t, uint32_t y)
{
    return {uint8_t(y * 17), 0, 0, 255};
}

// Type 5: half red from 0.5 m to 40 m; type 7: blue from -100 m to -12 m.
Ptr<HV::PlanetDetailSettings> detailSettings()
{
    Ptr<HV::PlanetDetailSettings> settings(HV::kPlanetDetailSettingsClass);
    // A colour's alpha is its blend weight. detailOnTheProcessor repeats these types, ranges,
    // colours and weights by hand, so a change here has to be made there too.
    const struct {
        int32_t type;
        float range[3];
        Vec4f colour;
    } materials[] = {{5, {0.5f, 40.0f, 0.0f}, Vec4f(1.0f, 0.0f, 0.0f, 0.5f)},
                     {7, {-100.0f, -12.0f, 0.0f}, Vec4f(0.0f, 0.0f, 1.0f, 1.0f)}};
    const float extent[3] = {1.0f, 1.0f, 1.0f};
    for (const auto& m : materials) {
        Ptr<HV::PlanetDetailMaterial> material(HV::kPlanetDetailMaterialClass);
        material->setTypeId(m.type);
        EXPECT_EQ(material->addBand(m.range, m.colour, nullptr, extent), ZUtils::kSuccess);
        EXPECT_EQ(settings->addMaterial(material.get()), ZUtils::kSuccess);
    }
    return settings;
}

// The detail colour of a texel, with or without the colour map (else the planet's
// colour), the radius in metres.
Texel detailOnTheProcessor(uint32_t x, uint32_t y, bool colourMap, const Vec4f& planetColour)
{
    const Texel c = colourTexel(x, y);
    float base[3] = {c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f};
    if (!colourMap)
        base[0] = planetColour.x, base[1] = planetColour.y, base[2] = planetColour.z;
    // Row y lies at -50 + 100 * 17y / 255 metres, about 6.67 m a row: row 0 at -50 m, row 6 at -10
    // m, row 8 at 3.3 m and row 15 at 50 m.
    const float altitude = float(kLowest + (kHighest - kLowest) * heightTexel(x, y)[0] / 255.0) / 1000.0f;
    const int type = typeTexel(x, y)[0];
    float detail[3] = {0.0f, 0.0f, 0.0f}, weight = 0.0f;
    // Type 5 shows in rows 8 to 13 (3.3 m to 36.7 m) and type 7 in rows 0 to 5 (-50 m to -16.7 m),
    // so both halves of the map have rows with and without detail. No row comes closer than about
    // 2 m to the edge of its type's band, which keeps small rounding differences on the device
    // from moving a row in or out.
    if (type == 5 && altitude >= 0.5f && altitude <= 40.0f)
        detail[0] = 1.0f, weight = 0.5f;
    if (type == 7 && altitude >= -100.0f && altitude <= -12.0f)
        detail[2] = 1.0f, weight = 1.0f;
    Texel out{0, 0, 0, 255};
    // Each channel moves from the base towards the detail colour by the weight. Texel (3, 10) is
    // of type 5 at about 16.7 m: its green 160 and blue 128 go half way to 0 and become 80 and 64.
    // With weight 0 the base stays, and with weight 1 it is replaced.
    for (int i = 0; i < 3; ++i)
        out[i] = uint8_t(std::lround((base[i] + (detail[i] - base[i]) * weight) * 255.0f));
    return out;
}

class DetailColourOnTheDevice : public PlanetTest::DataCreatorsDrawing {
protected:
    void SetUp() override
    {
        DataCreatorsDrawing::SetUp();
        // With the base radius of 0.5 the radius is 900 + 0.5 * 200 = 1000 m, so the maps' heights
        // of -50 m to 50 m stay inside the displacement range.
        planet->setDisplacementRange(900.0f, 1100.0f);
        planet->setBaseRadius(0.5f);
        planet->setColor(0.2f, 0.6f, 0.4f);
    }

    // The made map of a level-10 chunk whose sources are the given maps; its result.
    ZUtils::Result make(const std::vector<std::pair<uint32_t, AssetId>>& sources, Ptr<HV::Texture>& made)
    {
        auto chunk = ZUtils::make<HV::ChunkRuntimeImpl>(planet.get(), ChunkKey{1, 10, 4, 5}, 0u, nullptr);
        auto library = static_cast<HV::AssetLibrary*>(chunk.get());
        auto maker = ZUtils::make<HV::DetailColourMakerImpl>();
        // Only the id of the destination is given, with no extent, so the made map takes its size
        // from the first source.
        maker->setDestinationId({kDetailName, kDetailCategory});
        for (const auto& [index, id] : sources) {
            Ptr<HV::Texture> map = makeTexture(kDetailSide, kDetailSide,
                                               id == kColourMap ? colourTexel
                                               : id == kTypeMap ? typeTexel
                                                                : heightTexel);
            // Without a range of its own the map would fall back to the displacement range, 900 m
            // to 1100 m, and the rows would land at other altitudes than detailOnTheProcessor
            // computes.
            if (id == kHeightMap)
                map->setHeightRange(kLowest, kHighest);
            // The maps have to be in the chunk before the maker runs, because it finds its sources
            // there by category and name.
            library->addAsset(id.category, id.name, ZUtils::make<HV::ReadyAsset>(map.get()).get());
            maker->setSource(index, id);
        }
        return PlanetTest::makeAssetOn(chunk.get(), maker.get(), kDetailCategory, kDetailName, made);
    }

    Ptr<HV::Planet> planet{HV::kPlanetClass};
};

TEST_F(DetailColourOnTheDevice, TheDetailMaterialsAreBlendedOverTheBaseByTypeAndHeight)
{
    planet->setDetailSettings(detailSettings().get());
    // The colour is read back from the planet and not repeated from SetUp, so the expected texels
    // start from what the planet really holds.
    float red = 0, green = 0, blue = 0;
    planet->getColor(&red, &green, &blue);
    const struct {
        const char* what;
        // Index 0 is the colour map, 1 the type map and 2 the height map. The second case leaves
        // index 0 empty and does not renumber the others.
        std::vector<std::pair<uint32_t, AssetId>> sources;
        bool colourMap;
    } cases[] = {
        {"all three maps", {{0, kColourMap}, {1, kTypeMap}, {2, kHeightMap}}, true},
        {"no colour map: the planet's colour", {{1, kTypeMap}, {2, kHeightMap}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Ptr<HV::Texture> made;
        ZTest::LogRecorder log;
        ASSERT_EQ(make(c.sources, made), ZUtils::kSuccess);
        EXPECT_EQ(log.count("has not been declared"), 0u) << "every parameter set is one the program reads";
        ASSERT_TRUE(made);
        EXPECT_EQ(made->getSize(), std::make_pair(kDetailSide, kDetailSide)) << "the first source's extent";
        EXPECT_EQ(*made->getChunkKey(), (ChunkKey{1, 10, 4, 5}));
        const std::vector<Texel> drawn = texelsOf(made.get());
        std::vector<Texel> expected;
        // The expected texels are built row by row, x running fastest, to line up with the order
        // in which texelsOf returns the drawn ones.
        for (uint32_t y = 0; y < kDetailSide; ++y)
            for (uint32_t x = 0; x < kDetailSide; ++x)
                expected.push_back(detailOnTheProcessor(x, y, c.colourMap, Vec4f(red, green, blue, 1.0f)));
        writeSideBySide({drawn, expected}, kDetailSide, 4,
                        std::string("planet_detail_colour_") + (c.colourMap ? "1" : "0") + ".png");
        // A colour channel may differ by up to 2, which leaves room for 8-bit rounding. Each
        // larger difference is counted, but only the first is described, since wrong++ == 0 holds
        // just once. Alpha is not compared.
        size_t wrong = 0;
        std::string first;
        for (size_t i = 0; i < drawn.size(); ++i)
            for (int k = 0; k < 3; ++k)
                if (std::abs(int(drawn[i][k]) - int(expected[i][k])) > 2 && wrong++ == 0)
                    first = "texel " + std::to_string(i) + " channel " + std::to_string(k) + ": " +
                            std::to_string(drawn[i][k]) + " for " + std::to_string(expected[i][k]);
        EXPECT_EQ(wrong, 0u) << first;
    }
}

TEST_F(DetailColourOnTheDevice, APlanetWithoutDetailSettingsGivesNoMap)
{
    planet->setDetailSettings(nullptr);
    Ptr<HV::Texture> made;
    // A colour map alone is a combination with a phase of its own, so the failure comes from the
    // missing settings and not from the missing type and height maps.
    EXPECT_EQ(make({{0, kColourMap}}, made), ZUtils::kFailure);
    EXPECT_FALSE(made);
}

// An extrapolated level-8 chunk: its level-6 ancestor's map is one colour, so the
// scaled copy is that colour everywhere and the detail pass shows in each texel.
class ColourModifierOnTheDevice : public DetailColourOnTheDevice {
protected:
    static constexpr Texel kAncestorColour{60, 120, 180, 255};

    void SetUp() override
    {
        DetailColourOnTheDevice::SetUp();
        planet->setDetailSettings(detailSettings().get());
        ASSERT_EQ(manager->getTextureCache(cache.put()), ZUtils::kSuccess);
        cache->setBudget(0, 1u << 24);
        // Only the ancestor gets a clip. The level-8 chunk and its parent have none, so the
        // chunk's colour has to be scaled up from level 6.
        clips.add(kAncestor, 2, 2, 0, 1);
    }
    // The ancestor's map in the texture cache and the chunk's parent recorded as
    // extrapolated (a planet rebuilt forgets both).
    void shareAncestor()
    {
        Ptr<HV::Texture> ancestorMap =
            makeTexture(kDetailSide, kDetailSide, [](uint32_t, uint32_t) { return kAncestorColour; });
        ASSERT_TRUE(ancestorMap);
        ancestorMap->setFlags(3);
        ancestorMap->setChunkKey(kAncestor);
        ASSERT_EQ(cache->store(planet.get(), 0, kAncestor, ancestorMap.get()), ZUtils::kSuccess);
        Ptr<HV::PlanetFirstExtrapolatedMap> extrapolated;
        ASSERT_EQ(planet->getFirstExtrapolatedMap(extrapolated.put()), ZUtils::kSuccess);
        ASSERT_EQ(extrapolated->record(0, {2, 7, 90, 55}), ZUtils::kSuccess) << "the chunk's parent";
    }
    void TearDown() override
    {
        // The switch and the cached map belong to the manager and its cache, not to this fixture,
        // so they are reset here. The cache is null when SetUp stopped before obtaining it.
        manager->setDetailRender(true);
        if (cache)
            cache->forgetPlanet(planet.get());
    }

    // A new maker of the chunk's colour map from its type and height maps.
    Ptr<HV::GPUColourModifierMakerAsset> newMaker()
    {
        Ptr<HV::GPUColourModifierMakerAsset> maker(HV::kGPUColourModifierMakerAssetClass);
        maker->setClipStore(clips.store());
        maker->setDestination(kDetailName, kDetailCategory, 0, HV::kVideoRenderTextureClass, format.get());
        // The type map is source 0 and the height map source 1 here, one less than in the detail
        // colour maker's tests, because this maker has no colour map among its sources.
        maker->setSource(0, kTypeMap);
        maker->setSource(1, kHeightMap);
        return maker;
    }

    // The chunk's made map, with the type and height maps as its sources (the height
    // map left out of the chunk when asked).
    ZUtils::Result make(HV::AssetMaker* maker, Ptr<HV::Texture>& made, bool withHeightMap = true)
    {
        auto chunk = ZUtils::make<HV::ChunkRuntimeImpl>(planet.get(), kKey, 0u, nullptr);
        auto library = static_cast<HV::AssetLibrary*>(chunk.get());
        for (const AssetId& id : {kTypeMap, kHeightMap}) {
            // The maker still names the height map as a source; it is only the chunk that lacks
            // it.
            if (id == kHeightMap && !withHeightMap)
                continue;
            Ptr<HV::Texture> map = makeTexture(kDetailSide, kDetailSide, id == kTypeMap ? typeTexel : heightTexel);
            if (id == kHeightMap)
                map->setHeightRange(kLowest, kHighest);
            library->addAsset(id.category, id.name, ZUtils::make<HV::ReadyAsset>(map.get()).get());
        }
        return PlanetTest::makeAssetOn(chunk.get(), maker, kDetailCategory, kDetailName, made);
    }

    // Halving x and y climbs one level: (181, 110) at level 8 has the parent (90, 55) at level 7
    // and the ancestor (45, 27) at level 6. The keys recorded and listed in these tests depend on
    // this chain, so they have to change together.
    static constexpr ChunkKey kKey{2, 8, 181, 110}, kAncestor{2, 6, 45, 27};
    PlanetTest::CachedClips clips;
    Ptr<HV::PlanetManager> manager{HV::kPlanetManagerClass};
    Ptr<HV::PlanetTextureCache> cache;
    Ptr<ZImageTools::PixelFormat> format{ZImageTools::kFormatRGBA8};
};

TEST_F(ColourModifierOnTheDevice, TheDetailIsBlendedOverTheScaledCopyOnlyWhereTheChunkIsModified)
{
    // The key (90, 55) is the chunk's parent, and listing it covers the chunk; (90, 54) is the
    // parent's neighbour and does not. The last case lists the parent as well, so only the switch
    // can keep the detail away.
    const struct {
        const char* what;
        ChunkKey listed;
        bool detailRender;
        bool detail;
    } cases[] = {
        {"an ancestor listed", {2, 7, 90, 55}, true, true},
        {"another chunk listed", {2, 7, 90, 54}, true, false},
        {"detail rendering off", {2, 7, 90, 55}, false, false},
    };
    Ptr<ZDraw::RenderTarget> windowTarget, current;
    device()->getRenderTarget(windowTarget.put());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Ptr<HV::GPUColourModifierMakerAsset> maker = newMaker();
        maker->addModifyChunk(c.listed);
        manager->setDetailRender(c.detailRender);
        // The ancestor is shared anew in each case, and after the switch is set, because a rebuilt
        // planet forgets both the cached map and the extrapolated parent that the maker needs.
        shareAncestor();
        Ptr<HV::Texture> made;
        ZTest::LogRecorder log;
        ASSERT_EQ(make(maker.get(), made), ZUtils::kSuccess) << log.matching("");
        ASSERT_TRUE(made);
        EXPECT_EQ(log.count("has not been declared"), 0u) << log.matching("declared");
        EXPECT_EQ(*made->getChunkKey(), kKey);
        device()->getRenderTarget(current.put());
        EXPECT_EQ(current.get(), windowTarget.get()) << "the render target is restored";
        // Starts as true so that a getState that writes nothing fails the check instead of passing
        // it.
        bool blending = true;
        device()->getState(ZDraw::StateBlending, 0, blending);
        EXPECT_FALSE(blending) << "the blending state is restored";

        const std::vector<Texel> drawn = texelsOf(made.get());
        size_t wrong = 0;
        std::string first;
        for (uint32_t y = 0; y < kDetailSide; ++y)
            for (uint32_t x = 0; x < kDetailSide; ++x) {
                // Over the ancestor's (60, 120, 180), type 7's band gives (0, 0, 255), and type
                // 5's halves green and blue to 60 and 90 while red rises half way to 255. Texels
                // outside the bands keep the ancestor's colour.
                const Vec4f base(kAncestorColour[0] / 255.0f, kAncestorColour[1] / 255.0f, kAncestorColour[2] / 255.0f,
                                 1.0f);
                // The detail of a texel without a colour map over the ancestor's colour.
                const Texel expected = c.detail ? detailOnTheProcessor(x, y, false, base) : kAncestorColour;
                const Texel& texel = drawn[y * kDetailSide + x];
                for (int k = 0; k < 3; ++k)
                    if (std::abs(int(texel[k]) - int(expected[k])) > 2 && wrong++ == 0)
                        first = "texel " + std::to_string(x) + ", " + std::to_string(y) + " channel " +
                                std::to_string(k) + ": " + std::to_string(texel[k]) + " for " +
                                std::to_string(expected[k]);
            }
        EXPECT_EQ(wrong, 0u) << first;
        // Puts the switch back before the next case; TearDown does the same for a case that leaves
        // early at a failed ASSERT.
        manager->setDetailRender(true);
    }
}

// Without its height map the chunk's height is the middle of the displacement range,
// the planet's radius, where neither material has a band: the copy stays as it is.
TEST_F(ColourModifierOnTheDevice, ASourceTheChunkLacksIsLeftOutWithAWarning)
{
    Ptr<HV::GPUColourModifierMakerAsset> maker = newMaker();
    shareAncestor();
    Ptr<HV::Texture> made;
    ZTest::LogRecorder log;
    ASSERT_EQ(make(maker.get(), made, false), ZUtils::kSuccess) << log.matching("");
    // Exactly one warning is expected, since the type map is in the chunk and only the height map
    // is missing.
    EXPECT_EQ(log.count("Could not get data handle for source"), 1u);
    ASSERT_TRUE(made);
    const std::vector<Texel> drawn = texelsOf(made.get());
    // Counts texels with red, green or blue more than 2 away from the ancestor's colour. At the
    // radius the altitude is 0 m, above type 7's upper limit of -12 m and below type 5's lower
    // limit of 0.5 m, so the count must be 0 on both halves.
    EXPECT_EQ(std::count_if(drawn.begin(), drawn.end(),
                            [](const Texel& t) {
                                for (int k = 0; k < 3; ++k)
                                    if (std::abs(int(t[k]) - int(kAncestorColour[k])) > 2)
                                        return true;
                                return false;
                            }),
              0);
}

} // namespace
