// Light sets of the render context on the null device: combinations shared between
// renderables and kept across consecutive frames, the list each entry draws with, the
// light queries, and the shadow phases replayed once per shadow-casting light.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "zdraw/Resources.h"
#include "zrender/Light.h"
#include "zrender/RenderContext.h"
#include "zrender/RenderPhases.h"
#include "zrendertest/NullContextTest.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "zutils/Implement.h"

namespace {

using ZRender::Light;
using ZRender::RenderContext;
using ZUtils::Ptr;

// One record per render call. The list and light are plain pointers that hold no reference, so
// once the frame is over they serve for comparing identity and must not be followed unless
// something else keeps the object alive.
struct Draw {
    std::string name;
    uint32_t phase;
    ZDraw::LightList* list; // the device's light list while drawing
    uint32_t activeCount;   // getContextObjectState
    Light* firstLight;      // findLightData(0), or null
};

// Registers its lights under its own key (an object of its own), queues itself in
// its phases with that key and records every draw.
class LitPiece final : public ZUtils::Implement<ZRender::Renderable> {
public:
    LitPiece(std::string name, std::vector<Draw>* draws) : mName(std::move(name)), mDraws(draws)
    {
        // The key is made once and lives as long as the piece, so every frame registers under the
        // same identity. It is separate from the piece, which shows that lights are looked up by
        // the object passed to setLights and not by the renderable.
        key = ZUtils::make<ZUtils::Implement<ZUtils::Unknown>>();
    }

    // Runs while the render queue is being built, the only time setLights is accepted. With
    // registers off, extra stays null and the piece is still queued, but with no key to tie it to
    // a light set.
    ZUtils::Result scheduleRender(RenderContext* context, ZDraw::Renderer*, ZRender::ShaderProfile*, ZUtils::Unknown*,
                                  uint32_t) override
    {
        ZUtils::Unknown* extra = nullptr;
        if (registers) {
            // The array is only a view for the call; the references stay in the lights member,
            // which must outlive the frame.
            std::vector<Light*> raw;
            for (auto& light : lights)
                raw.push_back(light.get());
            registerResult = context->setLights(key.get(), raw.data(), static_cast<uint32_t>(raw.size()));
            extra = key.get();
        }
        for (uint32_t phase : phases)
            context->queueRenderable(this, phase, 0, extra, 1, 0);
        // The hook sees the context after this piece has registered and queued itself but before
        // later siblings have, so what it reads of the frame's lights depends on the piece's place
        // in the group.
        if (afterSchedule)
            afterSchedule(context);
        return ZUtils::kSuccess;
    }
    ZUtils::Result render(RenderContext* context, ZDraw::Renderer* device, ZRender::ShaderProfile*, uint32_t phase,
                          ZUtils::Unknown*) override
    {
        // Both references end with this call, and only the addresses go into the record. A test
        // that compares a list with one from a later frame has to hold its own reference
        // meanwhile.
        Ptr<ZDraw::LightList> list;
        device->getLightList(list.put());
        Ptr<Light> first;
        context->findLightData(0, first.put());
        mDraws->push_back({mName, phase, list.get(), context->getContextObjectState(), first.get()});
        return ZUtils::kSuccess;
    }

    std::vector<Ptr<Light>> lights;
    std::vector<uint32_t> phases;
    bool registers = true;
    std::function<void(RenderContext*)> afterSchedule;
    ZUtils::Result registerResult = ZUtils::kSuccess;
    Ptr<ZUtils::Unknown> key;

private:
    std::string mName;
    std::vector<Draw>* mDraws;
};

// Schedules its children in order.
class Group final : public ZUtils::Implement<ZRender::Renderable> {
public:
    ZUtils::Result scheduleRender(RenderContext* context, ZDraw::Renderer* device, ZRender::ShaderProfile* profile,
                                  ZUtils::Unknown* extra, uint32_t flags) override
    {
        // The order of the children decides the order of registration and queueing. Their results
        // are dropped, so a failing setLights shows up only in the piece's registerResult.
        for (auto& child : children)
            child->scheduleRender(context, device, profile, extra, flags);
        return ZUtils::kSuccess;
    }
    ZUtils::Result render(RenderContext*, ZDraw::Renderer*, ZRender::ShaderProfile*, uint32_t,
                          ZUtils::Unknown*) override
    {
        // The group queues only its children, never itself, so there is nothing to draw here.
        return ZUtils::kSuccess;
    }
    std::vector<Ptr<LitPiece>> children;
};

struct LightSetTest : ZRenderTest::NullContextTest {
    void SetUp() override
    {
        // A fatal failure in the base set-up ends only that function; the macro makes this one
        // return too, before root is made.
        ASSERT_NO_FATAL_FAILURE(NullContextTest::SetUp());
        root = ZUtils::make<Group>();
    }
    void TearDown() override
    {
        // The pieces, their keys and their lights are let go before the base fixture takes its own
        // state down.
        root = nullptr;
        NullContextTest::TearDown();
    }

    Ptr<Light> pointLight(bool shadows = false)
    {
        auto light = ZTest::create<Light>(ZRender::CPointLight::kCLSID);
        light->setShadows(shadows ? 1 : 0);
        return light;
    }
    // The returned pointer is borrowed: root owns the piece until TearDown. The piece keeps the
    // address of the fixture's draws, and its index in root->children is the order of the add
    // calls, which some tests rely on.
    LitPiece* add(const char* name, std::vector<Ptr<Light>> lights, std::vector<uint32_t> phases)
    {
        auto piece = ZUtils::make<LitPiece>(name, &draws);
        piece->lights = std::move(lights);
        piece->phases = std::move(phases);
        root->children.push_back(piece);
        return piece.get();
    }
    // Clearing the records first means drawOf sees the latest frame only. It also ends the life of
    // any reference drawOf gave out earlier, so copy what is needed before calling this again.
    void frame()
    {
        draws.clear();
        ASSERT_EQ(context->render(root.get()), ZUtils::kSuccess);
    }
    // Returns the first match, so for a phase replayed for several lights the later draws are not
    // reachable this way. A miss is reported as a non-fatal failure and yields an empty record,
    // which lets the caller go on comparing null and 0 without a crash.
    const Draw& drawOf(const std::string& name, uint32_t phase)
    {
        for (const Draw& d : draws)
            if (d.name == name && d.phase == phase)
                return d;
        static Draw none{};
        ADD_FAILURE() << name << " not drawn in phase " << phase;
        return none;
    }

    Ptr<Group> root;
    std::vector<Draw> draws;
};

constexpr uint32_t kLit = ZRender::kPhaseSimpleLighting;
constexpr uint32_t kAmbient = ZRender::kPhaseAmbientLighting;

TEST_F(LightSetTest, EqualCombinationsShareOneSetWithinAndAcrossConsecutiveFrames)
{
    auto a = pointLight(), b = pointLight(), c = pointLight();
    // The first two pieces name the same lights in opposite order under different keys: the match
    // has to depend on the combination, not on order or key.
    add("ab", {a, b}, {kLit});
    add("ba", {b, a}, {kLit});
    add("c", {c}, {kLit});
    frame();
    ZDraw::LightList* shared = drawOf("ab", kLit).list;
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(drawOf("ba", kLit).list, shared);
    EXPECT_EQ(drawOf("ab", kLit).activeCount, 2u);
    EXPECT_NE(drawOf("c", kLit).list, shared);
    EXPECT_EQ(drawOf("c", kLit).activeCount, 1u);
    EXPECT_EQ(drawOf("c", kLit).firstLight, c.get());
    // Held so that a new list cannot take the address of a released one.
    Ptr<ZDraw::LightList> frame1(shared);

    frame();
    EXPECT_EQ(drawOf("ab", kLit).list, shared) << "used in two consecutive frames";

    // Both pieces have to stop registering, since either one alone would keep the combination in
    // use. They are still queued in this frame, only without a key.
    root->children[0]->registers = false;
    root->children[1]->registers = false;
    frame();
    root->children[0]->registers = true;
    root->children[1]->registers = true;
    frame();
    EXPECT_NE(drawOf("ab", kLit).list, shared) << "unused for a frame: made again";
    EXPECT_EQ(drawOf("ab", kLit).activeCount, 2u);
}

TEST_F(LightSetTest, DisabledLightsLightTheirRenderablesButStayOutOfTheFrame)
{
    auto a = pointLight(), off = pointLight();
    off->setEnabled(0);
    LitPiece* lit = add("lit", {a, off}, {kLit});
    // The starting values are ones the test does not expect, so a hook that never ran cannot pass
    // for a right answer.
    uint32_t frameCount = 99;
    Ptr<Light> listed, past;
    ZUtils::Result pastResult = ZUtils::kSuccess;
    lit->afterSchedule = [&](RenderContext* c) {
        frameCount = c->getLightCount();
        c->getLight(0, listed.put());
        // Indexes run from 0 to the count less one. With one enabled light, index 0 gives a and
        // index 1 must fail.
        pastResult = c->getLight(frameCount, past.put());
    };
    frame();
    EXPECT_EQ(frameCount, 1u);
    EXPECT_EQ(listed.get(), a.get());
    EXPECT_EQ(pastResult, ZUtils::kFailure);
    EXPECT_EQ(drawOf("lit", kLit).activeCount, 2u) << "the renderable's own set keeps the disabled light";
    EXPECT_EQ(context->getLightCount(), 0u) << "the frame's lights are forgotten when it closes";
}

TEST_F(LightSetTest, ShadowCastersLeaveAmbientListsAndEntriesFallBackToTheFrameList)
{
    auto caster = pointLight(true), plain = pointLight();
    // This set's only light casts shadows, so its own ambient list comes out empty and the ambient
    // entry draws with the frame's list instead. Of the frame's two lights that list keeps just
    // the plain one, hence a count of 1. The lighting phase uses the set's full list and finds the
    // caster.
    add("shadowed", {caster}, {kAmbient, kLit});
    add("plain", {plain}, {kAmbient});
    frame();
    const Draw& shadowed = drawOf("shadowed", kAmbient);
    EXPECT_EQ(shadowed.activeCount, 1u) << "the frame's ambient list holds only the light without shadows";
    EXPECT_EQ(shadowed.firstLight, plain.get());
    EXPECT_EQ(drawOf("shadowed", kLit).firstLight, caster.get());
    EXPECT_EQ(drawOf("plain", kAmbient).firstLight, plain.get());
}

TEST_F(LightSetTest, RegistrationFailuresAndOverrideMode)
{
    auto a = pointLight();
    LitPiece* piece = add("p", {a}, {kLit});
    ZUtils::Result second = ZUtils::kSuccess;
    // The hook follows the piece's own registration in the same frame with the same key, so this
    // call is the duplicate.
    piece->afterSchedule = [&](RenderContext* c) {
        Light* raw[] = {a.get()};
        second = c->setLights(piece->key.get(), raw, 1);
    };
    {
        ZTest::LogRecorder log;
        frame();
        EXPECT_EQ(second, ZUtils::kFailure);
        EXPECT_EQ(log.count("Lights already registered for Renderable"), 1u);
    }
    EXPECT_EQ(drawOf("p", kLit).firstLight, a.get()) << "the first registration stays";

    Light* raw[] = {a.get()};
    {
        ZTest::LogRecorder log;
        // No queue is being built here, so the call is refused for its timing, with a different
        // message from the duplicate above.
        EXPECT_EQ(context->setLights(piece->key.get(), raw, 1), ZUtils::kFailure);
        EXPECT_EQ(log.count("Lights can only be set when building the render queue"), 1u);
    }

    uint32_t count = 99;
    // Replacing the hook also removes the duplicate registration, so the last frame makes a single
    // setLights call. In override mode that call reports success yet adds no light.
    piece->afterSchedule = [&](RenderContext* c) { count = c->getLightCount(); };
    context->setOverrideMode(1);
    frame();
    EXPECT_EQ(piece->registerResult, ZUtils::kSuccess);
    EXPECT_EQ(count, 0u) << "nothing registered in override mode";
}

TEST_F(LightSetTest, ShadowPhasesReplayOncePerCastingLightWithOnlyThatLightActive)
{
    auto first = pointLight(true), second = pointLight(true), plain = pointLight();
    add("lit-by-first", {first, plain}, {ZRender::kPhaseShadowCast0, ZRender::kPhaseShadowReceive0});
    LitPiece* everyone = add("unregistered", {}, {ZRender::kPhaseShadowCast0});
    // An entry without a key belongs to no light set, so it is replayed for every casting light.
    everyone->registers = false;
    add("lit-by-both", {first, second}, {ZRender::kPhaseShadowCast0});
    std::vector<Light*> order;
    // Hooked to the last child, when all three lights are registered. The replay order is read
    // from the context and not assumed; the plain light is listed too and is filtered out by its
    // shadow flag.
    root->children[2]->afterSchedule = [&](RenderContext* c) {
        order.clear();
        for (uint32_t i = 0; i < c->getLightCount(); ++i) {
            Ptr<Light> light;
            c->getLight(i, light.put());
            if (light->getShadows())
                order.push_back(light.get());
        }
    };
    frame();
    ASSERT_EQ(order.size(), 2u);
    struct Expected {
        std::string name;
        uint32_t phase;
        Light* light;
    };
    std::vector<Expected> expected;
    // For each light the cast entries come first, in the order they were added, and the receive
    // entry after them. If first leads, it gives four draws and second gives two, six in all,
    // because lit-by-first is skipped for a light outside its set.
    for (Light* light : order) {
        if (light == first.get())
            expected.push_back({"lit-by-first", ZRender::kPhaseShadowCast0, light});
        expected.push_back({"unregistered", ZRender::kPhaseShadowCast0, light});
        expected.push_back({"lit-by-both", ZRender::kPhaseShadowCast0, light});
        if (light == first.get())
            expected.push_back({"lit-by-first", ZRender::kPhaseShadowReceive0, light});
    }
    // Fatal, because the loop below indexes both vectors with the same i.
    ASSERT_EQ(draws.size(), expected.size());
    for (size_t i = 0; i < draws.size(); ++i) {
        EXPECT_EQ(draws[i].name, expected[i].name) << i;
        EXPECT_EQ(draws[i].phase, expected[i].phase) << i;
        EXPECT_EQ(draws[i].firstLight, expected[i].light) << i;
        // One active light even for pieces registered with two: the replay narrows the list to the
        // light in question.
        EXPECT_EQ(draws[i].activeCount, 1u) << i;
    }
}

TEST_F(LightSetTest, ALightThatStartsCastingShadowsKeepsItsOwnListForTheReplay)
{
    auto light = pointLight(false);
    // The cast entry is queued in both frames, but only in the second does the light cast shadows.
    add("p", {light}, {kLit, ZRender::kPhaseShadowCast0});
    frame();
    EXPECT_EQ(drawOf("p", kLit).activeCount, 1u);
    // The flag changes while the combination stays the same, so the set still matches by its
    // lights although the lists derived from the flag are out of date.
    light->setShadows(1);
    // The set is taken over from the previous frame and its ambient list rebuilt.
    frame();
    const Draw& replay = drawOf("p", ZRender::kPhaseShadowCast0);
    EXPECT_EQ(replay.activeCount, 1u);
    EXPECT_EQ(replay.firstLight, light.get());
    EXPECT_EQ(drawOf("p", kLit).activeCount, 1u);
}

} // namespace
