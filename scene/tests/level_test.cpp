// The level: member zones stored in a ".z2" database stream in on the background work
// queue while a simulation centre is near them and out when it leaves, each loaded once
// however often the centre comes and goes, and nothing stays in memory once it is gone.
#include <gtest/gtest.h>

#include <map>

#include "ContextImpl.h"
#include "SceneTestSupport.h"
#include "zio/XMLCodec.h"
#include "zscene/Level.h"
#include "zscene/Region.h"
#include "zscene/SceneContext.h"
#include "zscenetest/WorkQueueDrain.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Index.h"
#include "zstore/ObjectListener.h"
#include "zstore/Storable.h"
#include "ztest/TestSupport.h"

namespace {

using ZMath::Vec3;

constexpr int kZones = 5;
constexpr float kSpacing = 100.0f;

// Counts the loads of each object of the database.
struct LoadCounter final : ZUtils::Implement<ZStore::ObjectListener> {
    ZUtils::Result objectLoaded(ZStore::Storable* entry) override
    {
        ++loads[entry->getOid()];
        return ZUtils::kSuccess;
    }
    ZUtils::Result objectUnloaded(ZStore::Storable*) override { return ZUtils::kSuccess; }
    std::map<uint32_t, int> loads;
};

size_t nodeCount(ZScene::Container* container)
{
    ZUtils::Ptr<ZUtils::UnknownCollector> nodes;
    container->getNodes(nodes.put());
    return SceneTest::collected(nodes.get()).size();
}

// A level with five zones along the x axis, zone i holding a region of ±5 around
// x = 100 i, written to a file database and read back from it.
class LevelStreaming : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string uri = "file://" + folder.file("level.z2");
        {
            ZStore::CDatabase database(uri.c_str(), ZStore::ReadWrite);
            ASSERT_TRUE(database);
            ZUtils::Ptr<ZScene::Level> level;
            ASSERT_EQ(database->createObject(0, "level", ZScene::CLevel::kCLSID, ZScene::Level::kIID, level.putVoid()),
                      ZUtils::kSuccess);
            for (int i = 0; i < kZones; ++i) {
                const std::string name = "zone" + std::to_string(i);
                ZUtils::Ptr<ZScene::Zone> zone;
                ASSERT_EQ(
                    database->createObject(0, name.c_str(), ZScene::CZone::kCLSID, ZScene::Zone::kIID, zone.putVoid()),
                    ZUtils::kSuccess);
                ZUtils::Ptr<ZScene::Region> region;
                ASSERT_EQ(
                    database->createObject(0, nullptr, ZScene::CRegion::kCLSID, ZScene::Region::kIID, region.putVoid()),
                    ZUtils::kSuccess);
                const float x = kSpacing * float(i);
                region->setBox(ZMath::Box3f(x - 5, -5, -5, x + 5, 5, 5));
                ASSERT_EQ(zone->addNode(region.get()), ZUtils::kSuccess);
                ASSERT_EQ(level->addNode(zone.get()), ZUtils::kSuccess);
            }
            ASSERT_EQ(level->getZoneCount(), uint32_t(kZones));
            ASSERT_EQ(database->flush(), ZUtils::kSuccess);
        }
        database = ZStore::CDatabase(uri.c_str(), ZStore::ReadOnly);
        ASSERT_TRUE(database);
        database->setObjectListener(counter.get());
        ZUtils::Ptr<ZStore::Index> names;
        ASSERT_EQ(database->getNameIndex(names.put()), ZUtils::kSuccess);
        ASSERT_EQ(names->getObject("level", ZScene::Level::kIID, level.putVoid()), ZUtils::kSuccess);
        ASSERT_TRUE(level);
        for (uint32_t i = 0; i < level->getZoneCount(); ++i) {
            uint32_t oid = 0;
            ZUtils::UUID databaseId;
            ASSERT_EQ(level->getZoneId(i, &oid, &databaseId), ZUtils::kSuccess);
            zoneIds.push_back(oid);
        }
        scene->addSimulationCenter(centre.get());
        context->setSource(scene.get());
        level->activate();
    }
    void TearDown() override
    {
        if (level)
            level->deactivate();
        level = nullptr;
        if (database)
            database->setObjectListener(nullptr);
    }

    void moveCentre(float x) { SceneTest::placedOf(centre.get())->world.setPosition(Vec3<float>(x, 0, 0)); }
    // The next frame, or the same one again.
    void frame(bool again = false)
    {
        if (!again)
            ++frameNumber;
        context->setFrameNumber(frameNumber);
        ZScene::UpdateState state;
        level->update(context.get(), state, 0);
    }
    // The zones in memory, by index.
    std::vector<int> resident()
    {
        std::vector<int> held;
        for (size_t i = 0; i < zoneIds.size(); ++i)
            if (database->isLoaded(zoneIds[i]))
                held.push_back(int(i));
        return held;
    }
    int loadsOf(int zone) { return counter->loads[zoneIds[size_t(zone)]]; }

    ZTest::TempFolder folder;
    ZUtils::Ptr<ZStore::Database> database;
    ZUtils::Ptr<LoadCounter> counter = ZUtils::make<LoadCounter>();
    ZUtils::Ptr<ZScene::Level> level;
    std::vector<uint32_t> zoneIds;
    ZUtils::Ptr<ZScene::SceneContext> scene = ZTest::create<ZScene::SceneContext>(ZScene::CSceneContext::kCLSID);
    ZUtils::Ptr<ZScene::Node> centre = SceneTest::makePlaced(1);
    ZUtils::Ptr<ZScene::ContextImpl> context = ZUtils::make<ZScene::ContextImpl>(ZUtils::Time());
    ZUtils::CBackgroundWorkQueue queue;
    uint32_t frameNumber = 0;
};

TEST_F(LevelStreaming, ZonesNearTheCentreLoadInTheBackgroundOnce)
{
    EXPECT_EQ(level->getLoadingRadius(), 100.0f);
    EXPECT_TRUE(resident().empty()) << "the level alone brings no zone";
    EXPECT_EQ(nodeCount(level.get()), 1u) << "the root";

    moveCentre(0.0f);
    // While the queue's priority is raised, submissions return at once: the loads wait.
    queue->raisePriority();
    const uint32_t before = queue->count();
    frame();
    EXPECT_EQ(queue->count(), before + 2) << "zone 0 and zone 1 (95 away) are queued";
    EXPECT_TRUE(resident().empty());
    moveCentre(1e6f);
    frame(true);
    EXPECT_EQ(queue->count(), before + 2) << "the same frame again does nothing";
    moveCentre(0.0f);
    frame();
    EXPECT_EQ(queue->count(), before + 2) << "a pending load is not queued again";
    queue->restorePriority();
    ZSceneTest::drainWorkQueue();
    EXPECT_EQ(resident(), (std::vector<int>{0, 1}));
    EXPECT_EQ(nodeCount(level.get()), 3u) << "the root and the two zones";
    ZUtils::Ptr<ZScene::Zone> zone;
    ASSERT_EQ(level->getZone(1, zone.put()), ZUtils::kSuccess);
    EXPECT_EQ(nodeCount(zone.get()), 2u) << "its root and its region, each loaded on the queue as well";
    zone = nullptr;
    frame();
    EXPECT_EQ(loadsOf(0), 1);
    EXPECT_EQ(loadsOf(1), 1);

    // Exactly at the loading radius is in range.
    moveCentre(205.0f + 100.0f);
    frame();
    ZSceneTest::drainWorkQueue();
    EXPECT_EQ(resident(), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(nodeCount(level.get()), 4u);
}

TEST_F(LevelStreaming, ACentreJumpingBackAndForthLeavesNothingBehind)
{
    queue->raisePriority();
    const uint32_t before = queue->count();
    // Loads still queued when the centre leaves are cancelled and never run.
    for (int jump = 0; jump < 6; ++jump) {
        moveCentre(jump % 2 ? 400.0f : 0.0f);
        frame();
        EXPECT_EQ(queue->count(), before + 2);
    }
    queue->restorePriority();
    ZSceneTest::drainWorkQueue();
    EXPECT_EQ(resident(), (std::vector<int>{3, 4}));
    EXPECT_EQ(loadsOf(0), 0) << "cancelled before it ran";
    EXPECT_EQ(loadsOf(3), 1);

    // Loaded zones that the centre leaves are released; coming back loads them again.
    for (int jump = 0; jump < 6; ++jump) {
        moveCentre(jump % 2 ? 400.0f : 0.0f);
        frame();
        ZSceneTest::drainWorkQueue();
        EXPECT_EQ(resident(), jump % 2 ? (std::vector<int>{3, 4}) : (std::vector<int>{0, 1}));
        EXPECT_EQ(nodeCount(level.get()), 3u);
    }
    EXPECT_EQ(loadsOf(0), 3);
    EXPECT_EQ(loadsOf(3), 4);

    // The level lets go of everything when it goes.
    moveCentre(1e6f);
    frame();
    EXPECT_TRUE(resident().empty());
}

TEST(Level, ANewLevelAndItsStoredForm)
{
    auto level = ZTest::create<ZScene::Level>(ZScene::CLevel::kCLSID);
    EXPECT_EQ(level->getLoadingRadius(), 100.0f);
    EXPECT_EQ(level->getZoneCount(), 0u);
    ZUtils::Ptr<ZScene::Container> none;
    EXPECT_EQ(level->getContainer(none.put()), ZUtils::kFailure);
    EXPECT_EQ(level->setContainer(nullptr), ZUtils::kFailure);
    ZUtils::Ptr<ZScene::Zone> zone;
    EXPECT_EQ(level->getZone(0, zone.put()), ZUtils::kInvalidData);

    // A zone that lives in no database is stored inline and comes back with the level.
    auto inlineZone = ZTest::create<ZScene::Zone>(ZScene::CZone::kCLSID);
    ASSERT_EQ(level->addNode(inlineZone.get()), ZUtils::kSuccess);
    level->setLoadingRadius(42.0f);
    uint32_t oid = 7;
    ZUtils::UUID databaseId;
    EXPECT_EQ(level->getZoneId(0, &oid, &databaseId), ZUtils::kFailure);
    EXPECT_EQ(oid, 7u);
    ZUtils::Ptr<ZIO::Persistent> persistent;
    persistent.query(level.get());
    ZUtils::Ptr<ZIO::Persistent> read = SceneTest::roundTrip(persistent.get(), ZIO::CXMLCodec::kCLSID);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->onLoaded(), ZUtils::kSuccess);
    ZUtils::Ptr<ZScene::Level> copy;
    ASSERT_EQ(copy.query(read.get()), ZUtils::kSuccess);
    EXPECT_EQ(copy->getLoadingRadius(), 42.0f);
    ASSERT_EQ(copy->getZoneCount(), 1u);
    EXPECT_EQ(nodeCount(copy.get()), 2u) << "the root and the inline zone";
    ASSERT_EQ(copy->getZone(0, zone.put()), ZUtils::kSuccess);
    EXPECT_TRUE(zone);

    // Removing a zone that is no member still succeeds.
    auto stranger = ZTest::create<ZScene::Zone>(ZScene::CZone::kCLSID);
    EXPECT_EQ(copy->removeNode(stranger.get()), ZUtils::kSuccess);
    EXPECT_EQ(copy->removeNode(zone.get()), ZUtils::kSuccess);
    EXPECT_EQ(copy->getZoneCount(), 0u);
    EXPECT_EQ(nodeCount(copy.get()), 1u);

    EXPECT_EQ(persistent->persist(nullptr, 3), ZUtils::kFailure);
}

} // namespace
