// The invertible zone's node list: dependency order, the per-frame update, removal
// with dependants, loose boxes and overlap tracking, and drawing on the null device
// culled by the device's view.
#include <gtest/gtest.h>

#include <algorithm>

#include "ScaffoldTestSupport.h"
#include "zdrawstates/States.h"
#include "zrender/RenderContext.h"
#include "zscenetest/NullDevice.h"
#include "zscenetest/TestNodes.h"
#include "ztest/LogRecorder.h"

namespace ScaffoldTest {
namespace {

using Vec3 = ZMath::Vec3<float>;
using ZSceneTest::Leaf;

// Leaves write what happens to them into the log, so leaves sharing one log show the order of
// events between them. A null log records nothing, and a null parent leaves the leaf without a
// source.
ZUtils::Ptr<Leaf> leafOn(ZScene::Zone* zone, const char* name, std::vector<std::string>* log, ZScene::Node* parent)
{
    auto leaf = ZUtils::make<Leaf>(name, log);
    EXPECT_EQ(zone->addNode(leaf.get()), ZUtils::kSuccess);
    if (parent) {
        EXPECT_EQ(leaf->setInput(ZScene::kAttrWorldMatrix, 0, parent, ZScene::kAttrWorldMatrix, 0), ZUtils::kSuccess);
    }
    return leaf;
}

std::vector<std::string> updatesIn(const std::vector<std::string>& log)
{
    std::vector<std::string> updates;
    // Asking rfind to search from position 0 matches the prefix only, so lines such as "deactivate
    // rider" drop out while the order of the rest is kept.
    std::copy_if(log.begin(), log.end(), std::back_inserter(updates),
                 [](const std::string& line) { return line.rfind("update ", 0) == 0; });
    return updates;
}

// Adds readers ahead of their sources, so the order of adding would be wrong for updating. Only a
// list sorted by dependency can place the whole chain in one update.
TEST(NodeList, SourcesComeBeforeWhatReadsThemWhateverTheOrderOfAdding)
{
    auto zone = makeZone();
    std::vector<std::string> log;
    // Added readers first: the leaf reads A, A reads B, B reads C.
    auto a = makeBody(zone.get(), nullptr, Vec3(1.0f, 0.0f, 0.0f));
    auto b = makeBody(zone.get(), nullptr, Vec3(2.0f, 0.0f, 0.0f));
    auto c = makeBody(zone.get(), nullptr, Vec3(3.0f, 0.0f, 0.0f));
    auto leaf = leafOn(zone.get(), "leaf", &log, a.get());
    ASSERT_EQ(a->setInput(ZScene::kAttrWorldMatrix, 0, b.get(), ZScene::kAttrWorldMatrix, 0), ZUtils::kSuccess);
    ASSERT_EQ(b->setInput(ZScene::kAttrWorldMatrix, 0, c.get(), ZScene::kAttrWorldMatrix, 0), ZUtils::kSuccess);
    zone->activate();
    updateFrame(zone.get(), 1);
    EXPECT_EQ(dependencyOrder(zone.get(), {leaf.get(), a.get(), b.get(), c.get()}), (std::vector<int>{3, 2, 1, 0}));
    // C at 3, B 2 further and A 1 further make 6. Had A been updated before B, it would have
    // missed part of that sum.
    EXPECT_EQ(worldPosition(a.get()).x, 6.0f) << "placed after its sources in one update";
    EXPECT_EQ(leaf->placement()->position().x, 6.0f);

    // Turning the chain at C's far end: A becomes the top, and the order follows.
    ZUtils::Ptr<HV::Invertible> top;
    top.query(a.get());
    top->invert();
    updateFrame(zone.get(), 2);
    EXPECT_EQ(dependencyOrder(zone.get(), {a.get(), b.get(), c.get()}), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(worldPosition(a.get()).x, 0.0f);
    // With A on top, B lies at -1 and C at -1 - 2 = -3. C's own 3 does not count, since it was the
    // offset from nothing.
    EXPECT_EQ(worldPosition(c.get()).x, -3.0f);
    zone->deactivate();
}

TEST(NodeList, InputsThatLeadBackToTheirNodeAreRefusedAndEveryNodeIsStillUpdated)
{
    auto zone = makeZone();
    std::vector<std::string> log;
    // Two ordinary transforms placed by each other, and a leaf on one of them.
    ZScene::CTransform first;
    ZScene::CTransform second;
    ASSERT_EQ(zone->addNode(first.get()), ZUtils::kSuccess);
    ASSERT_EQ(zone->addNode(second.get()), ZUtils::kSuccess);
    ASSERT_EQ(first->setInput(ZScene::kAttrWorldMatrix, 0, second.get(), ZScene::kAttrWorldMatrix, 0),
              ZUtils::kSuccess);
    ASSERT_EQ(second->setInput(ZScene::kAttrWorldMatrix, 0, first.get(), ZScene::kAttrWorldMatrix, 0),
              ZUtils::kSuccess);
    auto leaf = leafOn(zone.get(), "rider", &log, first.get());
    zone->activate();
    ZTest::LogRecorder recorder;
    ZUtils::ErrorSuppression quiet(ZUtils::kFailure);
    updateFrame(zone.get(), 1);
    // One report for the whole loop, although both transforms take part in it.
    EXPECT_EQ(recorder.count("has inputs that lead back to it"), 1u);
    // The transforms write no log, so the leaf's line is the one expected: a reader of a looped
    // node must still get its update.
    EXPECT_EQ(updatesIn(log), (std::vector<std::string>{"update rider"}));
    // A node listed twice would make this 4, and one dropped because of the loop would make it 2.
    EXPECT_EQ(dependencyOrder(zone.get(), {first.get(), second.get(), leaf.get()}).size(), 3u)
        << "every node listed once";
    // The transforms hold each other: the loop is undone for them to go.
    first->setInput(ZScene::kAttrWorldMatrix, 0, nullptr, 0, 0);
    zone->deactivate();
}

TEST(NodeList, AFrameUpdatesOnlyWhatAskedAndAZoneOnceAFrame)
{
    auto zone = makeZone();
    std::vector<std::string> log;
    auto busy = leafOn(zone.get(), "busy", &log, nullptr);
    auto idle = leafOn(zone.get(), "idle", &log, nullptr);
    // This leaf keeps asking for updates, while the idle one gets the first update and then stays
    // quiet.
    busy->wantsUpdate = true;
    zone->activate();
    updateFrame(zone.get(), 1);
    EXPECT_EQ(updatesIn(log), (std::vector<std::string>{"update busy", "update idle"})) << "the first frame: all";
    log.clear();
    // The frame number is unchanged, so the zone has nothing to do, not even for the busy leaf.
    updateFrame(zone.get(), 1);
    EXPECT_TRUE(updatesIn(log).empty()) << "the same frame again";
    updateFrame(zone.get(), 2);
    EXPECT_EQ(updatesIn(log), (std::vector<std::string>{"update busy"}));
    log.clear();
    idle->requestUpdate();
    // A request outside an update reaches the zone through this call, which hands it the leaf's
    // own entry. Frame 3 then updates the idle leaf again.
    ASSERT_EQ(zone->onChildChanged(idle.get(), 1, idle->getContainerEntry()), ZUtils::kSuccess);
    updateFrame(zone.get(), 3);
    EXPECT_EQ(updatesIn(log), (std::vector<std::string>{"update busy", "update idle"}));
    zone->deactivate();
}

TEST(NodeList, RemovingANodeTakesItsDependantsAlongAndAnUnusedNodeIsNeverActivated)
{
    auto zone = makeZone();
    std::vector<std::string> log;
    auto body = makeBody(zone.get(), nullptr, Vec3(0.0f, 0.0f, 0.0f));
    auto moon = makeBody(zone.get(), body.get(), Vec3(1.0f, 0.0f, 0.0f));
    auto rider = leafOn(zone.get(), "rider", &log, moon.get());
    auto bystander = leafOn(zone.get(), "bystander", &log, nullptr);
    zone->activate();
    updateFrame(zone.get(), 1);
    log.clear();

    ASSERT_EQ(zone->removeNode(body.get()), ZUtils::kSuccess);
    // Removing the body takes the moon and, through it, the rider. Only leaves write to the log,
    // so the moon's leaving shows in its missing container entry instead.
    EXPECT_EQ(log, (std::vector<std::string>{"deactivate rider"}));
    EXPECT_EQ(moon->getContainerEntry(), nullptr);
    EXPECT_EQ(rider->getContainerEntry(), nullptr);
    EXPECT_NE(bystander->getContainerEntry(), nullptr);
    EXPECT_EQ(zone->removeNode(body.get()), ZScene::kNotAChild);

    auto passing = leafOn(zone.get(), "passing", &log, nullptr);
    // The zone is already active when this leaf is added, yet activation waits for the next
    // update. A leaf taken out before then must not be activated at all.
    ASSERT_EQ(zone->removeNode(passing.get()), ZUtils::kSuccess);
    updateFrame(zone.get(), 2);
    EXPECT_EQ(passing->activations, 0);
    zone->deactivate();
}

// The remover was added first and depends on nothing, so its update runs while the other leaf is
// still waiting for its own in the same pass. The first frame updates all nodes, so a missing
// "update removed" line means the list skipped an entry whose node had gone.
TEST(NodeList, ANodeRemovedByAnotherNodesUpdateIsNotUpdatedInThatUpdate)
{
    auto zone = makeZone();
    std::vector<std::string> log;
    auto remover = leafOn(zone.get(), "remover", &log, nullptr);
    auto removed = leafOn(zone.get(), "removed", &log, nullptr);
    bool gone = false;
    removed->destroyed = &gone;
    removed->giveBox = true;
    removed->box = ZMath::Box3f(0, 0, 0, 1, 1, 1);
    remover->onUpdate = [&] {
        // Guards against a second call, since the pointer is cleared the first time.
        if (removed) {
            EXPECT_EQ(zone->removeNode(removed.get()), ZUtils::kSuccess);
        }
        // The last reference: the node goes at once, its entry at the end of the update.
        removed = nullptr;
    };
    zone->activate();
    updateFrame(zone.get(), 1);
    EXPECT_TRUE(gone);
    EXPECT_EQ(updatesIn(log), (std::vector<std::string>{"update remover"}));
    zone->deactivate();
}

TEST(NodeList, ANodeIsPlacedUnderALooseBoxThatReachesAlongItsMovement)
{
    auto zone = makeZone();
    auto leaf = leafOn(zone.get(), "mover", nullptr, nullptr);
    leaf->giveBox = true;
    leaf->wantsUpdate = true;
    leaf->box = ZMath::Box3f(0, 0, 0, 2, 2, 2);
    zone->activate();
    updateFrame(zone.get(), 1, 1.0f);
    auto* entry = static_cast<HV::NodeList::Entry*>(leaf->getContainerEntry());
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->flags & HV::NodeList::kPlaced);
    // Two boxes that contain each other are equal, so there is no margin while nothing moves.
    EXPECT_TRUE(entry->looseBox.contains(entry->worldBox) && entry->worldBox.contains(entry->looseBox))
        << "standing still: the loose box is the world box";

    struct Step {
        float x;            // the box's new min x (one second later)
        float reachAtLeast; // how far beyond the box's max x the loose box must reach
        float reachAtMost;
    };
    // Moving by 1 per second: 0.9 to 1.1 ahead plus the 10 % margin. Moving by 100
    // per second: cut to half the box's diagonal (the w lanes count, so sqrt(12)/2).
    const float halfDiagonal = 0.5f * sqrtf(12.0f);
    // The first step allows a reach from 0.9 to 1.1 + 0.1 * 3.1 = 1.41. In the second the half
    // diagonal, about 1.73, takes the place of the movement, which gives 1.73 to 1.73 + 0.1 * 3.73
    // = 2.11.
    const Step steps[] = {
        {1.0f, 0.9f, 1.1f + 0.1f * (2.0f + 1.1f)},
        {101.0f, halfDiagonal, halfDiagonal + 0.1f * (2.0f + halfDiagonal)},
    };
    for (const Step& step : steps) {
        leaf->box = ZMath::Box3f(step.x, 0, 0, step.x + 2, 2, 2);
        // The frame numbers become 3 and 103. They only have to differ from the one before, or the
        // zone would skip the update; the time step of 1 second makes the distance moved equal to
        // the speed.
        updateFrame(zone.get(), uint32_t(2 + step.x), 1.0f);
        const float reach = entry->looseBox.max.x - (step.x + 2.0f);
        EXPECT_GE(reach, step.reachAtLeast) << "moved to " << step.x;
        EXPECT_LE(reach, step.reachAtMost + 1e-4f) << "moved to " << step.x;
    }
    zone->deactivate();
}

TEST(NodeList, OverlappingNodesTrackEachOtherUntilTheyPartAgain)
{
    auto zone = makeZone();
    std::vector<std::string> log;
    auto first = leafOn(zone.get(), "first", &log, nullptr);
    auto second = leafOn(zone.get(), "second", &log, nullptr);
    for (Leaf* leaf : {first.get(), second.get()}) {
        leaf->giveBox = true;
        leaf->wantsUpdate = true;
    }
    first->box = ZMath::Box3f(0, 0, 0, 2, 2, 2);
    second->box = ZMath::Box3f(1, 1, 1, 3, 3, 3);
    zone->activate();
    updateFrame(zone.get(), 1);
    // Each call empties the log, so it returns just what happened since the call before. Searching
    // for "track" also finds "untrack", and sorting makes the order in which the two leaves were
    // told irrelevant.
    auto tracking = [&] {
        std::vector<std::string> lines;
        std::copy_if(log.begin(), log.end(), std::back_inserter(lines),
                     [](const std::string& line) { return line.find("track") != std::string::npos; });
        log.clear();
        std::sort(lines.begin(), lines.end());
        return lines;
    };
    EXPECT_EQ(tracking(), (std::vector<std::string>{"track first", "track second"}));
    // The boxes still share x from 1.5 to 2, so the pair must not be parted by the move.
    second->box = ZMath::Box3f(1.5f, 1, 1, 3.5f, 3, 3);
    updateFrame(zone.get(), 2);
    EXPECT_EQ(tracking(), (std::vector<std::string>{"track first", "track second"}))
        << "re-placed within reach: told again";
    // At x = 500 the second box is far beyond any loose margin of the first, and both sides have
    // to be told.
    second->box = ZMath::Box3f(500, 0, 0, 502, 2, 2);
    updateFrame(zone.get(), 3);
    EXPECT_EQ(tracking(), (std::vector<std::string>{"untrack first", "untrack second"}));
    zone->deactivate();
}

TEST(NodeList, DrawsOnTheNullDeviceWhatTheDevicesViewSees)
{
    ZSceneTest::NullDevice device;
    ASSERT_TRUE(device);
    // Clip space is the world here: x and y in -1..1, z in 0..1.
    device->setState(ZDraw::StateViewMatrix, 0, ZMath::Matrix4f::identity);
    device->setState(ZDraw::StateProjectionMatrix, 0, ZMath::Matrix4f::identity);
    ZRender::CRenderContext context;
    ASSERT_TRUE(context);
    context->setRenderer(device.get());
    struct Case {
        const char* name;
        ZMath::Box3f box;
        size_t draws;
    };
    const Case cases[] = {
        {"in view", ZMath::Box3f(-0.5f, -0.5f, 0.2f, 0.5f, 0.5f, 0.4f), 1},
        {"beside the view", ZMath::Box3f(5, 5, 0.2f, 6, 6, 0.4f), 0},
        {"behind the viewer", ZMath::Box3f(-0.5f, -0.5f, -3.0f, 0.5f, 0.5f, -2.0f), 0},
    };
    for (const Case& c : cases) {
        // A fresh zone for each case keeps the leaf of one case out of the next one's drawing.
        auto zone = makeZone();
        std::vector<std::string> log;
        auto leaf = leafOn(zone.get(), "leaf", &log, nullptr);
        leaf->giveBox = true;
        leaf->box = c.box;
        zone->activate();
        // The update gives the list the leaf's box, which the culling during the drawing depends
        // on.
        updateFrame(zone.get(), 1);
        ZUtils::Ptr<ZRender::Renderable> drawn;
        drawn.query(zone.get());
        // Drops the lines of activation and update, leaving the log to what the drawing writes.
        log.clear();
        ASSERT_EQ(context->render(drawn.get()), ZUtils::kSuccess);
        // The second box starts at x = 5, outside -1..1, and the third ends at z = -2, below 0..1,
        // so neither may produce a draw line.
        EXPECT_EQ(std::count(log.begin(), log.end(), "draw leaf 196608"), ptrdiff_t(c.draws)) << c.name;
        zone->deactivate();
    }
}

} // namespace
} // namespace ScaffoldTest
