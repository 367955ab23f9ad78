// The optimiser's modules on small stored scenes: their order and switching, the
// transform condenser's placement and scale limit, the mesh transform absorber's
// vertex arithmetic, zones the container condenser leaves alone, and skins turned into
// skin holders (the levels of a level-of-detail holder, joints in another order) or
// left alone.
#include <gtest/gtest.h>

#include <math.h>

#include <functional>
#include <string>
#include <vector>

#include "SceneToolsTestSupport.h"
#include "optimizer/ContainerModules.h"
#include "optimizer/MeshTransformAbsorber.h"
#include "zscene/LODHolder.h"
#include "zscene/Transform.h"
#include "zscene/Zone.h"
#include "zscenerenderables/BlendMesh.h"
#include "zscenerenderables/Mesh.h"
#include "zscenerenderables/MeshData.h"
#include "zscenerenderables/Skeleton.h"
#include "zscenerenderables/Skin.h"
#include "zscenerenderables/SkinHolder.h"
#include "zscenerenderables/VertexData.h"
#include "zscenetools/SceneOptimizer.h"
#include "zshell/Attribute.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstoretest/CreateStored.h"
#include "ztest/TestSupport.h"
#include "ztoolmeta/ToolMeta.h"
#include "zutils/EnumWalk.h"

namespace {

using ZMath::Vec3;
using ZScene::SceneOptimizerModule;
using ZUtils::Ptr;

// Copies each name into a string, so lists are compared by text and in order.
std::vector<std::string> namesOf(const std::vector<Ptr<SceneOptimizerModule>>& list)
{
    std::vector<std::string> names;
    for (auto& module : list)
        names.push_back(module->getName());
    return names;
}

TEST(SceneOptimizerModules, RunInPriorityOrderAndCanBeSwitchedOff)
{
    ZScene::CSceneOptimizer optimizer;
    ASSERT_TRUE(optimizer);
    // Stays in force until the test ends, as it is a local object; the call below is expected to
    // return kFailure.
    ZUtils::ErrorSuppression quiet(ZUtils::kFailure);
    EXPECT_EQ(optimizer->optimize(nullptr), ZUtils::kFailure) << "no module is loaded yet";
    ASSERT_EQ(optimizer->loadModules(), ZUtils::kSuccess);
    Ptr<ZUtils::UnknownCollector> list;
    ASSERT_EQ(optimizer->getEnabledModules(list.put()), ZUtils::kSuccess);
    auto enabled = ZUtils::objectsOf<SceneOptimizerModule>(list.get());
    // The full names in running order. Both text and position count here, and runOnly further down
    // picks modules by the start of these same names.
    const std::vector<std::string> expected{"Transform Condenser - Condenses sets of parent and child transforms",
                                            "Mesh Transform Absorber",
                                            "LOD Zone Collapser",
                                            "Skin To SkinHolder",
                                            "Transform Remover",
                                            "Container Condenser"};
    EXPECT_EQ(namesOf(enabled), expected);
    // Stops the test before enabled[2] is read from a list that is too short.
    ASSERT_EQ(enabled.size(), expected.size());

    // Entry 2 is the LOD Zone Collapser, as the comparison above has checked. It is switched off
    // twice on purpose: the list of disabled modules must still name it once.
    optimizer->disableModule(enabled[2].get());
    optimizer->disableModule(enabled[2].get());
    list = nullptr;
    optimizer->getDisabledModules(list.put());
    EXPECT_EQ(namesOf(ZUtils::objectsOf<SceneOptimizerModule>(list.get())),
              std::vector<std::string>{"LOD Zone Collapser"});
    // Modules are singletons: a reload keeps them switched off.
    optimizer->loadModules();
    list = nullptr;
    optimizer->getEnabledModules(list.put());
    EXPECT_EQ(ZUtils::objectsOf<SceneOptimizerModule>(list.get()).size(), expected.size() - 1);
    // The switches belong to the shared module objects and not to this optimizer, so they are put
    // back before another test in the same process uses them.
    optimizer->enableAllModules();
    list = nullptr;
    optimizer->getDisabledModules(list.put());
    EXPECT_TRUE(ZUtils::objectsOf<SceneOptimizerModule>(list.get()).empty());
}

// A stored zone "top" in a database file, and an optimiser whose modules are all off
// but the one a test names.
struct OptimizerModuleTest : ::testing::Test {
    // Runs before each test, so each starts with its own folder, database and empty zone. The
    // optimizer is already made by its member initialiser and is only checked here.
    void SetUp() override
    {
        database = SceneToolsTest::openDatabase(folder / "modules.zml2", ZStore::ReadWrite);
        ASSERT_TRUE(database);
        zone = create<ZScene::Zone>("top", ZScene::CZone::kCLSID);
        ASSERT_TRUE(zone && optimizer);
    }
    // Switches the shared modules on again while the optimizer is still held, then lets go of the
    // optimizer and the zone before the database they worked on is disconnected.
    void TearDown() override
    {
        optimizer->enableAllModules();
        optimizer = ZUtils::Ptr<ZScene::SceneOptimizer>();
        zone = nullptr;
        ZStore::CDatabaseManager manager;
        manager->disconnect(database.get());
    }
    // Makes the object in the test's database under the given name. Tests that loop over cases add
    // the case number to each name, since all their cases share one database.
    template <class T>
    Ptr<T> create(const char* name, const ZUtils::UUID& classId)
    {
        return ZStoreTest::createStored<T>(database.get(), name, classId);
    }
    // A null parent gives a transform with no parent. The defaults are no rotation and a scale of
    // 1, so a call with only a position makes a pure shift.
    Ptr<ZScene::Transform> transform(ZScene::Container* container, const char* name, ZScene::Node* parent,
                                     const Vec3<float>& position,
                                     const ZMath::Quat4f& orientation = ZMath::Quat4f(0, 0, 0, 1),
                                     const Vec3<float>& scale = Vec3<float>(1, 1, 1))
    {
        return SceneToolsTest::placedTransform(database.get(), container, name, parent, position, orientation, scale);
    }
    // Runs only the module of that name on the zone.
    void runOnly(const char* name)
    {
        // An ASSERT that fails in this helper returns from the helper alone; the calling test goes
        // on to its own checks.
        ASSERT_EQ(optimizer->loadModules(), ZUtils::kSuccess);
        // An earlier call in the same test may have left the wanted module off, so all are
        // switched on before the others are taken out.
        optimizer->enableAllModules();
        Ptr<ZUtils::UnknownCollector> list;
        optimizer->getEnabledModules(list.put());
        for (auto& module : ZUtils::objectsOf<SceneOptimizerModule>(list.get()))
            if (std::string(module->getName()).find(name) != 0)
                optimizer->disableModule(module.get());
        ASSERT_EQ(optimizer->optimize(zone.get()), ZUtils::kSuccess);
    }
    // Takes the source of the node's world matrix link as its parent. The result stays null when
    // nothing is linked; the source's attribute and slot are read but not used.
    static Ptr<ZScene::Node> parentOf(ZScene::Node* node)
    {
        Ptr<ZScene::Node> source;
        uint32_t attribute = 0, slot = 0;
        node->getInput(ZScene::kAttrWorldMatrix, 0, source.put(), &attribute, &slot);
        return source;
    }
    // Compares by object and not by name, so a different node with the same name does not count as
    // held.
    bool holds(ZScene::Container* container, ZScene::Node* node)
    {
        Ptr<ZUtils::UnknownCollector> list;
        container->getNodes(list.put());
        bool found = false;
        ZUtils::Unknown* item = nullptr;
        // A null collector is treated as an empty container.
        while (list && list->next(1, &item, nullptr) == ZUtils::kSuccess) {
            Ptr<ZScene::Node> held;
            held.query(item);
            // next hands over a reference of its own and query takes another, so this one is given
            // back on each turn; otherwise every node looked at would stay alive.
            item->release();
            found = found || held.get() == node;
        }
        return found;
    }
    // Runs `change` on the test database's tool metadata, kept in the database itself.
    template <class Change>
    void changeMetadata(Change&& change)
    {
        ZToolMeta::CDatabaseMeta meta;
        meta->setDatabase(database.get());
        meta->setMetaDatabase(database.get());
        change(meta.get());
        // Detaches the metadata object from the database once the change is made, so that it no
        // longer refers to it when the test goes on.
        meta->setDatabase(nullptr);
    }

    // Declared first and therefore destroyed last: the pointers below are gone before the folder
    // with the database file is.
    ZTest::TempFolder folder;
    Ptr<ZStore::Database> database;
    Ptr<ZScene::Zone> zone;
    ZUtils::Ptr<ZScene::SceneOptimizer> optimizer{ZScene::CSceneOptimizer::kCLSID};
};

TEST_F(OptimizerModuleTest, ARunTracesTheOptimiserAndEveryModuleInside)
{
    auto top = transform(zone.get(), "top", nullptr, Vec3<float>(0, 0, 0));
    transform(zone.get(), "child", top.get(), Vec3<float>(1, 0, 0));
    // The recorder is attached only around the run, so building the transforms above adds nothing
    // to its records.
    auto recorder = ZUtils::make<SceneToolsTest::TraceRecorder>();
    recorder->attach();
    runOnly("");
    recorder->detach();

    // One entry with depth 0: the optimizer is traced once and as the outermost call.
    EXPECT_EQ(recorder->depthsOf("SceneOptimizer::optimize"), std::vector<int>{0});
    // These are the trace texts of the modules, which differ from their display names: "LOD Zone
    // Collapser", for one, is traced as LODChildZoneCollapser.
    for (const char* module : {"TransformCondenser::optimizeScene", "MeshTransformAbsorber::optimizeScene",
                               "LODChildZoneCollapser::optimizeScene",
                               "SkinToSkinHolder::optimizeScene: converting Skin objects to SkinHolder objects",
                               "TransformRemover::optimizeScene", "ContainerCondenser::optimizeScene"}) {
        SCOPED_TRACE(module);
        const std::vector<int> depths = recorder->depthsOf(module);
        ASSERT_FALSE(depths.empty());
        // Depth 1 is directly inside optimize. Only the first record is looked at, so a module
        // that is traced more than once still passes.
        EXPECT_EQ(depths.front(), 1);
    }
    EXPECT_FALSE(recorder->depthsOf("SceneGraphBuilder::build").empty());
    // Back at 0, with no unbalanced record: each traced call that began has also ended.
    EXPECT_EQ(recorder->depth, 0);
    EXPECT_FALSE(recorder->unbalanced);
}

TEST_F(OptimizerModuleTest, TheTransformCondenserPlacesTheChildWhereItsParentPutIt)
{
    auto top = transform(zone.get(), "top", nullptr, Vec3<float>(0, 0, 0));
    // The parent both turns by 90 degrees about y and moves by 5 along z, so a condenser that
    // merely added the two positions would give a different matrix.
    auto parent = transform(zone.get(), "parent", top.get(), Vec3<float>(0, 0, 5),
                            ZMath::Quat4f(Vec3<float>(0, 1, 0), float(M_PI / 2)));
    auto child = transform(zone.get(), "child", parent.get(), Vec3<float>(1, 0, 0));
    // The expected matrix is worked out before the run, because the run takes the parent away and
    // rewrites the child's local matrix.
    ZMath::Matrix4f parentLocal, childLocal, placed;
    parent->getLocalMatrix(parentLocal);
    child->getLocalMatrix(childLocal);
    // Row vectors meet the child's matrix first and then the parent's. The child's position (1, 0,
    // 0) is turned to (0, 0, -1) and then shifted to (0, 0, 4); the other order of factors would
    // give another place.
    placed.product(childLocal, parentLocal);

    runOnly("Transform Condenser");
    EXPECT_FALSE(holds(zone.get(), parent.get()));
    // With the parent gone, the child's link must lead to the grandparent.
    EXPECT_EQ(parentOf(child.get()).get(), static_cast<ZScene::Node*>(top.get()));
    ZMath::Matrix4f now;
    child->getLocalMatrix(now);
    // Compares all 16 elements with a tolerance, since a quarter turn in floats does not give
    // exact zeros and ones.
    for (unsigned row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_NEAR((&now[row].x)[column], (&placed[row].x)[column], 1e-5f) << row << ", " << column;
}

TEST_F(OptimizerModuleTest, TheTransformCondenserLeavesAScaledParent)
{
    // Two scales on either side of the condenser's limit: 1.0005 still counts as unscaled and is
    // folded away, 1.002 does not.
    struct Case {
        float scaleZ;
        bool condensed;
    };
    int index = 0;
    for (const Case& c : {Case{1.0005f, true}, Case{1.002f, false}}) {
        SCOPED_TRACE(c.scaleZ);
        // Both cases live in the same zone and database, and what the first leaves behind is still
        // there in the second run, so the names need a number.
        const std::string suffix = std::to_string(index++);
        auto top = transform(zone.get(), ("top" + suffix).c_str(), nullptr, Vec3<float>(0, 0, 0));
        auto parent = transform(zone.get(), ("parent" + suffix).c_str(), top.get(), Vec3<float>(0, 1, 0),
                                ZMath::Quat4f(0, 0, 0, 1), Vec3<float>(1, 1, c.scaleZ));
        auto child = transform(zone.get(), ("child" + suffix).c_str(), parent.get(), Vec3<float>(1, 0, 0));
        runOnly("Transform Condenser");
        EXPECT_EQ(holds(zone.get(), parent.get()), !c.condensed);
        EXPECT_EQ(parentOf(child.get()).get(),
                  c.condensed ? static_cast<ZScene::Node*>(top.get()) : static_cast<ZScene::Node*>(parent.get()));
    }
}

TEST_F(OptimizerModuleTest, TheContainerCondenserLeavesZonesOfTwoNodesAndZonesThatPlaceNodes)
{
    // All three inner zones take their world matrix from this transform, so they differ only in
    // what they hold and in what hangs from them.
    auto place = transform(zone.get(), "place", nullptr, Vec3<float>(1, 0, 0));
    auto pair = create<ZScene::Zone>("pair", ZScene::CZone::kCLSID);
    pair->setInput(ZScene::kAttrWorldMatrix, 0, place.get(), ZScene::kAttrWorldMatrix, 0);
    zone->addNode(pair.get());
    transform(pair.get(), "one", nullptr, Vec3<float>(0, 0, 0));
    transform(pair.get(), "two", nullptr, Vec3<float>(0, 0, 0));
    auto parentZone = create<ZScene::Zone>("parentZone", ZScene::CZone::kCLSID);
    parentZone->setInput(ZScene::kAttrWorldMatrix, 0, place.get(), ZScene::kAttrWorldMatrix, 0);
    zone->addNode(parentZone.get());
    transform(parentZone.get(), "only", nullptr, Vec3<float>(0, 0, 0));
    // Lies in the outer zone but takes its world matrix from parentZone. That link is what keeps
    // parentZone, although it holds a single node just as the zone below does.
    transform(zone.get(), "hanging", parentZone.get(), Vec3<float>(0, 0, 0));
    auto single = create<ZScene::Zone>("single", ZScene::CZone::kCLSID);
    single->setInput(ZScene::kAttrWorldMatrix, 0, place.get(), ZScene::kAttrWorldMatrix, 0);
    zone->addNode(single.get());
    auto alone = transform(single.get(), "alone", nullptr, Vec3<float>(0, 0, 0));

    runOnly("Container Condenser");
    EXPECT_TRUE(holds(zone.get(), pair.get())) << "two nodes";
    EXPECT_TRUE(holds(zone.get(), parentZone.get())) << "a node hangs from it";
    EXPECT_FALSE(holds(zone.get(), single.get()));
    EXPECT_TRUE(holds(zone.get(), alone.get()));
    // The node moves up into the outer zone and takes over the link its own zone had, so it is
    // still placed by the same transform.
    EXPECT_EQ(parentOf(alone.get()).get(), static_cast<ZScene::Node*>(place.get()));
}

TEST_F(OptimizerModuleTest, TheContainerCondenserAsksAgainOnlyForZonesItHasNotSeenSo)
{
    auto pair = create<ZScene::Zone>("pair", ZScene::CZone::kCLSID);
    zone->addNode(pair.get());
    transform(pair.get(), "one", nullptr, Vec3<float>(0, 0, 0));
    transform(pair.get(), "two", nullptr, Vec3<float>(0, 0, 0));
    ZScene::CSceneGraphBuilder builder;
    Ptr<ZScene::SceneGraphNode> root;
    // The graph is built once and not again between the passes, so the node added in the third
    // pass has to be noticed from the zone itself.
    ASSERT_EQ(builder->build(zone.get(), root.put()), ZUtils::kSuccess);
    // One condenser serves all the passes, because the test is about what it remembers from one
    // call to the next.
    auto condenser = ZUtils::make<ZScene::ContainerCondenser>();
    struct Pass {
        const char* name;
        std::function<void()> before;
        bool runAgain;
    };
    // The order matters, since each answer depends on the passes before it. The pair is new and
    // asks for another run, then known, then new again with a third node, then known with three.
    const Pass passes[] = {
        {"first sight", [] {}, true},
        {"unchanged", [] {}, false},
        {"another node", [&] { transform(pair.get(), "three", nullptr, Vec3<float>(0, 0, 0)); }, true},
        {"unchanged again", [] {}, false},
    };
    for (const Pass& pass : passes) {
        SCOPED_TRACE(pass.name);
        pass.before();
        // Starts as false, so a true must have been written by the condenser.
        bool runAgain = false;
        // The result and the flag are separate answers: kFalse is returned in every pass, also in
        // those that ask for another run.
        EXPECT_EQ(condenser->optimizeScene(root.get(), &runAgain), ZUtils::kFalse) << "nothing to fold";
        EXPECT_EQ(runAgain, pass.runAgain);
    }
}

// A skin over the joints (in that order) with a skeleton binding them where they are
// (joint i's parent: `parents[i]`), one quad of mesh data.
Ptr<ZScene::Skin> skinOver(OptimizerModuleTest& test, const char* name, const std::vector<ZScene::Transform*>& joints,
                           const std::vector<int32_t>& parents)
{
    auto skeleton = test.create<ZScene::Skeleton>((std::string(name) + "Skeleton").c_str(), ZScene::CSkeleton::kCLSID);
    skeleton->setJointCount(uint32_t(joints.size()));
    auto data = test.create<ZScene::IndexedMeshData>((std::string(name) + "Data").c_str(), ZScene::CMeshData::kCLSID);
    data->addField(ZScene::kElementVec3f, ZScene::kSemanticPosition, 0);
    data->addField(ZScene::kElementFloat, ZScene::kSemanticWeight, 0);
    data->addField(ZScene::kElementVec4b, ZScene::kSemanticIndex, 0);
    // Three vertices at (0, 0, 0), (1, 1, 0) and (2, 0, 0), which form a single triangle.
    for (uint32_t v = 0; v < 3; ++v) {
        data->setVertexField(v, ZScene::kSemanticPosition, 0, Vec3<float>(float(v), float(v % 2), 0));
        data->setVertexField(v, ZScene::kSemanticWeight, 0, 1.0f);
        // Each vertex follows one joint with full weight. With two joints, vertices 0 and 2 follow
        // joint 0 and vertex 1 follows joint 1; with one joint, all follow joint 0. The list of
        // joints must not be empty, as its size is the divisor.
        data->setVertexField(v, ZScene::kSemanticIndex, 0, ZDraw::Vec4b{uint8_t(v % joints.size()), 0, 0, 0});
    }
    data->addTriangle(0, 1, 2);
    auto skin = test.create<ZScene::Skin>(name, ZScene::CSkin::kCLSID);
    // The same number j is used for the skeleton's joint, for its parent entry and for the skin's
    // input slot, which is also what the vertex indices refer to. `parents` therefore needs an
    // entry for every joint.
    for (uint32_t j = 0; j < joints.size(); ++j) {
        Vec3<float> position, scale;
        ZMath::Quat4f orientation;
        joints[j]->getPosition(position);
        joints[j]->getOrientation(orientation);
        joints[j]->getScale(scale);
        // The pose is the transform's position, orientation and scale relative to its parent, not
        // its place in the world.
        skeleton->setJoint(j, position, orientation, scale);
        skeleton->setJointParent(j, parents[j]);
        skin->setInput(ZScene::kAttrJoint, j, joints[j], ZScene::kAttrWorldMatrix, 0);
    }
    data->setSkeleton(skeleton.get());
    skin->addMeshData(data.get());
    return skin;
}

TEST_F(OptimizerModuleTest, TheLevelsOfALevelOfDetailHolderBecomeOneSkinHolder)
{
    auto root = transform(zone.get(), "root", nullptr, Vec3<float>(0, 0, 0));
    auto hip = transform(zone.get(), "hip", root.get(), Vec3<float>(0, 1, 0));
    auto knee = transform(zone.get(), "knee", hip.get(), Vec3<float>(0, -0.5f, 0));
    auto lod = create<ZScene::LODHolder>("walker:lod", ZScene::CLODHolder::kCLSID);
    lod->setInput(ZScene::kAttrWorldMatrix, 0, root.get(), ZScene::kAttrWorldMatrix, 0);
    zone->addNode(lod.get());
    // Level 1 lists the joints the other way round: its mesh data are mapped over.
    auto near = skinOver(*this, "near", {hip.get(), knee.get()}, {-1, 0});
    // Joint 0 is the knee here and joint 1 the hip, so the parents are swapped too: the knee's
    // parent is 1 and the hip has none (-1).
    auto middle = skinOver(*this, "middle", {knee.get(), hip.get()}, {1, -1});
    auto far = skinOver(*this, "far", {hip.get(), knee.get()}, {-1, 0});
    const float distances[] = {10, 20, 40};
    // The skins are reached only through the level holder; they are not added to the zone
    // themselves.
    const ZScene::Skin* levels[] = {near.get(), middle.get(), far.get()};
    for (uint32_t level = 0; level < 3; ++level) {
        lod->setLevelNode(level, const_cast<ZScene::Skin*>(levels[level]));
        lod->setLevelDistance(level, distances[level]);
    }
    // Taken before the run, while the skin can still be asked for it. The pointer keeps the mesh
    // data at hand for the check of its joint map afterwards.
    Ptr<ZUtils::UnknownCollector> middleData;
    middle->getMeshDatas(middleData.put());
    Ptr<ZScene::MeshData> mapped;
    ZUtils::Unknown* item = nullptr;
    ASSERT_EQ(middleData->next(1, &item, nullptr), ZUtils::kSuccess);
    mapped.query(item);
    item->release();

    runOnly("Skin To SkinHolder");
    // The new holder is found under the part of "walker:lod" before the colon.
    auto holder = SceneToolsTest::named<ZScene::SkinHolder>(database.get(), "walker");
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->getLevelCount(), 3u);
    for (uint32_t level = 0; level < 3; ++level)
        EXPECT_EQ(holder->getLevelDistance(level), distances[level]) << level;
    EXPECT_TRUE(holds(zone.get(), holder.get()));
    EXPECT_FALSE(holds(zone.get(), lod.get()));
    // The skin holder takes the place of the level holder, both in the zone and under the same
    // parent.
    EXPECT_EQ(parentOf(holder.get()).get(), static_cast<ZScene::Node*>(root.get()));
    ASSERT_EQ(mapped->getJointMapCount(), 2u);
    // 9 is no valid joint number here, so an entry that is never written fails the checks below.
    uint8_t first = 9, second = 9;
    mapped->getJointMapEntry(0, first);
    mapped->getJointMapEntry(1, second);
    EXPECT_EQ(first, 1u) << "its knee is the holder's joint 1";
    EXPECT_EQ(second, 0u);
    Vec3<float> kneePose;
    Ptr<ZShell::AttributeProvider> bones;
    ASSERT_EQ(bones.query(holder.get()), ZUtils::kSuccess);
    Ptr<ZShell::Attribute> position;
    // Slot 1 of the position attribute is joint 1, the knee in the order of level 0. Its position
    // is relative to the hip, hence -0.5 and not the 0.5 it has in the world.
    ASSERT_EQ(bones->getAttribute(ZScene::kAttrPosition, 1, position.put()), ZUtils::kSuccess);
    position->getVec3f(kneePose);
    EXPECT_EQ(kneePose.y, -0.5f);
}

TEST_F(OptimizerModuleTest, ASkinHungFromAnotherPlacingTransformStays)
{
    auto root = transform(zone.get(), "root", nullptr, Vec3<float>(0, 0, 0));
    auto offset = transform(zone.get(), "offset", root.get(), Vec3<float>(0, 0, 0.5f));
    // The hip hangs from "offset", which shifts it by 0.5 along z, while the skin below is linked
    // to "root". The two do not share a placing transform, and so the skin is left as it is.
    auto hip = transform(zone.get(), "hip", offset.get(), Vec3<float>(0, 1, 0));
    auto skin = skinOver(*this, "figure", {hip.get()}, {-1});
    skin->setInput(ZScene::kAttrWorldMatrix, 0, root.get(), ZScene::kAttrWorldMatrix, 0);
    zone->addNode(skin.get());
    runOnly("Skin To SkinHolder");
    EXPECT_TRUE(holds(zone.get(), skin.get()));
    // A skin that is converted without a level holder would be looked for under its own name with
    // this ending.
    EXPECT_FALSE(SceneToolsTest::named<ZScene::SkinHolder>(database.get(), "figure:SkinHolder"));
}

TEST_F(OptimizerModuleTest, TheMeshTransformAbsorberBakesOnlyMeshDataOfOneMesh)
{
    struct Case {
        const char* name;
        bool metadata;
        bool shared;
        bool absorbed;
    };
    // The case without metadata comes last and relies on the earlier ones having removed theirs.
    // It has a single user like the first case, so the missing metadata alone makes the
    // difference.
    const Case cases[] = {
        {"one user", true, false, true},
        {"two users", true, true, false},
        {"no metadata", false, false, false},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string suffix = std::to_string(index++);
        auto top = transform(zone.get(), ("top" + suffix).c_str(), nullptr, Vec3<float>(0, 0, 0));
        auto place = transform(zone.get(), ("place" + suffix).c_str(), top.get(), Vec3<float>(10, 0, 0));
        auto data = create<ZScene::IndexedMeshData>(("data" + suffix).c_str(), ZScene::CMeshData::kCLSID);
        data->addField(ZScene::kElementVec3f, ZScene::kSemanticPosition, 0);
        for (uint32_t v = 0; v < 3; ++v)
            data->setVertexField(v, ZScene::kSemanticPosition, 0, Vec3<float>(1, 2, 3));
        data->addTriangle(0, 1, 2);
        auto mesh = create<ZScene::Mesh>(("mesh" + suffix).c_str(), ZScene::CMesh::kCLSID);
        mesh->addMeshData(data.get());
        mesh->setInput(ZScene::kAttrWorldMatrix, 0, place.get(), ZScene::kAttrWorldMatrix, 0);
        zone->addNode(mesh.get());
        if (c.shared) {
            auto other = create<ZScene::Mesh>(("other" + suffix).c_str(), ZScene::CMesh::kCLSID);
            // This second mesh is neither in the zone nor linked to a transform. Being stored with
            // the same mesh data is enough to stop the baking, which would move its vertices as
            // well.
            other->addMeshData(data.get());
        }
        if (c.metadata) {
            // Written out first, so that the meshes and their links to the data are in the
            // database when the metadata are made from it.
            ASSERT_EQ(database->flush(), ZUtils::kSuccess);
            changeMetadata([](ZToolMeta::DatabaseMeta* meta) { meta->markup(); });
        }
        runOnly("Mesh Transform Absorber");
        // When the shift is baked into the vertices, the transform has no more work and leaves the
        // zone. Otherwise it must stay, or the mesh would jump.
        EXPECT_EQ(holds(zone.get(), place.get()), !c.absorbed);
        Vec3<float> position;
        data->getVertexField(0, ZScene::kSemanticPosition, 0, position);
        // The vertex at x = 1 goes to 1 + 10 = 11 when the shift is absorbed, and the mesh then
        // hangs from the top transform.
        EXPECT_EQ(position.x, c.absorbed ? 11.0f : 1.0f);
        EXPECT_EQ(parentOf(mesh.get()).get(),
                  c.absorbed ? static_cast<ZScene::Node*>(top.get()) : static_cast<ZScene::Node*>(place.get()));
        if (c.metadata) {
            // The metadata are kept in the test database itself, so they would still be there for
            // the next case.
            changeMetadata([](ZToolMeta::DatabaseMeta* meta) { meta->removeMeta(); });
        }
    }
}

TEST_F(OptimizerModuleTest, TheMeshTransformAbsorberPlacesABlendMeshsShapesWithItsBase)
{
    // The transform below has both a shift and a scale, so that points, which take both, can be
    // told from offsets, which take the scale alone.
    auto top = transform(zone.get(), "top", nullptr, Vec3<float>(0, 0, 0));
    auto place = transform(zone.get(), "place", top.get(), Vec3<float>(10, 0, 0), ZMath::Quat4f(0, 0, 0, 1),
                           Vec3<float>(3, 3, 3));
    auto base = create<ZScene::IndexedMeshData>("base", ZScene::CMeshData::kCLSID);
    auto shape = create<ZScene::IndexedMeshData>("smile", ZScene::CMeshData::kCLSID);
    for (auto* data : {base.get(), shape.get()}) {
        data->addField(ZScene::kElementVec3f, ZScene::kSemanticPosition, 0);
        data->addField(ZScene::kElementVec3f, ZScene::kSemanticNormal, 0);
    }
    for (uint32_t v = 0; v < 3; ++v) {
        base->setVertexField(v, ZScene::kSemanticPosition, 0, Vec3<float>(1, 2, 3));
        base->setVertexField(v, ZScene::kSemanticNormal, 0, Vec3<float>(0, 0, 1));
        // The shape holds differences from the base and not positions of its own: one unit up in
        // y, and no change of the normal.
        shape->setVertexField(v, ZScene::kSemanticPosition, 0, Vec3<float>(0, 1, 0));
        shape->setVertexField(v, ZScene::kSemanticNormal, 0, Vec3<float>(0, 0, 0));
    }
    base->addTriangle(0, 1, 2);
    shape->addTriangle(0, 1, 2);
    auto face = create<ZScene::BlendMesh>("face", ZScene::CBlendMesh::kCLSID);
    ASSERT_TRUE(face);
    face->addMeshData(base.get());
    // Ties the shape to this very base mesh data, so the two have to be placed together.
    ASSERT_EQ(face->setBlendShape(0, base.get(), shape.get()), ZUtils::kSuccess);
    face->setInput(ZScene::kAttrWorldMatrix, 0, place.get(), ZScene::kAttrWorldMatrix, 0);
    zone->addNode(face.get());
    ASSERT_EQ(database->flush(), ZUtils::kSuccess);
    changeMetadata([](ZToolMeta::DatabaseMeta* meta) { meta->markup(); });

    runOnly("Mesh Transform Absorber");
    EXPECT_FALSE(holds(zone.get(), place.get()));
    Vec3<float> position, offset, normalOffset;
    base->getVertexField(2, ZScene::kSemanticPosition, 0, position);
    shape->getVertexField(2, ZScene::kSemanticPosition, 0, offset);
    shape->getVertexField(2, ZScene::kSemanticNormal, 0, normalOffset);
    // Scale first, then shift: (1, 2, 3) becomes (3, 6, 9) and then (13, 6, 9). The offset (0, 1,
    // 0) becomes (0, 3, 0).
    EXPECT_EQ(position, Vec3<float>(13, 6, 9));
    EXPECT_EQ(offset, Vec3<float>(0, 3, 0)) << "an offset takes the scale but not the shift";
    EXPECT_NEAR(normalOffset.length(), 0.0f, 1e-6f) << "an unchanged normal stays unchanged";

    changeMetadata([](ZToolMeta::DatabaseMeta* meta) { meta->removeMeta(); });
}

// The absorber's vertex arithmetic (row vectors times the matrix).
TEST(MeshTransformAbsorberValues, PlacesPointsTurnsDirectionsAndKeepsTheRest)
{
    // The first of four matrices, each the identity with one change, so that a failing case points
    // to one kind of arithmetic.
    ZMath::Matrix4f shift = ZMath::Matrix4f::identity;
    shift.setPosition(Vec3<float>(10, 0, 0));
    ZMath::Matrix4f grow = ZMath::Matrix4f::identity;
    grow[0] = ZMath::Vec4f(3, 0, 0, 0);
    grow[1] = ZMath::Vec4f(0, 3, 0, 0);
    grow[2] = ZMath::Vec4f(0, 0, 3, 0);
    ZMath::Matrix4f turn = ZMath::Matrix4f::identity;
    // A quarter turn about z that takes the x axis to the y axis.
    turn.setRotation(ZMath::Quat4f(Vec3<float>(0, 0, 1), float(M_PI / 2)));
    // Squashes y to almost nothing: the normal matrix stretches it, x flattens it.
    ZMath::Matrix4f flatten = ZMath::Matrix4f::identity;
    // Stretches x by a million and leaves y and z alone. The normal matrix has the inverse, 1e-6,
    // for x, so a direction along x comes out almost without length.
    flatten[0] = ZMath::Vec4f(1e6f, 0, 0, 0);

    struct Case {
        const char* name;
        ZMath::Matrix4f matrix;
        uint8_t semantic;
        ZMath::Vec4f in;
        ZMath::Vec4f out;
    };
    // A position is given w = 7 and comes back with w = 1: x is 1 + 10 = 11 whatever w was. Under
    // the scale of 3 the normal (0, 2, 0) shrinks to 2/3 and is brought back to its length of 2.
    // The last case must stay tiny and not be brought back to 1.
    const Case cases[] = {
        {"position moved", shift, ZScene::kSemanticPosition, {1, 2, 3, 7}, {11, 2, 3, 1}},
        {"normal not moved", shift, ZScene::kSemanticNormal, {0, 1, 0, 0}, {0, 1, 0, 0}},
        {"normal keeps its length", grow, ZScene::kSemanticNormal, {0, 2, 0, 0}, {0, 2, 0, 0}},
        {"tangent turned", turn, ZScene::kSemanticTangent, {1, 0, 0, 0}, {0, 1, 0, 0}},
        {"colour kept", grow, ZScene::kSemanticColor, {0.5f, 0.25f, 1, 1}, {0.5f, 0.25f, 1, 1}},
        {"texture kept", shift, ZScene::kSemanticTexture, {0.5f, 0.25f, 0, 0}, {0.5f, 0.25f, 0, 0}},
        {"short normal only rescaled", flatten, ZScene::kSemanticBinormal, {1, 0, 0, 0}, {1e-6f, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The value is changed in place, so each case works on a copy.
        ZMath::Vec4f value = c.in;
        const ZMath::Matrix4f normal = ZScene::MeshTransformAbsorber::normalMatrixOf(c.matrix);
        ZScene::MeshTransformAbsorber::transformVertexValue(value, c.semantic, c.matrix, normal);
        // All four components are compared, w too. The tolerance of 1e-5 is wide enough for the
        // float quarter turn, yet tells 1e-6 from a length of 1.
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR((&value.x)[i], (&c.out.x)[i], 1e-5f) << i;
    }
}

} // namespace
