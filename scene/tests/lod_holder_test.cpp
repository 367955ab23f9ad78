// The level-of-detail group: the level each view shows by distance, levels loaded on the
// background work queue when wanted and released when no view uses them, and the
// group's edge cases.
#include <gtest/gtest.h>

#include <float.h>

#include "LODHolderImpl.h"
#include "SceneTestSupport.h"
#include "zdrawnull/NullRenderer.h"
#include "zdrawstates/States.h"
#include "zio/XMLCodec.h"
#include "zrender/RenderContext.h"
#include "zscene/CloneContext.h"
#include "zscene/Intersection.h"
#include "zscene/LODHolder.h"
#include "zscene/Region.h"
#include "zscenetest/WorkQueueDrain.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Index.h"
#include "ztest/TestSupport.h"

namespace {

using ZMath::Vec3;

// Serves only as an object with its own identity. Views hands one to the context as the inherited
// object that stands for a view, so the two work methods just report success.
class NothingToDo final : public ZUtils::Implement<ZUtils::WorkItem> {
public:
    ZUtils::Result process(ZUtils::WorkQueue*, ZUtils::WorkHandle*) override { return ZUtils::kSuccess; }
    ZUtils::Result cancel(ZUtils::WorkQueue*) override { return ZUtils::kSuccess; }
};

// Two views over one device; each choice is a new frame of the view.
struct Views {
    // The checks here are EXPECT, because the ASSERT macros return from the function and do not
    // compile in a constructor. A scale of 1 lets the tests reckon with the level distances
    // exactly as they set them.
    Views()
    {
        EXPECT_EQ(ZDraw::createNullRenderer(device.put()), ZUtils::kSuccess);
        EXPECT_EQ(device->init(nullptr, "lod", 64, 48, nullptr, nullptr, false), ZUtils::kSuccess);
        context->setLodScale(1.0f);
    }
    // The body runs before the members are released, so the device is shut down while its pointer
    // still holds it.
    ~Views() { device->shutdown(); }

    // The view looks from (x, 0, 0); the level it shows afterwards.
    int32_t choose(ZScene::LODHolder* group, ZUtils::Unknown* view, float x, ZUtils::Result* result = nullptr)
    {
        // A view matrix takes world space into view space, so it carries the negated eye position:
        // a view at x 51 gets a translation of -51.
        ZMath::Matrix4f viewMatrix = ZMath::Matrix4f::identity;
        viewMatrix.setPosition(Vec3<float>(-x, 0, 0));
        device->setState(ZDraw::StateViewMatrix, 0, viewMatrix);
        context->setInheritedObject(view);
        // Grows with every call, so two choices from the same place still carry different values.
        context->setUserValue(++stamp);
        ZUtils::Ptr<ZRender::Renderable> renderable;
        renderable.query(group);
        ZUtils::Result scheduled = renderable->scheduleRender(context.get(), device.get(), nullptr, nullptr, 0);
        if (result)
            *result = scheduled;
        // The shown level is on the implementation class and not on the interface, so the group
        // passed in must be a LODHolderImpl. It is read after scheduling and so reflects the
        // choice just made.
        return dynamic_cast<ZScene::LODHolderImpl*>(group)->shownLevel(view);
    }

    ZUtils::Ptr<ZDraw::Renderer> device;
    ZRender::CRenderContext context;
    int32_t stamp = 0;
    // Two separate objects, because the group keeps the shown level per view: one can be at the
    // last level while the other still shows level 0.
    ZUtils::Ptr<ZUtils::Unknown> a = ZUtils::make<NothingToDo>(), b = ZUtils::make<NothingToDo>();
};

// A group of three stored regions around the origin, switching at 10 and 100, the last
// level of infinite distance; read back from its file database.
class LODStreaming : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string uri = "file://" + folder.file("lod.z2");
        {
            // This scope drops the writing database, the group and the regions at its end, so the
            // read-only database opened afterwards gets them from the file.
            ZStore::CDatabase database(uri.c_str(), ZStore::ReadWrite);
            ASSERT_TRUE(database);
            ZUtils::Ptr<ZScene::LODHolder> group;
            ASSERT_EQ(
                database->createObject(0, "lod", ZScene::CLODHolder::kCLSID, ZScene::LODHolder::kIID, group.putVoid()),
                ZUtils::kSuccess);
            for (uint32_t i = 0; i < 3; ++i) {
                ZUtils::Ptr<ZScene::Region> region;
                ASSERT_EQ(
                    database->createObject(0, nullptr, ZScene::CRegion::kCLSID, ZScene::Region::kIID, region.putVoid()),
                    ZUtils::kSuccess);
                region->setBox(ZMath::Box3f(-1, -1, -1, 1, 1, 1));
                ASSERT_EQ(group->setLevelNode(i, region.get()), ZUtils::kSuccess);
            }
            // Three levels but only two distances: level 2 keeps what it has by default, which
            // reads back as FLT_MAX.
            group->setLevelDistance(0, 10.0f);
            group->setLevelDistance(1, 100.0f);
            // The contents must have reached the file before the scope ends, since the second
            // database sees nothing else.
            ASSERT_EQ(database->flush(), ZUtils::kSuccess);
        }
        database = ZStore::CDatabase(uri.c_str(), ZStore::ReadOnly);
        ASSERT_TRUE(database);
        ZUtils::Ptr<ZStore::Index> names;
        ASSERT_EQ(database->getNameIndex(names.put()), ZUtils::kSuccess);
        ASSERT_EQ(names->getObject("lod", ZScene::LODHolder::kIID, group.putVoid()), ZUtils::kSuccess);
        ASSERT_TRUE(group);
        // The ids are fetched once, so loaded() can ask the database about a level without needing
        // its node.
        for (uint32_t i = 0; i < group->getLevelCount(); ++i) {
            ZUtils::UUID databaseId;
            ASSERT_EQ(group->getLevelId(i, &levelIds[i], &databaseId), ZUtils::kSuccess);
        }
        // Lets work already queued finish, so each test starts from a settled set of loaded
        // levels.
        ZSceneTest::drainWorkQueue();
        group->activate();
        ZScene::UpdateState state;
        group->update(nullptr, state, 0);
    }
    void TearDown() override
    {
        // gtest calls TearDown even after a failed ASSERT in SetUp, and then the group may never
        // have been read.
        if (group)
            group->deactivate();
        // Members go in reverse order of declaration, which would destroy the views and the queue
        // before the group. Releasing it here ends it while both still exist.
        group = nullptr;
    }
    // Lists the levels in memory in ascending order, so a result compares directly with a literal:
    // levels 0 and 2 loaded give {0, 2}.
    std::vector<int> loaded()
    {
        std::vector<int> held;
        for (int i = 0; i < 3; ++i)
            if (database->isLoaded(levelIds[i]))
                held.push_back(i);
        return held;
    }

    // Declared first and so destroyed last, after the database whose file lies in it.
    ZTest::TempFolder folder;
    ZUtils::Ptr<ZStore::Database> database;
    ZUtils::Ptr<ZScene::LODHolder> group;
    uint32_t levelIds[3] = {};
    ZUtils::CBackgroundWorkQueue queue;
    Views views;
};

// One continuous story: each step relies on the levels the steps before it left in memory, so the
// order of the choices matters.
TEST_F(LODStreaming, EachViewShowsItsLevelByDistanceOnceLoaded)
{
    EXPECT_EQ(loaded(), std::vector<int>{2}) << "the infinite level comes with the group";
    EXPECT_EQ(group->getLevelDistance(2), FLT_MAX);

    // 50 from the box: 2500 is below 100 squared, level 1 is wanted. Until it is loaded
    // the nearest level in memory stands in.
    queue->raisePriority();
    EXPECT_EQ(views.choose(group.get(), views.a.get(), 51.0f), 2);
    EXPECT_EQ(views.choose(group.get(), views.a.get(), 51.0f), 2) << "asked again, queued once";
    // The two choices above rely on the load not finishing while the priority is raised, or the
    // second could already show level 1. The drain has to follow the restore, and makes the next
    // choice independent of timing.
    queue->restorePriority();
    ZSceneTest::drainWorkQueue();
    EXPECT_EQ(views.choose(group.get(), views.a.get(), 51.0f), 1);

    // A second view near the group wants level 0 and shows level 1 until it comes.
    queue->raisePriority();
    EXPECT_EQ(views.choose(group.get(), views.b.get(), 6.0f), 1);
    queue->restorePriority();
    ZSceneTest::drainWorkQueue();
    EXPECT_EQ(views.choose(group.get(), views.b.get(), 6.0f), 0);
    // Level 1 is held by the first view, level 0 by the second, and level 2 stays although neither
    // shows it.
    EXPECT_EQ(loaded(), (std::vector<int>{0, 1, 2}));

    // The view far away shows the last level; level 1, now unused, is released, while
    // level 0 stays for the near view.
    EXPECT_EQ(views.choose(group.get(), views.a.get(), 5000.0f), 2);
    // No drain stands between the choice and this check, so the release has to happen within the
    // scheduling call itself.
    EXPECT_EQ(loaded(), (std::vector<int>{0, 2}));
    EXPECT_EQ(views.choose(group.get(), views.b.get(), 5000.0f), 2);
    EXPECT_EQ(loaded(), std::vector<int>{2}) << "the infinite level is never released by use";

    // Unlike release through use, this also drops the infinite level, although both views were
    // showing it.
    EXPECT_EQ(group->unloadAll(), ZUtils::kSuccess);
    EXPECT_TRUE(loaded().empty());
}

// One group passes through all the cases: empty, then with two inline levels, then read back as a
// copy, and last cloned and reduced. Each part uses the objects of the one before.
TEST(LODHolder, EdgeCases)
{
    auto group = ZTest::create<ZScene::LODHolder>(ZScene::CLODHolder::kCLSID);
    Views views;
    ZUtils::Result result = ZUtils::kSuccess;
    // The result starts out as success, so the failure checked next can only come from this call.
    EXPECT_EQ(views.choose(group.get(), views.a.get(), 0.0f, &result), -1);
    EXPECT_EQ(result, ZUtils::kFailure) << "no level to show";
    ZUtils::Ptr<ZScene::Intersectable> target;
    target.query(group.get());
    ZUtils::Ptr<ZScene::Intersection> hit;
    EXPECT_EQ(target->intersect(ZMath::Rayf(Vec3<float>(0, 0, 5), Vec3<float>(0, 0, -5)), 1, nullptr, hit.put()), 1);

    // A refused distance must not leave an empty level behind, hence the count right after it.
    EXPECT_EQ(group->setLevelDistance(0, -1.0f), ZUtils::kFailure);
    EXPECT_EQ(group->getLevelCount(), 0u);
    EXPECT_EQ(group->setLevelNode(0, nullptr), ZUtils::kInvalidData);
    EXPECT_EQ(group->getTransitionTime(), 0.1f);
    EXPECT_EQ(group->getResidentLevelCount(), 0u);

    // Nodes in no database are stored inline; a stored distance of 0 reads back as
    // infinite.
    auto near = ZTest::create<ZScene::Region>(ZScene::CRegion::kCLSID);
    auto far = ZTest::create<ZScene::Region>(ZScene::CRegion::kCLSID);
    near->setBox(ZMath::Box3f(-1, -1, -1, 1, 1, 1));
    far->setBox(ZMath::Box3f(-2, -2, -2, 2, 2, 2));
    // Adding appends, so the small box becomes level 0 and the large one level 1.
    ASSERT_EQ(group->addNode(near.get()), ZUtils::kSuccess);
    ASSERT_EQ(group->addNode(far.get()), ZUtils::kSuccess);
    group->setLevelDistance(0, 0.0f);
    group->setLevelDistance(1, 3.4028235e38f);
    EXPECT_EQ(group->getLevelDistance(1), 3.4028235e38f);
    // An index past the two levels answers 0 and does not fail.
    EXPECT_EQ(group->getLevelDistance(7), 0.0f);
    EXPECT_EQ(target->intersect(ZMath::Rayf(Vec3<float>(0, 0, 5), Vec3<float>(0, 0, -5)), 1, nullptr, hit.put()),
              ZUtils::kSuccess)
        << "the first level answers";
    Vec3<float> coord;
    hit->getCoord(coord);
    // The ray comes down from z 5 and would meet the large box at 2, so a hit at 1 shows that
    // level 0 was asked.
    EXPECT_EQ(coord.z, 1.0f);

    ZUtils::Ptr<ZIO::Persistent> persistent;
    persistent.query(group.get());
    ZUtils::Ptr<ZIO::Persistent> read = SceneTest::roundTrip(persistent.get(), ZIO::CXMLCodec::kCLSID);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->onLoaded(), ZUtils::kSuccess);
    ZUtils::Ptr<ZScene::LODHolder> copy;
    ASSERT_EQ(copy.query(read.get()), ZUtils::kSuccess);
    ASSERT_EQ(copy->getLevelCount(), 2u);
    // The 0 set on level 0 comes back as the largest float, which is also what level 1 was given
    // outright.
    EXPECT_EQ(copy->getLevelDistance(0), FLT_MAX);
    ZUtils::Ptr<ZScene::Node> node;
    ASSERT_EQ(copy->getLevelNode(1, node.put()), ZUtils::kSuccess);
    ZUtils::Ptr<ZScene::Region> region;
    ASSERT_EQ(region.query(node.get()), ZUtils::kSuccess);
    ZMath::Box3f box;
    region->getBox(box);
    EXPECT_TRUE(box == ZMath::Box3f(-2, -2, -2, 2, 2, 2));
    // There is no codec here, so the unsupported version has to be answered with a failure and not
    // by using the codec.
    EXPECT_EQ(persistent->persist(nullptr, 2), ZUtils::kFailure);

    // A copy has copies of the levels, with the same distances.
    auto twin = SceneTest::cloneOf<ZScene::LODHolder>(copy.get());
    ASSERT_TRUE(twin);
    ASSERT_EQ(twin->getLevelCount(), 2u);
    EXPECT_EQ(twin->getLevelDistance(1), FLT_MAX);
    ZUtils::Ptr<ZScene::Node> twinNode;
    ASSERT_EQ(twin->getLevelNode(1, twinNode.put()), ZUtils::kSuccess);
    // The clone must not share level nodes with its source, or one node would have two containers.
    EXPECT_NE(twinNode.get(), node.get());
    ZUtils::Ptr<ZScene::Container> owner;
    twinNode->getContainer(owner.put());
    EXPECT_EQ(owner.get(), static_cast<ZScene::Container*>(twin.get()));

    // Removing a level renumbers the rest.
    ASSERT_EQ(copy->removeNode(node.get()), ZUtils::kSuccess);
    // The node removed was level 1, so the small box remains as level 0.
    EXPECT_EQ(copy->getLevelCount(), 1u);
    // The test still holds the node, so the second call passes a live object that has merely left
    // the group.
    EXPECT_EQ(copy->removeNode(node.get()), ZScene::kNotAChild);
}

} // namespace
