// The road modifiers and the type modifier: the stored forms, and a chunk's roads
// drawn into the map of another asset of the chunk on OpenGL offscreen, read back:
// each road as wide as it is stored (a road stored 0 wide is 2 m wide), its markings
// where it asks for them, its surface blended into a height map across its core and
// falloff, and the map handed on untouched without detail rendering.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "CachedClips.h"
#include "ChunkAssetMaking.h"
#include "ChunkRoads.h"
#include "ChunkRuntimeImpl.h"
#include "DataCreatorsDrawing.h"
#include "DetailRoadModifiers.h"
#include "GPUTypeModifier.h"
#include "PlanetImpl.h"
#include "ReadyAsset.h"
#include "StoredFieldOrder.h"
#include "planet/FixedSymbols.h"
#include "planet/PlanetFirstExtrapolatedMap.h"
#include "planet/PlanetManager.h"
#include "planet/PlanetTextureCache.h"
#include "planettest/StoredObject.h"
#include "zio/BinaryCodec.h"
#include "zio/URIManager.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstoretest/MemoryDatabase.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"

namespace {

using HV::AssetId;
using HV::ChunkKey;
using PlanetTest::Texel;
using ZUtils::Ptr;

// The map a modifier draws into is filed under the first id, and the made asset is asked for under
// the second. Their names differ, so a test can tell the destination source from the destination
// name.
constexpr AssetId kRoadTypeMap{HV::kTypeMapKey, HV::kChunkMapsCategory};
constexpr AssetId kRoadTypes{HV::kNormalMapKey, HV::kChunkMapsCategory};

// One maker with all fields set is written in the form of each version and read into a fresh copy.
// A field that the version does not carry must therefore come back as the copy's default of 0 or
// false: edge markings appear from version 2 on, centre markings from version 3 on.
TEST(RoadTypeModifier, EachVersionReadsItsFieldsAndALaterOneIsRefused)
{
    auto maker = ZUtils::make<HV::DetailRoadTypeModifierImpl>();
    ASSERT_EQ(maker->setDestinationIds(kRoadTypeMap, kRoadTypes), ZUtils::kSuccess);
    // The setter answers kFalse rather than kSuccess when both ids equal those already held, so
    // callers can tell a change from a repeat.
    EXPECT_EQ(maker->setDestinationIds(kRoadTypeMap, kRoadTypes), ZUtils::kFalse) << "nothing changed";
    maker->setRoadTypeID(9);
    maker->setEdgeMarking(5, 1.0f, 0.5f, true);
    maker->setCentreMarking(6, 0.25f, 3.0f, 1.0f);
    EXPECT_EQ(maker->setDestination(kRoadTypes, nullptr, 0, 0), ZUtils::kNotImplemented);
    // The complete version 3 form, kept for the last check, where it is read as version 4.
    const std::string bytes =
        ZIOTest::writeFields(ZIO::CBinaryCodec::kCLSID, [&](ZIO::Codec* codec) { return maker->persist(codec, 3); });
    for (uint32_t version : {1u, 2u, 3u}) {
        SCOPED_TRACE(version);
        // Written in the version's form, read back in it.
        const std::string written = ZIOTest::writeFields(
            ZIO::CBinaryCodec::kCLSID, [&](ZIO::Codec* codec) { return maker->persist(codec, version); });
        auto copy = ZUtils::make<HV::DetailRoadTypeModifierImpl>();
        ASSERT_EQ(ZIOTest::readFields(ZIO::CBinaryCodec::kCLSID, written,
                                      [&](ZIO::Codec* codec) { return copy->persist(codec, version); }),
                  ZUtils::kSuccess);
        EXPECT_EQ(copy->getDestinationSource(), kRoadTypeMap);
        EXPECT_EQ(copy->getDestinationName(), kRoadTypes.name);
        EXPECT_EQ(copy->getRoadTypeID(), 9);
        uint8_t type = 0;
        // These locals serve both getters: the centre marking's call overwrites the type and width
        // that the edge marking's call left, so each group of checks has to follow its own call.
        float width = 0, offset = 0, length = 0, spacing = 0;
        bool doubleLine = false;
        copy->getEdgeMarking(&type, &width, &offset, &doubleLine);
        EXPECT_EQ(type, version >= 2 ? 5 : 0);
        EXPECT_EQ(doubleLine, version >= 2);
        copy->getCentreMarking(&type, &width, &length, &spacing);
        EXPECT_EQ(type, version >= 3 ? 6 : 0);
        EXPECT_EQ(length, version >= 3 ? 3.0f : 0.0f);
    }
    // The bytes are those of a full version 3 form, which reads well in the loop above. Here only
    // the version number passed to persist is different, and it has to give kFailure.
    auto later = ZUtils::make<HV::DetailRoadTypeModifierImpl>();
    EXPECT_EQ(ZIOTest::readFields(ZIO::CBinaryCodec::kCLSID, bytes,
                                  [&](ZIO::Codec* codec) { return later->persist(codec, 4); }),
              ZUtils::kFailure);
}

// The XML text is used to check the names and order of the fields, the binary codec to check that
// their values survive a round trip into a second maker.
TEST(TypeModifier, TheStoredFormAddsTheModifyListAndEveryRoadAndMarkingField)
{
    auto maker = ZUtils::make<HV::GPUTypeModifierMakerImpl>();
    maker->setDestination(kRoadTypes.name, kRoadTypes.category, 1, HV::kVideoRenderTextureClass, nullptr);
    maker->addModifyChunk({2, 5, 3, 7});
    maker->setRoadTypeID(9);
    maker->setEdgeMarking(5, 1.0f, 0.5f, true);
    maker->setCentreMarking(6, 0.25f, 3.0f, 1.0f);
    const auto write = [&](ZIO::Codec* codec) { return maker->persist(codec, 1); };
    const std::string text = ZIOTest::writeFields(ZIO::CXMLCodec::kCLSID, write);
    // The stored order is not the setter's order: the edge marking's offset is stored before its
    // width, while setEdgeMarking takes the width first. The different values 1.0 and 0.5 make a
    // swap of the two show up in the round trip below.
    ASSERT_TRUE(PlanetTest::fieldsInOrder(
        text, {"\"clipStore\"", "\"gradTex\"", "<modifyList>", "</modifyList>", "\"roadTypeID\"", "\"edgeMarkingID\"",
               "\"edgeMarkingOffset\"", "\"edgeMarkingWidth\"", "\"edgeMarkingDoubleLine\"", "\"centreMarkingID\"",
               "\"centreMarkingWidth\"", "\"centreMarkingLength\"", "\"centreMarkingSpacing\""}));
    auto copy = ZUtils::make<HV::GPUTypeModifierMakerImpl>();
    ASSERT_EQ(
        ZIOTest::rewrite(ZIO::CBinaryCodec::kCLSID, write, [&](ZIO::Codec* codec) { return copy->persist(codec, 1); }),
        ZUtils::kSuccess);
    EXPECT_EQ(copy->getRoadTypeID(), 9);
    uint8_t type = 0;
    float width = 0, offset = 0, length = 0, spacing = 0;
    bool doubleLine = false;
    copy->getEdgeMarking(&type, &width, &offset, &doubleLine);
    EXPECT_EQ(std::make_tuple(type, width, offset, doubleLine), std::make_tuple(uint8_t(5), 1.0f, 0.5f, true));
    copy->getCentreMarking(&type, &width, &length, &spacing);
    EXPECT_EQ(std::make_tuple(type, width, length, spacing), std::make_tuple(uint8_t(6), 0.25f, 3.0f, 1.0f));
    // A modified chunk covers its descendants: {2, 6, 6, 15} halves to x 3 and y 7 one level up,
    // which is the chunk {2, 5, 3, 7} added above. The neighbour at y 6 on the same level is not
    // covered.
    EXPECT_TRUE(copy->isChunkModified({2, 6, 6, 15}));
    EXPECT_FALSE(copy->isChunkModified({2, 5, 3, 6}));
}

// The steps run in order on one maker, so what each expects depends on the values the earlier ones
// left. A repeat must leave the stored object unmarked, and a change of a single argument, such as
// the double line or the spacing, must mark it.
TEST(TypeModifier, ARoadOrMarkingSetterMarksAStoredMakerModifiedOnlyWhenAValueChanges)
{
    PlanetTest::StoredObject<HV::GPUTypeModifierMakerAsset> maker(HV::kGPUTypeModifierMakerAssetClass);
    ASSERT_TRUE(maker.stored);
    HV::GPUTypeModifierMakerAsset* m = maker.object.get();
    PlanetTest::expectModifiedMarks(
        maker.stored.get(),
        {
            {"a road type", [m] { m->setRoadTypeID(9); }, true},
            {"the road type again", [m] { m->setRoadTypeID(9); }, false},
            {"an edge marking", [m] { m->setEdgeMarking(5, 1.0f, 0.5f, false); }, true},
            {"the edge marking again", [m] { m->setEdgeMarking(5, 1.0f, 0.5f, false); }, false},
            {"the edge marking doubled", [m] { m->setEdgeMarking(5, 1.0f, 0.5f, true); }, true},
            {"a centre marking", [m] { m->setCentreMarking(6, 0.25f, 3.0f, 1.0f); }, true},
            {"the centre marking again", [m] { m->setCentreMarking(6, 0.25f, 3.0f, 1.0f); }, false},
            {"the centre marking spaced wider", [m] { m->setCentreMarking(6, 0.25f, 3.0f, 2.0f); }, true},
        });
    // Reads back the last step's spacing of 2.0, to show that the setter stored the new value as
    // well as marking the object.
    float width = 0, length = 0, spacing = 0;
    uint8_t type = 0;
    m->getCentreMarking(&type, &width, &length, &spacing);
    EXPECT_EQ(spacing, 2.0f);
}

// A planet stored as "Earth" whose chunk's road database lies under a private data
// folder; its type map is 64 x 64 texels of type 0.
class RoadsOnTheDevice : public PlanetTest::DataCreatorsDrawing {
protected:
    // Texels along each side of the maps. A position from 0 to 1 across the chunk times 64 gives
    // its texel, so the road's centre line at y 0.5 falls on the border between rows 31 and 32.
    static constexpr uint32_t kSide = 64;
    static constexpr uint8_t kRoadType = 9;

    // The order matters: the base class provides the device that the road grids are built on, and
    // the root is moved to the private folder before the planet is created. The key's level is
    // final only at the end, so roads and ancestors may be worked out from the key only after
    // this.
    void SetUp() override
    {
        DataCreatorsDrawing::SetUp();
        std::filesystem::create_directories(std::filesystem::path(root.path()) / "data");
        // The old root is copied into a string before it is replaced. With no root set the string
        // stays empty, and TearDown then leaves the root alone.
        const char* old = uris->getRoot();
        oldRoot = old ? old : "";
        ASSERT_EQ(uris->setRoot(root.path().c_str()), ZUtils::kSuccess);
        // The name has to stay the one writeRoad passes to roadDatabaseURI, or the road would be
        // written to a database that does not belong to this planet.
        ASSERT_EQ(planets->createObject(0, "Earth", HV::kPlanetClass, HV::Planet::kIID, planet.putVoid()),
                  ZUtils::kSuccess);
        auto* impl = static_cast<HV::PlanetImpl*>(planet.get());
        ASSERT_EQ(impl->buildRootNodes(), ZUtils::kSuccess);
        planet->setRoadRender(true);
        impl->buildRoadGrids(device());
        // A level whose texels are between 0.1 and 0.4 m.
        while (planet->getChunkEdgeLength(1, key.level) / kSide > 0.4f)
            ++key.level;
        // The loop stops once 64 texels span at most 25.6 m. The check after it fails if the level
        // is already too fine, with the chunk 6.4 m or less across, where the test roads would
        // fill too much of the map.
        pixel = planet->getChunkEdgeLength(1, key.level) / kSide;
        ASSERT_GT(pixel, 0.1f);
    }
    // The makers are never handed the fixture's manager, yet they obey its settings, so the
    // setting is shared. Detail rendering is switched on again here so that the test which turns
    // it off does not affect later ones.
    void TearDown() override
    {
        manager->setDetailRender(true);
        if (!oldRoot.empty())
            uris->setRoot(oldRoot.c_str());
    }

    // The chunk's road database: one road level across the chunk at y 0.5 through x
    // 0.05, 0.5 and 0.95, stored with the width, its surface `z` metres above the
    // planet's radius.
    void writeRoad(float width, bool markings, float z = 0.0f)
    {
        const std::string uri = HV::roadDatabaseURI("Earth", key);
        ZStore::CDatabase database(uri.c_str(), ZStore::ReadWrite);
        ASSERT_TRUE(database) << uri;
        Ptr<HV::PlanetDetailRoadSpline> road;
        ASSERT_EQ(database->createObject(0, nullptr, HV::kPlanetDetailRoadSplineClass, HV::PlanetDetailRoadSpline::kIID,
                                         road.putVoid()),
                  ZUtils::kSuccess);
        road->setPointCount(3);
        road->setPoint(0, ZMath::Vec3<float>(0.05f, 0.5f, z));
        road->setPoint(1, ZMath::Vec3<float>(0.5f, 0.5f, z));
        road->setPoint(2, ZMath::Vec3<float>(0.95f, 0.5f, z));
        road->setRoadWidth(width);
        road->setEdgeMarkings(markings);
        road->setCentreMarkings(markings);
        // Flushed while the database is still open here, so that the road is in the file when the
        // maker opens it by its URI.
        ASSERT_EQ(database->flush(), ZUtils::kSuccess);
    }

    // The type modifier's map handed on; its texels read back.
    ZUtils::Result make(std::vector<Texel>& texels, Ptr<HV::Texture>& typeMap)
    {
        typeMap = makeTexture(kSide, kSide, [](uint32_t, uint32_t) { return Texel{0, 0, 0, 255}; });
        auto maker = ZUtils::make<HV::DetailRoadTypeModifierImpl>();
        maker->setDestinationIds(kRoadTypeMap, kRoadTypes);
        maker->setRoadTypeID(kRoadType);
        // Stored markings do not reach the drawing.
        maker->setEdgeMarking(5, 1.0f, 0.5f, true);
        return modify(maker.get(), typeMap.get(), texels);
    }
    // The modifier's map handed on (the map given, filed as the type map); its texels
    // read back.
    ZUtils::Result modify(HV::AssetMaker* maker, HV::Texture* map, std::vector<Texel>& texels)
    {
        auto chunk = ZUtils::make<HV::ChunkRuntimeImpl>(planet.get(), key, 0u, nullptr);
        static_cast<HV::AssetLibrary*>(chunk.get())
            ->addAsset(kRoadTypeMap.category, kRoadTypeMap.name, ZUtils::make<HV::ReadyAsset>(map).get());
        Ptr<HV::Texture> made;
        const ZUtils::Result result =
            PlanetTest::makeAssetOn(chunk.get(), maker, kRoadTypes.category, kRoadTypes.name, made);
        // The modifier draws in place and creates no texture, so the asset it makes has to be the
        // same object. That is also why the texels can be read from the map passed in, once the
        // maker has finished.
        EXPECT_EQ(made.get(), map) << "the very map of the destination source";
        texels = texelsOf(map);
        return result;
    }

    // The types down the map's column x, from y 0.
    static std::vector<uint8_t> column(const std::vector<Texel>& texels, uint32_t x)
    {
        std::vector<uint8_t> types;
        for (uint32_t y = 0; y < kSide; ++y)
            types.push_back(texels[y * kSide + x][0]);
        return types;
    }

    ZTest::TempFolder root;
    ZIO::CURIManager uris;
    std::string oldRoot;
    // Declared before the planet, so it is destroyed after the planet that was created in it.
    Ptr<ZStore::Database> planets = ZStoreTest::openMemoryDatabase();
    Ptr<HV::Planet> planet;
    Ptr<HV::PlanetManager> manager{HV::kPlanetManagerClass};
    // Only the starting point: SetUp raises the level until the texels are fine enough. x and y
    // stay within the grid, as level 10 already has 1024 chunks along a side.
    ChunkKey key{1, 10, 700, 300};
    // Metres per texel at the level SetUp settles on; the tests divide widths in metres by it to
    // get the expected number of rows.
    float pixel = 0.0f;
};

TEST_F(RoadsOnTheDevice, ARoadIsAsWideAsItIsStoredAndOneStoredZeroWideIsTwoMetres)
{
    // Both passes write to the same database URI and along the same line. The wider road comes
    // second, so its texels cover those a 2 m road would take.
    for (float width : {0.0f, 3.0f}) {
        SCOPED_TRACE(width);
        writeRoad(width, false);
        std::vector<Texel> texels;
        Ptr<HV::Texture> map;
        ZTest::LogRecorder log;
        ASSERT_EQ(make(texels, map), ZUtils::kSuccess) << log.matching("");
        const float metres = width > 0.0f ? width : 2.0f;
        for (uint32_t x : {16u, 32u, 48u}) {
            const std::vector<uint8_t> types = column(texels, x);
            const auto count = std::count(types.begin(), types.end(), kRoadType);
            // With texels of 0.25 m, for example, the 2 m road should take 8 rows and the 3 m road
            // 12. One row of slack allows for edges that fall inside a texel.
            EXPECT_NEAR(float(count), metres / pixel, 1.0f) << "column " << x;
            EXPECT_EQ(std::count(types.begin(), types.end(), 0) + count, long(kSide)) << "no other type";
            // Row 31 touches the centre line at 32.0, so even the narrowest road has to cover it.
            EXPECT_EQ(types[kSide / 2 - 1], kRoadType) << "about the centre line";
        }
        // Column 1 lies before texel 3.2, where the road begins.
        EXPECT_EQ(texels[5 * kSide + 1][0], 0) << "beyond the road's end";
    }
}

// The modifier draws edges as type 62 and centre dashes as type 61, whatever marking types the
// maker stores. The road is 8 m wide so that both kinds of line leave plenty of plain road surface
// between them.
TEST_F(RoadsOnTheDevice, MarkingsAreDrawnWithTheFixedTypesWhereTheRoadAsksForThem)
{
    writeRoad(8.0f, true);
    std::vector<Texel> texels;
    Ptr<HV::Texture> map;
    ZTest::LogRecorder log;
    ASSERT_EQ(make(texels, map), ZUtils::kSuccess);
    EXPECT_EQ(log.count("declared"), 0u) << "every state set is one the program reads, of its type\n"
                                         << log.matching("declared");
    size_t edge = 0, centre = 0, road = 0, stored = 0;
    for (const Texel& texel : texels) {
        edge += texel[0] == 62;
        centre += texel[0] == 61;
        road += texel[0] == kRoadType;
        stored += texel[0] == 5;
    }
    EXPECT_GT(road, edge + centre);
    EXPECT_GT(edge, 0u);
    EXPECT_GT(centre, 0u);
    EXPECT_EQ(stored, 0u) << "the maker's stored edge marking type is not drawn";
    // The centre markings are dashes: along the row holding most of them both types
    // alternate.
    uint32_t y = 0;
    // Finds the row with the most centre marking texels; on a tie the first one wins. If there
    // were none, y would stay 0 and the check on the centre line would fail.
    for (uint32_t row = 0, most = 0; row < kSide; ++row) {
        const auto count = std::count_if(texels.begin() + row * kSide, texels.begin() + (row + 1) * kSide,
                                         [](const Texel& t) { return t[0] == 61; });
        if (uint32_t(count) > most)
            most = uint32_t(count), y = row;
    }
    EXPECT_NEAR(float(y), kSide / 2.0f, 1.5f) << "on the centre line";
    size_t changes = 0;
    // Compares neighbours from column 5 to column 59 only, which keeps clear of the road's ends,
    // so that a solid line would give no changes at all. Two changes mean that a dash or a gap
    // begins and ends within the road.
    for (uint32_t x = 5; x + 5 < kSide; ++x)
        changes += (texels[y * kSide + x][0] == 61) != (texels[y * kSide + x + 1][0] == 61);
    EXPECT_GE(changes, 2u);
}

// The road is written all the same, so an empty map can only come from the switch. The maker still
// has to succeed and hand on the same map, which modify checks.
TEST_F(RoadsOnTheDevice, WithoutDetailRenderingTheMapIsHandedOnUntouched)
{
    writeRoad(3.0f, false);
    manager->setDetailRender(false);
    std::vector<Texel> texels;
    Ptr<HV::Texture> map;
    ASSERT_EQ(make(texels, map), ZUtils::kSuccess);
    EXPECT_EQ(std::count_if(texels.begin(), texels.end(), [](const Texel& t) { return t[0] != 0; }), 0);
}

// The height map lies at the lowest height of its range (50 m below the radius); the
// road's surface 10 m above the radius is 0.6 of the range: full across the road's
// core (its 2 m x 1.3), fading to nothing at the outer edges of its 0.5 m falloffs.
TEST_F(RoadsOnTheDevice, ARoadsSurfaceIsBlendedIntoTheHeightsAcrossItsCoreAndFalloff)
{
    writeRoad(0.0f, false, 10.0f);
    Ptr<HV::Texture> heights = makeTexture(kSide, kSide, [](uint32_t, uint32_t) { return Texel{0, 0, 0, 255}; });
    // The range is in thousandths of a metre, so it runs from -50 m to 50 m and a texel of 0 means
    // -50 m. The road at 10 m is (10 + 50) / 100 = 0.6 of it, stored as 0.6 x 255 = 153.
    heights->setHeightRange(-50000, 50000);
    auto maker = ZUtils::make<HV::DetailRoadHeightModifierImpl>();
    maker->setDestinationIds(kRoadTypeMap, kRoadTypes);
    std::vector<Texel> texels;
    ZTest::LogRecorder log;
    ASSERT_EQ(modify(maker.get(), heights.get(), texels), ZUtils::kSuccess);
    EXPECT_EQ(log.count("declared"), 0u) << log.matching("declared");
    // Starts as true so that a getState which writes nothing cannot pass for restored state.
    bool blending = true;
    device()->getState(ZDraw::StateBlending, 0, blending);
    EXPECT_FALSE(blending) << "the blending state is restored";
    for (uint32_t x : {16u, 32u, 48u}) {
        SCOPED_TRACE(x);
        const std::vector<uint8_t> values = column(texels, x);
        // A limit of 151 leaves two steps below the full 153 for rounding, while the fading
        // falloff stays out of the count.
        const auto core = std::count_if(values.begin(), values.end(), [](uint8_t v) { return v >= 151; });
        const auto touched = std::count_if(values.begin(), values.end(), [](uint8_t v) { return v > 0; });
        EXPECT_NEAR(float(core), 2.6f / pixel, 1.5f);
        // The core of 2.6 m plus a falloff of 0.5 m on each side makes 3.6 m. With texels of 0.25
        // m that is about 14 rows touched, of which about 10 are at full height.
        EXPECT_NEAR(float(touched), 3.6f / pixel, 1.5f);
        // An exact match also shows that no texel is raised above the road's surface, not even in
        // column 32, where the road's two segments meet.
        EXPECT_EQ(*std::max_element(values.begin(), values.end()), 153) << "0.6 of the range";
    }
}

// The type modifier's chunk is extrapolated from its grandparent, whose type map is
// all type 3; the program shows roads.
class TypeModifierOnTheDevice : public RoadsOnTheDevice {
protected:
    // The base class comes first because ancestor() depends on the level it settles on. The clips
    // are built here and not as a plain member, since they have to take over the root after the
    // base class has set its own. shareAncestor needs the cache and so comes last.
    void SetUp() override
    {
        RoadsOnTheDevice::SetUp();
        manager->setRoads(true);
        // The clips' root holds the roads from here on.
        clips.emplace();
        clips->add(ancestor(), 2, 2, 0, 1);
        ASSERT_EQ(manager->getTextureCache(cache.put()), ZUtils::kSuccess);
        // The 1 is the number under which the ancestor's map is stored and the parent is recorded,
        // and which make gives the maker's destination; the four are kept alike.
        cache->setBudget(1, 1u << 24);
        shareAncestor();
    }
    // Two levels up, each of which halves x and y: 700 and 300 become 175 and 75. The level is at
    // least 10 here, so the subtraction cannot wrap.
    ChunkKey ancestor() const { return {key.group, key.level - 2, key.x / 4, key.y / 4}; }
    // The ancestor's map in the texture cache and the chunk's parent recorded as
    // extrapolated (a planet rebuilt forgets both).
    void shareAncestor()
    {
        Ptr<HV::Texture> ancestorMap = makeTexture(kSide, kSide, [](uint32_t, uint32_t) {
            return Texel{3, 0, 0, 255};
        });
        ancestorMap->setFlags(3);
        ancestorMap->setChunkKey(ancestor());
        ASSERT_EQ(cache->store(planet.get(), 1, ancestor(), ancestorMap.get()), ZUtils::kSuccess);
        Ptr<HV::PlanetFirstExtrapolatedMap> extrapolated;
        ASSERT_EQ(planet->getFirstExtrapolatedMap(extrapolated.put()), ZUtils::kSuccess);
        // The record names the parent, one level up, while the cached map is the grandparent's:
        // the parent counts as the first map without data of its own, so the source lies one level
        // above it.
        ASSERT_EQ(extrapolated->record(1, {key.group, key.level - 1, key.x / 2, key.y / 2}), ZUtils::kSuccess);
    }
    // The cache may still be null if SetUp stopped early. The shared cache has to drop this
    // planet's maps before the planet goes, and the clips are released before the base class puts
    // the old root back.
    void TearDown() override
    {
        if (cache)
            cache->forgetPlanet(planet.get());
        clips.reset();
        manager->setRoads(false);
        RoadsOnTheDevice::TearDown();
    }

    // The map made with these road and marking types; its texels.
    ZUtils::Result make(std::vector<Texel>& texels)
    {
        Ptr<HV::GPUTypeModifierMakerAsset> maker(HV::kGPUTypeModifierMakerAssetClass);
        maker->setClipStore(clips->store());
        maker->setDestination(kRoadTypes.name, kRoadTypes.category, 1, HV::kVideoRenderTextureClass,
                              Ptr<ZImageTools::PixelFormat>(ZImageTools::kFormatRGBA8).get());
        maker->setRoadTypeID(kRoadType);
        maker->setEdgeMarking(8, 0.4f, 0.2f, false);
        maker->setCentreMarking(7, 0.4f, 2.0f, 2.0f);
        Ptr<HV::Texture> made;
        const ZUtils::Result result =
            PlanetTest::makeChunkTexture(planet.get(), maker.get(), key, kRoadTypes.category, kRoadTypes.name, made);
        EXPECT_TRUE(made);
        if (made)
            texels = texelsOf(made.get());
        return result;
    }

    std::optional<PlanetTest::CachedClips> clips;
    Ptr<HV::PlanetTextureCache> cache;
};

TEST_F(TypeModifierOnTheDevice, RoadsAreDrawnOverTheScaledCopyWithTheMakersMarkings)
{
    writeRoad(4.0f, true);
    std::vector<Texel> texels;
    ZTest::LogRecorder log;
    ASSERT_EQ(make(texels), ZUtils::kSuccess) << log.matching("");
    std::map<uint8_t, size_t> counts;
    // Indexing the map adds a missing type with a count of 0, so the checks below can ask for
    // types that were never drawn.
    for (const Texel& texel : texels)
        ++counts[texel[0]];
    EXPECT_GT(counts[3], counts[kRoadType]) << "the scaled copy";
    EXPECT_GT(counts[kRoadType], counts[8] + counts[7]);
    EXPECT_GT(counts[8], 0u) << "edge markings of the maker's type";
    EXPECT_GT(counts[7], 0u) << "centre markings of the maker's type";
    // 61 and 62 are the fixed marking types of the other road modifier; here the maker's own 7 and
    // 8 take their place.
    EXPECT_EQ(counts[61] + counts[62], 0u);
    const std::vector<uint8_t> types = column(texels, 32);
    // Counts every type but the copy's 3, because markings are part of the road's width and column
    // 32 may cross a dash or a gap.
    EXPECT_NEAR(float(std::count_if(types.begin(), types.end(), [](uint8_t t) { return t != 3; })), 4.0f / pixel, 1.0f);
}

TEST_F(TypeModifierOnTheDevice, WhileRoadsAreNotShownTheScaledCopyIsTheMap)
{
    writeRoad(4.0f, true);
    manager->setRoads(false);
    // Switching the roads off rebuilds the planet, which loses the map and the record made in
    // SetUp, so both are supplied again before the maker needs them.
    shareAncestor();
    std::vector<Texel> texels;
    ASSERT_EQ(make(texels), ZUtils::kSuccess);
    EXPECT_EQ(std::count_if(texels.begin(), texels.end(), [](const Texel& t) { return t[0] != 3; }), 0);
}

} // namespace
