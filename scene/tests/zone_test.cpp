// The zone: transforms updated in dependency order once per frame, only the requested
// nodes and what reads them in later frames, the simulation radius gate, and storage
// through both codecs and a ".z2" database, with stored counts bounded and a zone that
// was drawn stored as it was read.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "ContextImpl.h"
#include "SceneTestSupport.h"
#include "ZoneTestNodes.h"
#include "zattributes/AttributeProviderBase.h"
#include "zio/BinaryCodec.h"
#include "zio/XMLCodec.h"
#include "zrender/RenderContext.h"
#include "zrender/Renderable.h"
#include "zscene/RenderList.h"
#include "zscene/SceneContext.h"
#include "zscene/Transform.h"
#include "zscene/Zone.h"
#include "zscenehelp/NodeBase.h"
#include "zscenetest/NullDevice.h"
#include "zstore/CopyContext.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Index.h"
#include "zstore/Storable.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "zutils/Identity.h"

namespace {

using ZMath::Vec3;

// Reads the position out of the world matrix attribute the node publishes, the same output that
// the forest's inputs connect to. A node without a provider or without that attribute gives -1e9,
// far outside the sums the forests can reach (a few thousand at most), so a comparison fails
// instead of the test crashing.
Vec3<float> worldPosition(ZScene::Node* node)
{
    ZUtils::Ptr<ZShell::AttributeProvider> provider;
    provider.query(node);
    ZUtils::Ptr<ZShell::Attribute> attribute;
    if (!provider || ZUtils::failed(provider->getAttribute(ZScene::kAttrWorldMatrix, 0, attribute.put())))
        return Vec3<float>(-1e9f);
    return attribute->getMatrix4f()->position();
}

// Keeps the container's order, which callers rely on to index the root and the stored nodes. A
// failing getNodes gives an empty list, so callers assert the size before they index.
std::vector<ZUtils::Ptr<ZScene::Node>> nodesOf(ZScene::Container* container)
{
    ZUtils::Ptr<ZUtils::UnknownCollector> nodes;
    std::vector<ZUtils::Ptr<ZScene::Node>> all;
    if (ZUtils::failed(container->getNodes(nodes.put())))
        return all;
    for (ZUtils::Unknown* item : SceneTest::collected(nodes.get())) {
        ZUtils::Ptr<ZScene::Node> node;
        node.query(item);
        all.push_back(node);
    }
    return all;
}

// A forest of translated transforms under the zone's root, each reading a random
// earlier one (or the root), so that the world positions are exact sums.
struct Forest {
    // The three vectors run in parallel: index i names one transform, its source and its position
    // in each of them.
    std::vector<ZUtils::Ptr<ZScene::Transform>> transforms;
    // Index of the transform that i reads, or -1 for the zone's root. It is smaller than i, so a
    // walk up the parents ends.
    std::vector<int> parent;
    // The test's own record of the positions. A test that calls setPosition has to change this
    // too, or expected() answers for the old place.
    std::vector<Vec3<float>> local;

    // Adds the positions from i up to the root. With parents {-1, 0, 1} and x values {2, -1, 4},
    // expected(2).x is 4 - 1 + 2 = 5. The positions are small whole numbers, which float adds
    // without rounding, so the order of the additions does not change the result.
    Vec3<float> expected(int i) const
    {
        Vec3<float> sum(0.0f);
        for (int at = i; at >= 0; at = parent[size_t(at)]) {
            sum.x += local[size_t(at)].x;
            sum.y += local[size_t(at)].y;
            sum.z += local[size_t(at)].z;
        }
        return sum;
    }
    // Counts the transforms whose walk to the root passes through top, top itself included. With
    // parents {-1, 0, 1, -1}, subtreeSize(0) is 3: transforms 0, 1 and 2.
    int subtreeSize(int top) const
    {
        int count = 0;
        for (size_t i = 0; i < parent.size(); ++i)
            for (int at = int(i); at >= 0; at = parent[size_t(at)])
                if (at == top) {
                    ++count;
                    break;
                }
        return count;
    }
};

// Builds count transforms, connects them, then adds them to the zone. The inputs are set before
// the nodes join, and the expectations here are non-fatal, so a failure is reported while the
// planting goes on.
Forest plantForest(ZScene::Zone* zone, size_t count, uint32_t seed)
{
    Forest forest;
    std::mt19937 random(seed);
    ZUtils::Ptr<ZScene::Node> root;
    zone->getRoot(root.put());
    for (size_t i = 0; i < count; ++i) {
        auto transform = ZTest::create<ZScene::Transform>(ZScene::CTransform::kCLSID);
        // The test for i == 0 comes first and keeps random() % i from dividing by zero. About one
        // transform in eight reads the root; the others pick an index below i, so the source is
        // already in the vector.
        int parent = i == 0 || random() % 8 == 0 ? -1 : int(random() % i);
        // Whole numbers from -4 to 4. C++ leaves open which of the three draws fills x, y or z,
        // but the result is recorded in local below, so the expected sums agree with it whatever
        // the order.
        Vec3<float> position(float(random() % 9) - 4.0f, float(random() % 9) - 4.0f, float(random() % 9) - 4.0f);
        transform->setPosition(position);
        ZScene::Node* source = parent < 0 ? root.get() : forest.transforms[size_t(parent)].get();
        EXPECT_EQ(transform->setInput(ZScene::kAttrWorldMatrix, 0, source, ZScene::kAttrWorldMatrix, 0),
                  ZUtils::kSuccess);
        forest.transforms.push_back(transform);
        forest.parent.push_back(parent);
        forest.local.push_back(position);
    }
    // Children join the zone before their parents: only the dependency order puts
    // them after.
    for (size_t i = count; i-- > 0;)
        EXPECT_EQ(zone->addNode(forest.transforms[i].get()), ZUtils::kSuccess);
    return forest;
}

// Counts the mismatches and reports them once, so a broken order gives one failure and not a
// thousand. Exact comparison is fair here because sums of small whole numbers do not round in
// float.
void expectWorlds(const Forest& forest)
{
    int wrong = 0;
    for (size_t i = 0; i < forest.transforms.size(); ++i) {
        Vec3<float> actual = worldPosition(forest.transforms[i].get());
        Vec3<float> wanted = forest.expected(int(i));
        if (actual.x != wanted.x || actual.y != wanted.y || actual.z != wanted.z)
            ++wrong;
    }
    EXPECT_EQ(wrong, 0);
}

TEST(ZoneTest, AThousandTransformsUpdateInDependencyOrderOncePerFrame)
{
    auto zone = ZTest::create<ZScene::Zone>(ZScene::CZone::kCLSID);
    ASSERT_TRUE(zone);
    Forest forest = plantForest(zone.get(), 1000, 7);
    zone->activate();
    ZoneTest::Frames frames;
    ZScene::UpdateState state;
    // The thousand transforms and the root, since nothing has been updated before this frame.
    EXPECT_EQ(frames.runFrame(zone.get(), 1, &state), 1001u) << "the first update runs whole, the root included";
    EXPECT_FALSE(state.wantsUpdate);
    expectWorlds(forest);

    // A moved transform updates itself and what reads it, nothing else.
    const int moved = forest.parent[500] >= 0 ? forest.parent[500] : 500;
    // The moved transform is the parent of transform 500 if it has one, so that its subtree holds
    // at least two nodes. The record changes first and then feeds setPosition, which keeps the two
    // equal.
    forest.local[size_t(moved)] = Vec3<float>(100.0f, 0.0f, 0.0f);
    forest.transforms[size_t(moved)]->setPosition(forest.local[size_t(moved)]);
    // The frame number is still 1, so the move has to wait. It must not be lost either: the next
    // line expects it in frame 2.
    EXPECT_EQ(frames.runFrame(zone.get(), 1), 0u) << "a second update in the same frame does nothing";
    EXPECT_EQ(frames.runFrame(zone.get(), 2), uint32_t(forest.subtreeSize(moved)));
    expectWorlds(forest);
    EXPECT_EQ(frames.runFrame(zone.get(), 3), 0u) << "idle nodes cost nothing";
    zone->deactivate();
}

// Frames that move every transform, parents first, before and after a transform takes
// another parent: each frame updates every transform once, after what it reads.
TEST(ZoneTest, MovingEveryTransformEachFrameKeepsEveryWorldExact)
{
    auto zone = ZTest::create<ZScene::Zone>(ZScene::CZone::kCLSID);
    ASSERT_TRUE(zone);
    Forest forest = plantForest(zone.get(), 1000, 11);
    zone->activate();
    ZoneTest::Frames frames;
    // Spends the first update, which runs the whole zone with its root. Later frames then count
    // only the thousand moved transforms.
    frames.runFrame(zone.get(), 1);
    std::mt19937 random(3);
    // Moves in index order, which puts a parent before its readers. Most transforms are then
    // reached twice, by their own move and through the parent they read; the count of 1000 shows
    // that this does not update them twice. The root was not moved and is not counted.
    auto moveAll = [&](uint32_t number) {
        for (size_t i = 0; i < forest.transforms.size(); ++i) {
            forest.local[i] = Vec3<float>(float(random() % 9) - 4.0f, float(random() % 9), 0.0f);
            forest.transforms[i]->setPosition(forest.local[i]);
        }
        EXPECT_EQ(frames.runFrame(zone.get(), number), 1000u) << "frame " << number;
        expectWorlds(forest);
    };
    for (uint32_t number = 2; number < 6; ++number)
        moveAll(number);

    // The last transform reads the first from now on.
    const size_t last = forest.transforms.size() - 1;
    ASSERT_EQ(forest.transforms[last]->setInput(ZScene::kAttrWorldMatrix, 0, forest.transforms[0].get(),
                                                ZScene::kAttrWorldMatrix, 0),
              ZUtils::kSuccess);
    // Keeps the forest's record in step with the new input. Index 0 is still smaller than last, so
    // the walks in expected() still end.
    forest.parent[last] = 0;
    // Only the rewired transform runs: parents have smaller indices than their readers, so nothing
    // reads the last one.
    EXPECT_EQ(frames.runFrame(zone.get(), 6), 1u);
    expectWorlds(forest);
    for (uint32_t number = 7; number < 11; ++number)
        moveAll(number);
    zone->deactivate();
}

// A node that logs its updates by number and offers a world matrix to nodes that read it.
class OrderLog final
    : public ZShell::AttributeProviderBase<ZScene::ChildNodeBaseExt<
          ZUtils::Implement<ZScene::Node, ZScene::Cloneable, ZShell::AttributeProvider, ZShell::AttributeOwner>>> {
public:
    OrderLog(int number, std::vector<int>* log) : number(number), mLog(log) {}

    // Does no work on the matrix; the position of the number in the log is the whole result.
    void update(ZScene::UpdateContext*, ZScene::UpdateState&, uint32_t) override { mLog->push_back(number); }
    // What an attribute change of the node asks of its zone.
    void request() { mContainer->onChildChanged(this, 1, mEntry); }

    const int number;

protected:
    void declareAttributes() override { declareMatrix4fAttribute(&mWorld, ZScene::kAttrWorldMatrix, 0, true); }

private:
    // Stays identity: the node needs a matrix only so that others can connect to it and form the
    // reading order.
    ZMath::Matrix4f mWorld = ZMath::Matrix4f::identity;
    // Not owned. The vector belongs to the test and has to live as long as updates can run.
    std::vector<int>* mLog;
};

// Each requested node comes in the frame's list, in the order of the requests, followed
// depth first by the nodes that read it (those that joined the zone first first), each
// node once; over enough frames for the zone to lay the walks out ahead.
TEST(ZoneTest, AFrameUpdatesEachRequestedNodeThenWhatReadsItDepthFirst)
{
    auto zone = ZTest::create<ZScene::Zone>(ZScene::CZone::kCLSID);
    ZUtils::Ptr<ZScene::Node> root;
    zone->getRoot(root.put());
    constexpr int kNodes = 60;
    std::vector<int> log;
    std::vector<ZUtils::Ptr<OrderLog>> nodes;
    std::vector<std::vector<int>> readers(kNodes);
    std::mt19937 random(17);
    for (int i = 0; i < kNodes; ++i) {
        nodes.push_back(ZUtils::make<OrderLog>(i, &log));
        // Like the forest, a node reads an earlier node or, for -1, the root, so there are no
        // cycles and the source already exists.
        const int parent = i == 0 || random() % 5 == 0 ? -1 : int(random() % uint32_t(i));
        ZScene::Node* source = parent < 0 ? root.get() : nodes[size_t(parent)].get();
        ASSERT_EQ(nodes.back()->setInput(ZScene::kAttrWorldMatrix, 0, source, ZScene::kAttrWorldMatrix, 0),
                  ZUtils::kSuccess);
        // Nodes are made and added in the same order, so each list of readers is already sorted by
        // when they joined, which is the order the walk below needs. Readers of the root are not
        // recorded, as the root is not requested here.
        if (parent >= 0)
            readers[size_t(parent)].push_back(i);
        ASSERT_EQ(zone->addNode(nodes.back().get()), ZUtils::kSuccess);
    }
    zone->activate();
    ZoneTest::Frames frames;
    frames.runFrame(zone.get(), 1);
    for (uint32_t number = 2; number < 14; ++number) {
        std::vector<int> expected;
        // Shared by the six requests of one frame and fresh for the next, so a node reached by two
        // walks counts only where it came first.
        std::vector<bool> queued(kNodes, false);
        // Builds the expected list independently of the zone. The order of requests wins over the
        // reading order: if node 1 reads node 0 and they are requested as 1, 0, the list is 1, 0.
        // Requested as 0, 1 it is 0, 1, the second walk finding node 1 already queued. It is a
        // std::function because a lambda cannot name itself.
        std::function<void(int)> walk = [&](int at) {
            if (queued[size_t(at)])
                return;
            queued[size_t(at)] = true;
            expected.push_back(at);
            for (int reader : readers[size_t(at)])
                walk(reader);
        };
        // Drops what the previous frame logged, including the whole first update, so that only
        // this frame is compared.
        log.clear();
        for (int request = 0; request < 6; ++request) {
            // The same node may be drawn twice in a frame; the second request must then add
            // nothing.
            const int at = int(random() % kNodes);
            nodes[size_t(at)]->request();
            walk(at);
        }
        frames.runFrame(zone.get(), number);
        EXPECT_EQ(log, expected) << "frame " << number;
    }
    zone->deactivate();
}

TEST(ZoneTest, AZoneOutsideEverySimulationRadiusSleepsButKeepsAsking)
{
    auto zone = ZTest::create<ZScene::Zone>(ZScene::CZone::kCLSID);
    auto scene = ZTest::create<ZScene::SceneContext>(ZScene::CSceneContext::kCLSID);
    auto anchor = SceneTest::makePlaced(1);
    SceneTest::placedOf(anchor.get())->world.setPosition(Vec3<float>(1000.0f, 0.0f, 0.0f));
    // The zone takes its own place from the anchor, 1000 units along x, while the radius set below
    // is 10.
    ASSERT_EQ(zone->setInput(ZScene::kAttrWorldMatrix, 0, anchor.get(), ZScene::kAttrWorldMatrix, 0), ZUtils::kSuccess);
    Forest forest = plantForest(zone.get(), 3, 1);
    zone->activate();
    zone->setSimulationRadius(10.0f);
    ZoneTest::Frames frames;
    frames.context->setSource(scene.get());
    // Three transforms and the root.
    EXPECT_EQ(frames.runFrame(zone.get(), 1), 4u) << "the first update runs whatever the radius";
    // Leaves a change waiting, so the zero in the next frame comes from the radius and not from an
    // idle zone.
    forest.transforms[0]->setPosition(Vec3<float>(1, 1, 1));
    ZScene::UpdateState state;
    EXPECT_EQ(frames.runFrame(zone.get(), 2, &state), 0u);
    // A sleeping zone still asks for updates, so the waiting move can be done once the zone is in
    // reach again.
    EXPECT_TRUE(state.wantsUpdate);
    EXPECT_FALSE(state.hasBox);
    // The largest finite float. Squaring it in float overflows to infinity, which makes it a good
    // edge case for a distance test.
    zone->setSimulationRadius(3.4028235e38f);
    // The move from before the sleep is still due. The test asks for at least one update because
    // the number of transforms that read the moved one depends on the seed.
    EXPECT_GE(frames.runFrame(zone.get(), 3), 1u) << "the largest radius never sleeps";
    zone->deactivate();
}

TEST(ZoneTest, RemovingANodeTakesEveryNodeThatReadsItAlong)
{
    auto zone = ZTest::create<ZScene::Zone>(ZScene::CZone::kCLSID);
    ZUtils::Ptr<ZScene::Node> root;
    zone->getRoot(root.put());
    std::vector<ZUtils::Ptr<ZScene::Transform>> t;
    for (int i = 0; i < 4; ++i)
        t.push_back(ZTest::create<ZScene::Transform>(ZScene::CTransform::kCLSID));
    // root <- t0 <- t1 <- t2, root <- t3
    ASSERT_EQ(t[0]->setInput(ZScene::kAttrWorldMatrix, 0, root.get(), ZScene::kAttrWorldMatrix, 0), ZUtils::kSuccess);
    ASSERT_EQ(t[1]->setInput(ZScene::kAttrWorldMatrix, 0, t[0].get(), ZScene::kAttrWorldMatrix, 0), ZUtils::kSuccess);
    ASSERT_EQ(t[2]->setInput(ZScene::kAttrWorldMatrix, 0, t[1].get(), ZScene::kAttrWorldMatrix, 0), ZUtils::kSuccess);
    ASSERT_EQ(t[3]->setInput(ZScene::kAttrWorldMatrix, 0, root.get(), ZScene::kAttrWorldMatrix, 0), ZUtils::kSuccess);
    for (auto& transform : t)
        ASSERT_EQ(zone->addNode(transform.get()), ZUtils::kSuccess);
    zone->activate();
    ZoneTest::Frames frames;
    // The four transforms and the root.
    EXPECT_EQ(frames.runFrame(zone.get(), 1), 5u);

    // t2 reads t1 and has to leave with it; t0 and t3 do not depend on t1 and stay.
    ASSERT_EQ(zone->removeNode(t[1].get()), ZUtils::kSuccess);
    std::vector<ZUtils::Ptr<ZScene::Node>> left = nodesOf(zone.get());
    ASSERT_EQ(left.size(), 3u);
    // The root is at index 0, and the nodes that stay keep the order in which they were added.
    EXPECT_EQ(left[1].get(), static_cast<ZScene::Node*>(t[0].get()));
    EXPECT_EQ(left[2].get(), static_cast<ZScene::Node*>(t[3].get()));
    // Both the removed node and the one taken along must forget the zone: neither a container nor
    // an entry may remain.
    for (int gone : {1, 2}) {
        ZUtils::Ptr<ZScene::Container> container;
        t[size_t(gone)]->getContainer(container.put());
        EXPECT_FALSE(container);
        EXPECT_EQ(t[size_t(gone)]->getContainerEntry(), nullptr);
    }
    ZTest::LogRecorder log;
    // t2 already left together with t1, so removing it again is an error with its own code.
    EXPECT_EQ(zone->removeNode(t[2].get()), ZScene::kNotAChild);
    t[0]->setPosition(Vec3<float>(1, 0, 0));
    // Only t0 runs. Before the removal the same move would have reached t1 and t2 as well, giving
    // 3, so the count shows that the zone no longer follows the removed readers.
    EXPECT_EQ(frames.runFrame(zone.get(), 2), 1u);
    zone->deactivate();
}

TEST(ZoneTest, AParentInAnotherZoneIsReportedAndTheUpdateGoesOn)
{
    auto here = ZTest::create<ZScene::Zone>(ZScene::CZone::kCLSID);
    auto there = ZTest::create<ZScene::Zone>(ZScene::CZone::kCLSID);
    auto foreign = ZTest::create<ZScene::Transform>(ZScene::CTransform::kCLSID);
    auto local = ZTest::create<ZScene::Transform>(ZScene::CTransform::kCLSID);
    // The foreign transform belongs to the second zone, which is neither activated nor updated in
    // this test.
    ASSERT_EQ(there->addNode(foreign.get()), ZUtils::kSuccess);
    ASSERT_EQ(local->setInput(ZScene::kAttrWorldMatrix, 0, foreign.get(), ZScene::kAttrWorldMatrix, 0),
              ZUtils::kSuccess);
    ASSERT_EQ(here->addNode(local.get()), ZUtils::kSuccess);
    here->activate();
    ZTest::LogRecorder log;
    ZoneTest::Frames frames;
    // The root and the local transform. The foreign parent is not counted, and the bad reference
    // does not stop its reader from being updated.
    EXPECT_EQ(frames.runFrame(here.get(), 1), 2u);
    EXPECT_EQ(
        log.count("Node <unnamed> references a parent node <unnamed>, from <unnamed>, not in this zone (<unnamed>)"),
        1u);
    here->deactivate();
}

// The parameter is the class id of the codec that writes and reads the zone.
class ZoneStored : public ::testing::TestWithParam<ZUtils::UUID> {};

TEST_P(ZoneStored, RoundTripsItsNodesWithoutTheTransientOnes)
{
    auto zone = ZTest::create<ZScene::Zone>(ZScene::CZone::kCLSID);
    Forest forest = plantForest(zone.get(), 20, 3);
    auto passing = ZTest::create<ZScene::Transform>(ZScene::CTransform::kCLSID);
    // Added after the forest. Were it stored, the copy would hold 22 nodes and not 21.
    ASSERT_EQ(zone->addTransientNode(passing.get()), ZUtils::kSuccess);
    zone->setSimulationRadius(250.0f);
    ZUtils::Ptr<ZIO::Persistent> persistent;
    ASSERT_EQ(persistent.query(zone.get()), ZUtils::kSuccess);
    std::string written;
    ZUtils::Ptr<ZIO::Persistent> read = SceneTest::roundTrip(persistent.get(), GetParam(), &written);
    ASSERT_TRUE(read);
    // Finishes the loading, before the copy is asked for its radius or its nodes.
    ASSERT_EQ(read->onLoaded(), ZUtils::kSuccess);
    ZUtils::Ptr<ZScene::Zone> copy;
    ASSERT_EQ(copy.query(read.get()), ZUtils::kSuccess);
    EXPECT_EQ(copy->getSimulationRadius(), 250.0f);
    std::vector<ZUtils::Ptr<ZScene::Node>> nodes = nodesOf(copy.get());
    ASSERT_EQ(nodes.size(), 21u) << "the root and the twenty stored transforms";

    ZUtils::Ptr<ZScene::Node> root;
    copy->getRoot(root.put());
    EXPECT_EQ(root.get(), nodes[0].get()) << "the root is the first record";
    // The transforms were added last first and keep their values.
    for (size_t i = 1; i < nodes.size(); ++i) {
        ZUtils::Ptr<ZScene::Transform> transform;
        ASSERT_EQ(transform.query(nodes[i].get()), ZUtils::kSuccess);
        Vec3<float> position;
        transform->getPosition(position);
        // The forest is added from its last transform to its first and the root takes index 0, so
        // of 20 transforms nodes[1] is transform 19 and nodes[20] is transform 0.
        Vec3<float> wanted = forest.local[forest.transforms.size() - i];
        EXPECT_EQ(position.x, wanted.x);
        EXPECT_EQ(position.y, wanted.y);
        EXPECT_EQ(position.z, wanted.z);
    }
}

// Reads the zone from the bytes and draws it as the editor's viewport does (activated,
// updated, drawn on a device), then writes it again: what was written.
std::string drawnAndWrittenAgain(const std::string& bytes, const ZUtils::UUID& codec, ZUtils::UUID* drawnWith)
{
    ZUtils::Ptr<ZIO::Persistent> read = SceneTest::readBack(bytes, codec);
    EXPECT_TRUE(read);
    // Google Test's ASSERT macros return without a value, so a function that returns a string has
    // to use EXPECT and leave by hand. The empty string then fails the caller's comparison too.
    if (!read)
        return {};
    EXPECT_EQ(read->onLoaded(), ZUtils::kSuccess);
    ZUtils::Ptr<ZScene::Zone> zone;
    zone.query(read.get());
    zone->activate();
    ZoneTest::Frames frames;
    // The update comes before the draw, as in a normal frame, so the zone is drawn with its nodes
    // in place.
    frames.runFrame(zone.get(), 1);
    ZSceneTest::NullDevice device("zone", 64, 48);
    ZRender::CRenderContext context;
    ZUtils::Ptr<ZRender::Renderable> renderable;
    EXPECT_EQ(renderable.query(zone.get()), ZUtils::kSuccess);
    EXPECT_EQ(renderable->scheduleRender(context.get(), device.get(), nullptr, nullptr, 1), ZUtils::kSuccess);
    *drawnWith = ZoneTest::renderListClass(zone.get());
    std::string again;
    // Writes the same object that was just drawn, while it is still active, so anything that
    // drawing left in its stored state would show in the bytes.
    EXPECT_TRUE(SceneTest::roundTrip(read.get(), codec, &again));
    zone->deactivate();
    return again;
}

// A render list the zone makes only to draw is not stored: a file whose zone had an empty
// reference is written again byte for byte after the zone was drawn. A list the zone was
// given (or read from its file) is stored and comes back as it was.
TEST_P(ZoneStored, DrawingTheZoneLeavesItsStoredFormAsItWas)
{
    auto zone = ZTest::create<ZScene::Zone>(ZScene::CZone::kCLSID);
    plantForest(zone.get(), 20, 7);
    ZUtils::Ptr<ZIO::Persistent> persistent;
    ASSERT_EQ(persistent.query(zone.get()), ZUtils::kSuccess);
    std::string original;
    ASSERT_TRUE(SceneTest::roundTrip(persistent.get(), GetParam(), &original));

    ZUtils::UUID drawnWith;
    // Compares the bytes and not just the values, so even a reference that turned from empty to
    // set is caught.
    EXPECT_EQ(drawnAndWrittenAgain(original, GetParam(), &drawnWith), original);
    EXPECT_EQ(drawnWith, ZScene::CAABBTree::kCLSID) << "the zone drew through a tree made for it";

    // Given a plain list (with 21 nodes the zone would make a tree), the zone keeps it.
    ZUtils::Ptr<ZScene::RenderList> given(ZScene::CSimpleRenderList::kCLSID);
    // persistent is another interface of this same zone, so the next round trip stores the list as
    // well.
    ASSERT_EQ(zone->setRenderList(given.get()), ZUtils::kSuccess);
    std::string withList;
    ASSERT_TRUE(SceneTest::roundTrip(persistent.get(), GetParam(), &withList));
    // Shows that the list really reaches the bytes. Without this, the comparison below could hold
    // for a zone that dropped the list both times.
    EXPECT_NE(withList, original);
    EXPECT_EQ(drawnAndWrittenAgain(withList, GetParam(), &drawnWith), withList);
    EXPECT_EQ(drawnWith, ZScene::CSimpleRenderList::kCLSID) << "the stored list was read back and drawn with";
}

// Runs both ZoneStored tests once with the XML codec and once with the binary one.
INSTANTIATE_TEST_SUITE_P(Codecs, ZoneStored, ::testing::Values(ZIO::CXMLCodec::kCLSID, ZIO::CBinaryCodec::kCLSID));

// A stored node count is bounded before it drives the reading loop.
TEST(ZoneStoredCounts, AHostileNodeCountIsRefused)
{
    auto zone = ZTest::create<ZScene::Zone>(ZScene::CZone::kCLSID);
    // Two transforms and the root make the stored size 3, the number that is looked for in the
    // text below.
    plantForest(zone.get(), 2, 5);
    ZUtils::Ptr<ZIO::Persistent> persistent;
    persistent.query(zone.get());
    std::string written;
    ASSERT_TRUE(SceneTest::roundTrip(persistent.get(), ZIO::CXMLCodec::kCLSID, &written));
    size_t nodes = written.find("<nodes");
    ASSERT_NE(nodes, std::string::npos);
    // The search starts at the nodes element, so a size of 3 stored earlier in the text is not
    // taken by mistake.
    size_t size = written.find("name=\"size\">3<", nodes);
    ASSERT_NE(size, std::string::npos);
    // The 14 characters are the whole matched piece, from name to the opening bracket after the 3.
    // The new count still fits an unsigned 32-bit number but is beyond a signed one.
    written.replace(size, 14, "name=\"size\">4000000000<");
    ZTest::LogRecorder log;
    EXPECT_FALSE(SceneTest::readBack(written, ZIO::CXMLCodec::kCLSID));
}

// Stores in `uri` the zone "zone" holding "parent" (on the zone's root, at x 5) and
// "child" (on the parent, at y 7).
void storeZoneWithTwoNodes(const std::string& uri)
{
    // Declared before the objects, so it is destroyed after the pointers to them; leaving the
    // function closes the file for the caller to open again. A failing ASSERT leaves only this
    // helper, and the caller carries on to its own checks.
    ZStore::CDatabase database(uri.c_str(), ZStore::ReadWrite);
    ASSERT_TRUE(database);
    ZUtils::Ptr<ZScene::Zone> zone;
    ASSERT_EQ(database->createObject(0, "zone", ZScene::CZone::kCLSID, ZScene::Zone::kIID, zone.putVoid()),
              ZUtils::kSuccess);
    ZUtils::Ptr<ZScene::Node> root;
    ASSERT_EQ(zone->getRoot(root.put()), ZUtils::kSuccess);
    ZUtils::Ptr<ZScene::Transform> parent, child;
    ASSERT_EQ(
        database->createObject(0, "parent", ZScene::CTransform::kCLSID, ZScene::Transform::kIID, parent.putVoid()),
        ZUtils::kSuccess);
    ASSERT_EQ(database->createObject(0, "child", ZScene::CTransform::kCLSID, ZScene::Transform::kIID, child.putVoid()),
              ZUtils::kSuccess);
    parent->setPosition(Vec3<float>(5, 0, 0));
    child->setPosition(Vec3<float>(0, 7, 0));
    ASSERT_EQ(parent->setInput(ZScene::kAttrWorldMatrix, 0, root.get(), ZScene::kAttrWorldMatrix, 0), ZUtils::kSuccess);
    ASSERT_EQ(child->setInput(ZScene::kAttrWorldMatrix, 0, parent.get(), ZScene::kAttrWorldMatrix, 0),
              ZUtils::kSuccess);
    // The child goes in before its parent, so the stored order is root, child, parent. The tests
    // that read the zone back take the child from index 1 for this reason, and the update has to
    // reorder the two.
    ASSERT_EQ(zone->addNode(child.get()), ZUtils::kSuccess);
    ASSERT_EQ(zone->addNode(parent.get()), ZUtils::kSuccess);
    ASSERT_EQ(database->flush(), ZUtils::kSuccess);
}

// The main road of storage: a zone and its transforms in a ".z2" file, found again by
// name after the file was closed.
TEST(ZoneDatabase, AZoneComesBackFromAFileDatabase)
{
    ZTest::TempFolder folder;
    const std::string uri = "file://" + folder.file("zone.z2");
    std::vector<Vec3<float>> expected;
    storeZoneWithTwoNodes(uri);
    ZStore::CDatabase database(uri.c_str(), ZStore::ReadOnly);
    ASSERT_TRUE(database);
    ZUtils::Ptr<ZStore::Index> names;
    ASSERT_EQ(database->getNameIndex(names.put()), ZUtils::kSuccess);
    ZUtils::Ptr<ZScene::Zone> zone;
    ASSERT_EQ(names->getObject("zone", ZScene::Zone::kIID, zone.putVoid()), ZUtils::kSuccess);
    ASSERT_TRUE(zone);
    std::vector<ZUtils::Ptr<ZScene::Node>> nodes = nodesOf(zone.get());
    ASSERT_EQ(nodes.size(), 3u);
    zone->activate();
    ZoneTest::Frames frames;
    // Set up before the update, which is when a parent outside the zone would be reported.
    ZTest::LogRecorder log;
    EXPECT_EQ(frames.runFrame(zone.get(), 1), 3u);
    EXPECT_EQ(log.count("not in this zone"), 0u)
        << "the root is stored in the zone's database and read back as the zone's own";
    // The parent's x of 5 plus the child's y of 7. The sum is right only if the parent, which
    // comes later in the list, was updated first.
    Vec3<float> child = worldPosition(nodes[1].get());
    EXPECT_EQ(child.x, 5.0f);
    EXPECT_EQ(child.y, 7.0f);
    zone->deactivate();
}

// A copy of a database that reaches the zone before its nodes (as the zone is reached
// from a node or a name met first) copies the nodes with it: the XML copy writes and
// reads back every node in the copied zone, none left behind in the source.
TEST(ZoneDatabase, AZoneCopiedBeforeItsNodesTakesThemAlong)
{
    ZTest::TempFolder folder;
    const std::string source = "file://" + folder.file("zone.z2");
    const std::string target = "file://" + folder.file("copy.zml2");
    storeZoneWithTwoNodes(source);
    ZTest::LogRecorder log;
    {
        // Both databases live in this inner block, so they are closed before the copy is opened
        // again for reading.
        ZStore::CDatabase from(source.c_str(), ZStore::ReadOnly);
        ZStore::CDatabase to(target.c_str(), ZStore::ReadWrite);
        ASSERT_TRUE(from && to);
        ZUtils::Ptr<ZStore::Index> names;
        ASSERT_EQ(from->getNameIndex(names.put()), ZUtils::kSuccess);
        ZStore::CCopyContext copier;
        ASSERT_TRUE(copier);
        copier->setDatabase(to.get());
        // The zone comes first on purpose. When the parent and the child are asked for afterwards,
        // the answer must fit the nodes that came along with the zone, which the checks by name
        // below confirm.
        for (const char* name : {"zone", "parent", "child"}) {
            ZUtils::Ptr<ZUtils::Unknown> object;
            ASSERT_EQ(names->getObject(name, ZUtils::Unknown::kIID, object.putVoid()), ZUtils::kSuccess);
            uint32_t copyOid = 0;
            ASSERT_EQ(copier->copyObjectId(object.get(), ~0u, &copyOid), ZUtils::kSuccess) << name;
        }
        // Writes the copy out while the source is still open.
        ASSERT_EQ(to->flush(), ZUtils::kSuccess);
    }
    EXPECT_EQ(log.count("not in this zone"), 0u);
    ZStore::CDatabase copy(target.c_str(), ZStore::ReadOnly);
    ASSERT_TRUE(copy);
    ZUtils::Ptr<ZStore::Index> names;
    ASSERT_EQ(copy->getNameIndex(names.put()), ZUtils::kSuccess);
    ZUtils::Ptr<ZScene::Zone> zone;
    ASSERT_EQ(names->getObject("zone", ZScene::Zone::kIID, zone.putVoid()), ZUtils::kSuccess);
    ASSERT_TRUE(zone);
    std::vector<ZUtils::Ptr<ZScene::Node>> nodes = nodesOf(zone.get());
    ASSERT_EQ(nodes.size(), 3u);
    for (const auto& node : nodes) {
        ZUtils::Ptr<ZStore::Storable> stored;
        ASSERT_EQ(stored.query(node.get()), ZUtils::kSuccess);
        ZUtils::Ptr<ZStore::Database> home;
        stored->getDatabase(home.put());
        // Fails if a node in the copied zone still belongs to the source database.
        EXPECT_EQ(home.get(), copy.get()) << "a node of the copied zone is the copy's own";
    }
    // Looks the nodes up by name and asks for their container, so a second copy standing outside
    // the zone under the same name would be noticed.
    for (const char* name : {"parent", "child"}) {
        ZUtils::Ptr<ZScene::Node> node;
        ASSERT_EQ(names->getObject(name, ZScene::Node::kIID, node.putVoid()), ZUtils::kSuccess);
        ZUtils::Ptr<ZScene::Container> container;
        node->getContainer(container.put());
        // The two pointers are of different interface types, so the identity of the object behind
        // them is compared and not the addresses.
        EXPECT_EQ(ZUtils::identityOf(container.get()), ZUtils::identityOf(zone.get())) << name;
    }
    zone->activate();
    ZoneTest::Frames frames;
    EXPECT_EQ(frames.runFrame(zone.get(), 1), 3u);
    // The same recorder has been running since before the copying, so this covers the copy, the
    // reading back and the update.
    EXPECT_EQ(log.count("not in this zone"), 0u);
    Vec3<float> child = worldPosition(nodes[1].get());
    EXPECT_EQ(child.x, 5.0f);
    EXPECT_EQ(child.y, 7.0f);
    zone->deactivate();
}

} // namespace
