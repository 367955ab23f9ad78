// The navigator and the Screen: its target frame rate and the device's paced-frames
// state follow the navigator's frame rate, and every frame sets the reversed depth
// range.
#include <gtest/gtest.h>

#include <memory>

#include "NavigatorTestSupport.h"
#include "planet/PlanetManager.h"
#include "zscenetest/NullDevice.h"

namespace {

using namespace NavigatorTest;
using ZUtils::kSuccess;

constexpr uint32_t kStatePacedFrames = 0x20060;
constexpr uint32_t kStateDepthFunction = 0x20017;
constexpr uint32_t kStateClearDepth = 0x20011;

struct NavigatorScreenTest : ::testing::Test {
    // One screen serves the whole suite, so device states carry over from test to test. Each test
    // therefore sets the states it is about to check.
    static void SetUpTestSuite() { running = std::make_unique<ZSceneTest::RunningScreen>(64, 48); }
    // Released here rather than at process exit, when the static pointer would otherwise be
    // destroyed.
    static void TearDownTestSuite() { running.reset(); }
    void TearDown() override
    {
        Ptr<HV::PlanetManager> planets(HV::kPlanetManagerClass);
        if (planets)
            planets->setNavigator(nullptr);
    }
    // A failed read is recorded as a test failure and then gives false.
    bool paced()
    {
        bool value = false;
        EXPECT_EQ(running->device()->getState(kStatePacedFrames, 0, value), kSuccess);
        return value;
    }

    static inline std::unique_ptr<ZSceneTest::RunningScreen> running;
};

TEST_F(NavigatorScreenTest, PacedFramesFollowTheFrameRate)
{
    ASSERT_TRUE(running->screen());
    // A rate other than 30, so that the next check proves that creating the navigator changed it.
    running->screen()->setTargetFrameRate(10.0f);
    Ptr<HV::Navigator> navigator = makeNavigator();
    EXPECT_EQ(running->screen()->getTargetFrameRate(), 30.0f) << "a new navigator paces the Screen at 30";
    // The rate it starts with (30) set again changes nothing.
    running->device()->setState(kStatePacedFrames, 0, false);
    // The paced state was just cleared by hand behind the navigator's back. If setting an
    // unchanged rate wrote the state again, it would be true here.
    EXPECT_EQ(navigator->setFrameRate(30.0f), kSuccess);
    EXPECT_FALSE(paced());

    struct Step {
        float rate;
        bool paced;
    };
    // Rate 0 turns pacing off and any other rate here turns it on. The repeated rates show that
    // setting one twice keeps the result, and 45 to 20 that pacing stays on when only the rate
    // changes.
    const Step steps[] = {{0.0f, false}, {0.0f, false}, {45.0f, true}, {45.0f, true}, {20.0f, true}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.rate);
        EXPECT_EQ(navigator->setFrameRate(step.rate), kSuccess);
        EXPECT_EQ(paced(), step.paced);
        EXPECT_EQ(running->screen()->getTargetFrameRate(), step.rate);
    }
}

TEST_F(NavigatorScreenTest, EveryFrameSetsTheReversedDepthRange)
{
    Ptr<HV::Navigator> navigator = makeNavigator();
    auto transform = ZUtils::make<CameraTransformDouble>(nullptr);
    Ptr<ZScene::Camera> camera(ZScene::CCamera::kCLSID);
    navigator->setCamera(camera.get());
    navigator->setCameraTransform(transform.get());
    navigator->setEnabled(true);
    // Both states start at values other than the expected 6 and 0, so the checks pass only if the
    // update writes them.
    running->device()->setState(kStateDepthFunction, 0, int32_t(2));
    running->device()->setState(kStateClearDepth, 0, 1.0f);

    auto context = ZUtils::make<ZSceneTest::StepContext>(0.02f);
    ZScene::UpdateState state;
    navigator->update(context.get(), state, 0);
    // The locals also start away from the expected values, so a read that delivers nothing fails
    // the test.
    int32_t function = 0;
    float clearDepth = 1.0f;
    running->device()->getState(kStateDepthFunction, 0, function);
    running->device()->getState(kStateClearDepth, 0, clearDepth);
    EXPECT_EQ(function, 6);
    EXPECT_EQ(clearDepth, 0.0f);
}

} // namespace
