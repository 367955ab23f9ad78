// Fixtures of the tests of the navigator's states and keys: attract shots whose plans
// run for given seconds, the attract shot selector the navigator makes (handing out
// what the test puts in `show()`), and a navigator over a scene on the null device.
#pragma once

#include <stdint.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "NavigatorTestSupport.h"
#include "misctest/ZoneLayers.h"
#include "planet/PlanetManager.h"
#include "zmessage/TickBroadcaster.h"
#include "zscene/SceneContext.h"
#include "zscene/Zone.h"
#include "zscenerenderables/StatsLayer.h"
#include "zscenerenderables/TextLayer.h"
#include "zscenetest/NullDevice.h"

namespace NavigatorTest {

using ZUtils::kSuccess;

class ShotDouble final : public ZUtils::Implement<HV::AttractShot> {
public:
    ShotDouble(const char* name, ZUtils::Unknown* plan) : name(name), plan(plan) {}
    const char* getName() override { return name.c_str(); }
    ZUtils::Result getPlan(ZUtils::Unknown** out) override
    {
        *out = Ptr<ZUtils::Unknown>(plan).detach();
        return kSuccess;
    }

    std::string name;
    Ptr<ZUtils::Unknown> plan;
};

// What the attract show offers: the shots the selector hands out, and what the
// navigator asked of it.
struct Show {
    Ptr<HV::AttractShot> startingShot, benchmarkShot;
    Ptr<HV::Clickable> startingTarget, benchmarkTarget;
    std::deque<Ptr<HV::AttractShot>> attractShots;
    std::vector<uint32_t> shotClasses;
    uint32_t shotsHandedOut = 0;
};
Show& show();

// The layers of the kind among the zone's nodes drawn in the phase.
using MiscTest::layersIn;

// A plan that runs for the seconds, and a shot playing one.
Ptr<ZUtils::Unknown> planOf(double seconds);
Ptr<HV::AttractShot> shotOf(const char* name, double seconds);

// The navigator over a scene on the null device, with the show above; frames run the
// engine's ticks and the navigator's update.
class ShowFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { running = std::make_unique<ZSceneTest::RunningScreen>(64, 48); }
    static void TearDownTestSuite() { running.reset(); }

    // The scene the overlays are added to; the show offers a 1 s starting shot, a 2 s
    // benchmark shot and attract shots of 3 s.
    void SetUp() override
    {
        zone.create(ZScene::CZone::kCLSID);
        context.create(ZScene::CSceneContext::kCLSID);
        ASSERT_TRUE(zone && context);
        context->setExtent(1.0f, 0.75f);
        context->setRenderNode(zone.get());
        ASSERT_EQ(running->screen()->setSceneContext(context.get()), kSuccess);

        show() = Show{};
        earth = ZUtils::make<ClickableDouble>(Vec3<float>(0.0f, 0.0f, 0.0f), 1.0f);
        show().startingShot = shotOf("starting", 1.0);
        show().startingTarget = earth.get();
        show().benchmarkShot = shotOf("benchmark", 2.0);
        show().benchmarkTarget = earth.get();
        for (int i = 0; i < 3; ++i)
            show().attractShots.push_back(shotOf("attract", 3.0));

        navigator = makeNavigator();
        machine = implOf(navigator.get());
        navigator->setEnabled(true);
    }
    void TearDown() override
    {
        navigator = nullptr;
        show() = Show{};
        running->screen()->setSceneContext(nullptr);
        Ptr<HV::PlanetManager> planets(HV::kPlanetManagerClass);
        if (planets)
            planets->setNavigator(nullptr);
    }

    // One frame: the engine's ticks, the input of the frame, the navigator's update.
    void frame(float seconds, bool navigate = false)
    {
        ZMessage::CTickBroadcaster ticks;
        ticks->tick(seconds);
        if (navigate)
            machine->noteInput(true, true);
        Ptr<ZSceneTest::StepContext> frameContext = ZUtils::make<ZSceneTest::StepContext>(seconds);
        ZScene::UpdateState state;
        navigator->update(frameContext.get(), state, 0);
    }
    // Frames of the length until the machine is in the state (at most `limit` frames);
    // whether it got there.
    bool runUntil(uint32_t state, float seconds = 0.25f, int limit = 100)
    {
        for (int i = 0; i < limit && machine->getCurrentState() != state; ++i)
            frame(seconds);
        return machine->getCurrentState() == state;
    }
    // From start-up into exploration.
    void explore()
    {
        ASSERT_TRUE(runUntil(HV::kStateAttract));
        frame(0.1f, true);
        ASSERT_EQ(machine->getCurrentState(), HV::kStateInteractive);
    }

    static inline std::unique_ptr<ZSceneTest::RunningScreen> running;
    Ptr<ZScene::Zone> zone;
    Ptr<ZScene::SceneContext> context;
    Ptr<ClickableDouble> earth;
    Ptr<HV::Navigator> navigator;
    HV::NavigatorImpl* machine = nullptr;
};

} // namespace NavigatorTest
