// The region: overlaps of objects that answer a trigger's interface relayed from the
// Screen's pair tracker, trigger changes refused while something overlaps, rays
// entering the box, and storage.
#include <gtest/gtest.h>

#include "PairTrackerImpl.h"
#include "SceneTestSupport.h"
#include "zio/XMLCodec.h"
#include "zmessage/Field.h"
#include "zmessage/Message.h"
#include "zscene/Intersection.h"
#include "zscene/Region.h"
#include "zscene/Screen.h"
#include "zscene/Zone.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"

namespace {

using SceneTest::Leaf;
using ZMath::Vec3;

// Records each relayed message as "<type> <field 0 is the region> <field 1 name>".
struct Relay final : ZUtils::Implement<ZMessage::Receiver> {
    // Rebuilds the text from the message alone, so a test can compare whole deliveries: field 0
    // must give a Region, field 1 a Node that is this test's own Leaf. Either part that fails to
    // resolve becomes "?" and does not crash, so a wrong field order shows up as "1 ? ?".
    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown* sender, ZMessage::Message* message) override
    {
        ZUtils::Ptr<ZMessage::Field> first, second;
        ZUtils::Ptr<ZScene::Region> region;
        ZUtils::Ptr<ZScene::Node> other;
        message->getField(0, first.put());
        message->getField(1, second.put());
        if (first)
            first->getObject<ZScene::Region>(region.put());
        if (second)
            second->getObject<ZScene::Node>(other.put());
        // The message hands over an interface, so a dynamic_cast is needed to reach the Leaf's
        // name; another kind of node gives null here.
        Leaf* leaf = other ? dynamic_cast<Leaf*>(other.get()) : nullptr;
        seen.push_back(std::to_string(message->getType()) + (region ? " region " : " ? ") +
                       (leaf ? leaf->name() : "?"));
        // Kept as a bare address for comparison; no reference is taken.
        senders.push_back(sender);
        return ZUtils::kSuccess;
    }
    // Both vectors grow together, so entry i of one belongs to entry i of the other.
    std::vector<std::string> seen;
    std::vector<ZUtils::Unknown*> senders;
};

struct RegionTest : ::testing::Test {
    // Sets up an overlap before any test starts: the region spans 0 to 2 and the leaf 1 to 3 on
    // each axis, so they share 1 to 2. Nothing is tracked yet; each test calls trackOverlap
    // itself.
    RegionTest()
    {
        region->setBox(ZMath::Box3f(0, 0, 0, 2, 2, 2));
        leaf->giveBox = true;
        leaf->box = ZMath::Box3f(1, 1, 1, 3, 3, 3);
        overlappable.query(region.get());
        ZUtils::Ptr<ZUtils::Unknown> any;
        if (screen)
            screen->getPairTracker(any.put());
        ZUtils::Ptr<ZScene::PairTracker> face;
        // The concrete class is needed for pairCount() and for update(), which the tests drive by
        // hand. The pointer owns nothing: `face` lets go at the end of the constructor, so it
        // relies on the Screen keeping its tracker. It stays null when a step fails, hence the
        // ASSERT_TRUE(tracker) in the tests that use it.
        if (any && ZUtils::succeeded(face.query(any.get())))
            tracker = dynamic_cast<ZScene::PairTrackerImpl*>(face.get());
    }

    // The regions find the tracker of the Screen singleton.
    ZScene::CScreen screen;
    // Declared before the leaf, which is given its address: members are destroyed in reverse
    // order, so the log outlives the fixture's hold on the leaf.
    std::vector<std::string> log;
    ZUtils::Ptr<ZScene::Region> region = ZTest::create<ZScene::Region>(ZScene::CRegion::kCLSID);
    ZUtils::Ptr<ZScene::Overlappable> overlappable;
    ZUtils::Ptr<Leaf> leaf = ZUtils::make<Leaf>("leaf", &log);
    ZUtils::Ptr<Relay> relay = ZUtils::make<Relay>();
    ZScene::PairTrackerImpl* tracker = nullptr;
};

TEST_F(RegionTest, RelaysTheOverlapOfAnObjectThatAnswersATrigger)
{
    ASSERT_TRUE(tracker);
    ASSERT_EQ(region->addTrigger(ZRender::Renderable::kIID, relay.get()), ZUtils::kSuccess);
    // A second trigger with the same receiver that the leaf answers too: told once.
    ASSERT_EQ(region->addTrigger(ZScene::Node::kIID, relay.get()), ZUtils::kSuccess);
    // Counts are taken relative to this, so pairs that the tracker may already hold do not matter.
    const size_t pairs = tracker->pairCount();
    // Two triggers match the leaf, yet the count rises by one: the pair belongs to the two objects
    // and not to a trigger.
    ASSERT_EQ(overlappable->trackOverlap(leaf.get()), ZUtils::kSuccess);
    EXPECT_EQ(tracker->pairCount(), pairs + 1);

    // Created after the successful calls, so it records just the two refusals below.
    ZTest::LogRecorder errors;
    EXPECT_EQ(region->addTrigger(ZScene::Zone::kIID, relay.get()), ZUtils::kFailure);
    EXPECT_EQ(region->removeTrigger(ZScene::Node::kIID, relay.get()), ZUtils::kFailure);
    EXPECT_EQ(errors.count("Cannot add a trigger when the Region is already overlapping nodes"), 1u);
    EXPECT_EQ(errors.count("Cannot remove a trigger when the Region is already overlapping nodes"), 1u);

    // The tracker compares the boxes in update(), so the message that the leaf has entered is
    // looked for after this call.
    tracker->update();
    EXPECT_EQ(relay->seen, std::vector<std::string>{"1 region leaf"});
    // The sender is compared by address. With several interface bases an object can have more than
    // one Unknown address, so the cast goes through Region to pick a definite one.
    EXPECT_EQ(relay->senders.front(), static_cast<ZUtils::Unknown*>(static_cast<ZScene::Region*>(region.get())));
    // The box now spans 5 to 6, clear of the region's 0 to 2, so the next update reports the end
    // of the overlap as type 2.
    leaf->box = ZMath::Box3f(5, 5, 5, 6, 6, 6);
    tracker->update();
    EXPECT_EQ(relay->seen, (std::vector<std::string>{"1 region leaf", "2 region leaf"}));

    // Untracking drops the pair and lifts the ban on trigger changes, so the same removeTrigger
    // call that failed above now succeeds once.
    ASSERT_EQ(overlappable->untrackOverlap(leaf.get()), ZUtils::kSuccess);
    EXPECT_EQ(tracker->pairCount(), pairs);
    EXPECT_EQ(region->removeTrigger(ZScene::Node::kIID, relay.get()), ZUtils::kSuccess);
    EXPECT_EQ(region->removeTrigger(ZScene::Node::kIID, relay.get()), ZUtils::kFailure) << "not there any more";
}

TEST_F(RegionTest, AMessageWithTheRegionSecondReachesTheReceiversWithTheRegionFirst)
{
    // update() is not called in this test, so the single entry expected at the end comes from the
    // hand-made message and not from the tracked pair.
    region->addTrigger(ZScene::Node::kIID, relay.get());
    overlappable->trackOverlap(leaf.get());
    ZMessage::CMessage message;
    message->setType(ZScene::kPairOverlapBegins);
    message->addObjectField(0, static_cast<ZScene::Node*>(leaf.get()));
    // The region is passed through its Overlappable interface, so it has to be recognised as
    // itself whichever interface the field carries.
    message->addObjectField(1, overlappable.get());
    ZUtils::Ptr<ZMessage::Receiver> receiver;
    receiver.query(region.get());
    receiver->receive(nullptr, nullptr, message.get());
    EXPECT_EQ(relay->seen, std::vector<std::string>{"1 region leaf"});
    // Takes the pair out again, so the Screen's tracker does not carry it into later tests.
    overlappable->untrackOverlap(leaf.get());
}

TEST_F(RegionTest, AnObjectThatAnswersNoTriggerOverlapsWithoutAPair)
{
    ASSERT_TRUE(tracker);
    // The leaf answers Renderable and Node, as the first test shows, but not Zone, so this trigger
    // leaves it unmatched.
    region->addTrigger(ZScene::Zone::kIID, relay.get());
    const size_t pairs = tracker->pairCount();
    overlappable->trackOverlap(leaf.get());
    EXPECT_EQ(tracker->pairCount(), pairs);
    // trackOverlap was called, but without a pair there is no overlap to block the change, unlike
    // in the first test.
    EXPECT_EQ(region->removeTrigger(ZScene::Zone::kIID, relay.get()), ZUtils::kSuccess) << "nothing overlaps";
}

TEST_F(RegionTest, ARayEntersThroughAFaceAndGivesItsNormal)
{
    auto parent = SceneTest::makePlaced(1);
    SceneTest::placedOf(parent.get())->world.setPosition(Vec3<float>(10, 0, 0));
    // The region takes its world matrix from the parent, so its box of 0 to 2 lies at x 10 to 12
    // in the world, with y and z still 0 to 2. The rays and the expected points below are in world
    // coordinates.
    ASSERT_EQ(region->setInput(ZScene::kAttrWorldMatrix, 0, parent.get(), ZScene::kAttrWorldMatrix, 0),
              ZUtils::kSuccess);
    ZUtils::Ptr<ZScene::Intersectable> target;
    target.query(region.get());
    struct Case {
        Vec3<float> from, to;
        // A miss is the value 1 and not a failure code; `coord` and `normal` are then left empty
        // and not compared.
        ZUtils::Result result;
        Vec3<float> coord, normal;
    };
    // The first ray runs from x = 20 down to 0 and meets the box at x = 12, where the outward
    // normal is +x. The second climbs from z = -5 and meets z = 0, with normal -z. The third
    // starts at (11, 1, 1), inside the box, and so enters through no face. The fourth keeps y = 5,
    // above the top at 2.
    const Case cases[] = {
        {{20, 1, 1}, {0, 1, 1}, ZUtils::kSuccess, {12, 1, 1}, {1, 0, 0}},    // through x = max
        {{11, 1, -5}, {11, 1, 5}, ZUtils::kSuccess, {11, 1, 0}, {0, 0, -1}}, // through z = min
        {{11, 1, 1}, {30, 1, 1}, 1, {}, {}},                                 // starts inside
        {{20, 5, 1}, {0, 5, 1}, 1, {}, {}},                                  // passes by
    };
    for (const Case& c : cases) {
        ZUtils::Ptr<ZScene::Intersection> hit;
        ASSERT_EQ(target->intersect(ZMath::Rayf(c.from, c.to), 1, nullptr, hit.put()), c.result);
        if (c.result != ZUtils::kSuccess)
            continue;
        Vec3<float> coord;
        hit->getCoord(coord);
        // The entry point is computed along the ray, so rounding is allowed for; the normal below
        // must match its axis exactly.
        EXPECT_NEAR(coord.x, c.coord.x, 1e-4f);
        EXPECT_NEAR(coord.y, c.coord.y, 1e-4f);
        EXPECT_NEAR(coord.z, c.coord.z, 1e-4f);
        ZUtils::Ptr<ZShell::AttributeProvider> attributes;
        ASSERT_EQ(attributes.query(hit.get()), ZUtils::kSuccess);
        ZUtils::Ptr<ZShell::Attribute> normal;
        // The hit has its normal as an attribute, read through AttributeProvider, while the point
        // and the node have getters of their own.
        ASSERT_EQ(attributes->getAttribute(0x30024, 0, normal.put()), ZUtils::kSuccess);
        ZMath::Vec3<float> value;
        normal->getVec3f(value);
        EXPECT_EQ(value, c.normal);
        ZUtils::Ptr<ZUtils::Unknown> node;
        hit->getNode(node.put());
        EXPECT_EQ(node.get(), static_cast<ZUtils::Unknown*>(region.get()));
    }
    // Repeats the first ray, known to hit, so the miss can come from nothing but the switch.
    ASSERT_EQ(region->setIntersectable(false), ZUtils::kSuccess);
    ZUtils::Ptr<ZScene::Intersection> hit;
    EXPECT_EQ(target->intersect(ZMath::Rayf(cases[0].from, cases[0].to), 1, nullptr, hit.put()), 1);
}

// A group that counts the changes its children report.
struct CountingGroup final : SceneTest::Group {
    // Counts, then passes the call on, so the group still handles the change as a plain Group
    // would.
    ZUtils::Result onChildChanged(ZScene::Node* node, uint32_t flags, ZScene::ContainerEntry* entry) override
    {
        ++changes;
        return Group::onChildChanged(node, flags, entry);
    }
    int changes = 0;
};

// Setting the box it already has changes nothing: the container hears of one change.
TEST_F(RegionTest, TheSameBoxSetTwiceReportsOneChange)
{
    auto group = ZUtils::make<CountingGroup>();
    ASSERT_EQ(group->addNode(region.get()), ZUtils::kSuccess);
    // Adding the node may itself report a change, so counting starts after it.
    group->changes = 0;
    // Differs from the fixture's box of 0 to 2; with an equal box this first call would already be
    // the one that changes nothing.
    ASSERT_EQ(region->setBox(ZMath::Box3f(0, 0, 0, 5, 5, 5)), ZUtils::kSuccess);
    ASSERT_EQ(region->setBox(ZMath::Box3f(0, 0, 0, 5, 5, 5)), ZUtils::kSuccess);
    EXPECT_EQ(group->changes, 1);
    ZMath::Box3f box;
    region->getBox(box);
    EXPECT_TRUE(box == ZMath::Box3f(0, 0, 0, 5, 5, 5));
    // A different box must count again, which shows that the group still hears of changes after
    // the ignored call.
    region->setBox(ZMath::Box3f(0, 0, 0, 2, 2, 2));
    EXPECT_EQ(group->changes, 2);
    group->removeNode(region.get());
}

TEST_F(RegionTest, StoresItsBoxAndFlags)
{
    // Six different numbers, so a swapped corner or axis in the stored form would fail the
    // comparison.
    region->setBox(ZMath::Box3f(-1, -2, -3, 4, 5, 6));
    // A new region can be hit by rays, as the ray test shows, so false has to come from the stored
    // data.
    region->setIntersectable(false);
    overlappable->setOverlaps(true);
    ZUtils::Ptr<ZScene::Region> copy = ZIOTest::roundTripAs<ZScene::Region>(region.get(), ZIO::CXMLCodec::kCLSID);
    ASSERT_TRUE(copy);
    ZMath::Box3f box;
    copy->getBox(box);
    EXPECT_TRUE(box == ZMath::Box3f(-1, -2, -3, 4, 5, 6));
    EXPECT_FALSE(copy->isIntersectable());
    ZUtils::Ptr<ZScene::Overlappable> copied;
    copied.query(copy.get());
    EXPECT_TRUE(copied->getOverlaps());
}

} // namespace
