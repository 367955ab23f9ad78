// The environment-map renderer on the null device: the six face views from the node's
// position with their mirrored 90° projection and clip planes, once per user value and
// only when visible, the targets made again after a device reset, double-buffered cubes,
// the states given back, and the stored form.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "CodecRoundTrip.h"
#include "EnvMapRendererImpl.h"
#include "EnvMapTestSupport.h"
#include "NullDeviceTest.h"
#include "zimagetools/ImageTools.h"
#include "zscene/Transform.h"
#include "ztest/TestSupport.h"

namespace {

using ZMath::Vec3;
using ZMath::Vec4f;
using ZUtils::Ptr;

// Absolute tolerance for projected coordinates, which go through two matrices and a division by w
// before they are compared.
constexpr float kTolerance = 1e-4f;
// Edge of the cube in pixels. The faces and the depth buffer are expected to take this size and
// not the 64 by 48 of the outer target.
constexpr uint16_t kEdge = 16;

// Each test gets a cube, a transform that supplies the node's world matrix, and a group holding
// the node and then the probe. The tests judge the node by the records the probe gathers: one for
// the outer view and one for each face drawn.
struct EnvMapTest : RenderablesTest::NullDeviceTest {
    EnvMapTest() : NullDeviceTest(64, 48) {}

    void SetUp() override
    {
        // A fatal assertion leaves only the function it stands in, so a failed base setup has to
        // be caught here before the context and the cube are used.
        ASSERT_NO_FATAL_FAILURE(NullDeviceTest::SetUp());
        ASSERT_TRUE(cube);
        // The outer near clip of 0.1 differs from the node's own front clip of 0.3, so a face that
        // wrongly took the outer value would show. The outer far clip of 5000 is what a face takes
        // when the node's back clip is not usable.
        context->setNearClip(0.1f);
        context->setFarClip(5000.0f);
        cube->setEdge(kEdge);
        ASSERT_EQ(cube->setLevels(1), ZUtils::kSuccess);

        place = ZTest::create<ZScene::Transform>(ZScene::CTransform::kCLSID);
        ASSERT_TRUE(place);
        moveTo(Vec3<float>(0.25f, -0.25f, 0.5f));
        envMap = ZUtils::make<ZScene::EnvMapRendererImpl>(nullptr);
        envMap->setTarget(cube.get());
        // A box 0.2 units wide around the node. It decides whether the node is visible, and it is
        // small enough that moving the node to x = 10 takes it out of view.
        envMap->setBox(ZMath::Box3f{-0.1f, -0.1f, -0.1f, 0.1f, 0.1f, 0.1f});
        // The node gets its place through this link to the transform's world matrix, so the tests
        // move the transform and not the node.
        envMap->setInput(ZScene::kAttrWorldMatrix, 0, place.get(), ZScene::kAttrWorldMatrix, 0);
        group = ZUtils::make<RenderablesTest::Group>();
        probe = ZUtils::make<RenderablesTest::Probe>();
        ASSERT_EQ(group->addNode(envMap.get()), ZUtils::kSuccess);
        ASSERT_EQ(group->addNode(probe.get()), ZUtils::kSuccess);
    }
    void TearDown() override
    {
        // Lets go of the group before the base class tears down. The other members live until the
        // fixture itself is destroyed.
        group = nullptr;
        NullDeviceTest::TearDown();
    }
    // No scene update runs in these tests, so the transform is updated by hand after each move;
    // its world matrix is what the node's input reads.
    void moveTo(const Vec3<float>& position)
    {
        place->setPosition(position);
        ZScene::UpdateState state;
        place->update(nullptr, state, 0);
    }
    // One outer frame with the given user value; the records it added.
    std::vector<RenderablesTest::ViewRecord> frame(int32_t userValue)
    {
        // The probe keeps its records across frames, so the size before rendering marks where this
        // frame's records begin.
        const size_t before = probe->records.size();
        // The node draws its faces once per user value. A caller passes a new value to get them
        // drawn and repeats one to see them skipped.
        context->setUserValue(userValue);
        context->resetQueuedCount();
        EXPECT_EQ(context->render(static_cast<ZRender::Renderable*>(group.get())), ZUtils::kSuccess);
        return {probe->records.begin() + static_cast<std::ptrdiff_t>(before), probe->records.end()};
    }

    ZRender::CRenderCubeTexture cube;
    Ptr<ZScene::Transform> place;
    Ptr<ZScene::EnvMapRendererImpl> envMap;
    Ptr<RenderablesTest::Group> group;
    Ptr<RenderablesTest::Probe> probe;
};

// Where a world point lands under a face's view and projection (after the division by w).
Vec3<float> project(const RenderablesTest::ViewRecord& face, const Vec3<float>& point)
{
    // Points are row vectors, multiplied from the left: first the view, then the projection.
    // Swapping the factors would give a different result.
    Vec4f clip = Vec4f(point, 1.0f) * face.view * face.projection;
    return Vec3<float>(clip.x / clip.w, clip.y / clip.w, clip.z / clip.w);
}

// The class id of the pixel format the node gives for its depth buffer.
ZUtils::UUID depthFormatOf(ZScene::EnvMapRenderer* node)
{
    Ptr<ZImageTools::PixelFormat> format;
    ZUtils::UUID formatClass;
    EXPECT_EQ(node->getFormat(format.put()), ZUtils::kSuccess);
    if (format)
        format->getClassId(formatClass);
    // When no format came back, the id keeps the value it was constructed with and the null
    // pointer is not followed.
    return formatClass;
}

TEST_F(EnvMapTest, SixFacesLookAlongTheAxesFromTheNodeThroughAMirroredRightAngle)
{
    const std::vector<RenderablesTest::ViewRecord> records = frame(1);
    // The outer scheduling, then the six faces (the node does not draw itself again).
    ASSERT_EQ(records.size(), 7u);
    // The outer view keeps front face 0, while the mirrored faces below report 1.
    EXPECT_EQ(records[0].frontFace, 0u);
    const Vec3<float> centre(0.25f, -0.25f, 0.5f);
    // View directions in face order, with opposite directions next to each other. The choice of a
    // sideways axis below relies on this order.
    const Vec3<float> looks[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    // Plain addresses are enough to count distinct targets, because the records hold references
    // and no address can be used again while they live.
    std::set<ZDraw::RenderTarget*> targets;
    for (uint32_t face = 0; face < 6; ++face) {
        const RenderablesTest::ViewRecord& record = records[face + 1];
        SCOPED_TRACE(face);
        EXPECT_EQ(record.userValue, 1);
        EXPECT_EQ(record.width, kEdge);
        EXPECT_EQ(record.height, kEdge);
        EXPECT_EQ(record.frontFace, 1u) << "the mirrored projection turns the winding";
        // This is the node's default front clip, not the outer near clip of 0.1.
        EXPECT_FLOAT_EQ(record.nearClip, 0.3f);
        EXPECT_FLOAT_EQ(record.farClip, 5000.0f) << "back clip 0 takes the outer far clip";
        // Exact comparison works because the expected matrix comes from the node's own function
        // with the same centre. The projection checks below test that the matrix really looks the
        // right way.
        EXPECT_TRUE(record.view == ZScene::EnvMapRendererImpl::faceView(face, centre));
        ASSERT_TRUE(record.target);
        targets.insert(record.target.get());
        // Straight ahead lands in the middle, at depth 0 on the near plane and 1 on the far.
        Vec3<float> ahead = project(record, centre + looks[face] * 2.0f);
        EXPECT_NEAR(ahead.x, 0.0f, kTolerance);
        EXPECT_NEAR(ahead.y, 0.0f, kTolerance);
        EXPECT_NEAR(project(record, centre + looks[face] * 0.3f).z, 0.0f, kTolerance);
        EXPECT_NEAR(project(record, centre + looks[face] * 5000.0f).z, 1.0f, kTolerance);
        // A right angle: the face edges lie at 45° from the view direction.
        const Vec3<float> sideways = looks[(face + 2) % 6];
        // Two units ahead and two sideways is 45 degrees. Which screen axis the point moves along,
        // and to which side, depends on the face, so the larger absolute coordinate is compared
        // with 1.
        Vec3<float> edge = project(record, centre + looks[face] * 2.0f + sideways * 2.0f);
        EXPECT_NEAR(std::fmax(std::fabs(edge.x), std::fabs(edge.y)), 1.0f, kTolerance);
        // Behind the camera w is negative. With near 0.3 and far 5000, a point 2 units back
        // divides to a depth of about 1 + 0.3 / 2 = 1.15, beyond the far plane.
        EXPECT_GE(project(record, centre - looks[face] * 2.0f).z, 1.0f) << "behind the face camera: culled";
    }
    EXPECT_EQ(targets.size(), 6u) << "each face has a target of its own";
    EXPECT_TRUE(envMap->depthBuffer());
    int32_t width = 0, height = 0;
    // The node has one depth buffer for its faces, unlike the colour targets, and it must match
    // the edge of the cube.
    ASSERT_EQ(envMap->depthBuffer()->getExtent(width, height), ZUtils::kSuccess);
    EXPECT_EQ(width, kEdge);
}

TEST_F(EnvMapTest, TheFarPlaneIsTheBackClipUnlessItIsZeroOrNearerThanTheFront)
{
    struct Case {
        float front, back, expectedFar;
    };
    int32_t mark = 10;
    // A back clip of 0 and one of 0.5 behind a front clip of 1 both fall back to the outer 5000;
    // 40 lies beyond the front clip of 0.5 and is used as it is.
    for (Case c : {Case{0.3f, 0.0f, 5000.0f}, Case{1.0f, 0.5f, 5000.0f}, Case{0.5f, 40.0f, 40.0f}}) {
        envMap->setFrontClip(c.front);
        envMap->setBackClip(c.back);
        // Each case needs a fresh user value. With a repeated one the faces would be skipped and
        // there would be no records[1] to look at.
        const auto records = frame(++mark);
        ASSERT_EQ(records.size(), 7u);
        EXPECT_FLOAT_EQ(records[1].nearClip, c.front);
        EXPECT_FLOAT_EQ(records[1].farClip, c.expectedFar) << c.front << " " << c.back;
    }
}

TEST_F(EnvMapTest, FacesAreDrawnOncePerUserValueAndOnlyWhileTheBoxIsVisible)
{
    EXPECT_EQ(frame(1).size(), 7u);
    EXPECT_EQ(frame(1).size(), 1u) << "the same user value draws no faces";
    EXPECT_EQ(frame(2).size(), 7u);

    moveTo(Vec3<float>(10.0f, 0.0f, 0.5f));
    EXPECT_EQ(frame(3).size(), 1u) << "out of view";
    moveTo(Vec3<float>(0.0f, 0.0f, 0.5f));
    EXPECT_EQ(frame(3).size(), 7u) << "a value whose drawing was skipped is drawn when visible";

    auto lone = ZUtils::make<ZScene::EnvMapRendererImpl>(nullptr);
    // Called directly and not through the context, so that the node's own result can be checked.
    EXPECT_EQ(lone->scheduleRender(context.get(), device.get(), nullptr, nullptr, 0), ZUtils::kFailure) << "no target";
}

TEST_F(EnvMapTest, TheDeviceStatesAndTargetAreGivenBackAfterTheFaces)
{
    ZMath::Matrix4f view = ZMath::Matrix4f::identity;
    // The view must differ from identity, or a node that merely reset the matrix would pass for
    // one that restored it.
    view[0].x = 0.5f;
    const ZDraw::Vec4f clear(0.25f, 0.5f, 0.75f, 1.0f);
    device->setState(ZDraw::StateViewMatrix, 0, view);
    device->setState(ZDraw::StateClearColor, 0, clear);
    // Remembers the target bound before the frame; the same one has to be bound after the faces
    // were drawn into theirs.
    Ptr<ZDraw::RenderTarget> bound;
    device->getRenderTarget(bound.put());
    // The node queues itself and draws when the context reaches it; the probe, scheduled
    // after it, sees what the outer view sees again.
    ASSERT_EQ(frame(1).size(), 7u);
    ZMath::Matrix4f afterView;
    ZDraw::Vec4f afterClear;
    device->getState(ZDraw::StateViewMatrix, 0, afterView);
    device->getState(ZDraw::StateClearColor, 0, afterClear);
    EXPECT_TRUE(afterView == view);
    EXPECT_EQ(afterClear, clear);
    EXPECT_EQ(device->getFrontFace(), 0u);
    Ptr<ZDraw::RenderTarget> after;
    device->getRenderTarget(after.put());
    EXPECT_EQ(after.get(), bound.get());
    // Again, now that the inner context has drawn once (its target was the last face).
    ASSERT_EQ(frame(2).size(), 7u);
    device->getRenderTarget(after.put());
    EXPECT_EQ(after.get(), bound.get());
}

TEST_F(EnvMapTest, ADeviceResetDropsTheTargetsAndTheNextDrawingMakesThemAgain)
{
    frame(1);
    // Holding a reference keeps the old target alive over the reset, so the new one cannot get the
    // same address and the comparison below means something.
    Ptr<ZRender::RenderTarget> before(envMap->faceTarget(0));
    ASSERT_TRUE(before && envMap->depthBuffer());
    ASSERT_EQ(RenderablesTest::sendDeviceReset(device.get()), ZUtils::kSuccess);
    EXPECT_FALSE(envMap->depthBuffer());
    for (uint32_t face = 0; face < 6; ++face)
        EXPECT_FALSE(envMap->faceTarget(face));

    // The user value is a new one, so the faces are due again and the dropped targets have to be
    // made on the way.
    const auto records = frame(2);
    ASSERT_EQ(records.size(), 7u);
    EXPECT_TRUE(envMap->depthBuffer());
    ASSERT_TRUE(envMap->faceTarget(0));
    EXPECT_NE(envMap->faceTarget(0), before.get());
    EXPECT_TRUE(records[1].view == ZScene::EnvMapRendererImpl::faceView(0, Vec3<float>(0.25f, -0.25f, 0.5f)));
}

TEST_F(EnvMapTest, ADoubleBufferedCubeSwapsOncePerDrawing)
{
    cube->setDoubleBuffered(true);
    Ptr<ZDraw::Sampler> sampler;
    // The sampler is fetched once and asked again after each frame, so a swap has to show through
    // a sampler that a user already holds.
    ASSERT_EQ(cube->getDrawTexture(device.get(), context.get(), sampler.put()), ZUtils::kSuccess);
    // The reference is released on return; the address is only compared, not followed.
    auto shown = [&] {
        Ptr<ZDraw::TextureBase> texture;
        sampler->getTexture(texture.put());
        return texture.get();
    };
    ZDraw::TextureBase* first = shown();
    frame(1);
    ZDraw::TextureBase* second = shown();
    EXPECT_NE(second, first);
    frame(1);
    EXPECT_EQ(shown(), second) << "no drawing, no swap";
    frame(2);
    // Two buffers take turns: value 1 shows the second, repeating it changes nothing, and value 2
    // shows the first again.
    EXPECT_EQ(shown(), first);
}

TEST_F(EnvMapTest, TheStoredFormKeepsClipsFormatBoxAndTarget)
{
    // Both clips differ from the defaults of 0.3 and 0, so a field lost in storing would be
    // noticed in the copy.
    envMap->setFrontClip(0.5f);
    envMap->setBackClip(250.0f);
    Ptr<ZImageTools::PixelFormat> depthStencil(ZImageTools::kFormatD24S8);
    ASSERT_TRUE(depthStencil);
    envMap->setFormat(depthStencil.get());
    for (const ZUtils::UUID& codec : {ZIO::CXMLCodec::kCLSID, ZIO::CBinaryCodec::kCLSID}) {
        const std::string bytes = RenderablesTest::writeFields(
            codec, [&](ZIO::Codec* c) { return RenderablesTest::persistGrouped(c, envMap.get(), 1); });
        ASSERT_FALSE(bytes.empty());
        auto copy = ZUtils::make<ZScene::EnvMapRendererImpl>(nullptr);
        ASSERT_EQ(RenderablesTest::readFields(
                      codec, bytes, [&](ZIO::Codec* c) { return RenderablesTest::persistGrouped(c, copy.get(), 1); }),
                  ZUtils::kSuccess);
        EXPECT_EQ(copy->getFrontClip(), 0.5f);
        EXPECT_EQ(copy->getBackClip(), 250.0f);
        ZMath::Box3f box;
        copy->getBox(box);
        // 0.1 has no exact binary form, so this exact comparison also requires the XML text to
        // carry enough digits to give the same float back.
        EXPECT_TRUE(box == (ZMath::Box3f{-0.1f, -0.1f, -0.1f, 0.1f, 0.1f, 0.1f}));
        EXPECT_EQ(depthFormatOf(copy.get()), ZImageTools::kFormatD24S8);
        Ptr<ZRender::RenderCubeTexture> target;
        copy->getTarget(target.put());
        ASSERT_TRUE(target);
        // The target is stored along with the node: the copy starts without one and gets a cube of
        // the same edge.
        EXPECT_EQ(target->getEdge(), kEdge);
        // Only version 1 of the stored form is read here; version 2 must fail and not be taken for
        // it.
        EXPECT_EQ(RenderablesTest::readFields(codec, bytes, [&](ZIO::Codec* c) { return copy->persist(c, 2); }),
                  ZUtils::kFailure);
    }
}

TEST_F(EnvMapTest, MadeByClassIdWithTheDefaultsAndNotCloneable)
{
    auto made = ZTest::create<ZScene::EnvMapRenderer>(ZScene::CEnvMapRenderer::kCLSID);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->getFrontClip(), 0.3f);
    EXPECT_EQ(made->getBackClip(), 0.0f);
    EXPECT_EQ(depthFormatOf(made.get()), ZImageTools::kFormatD16);
    Ptr<ZScene::Cloneable> cloneable;
    // The node does offer the cloning interface, so a successful query does not mean that a copy
    // can be made; the caller has to check the result of clone.
    ASSERT_EQ(cloneable.query(made.get()), ZUtils::kSuccess);
    Ptr<ZUtils::Unknown> copy;
    EXPECT_EQ(cloneable->clone(nullptr, copy.put()), ZUtils::kNotImplemented);
}

} // namespace
