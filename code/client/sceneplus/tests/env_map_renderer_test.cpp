// The environment-map renderer that draws one face per call, on the null device: the
// faces in turn around the parent's position with their mirrored right-angled
// projection, the far distance, the states given back, a node without a scene, the
// device objects made again after the device released its own or for a new cube or depth
// format, queueing once per user value while visible, and the stored form.
#include <gtest/gtest.h>

#include <vector>

#include "EnvMapRendererImpl.h"
#include "sceneplus/EnvMapRenderer.h"
#include "zdrawnull/NullRenderer.h"
#include "zdrawstates/States.h"
#include "zimagetools/ImageTools.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "ziotest/StoredVersions.h"
#include "zscene/Transform.h"
#include "zscenetest/TestNodes.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"

namespace {

using ZMath::Vec3;
using ZMath::Vec4f;
using ZUtils::Ptr;

constexpr uint16_t kEdge = 16;

// What the device holds while the scene of a face is drawn.
struct FaceRecord {
    ZMath::Matrix4f view;
    ZMath::Matrix4f projection;
};

struct EnvMapTest : ::testing::Test {
    void SetUp() override
    {
        ASSERT_EQ(ZDraw::createNullRenderer(device.put()), ZUtils::kSuccess);
        ASSERT_EQ(device->init(nullptr, "", 64, 48, nullptr, nullptr, false), ZUtils::kSuccess);
        context = ZTest::create<ZRender::RenderContext>(ZRender::CRenderContext::kCLSID);
        ASSERT_TRUE(context && cube);
        context->setRenderer(device.get());
        context->setNearClip(0.1f);
        context->setFarClip(5000.0f);
        cube->setEdge(kEdge);
        ASSERT_EQ(cube->setLevels(1), ZUtils::kSuccess);

        place = ZTest::create<ZScene::Transform>(ZScene::CTransform::kCLSID);
        ASSERT_TRUE(place);
        place->setPosition(centre);
        ZScene::UpdateState state;
        Ptr<ZScene::Node> placeNode;
        placeNode.query(place.get());
        placeNode->update(nullptr, state, 0);

        envMap = ZUtils::make<ZScenePlus::EnvMapRendererImpl>(nullptr);
        envMap->setTarget(cube.get());
        envMap->setBox(ZMath::Box3f{-0.1f, -0.1f, -0.1f, 0.1f, 0.1f, 0.1f});
        ASSERT_EQ(envMap->setInput(ZScene::kAttrWorldMatrix, 0, placeNode.get(), ZScene::kAttrWorldMatrix, 0),
                  ZUtils::kSuccess);
        group = ZUtils::make<ZSceneTest::Group>();
        probe = ZUtils::make<ZSceneTest::Leaf>("probe", &log);
        probe->onRender = [this] {
            FaceRecord record;
            device->getState(ZDraw::StateViewMatrix, 0, record.view);
            device->getState(ZDraw::StateProjectionMatrix, 0, record.projection);
            faces.push_back(record);
        };
        ASSERT_EQ(group->addTransientNode(envMap.get()), ZUtils::kSuccess);
        ASSERT_EQ(group->addTransientNode(probe.get()), ZUtils::kSuccess);
    }
    void TearDown() override
    {
        if (group) {
            group->removeNode(envMap.get());
            group->removeNode(probe.get());
        }
        group = nullptr;
        context = nullptr;
        device->shutdown();
    }
    // One call as the ocean makes it.
    void drawOnce() { EXPECT_EQ(envMap->render(context.get(), device.get(), nullptr, 0, nullptr), ZUtils::kSuccess); }

    const Vec3<float> centre{0.25f, -0.25f, 0.5f};
    Ptr<ZDraw::Renderer> device;
    Ptr<ZRender::RenderContext> context;
    ZRender::CRenderCubeTexture cube;
    Ptr<ZScene::Transform> place;
    Ptr<ZScenePlus::EnvMapRendererImpl> envMap;
    Ptr<ZSceneTest::Group> group;
    std::vector<std::string> log;
    Ptr<ZSceneTest::Leaf> probe;
    std::vector<FaceRecord> faces;
};

// The node's box surrounds the eye, so the node is seen by its own faces: it must not
// queue itself inside its own drawing.
TEST_F(EnvMapTest, EachCallDrawsTheNextFaceAroundTheParentsPosition)
{
    envMap->setBox(ZMath::Box3f{-10.0f, -10.0f, -10.0f, 10.0f, 10.0f, 10.0f});
    for (uint32_t call = 0; call < 7; ++call) {
        SCOPED_TRACE(call);
        EXPECT_EQ(envMap->nextFace(), call % 6);
        drawOnce();
        ASSERT_EQ(faces.size(), call + 1) << "one face per call";
        EXPECT_TRUE(faces.back().view == ZScenePlus::EnvMapRendererImpl::faceView(call % 6, centre));
        EXPECT_TRUE(faces.back().projection == ZScenePlus::EnvMapRendererImpl::faceProjection(0.3f, 5000.0f));
    }
    // Face i looks along +x, -x, +y, -y, +z, -z: a point one unit that way lies ahead.
    const Vec3<float> looks[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (uint32_t face = 0; face < 6; ++face) {
        Vec4f clip = Vec4f(centre + looks[face], 1.0f) * faces[face].view * faces[face].projection;
        EXPECT_NEAR(clip.x / clip.w, 0.0f, 1e-4f) << face;
        EXPECT_NEAR(clip.y / clip.w, 0.0f, 1e-4f) << face;
        EXPECT_GT(clip.z / clip.w, 0.0f) << face;
        EXPECT_LT(clip.z / clip.w, 1.0f) << face;
    }
}

TEST_F(EnvMapTest, TheDeviceGetsItsStatesBack)
{
    ZMath::Matrix4f world = ZMath::Matrix4f::identity, view = ZMath::Matrix4f::identity;
    world[3].x = 2.0f;
    view[3].y = 3.0f;
    device->setState(ZDraw::StateWorldMatrix, 0, world);
    device->setState(ZDraw::StateViewMatrix, 0, view);
    device->setState(ZDraw::StateClearDepth, 0, 0.5f);
    device->setState(ZDraw::StateDepthFunction, 0, int32_t(1));
    drawOnce();
    ZMath::Matrix4f worldAfter, viewAfter;
    float clearDepth = 0.0f;
    int32_t depthFunction = 0;
    device->getState(ZDraw::StateWorldMatrix, 0, worldAfter);
    device->getState(ZDraw::StateViewMatrix, 0, viewAfter);
    device->getState(ZDraw::StateClearDepth, 0, clearDepth);
    device->getState(ZDraw::StateDepthFunction, 0, depthFunction);
    EXPECT_TRUE(worldAfter == world);
    EXPECT_TRUE(viewAfter == view);
    EXPECT_EQ(clearDepth, 0.5f);
    EXPECT_EQ(depthFunction, 1);
}

// The far distance: the back clip unless it is 0 or below the front clip; depth runs
// from 0 at the near distance to 1 at the far one (view space looks along -z).
TEST(EnvMapProjection, MapsNearToZeroAndFarToOne)
{
    struct Case {
        float nearClip;
        float farClip;
    };
    for (Case c : {Case{0.3f, 100.0f}, Case{1.0f, 1000.0f}}) {
        ZMath::Matrix4f p = ZScenePlus::EnvMapRendererImpl::faceProjection(c.nearClip, c.farClip);
        Vec4f nearPoint = Vec4f(0.0f, 0.0f, -c.nearClip, 1.0f) * p;
        Vec4f farPoint = Vec4f(0.0f, 0.0f, -c.farClip, 1.0f) * p;
        Vec4f corner = Vec4f(c.nearClip, -c.nearClip, -c.nearClip, 1.0f) * p;
        EXPECT_NEAR(nearPoint.z / nearPoint.w, 0.0f, 1e-5f);
        EXPECT_NEAR(farPoint.z / farPoint.w, 1.0f, 1e-5f);
        EXPECT_NEAR(corner.x / corner.w, 1.0f, 1e-5f) << "a right angle";
        EXPECT_NEAR(corner.y / corner.w, -1.0f, 1e-5f);
    }
    ZMath::Matrix4f infinite = ZScenePlus::EnvMapRendererImpl::faceProjection(0.5f, 0.0f);
    Vec4f distant = Vec4f(0.0f, 0.0f, -1e6f, 1.0f) * infinite;
    EXPECT_NEAR(distant.z / distant.w, 1.0f, 1e-5f);
}

TEST_F(EnvMapTest, TheBackClipReplacesTheOuterFarClipUnlessZeroOrBelowTheFrontClip)
{
    struct Case {
        float backClip;
        float farClip;
    };
    for (Case c : {Case{0.0f, 5000.0f}, Case{0.2f, 5000.0f}, Case{50.0f, 50.0f}}) {
        envMap->setBackClip(c.backClip);
        faces.clear();
        drawOnce();
        ASSERT_EQ(faces.size(), 1u);
        EXPECT_TRUE(faces[0].projection == ZScenePlus::EnvMapRendererImpl::faceProjection(0.3f, c.farClip))
            << c.backClip;
    }
}

TEST_F(EnvMapTest, WithoutASceneNothingIsDrawnAndTheFaceStays)
{
    group->removeNode(envMap.get());
    ZTest::LogRecorder recorder;
    drawOnce();
    drawOnce();
    EXPECT_EQ(recorder.count("broken"), 2u);
    EXPECT_EQ(envMap->nextFace(), 0u);
    EXPECT_TRUE(faces.empty());
}

TEST_F(EnvMapTest, TheDeviceObjectsAreMadeAgainAfterTheDeviceReleasedItsOwn)
{
    drawOnce();
    ASSERT_TRUE(envMap->depthBuffer());
    for (uint32_t face = 0; face < 6; ++face)
        EXPECT_TRUE(envMap->faceTarget(face)) << face;
    EXPECT_EQ(envMap->receive(nullptr, nullptr, nullptr), ZUtils::kSuccess);
    EXPECT_FALSE(envMap->depthBuffer());
    EXPECT_FALSE(envMap->faceTarget(3));

    cube->setEdge(32);
    drawOnce();
    ASSERT_TRUE(envMap->depthBuffer());
    int32_t width = 0, height = 0;
    envMap->depthBuffer()->getExtent(width, height);
    EXPECT_EQ(width, 32);
    EXPECT_EQ(height, 32);
    EXPECT_TRUE(envMap->faceTarget(5));
}

// Face targets drawn into the faces of the cube they were made for: a new cube, or a new
// depth format, makes them again at the next call, and a cube whose edge changed gets a
// depth buffer of its size.
TEST_F(EnvMapTest, ANewCubeOrDepthFormatDropsTheTargetsMadeForTheOldOne)
{
    drawOnce();
    ASSERT_TRUE(envMap->faceTarget(0));
    ZRender::CRenderCubeTexture other;
    ASSERT_TRUE(other);
    other->setEdge(32);
    ASSERT_EQ(other->setLevels(1), ZUtils::kSuccess);
    EXPECT_EQ(envMap->setTarget(other.get()), ZUtils::kSuccess);
    EXPECT_FALSE(envMap->faceTarget(0));
    EXPECT_FALSE(envMap->depthBuffer());
    drawOnce();
    ASSERT_TRUE(envMap->depthBuffer());
    int32_t width = 0, height = 0;
    envMap->depthBuffer()->getExtent(width, height);
    EXPECT_EQ(width, 32);

    Ptr<ZImageTools::PixelFormat> format(ZImageTools::kFormatD32F);
    ASSERT_TRUE(format);
    ASSERT_EQ(envMap->setFormat(format.get()), ZUtils::kSuccess);
    EXPECT_FALSE(envMap->depthBuffer());
    EXPECT_FALSE(envMap->faceTarget(1));
}

// The node is queued once for one user value in a row, and only while its box is seen.
TEST_F(EnvMapTest, IsQueuedOncePerUserValueWhileVisible)
{
    device->setState(ZDraw::StateViewMatrix, 0, ZMath::Matrix4f::identity);
    device->setState(ZDraw::StateProjectionMatrix, 0, ZMath::Matrix4f::identity);
    struct Case {
        int32_t userValue;
        ZUtils::Result expected;
    };
    for (Case c :
         {Case{-1, ZUtils::kFalse}, Case{1, ZUtils::kSuccess}, Case{1, ZUtils::kFalse}, Case{2, ZUtils::kSuccess}}) {
        context->setUserValue(c.userValue);
        EXPECT_EQ(envMap->scheduleRender(context.get(), device.get(), nullptr, nullptr, 0), c.expected) << c.userValue;
    }
    envMap->setBox(ZMath::Box3f{100.0f, 100.0f, 100.0f, 101.0f, 101.0f, 101.0f});
    context->setUserValue(3);
    EXPECT_EQ(envMap->scheduleRender(context.get(), device.get(), nullptr, nullptr, 0), ZUtils::kFalse);
    envMap->setTarget(nullptr);
    context->setUserValue(4);
    EXPECT_EQ(envMap->scheduleRender(context.get(), device.get(), nullptr, nullptr, 0), ZUtils::kFalse);
}

TEST_F(EnvMapTest, TakesOnlyTheParentInputAndKeepsItsStoredFields)
{
    Ptr<ZScene::Node> source;
    EXPECT_EQ(envMap->getInput(ZScene::kAttrWorldMatrix, 1, source.put(), nullptr, nullptr), ZUtils::kFailure);
    EXPECT_EQ(envMap->setInput(ZScene::kAttrWorldMatrix, 1, nullptr, ZScene::kAttrWorldMatrix, 0), ZUtils::kFailure);
    EXPECT_EQ(envMap->setInput(ZScene::kAttrMatrix, 0, nullptr, ZScene::kAttrWorldMatrix, 0), ZUtils::kFailure);

    auto stored = ZUtils::make<ZScenePlus::EnvMapRendererImpl>(nullptr);
    stored->setFrontClip(0.5f);
    stored->setBackClip(80.0f);
    stored->setBox(ZMath::Box3f{-1.0f, -2.0f, -3.0f, 1.0f, 2.0f, 3.0f});
    Ptr<ZImageTools::PixelFormat> format(ZImageTools::kFormatD32F);
    ASSERT_TRUE(format);
    EXPECT_EQ(stored->setFormat(format.get()), ZUtils::kSuccess);
    EXPECT_EQ(stored->setFormat(nullptr), ZUtils::kInvalidData);
    Ptr<ZIO::Persistent> copy = ZIOTest::roundTrip(static_cast<ZIO::Persistent*>(stored.get()), ZIO::CXMLCodec::kCLSID);
    Ptr<ZScene::EnvMapRenderer> back;
    ASSERT_EQ(back.query(copy.get()), ZUtils::kSuccess);
    EXPECT_EQ(back->getFrontClip(), 0.5f);
    EXPECT_EQ(back->getBackClip(), 80.0f);
    ZMath::Box3f box;
    back->getBox(box);
    EXPECT_TRUE(box == ZMath::Box3f(-1.0f, -2.0f, -3.0f, 1.0f, 2.0f, 3.0f));
    Ptr<ZImageTools::PixelFormat> backFormat;
    back->getFormat(backFormat.put());
    ZUtils::UUID formatClass;
    ASSERT_TRUE(backFormat);
    backFormat->getClassId(formatClass);
    EXPECT_EQ(formatClass, ZImageTools::kFormatD32F);

    ZIOTest::expectVersionsRefused(static_cast<ZIO::Persistent*>(stored.get()), {0u, 2u});
}

} // namespace
