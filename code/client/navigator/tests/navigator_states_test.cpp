// The navigator's states on the null device: start-up, loading, the attract show,
// exploration, fades to black, flights and the benchmark, driven by frames of the
// engine's ticks and injected input.
#include <gtest/gtest.h>

#include <optional>

#include "ShowTestSupport.h"
#include "misc/AppServices.h"
#include "ziotest/MemoryMedia.h"
#include "ztest/LogRecorder.h"

namespace {

using namespace NavigatorTest;

class NavigatorStatesTest : public ShowFixture {
protected:
    // The state after one frame of `seconds` without input; input then brings a show
    // that began back into exploration.
    uint32_t stateAfterIdling(float seconds)
    {
        Ptr<ZSceneTest::StepContext> idle = ZUtils::make<ZSceneTest::StepContext>(seconds);
        ZScene::UpdateState state;
        navigator->update(idle.get(), state, 0);
        const uint32_t reached = machine->getCurrentState();
        if (reached != HV::kStateInteractive)
            frame(0.0f, true);
        return reached;
    }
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

// The planet does not wait for the content: without a starting shot (content late,
// broken or missing) loading ends a while after the planet has loaded, into exploration.
TEST_F(NavigatorStatesTest, WithoutAStartingShotTheLoadedPlanetShowsForExploration)
{
    show().startingShot = nullptr;
    for (int i = 0; i < 28; ++i)
        frame(0.25f);
    EXPECT_EQ(machine->getCurrentState(), HV::kStateLoading) << "the content is waited for a while";
    for (int i = 0; i < 12; ++i)
        frame(0.25f);
    EXPECT_EQ(machine->getCurrentState(), HV::kStateInteractive);
    EXPECT_FALSE(navigator->isStarting());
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
        EXPECT_EQ(stateAfterIdling(c.idleSeconds), c.expected);
    }
}

// A positive "IdleAttractSeconds" of the settings section "Halvoran2", read on entering
// exploration, replaces the long idle time before the attract show returns; a missing,
// zero or negative one leaves it.
TEST_F(NavigatorStatesTest, TheIdleTimeBeforeTheAttractShowComesFromTheSettings)
{
    ZUtils::Ptr<HV::HVRegistryConfig> settings(HV::kHVRegistryConfigClass);
    ASSERT_TRUE(settings);
    struct Case {
        std::optional<int32_t> setting;
        float idleSeconds;
        uint32_t expected;
    };
    const Case cases[] = {
        {std::nullopt, 1.0e6f, HV::kStateInteractive},
        {5, 4.9f, HV::kStateInteractive},
        {5, 5.1f, HV::kStateFading},
        {0, 1.0e6f, HV::kStateInteractive},
        {-5, 1.0e6f, HV::kStateInteractive},
        {-5, 3.1e9f, HV::kStateFading},
    };
    explore();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.setting.value_or(-1000) << " " << c.idleSeconds);
        if (c.setting) {
            ASSERT_TRUE(settings->setInt("IdleAttractSeconds", *c.setting, "Halvoran2"));
        }
        // Through a fade to black back into exploration, which reads the setting.
        ASSERT_EQ(navigator->handleCommand(HV::kCommandAttractMode), kSuccess);
        frame(0.1f);
        ASSERT_EQ(machine->getCurrentState(), HV::kStateFading);
        frame(0.0f, true);
        ASSERT_EQ(machine->getCurrentState(), HV::kStateInteractive);
        EXPECT_EQ(stateAfterIdling(c.idleSeconds), c.expected);
    }
}

// The benchmark shows "Preparing actions" for its first four frames, then counts the
// second down; navigation input in any of its states ends it (in its result, once the
// run has ended), with the date back where it was before the benchmark: the present,
// or the date set before (the Time page's), whatever the benchmark's shot set meanwhile.
TEST_F(NavigatorStatesTest, BenchmarkCaptionsAndAbortByNavigation)
{
    ZUtils::Ptr<HV::Date> date(HV::kDateClass);
    ASSERT_TRUE(date);
    const float speed = date->getSpeed();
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
    frame(0.1f, true);
    ASSERT_EQ(machine->getCurrentState(), HV::kStateInteractive);

    for (bool present : {true, false})
        for (uint32_t state : {HV::kStateBenchmarkPreparing, HV::kStateBenchmarkRunning, HV::kStateBenchmarkResult}) {
            SCOPED_TRACE(testing::Message() << (present ? "the present, " : "a date set, ") << state);
            // The present moves on with the clock; a date set on the Time page holds still.
            date->setSpeed(present ? 1.0f : 0.0f);
            if (present)
                date->setToNow();
            else
                date->setJulianDate(2451545.0);
            const double before = date->getJulianDate();
            navigator->handleCommand(HV::kCommandRunBenchmark);
            ASSERT_TRUE(runUntil(HV::kStateBenchmarkPreparing, 0.1f));
            ASSERT_TRUE(runUntil(state, 0.1f));
            date->setJulianDate(2000000.5);
            frame(0.1f, true);
            EXPECT_EQ(machine->getCurrentState(), HV::kStateInteractive);
            if (present)
                EXPECT_NEAR(date->getJulianDate(), date->getRealJulianDate(), 1.0 / 1440.0);
            else
                EXPECT_EQ(date->getJulianDate(), before);
            EXPECT_EQ(machine->caption(), "");
        }
    date->setSpeed(speed);
}

// The caption and its shadow join the scene's zone hidden when the start-up ends, and
// show the benchmark's captions.
TEST_F(NavigatorStatesTest, CaptionLayersShowTheBenchmarksCaption)
{
    explore();
    const auto caption = layersIn<ZScene::TextLayer>(zone.get(), 0x608000D);
    const auto shadow = layersIn<ZScene::TextLayer>(zone.get(), 0x608000C);
    ASSERT_EQ(caption.size(), 1u);
    ASSERT_EQ(shadow.size(), 1u);
    for (const auto& layer : {caption[0], shadow[0]}) {
        EXPECT_FALSE(layer->isVisible());
        EXPECT_STREQ(layer->getText(), "Benchmark - No text set");
    }
    navigator->handleCommand(HV::kCommandRunBenchmark);
    ASSERT_TRUE(runUntil(HV::kStateBenchmarkPreparing, 0.1f));
    for (const auto& layer : {caption[0], shadow[0]}) {
        EXPECT_TRUE(layer->isVisible());
        EXPECT_STREQ(layer->getText(), "Preparing actions");
    }
    frame(0.1f, true);
    for (const auto& layer : {caption[0], shadow[0]})
        EXPECT_FALSE(layer->isVisible()) << "hidden when the benchmark ends";
}

class DocumentaryDouble final : public ZUtils::Implement<HV::Documentary> {
public:
    ZUtils::Result getPlan(ZUtils::Unknown** out) override
    {
        *out = planOf(2.0).detach();
        return kSuccess;
    }
    ZUtils::Result getCleanupScript(ZIO::MediaObject** out) override
    {
        *out = Ptr<ZIO::MediaObject>(cleanup).detach();
        return cleanup ? kSuccess : ZUtils::kFailure;
    }

    Ptr<ZIO::MediaObject> cleanup;
};

// A documentary plays after a fade to black and hands over to the attract show; the
// date it moved goes back to the present when it showed the present, else to the date
// it showed.
TEST_F(NavigatorStatesTest, DocumentaryRestoresTheDateItFound)
{
    Ptr<HV::Date> date(HV::kDateClass);
    ASSERT_TRUE(date);
    const float speed = date->getSpeed();
    date->setSpeed(0.0f);
    explore();
    for (bool present : {true, false}) {
        SCOPED_TRACE(present);
        if (present)
            date->setToNow();
        else
            date->setJulianDate(2451545.0);
        const double before = date->getJulianDate();
        EXPECT_EQ(navigator->playDocumentary(ZUtils::make<DocumentaryDouble>().get()), kSuccess);
        ASSERT_TRUE(runUntil(HV::kStateDocumentary, 0.1f));
        date->setJulianDate(5000.5);
        ASSERT_TRUE(runUntil(HV::kStateAttract, 0.1f));
        if (present)
            EXPECT_NEAR(date->getJulianDate(), date->getRealJulianDate(), 1.0 / 1440.0);
        else
            EXPECT_EQ(date->getJulianDate(), before);
        frame(0.1f, true);
        ASSERT_EQ(machine->getCurrentState(), HV::kStateInteractive);
    }
    date->setSpeed(speed);
}

// A documentary's clean-up script runs when the documentary ends, with the navigator
// listening: its run-time error is logged under "navigator".
TEST_F(NavigatorStatesTest, DocumentaryEndsWithItsCleanupScript)
{
    explore();
    auto documentary = ZUtils::make<DocumentaryDouble>();
    documentary->cleanup = ZUtils::make<ZIOTest::MemoryMedia>(
        "int main() {\n    int none = 0;\n    return 1 / none;\n}\n", "text/x-script.zscript", "memory:cleanup.zs");
    ZTest::LogRecorder log;
    EXPECT_EQ(navigator->playDocumentary(documentary.get()), kSuccess);
    ASSERT_TRUE(runUntil(HV::kStateDocumentary, 0.1f));
    EXPECT_EQ(log.count("Scripting:"), 0u);
    ASSERT_TRUE(runUntil(HV::kStateAttract, 0.1f));
    EXPECT_NE(log.matching("division by zero").find("navigator|Scripting: "), std::string::npos)
        << log.matching("Scripting");
}

// While a documentary plays, the known clickable nearest above the camera transform, up
// the chain of its parents, becomes the target.
TEST_F(NavigatorStatesTest, DocumentaryTargetsTheClickableCarryingTheCamera)
{
    Ptr<ClickableDouble> mars = ZUtils::make<ClickableDouble>(Vec3<float>(5.0f, 0.0f, 0.0f), 1.0f);
    Ptr<ClickableManagerDouble> manager = ZUtils::make<ClickableManagerDouble>(nullptr);
    manager->clickables.push_back(mars.get());
    Ptr<CameraTransformDouble> cameraTransform = ZUtils::make<CameraTransformDouble>(nullptr);
    navigator->setClickableManager(manager.get());
    navigator->setCameraTransform(cameraTransform.get());
    explore();
    Ptr<ZScene::Transform> between(ZScene::CTransform::kCLSID);
    ASSERT_TRUE(between);
    between->setInput(ZScene::kAttrWorldMatrix, 0, mars->node.get(), ZScene::kAttrWorldMatrix, 0);

    EXPECT_EQ(navigator->playDocumentary(ZUtils::make<DocumentaryDouble>().get()), kSuccess);
    ASSERT_TRUE(runUntil(HV::kStateDocumentary, 0.1f));
    Ptr<HV::Clickable> target;
    navigator->getTarget(target.put());
    EXPECT_EQ(target.get(), earth.get())
        << "the camera hangs on the Earth's node, which no clickable of the scene holds";
    cameraTransform->parent = between.get();
    frame(0.1f);
    navigator->getTarget(target.put());
    EXPECT_EQ(target.get(), mars.get());
    navigator->setCameraTransform(nullptr);
}

} // namespace
