// A zone's registrations: pairs of nodes told once when their boxes start and stop
// overlapping, nodes of other containers tracked for overlaps, the render list chosen on
// activation and kept in step with each node's fat box, drawing through the view test,
// and rays that hit the nearest node like a brute-force search.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "ZoneTestNodes.h"
#include "zdrawnull/NullRenderer.h"
#include "zdrawstates/States.h"
#include "zio/Persistent.h"
#include "zscene/Intersection.h"
#include "zscenetest/NullDevice.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"

namespace {

using ZoneTest::Ball;
using ZoneTest::cube;

// Members are destroyed in reverse order, so frames goes first, then the zone, and the log last. A
// ball keeps a bare pointer to the log, so a new member that can hold balls belongs below it.
struct ZoneFixture : ::testing::Test {
    // Before the zone: the zone's nodes log into it while the zone goes.
    std::vector<std::string> log;
    ZUtils::Ptr<ZScene::Zone> zone = ZTest::create<ZScene::Zone>(ZScene::CZone::kCLSID);
    ZoneTest::Frames frames;

    // The caller gets its own reference, so a test can keep moving or inspecting a ball after the
    // zone has let go of it. Pass add as false for a node that the test adds later, or that stays
    // outside the zone. A failed add is an EXPECT because gtest's ASSERT macros need a function
    // that returns void.
    ZUtils::Ptr<Ball> ball(const std::string& name, const ZMath::Box3f& box, bool add = true)
    {
        auto made = ZUtils::make<Ball>(name, box, &log);
        if (add) {
            EXPECT_EQ(zone->addNode(made.get()), ZUtils::kSuccess);
        }
        return made;
    }
    // What was logged since the last call, sorted.
    std::vector<std::string> told()
    {
        std::vector<std::string> taken;
        // The swap empties the log, so each check sees just the events since the previous one.
        // Sorting makes the expected lists independent of which node of a pair is told first;
        // duplicates stay in and would fail the comparison.
        taken.swap(log);
        std::sort(taken.begin(), taken.end());
        return taken;
    }
};

using Told = std::vector<std::string>;

TEST_F(ZoneFixture, PairsAreToldOnceWhenTheirBoxesStartAndStopOverlapping)
{
    auto a = ball("a", cube(0, 0, 0, 1));
    auto b = ball("b", cube(10, 0, 0, 1));
    zone->activate();
    frames.run(zone.get());
    EXPECT_EQ(told(), Told{});

    b->box = cube(0.5f, 0, 0, 1);
    frames.run(zone.get());
    EXPECT_EQ(told(), (Told{"a meets b", "b meets a"}));
    // The log is not read inside the loop, so the check after it covers all four frames together.
    // The last step puts b exactly on a, which must still count as the same pair.
    for (float x : {0.6f, 0.7f, 0.2f, 0.0f}) {
        b->box = cube(x, 0, 0, 1);
        frames.run(zone.get());
    }
    EXPECT_EQ(told(), Told{}) << "moving while still overlapping tells nothing";

    b->box = cube(20, 0, 0, 1);
    frames.run(zone.get());
    EXPECT_EQ(told(), (Told{"a leaves b", "b leaves a"}));
    // A second frame with nothing moved shows that the end of the pair is not told again.
    frames.run(zone.get());
    EXPECT_EQ(told(), Told{});

    // A node leaving the zone while overlapping is unpaired.
    b->box = cube(0, 0, 0, 1);
    frames.run(zone.get());
    EXPECT_EQ(told(), (Told{"a meets b", "b meets a"}));
    ASSERT_EQ(zone->removeNode(b.get()), ZUtils::kSuccess);
    // No frame runs between the removal and this check: removeNode itself has to tell both sides
    // before it returns.
    EXPECT_EQ(told(), (Told{"a leaves b", "b leaves a"}));
    zone->deactivate();
}

// Another container's node tracked through the zone's overlappable face is paired with
// the zone's nodes, but never updated by it.
TEST_F(ZoneFixture, AForeignNodeIsPairedWithTheZonesNodes)
{
    auto a = ball("a", cube(0, 0, 0, 1));
    auto visitor = ball("visitor", cube(0.5f, 0, 0, 1), false);
    // This one has the same box as the visitor, so if it is missing from the log, the overlap flag
    // is the reason and not its position.
    auto shy = ball("shy", cube(0.5f, 0, 0, 1), false);
    shy->setOverlaps(false);
    ZUtils::Ptr<ZScene::Overlappable> face;
    ASSERT_EQ(face.query(zone.get()), ZUtils::kSuccess);
    zone->activate();
    frames.run(zone.get());
    ASSERT_EQ(face->trackOverlap(visitor.get()), ZUtils::kSuccess);
    ASSERT_EQ(face->trackOverlap(shy.get()), ZUtils::kSuccess);
    // Tracking a succeeds without effect. Were it entered a second time, its meetings would show
    // up twice in the exact comparison below.
    ASSERT_EQ(face->trackOverlap(a.get()), ZUtils::kSuccess) << "a node of the zone itself is ignored";
    frames.run(zone.get());
    EXPECT_EQ(told(), (Told{"a meets visitor", "visitor meets a"})) << "a node that takes no part is not tracked";

    // The visitor's box is changed directly and nobody notifies the zone, so the next frame has to
    // pick up the new box from the tracked node itself.
    visitor->box = cube(5, 0, 0, 1);
    frames.run(zone.get());
    EXPECT_EQ(told(), (Told{"a leaves visitor", "visitor leaves a"}));
    visitor->box = cube(0.5f, 0, 0, 1);
    frames.run(zone.get());
    EXPECT_EQ(told(), (Told{"a meets visitor", "visitor meets a"}));
    // As with removeNode, the end of the pair is told within the call, without waiting for a
    // frame.
    ASSERT_EQ(face->untrackOverlap(visitor.get()), ZUtils::kSuccess);
    EXPECT_EQ(told(), (Told{"a leaves visitor", "visitor leaves a"}));
    frames.run(zone.get());
    EXPECT_EQ(told(), Told{});
    zone->deactivate();
}

TEST(ZoneRenderList, IsAPlainListBelowSeventeenNodesAndATreeFromThere)
{
    // The root counts as one of the nodes.
    for (auto [added, wanted] : {std::pair{15, ZScene::CSimpleRenderList::kCLSID}, {16, ZScene::CAABBTree::kCLSID}}) {
        auto zone = ZTest::create<ZScene::Zone>(ZScene::CZone::kCLSID);
        std::vector<ZUtils::Ptr<Ball>> balls;
        for (int i = 0; i < added; ++i) {
            balls.push_back(ZUtils::make<Ball>("n", cube(float(i), 0, 0, 1), nullptr));
            zone->addNode(balls.back().get());
        }
        EXPECT_EQ(ZoneTest::renderListClass(zone.get()), ZUtils::UUID()) << "made on activation";
        zone->activate();
        EXPECT_EQ(ZoneTest::renderListClass(zone.get()), wanted) << added;
        // In the first round this brings the zone to 15 + 5 + 1 = 21 nodes, well past the limit,
        // yet the plain list has to survive the reactivation. The pointer made here is a
        // temporary, so from the next statement on the zone's reference is what keeps the node
        // alive.
        for (int i = 0; i < 5; ++i)
            zone->addNode(ZUtils::make<Ball>("more", cube(0, 0, 0, 1), nullptr).get());
        zone->deactivate();
        zone->activate();
        EXPECT_EQ(ZoneTest::renderListClass(zone.get()), wanted) << "kept when the nodes change";
        zone->deactivate();
    }
}

TEST_F(ZoneFixture, TheRenderListFollowsEachNodesFatBox)
{
    auto list = ZUtils::make<ZoneTest::RecordingList>();
    // Set before activation, so that the zone works with this recorder and does not choose a list
    // by node count.
    ASSERT_EQ(zone->setRenderList(list.get()), ZUtils::kSuccess);
    auto a = ball("a", cube(0, 0, 0, 1));
    zone->activate();
    frames.run(zone.get());
    EXPECT_EQ(list->calls, (Told{"add 0..100"}));
    list->calls.clear();
    frames.run(zone.get());
    EXPECT_EQ(list->calls, Told{}) << "a still node stays where it is";

    a->box = cube(0.5f, 0, 0, 1);
    frames.run(zone.get());
    // A move is one remove and one add. The size is asserted first because the next line indexes
    // the calls; the text of the add is not compared, and the checks on the stored box below take
    // its place.
    ASSERT_EQ(list->calls.size(), 2u);
    EXPECT_EQ(list->calls[0], "remove 0..100");
    ASSERT_EQ(list->items.size(), 1u);
    // The stored box must enclose the true one, or the view test could cull a node that is partly
    // in view.
    EXPECT_TRUE(list->items[0].box.contains(ZMath::Box4f(a->box)));
    EXPECT_GT(list->items[0].box.max.x, 1.5f) << "stretched ahead along the motion";
    list->calls.clear();
    // The far side moves from 1.5 to 1.6. The margin ahead has to absorb this small step, which is
    // what spares the list a remove and an add on each frame of a steady motion.
    a->box = cube(0.6f, 0, 0, 1);
    frames.run(zone.get());
    EXPECT_EQ(list->calls, Told{}) << "still inside its fat box";

    a->hasBox = false;
    frames.run(zone.get());
    frames.run(zone.get());
    ASSERT_EQ(list->items.size(), 1u);
    EXPECT_FALSE(list->items[0].boxed) << "a node without a box is drawn unculled";

    // Releasing takes the node's entry out of the list but leaves the node in the zone, which is
    // why the refresh can put it back.
    ASSERT_EQ(zone->releaseRenderable(a.get()), ZUtils::kSuccess);
    EXPECT_TRUE(list->items.empty());
    ASSERT_EQ(zone->refreshRenderable(a.get()), ZUtils::kSuccess);
    EXPECT_EQ(list->items.size(), 1u);

    // A new list takes over what the former one held.
    auto next = ZUtils::make<ZoneTest::RecordingList>();
    ASSERT_EQ(zone->setRenderList(next.get()), ZUtils::kSuccess);
    EXPECT_TRUE(list->items.empty());
    EXPECT_EQ(next->items.size(), 1u);
    ASSERT_EQ(zone->removeNode(a.get()), ZUtils::kSuccess);
    EXPECT_TRUE(next->items.empty());
    ZTest::LogRecorder quiet;
    // The node was removed just above, so the zone has to refuse it by its own result code and not
    // report success.
    EXPECT_EQ(zone->releaseRenderable(a.get()), ZScene::kNotAChild);
    zone->deactivate();
}

TEST_F(ZoneFixture, DrawsItsListThroughTheDevicesViewTest)
{
    auto list = ZUtils::make<ZoneTest::RecordingList>();
    zone->setRenderList(list.get());
    ZUtils::Ptr<ZRender::Renderable> renderable;
    ASSERT_EQ(renderable.query(zone.get()), ZUtils::kSuccess);
    ZTest::LogRecorder quiet;
    // Without a device there is no view to cull with, so the call has to fail.
    EXPECT_EQ(renderable->scheduleRender(nullptr, nullptr, nullptr, nullptr, 1), ZUtils::kFailure);

    ZSceneTest::NullDevice device("zone", 64, 48);
    ASSERT_TRUE(device);
    // With both matrices identity, world coordinates are also clip coordinates: x and y are
    // visible from -1 to 1. The first box below spans -0.5 to 0.5 and is inside, the second starts
    // at 3 and is outside.
    device->setState(ZDraw::StateViewMatrix, 0, ZMath::Matrix4f::identity);
    device->setState(ZDraw::StateProjectionMatrix, 0, ZMath::Matrix4f::identity);
    ASSERT_EQ(renderable->scheduleRender(nullptr, device.get(), nullptr, nullptr, 1), ZUtils::kSuccess);
    ASSERT_TRUE(list->lastCheck);
    EXPECT_EQ(list->lastFlags, 1u);
    EXPECT_EQ(list->lastCheck->isBoxVisible(ZMath::Box3f(-0.5f, -0.5f, 0.2f, 0.5f, 0.5f, 0.8f)), ZMath::Inside);
    EXPECT_EQ(list->lastCheck->isBoxVisible(ZMath::Box3f(3, 3, 0.2f, 4, 4, 0.8f)), ZMath::Outside);

    // A new device (after the former one was lost) culls with its own view.
    ZSceneTest::NullDevice next("zone", 64, 48);
    ASSERT_TRUE(next);
    ZMath::Matrix4f shifted = ZMath::Matrix4f::identity;
    // This view moves the world by -3 along x, so the box from 3 to 3.5 lands at 0 to 0.5 and is
    // inside. Under the first device's identity view it would be outside, so a view test kept from
    // that device would fail the check.
    shifted[3][0] = -3.0f;
    next->setState(ZDraw::StateViewMatrix, 0, shifted);
    next->setState(ZDraw::StateProjectionMatrix, 0, ZMath::Matrix4f::identity);
    ASSERT_EQ(renderable->scheduleRender(nullptr, next.get(), nullptr, nullptr, 1), ZUtils::kSuccess);
    EXPECT_EQ(list->lastCheck->isBoxVisible(ZMath::Box3f(3, 0, 0.2f, 3.5f, 0.5f, 0.8f)), ZMath::Inside);
}

// Distance from the ray's start to the point where it enters the box, or -1 for a miss. Zero is a
// valid hit, so callers must test for >= 0.
float entryDistance(const ZMath::Rayf& ray, const ZMath::Box3f& box)
{
    ZMath::Rayf inside;
    if (!box.intersects(ray, &inside))
        return -1.0f;
    return (inside.start() - ray.start()).length();
}

TEST_F(ZoneFixture, RaysHitTheNearestNodeLikeABruteForceSearch)
{
    // The fixed seed repeats the same numbers on each run. Which coordinate gets which number is
    // up to the compiler, as C++ leaves the order of argument evaluation open, so the test
    // compares against its own search and not against fixed positions.
    std::mt19937 random(11);
    std::uniform_real_distribution<float> place(-50.0f, 50.0f);
    std::vector<ZUtils::Ptr<Ball>> balls;
    for (int i = 0; i < 200; ++i)
        balls.push_back(ball("n", cube(place(random), place(random), place(random), 2.0f)));
    zone->activate();
    frames.run(zone.get());
    // Half of them move once, so that the set holds them under their new boxes.
    for (size_t i = 0; i < balls.size(); i += 2)
        balls[i]->box = cube(place(random), place(random), place(random), 2.0f);
    // The brute-force search reads each ball's box directly, so the zone needs this frame to catch
    // up before the two can agree.
    frames.run(zone.get());

    ZUtils::Ptr<ZScene::Intersectable> face;
    ASSERT_EQ(face.query(zone.get()), ZUtils::kSuccess);
    int hits = 0;
    for (int r = 0; r < 300; ++r) {
        // Rays run from z = -80 to z = 80 while the boxes stay within about 52 of zero, so no ray
        // starts inside a box and each one crosses the whole depth of the field.
        ZMath::Rayf ray(ZMath::Vec3<float>(place(random), place(random), -80.0f),
                        ZMath::Vec3<float>(place(random), place(random), 80.0f));
        Ball* nearest = nullptr;
        float best = 1e30f;
        for (const auto& candidate : balls) {
            float distance = entryDistance(ray, candidate->box);
            // The strict comparison keeps the first ball on an exact tie.
            if (distance >= 0.0f && distance < best) {
                best = distance;
                nearest = candidate.get();
            }
        }
        ZUtils::Ptr<ZScene::Intersection> hit;
        ZUtils::Result result = face->intersect(ray, ZScene::kNearestHit, nullptr, hit.put());
        if (!nearest) {
            // A miss is kFalse, a result distinct from a failure.
            EXPECT_EQ(result, ZUtils::kFalse);
            continue;
        }
        ++hits;
        ASSERT_EQ(result, ZUtils::kSuccess);
        ZUtils::Ptr<ZUtils::Unknown> node;
        hit->getNode(node.put());
        // Both sides are asked for their Unknown face before comparing, because one object can be
        // reached through interface pointers with different addresses.
        ZUtils::Ptr<ZUtils::Unknown> zoneIdentity;
        zoneIdentity.query(zone.get());
        EXPECT_EQ(node.get(), zoneIdentity.get()) << "the zone's own record";
        ZUtils::Ptr<ZScene::Intersection> inner;
        // The hit is nested: the outer record names the zone and the inner one names the ball that
        // was struck.
        ASSERT_EQ(hit->getSubIntersection(inner.put()), ZUtils::kSuccess);
        ZUtils::Ptr<ZUtils::Unknown> innerNode;
        inner->getNode(innerNode.put());
        ZUtils::Ptr<ZUtils::Unknown> wanted;
        wanted.query(static_cast<ZScene::Node*>(nearest));
        EXPECT_EQ(innerNode.get(), wanted.get());
    }
    // Guards against an empty success: if nearly all rays missed, the loop would pass without
    // having compared any nodes.
    EXPECT_GT(hits, 20);
    zone->deactivate();
}

// A node told of a pair may change the zone at once: here it takes the other node out.
TEST_F(ZoneFixture, ANodeToldOfAPairMayRemoveTheOther)
{
    auto a = ball("a", cube(0, 0, 0, 1));
    auto b = ball("b", cube(0.5f, 0, 0, 1));
    auto c = ball("c", cube(0.2f, 0, 0, 1));
    // Runs for a's meeting with c as well as with b, so the check on the container entry keeps b
    // from being removed a second time.
    a->onMeet = [&] {
        if (b->getContainerEntry())
            zone->removeNode(b.get());
    };
    zone->activate();
    frames.run(zone.get());
    frames.run(zone.get());
    EXPECT_EQ(b->getContainerEntry(), nullptr);
    ZUtils::Ptr<ZUtils::UnknownCollector> nodes;
    ASSERT_EQ(zone->getNodes(nodes.put()), ZUtils::kSuccess);
    nodes->reset();
    EXPECT_EQ(nodes->remaining(), 3u) << "the root, a and c";
    c->box = cube(30, 0, 0, 1);
    frames.run(zone.get());
    const std::vector<std::string> after = told();
    // The log has not been read since the start, so this counts over the whole test: the pair of a
    // and c has to survive b's removal and end exactly once when c moves away.
    EXPECT_EQ(std::count(after.begin(), after.end(), "c leaves a"), 1);
    zone->deactivate();
}

// The same outside the frame: the zone's box of a zone never updated updates every node
// at once, and the node taken out is freed only when that update is done.
TEST_F(ZoneFixture, ANodeToldOfAPairOutsideTheFrameMayRemoveTheOther)
{
    auto a = ball("a", cube(0, 0, 0, 1));
    auto b = ball("b", cube(0.5f, 0, 0, 1));
    a->onMeet = [&] {
        if (b->getContainerEntry())
            zone->removeNode(b.get());
    };
    // Either side may be told first, so b gets the same reaction and may take itself out during
    // its own notice.
    b->onMeet = a->onMeet;
    ZMath::Box3f box;
    ZMath::Matrix4f matrix;
    // The zone was never activated and no frame has run, so this call is what triggers the update
    // and, with it, the meeting.
    ASSERT_EQ(zone->getBoundingBox(box, matrix), ZUtils::kSuccess);
    EXPECT_EQ(b->getContainerEntry(), nullptr);
    // With b still counted the box would reach 1.5, so 1.0 shows that it was taken after the
    // removal and not from the nodes present when the update began.
    EXPECT_EQ(box.max.x, 1.0f) << "a alone";
}

// Removing a node takes the nodes that read it along; a node told that its pair ended
// may remove one of those first.
TEST_F(ZoneFixture, ANodeToldOfAnEndedPairMayRemoveANodeThatIsLeavingAnyway)
{
    auto a = ball("a", cube(0, 0, 0, 1));
    auto b = ball("b", cube(0.5f, 0, 0, 1));
    auto c = ball("c", cube(0.2f, 0, 0, 1), false);
    {
        ZTest::LogRecorder quiet;
        // c reads its world matrix from b, and that link is what makes c leave together with b.
        c->setInput(ZScene::kAttrWorldMatrix, 0, b.get(), ZScene::kAttrWorldMatrix, 0);
    }
    ASSERT_EQ(zone->addNode(c.get()), ZUtils::kSuccess);
    // Runs inside removeNode(b), when c is already due to leave, so the inner removal and the
    // outer one meet on the same node.
    a->onLeave = [&] {
        if (c->getContainerEntry())
            zone->removeNode(c.get());
    };
    zone->activate();
    frames.run(zone.get());
    ASSERT_EQ(zone->removeNode(b.get()), ZUtils::kSuccess);
    EXPECT_EQ(b->getContainerEntry(), nullptr);
    EXPECT_EQ(c->getContainerEntry(), nullptr);
    const std::vector<std::string> after = told();
    // Two removals reach c, but the end of its pair with a must be told once, neither repeated nor
    // lost.
    EXPECT_EQ(std::count(after.begin(), after.end(), "a leaves c"), 1);
    frames.run(zone.get());
    zone->deactivate();
}

// A node whose ray-test face is a separate object that it replaces: the set must not
// keep the former face.
class FaceOf final : public ZUtils::Implement<ZScene::Intersectable> {
public:
    explicit FaceOf(const ZMath::Box3f& box_) : box(box_) {}
    ZUtils::Result intersect(const ZMath::Rayf& ray, uint32_t, ZScene::IntersectionFilter*,
                             ZScene::Intersection** out) override
    {
        ZMath::Rayf inside;
        if (!box.intersects(ray, &inside))
            return ZUtils::kFalse;
        ZUtils::Ptr<ZScene::Intersection> hit;
        hit.create(ZScene::CIntersection::kCLSID);
        ZScene::Intersectable* self = this;
        // The record names this face and not the node that owns it, so the test can tell which
        // face answered the ray.
        hit->setNode(self);
        *out = hit.detach();
        return ZUtils::kSuccess;
    }
    ZMath::Box3f box;
};

class Shelled final : public ZScene::ChildNodeBaseExt<ZUtils::Implement<ZScene::Node, ZScene::Cloneable>> {
public:
    explicit Shelled(const ZMath::Box3f& box_) : box(box_), face(ZUtils::make<FaceOf>(box_)) {}
    ZUtils::Result queryInterface(const ZUtils::UUID& id, void** out) override
    {
        if (id == ZScene::Intersectable::kIID && face) {
            // The caller receives a reference of its own, so a face handed out earlier stays alive
            // after the member is replaced.
            face->addRef();
            *out = static_cast<ZScene::Intersectable*>(face.get());
            return ZUtils::kSuccess;
        }
        return Implement::queryInterface(id, out);
    }
    void update(ZScene::UpdateContext*, ZScene::UpdateState& state, uint32_t) override
    {
        state.box = box;
        state.hasBox = true;
    }
    ZMath::Box3f box;
    ZUtils::Ptr<FaceOf> face;
};

TEST_F(ZoneFixture, ARefreshedRayTestFaceReplacesTheFormerOne)
{
    auto shelled = ZUtils::make<Shelled>(cube(0, 0, 0, 2));
    ASSERT_EQ(zone->addNode(shelled.get()), ZUtils::kSuccess);
    zone->activate();
    frames.run(zone.get());
    // The new face has the same box, so the ray hits either one at the same place and identity
    // alone tells them apart. Assigning the member does not inform the zone; the refresh below
    // does.
    shelled->face = ZUtils::make<FaceOf>(cube(0, 0, 0, 2));
    ASSERT_EQ(zone->refreshIntersectable(shelled.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZScene::Intersectable> face;
    ASSERT_EQ(face.query(zone.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZScene::Intersection> hit, inner;
    ZMath::Rayf ray(ZMath::Vec3<float>(1, 1, -5), ZMath::Vec3<float>(1, 1, 5));
    ASSERT_EQ(face->intersect(ray, ZScene::kNearestHit, nullptr, hit.put()), ZUtils::kSuccess);
    ASSERT_EQ(hit->getSubIntersection(inner.put()), ZUtils::kSuccess);
    ZUtils::Ptr<ZUtils::Unknown> node;
    inner->getNode(node.put());
    ZUtils::Ptr<ZUtils::Unknown> current;
    current.query(static_cast<ZScene::Intersectable*>(shelled->face.get()));
    EXPECT_EQ(node.get(), current.get());
    ASSERT_EQ(zone->releaseIntersectable(shelled.get()), ZUtils::kSuccess);
    // The node is still in the zone, but without its ray-test face the same ray now finds nothing.
    EXPECT_EQ(face->intersect(ray, ZScene::kNearestHit, nullptr, hit.put()), ZUtils::kFalse);
    zone->deactivate();
}

} // namespace
