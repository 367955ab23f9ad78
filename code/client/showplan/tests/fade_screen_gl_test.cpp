// The fade screen element in a plan run by the timeline executive on manual ticks, over
// a zone, its layers drawn on the OpenGL device offscreen: no layer before the element's start, a
// screen-sized layer in the foreground phase whose alpha ramps with the plan time, and
// no layer once the element has ended.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlanTimeline.h"
#include "showplan/PlanElements.h"
#include "zscenerenderables/ImageLayer.h"
#include "zsshowplanbase/Connector.h"
#include "zsshowplanbase/ElementGroup.h"
#include "zsshowplandesign/TimelineExecutive.h"

namespace {

using ZUtils::Ptr;
using namespace ShowPlanTest;

struct FadeScreenTest : OverlaySceneTest {
    std::vector<Ptr<ZScene::ImageLayer>> fadeLayers() { return layersIn<ZScene::ImageLayer>(HV::kFadeScreenPhase); }
    OpenGLTest::Frame drawFade()
    {
        std::vector<ZUtils::Unknown*> layers;
        for (auto& layer : fadeLayers())
            layers.push_back(layer.get());
        return draw(layers);
    }
};

TEST_F(FadeScreenTest, APlanFadesTheScreenInTheElementsTimeAndThenTakesTheLayerAway)
{
    // A fade to white from 1 s to 3 s of the plan.
    HV::CFadeScreenElement fade;
    ASSERT_TRUE(fade);
    fade->setStartAlpha(0.0f);
    fade->setEndAlpha(1.0f);
    fade->setColor(ZMath::Vec3<float>(1.0f, 1.0f, 1.0f));
    Ptr<ZShowPlan::TimeElement> timed;
    ASSERT_EQ(timed.query(fade.get()), ZUtils::kSuccess);
    ASSERT_TRUE(timed->canSetDuration());
    place(fade.get(), planTime(1.0f), planTime(2.0f));

    ZShowPlan::CTimelinePlan plan;
    ZShowPlan::CTimelineExecutive executive;
    ASSERT_TRUE(plan && executive);
    ASSERT_EQ(plan->addChild(timed.get()), ZUtils::kSuccess);
    executive->setPlan(plan.get());
    ASSERT_EQ(executive->start(), ZUtils::kSuccess);

    struct Step {
        float seconds; // the tick
        bool layer;    // whether the fade layer is in the zone after it
        float alpha;   // its alpha
    };
    const Step steps[] = {{0.5f, false, 0}, {1.0f, true, 0.25f}, {1.0f, true, 0.75f}, {1.0f, false, 0}};
    int index = 0;
    for (const Step& step : steps) {
        ticks->tick(step.seconds);
        ZShowPlan::Time now;
        executive->getCurrentTime(&now);
        SCOPED_TRACE("plan time " + std::to_string(now.toSeconds()));
        const auto layers = fadeLayers();
        ASSERT_EQ(layers.size(), step.layer ? 1u : 0u);
        if (step.layer) {
            ZMath::Vec4f colour;
            for (uint32_t corner = 0; corner < 4; ++corner) {
                layers[0]->getColor(corner, colour);
                EXPECT_FLOAT_EQ(colour.w, step.alpha) << "corner " << corner;
                EXPECT_EQ(colour.x, 1.0f);
            }
        }
        if (index < 3) {
            // The whole window shows the fade colour at the layer's alpha over black.
            const OpenGLTest::Frame frame = drawFade();
            writePng(frame, "fade_screen_" + std::to_string(index) + ".png");
            const int expected = int(step.alpha * 255.0f + 0.5f);
            for (const auto& [x, y] : {std::pair{0u, 0u}, {32u, 24u}, {63u, 47u}}) {
                const auto& p = frame.at(x, y);
                EXPECT_NEAR(p[0], expected, 2) << x << "," << y;
                EXPECT_NEAR(p[2], expected, 2) << x << "," << y;
            }
        }
        ++index;
    }
    executive->stop();
}

// The element driven directly through its executor: the alpha for each plan time, a
// resumption building the layer with the alpha of its time, and repeated stops.
TEST_F(FadeScreenTest, TheAlphaFollowsThePlanTimeFromEachStart)
{
    struct Case {
        const char* what;
        float duration, startAlpha, endAlpha;
        bool resume;              // startAt the first time instead of start
        std::vector<float> times; // seconds after the start connector
        std::vector<float> alphas;
    };
    const Case cases[] = {
        {"a fade to black", 2.0f, 0.0f, 1.0f, false, {0.0f, 0.5f, 1.0f, 2.0f}, {0.0f, 0.25f, 0.5f, 1.0f}},
        {"no duration gives the end alpha at once", 0.0f, 0.2f, 0.7f, false, {0.0f, 1.0f}, {0.7f, 0.7f}},
        {"resumed 1.5 s into a fade from black", 2.0f, 1.0f, 0.0f, true, {1.5f, 2.0f}, {0.25f, 0.0f}},
        {"ticks outside the element extrapolate", 2.0f, 0.0f, 1.0f, false, {-1.0f, 3.0f}, {-0.5f, 1.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HV::CFadeScreenElement fade;
        fade->setStartAlpha(c.startAlpha);
        fade->setEndAlpha(c.endAlpha);
        Ptr<ZShowPlan::TimeElement> timed;
        Ptr<ZShowPlan::TimeElementExecutor> run;
        ASSERT_EQ(timed.query(fade.get()), ZUtils::kSuccess);
        ASSERT_EQ(run.query(fade.get()), ZUtils::kSuccess);
        place(fade.get(), planTime(4.0f), planTime(c.duration));
        const auto at = [&](float seconds) { return planTime(4.0f) + planTime(seconds); };
        ASSERT_EQ(c.resume ? run->resume(at(c.times[0])) : run->start(), ZUtils::kSuccess);
        for (size_t i = 0; i < c.times.size(); ++i) {
            EXPECT_EQ(run->tick(at(c.times[i])), ZUtils::kSuccess);
            const auto layers = fadeLayers();
            ASSERT_EQ(layers.size(), 1u);
            ZMath::Vec4f colour;
            layers[0]->getColor(2, colour);
            EXPECT_FLOAT_EQ(colour.w, c.alphas[i]) << "at " << c.times[i] << " s";
            EXPECT_EQ(colour.x, 0.0f) << "black";
        }
        EXPECT_EQ(run->stop(), ZUtils::kSuccess);
        EXPECT_TRUE(fadeLayers().empty());
        EXPECT_EQ(run->stop(), ZUtils::kSuccess) << "a second stop does nothing";
    }
}

} // namespace
