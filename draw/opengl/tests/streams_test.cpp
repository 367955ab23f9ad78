// Multi-stream vertex arrays: positions and colours from two arrays, the vertex
// counts of a stream kind, and instancing drawn once per instance.
#include "zdrawopengltest/OpenGLTestSupport.h"

#include <cstring>

#include "ztest/LogRecorder.h"

namespace OpenGLTest {
namespace {

using namespace ZDraw;

// Makes an array with one float field and fills it from `values`. The vertex count follows from
// the data: 18 floats of kFieldVec3f give 18 / 3 = 6 vertices. The division drops a remainder
// while the copy takes every float, so `values` has to hold whole vertices.
ZUtils::Ptr<VertexArray> floats(GLWindowDevice& device, uint32_t type, uint32_t usage, uint32_t usageIndex,
                                const std::vector<float>& values)
{
    ZUtils::Ptr<VertexArray> array;
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and so
    // cannot stand in a function that returns a pointer.
    EXPECT_EQ(device.createVertexArray(kUsageStatic, array.put()), ZUtils::kSuccess);
    array->setComponent(type, usage, usageIndex);
    const uint32_t perVertex = fieldComponentCount(type);
    array->setVertexCount(uint32_t(values.size()) / perVertex);
    uint32_t stride = 0;
    void* data = array->lock(usage, usageIndex, 0, 0, kLockWrite, stride);
    EXPECT_NE(data, nullptr);
    if (data)
        std::memcpy(data, values.data(), values.size() * sizeof(float));
    array->unlock(usage, usageIndex);
    return array;
}

// Turns window pixels into clip coordinates, three floats per vertex to suit kFieldVec3f: x = 0
// becomes -1, x = kWidth / 2 becomes 0 and x = kWidth becomes 1. z passes through unchanged.
std::vector<float> clipPositions(const std::vector<Vertex>& vertices)
{
    std::vector<float> out;
    for (const Vertex& v : vertices)
        out.insert(out.end(), {v.x * 2.0f / kWidth - 1.0f, v.y * 2.0f / kHeight - 1.0f, v.z});
    return out;
}

TEST_F(OpenGLDeviceTest, PositionsAndColoursComeFromTheirOwnStreams)
{
    // clipPositions takes only x, y and z, so the zero colour given here goes nowhere. Green in
    // the frame can come only from the second stream.
    const std::vector<Vertex> square = rectangle(8, 8, 24, 24, 0, {0, 0, 0, 0});
    auto positions = floats(*device, kFieldVec3f, kSemanticPosition, 0, clipPositions(square));
    std::vector<float> green;
    // One four-float colour per position, so both arrays end up with 6 vertices.
    for (size_t i = 0; i < square.size(); ++i)
        green.insert(green.end(), {0.0f, 1.0f, 0.0f, 1.0f});
    auto colours = floats(*device, kFieldVec4f, kSemanticColor, 0, green);

    ZUtils::Ptr<MultiVertexArray> streams;
    ASSERT_EQ(device->createMultiVertexArray(kUsageStatic, streams.put()), ZUtils::kSuccess);
    // Positions go into slot 0 and colours into slot 1. The second argument is the stream kind, 0
    // for both, and getVertexCount below is asked about that kind.
    ASSERT_EQ(streams->setComponent(0, 0, positions.get()), ZUtils::kSuccess);
    ASSERT_EQ(streams->setComponent(1, 0, colours.get()), ZUtils::kSuccess);
    EXPECT_EQ(streams->setComponent(1, 0, colours.get()), ZUtils::kInvalidData) << "a slot is filled once";
    // Each field names the slot it reads from in its third argument: positions from slot 0,
    // colours from slot 1.
    ASSERT_EQ(streams->setField(kSemanticPosition, 0, 0, 0, 0), ZUtils::kSuccess);
    ASSERT_EQ(streams->setField(kSemanticColor, 0, 1, 0, 0), ZUtils::kSuccess);
    uint32_t value = 1, source = 1;
    EXPECT_EQ(streams->getField(kSemanticColor, 0, 1, value, source), ZUtils::kSuccess);
    // No field was set for normals, so the lookup is refused.
    EXPECT_EQ(streams->getField(kSemanticNormal, 0, 1, value, source), ZUtils::kInvalidData);
    EXPECT_EQ(streams->getVertexCount(0), 6u);

    ZUtils::Ptr<Model> model;
    ASSERT_EQ(device->createModel(kUsageStatic, kPrimitiveTriangles, false, streams.get(), model.put()),
              ZUtils::kSuccess);
    ASSERT_EQ(model->allocateIndices(6, 2), ZUtils::kSuccess);
    clear(Vec4f(0, 0, 0, 1));
    ASSERT_EQ(device->drawModel(model.get()), ZUtils::kSuccess);
    Frame expected = cleared(Rgba{0, 0, 0, 255});
    expected.fillRectangle(8, 8, 24, 24, Rgba{0, 255, 0, 255});
    expectFrame(readFrame(), expected);
}

TEST_F(OpenGLDeviceTest, StreamsOfOneKindMustAgreeOnTheirVertexCount)
{
    auto hundred = floats(*device, kFieldFloat, kSemanticFog, 0, std::vector<float>(100));
    auto hundredTwenty = floats(*device, kFieldFloat, kSemanticFog, 0, std::vector<float>(120));
    ZUtils::Ptr<MultiVertexArray> streams;
    ASSERT_EQ(device->createMultiVertexArray(kUsageStatic, streams.put()), ZUtils::kSuccess);
    streams->setComponent(0, 0, hundred.get());
    streams->setComponent(1, 0, hundredTwenty.get());
    ZTest::LogRecorder log;
    // The recorder starts after both setComponent calls, so the logged mismatch comes from asking
    // for the count. The answer is still the 100 of slot 0, not 120.
    EXPECT_EQ(streams->getVertexCount(0), 100u);
    EXPECT_EQ(log.count("All components of the same type of a MultiVertexArray must have the same size"), 1u);
}

// A geometry stream with step rate 5 and an instance stream of texture coordinates:
// five draws of the model, each with its instance's coordinates, counted as one call.
TEST_F(OpenGLDeviceTest, InstancingDrawsTheModelOncePerInstance)
{
    const std::vector<Vertex> square = rectangle(8, 8, 24, 24, 0, {0, 0, 0, 0});
    auto positions = floats(*device, kFieldVec3f, kSemanticPosition, 0, clipPositions(square));
    // Ten floats at two per entry make five instances, from (0, 1) to (8, 9).
    auto instances = floats(*device, kFieldVec2f, kSemanticTexture, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    ZUtils::Ptr<MultiVertexArray> streams;
    ASSERT_EQ(device->createMultiVertexArray(kUsageStatic, streams.put()), ZUtils::kSuccess);
    streams->setComponent(0, 0, positions.get());
    // Kind 2 marks the per-instance slot, where the geometry slots use kind 0.
    streams->setComponent(1, 2, instances.get());
    streams->setField(kSemanticPosition, 0, 0, 0, 0);
    // The field's usage index is 1, which is why the coordinates are looked up on texture unit 1
    // below.
    streams->setField(kSemanticTexture, 1, 1, 0, 0);
    streams->setInstanceStepRate(0, 5);
    ZUtils::Ptr<Model> model;
    ASSERT_EQ(device->createModel(kUsageStatic, kPrimitiveTriangles, false, streams.get(), model.put()),
              ZUtils::kSuccess);
    model->allocateIndices(6, 2);
    device->resetDrawCallCount();
    device->resetPrimitiveCount();
    ASSERT_EQ(device->drawModel(model.get()), ZUtils::kSuccess);
    EXPECT_EQ(device->getDrawCallCount(), 1u);
    EXPECT_EQ(device->getPrimitiveCount(), 5u * 2u);
    // The last instance's coordinates are GL's current ones on unit 1.
    float current[4] = {};
    // GL reports the current coordinates of the active unit, so unit 1 is selected for the query
    // and unit 0 put back afterwards.
    gl.glActiveTexture(GL_TEXTURE1);
    gl.glGetFloatv(GL_CURRENT_TEXTURE_COORDS, current);
    gl.glActiveTexture(GL_TEXTURE0);
    EXPECT_EQ(current[0], 8.0f);
    EXPECT_EQ(current[1], 9.0f);

    // Per-vertex slots that disagree on the instance count draw nothing.
    auto more = floats(*device, kFieldVec3f, kSemanticNormal, 0, std::vector<float>(18));
    // 18 floats make 6 normals, the same vertex count as the positions, so the step rates of 3 and
    // 5 are the only disagreement.
    streams->setComponent(2, 0, more.get());
    streams->setInstanceStepRate(2, 3);
    // Without this reset the one call counted earlier would hide that nothing was drawn.
    device->resetDrawCallCount();
    device->drawModel(model.get());
    EXPECT_EQ(device->getDrawCallCount(), 0u);
}

} // namespace
} // namespace OpenGLTest
