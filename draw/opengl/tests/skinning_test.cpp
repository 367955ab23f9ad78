// Skinning on the processor: the layout a skinned array takes and its vertices moved
// by the palette matrices, seen in the pixels.
#include "zdrawopengltest/OpenGLTestSupport.h"

#include <cstring>

#include "OGLVertexArray.h"

namespace OpenGLTest {
namespace {

using namespace ZDraw;

// Builds vertex arrays through the device interface and checks two things: which declarations end
// up in the skinned layout, and where skinned vertices land on screen. Components are declared
// first, setVertexCount follows, and after that the arrays are locked, filled and asked about
// their layout. The drawing test goes on to wrap its array in a model, set the palette through
// device states and compare whole frames. Between its two draws the palette matrix changes and the
// vertex data does not.
ZUtils::Ptr<VertexArray> declare(GLWindowDevice& device, bool withTangent)
{
    ZUtils::Ptr<VertexArray> array;
    EXPECT_EQ(device.createVertexArray(kUsageSkinned, array.put()), ZUtils::kSuccess);
    array->setComponent(kFieldVec3f, kSemanticPosition, 0);
    array->setComponent(kFieldVec4b, kSemanticBlendIndices, 0);
    array->setComponent(kFieldVec3f, kSemanticNormal, 0);
    array->setComponent(kFieldVec4f, kSemanticBlendWeight, 0);
    array->setComponent(kFieldVec2f, kSemanticTexture, 0);
    if (withTangent)
        array->setComponent(kFieldVec3f, kSemanticTangent, 0);
    return array;
}

TEST_F(OpenGLDeviceTest, ASkinnedArrayTakesTheSkinningLayoutOnlyWhenEveryComponentFits)
{
    auto skinned = declare(*device, false);
    ASSERT_EQ(skinned->setVertexCount(3), ZUtils::kSuccess);
    auto own = OGLVertexArray::fromForeign(skinned.get());
    EXPECT_TRUE(own->isSkinned());
    EXPECT_EQ(own->blendWeightCount(), 4u);
    uint32_t stride = 0;
    // Each lock writes the stride through its last argument. The declared fields add up to 12 + 4
    // + 12 + 16 + 8 = 52 bytes, so a stride of 64 shows that the layout is wider than the sum of
    // its parts.
    auto* indices = static_cast<uint8_t*>(skinned->lock(kSemanticBlendIndices, 0, 0, 0, kLockWrite, stride));
    ASSERT_NE(indices, nullptr);
    EXPECT_EQ(stride, 64u);
    auto* normals = static_cast<uint8_t*>(skinned->lock(kSemanticNormal, 0, 0, 0, kLockWrite, stride));
    EXPECT_EQ(normals - indices, 4) << "indices at 12, normal at 16";
    // With 64 bytes per vertex these are the third index of vertex 1 and the first index of vertex
    // 2. The larger value sits in the earlier vertex and not in its first byte, so a scan that
    // skips bytes or keeps the last value would miss the 9.
    indices[64 + 2] = 9;
    indices[128 + 0] = 4;
    skinned->unlock(kSemanticNormal, 0);
    skinned->unlock(kSemanticBlendIndices, 0);
    EXPECT_EQ(own->largestBlendIndex(), 9u);

    // The tangent is the one component added to the declaration that passed above, and it is
    // enough to lose the skinned layout even though the usage is still skinned.
    auto ordinary = declare(*device, true);
    ASSERT_EQ(ordinary->setVertexCount(3), ZUtils::kSuccess);
    EXPECT_FALSE(OGLVertexArray::fromForeign(ordinary.get())->isSkinned());

    // A static array with blend weights and indices is skinned too; one without is not.
    for (bool blended : {true, false}) {
        ZUtils::Ptr<VertexArray> array;
        ASSERT_EQ(device->createVertexArray(kUsageStatic, array.put()), ZUtils::kSuccess);
        array->setComponent(kFieldVec3f, kSemanticPosition, 0);
        if (blended) {
            array->setComponent(kFieldVec4f, kSemanticBlendWeight, 0);
            array->setComponent(kFieldVec4b, kSemanticBlendIndices, 0);
        }
        ASSERT_EQ(array->setVertexCount(3), ZUtils::kSuccess);
        EXPECT_EQ(OGLVertexArray::fromForeign(array.get())->isSkinned(), blended);
    }
}

Matrix4f translation(float x, float y)
{
    // The offset goes in the fourth row, so points are row vectors multiplied from the left.
    Matrix4f m = Matrix4f::identity;
    m[3] = Vec4f(x, y, 0.0f, 1.0f);
    return m;
}

// A square bound fully to palette matrix 0 (one weight of 1): the palette matrix moves
// it, and a new palette matrix moves it again at the next draw.
TEST_F(OpenGLDeviceTest, PaletteMatricesMoveSkinnedVertices)
{
    ZUtils::Ptr<VertexArray> array;
    ASSERT_EQ(device->createVertexArray(kUsageSkinned, array.put()), ZUtils::kSuccess);
    array->setComponent(kFieldVec3f, kSemanticPosition, 0);
    array->setComponent(kFieldVec4b, kSemanticBlendIndices, 0);
    array->setComponent(kFieldFloat, kSemanticBlendWeight, 0);
    const std::vector<Vertex> square = rectangle(8, 8, 24, 24, 0, {255, 255, 255, 255});
    ASSERT_EQ(array->setVertexCount(uint32_t(square.size())), ZUtils::kSuccess);
    uint32_t stride = 0;
    auto* position = static_cast<uint8_t*>(array->lock(kSemanticPosition, 0, 0, 0, kLockWrite, stride));
    // Both locks write the same stride variable, and the loop steps both pointers by it. That
    // works because the two components are interleaved in one vertex.
    auto* weight = static_cast<uint8_t*>(array->lock(kSemanticBlendWeight, 0, 0, 0, kLockWrite, stride));
    ASSERT_TRUE(position && weight);
    for (size_t i = 0; i < square.size(); ++i) {
        // Turns pixels into clip coordinates. A 0.5 shift is 16 pixels, so the frame is 64 wide,
        // and x = 8 becomes 8 * 2 / 64 - 1 = -0.75. The loop writes no blend indices, so the
        // result relies on them naming matrix 0.
        const float clip[3] = {square[i].x * 2.0f / kWidth - 1.0f, square[i].y * 2.0f / kHeight - 1.0f, 0.0f};
        std::memcpy(position + i * stride, clip, sizeof clip);
        const float one = 1.0f;
        std::memcpy(weight + i * stride, &one, sizeof one);
    }
    array->unlock(kSemanticBlendWeight, 0);
    array->unlock(kSemanticPosition, 0);
    auto model = makeModel(array.get(), kPrimitiveTriangles);

    // One palette matrix is in use, so index 0 is within the count when it is set below.
    device->setState(StatePaletteMatrixCount, 0, int32_t(1));
    // Half the clip space is 16 pixels across.
    device->setState(StatePaletteMatrix, 0, translation(0.5f, 0.0f));
    clear(Vec4f(0, 0, 0, 1));
    ASSERT_EQ(device->drawModel(model.get()), ZUtils::kSuccess);
    Frame expected = cleared(Rgba{0, 0, 0, 255});
    expected.fillRectangle(24, 8, 40, 24, Rgba{255, 255, 255, 255});
    expectFrame(readFrame(), expected);

    // The y shift of 1.0 is half the frame height, 24 pixels, so rows 8 to 24 move to 32 to 48.
    // The x shift is unchanged, which shows that the new matrix replaces the old one and is not
    // added to it.
    device->setState(StatePaletteMatrix, 0, translation(0.5f, 1.0f));
    clear(Vec4f(0, 0, 0, 1));
    ASSERT_EQ(device->drawModel(model.get()), ZUtils::kSuccess);
    expected = cleared(Rgba{0, 0, 0, 255});
    expected.fillRectangle(24, 32, 40, 48, Rgba{255, 255, 255, 255});
    expectFrame(readFrame(), expected);
}

} // namespace
} // namespace OpenGLTest
