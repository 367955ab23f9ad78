/*
 * Builds position-only rectangles for shader tests: six vertices are written into a locked vertex
 * array, which a non-indexed triangle model then draws from.
 */
#include "zdrawopengltest/ShaderTestSupport.h"

#include <cstring>

namespace ShaderTest {

ZUtils::Ptr<ZDraw::Model> OpenGLShaderTest::makeRectangle(float left, float bottom, float right, float top)
{
    ZUtils::Ptr<ZDraw::VertexArray> array;
    EXPECT_EQ(device->createVertexArray(ZDraw::kUsageStatic, array.put()), ZUtils::kSuccess);
    if (!array)
        return nullptr;
    array->setComponent(ZDraw::kFieldVec3f, ZDraw::kSemanticPosition, 0);
    EXPECT_EQ(array->setVertexCount(6), ZUtils::kSuccess);
    // The corners are stored unscaled, so -1, -1, 1, 1 covers the whole window. Both triangles run
    // clockwise with y up, like those of OpenGLDeviceTest::rectangle, which makes them front
    // faces; reordering the corners would turn them away.
    const float corners[6][3] = {{left, bottom, 0}, {left, top, 0},  {right, top, 0},
                                 {left, bottom, 0}, {right, top, 0}, {right, bottom, 0}};
    uint32_t stride = 0;
    auto* position = static_cast<uint8_t*>(array->lock(ZDraw::kSemanticPosition, 0, 0, 0, ZDraw::kLockWrite, stride));
    EXPECT_NE(position, nullptr);
    for (uint32_t i = 0; i < 6 && position; ++i)
        std::memcpy(position + i * stride, corners[i], sizeof corners[i]);
    array->unlock(ZDraw::kSemanticPosition, 0);
    ZUtils::Ptr<ZDraw::Model> model;
    EXPECT_EQ(device->createModel(ZDraw::kUsageStatic, ZDraw::kPrimitiveTriangles, false, array.get(), model.put()),
              ZUtils::kSuccess);
    if (model) {
        EXPECT_EQ(model->allocateIndices(6, 2), ZUtils::kSuccess);
    }
    return model;
}

} // namespace ShaderTest
