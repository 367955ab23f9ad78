// Multi-stream vertex arrays: streams of this driver's vertex arrays, fields picked out
// of them as per-vertex or per-instance input elements, the vertex counts of each kind
// and the binding of every stream.
#include <string>
#include <vector>

#include "DX10MultiVertexArray.h"
#include "DX10ProgramImpl.h"
#include "DX10TestSupport.h"
#include "zdrawd3dtest/DeviceObjects.h"
#include "ztest/LogRecorder.h"

namespace DX10Test {

namespace {

using namespace ZDraw;

class MultiStreamTest : public DX10SmallDeviceTest {
protected:
    void SetUp() override
    {
        DX10SmallDeviceTest::SetUp();
        ZUtils::Ptr<MultiVertexArray> made;
        ASSERT_EQ(device->createMultiVertexArray(0, made.put()), ZUtils::kSuccess);
        // The member takes its own reference here, because the local pointer drops its one at the
        // end of SetUp.
        multi = static_cast<DX10MultiVertexArray*>(made.get());
    }

    // Makes an array with a single field, so that the stride of a stream is the size of that
    // field.
    ZUtils::Ptr<VertexArray> stream(uint32_t type, uint32_t semantic, uint32_t vertices)
    {
        ZUtils::Ptr<VertexArray> array;
        EXPECT_EQ(device->createVertexArray(kUsageStatic, array.put()), ZUtils::kSuccess);
        EXPECT_EQ(array->setComponent(type, semantic, 0), ZUtils::kSuccess);
        EXPECT_EQ(array->setVertexCount(vertices), ZUtils::kSuccess);
        return array;
    }

    ZUtils::Ptr<DX10MultiVertexArray> multi;
};

TEST_F(MultiStreamTest, SlotsGrowUpToSixteen)
{
    ZUtils::Ptr<VertexArray> positions = stream(kFieldVec3f, kSemanticPosition, 4);
    // Slots run from 0 to 15, so 16 is the first index refused.
    EXPECT_EQ(multi->setComponent(16, 0, positions.get()), ZUtils::kInvalidData);
    // Filling slot 3 grows the array to four slots and leaves 0 to 2 empty.
    ASSERT_EQ(multi->setComponent(3, 0, positions.get()), ZUtils::kSuccess);
    EXPECT_EQ(multi->getComponentCount(), 4u);
    uint32_t kind = 9;
    ZUtils::Ptr<VertexArray> held;
    ZTest::LogRecorder log;
    // Slot 1 lies within the count but holds nothing. Asking for it fails and logs, where a quiet
    // null would look like a valid answer.
    EXPECT_EQ(multi->getComponent(1, kind, held.put()), ZUtils::kFailure);
    EXPECT_EQ(log.count("component 1 isn't valid"), 1u);
    ASSERT_EQ(multi->getComponent(3, kind, held.put()), ZUtils::kSuccess);
    EXPECT_EQ(held.get(), positions.get());
    // The empty slots don't take part in the count, which comes from the one stream that was set.
    EXPECT_EQ(multi->getVertexCount(0), 4u);
}

TEST_F(MultiStreamTest, StreamsOfOneKindMustAgreeOnTheirVertexCount)
{
    ZUtils::Ptr<VertexArray> first = stream(kFieldVec3f, kSemanticPosition, 100);
    ZUtils::Ptr<VertexArray> second = stream(kFieldVec3f, kSemanticNormal, 120);
    ASSERT_EQ(multi->setComponent(0, 0, first.get()), ZUtils::kSuccess);
    // Both streams have kind 0 but differ in length, 100 against 120. Setting them succeeds, and
    // the mismatch only comes out when the streams are bound.
    ASSERT_EQ(multi->setComponent(1, 0, second.get()), ZUtils::kSuccess);
    ZTest::LogRecorder log;
    EXPECT_EQ(multi->bindVertexBuffers(), ZUtils::kFailure);
    EXPECT_EQ(log.count("All components of the same type of a MultiVertexArray must have the same size"), 1u);
    // Streams that disagree leave no usable count, so the bind goes on to report a size of zero
    // and logs twice.
    EXPECT_EQ(log.count("Can't render a vertex array of zero size"), 1u);
}

TEST_F(MultiStreamTest, PerInstanceFieldsMakeInstancedInputAndBindEveryStream)
{
    ZUtils::Ptr<VertexArray> positions = stream(kFieldVec3f, kSemanticPosition, 3);
    ZUtils::Ptr<VertexArray> offsets = stream(kFieldVec4f, kSemanticTexture, 5);
    ZUtils::Ptr<VertexArray> tints = stream(kFieldColor4b, kSemanticColor, 5);
    // The second argument is the kind of stream: 0 advances by vertex, 2 by instance. Counts must
    // agree only within a kind, so 3 vertices go together with 5 instances.
    ASSERT_EQ(multi->setComponent(0, 0, positions.get()), ZUtils::kSuccess);
    ASSERT_EQ(multi->setComponent(1, 2, offsets.get()), ZUtils::kSuccess);
    ASSERT_EQ(multi->setComponent(2, 2, tints.get()), ZUtils::kSuccess);
    // A field must exist in the stream it is picked from, and stream 0 carries positions only.
    EXPECT_EQ(multi->setField(kSemanticNormal, 0, 0, 0, 0), ZUtils::kFailure) << "no normal in stream 0";
    ASSERT_EQ(multi->setField(kSemanticPosition, 0, 0, 0, 0), 1);
    // After the semantic come its index and the stream, then the value and the source index that
    // getField gives back, here 7 and 0.
    ASSERT_EQ(multi->setField(kSemanticTexture, 1, 1, 7, 0), 1);
    ASSERT_EQ(multi->setField(kSemanticColor, 0, 2, 0, 0), 1);
    uint32_t value = 0;
    uint32_t source = 9;
    ASSERT_EQ(multi->getField(kSemanticTexture, 1, 1, value, source), ZUtils::kSuccess);
    EXPECT_EQ(value, 7u);
    EXPECT_EQ(source, 0u);
    // Stream 1 has the texture field under index 1 only, so index 2 finds nothing.
    EXPECT_EQ(multi->getField(kSemanticTexture, 2, 1, value, source), ZUtils::kInvalidData);
    // A new rate for one per-instance stream leaves the other's fields alone.
    ASSERT_EQ(multi->setInstanceStepRate(1, 4), ZUtils::kSuccess);
    EXPECT_TRUE(multi->isInstanced());

    ZUtils::Ptr<DX10ProgramImpl> program = ZDrawD3DTest::shaderOf<DX10ProgramImpl, DX10Program>(*device);
    ASSERT_TRUE(program);
    // The inputs repeat the semantics and indices of the fields set above, because Direct3D checks
    // an input layout against the signature in the compiled vertex shader.
    const char* source10 = "float4 main(float3 p : SV_Position, float4 o : TEXCOORD1, float4 c : COLOR) : "
                           "SV_Position { return float4(p, 1) + o * c; }\n";
    ASSERT_EQ(program->compileString(kVertexStage, source10, "main", 0, nullptr), ZUtils::kSuccess);
    const std::vector<uint8_t>& code = program->group(0)->stage(kVertexStage)->code();
    ID3D10InputLayout* layout = multi->createInputLayout(code.data(), code.size());
    ASSERT_NE(layout, nullptr);
    const std::vector<ZD3D11::InputElementRecord>& elements = ZD3D11::elementsOf(layout);
    // The elements follow the order in which the fields were set.
    ASSERT_EQ(elements.size(), 3u);
    EXPECT_EQ(elements[0].slotClass, D3D11_INPUT_PER_VERTEX_DATA);
    EXPECT_EQ(elements[1].semanticName, "TEXCOORD");
    EXPECT_EQ(elements[1].semanticIndex, 1u);
    EXPECT_EQ(elements[1].inputSlot, 1u);
    EXPECT_EQ(elements[1].slotClass, D3D11_INPUT_PER_INSTANCE_DATA);
    // The new rate of 4 reaches stream 1 alone; stream 2 keeps a rate of 1.
    EXPECT_EQ(elements[1].stepRate, 4u);
    EXPECT_EQ(elements[2].inputSlot, 2u);
    EXPECT_EQ(elements[2].stepRate, 1u);
    // The caller owns the layout it was given and has to release it.
    layout->Release();

    ASSERT_EQ(multi->bindVertexBuffers(), ZUtils::kSuccess);
    const ZD3D11::ContextRecord& calls = record(*device);
    ASSERT_GE(calls.vertexBuffers.size(), 3u);
    // Four floats make 16 bytes, and a colour of four bytes makes 4.
    EXPECT_EQ(calls.vertexBuffers[1].stride, 16u);
    EXPECT_EQ(calls.vertexBuffers[2].stride, 4u);
}

} // namespace

} // namespace DX10Test
