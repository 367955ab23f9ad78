// The render context on the null device: queue order, phases, queue-once, clipping,
// per-light phases, the rendered-count message, render targets and settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "zdrawstates/States.h"
#include "zmessage/MessageManager.h"
#include "zrender/RenderContext.h"
#include "zrender/RenderPhases.h"
#include "zrender/RenderQueuePins.h"
#include "zrender/ShaderProfile.h"
#include "zrendertest/NullContextTest.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "zutils/Implement.h"
#include "zutils/Symbol.h"

namespace {

using ZRender::RenderContext;

struct ContextDraw {
    std::string name;
    uint32_t phase;
    bool clipping;
    bool operator==(const ContextDraw&) const = default;
};

// Queues what `schedule` says and records every draw with the device's clipping state.
class Piece final : public ZUtils::Implement<ZRender::Renderable> {
public:
    Piece(std::string name, std::vector<ContextDraw>* draws) : mName(std::move(name)), mDraws(draws) {}

    ZUtils::Result scheduleRender(RenderContext* context, ZDraw::Renderer*, ZRender::ShaderProfile*, ZUtils::Unknown*,
                                  uint32_t) override
    {
        return schedule ? schedule(context) : ZUtils::kSuccess;
    }
    ZUtils::Result render(RenderContext*, ZDraw::Renderer* device, ZRender::ShaderProfile*, uint32_t phase,
                          ZUtils::Unknown*) override
    {
        mDraws->push_back({mName, phase, device->isStateEnabled(ZDraw::StateClipping, 0)});
        if (onRender)
            onRender();
        return ZUtils::kSuccess;
    }
    ~Piece() override
    {
        if (destroyed)
            *destroyed = true;
    }

    std::function<ZUtils::Result(RenderContext*)> schedule;
    std::function<void()> onRender;
    bool* destroyed = nullptr;

private:
    std::string mName;
    std::vector<ContextDraw>* mDraws;
};

struct RenderContextTest : ZRenderTest::NullContextTest {
    ZUtils::Ptr<Piece> piece(const char* name) { return ZUtils::make<Piece>(name, &draws); }

    // A root that queues (piece, phase, key, clipping, once) rows.
    struct Row {
        Piece* piece;
        uint32_t phase;
        uint32_t key;
        uint8_t clipping = 1;
        uint8_t once = 0;
    };
    ZUtils::Ptr<Piece> rootQueuing(std::vector<Row> rows)
    {
        ZUtils::Ptr<Piece> root = piece("root");
        root->schedule = [rows](RenderContext* c) {
            for (const Row& row : rows)
                EXPECT_EQ(c->queueRenderable(row.piece, row.phase, row.key, nullptr, row.clipping, row.once),
                          ZUtils::kSuccess);
            return ZUtils::kSuccess;
        };
        return root;
    }

    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (const ContextDraw& d : draws)
            out.push_back(d.name + "@" + std::to_string(d.phase));
        return out;
    }

    std::vector<ContextDraw> draws;
};

TEST_F(RenderContextTest, DrawsPhasesAscendingAndKeysAscendingWithTiesInQueueOrder)
{
    auto a = piece("a"), b = piece("b"), c = piece("c"), d = piece("d"), e = piece("e"), f = piece("f");
    auto root = rootQueuing({{a.get(), ZRender::kPhaseAmbientLighting, 5},
                             {b.get(), ZRender::kPhaseAmbientLighting, 1},
                             {c.get(), ZRender::kPhaseAmbientLighting, 5},
                             {d.get(), ZRender::kPhaseAmbientLighting, 0},
                             {e.get(), ZRender::kPhaseForeground, 0},
                             {f.get(), ZRender::kPhaseBackground, 0xFFFFFFFF}});
    ASSERT_EQ(context->render(root.get()), ZUtils::kSuccess);
    std::vector<std::string> expected = {"f@196608", "d@327680", "b@327680", "a@327680", "c@327680", "e@101187584"};
    EXPECT_EQ(names(), expected);
    EXPECT_EQ(context->getQueuedCount(), 6u) << "the count stays until it is reset";
    context->resetQueuedCount();
    EXPECT_EQ(context->getQueuedCount(), 0u);
}

TEST_F(RenderContextTest, RefusesInvalidPhasesAndQueueingOutsideScheduling)
{
    ZTest::LogRecorder log;
    auto a = piece("a");
    EXPECT_EQ(context->queueRenderable(a.get(), ZRender::kPhaseBackground, 0, nullptr, 1, 0), ZUtils::kInvalidData);
    EXPECT_EQ(log.count("Attempting to queue Renderable, outside of scheduleRender"), 1u);
    auto root = piece("root");
    std::vector<ZUtils::Result> results;
    root->schedule = [&](RenderContext* c) {
        results.push_back(c->queueRenderable(a.get(), ZRender::kPhaseQueue, 0, nullptr, 1, 0));
        results.push_back(c->queueRenderable(a.get(), ZRender::kPhaseInvalid, 0, nullptr, 1, 0));
        return ZUtils::kSuccess;
    };
    context->render(root.get());
    EXPECT_EQ(results, (std::vector<ZUtils::Result>{ZUtils::kInvalidData, ZUtils::kInvalidData}));
    EXPECT_EQ(log.count("Invalid phase"), 2u);
    EXPECT_TRUE(draws.empty());
}

TEST_F(RenderContextTest, QueueOnceSkipsARenderableAlreadyInThePhase)
{
    auto a = piece("a"), b = piece("b");
    // a: normal then once -> one draw; b: twice without once -> two draws; a in another
    // phase with once is still queued there.
    auto root = rootQueuing({{a.get(), ZRender::kPhaseBackground, 3},
                             {b.get(), ZRender::kPhaseBackground, 4},
                             {a.get(), ZRender::kPhaseBackground, 1, 1, 1},
                             {b.get(), ZRender::kPhaseBackground, 4},
                             {a.get(), ZRender::kPhaseForeground, 0, 1, 1}});
    context->render(root.get());
    std::vector<std::string> expected = {"a@196608", "b@196608", "b@196608", "a@101187584"};
    EXPECT_EQ(names(), expected);
    EXPECT_EQ(context->getQueuedCount(), 4u);
}

TEST_F(RenderContextTest, SwitchesClippingPerEntryAcrossPhases)
{
    auto a = piece("a"), b = piece("b"), c = piece("c");
    auto root = rootQueuing({{a.get(), ZRender::kPhaseBackground, 0, 1},
                             {b.get(), ZRender::kPhaseBackground, 1, 0},
                             {c.get(), ZRender::kPhaseForeground, 0, 1}});
    context->render(root.get());
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_TRUE(draws[0].clipping);
    EXPECT_FALSE(draws[1].clipping);
    EXPECT_TRUE(draws[2].clipping);
}

TEST_F(RenderContextTest, DropsShadowPhasesWithoutShadowCastingLights)
{
    auto a = piece("a"), b = piece("b"), c = piece("c");
    auto root = rootQueuing({{a.get(), ZRender::kPhaseShadowCast0, 0},
                             {b.get(), ZRender::kPhaseShadowCastPrepare0, 0},
                             {c.get(), ZRender::kPhaseShadowFinish, 0}});
    context->render(root.get());
    EXPECT_EQ(names(), std::vector<std::string>{"c@101056512"});
    EXPECT_EQ(ZTest::refCount(a.get()), 1u) << "a dropped entry gives its renderable back";
}

TEST_F(RenderContextTest, PhaseKindsFollowTheNamedRanges)
{
    using ZRender::PhaseKind;
    struct Case {
        uint32_t phase;
        PhaseKind kind;
    } cases[] = {{ZRender::kPhaseSimpleLighting, PhaseKind::Lit},
                 {0x4FFFF, PhaseKind::Lit},
                 {ZRender::kPhaseDepthSort, PhaseKind::Lit},
                 {ZRender::kPhaseAmbientLighting, PhaseKind::Ambient},
                 {ZRender::kPhaseShadowCast0Finish, PhaseKind::PerLight},
                 {0x605FFFF, PhaseKind::PerLight},
                 {ZRender::kPhaseShadowFinish, PhaseKind::Plain},
                 {ZRender::kPhaseForeground, PhaseKind::Plain},
                 {0x45, PhaseKind::Plain}};
    for (const Case& c : cases)
        EXPECT_EQ(ZRender::phaseKind(c.phase), c.kind) << std::hex << c.phase;
}

// Queued renderables are held until drawn: one whose last other reference goes while
// the frame draws is still drawn, then freed.
TEST_F(RenderContextTest, HoldsQueuedRenderablesUntilTheyAreDrawn)
{
    bool lateGone = false;
    ZUtils::Ptr<Piece> late = piece("late");
    late->destroyed = &lateGone;
    auto dropper = piece("dropper");
    dropper->onRender = [&] { late = nullptr; };
    auto root = rootQueuing({{dropper.get(), ZRender::kPhaseDepth, 0}, {late.get(), ZRender::kPhaseForeground, 0}});
    context->render(root.get());
    EXPECT_EQ(names(), (std::vector<std::string>{"dropper@65536", "late@101187584"}));
    EXPECT_TRUE(lateGone) << "freed once drawn";
}

// A container pinned to the frame: the child it names is queued without a reference
// of the context's own, and the container is held until the frame has been drawn,
// then told once. Outside scheduling nothing is pinned.
TEST_F(RenderContextTest, HoldsPinnedContainersInsteadOfTheirNamedChildren)
{
    struct Pinned final : ZRender::PinnedContainer {
        void frameDrawn() override { ++told; }
        int told = 0;
    } pinned;
    auto references = [](ZUtils::Unknown* object) {
        uint32_t count = object->addRef();
        object->release();
        return count - 1;
    };
    ZUtils::Ptr<ZRender::RenderQueuePins> pins;
    ASSERT_EQ(pins.query(context.get()), ZUtils::kSuccess);
    auto holder = piece("holder"), child = piece("child"), other = piece("other");
    EXPECT_FALSE(pins->pin(holder.get(), &pinned)) << "no queue is being built";
    auto root = piece("root");
    root->schedule = [&](RenderContext* c) {
        EXPECT_TRUE(pins->pin(holder.get(), &pinned));
        ZRender::Renderable** named = pins->scheduledChild();
        *named = child.get();
        c->queueRenderable(child.get(), ZRender::kPhaseBackground, 0, nullptr, 1, 0);
        *named = nullptr;
        c->queueRenderable(other.get(), ZRender::kPhaseBackground, 1, nullptr, 1, 0);
        return ZUtils::kSuccess;
    };
    child->onRender = [&] {
        EXPECT_EQ(references(child.get()), 1u) << "the named child";
        EXPECT_EQ(references(holder.get()), 2u) << "the pinned container";
        EXPECT_EQ(pinned.told, 0);
    };
    other->onRender = [&] { EXPECT_EQ(references(other.get()), 2u) << "any other renderable"; };
    ASSERT_EQ(context->render(root.get()), ZUtils::kSuccess);
    EXPECT_EQ(names(), (std::vector<std::string>{"child@196608", "other@196608"}));
    EXPECT_EQ(pinned.told, 1);
    EXPECT_EQ(references(holder.get()), 1u);
    EXPECT_EQ(*pins->scheduledChild(), nullptr);
}

// The queue keeps its storage from frame to frame: a later frame, shorter or longer,
// its keys ascending, descending or mixed, its entries named children (not held) or
// held, draws in key order with ties in queueing order, and every entry held is
// given back.
TEST_F(RenderContextTest, KeepsKeyOrderInTheStorageKeptFromFrameToFrame)
{
    ZUtils::Ptr<ZRender::RenderQueuePins> pins;
    ASSERT_EQ(pins.query(context.get()), ZUtils::kSuccess);
    std::vector<ZUtils::Ptr<Piece>> pieces;
    for (int i = 0; i < 40; ++i)
        pieces.push_back(piece(("p" + std::to_string(i)).c_str()));
    struct Frame {
        const char* what;
        std::vector<uint32_t> keys;
        bool named;
    };
    std::vector<uint32_t> ascending, descending, mixed;
    for (uint32_t i = 0; i < 40; ++i) {
        ascending.push_back(i);
        descending.push_back(39 - i);
        mixed.push_back((i * 7) % 5);
    }
    const Frame frames[] = {
        {"ascending, held", ascending, false},  {"descending, named", descending, true}, {"mixed, named", mixed, true},
        {"shorter, named", {3, 1, 2, 1}, true}, {"descending, held", descending, false}, {"mixed, held", mixed, false},
    };
    for (const Frame& frame : frames) {
        draws.clear();
        auto root = piece("root");
        root->schedule = [&](RenderContext* c) {
            ZRender::Renderable** named = pins->scheduledChild();
            for (size_t i = 0; i < frame.keys.size(); ++i) {
                if (frame.named)
                    *named = pieces[i].get();
                EXPECT_EQ(c->queueRenderable(pieces[i].get(), ZRender::kPhaseBackground, frame.keys[i], nullptr, 1, 0),
                          ZUtils::kSuccess);
            }
            *named = nullptr;
            return ZUtils::kSuccess;
        };
        ASSERT_EQ(context->render(root.get()), ZUtils::kSuccess) << frame.what;
        std::vector<size_t> order(frame.keys.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return frame.keys[a] < frame.keys[b]; });
        std::vector<std::string> expected;
        for (size_t i : order)
            expected.push_back("p" + std::to_string(i) + "@196608");
        EXPECT_EQ(names(), expected) << frame.what;
    }
    for (const ZUtils::Ptr<Piece>& each : pieces) {
        each->addRef();
        EXPECT_EQ(each->release(), 1u) << "only the test holds each piece";
    }
}

TEST_F(RenderContextTest, PostsTheQueuedCountOncePerFrame)
{
    struct Counter final : ZUtils::Implement<ZMessage::Receiver> {
        ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown* sender, ZMessage::Message* message) override
        {
            ZUtils::Ptr<ZMessage::Field> field;
            ZUtils::CSymbolManager symbols;
            if (ZUtils::succeeded(message->getField(symbols->intern("renderedCount"), field.put())))
                counts.push_back(field->getInt());
            senders.push_back(sender);
            return ZUtils::kSuccess;
        }
        std::vector<int32_t> counts;
        std::vector<ZUtils::Unknown*> senders;
    };
    ZMessage::CMessageManager messages;
    auto counter = ZUtils::make<Counter>();
    messages->subscribe(context.get(), counter.get(), ZRender::kRenderedCountMessage, 0, &RenderContext::kIID);
    auto a = piece("a");
    auto root = rootQueuing({{a.get(), ZRender::kPhaseBackground, 0}, {a.get(), ZRender::kPhaseForeground, 0}});
    context->render(root.get());
    context->resetQueuedCount();
    context->render(root.get());
    messages->dispatchPosted();
    messages->unsubscribe(context.get(), counter.get());
    EXPECT_EQ(counter->counts, (std::vector<int32_t>{2, 2}));
    ASSERT_EQ(counter->senders.size(), 2u);
    EXPECT_EQ(static_cast<void*>(counter->senders[0]), static_cast<void*>(context.get())) << "sent as itself";
}

TEST_F(RenderContextTest, PopWithoutPushFailsAndPushPopRestoresTheBoundTarget)
{
    ZTest::LogRecorder log;
    EXPECT_EQ(context->popRenderTarget(), ZUtils::kFailure);
    EXPECT_EQ(log.count("No more render targets to restore"), 1u);
    ASSERT_EQ(device->init(nullptr, "t", 64, 48, nullptr, nullptr, false), ZUtils::kSuccess);
    ZUtils::Ptr<ZDraw::RenderTarget> original;
    ASSERT_EQ(device->getRenderTarget(original.put()), ZUtils::kSuccess);
    ASSERT_EQ(context->pushRenderTarget(), ZUtils::kSuccess);
    ZUtils::Ptr<ZDraw::RenderTarget> other;
    ASSERT_EQ(device->createRenderTarget(other.put()), ZUtils::kSuccess);
    ZUtils::Ptr<ZDraw::Buffer> back;
    device->getBackBuffer(back.put());
    other->attach(0, 0, back.get());
    device->setRenderTarget(other.get());
    ASSERT_EQ(context->popRenderTarget(), ZUtils::kSuccess);
    ZUtils::Ptr<ZDraw::RenderTarget> bound;
    device->getRenderTarget(bound.put());
    EXPECT_EQ(bound.get(), original.get());
    EXPECT_EQ(context->popRenderTarget(), ZUtils::kFailure);
}

TEST_F(RenderContextTest, ExtentFallsBackToTheBackBufferWhenNoWidthIsStored)
{
    ASSERT_EQ(device->init(nullptr, "t", 64, 48, nullptr, nullptr, false), ZUtils::kSuccess);
    context->setExtent(0, 99);
    int32_t width = 0, height = 0;
    ASSERT_EQ(context->getExtent(width, height), ZUtils::kSuccess);
    EXPECT_EQ(width, 64);
    EXPECT_EQ(height, 48);
    context->setExtent(10, 20);
    context->getExtent(width, height);
    EXPECT_EQ(width, 10);
    EXPECT_EQ(height, 20);
}

TEST_F(RenderContextTest, CopySettingsLeavesOwnerAndViewport)
{
    auto other = ZTest::create<RenderContext>(ZRender::CRenderContext::kCLSID);
    other->setRenderer(device.get());
    other->setUserValue(7);
    other->setLodScale(2.5f);
    other->setNearClip(0.5f);
    other->setFarClip(900.0f);
    other->setOverrideMode(1);
    const float viewport[4] = {1, 2, 3, 4};
    other->setViewport(viewport);
    other->setOwner(device.get());
    auto copy = ZTest::create<RenderContext>(ZRender::CRenderContext::kCLSID);
    copy->copySettings(other.get());
    EXPECT_EQ(copy->getUserValue(), 7);
    EXPECT_EQ(copy->getLodScale(), 2.5f);
    EXPECT_EQ(copy->getNearClip(), 0.5f);
    EXPECT_EQ(copy->getFarClip(), 900.0f);
    EXPECT_EQ(copy->getOverrideMode(), 1);
    ZUtils::Ptr<ZUtils::Unknown> owner;
    copy->getOwner(owner.put());
    EXPECT_FALSE(owner);
    float got[4];
    copy->getViewport(got);
    EXPECT_EQ(got[0], 3.4028235e38f);
}

} // namespace

namespace {

// The shader profile is scheduled before the root every frame: its frame steps queue
// first, and its variables stay locked from its scheduling until its own render in the
// frame's last phase.
TEST_F(RenderContextTest, SchedulesTheProfileBeforeTheRootEveryFrameAndDrawsItLast)
{
    ZRender::CShaderProfile profile;
    ASSERT_TRUE(profile);
    ZUtils::CSymbolManager symbols;
    const uint32_t quality = symbols->intern("testQuality");
    ASSERT_EQ(profile->addVariable(quality, "", false), ZUtils::kSuccess);
    ASSERT_EQ(context->setShaderProfile(profile.get()), ZUtils::kSuccess);
    auto step = piece("step");
    step->schedule = [&](RenderContext* c) {
        draws.push_back({"step-scheduled", 0, true});
        return c->queueRenderable(step.get(), ZRender::kPhaseBackground, 0, nullptr, 1, 0);
    };
    ASSERT_EQ(profile->addRenderable(step.get()), ZUtils::kSuccess);
    auto a = piece("a");
    auto root = rootQueuing({{a.get(), ZRender::kPhaseForeground, 0}});
    ZUtils::Result setDuringFrame = ZUtils::kSuccess;
    root->schedule = [&, inner = root->schedule](RenderContext* c) {
        draws.push_back({"root-scheduled", 0, true});
        ZTest::LogRecorder log;
        setDuringFrame = profile->setVariable(quality, true);
        return inner(c);
    };
    for (int frame = 0; frame < 2; ++frame) {
        draws.clear();
        ASSERT_EQ(context->render(root.get()), ZUtils::kSuccess);
        const std::vector<std::string> expected = {"step-scheduled@0", "root-scheduled@0", "step@196608",
                                                   "a@101187584"};
        EXPECT_EQ(names(), expected) << "frame " << frame;
        EXPECT_EQ(setDuringFrame, ZUtils::kFailure) << "frame " << frame;
        EXPECT_EQ(profile->setVariable(quality, frame == 0), ZUtils::kSuccess) << "unlocked after the frame";
    }
    ZUtils::Ptr<ZRender::ShaderProfile> held;
    ASSERT_EQ(context->getShaderProfile(held.put()), ZUtils::kSuccess);
    EXPECT_EQ(held.get(), profile.get());
}

} // namespace
