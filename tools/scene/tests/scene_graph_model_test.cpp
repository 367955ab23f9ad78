// The optimiser's model of a stored container: links made, replaced and broken from
// either end, moved to another node, containment of the root node, and what the
// model refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneToolsTestSupport.h"
#include "zscene/Transform.h"
#include "zscene/Zone.h"
#include "zscenetools/SceneOptimizer.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Storable.h"
#include "ztest/TestSupport.h"
#include "zutils/EnumWalk.h"
#include "zutils/Symbol.h"

namespace {

using ZScene::SceneGraphNode;
using ZScene::SceneGraphNodeConnection;
using ZUtils::Ptr;

// A zone "top" with the transforms a, b and c, none linked, in a database file.
struct SceneGraphModelTest : ::testing::Test {
    // Creates the objects straight in the database and puts the transforms into the zone before
    // any model exists; build() then models what is there. A fatal failure here keeps the test
    // body from running.
    void SetUp() override
    {
        database = SceneToolsTest::openDatabase(folder / "model.zml2", ZStore::ReadWrite);
        ASSERT_TRUE(database);
        database->createObject(0, "top", ZScene::CZone::kCLSID, ZScene::Zone::kIID, zone.putVoid());
        ASSERT_TRUE(zone);
        for (const char* name : {"a", "b", "c"}) {
            Ptr<ZScene::Transform> node;
            database->createObject(0, name, ZScene::CTransform::kCLSID, ZScene::Transform::kIID, node.putVoid());
            ASSERT_TRUE(node);
            zone->addNode(node.get());
            // The order of creation fixes the indices used by model() and sourceOf(): 0 is a, 1 is
            // b, 2 is c.
            scene.push_back(node);
        }
    }
    // Lets go of the model first, then the transforms and the zone, so that the fixture's members
    // hold none of the database's objects when it is disconnected.
    void TearDown() override
    {
        root = nullptr;
        builder = nullptr;
        scene.clear();
        zone = nullptr;
        ZStore::CDatabaseManager manager;
        manager->disconnect(database.get());
    }
    // Makes a fresh builder and models the zone as it stands; root becomes the model node of the
    // zone itself. It has to run before model(), which asks this builder.
    void build()
    {
        builder = ZScene::CSceneGraphBuilder();
        ASSERT_TRUE(builder);
        ASSERT_EQ(builder->build(zone.get(), root.put()), ZUtils::kSuccess);
    }
    // Returns the builder's own model node for a stored transform, not a new one, so two calls
    // with the same index speak of the same node and its links.
    Ptr<SceneGraphNode> model(size_t i)
    {
        Ptr<SceneGraphNode> node;
        builder->getSceneGraphNode(scene[i].get(), node.put());
        return node;
    }
    // Gives the links at one end of a node, containment as well as attribute links. Tests that
    // care about bindings alone pass the result through attributeLinks().
    static std::vector<Ptr<SceneGraphNodeConnection>> list(SceneGraphNode* node, bool inputs)
    {
        Ptr<ZUtils::UnknownCollector> found;
        if (inputs)
            node->getInputConnections(found.put());
        else
            node->getOutputConnections(found.put());
        return ZUtils::objectsOf<SceneGraphNodeConnection>(found.get());
    }
    // How many of the connections are attribute links.
    static size_t attributeLinks(const std::vector<Ptr<SceneGraphNodeConnection>>& links)
    {
        size_t count = 0;
        for (auto& link : links) {
            uint32_t kind = 9;
            link->getKind(&kind);
            count += kind == ZScene::kConnectionAttribute;
        }
        return count;
    }
    // Reads the world matrix input from the stored transform and not from the model, which shows
    // that a change to the model reached the scene. The result is null when nothing is bound.
    Ptr<ZScene::Node> sourceOf(size_t i)
    {
        Ptr<ZScene::Node> source;
        uint32_t attribute = 0, slot = 0;
        scene[i]->getInput(ZScene::kAttrWorldMatrix, 0, source.put(), &attribute, &slot);
        return source;
    }

    ZTest::TempFolder folder;
    Ptr<ZStore::Database> database;
    Ptr<ZScene::Zone> zone;
    std::vector<Ptr<ZScene::Transform>> scene;
    Ptr<ZScene::SceneGraphBuilder> builder;
    Ptr<SceneGraphNode> root;
};

TEST_F(SceneGraphModelTest, EveryNodeIsModelledOnceAndContainedByTheZone)
{
    build();
    Ptr<ZUtils::UnknownCollector> contained;
    ASSERT_EQ(root->getContainedNodes(contained.put()), ZUtils::kSuccess);
    EXPECT_EQ(contained->remaining(), 4u) << "a, b, c and the zone's root node";
    for (size_t i = 0; i < scene.size(); ++i) {
        auto inputs = list(model(i).get(), true);
        // An unlinked transform still has one input, its containment by the zone. Later tests
        // count on this when they expect one input to remain after a disconnect.
        ASSERT_EQ(inputs.size(), 1u);
        uint32_t kind = 0;
        inputs[0]->getKind(&kind);
        EXPECT_EQ(kind, ZScene::kConnectionContainment);
        Ptr<SceneGraphNode> parent;
        // Containment does not make the zone a parent. In the next test getParent() succeeds once
        // the world matrix is linked to another transform.
        EXPECT_EQ(model(i)->getParent(parent.put()), ZUtils::kFailure) << "no parent is bound";
    }
    // A second model node for a transform the builder already knows. Adding it must be refused, or
    // the transform would have two sets of links.
    Ptr<SceneGraphNode> again(ZScene::CSceneGraphNode::kCLSID);
    ASSERT_TRUE(again);
    again->setNode(scene[0].get(), false);
    ZUtils::ErrorSuppression quiet(ZUtils::kInvalidData);
    EXPECT_EQ(builder->addSceneGraphNode(again.get()), ZUtils::kInvalidData);
}

TEST_F(SceneGraphModelTest, ConnectingTwiceKeepsOneLinkAndAnotherSourceReplacesItInPlace)
{
    build();
    auto a = model(0), b = model(1), c = model(2);
    // The second round repeats the very same link. It must succeed and change nothing, so both
    // ends still list one attribute link.
    for (int twice = 0; twice < 2; ++twice)
        ASSERT_EQ(c->connectInput(ZScene::kAttrWorldMatrix, 0, a.get(), ZScene::kAttrWorldMatrix, 0), ZUtils::kSuccess);
    EXPECT_EQ(attributeLinks(list(c.get(), true)), 1u);
    EXPECT_EQ(attributeLinks(list(a.get(), false)), 1u);
    // The cast turns the transform pointer into a Node pointer, so that both sides are compared as
    // the same type.
    EXPECT_EQ(sourceOf(2).get(), static_cast<ZScene::Node*>(scene[0].get()));

    // Replaced from b: the input list keeps its order, b gains the output.
    const auto before = list(c.get(), true);
    // The slot is still bound to a, and no disconnect comes first: connectInput() itself swaps the
    // source. The list has two entries before and after, the containment and one attribute link.
    ASSERT_EQ(c->connectInput(ZScene::kAttrWorldMatrix, 0, b.get(), ZScene::kAttrWorldMatrix, 0), ZUtils::kSuccess);
    const auto after = list(c.get(), true);
    ASSERT_EQ(after.size(), before.size());
    Ptr<SceneGraphNode> parent;
    ASSERT_EQ(c->getParent(parent.put()), ZUtils::kSuccess);
    EXPECT_EQ(parent.get(), b.get());
    EXPECT_EQ(attributeLinks(list(b.get(), false)), 1u);
    EXPECT_EQ(sourceOf(2).get(), static_cast<ZScene::Node*>(scene[1].get()));

    // The same link seen from the source: c names b as its parent, so b must have exactly one
    // child.
    Ptr<ZUtils::UnknownCollector> children;
    ASSERT_EQ(b->getChildren(children.put()), ZUtils::kSuccess);
    EXPECT_EQ(children->remaining(), 1u);
}

TEST_F(SceneGraphModelTest, DisconnectingFromEitherEndUnbindsTheInput)
{
    build();
    auto a = model(0), c = model(2);
    struct Case {
        const char* name;
        std::function<void()> disconnect;
    };
    // Five ways to break the same link, three called on the source a and two on the dependant c.
    // The lambdas capture a and c by reference, so both must outlive the table.
    const Case cases[] = {
        {"input", [&] { EXPECT_EQ(c->disconnectInput(ZScene::kAttrWorldMatrix, 0), ZUtils::kSuccess); }},
        {"output", [&] { EXPECT_EQ(a->disconnectOutput(c.get(), ZScene::kAttrWorldMatrix, 0), ZUtils::kSuccess); }},
        {"attribute",
         [&] { EXPECT_EQ(a->disconnectOutputAttribute(c.get(), ZScene::kAttrWorldMatrix, 0), ZUtils::kSuccess); }},
        {"node", [&] { EXPECT_EQ(a->disconnectOutputsToNode(c.get()), ZUtils::kSuccess); }},
        {"from node", [&] { EXPECT_EQ(c->disconnectInputsFromNode(a.get()), ZUtils::kSuccess); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Each round links c to a again, since the round before left it unbound. Otherwise a
        // disconnect would have nothing to break.
        ASSERT_EQ(c->connectInput(ZScene::kAttrWorldMatrix, 0, a.get(), ZScene::kAttrWorldMatrix, 0), ZUtils::kSuccess);
        test.disconnect();
        // The link has to vanish in three places: the inputs of c, the outputs of a and the stored
        // transform. Any one left over would leave model and scene at odds.
        EXPECT_EQ(attributeLinks(list(c.get(), true)), 0u);
        EXPECT_EQ(attributeLinks(list(a.get(), false)), 0u);
        EXPECT_FALSE(sourceOf(2));
        EXPECT_EQ(list(c.get(), true).size(), 1u) << "the containment stays";
    }
    ZUtils::ErrorSuppression quiet(ZUtils::kFailure);
    // The last round left the slot empty, so a further disconnect reports failure and not a silent
    // success.
    EXPECT_EQ(c->disconnectInput(ZScene::kAttrWorldMatrix, 0), ZUtils::kFailure) << "nothing left to disconnect";
}

TEST_F(SceneGraphModelTest, RemappingMovesTheInputsAndDropsWhatTheNewEndCannotGive)
{
    build();
    auto a = model(0), b = model(1), c = model(2);
    ASSERT_EQ(c->connectInput(ZScene::kAttrWorldMatrix, 0, a.get(), ZScene::kAttrWorldMatrix, 0), ZUtils::kSuccess);
    // Whatever c took from a it now takes from b, in the same input slot. The stored transform and
    // the output lists of both sources must follow.
    ASSERT_EQ(c->remapConnections(a.get(), b.get()), ZUtils::kSuccess);
    EXPECT_EQ(sourceOf(2).get(), static_cast<ZScene::Node*>(scene[1].get()));
    EXPECT_EQ(attributeLinks(list(a.get(), false)), 0u);
    EXPECT_EQ(attributeLinks(list(b.get(), false)), 1u);

    // The zone offers no world matrix of its own: the link is dropped, not moved.
    ASSERT_EQ(c->remapConnections(b.get(), root.get()), ZUtils::kSuccess);
    EXPECT_FALSE(sourceOf(2));
    EXPECT_EQ(attributeLinks(list(c.get(), true)), 0u);
}

TEST_F(SceneGraphModelTest, RemovingANodeTakesItOutOfTheSceneAndTheDatabase)
{
    build();
    auto a = model(0), c = model(2);
    ASSERT_EQ(c->connectInput(ZScene::kAttrWorldMatrix, 0, a.get(), ZScene::kAttrWorldMatrix, 0), ZUtils::kSuccess);
    Ptr<ZStore::Storable> stored;
    ASSERT_EQ(stored.query(scene[0].get()), ZUtils::kSuccess);
    // The oid is noted while the node is still in use, because after the removal it is the only
    // handle left for asking the database about it.
    const uint32_t oid = stored->getOid();
    stored = nullptr;
    // The link from c does not stand in the way of removal; removeFromScene() breaks it, as the
    // check on sourceOf(2) shows.
    EXPECT_TRUE(a->canBeRemoved()) << "nothing refers to it by the metadata";
    ASSERT_EQ(a->removeFromScene(), ZUtils::kSuccess);
    EXPECT_TRUE(a->isRemoved());
    EXPECT_FALSE(sourceOf(2)) << "its dependant lost the link";
    Ptr<ZUtils::UnknownCollector> contained;
    root->getContainedNodes(contained.put());
    // The four contained nodes of a fresh model less a.
    EXPECT_EQ(contained->remaining(), 3u);
    ZIO::PersistentInfo info{};
    {
        ZUtils::ErrorSuppression quiet(ZUtils::kFailure);
        EXPECT_TRUE(ZUtils::failed(database->getPersistentInfo(oid, &info))) << "gone from the database";
    }
    ZUtils::ErrorSuppression quiet(ZUtils::kFailure);
    Ptr<ZScene::Node> node;
    EXPECT_EQ(a->getNode(node.put()), ZUtils::kFailure) << "a removed node is unusable";

    // The zone's root node leaves the model's containment but stays in the zone.
    Ptr<ZScene::Node> zoneRoot;
    zone->getRoot(zoneRoot.put());
    Ptr<SceneGraphNode> rootModel;
    ASSERT_EQ(builder->getSceneGraphNode(zoneRoot.get(), rootModel.put()), ZUtils::kSuccess);
    // Unlike removeFromScene() above, this ends just the containment in the model. Had the root
    // node left the zone too, the count below would be 2 and not 3.
    ASSERT_EQ(root->removeContainedNode(rootModel.get()), ZUtils::kSuccess);
    Ptr<ZUtils::UnknownCollector> nodes;
    zone->getNodes(nodes.put());
    EXPECT_EQ(nodes->remaining(), 3u) << "b, c and the root node";
}

TEST_F(SceneGraphModelTest, TracedOperationsNameTheirArgumentsNestAndCloseOnEveryPath)
{
    build();
    auto a = model(0), c = model(2);
    // Attached after build() and the model() lookups, so that connectInput() is the first entry
    // recorded.
    auto recorder = ZUtils::make<SceneToolsTest::TraceRecorder>();
    recorder->attach();
    ASSERT_EQ(c->connectInput(ZScene::kAttrWorldMatrix, 0, a.get(), ZScene::kAttrWorldMatrix, 0), ZUtils::kSuccess);
    {
        ZUtils::ErrorSuppression quiet(ZUtils::kFailure);
        // Slot 1 was never linked, so the call returns early. Its trace entry must be closed on
        // that path too, or the depth at the end would not be 0.
        EXPECT_EQ(c->disconnectInput(ZScene::kAttrWorldMatrix, 1), ZUtils::kFailure) << "left early";
        ASSERT_EQ(c->removeFromScene(), ZUtils::kSuccess);
        Ptr<SceneGraphNode> parent;
        EXPECT_EQ(c->getParent(parent.put()), ZUtils::kFailure) << "refused once removed";
    }
    recorder->detach();
    a->isContainer();

    // The attribute's name is looked up, so the expected texts follow the symbol table and not a
    // spelling fixed here.
    const std::string matrix = ZUtils::CSymbolManager()->name(ZScene::kAttrWorldMatrix);
    ASSERT_FALSE(recorder->entries.empty());
    EXPECT_EQ(recorder->entries.front().text, "SceneGraphNode::connectInput( inputName = " + matrix +
                                                  ", inputSlot = 0, node = 'a', attributeName = " + matrix +
                                                  ", slot = 0 ) nodeName = 'c'");
    EXPECT_EQ(recorder->depthsOf("SceneGraphNode::connectOutput( attributeName = " + matrix +
                                 ", slot = 0, node = 'c', inputName = " + matrix + " ) nodeName = 'a'"),
              std::vector<int>{1})
        << "the other end is linked inside the call";
    // Just the first depth is compared, that of the direct call with slot 1, so later calls with
    // the same text do not matter.
    EXPECT_EQ(
        recorder->depthsOf("SceneGraphNode::disconnectInput( inputName = " + matrix + " ) nodeName = 'c'").front(), 0);
    // The text must match to the letter, including the underscore in nodeName_, which the other
    // entries do not have. The name 'c' is still given although the node has been removed.
    EXPECT_EQ(recorder->depthsOf("SceneGraphNode::getParent() nodeName_ = 'c'"), std::vector<int>{0});
    EXPECT_EQ(recorder->depthsOf("SceneGraphNode::isContainer() nodeName = 'a'"), std::vector<int>{})
        << "nothing reaches a detached listener";
    EXPECT_EQ(recorder->depth, 0) << "every entered call left";
    EXPECT_FALSE(recorder->unbalanced);
}

} // namespace
