// The invertible zone's own parts: its attributes (simulation radius, keyed entries,
// attributes of other objects mapped under its ids), the marks for overlap propagation,
// and cloning a zone with a turned chain.
#include <gtest/gtest.h>

#include "ScaffoldTestSupport.h"
#include "zattributes/TypedAttributes.h"
#include "zscene/CloneContext.h"
#include "zscene/SceneContext.h"
#include "zscenetest/TestNodes.h"
#include "ztest/LogRecorder.h"

namespace ScaffoldTest {
namespace {

using Vec3 = ZMath::Vec3<float>;

constexpr uint32_t kMappedId = 0x7001;
// What the zone answers when asked to remove a keyed entry or a binding that it does not have.
constexpr ZUtils::Result kNoSuchAttribute = ZUtils::resultCode(0x80040201);

// Looks only at slot 0. The result is empty both when the object provides no attributes and when
// it has none under this id, so callers test the pointer and not a result code.
ZUtils::Ptr<ZShell::Attribute> attributeOf(ZUtils::Unknown* object, uint32_t id)
{
    ZUtils::Ptr<ZShell::AttributeProvider> provider;
    ZUtils::Ptr<ZShell::Attribute> attribute;
    if (ZUtils::succeeded(provider.query(object)))
        provider->getAttribute(id, 0, attribute.put());
    return attribute;
}

// The attribute must not be null; callers that could have got none check it first.
float xOf(ZShell::Attribute* attribute)
{
    ZMath::Vec4f value;
    attribute->getVec4f(value);
    return value.x;
}

TEST(InvertibleZone, OffersItsRadiusItsKeyedEntriesAndTheAttributesMappedToIt)
{
    auto zone = makeZone();
    auto radius = attributeOf(zone.get(), ZScene::kAttrSimulationRadius);
    ASSERT_TRUE(radius);
    EXPECT_EQ(radius->getFloat(), 3.4028235e38f) << "every finite viewpoint is in range";
    ASSERT_EQ(zone->setSimulationRadius(250.0f), ZUtils::kSuccess);
    // The attribute was fetched before the radius was set, so it has to read the zone's current
    // value and not a copy taken when it was handed out.
    EXPECT_EQ(radius->getFloat(), 250.0f);

    // A keyed entry comes before everything else under its id.
    ZUtils::Ptr<ZShell::Attribute> keyed;
    float value = 7.0f;
    // The entry takes the id of the built-in radius on purpose, to make the two compete. The
    // lookup below compares addresses, so the value 7 is never read.
    keyed.attach(new (ZUtils::CAllocator::theAllocator())
                     ZShell::FloatAttribute(ZScene::kAttrSimulationRadius, 0, &value, false, nullptr));
    ASSERT_EQ(zone->addKeyedEntry(keyed.get()), ZUtils::kSuccess);
    EXPECT_EQ(attributeOf(zone.get(), ZScene::kAttrSimulationRadius).get(), keyed.get());
    ASSERT_EQ(zone->removeKeyedEntry(ZScene::kAttrSimulationRadius), ZUtils::kSuccess);
    {
        // The failure is expected here; the braces end the suppression before the steps that must
        // succeed.
        ZUtils::ErrorSuppression quiet(kNoSuchAttribute);
        EXPECT_EQ(zone->removeKeyedEntry(ZScene::kAttrSimulationRadius), kNoSuchAttribute);
    }

    // A body's position offered as the zone's own; bound again to another body, the
    // attribute handed out keeps reading the first, a new one reads the second.
    auto first = makeBody(zone.get(), nullptr, Vec3(1.0f, 0.0f, 0.0f));
    auto second = makeBody(zone.get(), nullptr, Vec3(2.0f, 0.0f, 0.0f));
    ZUtils::Ptr<ZShell::AttributeBinding> binding;
    ASSERT_EQ(binding.query(zone.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZShell::AttributeProvider> source;
    source.query(first.get());
    ASSERT_EQ(binding->bind(source.get(), ZScene::kAttrPosition, 0, kMappedId, 0), ZUtils::kSuccess);
    auto mapped = attributeOf(zone.get(), kMappedId);
    ASSERT_TRUE(mapped);
    EXPECT_EQ(xOf(mapped.get()), 1.0f);
    // While an attribute handed out for a mapping is still held, a second lookup returns that same
    // object instead of making another.
    EXPECT_EQ(attributeOf(zone.get(), kMappedId).get(), mapped.get()) << "one at a time";
    source.query(second.get());
    ASSERT_EQ(binding->bind(source.get(), ZScene::kAttrPosition, 0, kMappedId, 0), ZUtils::kSuccess);
    // Binding an id and slot that are already taken replaces the entry, so the count stays at 1.
    EXPECT_EQ(binding->bindingCount(), 1u);
    EXPECT_EQ(xOf(mapped.get()), 1.0f);
    // Has to be released before the next lookup: as long as it is held, the zone would hand out
    // this same attribute, which still reads the first body's 1 and not the second's 2.
    mapped = nullptr;
    EXPECT_EQ(xOf(attributeOf(zone.get(), kMappedId).get()), 2.0f);
    ASSERT_EQ(binding->unbind(kMappedId, 0), ZUtils::kSuccess);
    // Stays in force to the end of the test, covering both the second unbind and the lookup of an
    // id that no longer maps to anything.
    ZUtils::ErrorSuppression quiet(kNoSuchAttribute);
    EXPECT_EQ(binding->unbind(kMappedId, 0), kNoSuchAttribute);
    EXPECT_FALSE(attributeOf(zone.get(), kMappedId));
}

TEST(InvertibleZone, BelowAParentUpdatesItsNodesOnlyWhileAViewpointIsWithinItsRadius)
{
    auto zone = makeZone();
    ZScene::CTransform place;
    place->setPosition(Vec3(1000.0f, 0.0f, 0.0f));
    ZScene::UpdateState placed;
    // Updated before the zone is linked to it, so that the world matrix the zone reads already
    // places it at x = 1000.
    place->update(nullptr, placed, 0);
    // This link is what puts the zone below a parent, the case in which the radius check applies.
    ASSERT_EQ(zone->setInput(ZScene::kAttrWorldMatrix, 0, place.get(), ZScene::kAttrWorldMatrix, 0), ZUtils::kSuccess);
    zone->setSimulationRadius(100.0f);
    std::vector<std::string> log;
    auto leaf = ZUtils::make<ZSceneTest::Leaf>("leaf", &log);
    leaf->wantsUpdate = true;
    ASSERT_EQ(zone->addNode(leaf.get()), ZUtils::kSuccess);
    ZScene::CSceneContext scene;
    ZScene::CTransform viewpoint;
    ASSERT_EQ(scene->addSimulationCenter(viewpoint.get()), ZUtils::kSuccess);
    zone->activate();

    struct Frame {
        const char* name;
        float viewpointX;
        int updates;
    };
    // The distance is taken from the zone at x = 1000 with a radius of 100. A viewpoint at 950 is
    // 50 away; at 1100 it is exactly 100 away and still counts; at 1100.5 it is out. The first two
    // frames share a viewpoint 1000 away, so only the first update explains their different
    // counts.
    const Frame frames[] = {
        {"the first update visits every node", 0.0f, 1},
        {"out of range", 0.0f, 0},
        {"within the radius", 950.0f, 1},
        {"at the radius", 1100.0f, 1},
        {"beyond it again", 1100.5f, 0},
    };
    uint32_t number = 0;
    for (const Frame& frame : frames) {
        viewpoint->setPosition(Vec3(frame.viewpointX, 0.0f, 0.0f));
        ZScene::UpdateState moved;
        // The viewpoint is not a node of the zone, so it is updated by hand, and before the zone's
        // frame, for its new position to count in that frame.
        viewpoint->update(nullptr, moved, 0);
        const int before = leaf->updates;
        // Expected to be true in the out-of-range frames too: skipping the nodes does not make the
        // zone's update fail.
        EXPECT_TRUE(updateFrame(zone.get(), ++number, 0.0f, scene.get())) << frame.name;
        EXPECT_EQ(leaf->updates - before, frame.updates) << frame.name;
    }
    zone->deactivate();
}

// A container that records what its children tell it.
class RecordingGroup final : public ZSceneTest::Group {
public:
    ZUtils::Result onChildChanged(ZScene::Node* child, uint32_t force, ZScene::ContainerEntry* entry) override
    {
        // Noted before passing it on, so the group still reacts as an ordinary container would.
        // The tests see 0 for a plain change and 1 for a forced one.
        heard.push_back(force);
        return Group::onChildChanged(child, force, entry);
    }
    std::vector<uint32_t> heard;
};

TEST(InvertibleZone, TellsItsContainerOfChangesOnceAnUpdateUnlessAMappingSourceChanged)
{
    auto group = ZUtils::make<RecordingGroup>();
    auto zone = makeZone();
    ASSERT_EQ(group->addNode(zone.get()), ZUtils::kSuccess);
    auto first = makeBody(zone.get(), nullptr, Vec3(1.0f, 0.0f, 0.0f));
    auto second = makeBody(zone.get(), nullptr, Vec3(2.0f, 0.0f, 0.0f));
    auto source = makeBody(zone.get(), nullptr, Vec3(3.0f, 0.0f, 0.0f));
    ZUtils::Ptr<ZShell::AttributeBinding> binding;
    binding.query(zone.get());
    ZUtils::Ptr<ZShell::AttributeProvider> provider;
    provider.query(source.get());
    ASSERT_EQ(binding->bind(provider.get(), ZScene::kAttrPosition, 0, kMappedId, 0), ZUtils::kSuccess);
    // Adding the bodies and binding the source are changes as well. This update closes them off
    // and the clear below drops what was heard, so the counts start from a zone that has told
    // nothing yet.
    updateFrame(zone.get(), 1);
    group->heard.clear();

    first->setPosition(Vec3(5.0f, 0.0f, 0.0f));
    second->setPosition(Vec3(6.0f, 0.0f, 0.0f));
    EXPECT_EQ(group->heard, (std::vector<uint32_t>{0})) << "two changes, told once";
    source->setPosition(Vec3(7.0f, 0.0f, 0.0f));
    // The source's change gets through although the zone has already told its container since the
    // last update; the second plain change did not.
    EXPECT_EQ(group->heard, (std::vector<uint32_t>{0, 1})) << "a mapped source: told again, forced";
    updateFrame(zone.get(), 2);
    group->heard.clear();
    second->setPosition(Vec3(8.0f, 0.0f, 0.0f));
    EXPECT_EQ(group->heard, (std::vector<uint32_t>{0})) << "after the update: told again";
    group->removeNode(zone.get());
}

TEST(InvertibleZone, AtTheTopTakesForeignOverlappableNodesAsImposters)
{
    auto zone = makeZone();
    auto own = ZUtils::make<ZSceneTest::Leaf>("own", nullptr);
    auto foreign = ZUtils::make<ZSceneTest::Leaf>("foreign", nullptr);
    ASSERT_EQ(zone->addNode(own.get()), ZUtils::kSuccess);
    ZTest::LogRecorder log;
    // The counts are running totals of log lines since the start of the test, not figures for the
    // single step.
    struct Step {
        const char* name;
        ZSceneTest::Leaf* node;
        bool overlaps;
        bool add;
        size_t added;
        size_t removed;
    };
    // The order matters, as each step starts from the state the previous one left. The fourth asks
    // for a removal with overlaps off and must leave the imposter in place, or the fifth would
    // have nothing to remove.
    const Step steps[] = {
        {"a node of the zone itself", own.get(), true, true, 0, 0},
        {"overlaps switched off", foreign.get(), false, true, 0, 0},
        {"a foreign node", foreign.get(), true, true, 1, 0},
        {"not removed while its overlaps are off", foreign.get(), false, false, 1, 0},
        {"removed", foreign.get(), true, false, 1, 1},
    };
    for (const Step& step : steps) {
        // Set before the call, because the zone judges the node by its overlap setting at the time
        // of the call.
        step.node->setOverlaps(step.overlaps);
        if (step.add)
            zone->addSubtreeListener(static_cast<ZScene::Overlappable*>(step.node));
        else
            zone->removeSubtreeListener(static_cast<ZScene::Overlappable*>(step.node));
        // The lines for adding and for removing both contain these words, hence the sum: the last
        // step expects 1 + 1 = 2, of which one is a removal.
        EXPECT_EQ(log.count("as an imposter"), step.added + step.removed) << step.name;
        EXPECT_EQ(log.count("removed from"), step.removed) << step.name;
    }
}

TEST(InvertibleZone, MarksItsOwnOverlappableNodesForPropagationOnce)
{
    auto zone = makeZone();
    auto member = ZUtils::make<ZSceneTest::Leaf>("member", nullptr);
    auto stranger = ZUtils::make<ZSceneTest::Leaf>("stranger", nullptr);
    ASSERT_EQ(zone->addNode(member.get()), ZUtils::kSuccess);
    ASSERT_EQ(zone->addListener(member.get()), ZUtils::kSuccess);
    {
        ZTest::LogRecorder log;
        // A second mark is refused with an error and not quietly accepted, so callers must keep
        // track of whether a node is already marked.
        EXPECT_EQ(zone->addListener(member.get()), ZUtils::kInvalidData);
        EXPECT_EQ(log.count("Node already marked for overlap propagation"), 1u);
    }
    ZUtils::ErrorSuppression quiet(ZScene::kNotAChild);
    EXPECT_EQ(zone->addListener(stranger.get()), ZScene::kNotAChild) << "not a node of this zone";
    EXPECT_EQ(zone->removeListener(member.get()), ZUtils::kSuccess);
    // Once the mark is gone, removing it again gives the same answer as for a node that was never
    // in the zone.
    EXPECT_EQ(zone->removeListener(member.get()), ZScene::kNotAChild);
}

TEST(InvertibleZone, ANodeRemovedWhileTheZoneIsInactiveLosesItsPropagationMark)
{
    auto zone = makeZone();
    auto member = ZUtils::make<ZSceneTest::Leaf>("member", nullptr);
    ASSERT_EQ(zone->addNode(member.get()), ZUtils::kSuccess);
    ASSERT_EQ(zone->addListener(member.get()), ZUtils::kSuccess);
    // The zone was never activated in this test, so the mark has to go with the node itself and
    // not with some later deactivation or update.
    ASSERT_EQ(zone->removeNode(member.get()), ZUtils::kSuccess);
    {
        ZUtils::ErrorSuppression quiet(ZScene::kNotAChild);
        EXPECT_EQ(zone->removeListener(member.get()), ZScene::kNotAChild) << "still marked after it left";
    }
    ASSERT_EQ(zone->addNode(member.get()), ZUtils::kSuccess);
    // A leftover mark would show here as kInvalidData, the answer to marking a node twice.
    EXPECT_EQ(zone->addListener(member.get()), ZUtils::kSuccess) << "marked again when it is back";
}

// A stray deactivation of a zone that is not active is ignored: the next activation
// still activates its nodes, and the matching deactivation deactivates them.
TEST(InvertibleZone, ADeactivationWhileInactiveLeavesTheNextActivationWhole)
{
    auto zone = makeZone();
    std::vector<std::string> log;
    auto leaf = ZUtils::make<ZSceneTest::Leaf>("leaf", &log);
    ASSERT_EQ(zone->addNode(leaf.get()), ZUtils::kSuccess);
    // If this were counted, the activation that follows would only bring the balance from -1 back
    // to 0 and the leaf would stay inactive.
    zone->deactivate();
    zone->activate();
    updateFrame(zone.get(), 1);
    EXPECT_EQ(leaf->activations, 1);
    zone->deactivate();
    // The leaf's counter goes up and down, so 0 means that its one activation was matched by
    // exactly one deactivation.
    EXPECT_EQ(leaf->activations, 0);
}

TEST(InvertibleZone, ACloneHoldsCopiesPlacedAsTheOriginalsWereBeforeTheChainWasTurned)
{
    auto zone = makeZone();
    ZUtils::Ptr<ZScene::Node> root;
    ASSERT_EQ(zone->getRoot(root.put()), ZUtils::kSuccess);
    auto sun = makeBody(zone.get(), root.get(), Vec3(5.0f, 0.0f, 0.0f));
    auto planet = makeBody(zone.get(), sun.get(), Vec3(1.0e6f, 0.0f, 0.0f));
    auto moon = makeBody(zone.get(), planet.get(), Vec3(0.0f, 300.0f, 0.0f));
    zone->setSimulationRadius(99.0f);
    updateAll(zone.get());
    // Taken before the chain is turned, as turning it moves the world positions: the planet
    // becomes the top and the others are placed relative to it.
    const Vec3 moonPlaced = worldPosition(moon.get());
    ZUtils::Ptr<HV::Invertible> top;
    top.query(planet.get());
    top->invert();
    updateAll(zone.get());

    // The context remembers which copy was made for which original; that is how the moon's copy is
    // found further down.
    ZUtils::Ptr<ZScene::CloneContext> context(ZScene::CDBCloneContext::kCLSID);
    ASSERT_TRUE(context);
    ZUtils::Ptr<ZScene::Cloneable> cloneable;
    cloneable.query(zone.get());
    ZUtils::Ptr<ZUtils::Unknown> made;
    ASSERT_EQ(cloneable->clone(context.get(), made.put()), ZUtils::kSuccess);
    ZUtils::Ptr<ZScene::Zone> copy;
    ASSERT_EQ(copy.query(made.get()), ZUtils::kSuccess);
    // The radius belongs to the zone itself and not to a node, so it has to be carried over
    // separately.
    EXPECT_EQ(copy->getSimulationRadius(), 99.0f);
    ZUtils::Ptr<ZUtils::Unknown> moonCopy;
    ASSERT_EQ(context->getClone(moon.get(), moonCopy.put()), ZUtils::kSuccess);
    EXPECT_NE(moonCopy.get(), static_cast<ZUtils::Unknown*>(moon.get()));
    // World positions are worked out during an update, so the copy needs its own before they can
    // be compared.
    updateAll(copy.get());
    const Vec3 copied = worldPosition(moonCopy.get());
    // Compared exactly, without a tolerance: the sun's 5 and the planet's 1000000 add up to
    // 1000005, which a float holds without rounding.
    EXPECT_EQ(copied.x, moonPlaced.x);
    EXPECT_EQ(copied.y, moonPlaced.y);
    EXPECT_EQ(copied.z, moonPlaced.z);
    // Counting the nodes also catches a second root, which could appear if the copied zone made
    // its own and received the original's copy as well.
    EXPECT_EQ(nodesOf(copy.get()).size(), 4u) << "the root and the three bodies";
}

} // namespace
} // namespace ScaffoldTest
