// The shared container: children, the update protocol, activation, dependants,
// listeners, overlaps and the input rules.
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "zscene/Root.h"
#include "zscenehelp/ContainerBase.h"
#include "zscenehelp/UContext.h"
#include "zscenetest/StepContext.h"
#include "zshell/Attribute.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Storable.h"
#include "zstoretest/MemoryDatabase.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"

namespace {

using SceneTest::Group;
using SceneTest::Leaf;

// All leaves made by leaf() write to the one log, so a test can compare the order of calls across
// several children and not just their number. Tests that need no order read the counters of the
// single leaves instead.
struct ContainerTest : ::testing::Test {
    ZUtils::Ptr<Leaf> leaf(const char* name) { return ZUtils::make<Leaf>(name, &log); }

    ZUtils::Ptr<Group> group = ZUtils::make<Group>();
    ZUtils::Ptr<ZScene::UContext> context = ZUtils::make<ZScene::UContext>();
    std::vector<std::string> log;
};

TEST_F(ContainerTest, UpdateMergesChildBoxesOnlyIntoAnEmptyState)
{
    // This context counts the updates made through it. An empty group adds none and leaves the
    // state without a box.
    auto counting = ZUtils::make<ZSceneTest::StepContext>(0.0f);
    ZScene::UpdateState empty;
    group->update(counting.get(), empty, 0);
    EXPECT_FALSE(empty.hasBox);
    EXPECT_EQ(counting->getUpdateCount(), 0u);

    auto a = leaf("a"), b = leaf("b");
    a->giveBox = true;
    // The union is taken axis by axis: x runs from min(0, -1) to max(1, 0), y from min(0, 2) to
    // max(1, 3), z from 0 to max(1, 5), which gives (-1, 0, 0, 1, 3, 5).
    a->box = ZMath::Box3f(0, 0, 0, 1, 1, 1);
    b->giveBox = true;
    b->box = ZMath::Box3f(-1, 2, 0, 0, 3, 5);
    // Only b asks for another update; one such child is enough to set the flag in the merged
    // state.
    b->wantsUpdate = true;
    group->addNode(a.get());
    group->addNode(b.get());
    ZScene::UpdateState state;
    group->update(counting.get(), state, 0);
    EXPECT_TRUE(state.hasBox);
    EXPECT_TRUE(state.wantsUpdate);
    EXPECT_TRUE(state.box == ZMath::Box3f(-1, 0, 0, 1, 3, 5));
    // One count for each of the two children.
    EXPECT_EQ(counting->getUpdateCount(), 2u);

    // The caller's box lies away from both children, so any merging would show in the comparison.
    ZScene::UpdateState preset;
    preset.box = ZMath::Box3f(7, 7, 7, 8, 8, 8);
    preset.hasBox = true;
    group->update(counting.get(), preset, 0);
    EXPECT_TRUE(preset.box == ZMath::Box3f(7, 7, 7, 8, 8, 8)) << "a box already present stays";
}

TEST_F(ContainerTest, UpdateReachedAgainFromAChildReturnsAtOnce)
{
    auto a = leaf("a");
    group->addNode(a.get());
    // The child calls back into the container that is updating it. Without a guard against
    // re-entry the two would call each other without end; with it the inner call returns before it
    // reaches the children, and a is updated once.
    a->onUpdate = [&] {
        ZScene::UpdateState inner;
        group->update(context.get(), inner, 0);
    };
    ZScene::UpdateState state;
    group->update(context.get(), state, 0);
    EXPECT_EQ(a->updates, 1);
}

TEST_F(ContainerTest, UpdateNodeUpdatesUpToTheChildOnAnInactiveContainer)
{
    auto a = leaf("a"), b = leaf("b"), c = leaf("c");
    for (Leaf* l : {a.get(), b.get(), c.get()})
        group->addNode(l);
    // The group was never activated, so it activates all its children for the length of this one
    // update. Children are updated in the order they were added, up to and including the one that
    // asked: b needs what comes before it, and c is left out.
    b->requestUpdate();
    EXPECT_EQ(log, (std::vector<std::string>{"activate a", "activate b", "activate c", "update a", "update b",
                                             "deactivate a", "deactivate b", "deactivate c"}));
    // The temporary activation is balanced, so the count is back at zero.
    EXPECT_EQ(group->activations(), 0);
}

TEST_F(ContainerTest, ActivationIsCountedAndReachesChildrenAddedLater)
{
    auto a = leaf("a");
    group->addNode(a.get());
    group->activate();
    // The count is now 2, but the children hear only of the step from 0 to 1.
    group->activate();
    EXPECT_EQ(a->activations, 1);
    auto b = leaf("b");
    group->addNode(b.get());
    EXPECT_EQ(b->activations, 1) << "a child added to an active container is activated";
    // From 2 to 1 the children stay active. The second call, from 1 to 0, deactivates them,
    // including b, which joined when the count was already 2.
    group->deactivate();
    EXPECT_EQ(a->activations, 1);
    group->deactivate();
    EXPECT_EQ(a->activations, 0);
    EXPECT_EQ(b->activations, 0);
}

TEST_F(ContainerTest, AddNodeRefusesANodeThatHasAContainerUnlessTransient)
{
    auto a = leaf("a");
    auto other = ZUtils::make<Group>();
    ASSERT_EQ(other->addNode(a.get()), ZUtils::kSuccess);
    // Made before the refused call, so that its message is caught.
    ZTest::LogRecorder recorder;
    EXPECT_EQ(group->addNode(a.get()), ZUtils::kInvalidData);
    EXPECT_EQ(recorder.count("Cannot add node to the container, it already has one"), 1u);
    // The transient way in skips the ownership check. Afterwards the node names this group as its
    // container although it was never removed from the other one.
    EXPECT_EQ(group->addTransientNode(a.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZScene::Container> owner;
    a->getContainer(owner.put());
    EXPECT_EQ(owner.get(), static_cast<ZScene::Container*>(group.get()));
    // The entry is marked, so a borrowed node can be told from an ordinary child.
    EXPECT_TRUE(group->entries().back()->transient);
}

TEST_F(ContainerTest, RemoveNodeTakesItsDependantsAlong)
{
    auto a = leaf("a"), b = leaf("b"), c = leaf("c"), d = leaf("d");
    for (Leaf* l : {a.get(), b.get(), c.get(), d.get()})
        group->addNode(l);
    // b's placement reads a's world matrix and c's reads b's; the leaves have none, so
    // the bindings report the missing attribute but stay.
    ZTest::LogRecorder recorder;
    b->setInput(ZScene::kAttrWorldMatrix, 0, a.get(), ZScene::kAttrWorldMatrix, 0);
    c->setInput(ZScene::kAttrWorldMatrix, 0, b.get(), ZScene::kAttrWorldMatrix, 0);
    // Removal follows the links through: b depends on a and c on b, so all three go although c has
    // no direct link to a. Only d, which is linked to nothing, stays.
    ASSERT_EQ(group->removeNode(a.get()), ZUtils::kSuccess);
    ASSERT_EQ(group->entries().size(), 1u);
    EXPECT_EQ(group->entries()[0]->node.get(), static_cast<ZScene::Node*>(d.get()));
    // A node taken along as a dependant loses its container entry just like a node removed by
    // name.
    EXPECT_EQ(b->getContainerEntry(), nullptr);
    EXPECT_EQ(c->getContainerEntry(), nullptr);
    EXPECT_EQ(group->removeNode(a.get()), ZScene::kNotAChild);
}

TEST_F(ContainerTest, ListenersAreChildrenListedOnce)
{
    auto a = leaf("a"), stranger = leaf("stranger");
    group->addNode(a.get());
    EXPECT_EQ(group->addListener(a.get()), ZUtils::kSuccess);
    // A second registration is refused as kInvalidData, while a node that is no child gets
    // kNotAChild, so a caller can tell the two cases apart.
    EXPECT_EQ(group->addListener(a.get()), ZUtils::kInvalidData);
    EXPECT_EQ(group->addListener(stranger.get()), ZScene::kNotAChild);
    EXPECT_EQ(group->removeListener(a.get()), ZUtils::kSuccess);
    // Removal really frees the place: the same child can be listed again.
    EXPECT_EQ(group->addListener(a.get()), ZUtils::kSuccess);
}

TEST_F(ContainerTest, OverlapsOfTheContainerReachItsChildren)
{
    auto a = leaf("a"), other = leaf("other");
    group->addNode(a.get());
    // The container pairs the object with its child, and both sides of the pair are told, the
    // child first.
    group->trackOverlap(other.get());
    EXPECT_EQ(log, (std::vector<std::string>{"track a", "track other"}));
    log.clear();
    auto b = leaf("b");
    // The group remembers what it tracks, so a child added later gets its pair without a new
    // trackOverlap call. The pair of a and other is not reported a second time.
    group->addNode(b.get());
    EXPECT_EQ(log, (std::vector<std::string>{"track b", "track other"})) << "a later child is paired too";
    log.clear();
    // Leaving the container ends the pairs of the leaving child only; a stays paired.
    group->removeNode(b.get());
    EXPECT_EQ(log, (std::vector<std::string>{"untrack b", "untrack other"}));
    other->setOverlaps(false);
    // Cleared after setOverlaps, so that only the calls made by untrackOverlap could show up.
    log.clear();
    group->untrackOverlap(other.get());
    EXPECT_TRUE(log.empty()) << "an object that takes no part in overlaps is ignored";
}

TEST_F(ContainerTest, InputRulesOfTheParentLink)
{
    ZTest::LogRecorder recorder;
    auto a = leaf("a");
    // The right attribute in a wrong slot fails without a message; the unknown attribute below
    // fails with one. The recorder's count goes from 0 to 1 accordingly.
    EXPECT_EQ(group->setInput(ZScene::kAttrWorldMatrix, 1, a.get(), ZScene::kAttrWorldMatrix, 0), ZUtils::kFailure);
    EXPECT_EQ(recorder.count("does not support"), 0u);
    EXPECT_EQ(group->setInput(ZScene::kAttrMatrix, 0, a.get(), ZScene::kAttrWorldMatrix, 0), ZUtils::kFailure);
    EXPECT_EQ(recorder.count("Node does not support the specified input"), 1u);
    // A null source is accepted and clears the link. The group then points at the shared identity
    // matrix itself, which is why addresses are compared and not values.
    EXPECT_EQ(group->setInput(ZScene::kAttrWorldMatrix, 0, nullptr, 0, 0), ZUtils::kSuccess);
    EXPECT_EQ(group->worldMatrix(), &ZMath::Matrix4f::identity);
    ZUtils::Ptr<ZUtils::SymbolPlusSlotCollector> inputs;
    ASSERT_EQ(group->getInputs(inputs.put()), ZUtils::kSuccess);
    ZUtils::SymbolPlusSlot pairs[2];
    uint32_t fetched = 0;
    // Two are asked for although one is expected, so a surplus input would show up in fetched.
    inputs->next(2, pairs, &fetched);
    ASSERT_EQ(fetched, 1u);
    EXPECT_EQ(pairs[0], (ZUtils::SymbolPlusSlot{ZScene::kAttrWorldMatrix, 0}));
}

TEST_F(ContainerTest, BoundingBoxOfChildrenWithoutBoxesFails)
{
    auto a = leaf("a");
    group->addNode(a.get());
    // The box starts out valid, so the check below shows that the failing call overwrites it. The
    // matrix is set to identity in spite of the failure.
    ZMath::Box3f box(1, 1, 1, 2, 2, 2);
    ZMath::Matrix4f matrix;
    EXPECT_EQ(group->getBoundingBox(box, matrix), ZUtils::kFailure);
    EXPECT_FALSE(box.valid());
    EXPECT_TRUE(matrix == ZMath::Matrix4f::identity);
}

} // namespace

namespace {

// A container over the defaults, as a zone stands on them.
class Bare final : public ZScene::ContainerBase<ZUtils::Implement<ZScene::Container, ZScene::Cloneable>> {
public:
    // The stubs below refuse the calls this test does not need. Those with an out parameter null
    // it first, so a caller finds no stale pointer.
    ZUtils::Result getNodes(ZUtils::UnknownCollector** out) override
    {
        *out = nullptr;
        return ZUtils::kNotImplemented;
    }
    ZUtils::Result addNode(ZScene::Node*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result addTransientNode(ZScene::Node*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result removeNode(ZScene::Node*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result findDependentNodes(ZScene::Node*, ZUtils::UnknownCollector** out) override
    {
        *out = nullptr;
        return ZUtils::kNotImplemented;
    }
    ZUtils::Result getRoot(ZScene::Node** out) override
    {
        *out = nullptr;
        return ZUtils::kNotImplemented;
    }
    ZUtils::Result releaseRenderable(ZScene::Node*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result refreshRenderable(ZScene::Node*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result releaseIntersectable(ZScene::Node*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result refreshIntersectable(ZScene::Node*) override { return ZUtils::kNotImplemented; }
    // Counts the updates the container carried out itself, which tells them from those handed to
    // the outer container.
    int ownUpdates = 0;

protected:
    // Reached from updateNode when the base class does not pass the request outwards.
    void updateNodeHere(ZScene::Node*) override { ++ownUpdates; }
};

// A nested container that needs an update hands updateNode to the outer container,
// which updates it as one of its children.
TEST(ContainerBaseTest, ANestedContainerThatNeedsAnUpdateLeavesItToItsContainer)
{
    auto outer = ZUtils::make<SceneTest::Group>();
    auto inner = ZUtils::make<Bare>();
    ASSERT_EQ(outer->addNode(inner.get()), ZUtils::kSuccess);
    // Nothing is pending yet, so the container handles the request itself and the count becomes 1.
    inner->updateNode(nullptr);
    EXPECT_EQ(inner->ownUpdates, 1);
    // Sets the flag that sends the next updateNode to the outer container. That one updates inner
    // as its child, which clears the flag, so the third call is handled here again and the count
    // goes from 1 to 2.
    inner->invalidate();
    inner->updateNode(nullptr);
    EXPECT_EQ(inner->ownUpdates, 1) << "the outer container updated it instead";
    inner->updateNode(nullptr);
    EXPECT_EQ(inner->ownUpdates, 2) << "its update cleared the flag";
    ZUtils::Ptr<ZUtils::SymbolPlusSlotCollector> inputs;
    // Bare overrides neither getInputs nor addListener, so these are the answers inherited from
    // ContainerBase.
    EXPECT_EQ(inner->getInputs(inputs.put()), ZUtils::kNotImplemented);
    EXPECT_EQ(inner->addListener(nullptr), ZUtils::kNotImplemented);
}

} // namespace

namespace {

// A stored container makes its root in its own database, so that its children's links
// to the root are stored with it; a container in no database gets a plain root.
TEST(ContainerRootTest, TheRootIsMadeInTheContainersDatabase)
{
    auto database = ZStoreTest::openMemoryDatabase();
    ASSERT_TRUE(database);
    ZUtils::Ptr<ZScene::Container> group;
    ASSERT_EQ(
        database->createObject(0, "group", SceneTest::kStoredGroupClass, ZScene::Container::kIID, group.putVoid()),
        ZUtils::kSuccess);
    ZUtils::Ptr<ZScene::Node> root;
    // This call makes the root, and by then the group is already in the database.
    ASSERT_EQ(group->getRoot(root.put()), ZUtils::kSuccess);
    ZUtils::Ptr<ZStore::Storable> stored;
    ASSERT_EQ(stored.query(root.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZStore::Database> holder;
    stored->getDatabase(holder.put());
    // Being storable is not enough: a link between child and root can be stored only if both
    // belong to the same database.
    EXPECT_EQ(holder.get(), database.get());
    EXPECT_NE(stored->getOid(), 0u);

    // Made directly and not through a database; it must still hand out a root.
    auto plain = ZUtils::make<SceneTest::Group>();
    ZUtils::Ptr<ZScene::Node> plainRoot;
    ASSERT_EQ(plain->getRoot(plainRoot.put()), ZUtils::kSuccess);
    EXPECT_TRUE(plainRoot);
}

// The container's root is made on first demand, knows the container, and places the
// children bound to its world matrix.
TEST(ContainerRootTest, ChildrenBoundToTheRootMoveWithIt)
{
    auto group = ZUtils::make<SceneTest::Group>();
    ZUtils::Ptr<ZScene::Node> root;
    ASSERT_EQ(group->getRoot(root.put()), ZUtils::kSuccess);
    ZUtils::Ptr<ZScene::Node> again;
    // A second call returns the same object, so links made to the root earlier stay good.
    group->getRoot(again.put());
    EXPECT_EQ(root.get(), again.get());
    ZUtils::Ptr<ZScene::Container> owner;
    root->getContainer(owner.put());
    EXPECT_EQ(owner.get(), static_cast<ZScene::Container*>(group.get()));
    EXPECT_TRUE(group->entries().empty()) << "the root is no entry";

    ZUtils::Ptr<ZScene::Node> child = SceneTest::makePlaced(1);
    group->addNode(child.get());
    // Membership alone does not place the child; this link to the root's world matrix does.
    ASSERT_EQ(child->setInput(ZScene::kAttrWorldMatrix, 0, root.get(), ZScene::kAttrWorldMatrix, 0), ZUtils::kSuccess);
    ZUtils::Ptr<ZScene::Root> movable;
    ASSERT_EQ(movable.query(root.get()), ZUtils::kSuccess);
    ZMath::Matrix4f moved = ZMath::Matrix4f::identity;
    // One element is changed from identity and then read back through the child. No update runs in
    // between, so the child must see the root's current matrix.
    moved[3][1] = 5.0f;
    movable->setWorldMatrix(moved);
    EXPECT_EQ((*SceneTest::placedOf(child.get())->input().parentMatrix())[3][1], 5.0f);

    ZUtils::Ptr<ZShell::AttributeProvider> attributes;
    attributes.query(root.get());
    ZUtils::Ptr<ZShell::Attribute> world;
    // The same matrix is reachable through the attribute interface.
    ASSERT_EQ(attributes->getAttribute(ZScene::kAttrWorldMatrix, 0, world.put()), ZUtils::kSuccess);
    EXPECT_TRUE(*world->getMatrix4f() == moved);
    // owner holds a reference to the same container, so both pointers must be cleared before it
    // can go away. root is still held by the test and outlives it.
    owner = nullptr;
    group = nullptr;
    ZUtils::Ptr<ZScene::Container> none;
    root->getContainer(none.put());
    EXPECT_FALSE(none) << "a container going away tells its root";
}

} // namespace
