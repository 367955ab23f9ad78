// The shadow cast set manager: a fitting marked due by the update and run once at the
// next scheduling with the main profile, the first set that fits a light ending each
// pass, the distances and counts reaching the cascade renders, the range reset when no
// set fits, and shadows on and off and their mode on the sets and the main profile.
#include <gtest/gtest.h>

#include <stdint.h>

#include <memory>
#include <vector>

#include "MainProfile.h"
#include "ShadowCastSetManImpl.h"
#include "render/HVCascadeRender.h"
#include "zrender/ShaderProfile.h"
#include "zscenerenderables/Camera.h"
#include "zstore/DatabaseManager.h"
#include "ztest/TestSupport.h"
#include "zutils/Implement.h"

namespace {

using ZUtils::Ptr;

// A set whose fittings answer as told: result, far distance and cascade count.
class SetDouble final : public ZUtils::Implement<HV::ShadowCastSet> {
public:
    struct Answer {
        // Fails unless told otherwise, so a set that a test does not configure fits no light in
        // either pass.
        ZUtils::Result result = ZUtils::kFailure;
        float farDistance = 0.0f;
        uint32_t cascades = 1;
    };
    Answer opaque, transparent;
    int opaqueCalls = 0, transparentCalls = 0, resets = 0;
    // Keeps each value in order and not just the last one, so a test can also see a repeated call
    // or that none came.
    std::vector<bool> enabledCalls;
    // Recorded by the opaque fitting only; the transparent one ignores its limit.
    uint32_t maxCascadesSeen = 0;

    ZUtils::Result updateShadowLights(ZDraw::Renderer*, ZScene::Camera*, float& farDistance, uint32_t& cascades,
                                      uint32_t maxCascades) override
    {
        ++opaqueCalls;
        maxCascadesSeen = maxCascades;
        return answer(opaque, farDistance, cascades);
    }
    ZUtils::Result updateTransparentShadowLights(ZDraw::Renderer*, ZScene::Camera*, float& farDistance,
                                                 uint32_t& cascades, uint32_t) override
    {
        ++transparentCalls;
        return answer(transparent, farDistance, cascades);
    }
    ZUtils::Result resetShadowLightRanges() override
    {
        ++resets;
        return ZUtils::kSuccess;
    }
    ZUtils::Result setEnabled(bool enabled) override
    {
        enabledCalls.push_back(enabled);
        return ZUtils::kSuccess;
    }

    // Not used by the manager.
    ZUtils::Result addNode(ZUtils::Unknown*, bool, bool, bool) override { return ZUtils::kNotImplemented; }
    ZUtils::Result removeNode(ZUtils::Unknown*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result addTransparentNode(ZUtils::Unknown*, bool, bool, bool) override { return ZUtils::kNotImplemented; }
    ZUtils::Result removeTransparentNode(ZUtils::Unknown*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setMainPlanet(HV::Planet*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getMainPlanet(HV::Planet**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result addShadowLight(ZRender::Light*, ZScene::Transform*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result removeShadowLight(ZRender::Light*, ZScene::Transform*) override { return ZUtils::kNotImplemented; }
    uint32_t getShadowLightCount() override { return 0; }
    ZUtils::Result getShadowLight(uint32_t, ZRender::Light**, ZScene::Transform**) override
    {
        return ZUtils::kNotImplemented;
    }
    ZUtils::Result getCasterBounds(ZMath::Box3f&) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getReceiverBox(ZMath::Box3f&) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getCasterBox(ZMath::Box3f&) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getTransparentReceiverBox(ZMath::Box3f&) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getTransparentCasterBox(ZMath::Box3f&) override { return ZUtils::kNotImplemented; }
    bool isEnabled() override { return true; }

private:
    static ZUtils::Result answer(const Answer& a, float& farDistance, uint32_t& cascades)
    {
        // Only kFailure leaves the outputs alone. A kFalse answer still writes them, which lets a
        // test check what becomes of values from a set that fitted no light.
        if (a.result != ZUtils::kFailure) {
            farDistance = a.farDistance;
            cascades = a.cascades;
        }
        return a.result;
    }
};

// Stores the distance and map count it is given so that tests can read them back, and renders
// nothing.
class CascadeDouble final : public ZUtils::Implement<HV::HVCascadeRender> {
public:
    ZUtils::Result scheduleRender(ZRender::RenderContext*, ZDraw::Renderer*, ZRender::ShaderProfile*, ZUtils::Unknown*,
                                  uint32_t) override
    {
        return ZUtils::kFalse;
    }
    ZUtils::Result render(ZRender::RenderContext*, ZDraw::Renderer*, ZRender::ShaderProfile*, uint32_t,
                          ZUtils::Unknown*) override
    {
        return ZUtils::kSuccess;
    }
    ZUtils::Result setMapCount(uint32_t count) override
    {
        // Accepts 1 to 16. A count outside that is refused and the old one stays, so a bad count
        // from the manager would show up as an unchanged mapCount.
        if (count == 0 || count > 16)
            return ZUtils::kInvalidData;
        mapCount = count;
        return ZUtils::kSuccess;
    }
    uint32_t getMapCount() override { return mapCount; }
    ZUtils::Result setMaxDistance(float distance) override
    {
        maxDistance = distance;
        return ZUtils::kSuccess;
    }
    float getMaxDistance() override { return maxDistance; }

    // The starting values 4 and -1 differ from the 2 and 0 expected without sets, so that test
    // sees whether the manager really wrote them.
    uint32_t mapCount = 4;
    float maxDistance = -1.0f;
};

struct ShadowManagerTest : ::testing::Test {
    ZRender::ShaderProfile* mainProfile() const { return profile.get(); }
    bool variable(uint32_t symbol) const
    {
        // Set beforehand so that the answer is defined even if getVariable writes nothing.
        bool value = false;
        mainProfile()->getVariable(symbol, value);
        return value;
    }

    // Runs before each test, so every frame has both cascade renders and a camera. A failed
    // assertion here keeps the test body from running on null pointers.
    void SetUp() override
    {
        ASSERT_TRUE(mainProfile());
        ASSERT_TRUE(manager);
        manager->setCascadeRender(cascade.get());
        manager->setTransparentCascadeRender(transparentCascade.get());
        manager->setCamera(camera.get());
    }
    // The caller keeps a reference for reading the counters. The manager asks its sets in the
    // order in which they were added, which the tests of the passes rely on.
    Ptr<SetDouble> addSet()
    {
        auto set = ZUtils::make<SetDouble>();
        EXPECT_EQ(manager->addShadowCastSet(set.get()), ZUtils::kSuccess);
        return set;
    }
    // One frame: the update, then the scheduling with the profile.
    void frame(ZRender::ShaderProfile* profile)
    {
        // A fresh state per frame, so wantsUpdate can only come from this update. It is expected
        // with shadows off as well, since a test runs a frame in that state.
        ZScene::UpdateState state;
        manager->update(nullptr, state, 0);
        EXPECT_TRUE(state.wantsUpdate);
        schedule(profile);
    }
    void schedule(ZRender::ShaderProfile* profile)
    {
        // Scheduling goes through the manager's Renderable interface, as a scene would do it. The
        // null context and renderer do no harm here, because the doubles ignore those arguments.
        Ptr<ZRender::Renderable> renderable;
        renderable.query(manager.get());
        EXPECT_EQ(renderable->scheduleRender(nullptr, nullptr, profile, nullptr, 0), ZUtils::kSuccess);
    }

    // Declared before the manager, so it exists before the manager is made and is destroyed after
    // it. The parameters of frame and schedule hide this member; mainProfile() reaches it from the
    // tests.
    RenderTest::MainProfile profile;
    Ptr<HV::ShadowCastSetManager> manager = ZTest::create<HV::ShadowCastSetManager>(HV::kShadowCastSetManagerClass);
    Ptr<CascadeDouble> cascade = ZUtils::make<CascadeDouble>();
    Ptr<CascadeDouble> transparentCascade = ZUtils::make<CascadeDouble>();
    Ptr<ZScene::Camera> camera = ZTest::create<ZScene::Camera>(ZScene::CCamera::kCLSID);
};

TEST_F(ShadowManagerTest, WithoutSetsTheCascadesGetDistanceZeroAndTwoMaps)
{
    // With no set to ask, the distance stays 0 and the cascade count falls back to its lower limit
    // of 2.
    frame(mainProfile());
    EXPECT_EQ(cascade->maxDistance, 0.0f);
    EXPECT_EQ(transparentCascade->maxDistance, 0.0f);
    EXPECT_EQ(cascade->mapCount, 2u);
    EXPECT_EQ(transparentCascade->mapCount, 2u);
}

// Each pass stops at the first set that fits a light; the larger count of the two passes
// (at least 2) goes to both renders.
TEST_F(ShadowManagerTest, TheFirstSetThatFitsALightEndsEachPass)
{
    auto inactive = addSet();
    auto fitting = addSet();
    auto last = addSet();
    // kFalse does not end the opaque pass, so the manager goes on to the second set. That one
    // succeeds with distance 50 and 3 cascades, and the third set's 70 and 4 must not appear
    // anywhere.
    inactive->opaque.result = ZUtils::kFalse;
    fitting->opaque = {ZUtils::kSuccess, 50.0f, 3};
    last->opaque = {ZUtils::kSuccess, 70.0f, 4};
    // No set succeeds in the transparent pass. The other two answer kFailure and write nothing, so
    // the 20 from this one is what remains at the end.
    fitting->transparent = {ZUtils::kFalse, 20.0f, 1};
    manager->setMaxCascades(6);

    frame(mainProfile());
    EXPECT_EQ(last->opaqueCalls, 0) << "a third set is not asked";
    EXPECT_EQ(fitting->maxCascadesSeen, 6u);
    EXPECT_EQ(cascade->maxDistance, 50.0f);
    EXPECT_EQ(transparentCascade->maxDistance, 20.0f) << "what a set answering 1 wrote stays";
    // The opaque pass gives 3 and the transparent one 1. The larger, 3, is above the minimum of 2
    // and goes to both renders.
    EXPECT_EQ(cascade->mapCount, 3u);
    EXPECT_EQ(transparentCascade->mapCount, 3u);
    // The opaque fit alone is enough to prevent the reset, although the transparent pass found
    // nothing.
    EXPECT_EQ(inactive->resets + fitting->resets + last->resets, 0);
}

TEST_F(ShadowManagerTest, WhenNoSetFitsEverySetsRangesAreReset)
{
    auto first = addSet();
    auto second = addSet();
    // Both sets keep their default answer of kFailure, so both passes run to the end without a fit
    // and each set is reset once, not once per pass.
    frame(mainProfile());
    EXPECT_EQ(first->resets, 1);
    EXPECT_EQ(second->resets, 1);
    EXPECT_EQ(first->transparentCalls, 1);
}

// The fitting runs once per update, at the first scheduling with the main profile;
// while shadows are off no fitting becomes due.
TEST_F(ShadowManagerTest, FitsOncePerUpdateForTheMainProfileOnly)
{
    auto set = addSet();
    // A new profile that is not the main one, standing for a shadow map pass.
    Ptr<ZRender::ShaderProfile> castProfile(ZRender::CShaderProfile::kCLSID);
    // The update marks the fitting due, and scheduling with another profile must not use that mark
    // up.
    frame(castProfile.get());
    EXPECT_EQ(set->opaqueCalls, 0);
    schedule(mainProfile());
    EXPECT_EQ(set->opaqueCalls, 1) << "still due after the cast pass";
    // No update came in between, so there is nothing due.
    schedule(mainProfile());
    EXPECT_EQ(set->opaqueCalls, 1) << "once per update";

    manager->setEnabled(false);
    // The update runs with shadows off and marks nothing, so the count stays at 1 even for the
    // main profile.
    frame(mainProfile());
    EXPECT_EQ(set->opaqueCalls, 1);
}

TEST_F(ShadowManagerTest, ShadowsOnAndOffAndTheModeReachTheSetsAndTheMainProfile)
{
    auto set = addSet();
    // Shadows are on from the start, so turning them on again must not reach the sets.
    EXPECT_EQ(manager->setEnabled(true), ZUtils::kSuccess);
    EXPECT_TRUE(set->enabledCalls.empty()) << "unchanged: nothing done";
    manager->setEnabled(false);
    EXPECT_EQ(set->enabledCalls, std::vector<bool>{false});
    EXPECT_FALSE(variable(HV::kVarShadowsEnabled));
    manager->setEnabled(true);
    EXPECT_TRUE(variable(HV::kVarShadowsEnabled));

    struct Case {
        int32_t mode;
        bool mode1;
        bool mode2;
    };
    // The order matters: going from 2 to 1 must clear the second flag as well as set the first,
    // and mode 3 must clear the flag that mode 1 left.
    for (Case c : {Case{2, false, true}, Case{1, true, false}, Case{3, false, false}}) {
        manager->setMode(c.mode);
        EXPECT_EQ(manager->getMode(), c.mode);
        EXPECT_EQ(variable(HV::kVarShadowMode1), c.mode1) << c.mode;
        EXPECT_EQ(variable(HV::kVarShadowMode2), c.mode2) << c.mode;
    }
    // Plants a value that a real change to mode 3 would clear. The manager is in mode 3 already,
    // so if the flag survives, the repeated call wrote nothing.
    mainProfile()->setVariable(HV::kVarShadowMode1, true);
    manager->setMode(3);
    EXPECT_TRUE(variable(HV::kVarShadowMode1)) << "the same mode writes nothing";
}

TEST_F(ShadowManagerTest, KeepsItsSetsOnceAndTheCascadeLimitWithinOneToSixteen)
{
    auto set = addSet();
    // A second add of the same set is refused and leaves no second entry: one removal is enough,
    // and the next one fails.
    EXPECT_EQ(manager->addShadowCastSet(set.get()), ZUtils::kFailure);
    EXPECT_EQ(manager->removeShadowCastSet(set.get()), ZUtils::kSuccess);
    EXPECT_EQ(manager->removeShadowCastSet(set.get()), ZUtils::kFailure);

    // The values just outside the range on either side. A refused limit leaves the default of 4 in
    // place.
    for (uint32_t rejected : {0u, 17u}) {
        EXPECT_EQ(manager->setMaxCascades(rejected), ZUtils::kInvalidData);
        EXPECT_EQ(manager->getMaxCascades(), 4u);
    }
    EXPECT_EQ(manager->setMaxCascades(16), ZUtils::kSuccess);
    EXPECT_EQ(manager->getMaxCascades(), 16u);

    Ptr<HV::HVCascadeRender> held;
    EXPECT_EQ(manager->getCascadeRender(held.put()), ZUtils::kSuccess);
    EXPECT_EQ(held.get(), cascade.get());
    Ptr<ZScene::Cloneable> cloneable;
    // The manager does offer the Cloneable interface, so the query succeeds; it is the clone call
    // itself that is declined.
    ASSERT_EQ(cloneable.query(manager.get()), ZUtils::kSuccess);
    Ptr<ZUtils::Unknown> copy;
    EXPECT_EQ(cloneable->clone(nullptr, copy.put()), ZUtils::kNotImplemented);
}

} // namespace
