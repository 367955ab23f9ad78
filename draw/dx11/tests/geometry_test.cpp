// Vertex arrays, models and their draws: component layout, map types, the shared
// mapping, the upload of static data, indexed, ranged and instanced draws.
#include <cstring>

#include "DX11Errors.h"
#include "DX11Model.h"
#include "DX11TestSupport.h"
#include "DX11VertexArray.h"
#include "zdrawstates/States.h"

namespace DX11Test {
namespace {

using namespace ZDraw;

class DX11GeometryTest : public DX11DeviceTest {
protected:
    // Position, normal, colour and two texture coordinates.
    ZUtils::Ptr<DX11VertexArray> makeArray(uint32_t usage, uint32_t vertices)
    {
        ZUtils::Ptr<VertexArray> array;
        EXPECT_EQ(device->createVertexArray(usage, array.put()), ZUtils::kSuccess);
        // The components lie in the order in which they are set. Their sizes of 12, 12, 4, 8 and 8
        // bytes give the offsets 0, 12, 24, 28 and 36 and a total of 44. The tests below count on
        // these numbers, so a change of order or type here changes what they must expect.
        array->setComponent(2, kSemanticPosition, 0);
        array->setComponent(2, 3, 0);
        array->setComponent(6, 6, 0);
        array->setComponent(1, 9, 0);
        array->setComponent(1, 9, 1);
        EXPECT_EQ(array->setVertexCount(vertices), ZUtils::kSuccess);
        // The cast relies on this device making its own kind of vertex array, which gives the
        // tests the methods beyond the common interface.
        return ZUtils::Ptr<DX11VertexArray>(static_cast<DX11VertexArray*>(array.get()));
    }

    // The 0 passed first makes a model with static indices; the last test of this file passes 1
    // for dynamic ones.
    ZUtils::Ptr<DX11Model> makeModel(uint32_t primitiveType, bool indexed, DX11VertexArray* array)
    {
        ZUtils::Ptr<Model> model;
        EXPECT_EQ(device->createModel(0, primitiveType, indexed, array, model.put()), ZUtils::kSuccess);
        return ZUtils::Ptr<DX11Model>(static_cast<DX11Model*>(model.get()));
    }
};

TEST_F(DX11GeometryTest, StaticArraysWriteThroughOneMappingAndUploadAtTheLastUnlock)
{
    ZUtils::Ptr<DX11VertexArray> array = makeArray(0, 20);
    uint32_t stride = 0;
    auto* position = static_cast<uint8_t*>(array->lock(kSemanticPosition, 0, 0, 20, 0, stride));
    // This locks one vertex, number 10, while the whole array is already locked. Both locks use
    // mode 0, so the second joins the mapping that exists.
    auto* texcoord = static_cast<uint8_t*>(array->lock(9, 1, 10, 1, 0, stride));
    ASSERT_NE(position, nullptr);
    EXPECT_EQ(stride, 44u);
    // Vertex 10 starts at 10 * 44 = 440 and its second texture coordinate 36 bytes further, at
    // 476. Measuring from the first pointer shows that both locks look into the same memory.
    EXPECT_EQ(texcoord, position + 10 * 44 + 36);
    const float uv[2] = {0.25f, 0.75f};
    std::memcpy(texcoord, uv, sizeof(uv));
    const ZD3D11::ContextRecord& record = contextRecord(*device);
    EXPECT_EQ(record.count("Map"), 1u);
    // D3D11_MAP_WRITE does not work on a default buffer, so static data is written to a staging
    // copy and reaches the vertex buffer by CopyResource.
    EXPECT_EQ(record.mapTypes.back(), D3D11_MAP_WRITE);

    EXPECT_EQ(array->unlock(9, 1), ZUtils::kSuccess);
    // One lock is still open, so nothing may be copied yet: its holder could still be writing.
    EXPECT_EQ(record.count("CopyResource"), 0u);
    EXPECT_EQ(array->unlock(kSemanticPosition, 0), ZUtils::kSuccess);
    EXPECT_EQ(record.count("CopyResource"), 1u);
    // Unlocking what is not locked is refused.
    EXPECT_EQ(array->unlock(kSemanticPosition, 0), kNotLocked);

    // The vertex buffer holds the texels written, as the draw binds it.
    ZUtils::Ptr<DX11Model> model = makeModel(kPrimitivePoints, false, array.get());
    // The model has no indices, so the 20 is the number of vertices to draw and the index size is
    // 0.
    model->allocateIndices(20, 0);
    ASSERT_EQ(model->drawModel(), ZUtils::kSuccess);
    ASSERT_EQ(record.vertexBuffers.size(), 1u);
    EXPECT_EQ(record.vertexBuffers[0].stride, 44u);
    // The bytes are read from the buffer the draw has bound, at offset 476 again, so this covers
    // the way from the lock through the copy to the draw.
    const std::vector<uint8_t>& bytes = ZD3D11::bytesOf(record.vertexBuffers[0].buffer);
    float written[2];
    std::memcpy(written, bytes.data() + 10 * 44 + 36, sizeof(written));
    EXPECT_EQ(written[0], 0.25f);
    EXPECT_EQ(written[1], 0.75f);
}

TEST_F(DX11GeometryTest, DynamicArraysPadTheStrideAndMapTheBufferByLockMode)
{
    // A usage of 1 makes the array dynamic: the CPU maps the vertex buffer itself, and there is no
    // staging copy to upload.
    ZUtils::Ptr<DX11VertexArray> array = makeArray(1, 8);
    const ZD3D11::ContextRecord& record = contextRecord(*device);
    uint32_t stride = 0;
    ASSERT_NE(array->lock(kSemanticPosition, 0, 0, 8, 2, stride), nullptr);
    // The components still take 44 bytes; the rest of the 64 is padding. Code that walks the
    // vertices has to use the stride it gets back from lock and not the sum of the sizes.
    EXPECT_EQ(stride, 64u);
    EXPECT_EQ(record.mapTypes.back(), D3D11_MAP_WRITE_NO_OVERWRITE);
    {
        ZTest::LogRecorder log;
        // Mode 1 would discard contents that the open lock in mode 2 promised to keep, so the
        // second lock gets null and a log message.
        EXPECT_EQ(array->lock(3, 0, 0, 8, 1, stride), nullptr);
        ASSERT_EQ(log.messages.size(), 1u);
        EXPECT_EQ(log.messages[0].text, "Resource is already locked, but with a different lock type");
    }
    EXPECT_EQ(array->unlock(kSemanticPosition, 0), ZUtils::kSuccess);
    // One unlock was enough to get here, so the refused lock was not counted. With the buffer free
    // again, mode 1 maps it with DISCARD.
    ASSERT_NE(array->lock(kSemanticPosition, 0, 0, 8, 1, stride), nullptr);
    EXPECT_EQ(record.mapTypes.back(), D3D11_MAP_WRITE_DISCARD);
    EXPECT_EQ(array->unlock(kSemanticPosition, 0), ZUtils::kSuccess);
    EXPECT_EQ(record.count("CopyResource"), 0u);
}

TEST_F(DX11GeometryTest, InputLayoutsNameThePositionBySemanticIndex)
{
    ZUtils::Ptr<VertexArray> array;
    ASSERT_EQ(device->createVertexArray(0, array.put()), ZUtils::kSuccess);
    array->setComponent(2, kSemanticPosition, 0);
    array->setComponent(3, kSemanticPosition, 1);
    array->setComponent(4, 2, 0);
    // The refused component must leave no trace: the layout below has three elements, not four.
    EXPECT_EQ(array->setComponent(7, 3, 0), ZUtils::kInvalidData);
    const uint8_t byteCode[4] = {1, 2, 3, 4};
    ID3D11InputLayout* layout = static_cast<DX11VertexArray*>(array.get())->createInputLayout(byteCode, 4);
    ASSERT_NE(layout, nullptr);
    const std::vector<ZD3D11::InputElementRecord>& elements = ZD3D11::elementsOf(layout);
    ASSERT_EQ(elements.size(), 3u);
    // Index 0 of the position becomes the system value SV_Position, while index 1 becomes an
    // ordinary POSITION that keeps its index.
    EXPECT_EQ(elements[0].semanticName, "SV_Position");
    EXPECT_EQ(elements[0].format, DXGI_FORMAT_R32G32B32_FLOAT);
    EXPECT_EQ(elements[1].semanticName, "POSITION");
    EXPECT_EQ(elements[1].semanticIndex, 1u);
    // The offsets add up the sizes before them: the first element takes 12 bytes and the second
    // 16, so the third starts at 28.
    EXPECT_EQ(elements[1].offset, 12u);
    EXPECT_EQ(elements[2].semanticName, "BLENDINDICES");
    EXPECT_EQ(elements[2].format, DXGI_FORMAT_R8G8B8A8_UINT);
    EXPECT_EQ(elements[2].offset, 28u);
    // createInputLayout hands a reference to its caller, who has to release it.
    layout->Release();
}

TEST_F(DX11GeometryTest, IndexedDrawsUseTheRangeTheIndexFormatAndTheInstanceCount)
{
    ZUtils::Ptr<DX11VertexArray> array = makeArray(0, 100);
    ZUtils::Ptr<DX11Model> model = makeModel(kPrimitiveTriangles, true, array.get());
    // No index buffer yet.
    EXPECT_EQ(model->drawModel(), kNoDeviceObject);
    // 300 indices of 2 bytes each. The size of 2 is what makes the draw bind the index buffer as
    // R16_UINT.
    ASSERT_EQ(model->allocateIndices(300, 2), ZUtils::kSuccess);
    auto* indices = static_cast<uint16_t*>(model->lockIndices(0, 300, 0));
    ASSERT_NE(indices, nullptr);
    // The last index is the one written, so the check below also shows that the upload reaches the
    // end of the buffer: 299 * 2 = byte 598.
    indices[299] = 77;
    ASSERT_EQ(model->unlockIndices(), ZUtils::kSuccess);

    const ZD3D11::ContextRecord& record = contextRecord(*device);
    // The counter is set to zero so that the totals below hold only this test's draws. The first
    // one gives 300 / 3 = 100 triangles.
    device->resetPrimitiveCount();
    ASSERT_EQ(model->drawModel(), ZUtils::kSuccess);
    EXPECT_EQ(record.indexFormat, DXGI_FORMAT_R16_UINT);
    uint16_t last = 0;
    std::memcpy(&last, ZD3D11::bytesOf(record.indexBuffer).data() + 598, 2);
    EXPECT_EQ(last, 77);
    EXPECT_EQ(device->getPrimitiveCount(), 100u);

    // Both ends belong to the range: 30 to 59 is 30 indices, or 10 triangles, starting at index
    // 30.
    model->setIndexRange(30, 59);
    device->setState(StateInstanceCount, 0, int32_t{4});
    ASSERT_EQ(model->drawModel(), ZUtils::kSuccess);
    // With the count back at 1 the model must use plain DrawIndexed again, and not an instanced
    // draw of one instance.
    device->setState(StateInstanceCount, 0, int32_t{1});
    ASSERT_EQ(model->drawModel(), ZUtils::kSuccess);
    // Four calls to drawModel but three draws: the first, without an index buffer, never reached
    // the context.
    ASSERT_EQ(record.draws.size(), 3u);
    struct Expected {
        const char* call;
        UINT count, instances, start;
        D3D11_PRIMITIVE_TOPOLOGY topology;
    };
    const Expected expected[] = {{"DrawIndexed", 300, 1, 0, D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST},
                                 {"DrawIndexedInstanced", 30, 4, 30, D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST},
                                 {"DrawIndexed", 30, 1, 30, D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST}};
    for (size_t at = 0; at < 3; ++at) {
        EXPECT_EQ(record.draws[at].call, expected[at].call) << at;
        EXPECT_EQ(record.draws[at].count, expected[at].count) << at;
        EXPECT_EQ(record.draws[at].instances, expected[at].instances) << at;
        EXPECT_EQ(record.draws[at].start, expected[at].start) << at;
        EXPECT_EQ(record.draws[at].topology, expected[at].topology) << at;
    }
    // Instances multiply the count: 10 triangles in 4 instances are 40, and the last draw adds 10
    // more, 150 in all.
    EXPECT_EQ(device->getPrimitiveCount(), 100u + 40u + 10u);
    EXPECT_EQ(device->getDrawCallCount(), 3u);
}

TEST_F(DX11GeometryTest, PrimitiveCountsFollowThePrimitiveType)
{
    ZUtils::Ptr<DX11VertexArray> array = makeArray(0, 10);
    // All cases have 10 vertices. A list divides them: 10 / 2 = 5 lines and 10 / 3 = 3 triangles,
    // with one vertex left over. A strip shares them: 10 - 1 = 9 lines and 10 - 2 = 8 triangles.
    const std::pair<uint32_t, uint32_t> cases[] = {{kPrimitivePoints, 10},
                                                   {kPrimitiveLines, 5},
                                                   {kPrimitiveTriangles, 3},
                                                   {kPrimitiveLineStrip, 9},
                                                   {kPrimitiveTriangleStrip, 8}};
    for (const auto& [type, primitives] : cases) {
        ZUtils::Ptr<DX11Model> model = makeModel(type, false, array.get());
        model->allocateIndices(10, 0);
        EXPECT_EQ(model->primitiveCount(), primitives) << type;
    }
    // Type 5 has no topology: refused instead of making a model that cannot draw.
    ZUtils::Ptr<Model> model;
    EXPECT_EQ(device->createModel(0, 5, false, array.get(), model.put()), ZUtils::kInvalidData);
    EXPECT_FALSE(model);
}

TEST_F(DX11GeometryTest, ModelsWithoutABoxAreVisibleAndDynamicIndicesMapByLockMode)
{
    ZUtils::Ptr<DX11VertexArray> array = makeArray(0, 4);
    ZUtils::Ptr<Model> made;
    ASSERT_EQ(device->createModel(1, kPrimitiveTriangles, true, array.get(), made.put()), ZUtils::kSuccess);
    auto* model = static_cast<DX11Model*>(made.get());
    EXPECT_TRUE(model->isModelVisible());
    // The box is a million units out, far from anything a default view is likely to show. Once it
    // is invalidated it must no longer count, and the model is as visible as one that never had a
    // box.
    model->setBoundingBox(ZMath::Box3f(1e6f, 1e6f, 1e6f, 1e6f + 1, 1e6f + 1, 1e6f + 1));
    model->invalidateBoundingBox();
    EXPECT_TRUE(model->isModelVisible());
    ASSERT_EQ(model->allocateIndices(6, 4), ZUtils::kSuccess);
    // Lock mode 1 maps to DISCARD for indices just as it does for vertices, and the unlock needs
    // no copy either.
    ASSERT_NE(model->lockIndices(0, 6, 1), nullptr);
    EXPECT_EQ(contextRecord(*device).mapTypes.back(), D3D11_MAP_WRITE_DISCARD);
    EXPECT_EQ(model->unlockIndices(), ZUtils::kSuccess);
    EXPECT_EQ(contextRecord(*device).count("CopyResource"), 0u);
}

} // namespace
} // namespace DX11Test
