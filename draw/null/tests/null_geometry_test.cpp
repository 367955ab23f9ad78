// Null vertex arrays and models: strides, locks and the index guards.
#include "NullDeviceTest.h"

namespace {

using namespace ZDraw;

class NullGeometry : public ZDrawNullTest::NullDeviceTest {};

TEST_F(NullGeometry, ComponentsAppendAtTheStride)
{
    ZUtils::Ptr<VertexArray> array;
    ASSERT_EQ(device->createVertexArray(kUsageStatic, array.put()), ZUtils::kSuccess);
    // Components interleave in the order of these calls: 12 bytes of position, 4 of colour, 8 of
    // texture coordinates. Their offsets are 0, 12 and 16, and the stride is 24.
    ASSERT_EQ(array->setComponent(kFieldVec3f, kSemanticPosition, 0), ZUtils::kSuccess);
    ASSERT_EQ(array->setComponent(kFieldColor4b, kSemanticColor, 0), ZUtils::kSuccess);
    ASSERT_EQ(array->setComponent(kFieldVec2f, kSemanticTexture, 1), ZUtils::kSuccess);
    ASSERT_EQ(array->setVertexCount(10), ZUtils::kSuccess);

    uint32_t stride = 0;
    auto* position = static_cast<uint8_t*>(array->lock(kSemanticPosition, 0, 0, 10, kLockWrite, stride));
    ASSERT_NE(position, nullptr);
    EXPECT_EQ(stride, 24u);
    // Starting at vertex 2 and taking 8 ends exactly at vertex 10, so the range is still accepted.
    // The pointer lands on the component itself: two whole vertices of 24 bytes plus 16 bytes into
    // the third, 64 in all.
    auto* texture = static_cast<uint8_t*>(array->lock(kSemanticTexture, 1, 2, 8, kLockWrite, stride));
    EXPECT_EQ(texture - position, 2 * 24 + 16);
    // The index is part of the lookup: texture coordinates exist here only at index 1.
    EXPECT_EQ(array->lock(kSemanticTexture, 0, 0, 1, kLockWrite, stride), nullptr);
    // 5 + 6 is 11, one more than the 10 vertices, and the lock is refused rather than shortened.
    EXPECT_EQ(array->lock(kSemanticPosition, 0, 5, 6, kLockWrite, stride), nullptr);
    EXPECT_EQ(array->unlock(kSemanticNormal, 0), ZUtils::kFailure);
    uint32_t type = 0;
    uint32_t semantic = 0;
    uint32_t index = 0;
    EXPECT_EQ(array->getComponent(3, type, semantic, index), ZUtils::kFailure);
}

TEST_F(NullGeometry, IndexLocksStayInsideTheAllocation)
{
    ZUtils::Ptr<VertexArray> array;
    ZUtils::Ptr<Model> model;
    ASSERT_EQ(device->createVertexArray(kUsageStatic, array.put()), ZUtils::kSuccess);
    ASSERT_EQ(device->createModel(kUsageStatic, kPrimitiveTriangles, true, array.get(), model.put()), ZUtils::kSuccess);
    EXPECT_EQ(model->lockIndices(0, 1, kLockWrite), nullptr);
    ASSERT_EQ(model->allocateIndices(6, 2), ZUtils::kSuccess);
    EXPECT_EQ(model->getIndexCount(), 6u);
    EXPECT_NE(model->lockIndices(0, 6, kLockWrite), nullptr);
    EXPECT_EQ(model->lockIndices(4, 3, kLockWrite), nullptr);
    // In 32 bits this first index plus 2 wraps round to 1, so a guard that only compared the sum
    // with 6 would let it through.
    EXPECT_EQ(model->lockIndices(0xFFFFFFFFu, 2, kLockWrite), nullptr);

    ZUtils::Ptr<VertexArray> held;
    EXPECT_EQ(model->getVertexArray(held.put()), ZUtils::kSuccess);
    ZUtils::Ptr<MultiVertexArray> streams;
    // The model was made over a single vertex array, so it has no streams to hand out. The stream
    // model in the next test fails the other way round.
    EXPECT_EQ(model->getMultiVertexArray(streams.put()), ZUtils::kFailure);
    ASSERT_EQ(model->releaseVertexData(), ZUtils::kSuccess);
    ZUtils::Ptr<VertexArray> gone;
    EXPECT_EQ(model->getVertexArray(gone.put()), ZUtils::kFailure);
}

} // namespace

namespace {

using namespace ZDraw;

TEST(NullMultiStream, CountsComponentsByCategory)
{
    ZUtils::Ptr<Renderer> device;
    ASSERT_EQ(createNullRenderer(device.put()), ZUtils::kSuccess);
    ZUtils::Ptr<VertexArray> positions;
    ZUtils::Ptr<VertexArray> normals;
    ZUtils::Ptr<VertexArray> instances;
    ZUtils::Ptr<VertexArray> shorter;
    for (auto* array : {&positions, &normals, &instances, &shorter}) {
        ASSERT_EQ(device->createVertexArray(kUsageStatic, array->put()), ZUtils::kSuccess);
        (*array)->setComponent(kFieldVec3f, kSemanticPosition, 0);
    }
    positions->setVertexCount(8);
    normals->setVertexCount(8);
    instances->setVertexCount(3);
    shorter->setVertexCount(5);

    ZUtils::Ptr<MultiVertexArray> streams;
    ASSERT_EQ(device->createMultiVertexArray(kUsageStatic, streams.put()), ZUtils::kSuccess);
    // The arguments are the component index, its category and the array. Indices arrive as 0, 2,
    // 1, so they need not be filled in order.
    ASSERT_EQ(streams->setComponent(0, 0, positions.get()), ZUtils::kSuccess);
    ASSERT_EQ(streams->setComponent(2, 1, instances.get()), ZUtils::kSuccess);
    ASSERT_EQ(streams->setComponent(1, 0, normals.get()), ZUtils::kSuccess);
    // An index already in use is refused, even for the array it already holds.
    EXPECT_EQ(streams->setComponent(1, 0, normals.get()), ZUtils::kInvalidData);
    EXPECT_EQ(streams->setComponent(3, 0, nullptr), ZUtils::kInvalidData);
    // Both arrays of category 0 have 8 vertices and the answer is 8, not their sum.
    EXPECT_EQ(streams->getVertexCount(0), 8u);
    EXPECT_EQ(streams->getVertexCount(1), 3u);
    EXPECT_EQ(streams->getVertexCount(2), 0u);
    uint32_t rate = 0;
    // No step rate was set, so 1 is the value a component starts with.
    ASSERT_EQ(streams->getInstanceStepRate(2, rate), ZUtils::kSuccess);
    EXPECT_EQ(rate, 1u);

    // A later component of category 0 with another count stops the count.
    ASSERT_EQ(streams->setComponent(3, 0, shorter.get()), ZUtils::kSuccess);
    EXPECT_EQ(streams->getVertexCount(0), 8u);
    EXPECT_EQ(streams->getVertexCount(1), 3u);

    uint32_t category = 0;
    ZUtils::Ptr<VertexArray> missing;
    EXPECT_EQ(streams->getComponent(9, category, missing.put()), ZUtils::kFailure);
    uint32_t first = 0;
    uint32_t second = 0;
    // A field has to be set before it can be read back.
    EXPECT_EQ(streams->getField(kSemanticNormal, 0, 1, first, second), ZUtils::kInvalidData);
    ASSERT_EQ(streams->setField(kSemanticNormal, 0, 1, 7, 2), ZUtils::kSuccess);
    ASSERT_EQ(streams->getField(kSemanticNormal, 0, 1, first, second), ZUtils::kSuccess);
    EXPECT_EQ(first, 7u);
    EXPECT_EQ(second, 2u);

    ZUtils::Ptr<Model> model;
    ASSERT_EQ(device->createModel(kUsageStatic, kPrimitiveTriangles, false, streams.get(), model.put()),
              ZUtils::kSuccess);
    ZUtils::Ptr<VertexArray> interleaved;
    EXPECT_EQ(model->getVertexArray(interleaved.put()), ZUtils::kFailure);
    // This test makes its own device instead of using the fixture, so it shuts it down itself. The
    // arrays, streams and model are still held here and are let go when the scope ends, before
    // `device`.
    device->shutdown();
}

} // namespace
