#include "zdrawopengltest/ShaderTestSupport.h"

#include <cstring>

#include "zimagetools/ImageTools.h"

namespace ShaderTest {

ZUtils::Ptr<ZDraw::Model> OpenGLShaderTest::makeRectangle(float left, float bottom, float right, float top)
{
    ZUtils::Ptr<ZDraw::VertexArray> array;
    EXPECT_EQ(device->createVertexArray(ZDraw::kUsageStatic, array.put()), ZUtils::kSuccess);
    if (!array)
        return nullptr;
    array->setComponent(ZDraw::kFieldVec3f, ZDraw::kSemanticPosition, 0);
    EXPECT_EQ(array->setVertexCount(6), ZUtils::kSuccess);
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

ZUtils::Ptr<ZDraw::Sampler> OpenGLShaderTest::solidSampler(const Rgba& color)
{
    ZUtils::Ptr<ZDraw::PixelFormat> format(ZImageTools::kFormatRGBA8);
    ZUtils::Ptr<ZDraw::RenderTexture> texture;
    EXPECT_EQ(device->createTexture(format.get(), 0, 1, 1, 1, texture.put()), ZUtils::kSuccess);
    ZUtils::Ptr<ZDraw::Image> image;
    EXPECT_EQ(texture->lockLevel(0, image.put()), ZUtils::kSuccess);
    std::memcpy(image->getData(), color.data(), 4);
    texture->unlockLevel(0, true);
    ZUtils::Ptr<ZDraw::Sampler> sampler;
    EXPECT_EQ(device->createSampler(sampler.put()), ZUtils::kSuccess);
    sampler->setFilter(0, 0);
    sampler->setTexture(texture.get());
    return sampler;
}

} // namespace ShaderTest
