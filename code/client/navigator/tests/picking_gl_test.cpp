// Picking on the OpenGL device offscreen: a camera layer drawn once maps screen points
// to rays into the scene, and the navigator finds the clickable under a point, or
// flies to the target's body when a click hits nothing.
#include <gtest/gtest.h>

#include "NavigatorTestSupport.h"
#include "planet/PlanetManager.h"
#include "zdrawopengltest/OpenGLTestSupport.h"
#include "zrender/RenderContext.h"
#include "zrendertest/PartsRoot.h"
#include "zscene/SceneContext.h"
#include "zscene/Zone.h"

namespace {

using namespace NavigatorTest;
using ZMath::Vec2;
using ZUtils::kFailure;
using ZUtils::kSuccess;

// The layer covers the window but for 16 pixels at the left and 8 at the bottom. The
// camera sits 10 units before the origin, looking along +z.
struct PickingTest : OpenGLTest::OpenGLDeviceTest {
    void SetUp() override
    {
        OpenGLDeviceTest::SetUp();
        ASSERT_TRUE(device && device->isRunning());
        context = Ptr<ZRender::RenderContext>(ZRender::CRenderContext::kCLSID);
        sceneContext = Ptr<ZScene::SceneContext>(ZScene::CSceneContext::kCLSID);
        ASSERT_TRUE(context && sceneContext && zone);
        context->setRenderer(device.get());
        sceneContext->setExtent(OpenGLTest::kWidth, OpenGLTest::kHeight);

        cameraPlace = placedAt({0.0f, 0.0f, -10.0f});
        camera = Ptr<ZScene::Camera>(ZScene::CCamera::kCLSID);
        ASSERT_TRUE(cameraPlace && camera);
        ASSERT_EQ(camera->setInput(ZScene::kAttrWorldMatrix, 0, cameraPlace.get(), ZScene::kAttrWorldMatrix, 0),
                  kSuccess);
        zone->addNode(cameraPlace.get());
        zone->addNode(camera.get());
        layer = Ptr<ZScene::CameraLayer>(ZScene::CCameraLayer::kCLSID);
        ASSERT_TRUE(layer);
        layer->setCamera(camera.get());
        layer->setPosition(kLayerPosition);
        layer->setExtent({48.0f, 40.0f});
        drawOnce();

        navigator = makeNavigator();
        ASSERT_TRUE(navigator);
        cameraTransform = ZUtils::make<CameraTransformDouble>(nullptr);
        cameraTransform->position = Vec3<float>(0.0f, 0.0f, -10.0f);
        clickables = ZUtils::make<ClickableManagerDouble>(nullptr);
        navigator->setCamera(camera.get());
        navigator->setCameraLayer(layer.get());
        navigator->setCameraTransform(cameraTransform.get());
        navigator->setClickableManager(clickables.get());
    }
    void TearDown() override
    {
        Ptr<HV::PlanetManager> planets(HV::kPlanetManagerClass);
        if (planets)
            planets->setNavigator(nullptr);
        navigator = nullptr;
        zone->removeNode(camera.get());
        zone->removeNode(cameraPlace.get());
        layer = nullptr;
        transitionLog().clear();
        OpenGLDeviceTest::TearDown();
    }

    void drawOnce()
    {
        auto frame = ZUtils::make<ZSceneTest::StepContext>(0.0f, sceneContext.get());
        ZScene::UpdateState state;
        layer->update(frame.get(), state, 0);
        Ptr<ZRender::Renderable> drawn;
        ASSERT_EQ(drawn.query(layer.get()), kSuccess);
        auto root = ZUtils::make<ZRenderTest::PartsRoot>(drawn.get());
        ASSERT_EQ(context->render(root.get()), kSuccess);
    }
    // The screen point (pixels from the left and the bottom) over a scene point. Asked
    // before picking: the layer keeps the picking matrices of the clip distances that
    // picking sets for a moment, until it is drawn again.
    Vec2<float> screenPointOf(const Vec3<float>& point)
    {
        Vec2<float> local;
        EXPECT_EQ(layer->projectPoint(point, local), kSuccess);
        return Vec2<float>(local.x + kLayerPosition.x, local.y + kLayerPosition.y);
    }
    Ptr<ClickableDouble> add(const Vec3<float>& position, float regionRadius)
    {
        auto clickable = ZUtils::make<ClickableDouble>(position, regionRadius);
        clickables->clickables.push_back(Ptr<HV::Clickable>(clickable.get()));
        return clickable;
    }
    Ptr<HV::Clickable> pick(const Vec2<float>& at, bool force = false, bool hover = false)
    {
        Ptr<HV::Clickable> picked;
        lastResult = implOf(navigator.get())->pick(at.x, at.y, force, hover, picked.put(), nullptr);
        return picked;
    }

    static inline const Vec2<float> kLayerPosition{16.0f, 8.0f};
    Ptr<ZRender::RenderContext> context;
    Ptr<ZScene::SceneContext> sceneContext;
    ZScene::CZone zone;
    Ptr<ZScene::Transform> cameraPlace;
    Ptr<ZScene::Camera> camera;
    Ptr<ZScene::CameraLayer> layer;
    Ptr<HV::Navigator> navigator;
    Ptr<CameraTransformDouble> cameraTransform;
    Ptr<ClickableManagerDouble> clickables;
    ZUtils::Result lastResult = kSuccess;
};

TEST_F(PickingTest, FindsTheClickableUnderAScreenPoint)
{
    auto ahead = add({0.0f, 0.0f, 0.0f}, 1.0f);
    auto aside = add({4.0f, 2.0f, 5.0f}, 1.0f);
    // The centre of the layer looks straight ahead.
    const Vec2<float> centre(kLayerPosition.x + 24.0f, kLayerPosition.y + 20.0f);
    const Vec2<float> overAside = screenPointOf({4.0f, 2.0f, 5.0f});
    const Vec2<float> empty = screenPointOf({-2.0f, -1.5f, 0.0f});
    EXPECT_EQ(pick(centre).get(), ahead.get());
    EXPECT_EQ(pick(overAside).get(), aside.get());
    EXPECT_FALSE(pick(empty));
    EXPECT_EQ(lastResult, kFailure) << "nothing there";
    EXPECT_FALSE(pick(Vec2<float>(8.0f, 4.0f))) << "outside the layer";
}

TEST_F(PickingTest, TiesGoToTheFirstAndTheNearerWins)
{
    auto first = add({0.0f, 0.0f, 0.0f}, 1.0f);
    auto twin = add({0.0f, 0.0f, 0.0f}, 1.0f);
    auto behindIt = add({0.0f, 0.0f, 6.0f}, 1.0f);
    const Vec2<float> centre = screenPointOf({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(pick(centre).get(), first.get());
    auto nearer = add({0.0f, 0.0f, -4.0f}, 1.0f);
    EXPECT_EQ(pick(centre).get(), nearer.get());
}

TEST_F(PickingTest, MarkersArePickedWhileVisibleAndNeverBehindTheCamera)
{
    // A clickable without a region, found by its marker only.
    auto marked = add({2.0f, 0.0f, 0.0f}, 0.0f);
    marked->marker = ZUtils::make<MarkerDouble>();
    marked->marker->size = 1.0f;
    const Vec2<float> over = screenPointOf({2.0f, 0.0f, 0.0f});
    const Vec2<float> besideTheCamera = screenPointOf({-2.0f, 1.5f, 0.0f});
    EXPECT_EQ(pick(over, false, true).get(), marked.get());
    EXPECT_TRUE(marked->marker->highlighted) << "hovering highlights the picked marker";
    marked->marker->fade = 0.0f;
    EXPECT_FALSE(pick(over)) << "a hidden marker is not picked";

    // Behind the camera, with a marker sphere that holds the camera.
    auto behind = add({0.0f, 0.0f, -12.0f}, 1.0f);
    behind->marker = ZUtils::make<MarkerDouble>();
    behind->marker->size = 5.0f;
    EXPECT_FALSE(pick(besideTheCamera));
}

// A place on a body is picked only on the side the camera sees: a marker beyond the
// body's horizon is hidden by the body, and a ray through the body does not find it
// (the camera, 10 units from a body of radius 1, sees its places up to some 84 degrees
// from the point below it). The body itself has no region, as a planet's clickable.
TEST_F(PickingTest, APlaceBeyondItsBodysHorizonIsNotPicked)
{
    auto body = add({0.0f, 0.0f, 0.0f}, 0.0f);
    struct Case {
        const char* name;
        Vec3<float> place;
        bool onTheBody;
        bool picked;
    };
    const Case cases[] = {
        {"below the camera", {0.0f, 0.0f, -1.0f}, true, true},
        {"well inside the horizon", {0.9f, 0.0f, -0.436f}, true, true},
        {"just beyond the horizon", {0.99f, 0.0f, 0.14f}, true, false},
        {"on the far side", {0.0f, 0.0f, 1.0f}, true, false},
        {"there, but on no body", {0.0f, 0.0f, 1.0f}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clickables->clickables.resize(1);
        auto place = add(c.place, 0.0f);
        place->marker = ZUtils::make<MarkerDouble>();
        place->marker->size = 0.2f;
        if (c.onTheBody)
            place->spaceBody = body.get();
        EXPECT_EQ(pick(screenPointOf(c.place)).get(), c.picked ? place.get() : nullptr);
    }
}

// A marker's ball is taken within its reach around its centre on the screen, beyond
// the ball itself: a ball drawn a few pixels wide, or half under another marker's label
// (which gives the press up to it), is still clicked. Farther off it is not.
TEST_F(PickingTest, AMarkersBallIsPickedWithinItsReachOnTheScreen)
{
    auto marked = add({0.0f, 0.0f, 0.0f}, 0.0f);
    marked->marker = ZUtils::make<MarkerDouble>();
    marked->marker->size = 0.01f; // far less than a pixel
    const Vec2<float> ball = screenPointOf({0.0f, 0.0f, 0.0f});
    const float reach = HV::kMarkerBallReach;
    struct Case {
        const char* name;
        Vec2<float> offset;
        bool picked;
    };
    const Case cases[] = {
        {"on its centre", {0.0f, 0.0f}, true},
        {"below it, within reach", {0.0f, 1.0f - reach}, true},
        {"aside, within reach", {reach - 1.0f, 0.0f}, true},
        {"aslant, within reach", {4.5f, 4.5f}, true},
        {"aside, beyond reach", {reach + 1.0f, 0.0f}, false},
        {"aslant, beyond reach", {5.5f, -5.5f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pick(Vec2<float>(ball.x + c.offset.x, ball.y + c.offset.y)).get(), c.picked ? marked.get() : nullptr);
    }
}

TEST_F(PickingTest, TheTargetIsPickedOnlyWhenForced)
{
    auto ahead = add({0.0f, 0.0f, 0.0f}, 1.0f);
    implOf(navigator.get())->setTarget(ahead.get());
    const Vec2<float> centre = screenPointOf({0.0f, 0.0f, 0.0f});
    EXPECT_FALSE(pick(centre));
    EXPECT_EQ(pick(centre, true).get(), ahead.get());
}

TEST_F(PickingTest, ClicksFlyToThePickedClickableElseToTheTargetsBody)
{
    // The place stands on the earth, on the side the camera sees.
    const Vec3<float> onTheEarth(0.6f, 0.3f, -0.742f);
    auto earth = add({0.0f, 0.0f, 0.0f}, 1.0f);
    auto place = add(onTheEarth, 1.0f);
    place->spaceBody = earth.get();
    const Vec2<float> empty = screenPointOf({-2.0f, -1.5f, 0.0f});
    const Vec2<float> overPlace = screenPointOf(onTheEarth);

    struct Case {
        const char* name;
        HV::Clickable* target;
        Vec2<float> at;
        HV::Clickable* flownTo; // null: no flight
    };
    const Case cases[] = {
        {"a clickable under the point", nullptr, overPlace, place.get()},
        {"empty space, target on a body", place.get(), empty, earth.get()},
        {"the target itself, standing on a body", place.get(), overPlace, earth.get()},
        {"empty space, target without a body", earth.get(), empty, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        implOf(navigator.get())->setTarget(c.target);
        transitionLog().clear();
        implOf(navigator.get())->click(c.at.x, c.at.y);
        if (c.flownTo) {
            ASSERT_FALSE(transitionLog().empty());
            EXPECT_EQ(transitionLog().front(), targetEntry(c.flownTo));
        } else {
            EXPECT_TRUE(transitionLog().empty());
        }
    }
}

TEST_F(PickingTest, WithoutACameraLayerNothingIsPicked)
{
    add({0.0f, 0.0f, 0.0f}, 1.0f);
    navigator->setCameraLayer(nullptr);
    EXPECT_FALSE(pick(Vec2<float>(40.0f, 28.0f), true));
    EXPECT_EQ(lastResult, kFailure);
}

} // namespace
