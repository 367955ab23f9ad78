// Models of this device: primitive counts by type and draw range, index buffers written
// through one mapping and uploaded at the last unlock, the draw calls with their
// instance counts, and visibility without a bounding box.
#include <cstring>
#include <vector>

#include "DX10Model.h"
#include "DX10TestSupport.h"
#include "DX10VertexArray.h"
#include "zdrawstates/States.h"

namespace DX10Test {
namespace {

using namespace ZDraw;

class DX10ModelTest : public DX10SmallDeviceTest {
protected:
    void SetUp() override
    {
        // The base makes the device, so it has to run before anything is created from it.
        DX10SmallDeviceTest::SetUp();
        ASSERT_EQ(device->createVertexArray(kUsageStatic, vertices.put()), ZUtils::kSuccess);
        ASSERT_EQ(vertices->setComponent(kFieldVec3f, kSemanticPosition, 0), ZUtils::kSuccess);
        // 300 vertices match the largest element count that the tests below use.
        ASSERT_EQ(vertices->setVertexCount(300), ZUtils::kSuccess);
    }

    // Makes a model over the shared vertices. The cast relies on the device creating only
    // DX10Model objects, and the result has to hold its own reference when the local pointer goes.
    ZUtils::Ptr<DX10Model> makeModel(uint32_t usage, uint32_t primitiveType, bool indexed)
    {
        ZUtils::Ptr<Model> model;
        EXPECT_EQ(device->createModel(usage, primitiveType, indexed, vertices.get(), model.put()), ZUtils::kSuccess);
        return ZUtils::Ptr<DX10Model>(static_cast<DX10Model*>(model.get()));
    }

    ZUtils::Ptr<VertexArray> vertices;
};

TEST_F(DX10ModelTest, PrimitiveCountsFollowTheTypeAndTheDrawRange)
{
    // Elements are vertices here, since the models are made without indices. The range includes
    // both its ends.
    struct Case {
        uint32_t type;
        uint32_t elements;
        uint32_t first;
        uint32_t last; // first > last: no range
        uint32_t primitives;
    };
    // Lists divide and drop the rest: 7 / 2 = 3 lines, 300 / 3 = 100 triangles. The range 30 to 59
    // has 30 elements and so 10 triangles. Strips subtract: 5 - 1 = 4 lines, 6 - 2 = 4 triangles.
    // A strip of one element must give 0 and not wrap below zero in the unsigned count.
    const Case cases[] = {
        {kPrimitivePoints, 7, 1, 0, 7},        {kPrimitiveLines, 7, 1, 0, 3},
        {kPrimitiveTriangles, 300, 1, 0, 100}, {kPrimitiveTriangles, 300, 30, 59, 10},
        {kPrimitiveLineStrip, 1, 1, 0, 0},     {kPrimitiveLineStrip, 5, 1, 0, 4},
        {kPrimitiveTriangleStrip, 1, 1, 0, 0}, {kPrimitiveTriangleStrip, 6, 1, 0, 4},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh model, so that the range of one can't carry over into the next.
        ZUtils::Ptr<DX10Model> model = makeModel(kUsageStatic, c.type, false);
        ASSERT_EQ(model->allocateIndices(c.elements, 0), ZUtils::kSuccess);
        if (c.first <= c.last) {
            ASSERT_EQ(model->setIndexRange(c.first, c.last), ZUtils::kSuccess);
        }
        EXPECT_EQ(model->primitiveCount(), c.primitives) << "type " << c.type << ", " << c.elements;
    }
    ZUtils::Ptr<Model> none;
    EXPECT_EQ(device->createModel(kUsageStatic, 5, false, vertices.get(), none.put()), ZUtils::kInvalidData)
        << "a triangle fan has no topology";
}

TEST_F(DX10ModelTest, IndicesUploadAtTheLastUnlockAndDrawTheirRange)
{
    ZUtils::Ptr<DX10Model> model = makeModel(kUsageStatic, kPrimitiveTriangles, true);
    ASSERT_EQ(model->allocateIndices(300, 2), ZUtils::kSuccess);
    auto* first = static_cast<uint16_t*>(model->lockIndices(0, 300, 0));
    // The second lock overlaps the first and must point into the same mapping, 30 indices further
    // on; a mapping of its own would break the pointer already handed out.
    auto* later = static_cast<uint16_t*>(model->lockIndices(30, 30, 0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(later, first + 30);
    for (uint16_t at = 0; at < 300; ++at) {
        // The values run backwards from 299, so an index differs from its place in the buffer and
        // a wrong offset shows up in the check below.
        first[at] = static_cast<uint16_t>(299 - at);
    }
    const ZD3D11::ContextRecord& calls = record(*device);
    // Copies made before this point don't matter, so the checks compare against this count.
    const size_t copies = calls.count("CopyResource");
    // Locks are counted. The first unlock goes from two to one and must not upload, the second
    // reaches zero and copies once, and a third has nothing left to unlock.
    ASSERT_EQ(model->unlockIndices(), ZUtils::kSuccess);
    EXPECT_EQ(calls.count("CopyResource"), copies);
    ASSERT_EQ(model->unlockIndices(), ZUtils::kSuccess);
    EXPECT_EQ(calls.count("CopyResource"), copies + 1);
    EXPECT_EQ(model->unlockIndices(), kNotLocked);

    // Both ends belong to the range: 59 - 30 + 1 = 30 indices from index 30, which draw 10
    // triangles.
    ASSERT_EQ(model->setIndexRange(30, 59), ZUtils::kSuccess);
    device->resetPrimitiveCount();
    ASSERT_EQ(model->drawModel(), ZUtils::kSuccess);
    ASSERT_EQ(calls.draws.size(), 1u);
    EXPECT_EQ(calls.draws[0].call, "DrawIndexed");
    EXPECT_EQ(calls.draws[0].count, 30u);
    EXPECT_EQ(calls.draws[0].start, 30u);
    EXPECT_EQ(calls.draws[0].topology, D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
    EXPECT_EQ(device->getPrimitiveCount(), 10u);
    EXPECT_EQ(calls.indexFormat, DXGI_FORMAT_R16_UINT);
    const std::vector<uint8_t>& bytes = ZD3D11::bytesOf(calls.indexBuffer);
    // 300 indices of two bytes each. Byte 60 is therefore index 30, which holds 299 - 30 = 269.
    ASSERT_EQ(bytes.size(), 600u);
    uint16_t index = 0;
    std::memcpy(&index, bytes.data() + 60, sizeof(index));
    EXPECT_EQ(index, 269u);

    // Instances from the draw state: one instanced call counting every instance.
    ASSERT_EQ(device->setState(StateInstanceCount, 0, int32_t{3}), ZUtils::kSuccess);
    device->resetPrimitiveCount();
    ASSERT_EQ(model->drawModel(), ZUtils::kSuccess);
    ASSERT_EQ(calls.draws.size(), 2u);
    EXPECT_EQ(calls.draws[1].call, "DrawIndexedInstanced");
    EXPECT_EQ(calls.draws[1].instances, 3u);
    // The counter was reset before this draw, so 30 is 10 triangles times 3 instances.
    EXPECT_EQ(device->getPrimitiveCount(), 30u);
    // Resetting the primitive count leaves the draw calls alone: both draws are still counted, and
    // the instanced one counts once.
    EXPECT_EQ(device->getDrawCallCount(), 2u);
}

TEST_F(DX10ModelTest, ModelsWithoutIndicesOrBoxesDrawAndAreVisible)
{
    ZUtils::Ptr<DX10Model> model = makeModel(kUsageStatic, kPrimitiveLineStrip, false);
    // Without an index buffer this call still sets how many elements are drawn, here 20 vertices.
    ASSERT_EQ(model->allocateIndices(20, 2), ZUtils::kSuccess);
    EXPECT_EQ(model->lockIndices(0, 20, 0), nullptr) << "no index buffer to map";
    EXPECT_TRUE(model->isModelVisible()) << "no bounding box was set";
    ASSERT_EQ(model->drawModel(), ZUtils::kSuccess);
    const ZD3D11::ContextRecord& calls = record(*device);
    ASSERT_EQ(calls.draws.size(), 1u);
    EXPECT_EQ(calls.draws[0].call, "Draw");
    EXPECT_EQ(calls.draws[0].count, 20u);
    EXPECT_EQ(calls.draws[0].topology, D3D11_PRIMITIVE_TOPOLOGY_LINESTRIP);
    ASSERT_FALSE(calls.vertexBuffers.empty());
    EXPECT_EQ(calls.vertexBuffers[0].buffer, static_cast<DX10VertexArray*>(vertices.get())->vertexBuffer());

    // Indexed models refuse to draw before their indices exist.
    ZUtils::Ptr<DX10Model> indexed = makeModel(kUsageStatic, kPrimitiveTriangles, true);
    // No indices were allocated, so there is no buffer to bind, and the draw has to fail before it
    // reaches the context.
    EXPECT_EQ(indexed->drawModel(), kNoDeviceObject);
    ZUtils::Ptr<VertexArray> asked;
    EXPECT_EQ(indexed->getVertexArray(asked.put()), ZUtils::kSuccess);
    // The model gives back the very array it was made with, not a copy.
    EXPECT_EQ(asked.get(), vertices.get());
}

} // namespace
} // namespace DX10Test
