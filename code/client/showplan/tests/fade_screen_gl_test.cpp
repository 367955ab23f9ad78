// The fade screen element in a plan run by the timeline executive on manual ticks, over
// a zone, its layers drawn on the OpenGL device offscreen: no layer before the element's start, a
// screen-sized layer in the foreground phase whose alpha ramps with the plan time, and
// no layer once the element has ended.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "showplan/PlanElements.h"
#include "zdrawopengltest/OpenGLTestSupport.h"
#include "zmessage/TickBroadcaster.h"
#include "zrender/RenderContext.h"
#include "zrender/Renderable.h"
#include "zscene/SceneContext.h"
#include "zscene/Screen.h"
#include "zscene/Zone.h"
#include "zscenerenderables/ImageLayer.h"
#include "zscenetest/StepContext.h"
#include "zsshowplanbase/Connector.h"
#include "zsshowplanbase/ElementGroup.h"
#include "zsshowplandesign/TimelineExecutive.h"
#include "zutils/Collectors.h"
#include "ztest/TestSupport.h"

namespace {

using ZUtils::Ptr;

// Schedules the layers as the frame's parts (each queues itself in its own phase).
class LayerRoot final : public ZUtils::Implement<ZRender::Renderable> {
public:
    explicit LayerRoot(std::vector<Ptr<ZScene::ImageLayer>> layers) : mLayers(std::move(layers)) {}
    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                  ZRender::ShaderProfile* profile, ZUtils::Unknown*, uint32_t flags) override
    {
        for (auto& layer : mLayers) {
            Ptr<ZRender::Renderable> drawn;
            if (ZUtils::succeeded(drawn.query(layer.get())))
                drawn->scheduleRender(context, device, profile, nullptr, flags);
        }
        return ZUtils::kSuccess;
    }
    ZUtils::Result render(ZRender::RenderContext*, ZDraw::Renderer*, ZRender::ShaderProfile*, uint32_t,
                          ZUtils::Unknown*) override
    {
        return ZUtils::kSuccess;
    }

private:
    std::vector<Ptr<ZScene::ImageLayer>> mLayers;
};

struct FadeScreenTest : OpenGLTest::OpenGLDeviceTest {
    void SetUp() override
    {
        OpenGLDeviceTest::SetUp();
        ZTest::shutDownWorkQueueAtEnd();
        ASSERT_TRUE(device && device->isRunning());
        ASSERT_TRUE(screen && zone && scene);
        ASSERT_EQ(screen->begin(device.get()), ZUtils::kSuccess);
        scene->setExtent(OpenGLTest::kWidth, OpenGLTest::kHeight);
        scene->setRenderNode(zone.get());
        ASSERT_EQ(screen->setSceneContext(scene.get()), ZUtils::kSuccess);
    }
    void TearDown() override
    {
        screen->setSceneContext(nullptr);
        screen->end();
        OpenGLDeviceTest::TearDown();
    }

    // The image layers in the zone drawn in the fade's phase.
    std::vector<Ptr<ZScene::ImageLayer>> fadeLayers()
    {
        std::vector<Ptr<ZScene::ImageLayer>> found;
        Ptr<ZUtils::UnknownCollector> nodes;
        zone->getNodes(nodes.put());
        ZUtils::Unknown* node = nullptr;
        while (nodes && nodes->next(1, &node, nullptr) == ZUtils::kSuccess) {
            Ptr<ZScene::ImageLayer> layer;
            if (ZUtils::succeeded(layer.query(node)) && layer->getPhase() == HV::kFadeScreenPhase)
                found.push_back(layer);
            node->release();
        }
        return found;
    }
    // The zone updated, then the fade layers it holds drawn through a render context over
    // black in pixel units of the scene's extent; the frame read back.
    OpenGLTest::Frame draw()
    {
        ZScene::UpdateState state;
        zone->update(ZUtils::make<ZSceneTest::StepContext>(0.0f, scene.get()).get(), state, 0);
        clear(ZDraw::Vec4f(0, 0, 0, 1));
        ZMath::Matrix4f projection = ZMath::Matrix4f::identity;
        projection[0].x = 2.0f / OpenGLTest::kWidth;
        projection[1].y = 2.0f / OpenGLTest::kHeight;
        projection[3] = ZMath::Vec4f(-1.0f, -1.0f, 0.0f, 1.0f);
        device->setState(ZDraw::StateProjectionMatrix, 0, projection);
        Ptr<ZRender::RenderContext> context(ZRender::CRenderContext::kCLSID);
        EXPECT_TRUE(context);
        context->setRenderer(device.get());
        EXPECT_EQ(context->render(ZUtils::make<LayerRoot>(fadeLayers()).get()), ZUtils::kSuccess);
        return readFrame();
    }

    ZScene::CScreen screen;
    Ptr<ZScene::SceneContext> scene{ZScene::CSceneContext::kCLSID};
    Ptr<ZScene::Zone> zone{ZScene::CZone::kCLSID};
    ZMessage::CTickBroadcaster ticks;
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
    Ptr<ZShowPlan::TimeConnector> start;
    ASSERT_EQ(timed->getTimeConnector(ZShowPlan::kStartPoint, start.put()), ZUtils::kSuccess);
    start->setTime(ZShowPlan::Time::fromSeconds(1.0f), true);
    timed->setDuration(ZShowPlan::Time::fromSeconds(2.0f));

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
            const OpenGLTest::Frame frame = draw();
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
        Ptr<ZShowPlan::TimeConnector> start;
        timed->getTimeConnector(ZShowPlan::kStartPoint, start.put());
        const ZShowPlan::Time origin = ZShowPlan::Time::fromSeconds(4.0f);
        start->setTime(origin, true);
        timed->setDuration(ZShowPlan::Time::fromSeconds(c.duration));
        const auto at = [&](float seconds) { return origin + ZShowPlan::Time::fromSeconds(seconds); };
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
