// The point mesh data on the null device: its answers when fresh, the order of a fill,
// the vertices written into the device array, the model of points, and the sort keys
// and refusals of scheduling.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PointMeshDataImpl.h"
#include "rings/PointMeshData.h"
#include "zdraw/Geometry.h"
#include "zrender/Shader.h"
#include "zscenerenderables/RenderableContext.h"
#include "zscenetest/NullDevice.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "zutils/Implement.h"

namespace {

using ZUtils::Ptr;

// A shader drawing in one phase with the device's standard shader; it keeps a state
// per call and counts what it is asked. With `skip` it takes no part in the phase.
class PhaseShader final : public ZUtils::Implement<ZRender::Shader> {
public:
    ZUtils::Result getPhases(ZRender::RenderContext*, ZDraw::Renderer*, ZUtils::Unknown*,
                             ZUtils::UInt32Collector** out) override
    {
        ZUtils::CUInt32Collector phases;
        // The tests that draw pass this same 9 to render. The shader itself ignores the phase
        // number it is given in beginPhase and endPhase.
        const uint32_t phase = 9;
        phases->add(1, &phase);
        *out = phases.detach();
        return ZUtils::kSuccess;
    }
    ZUtils::Result beginPhase(ZRender::RenderContext*, ZDraw::Renderer* device, ZUtils::Unknown*, uint32_t,
                              ZDraw::Shader** drawShader, ZUtils::Unknown** state, bool&) override
    {
        ++begun;
        // The state is both input and output: it is made only when the caller passes none, so a
        // caller that keeps it between draws leaves statesMade at 1. Any object would do, as only
        // its presence is looked at.
        if (!*state) {
            ++statesMade;
            *state = ZUtils::CUInt32Collector().detach();
        }
        // This comes after the state is made, so a skipped phase still has a state to hand to
        // endPhase, while drawShader is left untouched.
        if (skip)
            return ZUtils::kFalse;
        return device->createShader(ZDraw::StandardShader::kIID, reinterpret_cast<void**>(drawShader));
    }
    ZUtils::Result endPhase(ZRender::RenderContext*, ZDraw::Renderer*, ZUtils::Unknown*, uint32_t,
                            ZUtils::Unknown* state) override
    {
        // Counts only the calls that bring a state back, so a matching count shows that the mesh
        // returned what beginPhase gave it.
        ended += state ? 1 : 0;
        return ZUtils::kSuccess;
    }
    uint32_t getSortKey() override { return 7; }

    bool skip = false;
    int begun = 0;
    int statesMade = 0;
    int ended = 0;
};

// The context a mesh is drawn in: it records the draws it is told of.
class CallContext final : public ZUtils::Implement<ZRender::RenderableContext> {
public:
    ZUtils::Result applyContext(ZRender::RenderContext*, ZDraw::Renderer*, ZUtils::Unknown*) override
    {
        // Appending to one string records the order of the calls as well as their number, which
        // two counters would not.
        events += "apply ";
        return ZUtils::kSuccess;
    }
    ZUtils::Result restoreContext(ZRender::RenderContext*, ZDraw::Renderer*, ZUtils::Unknown*) override
    {
        events += "restore ";
        return ZUtils::kSuccess;
    }
    std::string events;
};

// The tests share one running screen, started before the first and released after the last, while
// each test gets a fresh point mesh of its own.
struct PointMeshTest : testing::Test {
    static void SetUpTestSuite() { running = std::make_unique<ZSceneTest::RunningScreen>(64, 48); }
    static void TearDownTestSuite() { running.reset(); }

    // Three points with a position (index 0) and a texture coordinate at index 2.
    void fill()
    {
        // The order is fixed: open the fill, declare the fields, lock for a number of points,
        // write, apply. A failed ASSERT in this helper leaves only the helper, so the calling test
        // goes on with an unfinished mesh.
        ASSERT_EQ(points->markVerticesChanged(), ZUtils::kSuccess);
        ASSERT_EQ(points->addField(ZScene::kElementVec3f, ZScene::kSemanticPosition, 0), ZUtils::kSuccess);
        ASSERT_EQ(points->addField(ZScene::kElementVec2f, ZScene::kSemanticWeight, 2), ZUtils::kSuccess);
        ASSERT_EQ(points->lockVertices(3), ZUtils::kSuccess);
        for (uint32_t v = 0; v < 3; ++v) {
            // The values differ by point and component so that a misplaced write shows: point 2
            // gets the position (2, 2.5, -2) and the pair (20, 1).
            float f = static_cast<float>(v);
            ASSERT_EQ(points->setVertexVec3f(v, ZScene::kSemanticPosition, 0, {f, f + 0.5f, -f}), ZUtils::kSuccess);
            ASSERT_EQ(points->setVertexVec2f(v, ZScene::kSemanticWeight, 2, {10.0f * f, 1.0f}), ZUtils::kSuccess);
        }
        ASSERT_EQ(points->applyVertexChanges(), ZUtils::kSuccess);
    }

    static inline std::unique_ptr<ZSceneTest::RunningScreen> running;
    Ptr<HV::PointMeshData> points = ZTest::create<HV::PointMeshData>(HV::CPointMeshData::kCLSID);
};

TEST_F(PointMeshTest, FreshMeshIsEmptyAndRefusesWhatItCannotDo)
{
    ASSERT_TRUE(points);
    EXPECT_EQ(points->getTriangleCount(), 0u);
    EXPECT_EQ(points->getFieldCount(), 0u);
    EXPECT_EQ(points->getPointCount(), 0u);
    EXPECT_TRUE(points->isRenderable());
    EXPECT_TRUE(points->isRetainData());
    EXPECT_FALSE(points->isIntersectable());
    ZMath::Box3f box;
    // With no points there is no box to give, which is reported as a failure and not as an empty
    // box.
    EXPECT_EQ(points->getBoundingBox(box), ZUtils::kFailure);
    uint8_t type = 0;
    // kNotImplemented marks operations this kind of mesh does not offer, as opposed to kFailure,
    // which here means that the data or shader has not been supplied yet.
    EXPECT_EQ(points->removeField(0, 0), ZUtils::kNotImplemented);
    EXPECT_EQ(points->findField(0, 0, type), ZUtils::kNotImplemented);
    EXPECT_EQ(points->setSkeleton(nullptr), ZUtils::kNotImplemented);
    ZScene::Intersection* hit = nullptr;
    EXPECT_EQ(points->intersect(ZMath::Rayf(), true, nullptr, ZMath::Matrix4f::identity, &hit),
              ZUtils::kNotImplemented);
    Ptr<ZDraw::Model> model;
    EXPECT_EQ(points->getDrawModel(running->device(), model.put()), ZUtils::kFailure);
    Ptr<ZRender::Shader> shader;
    EXPECT_EQ(points->getShader(shader.put()), ZUtils::kFailure);
}

TEST_F(PointMeshTest, OperationsOutOfOrderAreRefused)
{
    // No fill is open yet, so declaring, locking, writing and applying are each refused.
    EXPECT_EQ(points->addField(ZScene::kElementVec3f, ZScene::kSemanticPosition, 0), ZUtils::kFailure);
    EXPECT_EQ(points->lockVertices(1), ZUtils::kFailure);
    EXPECT_EQ(points->setVertexVec4f(0, 0, 0, ZMath::Vec4f(1, 2, 3, 4)), ZUtils::kFailure);
    EXPECT_EQ(points->applyVertexChanges(), ZUtils::kFailure);
    ASSERT_EQ(points->markVerticesChanged(), ZUtils::kSuccess);
    // A fill that is already open cannot be opened again; it has to be applied first.
    EXPECT_EQ(points->markVerticesChanged(), ZUtils::kFailure);
    // A field that was not declared has nothing locked to write to.
    ASSERT_EQ(points->lockVertices(1), ZUtils::kSuccess);
    EXPECT_EQ(points->setVertexVec2f(0, ZScene::kSemanticTexture, 0, {1, 1}), ZUtils::kFailure);
    // A fill without a single field can still be applied. This closes it, which the fill below
    // needs in order to open its own.
    ASSERT_EQ(points->applyVertexChanges(), ZUtils::kSuccess);
    fill();
    // Applying ended the fill, so the field written a moment ago can no longer be written, nor the
    // fill applied twice.
    EXPECT_EQ(points->setVertexVec3f(0, ZScene::kSemanticPosition, 0, {1, 1, 1}), ZUtils::kFailure);
    EXPECT_EQ(points->applyVertexChanges(), ZUtils::kFailure);
}

TEST_F(PointMeshTest, LockedFieldsSitAtSemanticTimesStridePlusIndex)
{
    // The position lookup is reached through the implementing class, so the cast relies on the
    // class id in the fixture creating exactly that type.
    auto* impl = static_cast<HV::PointMeshDataImpl*>(points.get());
    ASSERT_EQ(points->markVerticesChanged(), ZUtils::kSuccess);
    // With nothing declared the stride is 1, so semantic 1 at index 0 sits at 1 * 1 + 0 = 1. Once
    // index 2 is in use the stride is 3, and semantic 1 at index 2 sits at 1 * 3 + 2 = 5.
    EXPECT_EQ(impl->lockedFieldPosition(1, 0), 1u);
    ASSERT_EQ(points->addField(ZScene::kElementVec3f, ZScene::kSemanticPosition, 0), ZUtils::kSuccess);
    ASSERT_EQ(points->addField(ZScene::kElementVec2f, ZScene::kSemanticWeight, 2), ZUtils::kSuccess);
    EXPECT_EQ(impl->lockedFieldPosition(1, 2), 5u);
}

TEST_F(PointMeshTest, FillWritesTheDeviceArrayAndBuildsAModelOfPoints)
{
    fill();
    EXPECT_EQ(points->getFieldCount(), 2u);
    EXPECT_EQ(points->getPointCount(), 3u);
    uint8_t type = 0, semantic = 0, index = 0;
    // Fields are numbered in the order they were declared, so 1 is the two-component field added
    // second.
    ASSERT_EQ(points->getField(1, type, semantic, index), ZUtils::kSuccess);
    EXPECT_EQ(type, ZScene::kElementVec2f);
    EXPECT_EQ(semantic, ZScene::kSemanticWeight);
    EXPECT_EQ(index, 2);

    Ptr<ZDraw::Model> model;
    ASSERT_EQ(points->getDrawModel(running->device(), model.put()), ZUtils::kSuccess);
    EXPECT_EQ(model->getPrimitiveType(), static_cast<uint32_t>(ZDraw::kPrimitivePoints));
    EXPECT_FALSE(model->isIndexed());
    // The model is not indexed, yet its index count is the number of points to draw.
    EXPECT_EQ(model->getIndexCount(), 3u);

    Ptr<ZDraw::VertexArray> array;
    ASSERT_EQ(points->getDrawVertexArray(running->device(), array.put()), ZUtils::kSuccess);
    uint32_t stride = 0;
    // The lock reports the stride in bytes, hence the byte pointer: point 2 starts two strides in,
    // and its three floats are those that fill() wrote for f = 2.
    auto* positions = static_cast<const uint8_t*>(array->lock(ZScene::kSemanticPosition, 0, 0, 0, 0, stride));
    ASSERT_TRUE(positions);
    const auto* third = reinterpret_cast<const float*>(positions + 2 * stride);
    EXPECT_EQ(third[0], 2.0f);
    EXPECT_EQ(third[1], 2.5f);
    EXPECT_EQ(third[2], -2.0f);
    array->unlock(ZScene::kSemanticPosition, 0);
    // This lock sets the stride anew, so the one from the positions must not be used for this
    // field. Point 1 holds 10 * 1 = 10 in its first component.
    auto* weights = static_cast<const uint8_t*>(array->lock(ZScene::kSemanticWeight, 2, 0, 0, 0, stride));
    ASSERT_TRUE(weights);
    EXPECT_EQ(reinterpret_cast<const float*>(weights + stride)[0], 10.0f);
    array->unlock(ZScene::kSemanticWeight, 2);

    // A new fill starts over with a new array: the fields are declared again.
    ASSERT_EQ(points->markVerticesChanged(), ZUtils::kSuccess);
    EXPECT_EQ(points->getFieldCount(), 0u);
    // Opening a fill also withdraws the model handed out before, so a caller has to ask again
    // after the next apply.
    EXPECT_EQ(points->getDrawModel(running->device(), model.put()), ZUtils::kFailure);
}

TEST_F(PointMeshTest, SchedulingNeedsAModelAShaderAndAMeshContext)
{
    // The conditions are met one at a time. Without a model, and then with a model but no shader,
    // there is simply nothing to schedule, which is kFalse and not an error.
    EXPECT_EQ(points->scheduleRender(nullptr, running->device(), nullptr, nullptr, 0), ZUtils::kFalse);
    fill();
    EXPECT_EQ(points->scheduleRender(nullptr, running->device(), nullptr, nullptr, 0), ZUtils::kFalse);
    ASSERT_EQ(points->setShader(ZUtils::make<PhaseShader>().get()), ZUtils::kSuccess);
    ZTest::LogRecorder log;
    // Model and shader are present now, so the missing context is what fails, and it is logged
    // once.
    EXPECT_EQ(points->scheduleRender(nullptr, running->device(), nullptr, nullptr, 0), ZUtils::kFailure);
    EXPECT_EQ(log.count("No MeshContext provided to MeshData::scheduleRender"), 1u);
    // Turned off, the mesh answers kFalse even though it still has its model and shader.
    ASSERT_EQ(points->setRenderable(false), ZUtils::kSuccess);
    EXPECT_EQ(points->scheduleRender(nullptr, running->device(), nullptr, points.get(), 0), ZUtils::kFalse);
}

TEST_F(PointMeshTest, DrawingKeepsTheShadersStatePerCallAndToldTheContext)
{
    fill();
    auto shader = ZUtils::make<PhaseShader>();
    ASSERT_EQ(points->setShader(shader.get()), ZUtils::kSuccess);
    auto context = ZUtils::make<CallContext>();
    ZDraw::Renderer* device = running->device();
    ZTest::LogRecorder log;
    // Both draws use the same context, so the state made in the first is found again in the
    // second: two phases begun, one state made. The context is applied and restored around each
    // draw, not once for both.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(points->render(nullptr, device, nullptr, 9, context.get()), ZUtils::kSuccess);
    EXPECT_EQ(context->events, "apply restore apply restore ");
    EXPECT_EQ(shader->begun, 2);
    EXPECT_EQ(shader->statesMade, 1);
    EXPECT_EQ(shader->ended, 2);
    EXPECT_EQ(log.count("Model lost"), 0u);

    // A phase the shader takes no part in is ended at once.
    shader->skip = true;
    // The third ended phase shows that a begin answering kFalse is still paired with an end that
    // carries the kept state.
    EXPECT_EQ(points->render(nullptr, device, nullptr, 9, context.get()), ZUtils::kFalse);
    EXPECT_EQ(shader->ended, 3);
    // While a fill is open nothing draws.
    shader->skip = false;
    ASSERT_EQ(points->markVerticesChanged(), ZUtils::kSuccess);
    // The shader takes part again here, so the failure comes from the open fill, which leaves no
    // model to draw.
    EXPECT_EQ(points->render(nullptr, device, nullptr, 9, context.get()), ZUtils::kFailure);
}

// The key passed in is 0xAB1234: its low 16 bits, 0x1234, come through in each case, while the
// byte 0xAB is replaced by one made from the depth. Depths outside the clips are held to the ends,
// 0xFF in front of the near clip and 0 beyond the far one.
TEST(PointMeshDepthKey, DepthByteBetweenTheClips)
{
    struct Case {
        float z;
        uint32_t expected;
    } cases[] = {
        {0.5f, 0xFF0000u | 0x1234u},                 // in front of the near clip
        {100.0f, 0x1234u},                           // at the far clip
        {150.0f, 0x1234u},                           // beyond it
        {1.0f, ((65535u & 0xFFu) << 16) | 0x1234u},  // at the near clip
        {50.5f, ((32767u & 0xFFu) << 16) | 0x1234u}, // half way
    };
    for (const Case& c : cases)
        EXPECT_EQ(HV::depthSortKey(c.z, 1.0f, 100.0f, 0xAB1234u), c.expected) << c.z;
}

} // namespace
