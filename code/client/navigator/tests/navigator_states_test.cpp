// The navigator's states on the null device: start-up, loading, the attract show,
// exploration, fades to black, flights and the benchmark, driven by frames of the
// engine's ticks and injected input.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "NavigatorTestSupport.h"
#include "misc/AppServices.h"
#include "planet/PlanetManager.h"
#include "zmessage/TickBroadcaster.h"
#include "zscene/SceneContext.h"
#include "zscene/Zone.h"
#include "zscenetest/NullDevice.h"
#include "zsshowplandesign/Connector.h"
#include "zsshowplandesign/ElementGroup.h"
#include "zsshowplandesign/StandardElements.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace {

using namespace NavigatorTest;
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

Show& show()
{
    static Show instance;
    return instance;
}

class SelectorDouble final : public ZUtils::Implement<HV::AttractShotSelector> {
public:
    ZUtils::Result setRandomOrder(bool) override { return kSuccess; }
    ZUtils::Result setDirection(int32_t) override { return kSuccess; }
    ZUtils::Result setShotClass(uint32_t shotClass) override
    {
        show().shotClasses.push_back(shotClass);
        return kSuccess;
    }
    ZUtils::Result nextShot(HV::AttractShot** shot, HV::Clickable** target, HV::AttractShot** leadIn,
                            HV::Clickable** leadInTarget) override
    {
        *target = *leadInTarget = nullptr;
        *leadIn = nullptr;
        if (show().attractShots.empty())
            return ZUtils::kFailure;
        *shot = show().attractShots.front().detach();
        show().attractShots.pop_front();
        ++show().shotsHandedOut;
        return kSuccess;
    }
    ZUtils::Result getStartingShot(HV::AttractShot** shot, HV::Clickable** target) override
    {
        *shot = Ptr<HV::AttractShot>(show().startingShot).detach();
        *target = Ptr<HV::Clickable>(show().startingTarget).detach();
        return kSuccess;
    }
    ZUtils::Result getBenchmarkShot(HV::AttractShot** shot, HV::Clickable** target) override
    {
        *shot = Ptr<HV::AttractShot>(show().benchmarkShot).detach();
        *target = Ptr<HV::Clickable>(show().benchmarkTarget).detach();
        return kSuccess;
    }
};

const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<SelectorDouble>> sSelector(
    HV::kAttractShotSelectorClass, "HV::CAttractShotSelector", "Attract shot selector", "navigator_tests");

// A plan that runs for the seconds.
Ptr<ZUtils::Unknown> planOf(double seconds)
{
    ZShowPlan::CTimelinePlan plan;
    ZShowPlan::CChangeAttributeElement element;
    Ptr<ZShowPlan::TimeElement> timed;
    Ptr<ZShowPlan::Element> child;
    Ptr<ZShowPlan::TimeConnector> start;
    EXPECT_TRUE(plan && element);
    EXPECT_EQ(timed.query(element.get()), kSuccess);
    EXPECT_EQ(child.query(element.get()), kSuccess);
    timed->getTimeConnector(ZShowPlan::kStartPoint, start.put());
    start->setTime(ZShowPlan::Time(0), true);
    EXPECT_EQ(timed->setDuration(ZShowPlan::Time(static_cast<int64_t>(seconds * 1000000.0))), kSuccess);
    EXPECT_EQ(plan->addChild(child.get()), kSuccess);
    return Ptr<ZUtils::Unknown>(plan.get());
}

Ptr<HV::AttractShot> shotOf(const char* name, double seconds)
{
    return ZUtils::make<ShotDouble>(name, planOf(seconds).get());
}

class NavigatorStatesTest : public ::testing::Test {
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
        Ptr<FrameContext> frameContext = ZUtils::make<FrameContext>(seconds);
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

// The whole road: start-up, loading (the starting shot pauses after its first frame,
// yet loading ends), the attract show, exploration on navigation input, and the
// benchmark after its fade to black.
TEST_F(NavigatorStatesTest, RunsFromStartUpThroughTheAttractShowToTheBenchmarkResult)
{
    std::vector<uint32_t> visited{machine->getCurrentState()};
    auto note = [&] {
        if (visited.back() != machine->getCurrentState())
            visited.push_back(machine->getCurrentState());
    };
    for (int i = 0; i < 60 && machine->getCurrentState() != HV::kStateAttract; ++i, note())
        frame(0.25f);
    EXPECT_TRUE(navigator->hasStarted());
    EXPECT_FALSE(navigator->isStarting());
    frame(0.1f, true);
    note();
    EXPECT_EQ(navigator->handleCommand(HV::kCommandRunBenchmark), kSuccess);
    note();
    for (int i = 0; i < 80 && machine->getCurrentState() != HV::kStateBenchmarkResult; ++i, note())
        frame(0.1f);
    const std::string result = machine->caption();
    frame(0.1f);
    EXPECT_EQ(machine->getCurrentState(), HV::kStateBenchmarkResult) << "the result stays until input";
    frame(0.1f, true);
    note();

    const std::vector<uint32_t> expected{
        HV::kStateStarting,         HV::kStateLoading,         HV::kStateAttract,
        HV::kStateInteractive,      HV::kStateFading,          HV::kStateBenchmarkPreparing,
        HV::kStateBenchmarkRunning, HV::kStateBenchmarkResult, HV::kStateInteractive};
    EXPECT_EQ(visited, expected);
    EXPECT_EQ(result.rfind("Final result = ", 0), 0u) << result;
    EXPECT_NE(result.find("\nFrames = " + std::to_string(machine->benchmarkFrameCount()) + "\n"), std::string::npos)
        << result;
    EXPECT_GT(machine->benchmarkFrameCount(), 10u) << "the 2 s benchmark shot runs in frames of 0.1 s";
    EXPECT_EQ(machine->caption(), "") << "leaving the result hides the caption";
    EXPECT_EQ(show().shotClasses.front(), HV::kShotClassAny) << "loading opens the attract show to every shot";
}

TEST_F(NavigatorStatesTest, WithoutAStartingShotLoadingNeverEnds)
{
    show().startingShot = nullptr;
    for (int i = 0; i < 40; ++i)
        frame(0.25f);
    EXPECT_EQ(machine->getCurrentState(), HV::kStateLoading);
    EXPECT_FALSE(navigator->hasStarted());
    EXPECT_TRUE(navigator->isStarting());
}

// The attract show plays the selector's shots one after another and ignores flights;
// a failing selector leaves it waiting in the show.
TEST_F(NavigatorStatesTest, AttractShowPlaysShotAfterShotAndRefusesFlights)
{
    ASSERT_TRUE(runUntil(HV::kStateAttract));
    EXPECT_EQ(navigator->goToTarget(earth.get()), kSuccess);
    frame(0.1f);
    EXPECT_EQ(machine->getCurrentState(), HV::kStateAttract) << "no flight from the attract show";
    for (int i = 0; i < 120; ++i)
        frame(0.1f);
    EXPECT_EQ(show().shotsHandedOut, 3u) << "three 3 s shots after the starting shot within 12 s";
    EXPECT_EQ(machine->getCurrentState(), HV::kStateAttract) << "with no shot left the show waits";
}

TEST_F(NavigatorStatesTest, NavigationDuringAFadeToBlackReturnsToExplorationAtOnce)
{
    explore();
    for (uint32_t command : {HV::kCommandAttractMode, HV::kCommandRunBenchmark}) {
        SCOPED_TRACE(command);
        EXPECT_EQ(navigator->handleCommand(command), kSuccess);
        frame(0.1f);
        ASSERT_EQ(machine->getCurrentState(), HV::kStateFading);
        frame(0.1f, true);
        EXPECT_EQ(machine->getCurrentState(), HV::kStateInteractive);
    }
}

TEST_F(NavigatorStatesTest, IdleExplorationReturnsToTheAttractShowOnlyAfterLongIdlingWhenAllowed)
{
    struct Case {
        bool idleAttract;
        float idleSeconds;
        uint32_t expected;
    };
    const Case cases[] = {
        {true, 2.9e9f, HV::kStateInteractive},
        {true, 3.1e9f, HV::kStateFading},
        {false, 3.1e9f, HV::kStateInteractive},
    };
    explore();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.idleSeconds);
        navigator->setIdleAttract(c.idleAttract);
        frame(0.0f, true); // input resets the idle time
        ASSERT_EQ(machine->getCurrentState(), HV::kStateInteractive);
        Ptr<FrameContext> idle = ZUtils::make<FrameContext>(c.idleSeconds);
        ZScene::UpdateState state;
        navigator->update(idle.get(), state, 0);
        EXPECT_EQ(machine->getCurrentState(), c.expected);
        if (machine->getCurrentState() != HV::kStateInteractive)
            frame(0.0f, true);
    }
}

// The benchmark shows "Preparing actions" for its first four frames, then counts the
// second down; navigation input in any of its states ends it, with the date back at
// the present.
TEST_F(NavigatorStatesTest, BenchmarkCaptionsAndAbortByNavigation)
{
    ZUtils::Ptr<HV::Date> date(HV::kDateClass);
    ASSERT_TRUE(date);
    explore();
    navigator->handleCommand(HV::kCommandRunBenchmark);
    ASSERT_TRUE(runUntil(HV::kStateBenchmarkPreparing, 0.1f));
    std::vector<std::string> captions{machine->caption()}; // entered and updated in that frame
    for (int i = 0; i < 5; ++i) {
        frame(0.1f);
        captions.push_back(machine->caption());
    }
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(captions[i], "Preparing actions") << i;
    EXPECT_EQ(captions[4].rfind("Waiting (0.", 0), 0u) << captions[4];

    for (uint32_t state : {HV::kStateBenchmarkPreparing, HV::kStateBenchmarkRunning, HV::kStateBenchmarkResult}) {
        SCOPED_TRACE(state);
        if (machine->getCurrentState() != HV::kStateBenchmarkPreparing) {
            navigator->handleCommand(HV::kCommandRunBenchmark);
            ASSERT_TRUE(runUntil(HV::kStateBenchmarkPreparing, 0.1f));
        }
        ASSERT_TRUE(runUntil(state, 0.1f));
        date->setJulianDate(2000000.5);
        frame(0.1f, true);
        EXPECT_EQ(machine->getCurrentState(), HV::kStateInteractive);
        EXPECT_NEAR(date->getJulianDate(), date->getRealJulianDate(), 1.0 / 1440.0);
        EXPECT_EQ(machine->caption(), "");
    }
}

} // namespace
