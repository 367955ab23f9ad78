// The camera layer on the null device: its pixel rectangle on the render target, the
// camera's scene drawn inside it, picking the object under a point of layer space,
// conversions between layer space, the rectangle and the scene, listeners, what it
// does not do, and its stored form.
#include <gtest/gtest.h>

#include <vector>

#include "CameraImpl.h"
#include "CameraLayerImpl.h"
#include "CodecRoundTrip.h"
#include "GroupLayerImpl.h"
#include "MeshTestSupport.h"
#include "NullDeviceTest.h"
#include "zrender/RenderContext.h"
#include "zscene/Intersection.h"
#include "zscene/Region.h"
#include "zscene/SceneContext.h"
#include "zscene/Transform.h"
#include "zscenetest/StepContext.h"
#include "ztest/TestSupport.h"

namespace {

using ZMath::Vec2;
using ZMath::Vec3;
using ZUtils::Ptr;

// Shows a small scene through a camera layer and checks where it lands, what can be picked in it
// and what is stored. The fixture links a transform to a camera, puts the camera and a box in a
// group, and gives the layer its size and place. Each test hands the camera to the layer itself. A
// drawn frame runs the layer's update and then its scheduling, which sets the pixel rectangle that
// the point conversions and picking depend on.
struct CameraLayerTest : RenderablesTest::NullDeviceTest {
    CameraLayerTest() : NullDeviceTest(1024, 768) {}

    void SetUp() override
    {
        // A fatal assertion in the base SetUp returns only from that function, so it has to be
        // checked here before the device is used.
        ASSERT_NO_FATAL_FAILURE(NullDeviceTest::SetUp());
        sceneContext = ZTest::create<ZScene::SceneContext>(ZScene::CSceneContext::kCLSID);
        ASSERT_TRUE(sceneContext);
        // The same size as the render target, so one layer unit is one pixel in the expected
        // rectangles.
        sceneContext->setExtent(1024, 768);
        frame = ZUtils::make<ZSceneTest::StepContext>(0.0f, sceneContext.get());

        // The scene: a camera 10 units before the origin looking along +z, and a
        // 2-unit box around the origin.
        scene = ZUtils::make<ZScene::GroupLayerImpl>(nullptr);
        transform = ZTest::create<ZScene::Transform>(ZScene::CTransform::kCLSID);
        ASSERT_TRUE(transform);
        transform->setPosition({0, 0, -10});
        ZScene::UpdateState placed;
        // The transform is not a node of the scene, so no scene update reaches it. This one update
        // puts the position into the world matrix that the camera reads.
        transform->update(nullptr, placed, 0);
        camera = ZUtils::make<ZScene::CameraImpl>(nullptr);
        // The camera takes its placement from the transform's world matrix, at input index 0.
        ASSERT_EQ(camera->setInput(ZScene::kAttrWorldMatrix, 0, transform.get(), ZScene::kAttrWorldMatrix, 0),
                  ZUtils::kSuccess);
        // Being in the group is what lets the camera, and through it the layer, find the container
        // to show.
        sceneContainer()->addNode(camera.get());
        box = ZTest::create<ZScene::Region>(ZScene::CRegion::kCLSID);
        ASSERT_TRUE(box);
        box->setBox(ZMath::Box3f(-1, -1, -1, 1, 1, 1));
        // Needed for the picking test: the box must take part in ray tests.
        box->setIntersectable(true);
        sceneContainer()->addNode(box.get());

        layer = ZUtils::make<ZScene::CameraLayerImpl>(nullptr);
        layer->setExtent({400, 300});
        layer->setPosition({100, 100});
    }
    void TearDown() override
    {
        // Members are destroyed only after TearDown has run, so the layer is released by hand
        // before the base class takes the device down.
        layer = nullptr;
        NullDeviceTest::TearDown();
    }

    ZScene::Container* sceneContainer() { return static_cast<ZScene::Container*>(scene.get()); }
    // Each update starts from a fresh state, so nothing accumulated in one frame carries into the
    // next.
    void update()
    {
        ZScene::UpdateState state;
        layer->update(frame.get(), state, 0);
    }
    // Returns what scheduling the layer gave, as recorded by root, and not the result of render.
    // This is how callers tell a layer that failed from one that was skipped.
    ZUtils::Result drawFrame()
    {
        update();
        auto root = ZUtils::make<RenderablesTest::Root>();
        root->part = static_cast<ZRender::Renderable*>(layer.get());
        context->render(root.get());
        return root->scheduled;
    }

    Ptr<ZScene::SceneContext> sceneContext;
    // The frame's update context, driven by the scene context.
    Ptr<ZSceneTest::StepContext> frame;
    Ptr<ZScene::GroupLayerImpl> scene;
    Ptr<ZScene::Transform> transform;
    Ptr<ZScene::CameraImpl> camera;
    Ptr<ZScene::Region> box;
    Ptr<ZScene::CameraLayerImpl> layer;
};

TEST_F(CameraLayerTest, DrawsIntoItsPixelRectangleOfTheTarget)
{
    EXPECT_EQ(drawFrame(), ZUtils::kFailure) << "no camera: nothing is queued";
    ASSERT_EQ(layer->setCamera(camera.get()), ZUtils::kSuccess);
    // The layer was given only the camera; the container follows from the group the camera was
    // added to.
    EXPECT_EQ(layer->shownContainer(), sceneContainer());
    Vec2<float> local;
    // The conversion needs the pixel rectangle, and that does not exist until a frame has been
    // drawn.
    EXPECT_EQ(layer->layerToLocal({150, 150}, local), ZUtils::kFailure) << "before the first drawing";

    ASSERT_EQ(drawFrame(), ZUtils::kSuccess);
    const ZScene::PixelRectangle& pixels = layer->pixelRectangle();
    EXPECT_FLOAT_EQ(pixels.minX, 100.0f);
    EXPECT_FLOAT_EQ(pixels.maxX, 500.0f);
    // Layer space runs upwards and pixel rows run downwards, so y is flipped within the 768 rows:
    // 768 - (100 + 300) = 368 and 768 - 100 = 668.
    EXPECT_FLOAT_EQ(pixels.minY, 368.0f);
    EXPECT_FLOAT_EQ(pixels.maxY, 668.0f);
    EXPECT_EQ(scene->activationCount(), 1u) << "the shown scene is active";
    ASSERT_EQ(layer->layerToLocal({150, 160}, local), ZUtils::kSuccess);
    // Local space starts at the layer's position: 150 - 100 = 50 and 160 - 100 = 60.
    EXPECT_EQ(local, Vec2<float>(50, 60));
    Vec2<float> back;
    layer->localToLayer(local, back);
    EXPECT_EQ(back, Vec2<float>(150, 160));

    // The device's viewport and matrices are as they were.
    Ptr<ZDraw::RenderTarget> target;
    device->getRenderTarget(target.put());
    ZDraw::Viewport viewport;
    target->getViewport(viewport);
    EXPECT_NE(viewport.width, 400.0f);

    layer->setVisible(false);
    // A hidden layer gives kFalse, while a layer without a camera gives kFailure.
    EXPECT_EQ(drawFrame(), ZUtils::kFalse);
    // Deactivating the layer gives back its one activation of the scene, taking the count from 1
    // to 0.
    layer->deactivate();
    EXPECT_EQ(scene->activationCount(), 0u);
}

TEST_F(CameraLayerTest, PicksTheObjectUnderAPointOfLayerSpace)
{
    ASSERT_EQ(layer->setCamera(camera.get()), ZUtils::kSuccess);
    // Picking and projection work from the last drawn rectangle, so a frame has to come first.
    ASSERT_EQ(drawFrame(), ZUtils::kSuccess);

    // The centre of the layer looks straight at the box.
    Vec3<float> onNearPlane;
    // The point is in local space: 200, 150 is the middle of 400 by 300. The result lies on the
    // near plane, the front clip distance ahead of the camera at z = -10.
    ASSERT_EQ(layer->unprojectPoint({200, 150}, onNearPlane), ZUtils::kSuccess);
    EXPECT_NEAR(onNearPlane.x, 0.0f, 1e-3f);
    EXPECT_NEAR(onNearPlane.y, 0.0f, 1e-3f);
    EXPECT_NEAR(onNearPlane.z, -10.0f + camera->getFrontClip(), 1e-3f);
    Vec2<float> local;
    EXPECT_EQ(layer->projectPoint({0, 0, 0}, local), ZUtils::kSuccess);
    EXPECT_NEAR(local.x, 200.0f, 1e-2f);
    EXPECT_NEAR(local.y, 150.0f, 1e-2f);
    // The camera stands at -10 and looks along +z, so z = -20 is 10 units behind it.
    EXPECT_EQ(layer->projectPoint({0, 0, -20}, local), ZUtils::kFalse) << "behind the camera";

    ZMath::Rayf ray;
    // x = 450 is past the width of 400, while y = 150 is within the height.
    EXPECT_EQ(layer->getPickRay({450, 150, 0}, ray, true), ZUtils::kFalse) << "outside the rectangle";
    ASSERT_EQ(layer->getPickRay({200, 150, 0}, ray, true), ZUtils::kSuccess);
    EXPECT_NEAR(ray.start().z, -10.0f + camera->getFrontClip(), 1e-3f);

    // These rays are in the space the layer is placed in, not in local space. They run straight
    // through the layer's plane at the given point.
    auto rayAt = [](float x, float y) { return ZMath::Rayf(Vec3<float>(x, y, 1), Vec3<float>(x, y, -1)); };
    Ptr<ZScene::Intersection> hit;
    // 300, 250 less the position 100, 100 is local 200, 150, the centre, where the box is.
    ASSERT_EQ(layer->intersect(rayAt(300, 250), 0, nullptr, hit.put()), ZUtils::kSuccess);
    Ptr<ZUtils::Unknown> node;
    hit->getNode(node.put());
    // The outer record names the layer itself, and the hit inside its scene hangs below it as a
    // sub-intersection.
    Ptr<ZScene::CameraLayer> hitLayer;
    ASSERT_EQ(hitLayer.query(node.get()), ZUtils::kSuccess);
    Ptr<ZScene::Intersection> inner;
    hit->getSubIntersection(inner.put());
    ASSERT_TRUE(inner);
    // The scene's record names what was hit inside it: the box.
    Ptr<ZScene::Intersection> picked = inner;
    // Follows the chain down to its innermost record. It stops when a record has no further one,
    // and picked then holds the last that was found.
    for (Ptr<ZScene::Intersection> deeper;
         picked && ZUtils::succeeded(picked->getSubIntersection(deeper.put())) && deeper;) {
        picked = deeper;
        deeper = nullptr;
    }
    Ptr<ZUtils::Unknown> pickedNode;
    picked->getNode(pickedNode.put());
    Ptr<ZScene::Region> pickedBox;
    EXPECT_EQ(pickedBox.query(pickedNode.get()), ZUtils::kSuccess);
    EXPECT_EQ(pickedBox.get(), box.get());

    // Beside the box, and outside the layer, nothing is hit.
    hit = nullptr;
    // Local 10, 10 is inside the rectangle but close to its corner, so the ray enters the scene
    // and passes the box.
    EXPECT_EQ(layer->intersect(rayAt(110, 110), 0, nullptr, hit.put()), ZUtils::kFalse);
    // x = 500 is exactly the position plus the width, 100 + 400.
    EXPECT_EQ(layer->intersect(rayAt(500, 250), 0, nullptr, hit.put()), ZUtils::kFalse);
}

TEST_F(CameraLayerTest, ListenersAndTheOperationsItLacks)
{
    class Listener final : public ZUtils::Implement<ZScene::CameraLayerListener> {
    public:
        void containerLoading(ZScene::CameraLayer*, uint32_t, const ZUtils::UUID&) override {}
        void containerLoadCancelled(ZScene::CameraLayer*, uint32_t, const ZUtils::UUID&) override {}
        void containerLoaded(ZScene::CameraLayer*, ZScene::Container*) override {}
    };
    auto listener = ZUtils::make<Listener>();
    EXPECT_EQ(layer->addListener(nullptr), ZUtils::kInvalidData);
    EXPECT_EQ(layer->addListener(listener.get()), ZUtils::kSuccess);
    // A listener is held at most once: adding it again fails, and so does the second removal
    // below.
    EXPECT_EQ(layer->addListener(listener.get()), ZUtils::kFailure);
    EXPECT_EQ(layer->removeListener(listener.get()), ZUtils::kSuccess);
    EXPECT_EQ(layer->removeListener(listener.get()), ZUtils::kFailure);

    EXPECT_EQ(layer->setAngle(1.0f), ZUtils::kNotImplemented);
    // The refused angle leaves no trace; the getter still gives 0.
    EXPECT_EQ(layer->getAngle(), 0.0f);
    EXPECT_EQ(layer->setPreserveAspect(true), ZUtils::kFailure);
    EXPECT_TRUE(layer->getUniformScaling());
}

TEST_F(CameraLayerTest, TheStoredFormKeepsItsFieldsWithoutRepairingThePhase)
{
    layer->setCamera(camera.get());
    layer->setPhase(0x06080005, 0);
    layer->setUniformScaling(false);
    // Versions 1 and 3 must both bring back the same fields.
    for (uint32_t version : {1u, 3u}) {
        auto copy =
            RenderablesTest::storedCopy<ZScene::CameraLayerImpl>(ZIO::CBinaryCodec::kCLSID, layer.get(), version);
        ASSERT_TRUE(copy);
        // The phase is read after the load step, so a correction made during that step would show
        // up here too.
        copy->onLoaded();
        EXPECT_EQ(copy->getPhase(), 0x06080005u);
        EXPECT_EQ(copy->getSortKey(), 0u);
        EXPECT_FALSE(copy->getUniformScaling());
        Ptr<ZScene::Camera> stored;
        // attach takes over the pointer that getCamera returns, so the reference is released with
        // stored.
        stored.attach(copy->getCamera());
        EXPECT_TRUE(stored);
        Vec2<float> extent;
        copy->getExtent(extent);
        EXPECT_EQ(extent, Vec2<float>(400, 300));
    }
    auto copy = ZUtils::make<ZScene::CameraLayerImpl>(nullptr);
    // Version 4 is refused with a null archive, so the refusal has to come before the archive is
    // used.
    EXPECT_EQ(copy->persist(nullptr, 4), ZUtils::kFailure);
}

} // namespace
