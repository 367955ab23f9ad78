// Vertex arrays: the layouts of the demo scene's meshes as vertex buffers and input
// layouts, static arrays written through a staging copy, dynamic ones mapped with
// discard and padded to 32 bytes, and the lock protocol.
#include <cstring>
#include <string>
#include <vector>

#include "DX10ProgramImpl.h"
#include "DX10TestSupport.h"
#include "DX10VertexArray.h"
#include "zdrawd3d/D3DErrors.h"
#include "zdrawd3dtest/DeviceObjects.h"
#include "ztest/LogRecorder.h"

namespace DX10Test {

namespace {

using namespace ZDraw;

class VertexArrayTest : public DX10SmallDeviceTest {
protected:
    // Components are added in list order, and that order fixes their offsets: a float3 position in
    // front puts the next component at byte 12. The array has no vertices until the test calls
    // setVertexCount.
    ZUtils::Ptr<DX10VertexArray> makeArray(uint32_t usage, std::initializer_list<std::pair<uint32_t, uint32_t>> parts)
    {
        ZUtils::Ptr<VertexArray> made;
        EXPECT_EQ(device->createVertexArray(usage, made.put()), ZUtils::kSuccess);
        for (const auto& [type, semantic] : parts)
            EXPECT_EQ(made->setComponent(type, semantic, 0), ZUtils::kSuccess);
        // made releases its reference when the function returns, so the returned pointer has to
        // hold one of its own.
        return ZUtils::Ptr<DX10VertexArray>(static_cast<DX10VertexArray*>(made.get()));
    }
};

// The vertex program of each demo mesh layout, compiled for its input layout.
std::vector<uint8_t> vertexCode(DX10RendererImpl& device, const char* second)
{
    ZUtils::Ptr<DX10ProgramImpl> program = ZDrawD3DTest::shaderOf<DX10ProgramImpl, DX10Program>(device);
    // The position input is declared as SV_Position, the name the input layout is expected to give
    // it. The second input is not read by main; it is declared so that the shader's inputs match
    // the mesh layout.
    const std::string source = std::string("struct In { float3 p : SV_Position; ") + second +
                               " };\n"
                               "float4 main(In v) : SV_Position { return float4(v.p, 1); }\n";
    EXPECT_EQ(program->compileString(kVertexStage, source.c_str(), "main", 0, nullptr), ZUtils::kSuccess);
    // The bytecode is returned by value, so it remains valid after the program is released here.
    return program->group(0)->stage(kVertexStage)->code();
}

TEST_F(VertexArrayTest, TheDemoMeshLayoutsMakeTheirBuffersAndInputLayouts)
{
    // The strides are sums of tightly packed components: 12 bytes of position plus a 12-byte
    // normal give 24, and plus a 4-byte colour give 16.
    const struct {
        const char* name;
        uint32_t secondType;
        uint32_t secondSemantic;
        const char* secondInput;
        const char* semanticName;
        DXGI_FORMAT format;
        uint32_t stride;
    } layouts[] = {
        {"lit mesh", kFieldVec3f, kSemanticNormal, "float3 n : NORMAL;", "NORMAL", DXGI_FORMAT_R32G32B32_FLOAT, 24},
        {"coloured mesh", kFieldColor4b, kSemanticColor, "float4 c : COLOR;", "COLOR", DXGI_FORMAT_R8G8B8A8_UNORM, 16},
    };
    for (const auto& layout : layouts) {
        ZUtils::Ptr<DX10VertexArray> array =
            makeArray(kUsageStatic, {{kFieldVec3f, kSemanticPosition}, {layout.secondType, layout.secondSemantic}});
        ASSERT_EQ(array->setVertexCount(3), ZUtils::kSuccess) << layout.name;
        EXPECT_EQ(array->stride(), layout.stride) << layout.name;

        uint32_t stride = 0;
        // The range starts at vertex 1 and covers 2 vertices, so the returned pointer is already
        // one stride into the buffer. The upload is therefore checked at byte 24 for the lit mesh
        // and byte 16 for the coloured one.
        auto* positions = static_cast<uint8_t*>(array->lock(kSemanticPosition, 0, 1, 2, kLockWrite, stride));
        ASSERT_NE(positions, nullptr) << layout.name;
        EXPECT_EQ(stride, layout.stride);
        const float position[3] = {1.0f, 2.0f, 3.0f};
        std::memcpy(positions, position, sizeof(position));
        // Both layouts run on the same device and its record keeps counting, so each pass compares
        // with its own baseline.
        const size_t copies = record(*device).count("CopyResource");
        ASSERT_EQ(array->unlock(kSemanticPosition, 0), ZUtils::kSuccess);
        EXPECT_EQ(record(*device).count("CopyResource"), copies + 1) << "the last unlock uploads";
        const std::vector<uint8_t>& bytes = ZD3D11::bytesOf(array->vertexBuffer());
        float uploaded[3] = {};
        std::memcpy(uploaded, bytes.data() + layout.stride, sizeof(uploaded));
        EXPECT_EQ(std::vector<float>(uploaded, uploaded + 3), std::vector<float>(position, position + 3));

        const std::vector<uint8_t> code = vertexCode(*device, layout.secondInput);
        // The caller owns the returned layout and has to release it, which happens below once its
        // elements have been read.
        ID3D10InputLayout* input = array->createInputLayout(code.data(), code.size());
        ASSERT_NE(input, nullptr) << layout.name;
        const std::vector<ZD3D11::InputElementRecord>& elements = ZD3D11::elementsOf(input);
        ASSERT_EQ(elements.size(), 2u);
        EXPECT_EQ(elements[0].semanticName, "SV_Position");
        EXPECT_EQ(elements[0].format, DXGI_FORMAT_R32G32B32_FLOAT);
        EXPECT_EQ(elements[0].offset, 0u);
        EXPECT_EQ(elements[1].semanticName, layout.semanticName);
        EXPECT_EQ(elements[1].format, layout.format);
        // The second component starts right after the three 4-byte floats of the position.
        EXPECT_EQ(elements[1].offset, 12u);
        EXPECT_EQ(elements[1].slotClass, D3D11_INPUT_PER_VERTEX_DATA);
        input->Release();

        ASSERT_EQ(array->bindVertexBuffers(), ZUtils::kSuccess);
        const ZD3D11::ContextRecord& calls = record(*device);
        ASSERT_FALSE(calls.vertexBuffers.empty());
        EXPECT_EQ(calls.vertexBuffers[0].buffer, array->vertexBuffer());
        EXPECT_EQ(calls.vertexBuffers[0].stride, layout.stride);
        // calls refers to the live record while binds is a copied number, so a repeated
        // IASetVertexBuffers would make the two differ.
        const size_t binds = calls.count("IASetVertexBuffers");
        ASSERT_EQ(array->bindVertexBuffers(), ZUtils::kSuccess);
        EXPECT_EQ(calls.count("IASetVertexBuffers"), binds) << "an unchanged binding is not set again";
    }
}

TEST_F(VertexArrayTest, DynamicArraysPadTheirStrideAndMapOncePerKind)
{
    ZUtils::Ptr<DX10VertexArray> array =
        makeArray(kUsageDynamic, {{kFieldVec3f, kSemanticPosition}, {kFieldColor4b, kSemanticColor}});
    ASSERT_EQ(array->setVertexCount(4), ZUtils::kSuccess);
    // The components take 12 + 4 = 16 bytes, which a dynamic array rounds up to 32.
    EXPECT_EQ(array->stride(), 32u);
    const ZD3D11::ContextRecord& calls = record(*device);
    const size_t maps = calls.mapTypes.size();
    uint32_t stride = 0;
    ASSERT_NE(array->lock(kSemanticPosition, 0, 0, 4, kLockDiscard, stride), nullptr);
    // Both components live in one buffer. The second lock asks for the same kind, so it joins the
    // existing mapping; another discard would throw away what had been written through the first
    // pointer.
    ASSERT_NE(array->lock(kSemanticColor, 0, 0, 4, kLockDiscard, stride), nullptr);
    ASSERT_EQ(calls.mapTypes.size(), maps + 1);
    EXPECT_EQ(calls.mapTypes.back(), D3D11_MAP_WRITE_DISCARD);
    {
        ZTest::LogRecorder log;
        // The buffer is mapped with discard, so a no-overwrite lock can't share the mapping and
        // gets null. The refused call must not count as a lock: the two unlocks below still end
        // the mapping.
        EXPECT_EQ(array->lock(kSemanticPosition, 0, 0, 4, kLockNoOverwrite, stride), nullptr);
        EXPECT_EQ(log.count("Resource is already locked, but with a different lock type"), 1u);
    }
    ASSERT_EQ(array->unlock(kSemanticPosition, 0), ZUtils::kSuccess);
    EXPECT_EQ(calls.count("Unmap"), 0u) << "still locked by the colour";
    ASSERT_EQ(array->unlock(kSemanticColor, 0), ZUtils::kSuccess);
    EXPECT_EQ(calls.count("Unmap"), 1u);
    EXPECT_EQ(array->unlock(kSemanticColor, 0), kNotLocked);

    // A static array of the same components keeps their tight stride.
    ZUtils::Ptr<DX10VertexArray> tight =
        makeArray(kUsageStatic, {{kFieldVec3f, kSemanticPosition}, {kFieldColor4b, kSemanticColor}});
    ASSERT_EQ(tight->setVertexCount(4), ZUtils::kSuccess);
    EXPECT_EQ(tight->stride(), 16u);
}

TEST_F(VertexArrayTest, RefusalsAndDeviceLoss)
{
    // Taken before any array exists, so the counts at the end show just what this test adds and
    // gives back.
    const size_t own = device->resourceCount();
    ZUtils::Ptr<DX10VertexArray> array = makeArray(kUsageStatic, {{kFieldVec3f, kSemanticPosition}});
    // The refused component must leave the array usable, as setVertexCount still succeeds on it
    // below.
    EXPECT_EQ(array->setComponent(7, kSemanticPosition, 1), ZUtils::kInvalidData);
    uint32_t stride = 0;
    EXPECT_EQ(array->lock(kSemanticPosition, 0, 0, 1, kLockWrite, stride), nullptr) << "no vertices yet";
    ASSERT_EQ(array->setVertexCount(2), ZUtils::kSuccess);
    EXPECT_EQ(array->lock(kSemanticNormal, 0, 0, 1, kLockWrite, stride), nullptr) << "no such component";
    // With 2 vertices the valid indices are 0 and 1, so a range starting at 2 is refused even for
    // a single vertex.
    EXPECT_EQ(array->lock(kSemanticPosition, 0, 2, 1, kLockWrite, stride), nullptr) << "past the last vertex";

    ZUtils::Ptr<VertexArray> odd;
    ASSERT_EQ(device->createVertexArray(kUsageSkinned, odd.put()), ZUtils::kSuccess);
    ASSERT_EQ(odd->setComponent(kFieldVec3f, kSemanticPosition, 0), ZUtils::kSuccess);
    // Creating the array and adding a component both accept this usage; the refusal comes only
    // once a vertex count is set.
    EXPECT_EQ(odd->setVertexCount(2), ZUtils::kInvalidData) << "Unsupported resource usage";

    ASSERT_EQ(array->bindVertexBuffers(), ZUtils::kSuccess);
    array->releaseDeviceObjects();
    // Releasing has to clear the slot too, or the context would keep pointing at a buffer the
    // array has given up.
    EXPECT_EQ(record(*device).vertexBuffers[0].buffer, nullptr) << "a released buffer leaves the bindings";
    // Binding does not recreate the buffer; it reports that there is none.
    EXPECT_EQ(array->bindVertexBuffers(), kNoDeviceObject);
    // Both arrays still count, although one has released its buffer and the other was refused a
    // vertex count. The number follows the array objects, and it drops back only when they are
    // destroyed.
    EXPECT_EQ(device->resourceCount(), own + 2);
    odd = nullptr;
    array = nullptr;
    EXPECT_EQ(device->resourceCount(), own);
}

} // namespace

} // namespace DX10Test
