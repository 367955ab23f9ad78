// The screen fader and the mouse cursor over a scene on the null device, ticked by a
// test clock through the engine's tick broadcaster: the layers they hang into the
// scene's zone, the colours and alphas tick by tick, and the cursor's shapes, size and
// position.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "FaderImpl.h"
#include "MouseCursorImpl.h"
#include "misctest/ZoneLayers.h"
#include "zdrawnull/NullRenderer.h"
#include "zmessage/TickBroadcaster.h"
#include "zscene/SceneContext.h"
#include "zscene/Screen.h"
#include "zscene/Zone.h"
#include "zscenerenderables/ImageLayer.h"
#include "zscenetest/NullDevice.h"
#include "ztest/TestSupport.h"

namespace {

using ZUtils::Ptr;

class ScreenOverlayTest : public ::testing::Test {
protected:
    // The Screen singleton runs once per process: one begin and one end for the suite.
    static void SetUpTestSuite()
    {
        ZTest::shutDownWorkQueueAtEnd();
        running = std::make_unique<ZSceneTest::RunningScreen>(1024, 768);
    }
    static void TearDownTestSuite() { running.reset(); }
    void SetUp() override
    {
        ASSERT_TRUE(screen);
        zone = ZTest::create<ZScene::Zone>(ZScene::CZone::kCLSID);
        context = ZTest::create<ZScene::SceneContext>(ZScene::CSceneContext::kCLSID);
        ASSERT_TRUE(zone && context);
        context->setExtent(1.0f, 0.75f);
        context->setRenderNode(zone.get());
    }
    void TearDown() override { screen->setSceneContext(nullptr); }

    void showScene() { ASSERT_EQ(screen->setSceneContext(context.get()), ZUtils::kSuccess); }
    // One tick of the test clock.
    void tick(float seconds) { ticks->tick(seconds); }
    // The image layers in the scene's zone drawn in the phase.
    std::vector<Ptr<ZScene::ImageLayer>> layersIn(uint32_t phase)
    {
        return MiscTest::layersIn<ZScene::ImageLayer>(zone.get(), phase);
    }
    float alphaOf(ZScene::ImageLayer* layer)
    {
        ZMath::Vec4f color(-1.0f);
        for (uint32_t corner = 0; corner < 4; ++corner) {
            ZMath::Vec4f at;
            layer->getColor(corner, at);
            EXPECT_EQ(at.w, corner == 0 ? at.w : color.w) << "corner " << corner;
            color = at;
        }
        return color.w;
    }

    static inline std::unique_ptr<ZSceneTest::RunningScreen> running;
    ZScene::CScreen screen;
    ZMessage::CTickBroadcaster ticks;
    Ptr<ZScene::Zone> zone;
    Ptr<ZScene::SceneContext> context;
};

TEST_F(ScreenOverlayTest, FaderWaitsForTheSceneThenFadesTickByTick)
{
    auto fader = ZUtils::make<HV::FaderImpl>();
    fader->setColor({0, 0, 0, 1});
    fader->fadeTo({0, 0, 0, 0}, 1.0f);
    // Without the scene the ticks do nothing at all.
    tick(0.5f);
    EXPECT_TRUE(fader->isFading());
    EXPECT_TRUE(fader->isVisible());

    showScene();
    const struct {
        float seconds;
        float alpha;
        bool fading;
    } ticksTable[] = {{0.25f, 0.75f, true}, {0.5f, 0.25f, true}, {0.25f, 0.0f, false}, {0.5f, 0.0f, false}};
    Ptr<ZScene::ImageLayer> layer;
    for (const auto& step : ticksTable) {
        tick(step.seconds);
        auto layers = layersIn(HV::FaderImpl::kPhase);
        ASSERT_EQ(layers.size(), 1u);
        layer = layers[0];
        EXPECT_FLOAT_EQ(alphaOf(layer.get()), step.alpha);
        EXPECT_EQ(fader->isFading(), step.fading);
    }
    EXPECT_FALSE(fader->isVisible());
    ZMath::Vec2<float> position, extent;
    layer->getPosition(position);
    layer->getExtent(extent);
    EXPECT_EQ(position, ZMath::Vec2<float>(0.5f, 0.375f));
    EXPECT_EQ(extent, ZMath::Vec2<float>(1.0f, 0.75f));
    EXPECT_TRUE(layer->isVisible());

    // A zero duration applies the colour at once; a new fade starts from what is shown.
    fader->fadeTo({0.5f, 0, 0, -0.5f}, 0.0f);
    EXPECT_FALSE(fader->isFading());
    EXPECT_TRUE(fader->isVisible());
    fader->fadeTo({0.5f, 0, 0, 0.5f}, 2.0f);
    tick(1.0f);
    EXPECT_FLOAT_EQ(alphaOf(layer.get()), 0.0f);
    ZMath::Vec4f color;
    layer->getColor(2, color);
    EXPECT_FLOAT_EQ(color.x, 0.5f);
    // The layer is built once.
    tick(1.0f);
    EXPECT_EQ(layersIn(HV::FaderImpl::kPhase).size(), 1u);
}

TEST_F(ScreenOverlayTest, CursorIsA128PixelLayerShowingShapesOfTheAtlas)
{
    showScene();
    auto cursor = ZUtils::make<HV::MouseCursorImpl>();
    auto layers = layersIn(HV::MouseCursorImpl::kPhase);
    ASSERT_EQ(layers.size(), 1u);
    auto layer = layers[0];
    ZMath::Vec2<float> extent;
    layer->getExtent(extent);
    EXPECT_EQ(extent, ZMath::Vec2<float>(0.125f, 0.125f));
    float position[2] = {};
    ASSERT_EQ(cursor->getPosition(position), ZUtils::kSuccess);
    EXPECT_EQ(position[0], 0.5f);
    EXPECT_EQ(position[1], 0.375f);
    const float moved[2] = {0.25f, 0.5f};
    EXPECT_EQ(cursor->setPosition(moved), ZUtils::kSuccess);
    cursor->getPosition(position);
    EXPECT_EQ(position[1], 0.5f);

    // The build selected shape 0.
    EXPECT_EQ(cursor->getShape(), 0);
    EXPECT_EQ(cursor->setShape(0), ZUtils::kFailure);
    ASSERT_EQ(cursor->setShape(5), ZUtils::kSuccess);
    const ZMath::Vec2<float> shape5[] = {{0.25f, 0.5f}, {0.25f, 0.75f}, {0.5f, 0.75f}, {0.5f, 0.5f}};
    for (uint32_t corner = 0; corner < 4; ++corner) {
        ZMath::Vec2<float> coord;
        layer->getCoord(corner, coord);
        EXPECT_EQ(coord, shape5[corner]) << "corner " << corner;
    }
    for (int32_t outside : {-1, 16})
        EXPECT_EQ(cursor->setShape(outside), ZUtils::kInvalidData) << outside;
    EXPECT_EQ(cursor->getShape(), 5);

    // Opaque from the first tick; a fade out in quarter-second ticks.
    tick(0.0f);
    EXPECT_FLOAT_EQ(alphaOf(layer.get()), 1.0f);
    cursor->fadeAlpha(0.0f, 0.5f);
    const float alphas[] = {0.5f, 0.0f, 0.0f};
    for (float alpha : alphas) {
        tick(0.25f);
        EXPECT_FLOAT_EQ(cursor->getAlpha(), alpha);
        EXPECT_FLOAT_EQ(alphaOf(layer.get()), alpha);
    }
    cursor->fadeAlpha(0.75f, -1.0f);
    EXPECT_FLOAT_EQ(cursor->getAlpha(), 0.75f);

    cursor->setPrimaryButton(true);
    EXPECT_TRUE(cursor->getPrimaryButton());
    EXPECT_FALSE(cursor->getSecondaryButton());
}

TEST_F(ScreenOverlayTest, ACursorMadeBeforeTheSceneNeverDrawsButKeepsItsAlphaAndFlags)
{
    auto cursor = ZUtils::make<HV::MouseCursorImpl>();
    showScene();
    float position[2] = {};
    EXPECT_EQ(cursor->getPosition(position), ZUtils::kFailure);
    EXPECT_EQ(cursor->setPosition(position), ZUtils::kFailure);
    EXPECT_EQ(cursor->setShape(3), ZUtils::kFailure);
    EXPECT_EQ(cursor->getShape(), -1);
    cursor->fadeAlpha(0.0f, 1.0f);
    tick(0.5f);
    EXPECT_FLOAT_EQ(cursor->getAlpha(), 0.5f);
    EXPECT_TRUE(layersIn(HV::MouseCursorImpl::kPhase).empty());
    cursor->setSecondaryButton(true);
    EXPECT_TRUE(cursor->getSecondaryButton());
}

} // namespace
