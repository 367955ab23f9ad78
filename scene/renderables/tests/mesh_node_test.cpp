// The mesh node and the shader override: the box of the mesh data list, scheduling
// with the mesh as mesh context (world matrix and overrides around each part), ray
// tests through the mesh datas, the stored form; overrides drawing a wrapped mesh
// data's model with their own shader. And the drawable classes made by class id.
#include <gtest/gtest.h>

#include <cmath>

#include "CodecRoundTrip.h"
#include "MeshImpl.h"
#include "MeshTestSupport.h"
#include "NullDeviceTest.h"
#include "ShaderOverrideMeshDataImpl.h"
#include "SkyBoxImpl.h"
#include "zdrawnull/NullRenderer.h"
#include "zdrawstates/States.h"
#include "zrender/RenderPhases.h"
#include "zscene/Intersection.h"
#include "zscenerenderables/Camera.h"
#include "zscenerenderables/IntersectionMeshData.h"
#include "zscenerenderables/Skeleton.h"
#include "zscenerenderables/SkyBox.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"

namespace {

using RenderablesTest::addQuad;
using RenderablesTest::makeMeshData;
using ZMath::Box3f;
using ZMath::Vec3;
using ZUtils::Ptr;

// Tests that drive a mesh node by hand and through a render context, checking list handling,
// boxes, ray hits, state changes and the stored form. The tests build unit quads that share the
// fixture's shader, put them in the node, and read results back from the node, the device or the
// shader's log. A log entry is written at the begin and at the end of a draw, so log sizes count
// draws in pairs. Drawing goes through the fixture's root, which the context renders. The last
// tests make the classes by class id and check the sky box.
struct MeshNodeTest : RenderablesTest::NodeTest<ZScene::MeshImpl> {
    // Builds a unit square facing along z with its lower corner at (x, 0, z): quad(3, 2) covers x
    // 3 to 4 and y 0 to 1 at depth 2. It is marked intersectable here so that the ray tests can
    // hit it.
    Ptr<ZScene::MeshDataImpl> quad(float x, float z)
    {
        auto data = makeMeshData();
        addQuad(data.get(), x, 0, x + 1, 1, z);
        data->setShader(shader.get());
        data->setIntersectable(true);
        return data;
    }
    // Upcasts through IndexedMeshData to the base that the node's list takes. The result is a
    // plain pointer, so the caller's Ptr must outlive its use.
    ZScene::MeshData* of(ZScene::MeshDataImpl* data) { return static_cast<ZScene::IndexedMeshData*>(data); }
};

TEST_F(MeshNodeTest, TheBoxIsTheUnionOfTheMeshDatasAndAnEmptyMeshHasNone)
{
    ZMath::Box3f box;
    ZMath::Matrix4f matrix;
    // With nothing in the list there is no box to report, which counts as a failure; the ray test
    // below on the same empty node gives kFalse, an ordinary miss.
    EXPECT_EQ(node->getBoundingBox(box, matrix), ZUtils::kFailure);
    ZScene::UpdateState state;
    node->update(nullptr, state, 0);
    EXPECT_FALSE(state.hasBox);
    Ptr<ZScene::Intersection> hit;
    EXPECT_EQ(node->intersect(ZMath::Rayf(Vec3<float>(0, 0, 5), Vec3<float>(0, 0, -5)), 1, nullptr, hit.put()),
              ZUtils::kFalse);

    auto a = quad(0, 0);
    auto b = quad(3, 2);
    ASSERT_EQ(node->addMeshData(of(a.get())), ZUtils::kSuccess);
    // Adding the same mesh data again succeeds but leaves a single entry, so three adds give the
    // count of 2 below.
    ASSERT_EQ(node->addMeshData(of(a.get())), ZUtils::kSuccess);
    ASSERT_EQ(node->addMeshData(of(b.get())), ZUtils::kSuccess);
    Ptr<ZUtils::UnknownCollector> list;
    ASSERT_EQ(node->getMeshDatas(list.put()), ZUtils::kSuccess);
    EXPECT_EQ(list->remaining(), 2u) << "one entry per mesh data";
    ASSERT_EQ(node->getBoundingBox(box, matrix), ZUtils::kSuccess);
    // The first quad spans x 0 to 1 at z 0 and the second x 3 to 4 at z 2, so the union runs from
    // (0, 0, 0) to (4, 1, 2).
    EXPECT_EQ(box, Box3f(0, 0, 0, 4, 1, 2));
    node->update(nullptr, state, 0);
    EXPECT_TRUE(state.hasBox);

    ZTest::LogRecorder log;
    EXPECT_EQ(node->addMeshData(nullptr), ZUtils::kInvalidData);
    ASSERT_EQ(node->removeMeshData(of(a.get())), ZUtils::kSuccess);
    // The second removal finds nothing, which also confirms that the repeated add left no hidden
    // second entry.
    EXPECT_EQ(node->removeMeshData(of(a.get())), ZUtils::kInvalidData);
    node->getBoundingBox(box, matrix);
    // The box shrinks once a member leaves: only the quad at x 3, z 2 remains.
    EXPECT_EQ(box, Box3f(3, 0, 2, 4, 1, 2));
    ASSERT_EQ(node->removeAllMeshDatas(), ZUtils::kSuccess);
    EXPECT_EQ(node->getBoundingBox(box, matrix), ZUtils::kFailure);
}

TEST_F(MeshNodeTest, TheFirstMeshDataInTheListAnswersARayThatHitsBoth)
{
    // List order and distance are set against each other: the ray runs from z 5 down to -5 and
    // crosses z 1 before z -1, but the quad at -1 is added first.
    auto far = quad(0, -1);
    auto near = quad(0, 1);
    node->addMeshData(of(far.get()));
    node->addMeshData(of(near.get()));
    Ptr<ZScene::Intersection> hit;
    ASSERT_EQ(
        node->intersect(ZMath::Rayf(Vec3<float>(0.5f, 0.5f, 5), Vec3<float>(0.5f, 0.5f, -5)), 1, nullptr, hit.put()),
        ZUtils::kSuccess);
    Vec3<float> point;
    hit->getCoord(point);
    EXPECT_FLOAT_EQ(point.z, -1.0f) << "the first mesh data answers, though the second is nearer";
    Ptr<ZUtils::Unknown> hitNode;
    hit->getNode(hitNode.put());
    // Pointers to different bases of one object can differ, so the cast goes by way of Mesh to
    // name the Unknown base the hit is compared with.
    EXPECT_EQ(hitNode.get(), static_cast<ZUtils::Unknown*>(static_cast<ZScene::Mesh*>(node.get())));
    // A ray beside the box asks no mesh data.
    Ptr<ZScene::Intersection> miss;
    EXPECT_EQ(node->intersect(ZMath::Rayf(Vec3<float>(5, 5, 5), Vec3<float>(5, 5, -5)), 1, nullptr, miss.put()),
              ZUtils::kFalse);
}

TEST_F(MeshNodeTest, PartsDrawWithTheMeshWorldMatrixAndOverrides)
{
    auto data = quad(0, 0);
    node->addMeshData(of(data.get()));
    auto block = ZTest::create<ZRender::StateBlock>(ZRender::CStateBlock::kCLSID);
    ASSERT_TRUE(block);
    block->disableState(ZDraw::StateDepthWrite, 0);
    node->setOverrides(block.get());
    Ptr<ZRender::StateBlock> held;
    ASSERT_EQ(node->getOverrides(held.put()), ZUtils::kSuccess);
    EXPECT_EQ(held.get(), block.get());

    device->setState(ZDraw::StateWorldMatrix, 0, ZMath::Matrix4f::identity);
    ASSERT_EQ(context->render(root.get()), ZUtils::kSuccess);
    EXPECT_EQ(root->scheduled, ZUtils::kSuccess);
    // One begin and one end: the single part is drawn exactly once.
    EXPECT_EQ(shader->log, (std::vector<std::string>{"begin 262144", "end 262144"}));
    Ptr<ZUtils::UnknownCollector> overrides;
    device->getOverrides(overrides.put());
    // A null list and an empty one both count as no overrides left.
    EXPECT_TRUE(!overrides || overrides->remaining() == 0u) << "every pushed override came off";

    node->setOverrides(nullptr);
    // Clearing with null makes the getter fail, rather than succeed with a null block.
    EXPECT_EQ(node->getOverrides(held.put()), ZUtils::kFailure);
}

TEST_F(MeshNodeTest, TheStoredFormKeepsOverlapsAndReadsVersionOneWithoutOverrides)
{
    node->setOverlaps(true);
    // The same checks run for the XML and the binary codec, so the overlaps flag has to survive
    // both forms.
    for (const ZUtils::UUID& codec : {ZIO::CXMLCodec::kCLSID, ZIO::CBinaryCodec::kCLSID}) {
        auto copy = RenderablesTest::storedCopy<ZScene::MeshImpl>(codec, node.get(), 1);
        ASSERT_TRUE(copy);
        EXPECT_TRUE(copy->getOverlaps());
        Ptr<ZRender::StateBlock> none;
        EXPECT_EQ(copy->getOverrides(none.put()), ZUtils::kFailure);
    }
    RenderablesTest::expectNextVersionRefused(ZIO::CXMLCodec::kCLSID, node.get(), 2);
}

TEST_F(MeshNodeTest, ShaderOverridesDrawTheWrappedModelWithTheirOwnShader)
{
    auto data = quad(0, 0);
    auto other = ZUtils::make<RenderablesTest::RecordingShader>();
    other->phases = {ZRender::kPhaseForeground};
    auto first = ZUtils::make<ZScene::ShaderOverrideMeshDataImpl>(nullptr);
    auto second = ZUtils::make<ZScene::ShaderOverrideMeshDataImpl>(nullptr);

    // A new override is renderable and has no shader: it queues nothing, and leaves
    // the caller's variable alone.
    EXPECT_TRUE(first->isRenderable());
    // A non-null marker that is never dereferenced. Starting from null could not tell an untouched
    // variable from one set to null.
    ZRender::Shader* untouched = reinterpret_cast<ZRender::Shader*>(0x10);
    EXPECT_EQ(first->getShader(&untouched), ZUtils::kSuccess);
    EXPECT_EQ(untouched, reinterpret_cast<ZRender::Shader*>(0x10));

    // Two distinct overrides wrap one mesh data, and only the overrides join the node's list. The
    // wrapped data is never added itself, so its shader's log must stay empty.
    for (auto* override : {first.get(), second.get()}) {
        override->setMeshData(of(data.get()));
        override->setShader(other.get());
        node->addMeshData(override);
    }
    EXPECT_EQ(first->getTriangleCount(), 2u);
    Box3f box;
    first->getBoundingBox(box);
    EXPECT_EQ(box, Box3f(0, 0, 0, 1, 1, 0));
    ASSERT_EQ(context->render(root.get()), ZUtils::kSuccess);
    // Two overrides, each logging a begin and an end, make 4 entries.
    EXPECT_EQ(other->log.size(), 4u) << "both overrides drew in the foreground phase";
    EXPECT_TRUE(shader->log.empty()) << "the wrapped mesh data's own shader is not used";
    Ptr<ZDraw::Model> a, b;
    ASSERT_EQ(first->getDrawModel(device.get(), a.put()), ZUtils::kSuccess);
    ASSERT_EQ(second->getDrawModel(device.get(), b.put()), ZUtils::kSuccess);
    EXPECT_EQ(a.get(), b.get()) << "the wrapped mesh data built its model once";

    Ptr<ZScene::Intersection> hit;
    EXPECT_EQ(first->intersect(ZMath::Rayf(Vec3<float>(0.5f, 0.5f, 1), Vec3<float>(0.5f, 0.5f, -1)), true, nullptr,
                               ZMath::Matrix4f::identity, hit.put()),
              ZUtils::kSuccess);
}

// Each class made through the factory manager (the scene library's registry) answers
// its interfaces.
TEST(RenderableClassesTest, TheDrawableClassesAreMadeByClassId)
{
    auto skeleton = ZTest::create<ZScene::Skeleton>(ZScene::CSkeleton::kCLSID);
    ASSERT_TRUE(skeleton);
    EXPECT_EQ(skeleton->setJointCount(3), ZUtils::kSuccess);
    auto data = ZTest::create<ZScene::IndexedMeshData>(ZScene::CMeshData::kCLSID);
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->isRenderable());
    auto mesh = ZTest::create<ZScene::Mesh>(ZScene::CMesh::kCLSID);
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->addMeshData(data.get()), ZUtils::kSuccess);
    auto override = ZTest::create<ZScene::ShaderOverrideMeshData>(ZScene::CShaderOverrideMeshData::kCLSID);
    ASSERT_TRUE(override);
    auto sky = ZTest::create<ZScene::Mesh>(ZScene::CSkyBox::kCLSID);
    ASSERT_TRUE(sky);
    auto intersection = ZTest::create<ZScene::NonIndexedMeshData>(ZScene::CIntersectionMeshData::kCLSID);
    ASSERT_TRUE(intersection);
    // True straight after creation, with no setIntersectable call such as quad() makes.
    EXPECT_TRUE(intersection->isIntersectable());
    auto camera = ZTest::create<ZScene::Camera>(ZScene::CCamera::kCLSID);
    ASSERT_TRUE(camera);
    EXPECT_FLOAT_EQ(camera->getFrontClip(), 0.3f);
}

} // namespace

namespace {

// Applies and restores the sky's context by hand first, so the device state can be read in
// between, then draws it through the render context.
TEST_F(MeshNodeTest, TheSkyBoxDrawsAroundTheCameraWithItsOwnFarPlaneAndNoFog)
{
    auto sky = ZUtils::make<ZScene::SkyBoxImpl>(nullptr);
    auto data = quad(0, 0);
    // Replaces the unit quad's box with one reaching 500 each way; the far plane expected below is
    // worked out from this box.
    data->setBoundingBox(Box3f(-500, -500, -500, 500, 500, 500));
    ASSERT_EQ(sky->addMeshData(of(data.get())), ZUtils::kSuccess);
    ZScene::UpdateState state;
    sky->update(nullptr, state, 0);
    EXPECT_FALSE(state.hasBox) << "never culled";

    // The context's range of 1 to 100 ends well short of the sky's corners, so it cannot supply
    // the far plane checked below.
    context->setNearClip(1.0f);
    context->setFarClip(100.0f);
    const ZMath::Matrix4f cameraProjection = ZMath::Matrix4f::identity;
    device->setState(ZDraw::StateProjectionMatrix, 0, cameraProjection);
    device->setState(ZDraw::StateFog, 0, true);
    // A camera at (10, 20, 30).
    ZMath::Matrix4f view = ZMath::Matrix4f::identity;
    // The view matrix holds the negated camera position in its last row, which is why the world
    // matrix below must carry +10 and +30.
    view[3] = ZMath::Vec4f(-10, -20, -30, 1);
    device->setState(ZDraw::StateViewMatrix, 0, view);

    ASSERT_EQ(sky->applyContext(context.get(), device.get(), nullptr), ZUtils::kSuccess);
    // Starts as true so that a read that writes nothing cannot pass the check.
    bool fog = true;
    device->getState(ZDraw::StateFog, 0, fog);
    EXPECT_FALSE(fog);
    ZMath::Matrix4f world, projection;
    device->getState(ZDraw::StateWorldMatrix, 0, world);
    EXPECT_EQ(world[3][0], 10.0f) << "centred on the camera";
    EXPECT_EQ(world[3][2], 30.0f);
    device->getState(ZDraw::StateProjectionMatrix, 0, projection);
    // Depth 1 at the far plane: a point ~866 away along the view lies at the far plane.
    const float far = sqrtf(3.0f) * 500.0f;
    // Takes the row vector (0, 0, far, 1) through the projection and divides z by w. The identity
    // set earlier would give 866 / 1, so a depth of 1 shows that the sky put in its own
    // projection.
    float depth = (far * projection[2][2] + projection[3][2]) / (far * projection[2][3] + projection[3][3]);
    EXPECT_NEAR(depth, 1.0f, 1e-3f);

    ASSERT_EQ(sky->restoreContext(context.get(), device.get(), nullptr), ZUtils::kSuccess);
    device->getState(ZDraw::StateFog, 0, fog);
    // The variable still held false from the earlier read, so true here comes from the restored
    // state.
    EXPECT_TRUE(fog);
    device->getState(ZDraw::StateProjectionMatrix, 0, projection);
    EXPECT_EQ(projection[2][2], cameraProjection[2][2]);

    // Drawn through the render context, its part comes out unlit, once.
    root->part = static_cast<ZRender::Renderable*>(sky.get());
    ASSERT_EQ(context->render(root.get()), ZUtils::kSuccess);
    // One begin and one end for the whole test: applying and restoring the context by hand logged
    // no draw.
    EXPECT_EQ(shader->log.size(), 2u);
}

} // namespace
