// Multi-stream vertex arrays and the input assembly: streams and fields, per-instance
// data in input layouts and instanced draws, the size validation, bindings that are
// not set again, and buffers that leave the bindings when they are released.
#include <string>

#include "DX11Errors.h"
#include "DX11Model.h"
#include "DX11MultiVertexArray.h"
#include "DX11TestSupport.h"
#include "DX11VertexArray.h"
#include "zdrawstates/States.h"

namespace DX11Test {
namespace {

using namespace ZDraw;

// Semantic numbers in the form setComponent and setField take them; in an input layout 9 becomes
// the name TEXCOORD.
constexpr uint32_t kTexcoord = 9;
constexpr uint32_t kColour = 6;

// Raised errors are logged with their code before the text.
bool endsWith(const std::string& text, const std::string& end)
{
    // The length is compared first because sizes are unsigned: with a shorter text the subtraction
    // would wrap round and compare would throw.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Each test gets a new device and an empty multi-stream array, so counts of binding calls start
// afresh. The tests fill the streams from makeArray and then look at the created input layout, the
// recorded context calls or the logged messages.
class DX11MultiStreamTest : public DX11Test {
protected:
    void SetUp() override
    {
        device = initDevice();
        ASSERT_EQ(device->createMultiVertexArray(0, streams.put()), ZUtils::kSuccess);
    }

    // A static array of positions and colours, or of two texture coordinates.
    ZUtils::Ptr<VertexArray> makeArray(bool positions, uint32_t vertices)
    {
        ZUtils::Ptr<VertexArray> array;
        EXPECT_EQ(device->createVertexArray(0, array.put()), ZUtils::kSuccess);
        if (positions) {
            // These two components make a vertex of 16 bytes, the stride the first test expects
            // for stream 0.
            array->setComponent(2, kSemanticPosition, 0);
            array->setComponent(6, kColour, 0);
        } else {
            // The first coordinate takes 8 bytes, so the second, of four floats, starts at byte 8
            // and the stride is 24.
            array->setComponent(1, kTexcoord, 0);
            array->setComponent(3, kTexcoord, 1);
        }
        // Comes after the components, which decide how many bytes one vertex takes.
        EXPECT_EQ(array->setVertexCount(vertices), ZUtils::kSuccess);
        return array;
    }

    // Declared before streams and so destroyed after it: members go in reverse order, and this
    // reference to the device outlasts the one to the array.
    ZUtils::Ptr<DX11RendererImpl> device;
    ZUtils::Ptr<MultiVertexArray> streams;
};

TEST_F(DX11MultiStreamTest, PerInstanceStreamsGiveTheLayoutAndTheInstanceCount)
{
    ZUtils::Ptr<VertexArray> shape = makeArray(true, 40);
    ZUtils::Ptr<VertexArray> instances = makeArray(false, 16);
    ASSERT_EQ(streams->setComponent(0, 0, shape.get()), ZUtils::kSuccess);
    ASSERT_EQ(streams->setComponent(3, DX11MultiVertexArray::kInstanceStream, instances.get()), ZUtils::kSuccess);
    // Slots count up to the highest one in use: 0 and 3 are set, 1 and 2 stay empty, and the
    // result is 4.
    EXPECT_EQ(streams->getComponentCount(), 4u);
    EXPECT_EQ(streams->setField(kSemanticPosition, 0, 0, 7, 0), 1);
    // Texture coordinate 4 of the layout is fed from stream 3, by that array's own texture
    // coordinate 1. The 8 is a value that getField gives back. Both calls return 1, so the result
    // is not a running count of fields.
    EXPECT_EQ(streams->setField(kTexcoord, 4, 3, 8, 1), 1);
    // The component must exist in the stream's array.
    EXPECT_EQ(streams->setField(kColour, 0, 3, 0, 0), ZUtils::kFailure);
    ASSERT_EQ(streams->setInstanceStepRate(3, 2), ZUtils::kSuccess);
    uint32_t value = 0;
    uint32_t component = 0;
    ASSERT_EQ(streams->getField(kTexcoord, 4, 3, value, component), ZUtils::kSuccess);
    EXPECT_EQ(value, 8u);
    EXPECT_EQ(component, 1u);

    auto* own = static_cast<DX11MultiVertexArray*>(streams.get());
    // These bytes are no real shader; the test looks just at the element list passed on with them.
    const uint8_t byteCode[4] = {1, 2, 3, 4};
    ID3D11InputLayout* layout = own->createInputLayout(byteCode, 4);
    ASSERT_NE(layout, nullptr);
    const std::vector<ZD3D11::InputElementRecord>& elements = ZD3D11::elementsOf(layout);
    // Fields decide what enters the layout, not components: the two arrays have four components,
    // but setField named two.
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(elements[0].semanticName, "SV_Position");
    EXPECT_EQ(elements[0].inputSlot, 0u);
    EXPECT_EQ(elements[0].slotClass, D3D11_INPUT_PER_VERTEX_DATA);
    // Direct3D 11 requires a step rate of 0 for per-vertex elements.
    EXPECT_EQ(elements[0].stepRate, 0u);
    EXPECT_EQ(elements[1].semanticName, "TEXCOORD");
    EXPECT_EQ(elements[1].semanticIndex, 4u);
    EXPECT_EQ(elements[1].format, DXGI_FORMAT_R32G32B32A32_FLOAT);
    EXPECT_EQ(elements[1].inputSlot, 3u);
    EXPECT_EQ(elements[1].offset, 8u);
    EXPECT_EQ(elements[1].slotClass, D3D11_INPUT_PER_INSTANCE_DATA);
    EXPECT_EQ(elements[1].stepRate, 2u);
    // createInputLayout leaves a reference with the caller, so the test releases it.
    layout->Release();

    // 16 instances whatever InstanceCount says; the streams are bound at their slots.
    ZUtils::Ptr<Model> model;
    ASSERT_EQ(device->createModel(0, kPrimitiveTriangles, true, streams.get(), model.put()), ZUtils::kSuccess);
    ASSERT_EQ(model->allocateIndices(60, 2), ZUtils::kSuccess);
    device->setState(StateInstanceCount, 0, int32_t{4});
    device->resetPrimitiveCount();
    ASSERT_EQ(static_cast<DX11Model*>(model.get())->drawModel(), ZUtils::kSuccess);
    const ZD3D11::ContextRecord& record = contextRecord(*device);
    ASSERT_EQ(record.draws.size(), 1u);
    EXPECT_EQ(record.draws[0].call, "DrawIndexedInstanced");
    // The step rate of 2 doesn't stretch the draw either: 16 vertices in the instance array give
    // 16 instances, not 32.
    EXPECT_EQ(record.draws[0].instances, 16u);
    // 60 indices make 20 triangles, and 16 instances of them make 320 primitives.
    EXPECT_EQ(device->getPrimitiveCount(), 16u * 20u);
    ASSERT_EQ(record.vertexBuffers.size(), 4u);
    EXPECT_EQ(record.vertexBuffers[0].buffer, static_cast<DX11VertexArray*>(shape.get())->vertexBuffer());
    EXPECT_EQ(record.vertexBuffers[0].stride, 16u);
    EXPECT_EQ(record.vertexBuffers[1].buffer, nullptr);
    EXPECT_EQ(record.vertexBuffers[3].buffer, static_cast<DX11VertexArray*>(instances.get())->vertexBuffer());
    EXPECT_EQ(record.vertexBuffers[3].stride, 24u);

    ZUtils::Ptr<MultiVertexArray> back;
    ASSERT_EQ(model->getMultiVertexArray(back.put()), ZUtils::kSuccess);
    EXPECT_EQ(back.get(), streams.get());
    ZUtils::Ptr<VertexArray> single;
    // A model over several streams has no single vertex array to give back, so the call fails
    // rather than returning stream 0.
    EXPECT_EQ(model->getVertexArray(single.put()), ZUtils::kNoInterface);
}

TEST_F(DX11MultiStreamTest, StepRatesBelongToTheirOwnStream)
{
    ZUtils::Ptr<VertexArray> first = makeArray(false, 8);
    ZUtils::Ptr<VertexArray> second = makeArray(true, 8);
    streams->setComponent(0, DX11MultiVertexArray::kInstanceStream, first.get());
    streams->setComponent(1, DX11MultiVertexArray::kInstanceStream, second.get());
    streams->setField(kTexcoord, 0, 0, 0, 0);
    streams->setField(kColour, 0, 1, 0, 0);
    // With 3 and 5, a rate kept once for the whole array would show up as the same number in both
    // elements.
    streams->setInstanceStepRate(0, 3);
    streams->setInstanceStepRate(1, 5);
    const uint8_t byteCode[4] = {1, 2, 3, 4};
    ID3D11InputLayout* layout = static_cast<DX11MultiVertexArray*>(streams.get())->createInputLayout(byteCode, 4);
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(ZD3D11::elementsOf(layout)[0].stepRate, 3u);
    EXPECT_EQ(ZD3D11::elementsOf(layout)[1].stepRate, 5u);
    layout->Release();
}

TEST_F(DX11MultiStreamTest, StreamsAreCheckedAndMisuseIsLogged)
{
    ZUtils::Ptr<VertexArray> hundred = makeArray(true, 100);
    ZUtils::Ptr<VertexArray> more = makeArray(false, 120);
    ZTest::LogRecorder log;
    // Valid slots are 0 to 31, matching the 32 vertex input slots of Direct3D 11, so 32 is the
    // first one refused.
    EXPECT_EQ(streams->setComponent(32, 0, hundred.get()), ZUtils::kInvalidData);
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_TRUE(endsWith(log.messages[0].text, "MultiVertexArray::setComponent component count exceeded"));

    ASSERT_EQ(streams->setComponent(0, 0, hundred.get()), ZUtils::kSuccess);
    ASSERT_EQ(streams->setComponent(1, 0, more.get()), ZUtils::kSuccess);
    log.messages.clear();
    // setComponent took both arrays although one has 100 vertices and the other 120. The sizes are
    // compared when binding; a mismatch leaves no usable vertex count, so the zero-size message
    // follows the first.
    EXPECT_EQ(static_cast<DX11MultiVertexArray*>(streams.get())->bindVertexBuffers(), ZUtils::kFailure);
    ASSERT_EQ(log.messages.size(), 2u);
    EXPECT_EQ(log.messages[0].text, "All components of the same type of a MultiVertexArray must have the same size");
    EXPECT_EQ(log.messages[1].text, "Can't render a vertex array of zero size");

    log.messages.clear();
    uint32_t kind = 0;
    ZUtils::Ptr<VertexArray> none;
    EXPECT_EQ(streams->getComponent(5, kind, none.put()), ZUtils::kFailure);
    uint32_t value = 0;
    EXPECT_EQ(streams->getField(kSemanticPosition, 0, 0, value, value), ZUtils::kInvalidData);
    ASSERT_EQ(log.messages.size(), 2u);
    EXPECT_EQ(log.messages[0].text, "component 5 isn't valid");
    EXPECT_TRUE(endsWith(log.messages[1].text, "MultiVertexArray::getField failed"));
}

// A vertex array of no driver.
class ForeignArray final : public ZUtils::Implement<VertexArray> {
public:
    ZUtils::Result getRenderer(Renderer** renderer) override
    {
        *renderer = nullptr;
        return ZUtils::kFailure;
    }
    // Not zero, so the refusals below can't be put down to an array without vertices.
    uint32_t getVertexCount() override { return 3; }
    uint32_t getComponentCount() override { return 0; }
    ZUtils::Result getComponent(uint32_t, uint32_t&, uint32_t&, uint32_t&) override { return ZUtils::kFailure; }
    ZUtils::Result setComponent(uint32_t, uint32_t, uint32_t) override { return ZUtils::kSuccess; }
    ZUtils::Result setVertexCount(uint32_t) override { return ZUtils::kSuccess; }
    void* lock(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t&) override { return nullptr; }
    ZUtils::Result unlock(uint32_t, uint32_t) override { return ZUtils::kSuccess; }
    ZUtils::Result reservedVertexOperation(uint32_t) override { return ZUtils::kNotImplemented; }
};

// Streams are arrays of this driver in one of the three kinds (0 to 2); models take
// vertices of this driver only.
TEST_F(DX11MultiStreamTest, KindsAbove2AndForeignArraysAreRefused)
{
    ZUtils::Ptr<VertexArray> own = makeArray(true, 10);
    ZUtils::Ptr<VertexArray> foreign = ZUtils::make<ForeignArray>();
    struct Case {
        uint32_t kind;
        VertexArray* array;
        ZUtils::Result expected;
    };
    // Order matters: the two accepted cases come first, so slot 1 holds kind 2 when the refused
    // ones run. 0xFFFFFFFF would pass an upper limit checked on signed numbers, where it is -1.
    for (const Case& c : {Case{0, own.get(), ZUtils::kSuccess}, Case{2, own.get(), ZUtils::kSuccess},
                          Case{3, own.get(), ZUtils::kInvalidData}, Case{0xFFFFFFFFu, own.get(), ZUtils::kInvalidData},
                          Case{0, foreign.get(), ZUtils::kInvalidData}}) {
        ZTest::LogRecorder log;
        EXPECT_EQ(streams->setComponent(1, c.kind, c.array), c.expected) << c.kind;
        EXPECT_EQ(log.count("MultiVertexArray::setComponent invalid component"),
                  c.expected == ZUtils::kSuccess ? 0u : 1u)
            << c.kind;
    }
    // The refused ones left the slot as it was.
    uint32_t kind = 9;
    ZUtils::Ptr<VertexArray> held;
    ASSERT_EQ(streams->getComponent(1, kind, held.put()), ZUtils::kSuccess);
    EXPECT_EQ(kind, 2u);
    EXPECT_EQ(held.get(), own.get());

    ZTest::LogRecorder log;
    ZUtils::Ptr<Model> model;
    EXPECT_EQ(device->createModel(0, kPrimitiveTriangles, false, foreign.get(), model.put()), ZUtils::kInvalidData);
    EXPECT_FALSE(model);
    EXPECT_EQ(log.count("Renderer::createModel called with foreign vertex array"), 1u);
}

TEST_F(DX11MultiStreamTest, UnchangedBindingsAreNotSetAgainAndReleasedBuffersLeaveThem)
{
    // Refers to the live record, so it shows the bindings as they are after each step, also once
    // the model and the array are gone.
    const ZD3D11::ContextRecord& record = contextRecord(*device);
    {
        ZUtils::Ptr<VertexArray> array = makeArray(true, 30);
        ZUtils::Ptr<Model> model;
        ASSERT_EQ(device->createModel(0, kPrimitiveTriangles, true, array.get(), model.put()), ZUtils::kSuccess);
        ASSERT_EQ(model->allocateIndices(30, 4), ZUtils::kSuccess);
        auto* own = static_cast<DX11Model*>(model.get());
        ASSERT_EQ(own->drawModel(), ZUtils::kSuccess);
        ASSERT_EQ(own->drawModel(), ZUtils::kSuccess);
        // The counts cover both draws: the second one finds its buffers and topology already bound
        // and makes no such calls.
        EXPECT_EQ(record.count("IASetVertexBuffers"), 1u);
        EXPECT_EQ(record.count("IASetIndexBuffer"), 1u);
        EXPECT_EQ(record.count("IASetPrimitiveTopology"), 1u);
        ASSERT_NE(record.indexBuffer, nullptr);
        // New indices replace the index buffer: the old one is unbound first.
        ASSERT_EQ(model->allocateIndices(30, 2), ZUtils::kSuccess);
        EXPECT_EQ(record.indexBuffer, nullptr);
        ASSERT_EQ(own->drawModel(), ZUtils::kSuccess);
        // The replacement has 2-byte indices, so the format also shows that the new buffer was
        // bound and not the 4-byte one.
        EXPECT_EQ(record.indexFormat, DXGI_FORMAT_R16_UINT);
    }
    // The model and its array are gone: the context holds none of their buffers.
    EXPECT_EQ(record.indexBuffer, nullptr);
    // Unbinding empties the slot but doesn't shorten the recorded range, so one null entry is
    // left.
    ASSERT_EQ(record.vertexBuffers.size(), 1u);
    EXPECT_EQ(record.vertexBuffers[0].buffer, nullptr);
}

} // namespace
} // namespace DX11Test
