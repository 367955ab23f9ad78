// The Screen's main loop on the null draw device, driven by a test clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "SceneTestSupport.h"
#include "zdrawnull/NullRenderer.h"
#include "zdrawstates/States.h"
#include "zmessage/Message.h"
#include "zmessage/TickBroadcaster.h"
#include "zscene/SceneContext.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"

namespace {

using SceneTest::Group;
using SceneTest::Leaf;

// Each leaf from leaf() writes to the same log, so the order of its lines shows the order of
// activation, update and drawing across nodes. Tests either call run() for a whole loop or begin()
// and then frame() to change things between frames.
struct ScreenTest : SceneTest::ScreenFixture {
    // The phase appears in decimal in the draw lines: the default 0x30000 is logged as 196608.
    ZUtils::Ptr<Leaf> leaf(const char* name, uint32_t phase = 0x30000) { return ZUtils::make<Leaf>(name, &log, phase); }
    std::vector<std::string> entries(const std::string& prefix) const
    {
        std::vector<std::string> out;
        // Searching backwards from position 0 matches only at the start of a line, so "activate"
        // does not pick up "deactivate a".
        for (const std::string& line : log)
            if (line.rfind(prefix, 0) == 0)
                out.push_back(line);
        return out;
    }

    std::vector<std::string> log;
};

// A render node with children queued in three phases, run for three frames until a
// leaf quits from its update.
TEST_F(ScreenTest, RunDrawsPhasesInOrderAndSumsTheRenderedCount)
{
    auto group = ZUtils::make<Group>();
    // The phases run against the order of adding: front is added first but has the highest phase,
    // 0x6080000 or 101187584, and must be drawn last.
    auto front = leaf("front", 0x6080000), back = leaf("back", 0x30000), lit = leaf("lit", 0x40000);
    group->addNode(front.get());
    group->addNode(back.get());
    group->addNode(lit.get());
    context->addUpdateNode(group.get());
    int frames = 0;
    // The quit comes from inside the third frame's update, and that frame is still drawn. Three
    // frames of three leaves give the nine draw lines expected below.
    front->onUpdate = [&] {
        if (++frames == 3)
            screen->quit();
    };
    ASSERT_EQ(screen->run(device.get()), ZUtils::kSuccess);
    EXPECT_FALSE(screen->isRunning());
    std::vector<std::string> drawn = entries("draw ");
    std::vector<std::string> oneFrame = {"draw back 196608", "draw lit 262144", "draw front 101187584"};
    ASSERT_EQ(drawn.size(), 9u);
    for (size_t frame = 0; frame < 3; ++frame)
        EXPECT_EQ(std::vector<std::string>(drawn.begin() + frame * 3, drawn.begin() + frame * 3 + 3), oneFrame);
    // Posted messages are delivered before the counts are read. The drawn count is a sum over the
    // run, 3 x 3 = 9, while the updated count covers one frame.
    ZMessage::CMessageManager()->dispatchPosted();
    EXPECT_EQ(screen->drawnCount(), 9u);
    EXPECT_EQ(screen->updatedCount(), 3u) << "the group's three children in the last frame";
    EXPECT_EQ(front->activations, 0) << "the update nodes are deactivated when the loop stops";
}

TEST_F(ScreenTest, ActivatesAndDeactivatesUpdateNodesAsTheContextChanges)
{
    auto a = leaf("a"), b = leaf("b");
    context->addUpdateNode(a.get());
    ASSERT_EQ(screen->begin(device.get()), ZUtils::kSuccess);
    screen->frame();
    // Within a frame, a new update node is activated first, then updated, then drawn.
    EXPECT_EQ(log, (std::vector<std::string>{"activate a", "update a", "draw a 196608"}));
    log.clear();
    context->addUpdateNode(b.get());
    screen->frame();
    // Activation of b comes before the updates of both nodes. b is updated but not drawn, so being
    // an update node is not enough to be drawn.
    EXPECT_EQ(log, (std::vector<std::string>{"activate b", "update a", "update b", "draw a 196608"}));
    log.clear();
    context->removeUpdateNode(a.get());
    // The removal is picked up by the next frame, which deactivates a and no longer updates it.
    screen->frame();
    EXPECT_EQ(entries("activate"), std::vector<std::string>{});
    EXPECT_EQ(entries("deactivate"), std::vector<std::string>{"deactivate a"});
    EXPECT_EQ(entries("update"), std::vector<std::string>{"update b"});
    // activations goes up on activation and down on deactivation, so 1 means active now and 0
    // means the two are balanced.
    EXPECT_EQ(a->activations, 0);
    EXPECT_EQ(b->activations, 1);
    EXPECT_EQ(screen->setSceneContext(context.get()), ZUtils::kSuccess);
    EXPECT_EQ(b->activations, 1) << "setting the current context changes nothing";
    screen->setSceneContextLocked(true);
    // While locked, the change is refused with kFalse and b stays active.
    EXPECT_EQ(screen->setSceneContext(nullptr), ZUtils::kFalse);
    EXPECT_EQ(b->activations, 1);
    screen->setSceneContextLocked(false);
    // Dropping the context deactivates its nodes within the call itself; no frame runs before the
    // next check.
    EXPECT_EQ(screen->setSceneContext(nullptr), ZUtils::kSuccess);
    EXPECT_EQ(b->activations, 0);
}

TEST_F(ScreenTest, QuitsOnCloseOrShutdownOfItsOwnDeviceOnly)
{
    // Types 4 and 8 end the loop when the Screen's own device sends them. Type 7 from that device
    // does not, and neither does type 4 from another renderer, so both type and sender count.
    struct Case {
        uint32_t type;
        bool fromOwnDevice;
        bool quits;
    } cases[] = {{4, true, true}, {8, true, true}, {7, true, false}, {4, false, false}};
    for (const Case& c : cases) {
        // Each row gets its own Screen, so one that has quit does not affect the next row.
        auto fresh = SceneTest::screenOn(clock, queue.get());
        ASSERT_EQ(fresh->begin(device.get()), ZUtils::kSuccess);
        ZUtils::Ptr<ZDraw::Renderer> stranger;
        ZDraw::createNullRenderer(stranger.put());
        ZMessage::CMessage message;
        message->setType(c.type);
        message->setInterfaceId(ZDraw::Renderer::kIID);
        ZMessage::CMessageManager()->post(c.fromOwnDevice ? device.get() : stranger.get(), nullptr, message.get());
        // Nothing here dispatches the posted message, so that is left to the frames. The second
        // frame leaves room for a quit to take effect at the next step.
        fresh->frame();
        fresh->frame();
        EXPECT_EQ(fresh->isRunning(), !c.quits) << "type " << c.type << " own " << c.fromOwnDevice;
        fresh->end();
    }
}

TEST_F(ScreenTest, QuitBeforeRunEmptiesTheContextAndStopsAtTheFirstStep)
{
    auto a = leaf("a");
    context->addUpdateNode(a.get());
    // Quitting drops the scene context even though no loop has begun, so the run below finds no
    // node to update and returns by itself with success.
    screen->quit();
    ZUtils::Ptr<ZScene::SceneContext> held;
    screen->getSceneContext(held.put());
    EXPECT_FALSE(held);
    ASSERT_EQ(screen->run(device.get()), ZUtils::kSuccess);
    EXPECT_EQ(a->updates, 0);
}

// Each frame reads the task clock five times before pacing (T0 to T4), so a step of s
// per reading makes the frame's work take 4s.
TEST_F(ScreenTest, PacesByTargetRateAndLoaderSlice)
{
    // At a rate of 50 a frame has 20 ms: 8 ms of work leaves 12 ms to wait, and 40 ms leaves
    // nothing, so the loop only yields. Pending loader work raises the wait to at least 2 ms,
    // which matters when there is no target rate or the frame ran over, but not when 12 ms are
    // left anyway.
    struct Case {
        float rate;
        double work;
        uint32_t pending;
        double expected; // seconds suspended, -1 for a yield
    } cases[] = {
        {0.0f, 0.004, 0, -1.0},  {0.0f, 0.004, 3, 0.002},  {50.0f, 0.008, 0, 0.012},
        {50.0f, 0.040, 0, -1.0}, {50.0f, 0.040, 1, 0.002}, {50.0f, 0.008, 1, 0.012},
    };
    ASSERT_EQ(screen->begin(device.get()), ZUtils::kSuccess);
    for (const Case& c : cases) {
        screen->setTargetFrameRate(c.rate);
        queue->pending = c.pending;
        clock.taskStepPerReading = ZUtils::Time(c.work / 4.0);
        // Cleared for each row, so that a size of one proves the frame waited or yielded exactly
        // once.
        clock.waits.clear();
        screen->frame();
        ASSERT_EQ(clock.waits.size(), 1u);
        EXPECT_NEAR(clock.waits[0], c.expected, 1e-4) << "rate " << c.rate << " work " << c.work;
    }
}

TEST_F(ScreenTest, ClampsTheScaledStepHandedToTickListeners)
{
    struct Listener final : ZUtils::Implement<ZMessage::TickListener> {
        ZUtils::Result tick(ZMessage::TickBroadcaster*, uint32_t, float seconds) override
        {
            steps.push_back(seconds);
            return ZUtils::kSuccess;
        }
        std::vector<float> steps;
    };
    auto listener = ZUtils::make<Listener>();
    // Nothing hands this object to the Screen, yet the frames below tick its listener, so both
    // have to reach the same broadcaster.
    ZMessage::CTickBroadcaster ticks;
    ticks->addListener(listener.get(), 0, 0.0f, 0, 0);
    screen->setTimeScale(2.0f);
    screen->setMinTimeStep(0.01f);
    ASSERT_EQ(screen->begin(device.get()), ZUtils::kSuccess);
    // The clock moves after begin(), so the first frame has 60 ms to measure. Scaled by 2 that is
    // 0.12 s, above the limit of 0.1, which this test does not set itself.
    clock.wall += ZUtils::Time(0.060);
    screen->frame();
    // 20 ms x 2 = 0.04 s lies between the two limits and is passed on as it is.
    clock.wall += ZUtils::Time(0.020);
    screen->frame();
    // The clock has not moved since the last frame, so the scaled step is 0 and is raised to the
    // 0.01 set above.
    screen->frame();
    // Taken off before the test ends, so that a shared broadcaster does not go on ticking it
    // afterwards.
    ticks->removeListener(listener.get());
    ASSERT_EQ(listener->steps.size(), 3u);
    EXPECT_FLOAT_EQ(listener->steps[0], 0.1f) << "2 x 60 ms clamped to the maximum";
    EXPECT_NEAR(listener->steps[1], 0.04f, 1e-4);
    EXPECT_FLOAT_EQ(listener->steps[2], 0.01f) << "no wall time passed: the minimum";
}

// Each frame updates and draws the group's children as they are at that frame: after
// children are added and taken out, their drawing given up and taken back, and a child
// taken out by a sibling's update in the middle of the update walk.
TEST_F(ScreenTest, EachFrameWalksTheChildrenAsTheyAreThen)
{
    auto group = ZUtils::make<Group>();
    auto a = leaf("a"), b = leaf("b"), c = leaf("c");
    group->addNode(a.get());
    group->addNode(b.get());
    context->addUpdateNode(group.get());
    ASSERT_EQ(screen->begin(device.get()), ZUtils::kSuccess);
    screen->frame();
    // The steps build on each other: each starts from the children the one before it left, so they
    // cannot be reordered or dropped singly. Releasing b's renderable stops its drawing but not
    // its updates, and taking it back puts b ahead of c again.
    struct Step {
        const char* change;
        std::function<void()> apply;
        std::vector<std::string> updated;
        std::vector<std::string> drawn;
    } steps[] = {
        {"c added",
         [&] { group->addNode(c.get()); },
         {"update a", "update b", "update c"},
         {"draw a 196608", "draw b 196608", "draw c 196608"}},
        {"a taken out",
         [&] { group->removeNode(a.get()); },
         {"update b", "update c"},
         {"draw b 196608", "draw c 196608"}},
        {"b's drawing given up",
         [&] { group->releaseRenderable(b.get()); },
         {"update b", "update c"},
         {"draw c 196608"}},
        {"b's drawing taken back",
         [&] { group->refreshRenderable(b.get()); },
         {"update b", "update c"},
         {"draw b 196608", "draw c 196608"}},
        {"c taken out by b's update",
         [&] {
             // The hook stays on b for the following step too, and taken keeps it from removing c
             // twice. c comes after b in the walk, so it is neither updated nor drawn in the very
             // frame that removes it.
             b->onUpdate = [&, taken = false]() mutable {
                 if (!taken)
                     group->removeNode(c.get());
                 taken = true;
             };
         },
         {"update b"},
         {"draw b 196608"}},
        {"a added back",
         [&] { group->addNode(a.get()); },
         {"update b", "update a"},
         {"draw b 196608", "draw a 196608"}},
    };
    for (const Step& step : steps) {
        // The change is applied before the log is cleared, so lines it writes itself do not count
        // towards the frame. In the last step a returns at the end of the list, after b.
        step.apply();
        log.clear();
        screen->frame();
        EXPECT_EQ(entries("update"), step.updated) << step.change;
        EXPECT_EQ(entries("draw"), step.drawn) << step.change;
    }
}

TEST_F(ScreenTest, NodeRemovedWhileTheFrameDrawsIsStillSafe)
{
    auto group = ZUtils::make<Group>();
    // The lower phase makes first draw before second, so its render hook runs while second is
    // queued but not yet drawn.
    auto first = leaf("first", 0x10000);
    bool secondGone = false;
    ZUtils::Ptr<Leaf> second = leaf("second", 0x6080000);
    second->destroyed = &secondGone;
    group->addNode(first.get());
    group->addNode(second.get());
    context->addUpdateNode(group.get());
    // The hook needs a plain pointer, because holding a reference would keep the leaf alive and
    // defeat the check on its destruction.
    Leaf* secondRaw = second.get();
    // The removal happens only once. By the second frame the leaf has been destroyed and secondRaw
    // must not be used again.
    first->onRender = [&, removed = false]() mutable {
        if (!removed)
            group->removeNode(secondRaw);
        removed = true;
    };
    // Leaves the group as the holder among the test's objects, so once the hook removes the leaf,
    // only the frame itself can keep it alive until its draw.
    second = nullptr;
    ASSERT_EQ(screen->begin(device.get()), ZUtils::kSuccess);
    screen->frame();
    EXPECT_EQ(entries("draw"), (std::vector<std::string>{"draw first 65536", "draw second 101187584"}));
    EXPECT_TRUE(secondGone) << "freed after its draw";
    screen->frame();
    // Two draws from the first frame and one from the second, where only first is left.
    EXPECT_EQ(entries("draw").size(), 3u);
}

// A group taken out with its children while the frame draws: the children queued
// before are still drawn, then freed once the frame is over.
TEST_F(ScreenTest, SubtreeRemovedWhileTheFrameDrawsLivesUntilTheFrameIsDrawn)
{
    auto outer = ZUtils::make<Group>();
    auto first = leaf("first", 0x10000);
    ZUtils::Ptr<Group> inner = ZUtils::make<Group>();
    ZUtils::Ptr<Leaf> late = leaf("late", 0x6080000);
    bool lateGone = false;
    late->destroyed = &lateGone;
    // late hangs below inner and is never removed directly, so the frame has to keep alive a node
    // whose whole branch has gone.
    inner->addNode(late.get());
    outer->addNode(first.get());
    outer->addNode(inner.get());
    context->addUpdateNode(outer.get());
    Group* innerRaw = inner.get();
    // Later frames return at once, because innerRaw may point to a destroyed group after the first
    // one.
    first->onRender = [&, removed = false]() mutable {
        if (removed)
            return;
        outer->removeNode(innerRaw);
        removed = true;
        EXPECT_FALSE(lateGone) << "alive while the frame draws";
    };
    // With both local references gone, outer holds inner and inner holds late. The removal in the
    // hook would free both at once if the frame held nothing.
    inner = nullptr;
    late = nullptr;
    ASSERT_EQ(screen->begin(device.get()), ZUtils::kSuccess);
    screen->frame();
    EXPECT_EQ(entries("draw"), (std::vector<std::string>{"draw first 65536", "draw late 101187584"}));
    EXPECT_TRUE(lateGone) << "freed once the frame is drawn";
    screen->frame();
    EXPECT_EQ(entries("draw").size(), 3u);
}

TEST_F(ScreenTest, SetsTheNeutralTwoDimensionalView)
{
    context->setExtent(200.0f, 100.0f);
    ASSERT_EQ(screen->begin(device.get()), ZUtils::kSuccess);
    screen->frame();
    ZMath::Matrix4f projection;
    ASSERT_EQ(device->getState(ZDraw::StateProjectionMatrix, 0, projection), ZUtils::kSuccess);
    // The scales are 2 / 200 = 0.01 and 2 / 100 = 0.02. With the offsets of -1 in the last row, x
    // = 0 maps to -1 and x = 200 to 0.01 x 200 - 1 = 1.
    EXPECT_FLOAT_EQ(projection[0][0], 0.01f);
    EXPECT_FLOAT_EQ(projection[1][1], 0.02f);
    // With the 0.5 offset below, depths from -500 to 500 map to 0 to 1: -500 x 0.001 + 0.5 = 0.
    EXPECT_FLOAT_EQ(projection[2][2], 0.001f);
    EXPECT_FLOAT_EQ(projection[3][0], -1.0f);
    EXPECT_FLOAT_EQ(projection[3][1], -1.0f);
    EXPECT_FLOAT_EQ(projection[3][2], 0.5f);
    ZMath::Matrix4f view;
    device->getState(ZDraw::StateViewMatrix, 0, view);
    EXPECT_FLOAT_EQ(view[3][2], 1.0f);
    ZMath::Vec4f ambient;
    device->getState(ZDraw::StateAmbientLight, 0, ambient);
    EXPECT_FLOAT_EQ(ambient.x, 0.3f);
}

TEST_F(ScreenTest, FrameInterceptorsAreOrderedByUnsignedPriority)
{
    // Answers with a fixed priority and a switch, so a test can turn interception on and off
    // between frames.
    struct Interceptor final : ZUtils::Implement<ZScene::FrameInterceptor> {
        explicit Interceptor(uint32_t p) : priority(p) {}
        uint32_t getPriority() override { return priority; }
        bool wantsFrame(ZScene::FrameInterceptorSet*) override { return wants; }
        uint32_t priority;
        bool wants = false;
    };
    // 0x80000000 is large as an unsigned number but negative if read as a signed 32-bit one. tie
    // has the same priority as low and is still accepted, so what gets refused is the same object
    // added twice, not an equal priority.
    auto low = ZUtils::make<Interceptor>(1), high = ZUtils::make<Interceptor>(0x80000000u),
         tie = ZUtils::make<Interceptor>(1);
    EXPECT_EQ(screen->addFrameInterceptor(low.get()), ZUtils::kSuccess);
    EXPECT_EQ(screen->addFrameInterceptor(low.get()), ZUtils::kFailure);
    EXPECT_EQ(screen->addFrameInterceptor(high.get()), ZUtils::kSuccess);
    EXPECT_EQ(screen->addFrameInterceptor(tie.get()), ZUtils::kSuccess);
    // The two references are the test's own pointer and the one taken by the first add.
    EXPECT_EQ(ZTest::refCount(low.get()), 2u) << "the refused second add keeps one reference";
    auto a = leaf("a");
    context->addUpdateNode(a.get());
    ASSERT_EQ(screen->begin(device.get()), ZUtils::kSuccess);
    // One willing interceptor is enough: low and high still answer false, and the frame is taken
    // all the same.
    tie->wants = true;
    screen->frame();
    EXPECT_EQ(a->updates, 0) << "an intercepted frame skips the updates";
    tie->wants = false;
    screen->frame();
    EXPECT_EQ(a->updates, 1);
}

TEST_F(ScreenTest, NodesStatisticSaysNotApplicableWhenNothingWasDrawn)
{
    ASSERT_EQ(screen->begin(device.get()), ZUtils::kSuccess);
    screen->frame();
    // Ten frames in one second give the "10.00 fps" of statistic 0. Statistic 1 has no drawn nodes
    // to work with, as the context was left without any, and says "n/a".
    screen->updateStatistics(10, 1.0f);
    EXPECT_NE(std::string(screen->statisticText(1).utf8()).find("n/a"), std::string::npos);
    EXPECT_EQ(std::string(screen->statisticText(0).utf8()), "10.00 fps");
}

} // namespace

namespace {

// The Screen holds its active update nodes: one whose last other reference was the
// scene context's is still deactivated safely when the context drops it.
TEST_F(ScreenTest, AnUpdateNodeDroppedByTheContextIsDeactivatedSafely)
{
    bool gone = false;
    ZUtils::Ptr<Leaf> a = leaf("a");
    a->destroyed = &gone;
    Leaf* raw = a.get();
    context->addUpdateNode(raw);
    // From here the context holds the leaf, joined by the Screen once a frame has activated it.
    a = nullptr;
    auto b = leaf("b");
    // Gives the context a render node other than a, so that a matters here only as an update node.
    context->setRenderNode(b.get());
    ASSERT_EQ(screen->begin(device.get()), ZUtils::kSuccess);
    screen->frame();
    context->removeUpdateNode(raw);
    EXPECT_FALSE(gone) << "still active";
    // This frame notices that the node has left the context, deactivates it and then lets go of
    // the last reference. The log must show one deactivation.
    screen->frame();
    EXPECT_TRUE(gone);
    EXPECT_EQ(entries("deactivate"), std::vector<std::string>{"deactivate a"});
}

} // namespace

namespace {

TEST_F(ScreenTest, ARenderNodeThatDrawsNothingIsReportedEveryFrame)
{
    // Created before the frames, so that it is there to record what they log.
    ZTest::LogRecorder recorder;
    ZUtils::Ptr<ZScene::Node> placed = SceneTest::makePlaced(1);
    context->addUpdateNode(placed.get());
    ASSERT_EQ(screen->begin(device.get()), ZUtils::kSuccess);
    screen->frame();
    screen->frame();
    // Two frames give two messages: the report is repeated and not held back after the first.
    EXPECT_EQ(recorder.count("does not implement the ZRender::Renderable interface, nothing to render"), 2u);
}

} // namespace

namespace {

// After end, the Screen runs a new loop: begin, frame steps that update the scene
// context's nodes, and a quit that ends it again.
TEST_F(ScreenTest, BeginsAgainAfterEnd)
{
    auto again = SceneTest::screenOn(clock, queue.get());
    auto a = leaf("a");
    context->addUpdateNode(a.get());
    for (int loop = 1; loop <= 2; ++loop) {
        // Set again in each loop, because quitting empties the Screen's context.
        ASSERT_EQ(again->setSceneContext(context.get()), ZUtils::kSuccess);
        ASSERT_EQ(again->begin(device.get()), ZUtils::kSuccess);
        again->frame();
        // The updates add up over both loops, 1 and then 2, so each loop updates the leaf exactly
        // once and the frame after the quit adds nothing. The activations are back at 1 each time
        // because the loop before returned them to 0.
        EXPECT_EQ(a->updates, loop) << "loop " << loop;
        EXPECT_EQ(a->activations, 1) << "loop " << loop;
        again->quit();
        // One more step after the quit lets the loop come to its stop.
        again->frame();
        // Before ending: an end that waits for a loop that never stops would not return.
        ASSERT_FALSE(again->isRunning()) << "loop " << loop;
        EXPECT_EQ(again->end(), ZUtils::kSuccess);
        EXPECT_EQ(a->activations, 0) << "loop " << loop;
    }
}

} // namespace
