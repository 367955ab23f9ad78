// The roads of a chunk: road databases of the planet's own name written with the object
// store under the data folder, found for the chunk or its nearest ancestor above level
// 0, an ancestor's roads cut to the chunk's square by the road class, roads no wider
// than half a texel left out, and a database that resolves outside the data folder
// left unread.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ChunkRoads.h"
#include "ChunkRuntimeImpl.h"
#include "PlanetImpl.h"
#include "planet/PlanetDetailRoadSpline.h"
#include "planettest/PrivateRoot.h"
#include "planettest/StoredObject.h"
#include "task/Task.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstoretest/CreateStored.h"
#include "zstoretest/MemoryDatabase.h"
#include "ztest/TestSupport.h"

namespace {

using HV::ChunkKey;
using ZUtils::Ptr;

// Wider than half a texel of any chunk here.
constexpr float kWide = 1e6f;

class ChunkRoads : public testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(std::filesystem::path(mRoot.path()) / "data");
        ASSERT_EQ(mRoot.result(), ZUtils::kSuccess);
        mEarth = storedPlanet("Earth");
        ASSERT_TRUE(mEarth);
        ASSERT_EQ(mDestination->initialise(64, 64, Ptr<ZImageTools::PixelFormat>(ZImageTools::kFormatL8).get()),
                  ZUtils::kSuccess);
    }

    // A planet stored under the name, with its root nodes.
    HV::PlanetImpl* storedPlanet(const char* name)
    {
        Ptr<HV::Planet> planet = ZStoreTest::createStored<HV::Planet>(mPlanets.get(), name, HV::kPlanetClass);
        auto* impl = static_cast<HV::PlanetImpl*>(planet.get());
        EXPECT_EQ(impl->buildRootNodes(), ZUtils::kSuccess);
        return impl;
    }
    // Writes the database of roads of these widths at the URI and closes it: each runs
    // level across its square at y 0.6, through x 0.1, 0.2 and 0.9.
    static void writeRoads(const std::string& uri, const std::vector<float>& widths)
    {
        ZStore::CDatabase database(uri.c_str(), ZStore::ReadWrite);
        ASSERT_TRUE(database) << uri;
        for (float width : widths) {
            Ptr<HV::PlanetDetailRoadSpline> road;
            ASSERT_EQ(database->createObject(0, nullptr, HV::kPlanetDetailRoadSplineClass,
                                             HV::PlanetDetailRoadSpline::kIID, road.putVoid()),
                      ZUtils::kSuccess);
            road->setPointCount(3);
            road->setPoint(0, ZMath::Vec3<float>(0.1f, 0.6f, 0.0f));
            road->setPoint(1, ZMath::Vec3<float>(0.2f, 0.6f, 0.0f));
            road->setPoint(2, ZMath::Vec3<float>(0.9f, 0.6f, 0.0f));
            road->setRoadWidth(width);
        }
        ASSERT_EQ(database->flush(), ZUtils::kSuccess);
    }
    ZUtils::Result load(const ChunkKey& key, std::vector<Ptr<HV::PlanetDetailRoadSpline>>& roads,
                        HV::PlanetImpl* planet = nullptr)
    {
        auto chunk = ZUtils::make<HV::ChunkRuntimeImpl>(planet ? planet : mEarth, key, 0u, nullptr);
        return HV::loadChunkRoads(chunk.get(), mDestination.get(), roads);
    }
    // Metres per texel of the 64-texel map of a chunk at the level.
    float pixelSize(uint32_t group, uint32_t level) { return mEarth->getChunkEdgeLength(group, level) / 64.0f; }
    std::string path(const std::string& name) const { return mRoot.path() + "/" + name; }

    PlanetTest::PrivateRoot mRoot;
    Ptr<ZStore::Database> mPlanets = ZStoreTest::openMemoryDatabase();
    HV::PlanetImpl* mEarth = nullptr;
    Ptr<HV::Texture> mDestination{HV::kSystemTextureClass};
};

TEST_F(ChunkRoads, TheURINamesThePlanetAndTheChunkUnderTheDataFolder)
{
    EXPECT_EQ(HV::roadDatabaseURI("Earth", {3, 7, 12, 34}), "root:/data/Earth_roads3_l07_x0012_y0034.z2");
    EXPECT_EQ(HV::roadDatabaseURI("Mars", {0, 12, 4000, 1}), "root:/data/Mars_roads0_l12_x4000_y0001.z2");
}

TEST_F(ChunkRoads, APlanetReadsItsOwnRoadsOnly)
{
    writeRoads(HV::roadDatabaseURI("Earth", {2, 5, 5, 2}), {kWide});
    writeRoads(HV::roadDatabaseURI("Mars", {2, 5, 5, 2}), {kWide, kWide});
    std::vector<Ptr<HV::PlanetDetailRoadSpline>> earth, mars, unnamed;
    ASSERT_EQ(load({2, 5, 5, 2}, earth), HV::kTaskNotFinished);
    EXPECT_EQ(earth.size(), 1u);
    ASSERT_EQ(load({2, 5, 5, 2}, mars, storedPlanet("Mars")), HV::kTaskNotFinished);
    EXPECT_EQ(mars.size(), 2u);
    EXPECT_EQ(load({2, 5, 5, 2}, unnamed, storedPlanet(nullptr)), ZUtils::kSuccess);
    EXPECT_TRUE(unnamed.empty()) << "a planet without a name has no road database";
}

TEST_F(ChunkRoads, AnAncestorsRoadsAreCutToTheChunksSquareAndNarrowOnesLeftOut)
{
    // Level 5 (x 5, y 2) under level 4 (2, 1) under level 3 (1, 0): the chunk's square
    // is (0.25, 0.5) to (0.5, 0.75) of the level-3 square, and the road crosses it.
    const float half = pixelSize(2, 5) * 0.5f;
    writeRoads(HV::roadDatabaseURI("Earth", {2, 3, 1, 0}), {half, std::nextafter(half, 1e9f), 8.0f * half, 0.0f});
    std::vector<Ptr<HV::PlanetDetailRoadSpline>> roads;
    ASSERT_EQ(load({2, 5, 5, 2}, roads), HV::kTaskNotFinished);
    ASSERT_EQ(roads.size(), 2u) << "half a texel and no width are left out";
    EXPECT_FLOAT_EQ(roads[0]->getRoadWidth(), std::nextafter(half, 1e9f));
    EXPECT_FLOAT_EQ(roads[1]->getRoadWidth(), 8.0f * half);
    for (const auto& road : roads) {
        // From the last point before the square to the end, in the chunk's own square,
        // starting 0.1 of the level-3 square along the road.
        ASSERT_EQ(road->getPointCount(), 2u);
        ZMath::Vec3<float> first, last;
        road->getPoint(0, &first);
        road->getPoint(1, &last);
        EXPECT_FLOAT_EQ(first.x, (0.2f - 0.25f) / 0.25f);
        EXPECT_FLOAT_EQ(first.y, (0.6f - 0.5f) / 0.25f);
        EXPECT_FLOAT_EQ(last.x, (0.9f - 0.25f) / 0.25f);
        EXPECT_NEAR(road->getParentStartDistance(), 0.1f * mEarth->getChunkEdgeLength(2, 3),
                    1e-5f * mEarth->getChunkEdgeLength(2, 3));
    }
}

TEST_F(ChunkRoads, TheChunksOwnRoadsAreNotCut)
{
    writeRoads(HV::roadDatabaseURI("Earth", {2, 5, 5, 2}), {kWide});
    writeRoads(HV::roadDatabaseURI("Earth", {2, 4, 2, 1}), {kWide, kWide});
    std::vector<Ptr<HV::PlanetDetailRoadSpline>> roads;
    ASSERT_EQ(load({2, 5, 5, 2}, roads), HV::kTaskNotFinished);
    ASSERT_EQ(roads.size(), 1u) << "the nearest database only";
    EXPECT_EQ(roads[0]->getPointCount(), 3u);
}

TEST_F(ChunkRoads, WithoutARoadTheChunkHasNone)
{
    writeRoads(HV::roadDatabaseURI("Earth", {1, 0, 0, 0}), {kWide});
    writeRoads(HV::roadDatabaseURI("Earth", {1, 2, 3, 3}), {});
    const struct {
        const char* what;
        ChunkKey key;
    } cases[] = {
        {"level 0 has no road database", {1, 0, 0, 0}},
        {"no database above level 0", {1, 3, 0, 0}},
        {"a database without roads", {1, 3, 7, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Ptr<HV::PlanetDetailRoadSpline>> roads;
        EXPECT_EQ(load(c.key, roads), ZUtils::kSuccess);
        EXPECT_TRUE(roads.empty());
    }
}

TEST_F(ChunkRoads, ADatabaseOutsideTheDataFolderIsNotRead)
{
    // The chunk's own database links to one outside the data folder: the parent's is
    // read instead.
    writeRoads("root:/elsewhere.z2", {kWide, kWide, kWide});
    writeRoads(HV::roadDatabaseURI("Earth", {2, 4, 2, 1}), {kWide});
    ASSERT_EQ(symlink(path("elsewhere.z2").c_str(), path("data/Earth_roads2_l05_x0005_y0002.z2").c_str()), 0);
    std::vector<Ptr<HV::PlanetDetailRoadSpline>> roads;
    ASSERT_EQ(load({2, 5, 5, 2}, roads), HV::kTaskNotFinished);
    ASSERT_EQ(roads.size(), 1u) << "the parent's road cut to the chunk";
    EXPECT_EQ(roads[0]->getPointCount(), 3u) << "a wide road keeps every point near the chunk";
}

} // namespace
