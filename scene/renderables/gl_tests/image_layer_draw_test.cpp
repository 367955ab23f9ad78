// An image layer drawn through a render context on the OpenGL device offscreen: its
// quad, textured with a 2 x 2 texture of four colours, lands on exactly its rectangle
// of layer space, each texel on its quarter with the texture's v growing upwards.
#include <gtest/gtest.h>

#include <cstring>

#include "LayerImpl.h"
#include "MeshTestSupport.h"
#include "zdrawopengltest/ShaderTestSupport.h"
#include "zdrawstates/States.h"
#include "zimagetools/ImageTools.h"

namespace {

using ShaderTest::Rgba;
using ZUtils::Ptr;

class ImageLayerGLTest : public ShaderTest::OpenGLShaderTest {
protected:
    // A sampler of a 2 x 2 texture, nearest filtering; texels in memory order (the
    // first row is v = 0).
    Ptr<ZDraw::Sampler> fourTexels(const Rgba (&texels)[4])
    {
        Ptr<ZDraw::PixelFormat> format(ZImageTools::kFormatRGBA8);
        Ptr<ZDraw::RenderTexture> texture;
        EXPECT_EQ(device->createTexture(format.get(), 0, 2, 2, 1, texture.put()), ZUtils::kSuccess);
        Ptr<ZDraw::Image> image;
        EXPECT_EQ(texture->lockLevel(0, image.put()), ZUtils::kSuccess);
        uint8_t* data = image->getData();
        for (uint32_t row = 0; row < 2; ++row)
            std::memcpy(data + row * image->getPitch(), texels[row * 2].data(), 8);
        texture->unlockLevel(0, true);
        Ptr<ZDraw::Sampler> sampler;
        EXPECT_EQ(device->createSampler(sampler.put()), ZUtils::kSuccess);
        sampler->setFilter(0, 0);
        sampler->setTexture(texture.get());
        return sampler;
    }
};

TEST_F(ImageLayerGLTest, TheTexturedQuadCoversTheLayerRectangle)
{
    const Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, white{255, 255, 255, 255};
    const Rgba black{0, 0, 0, 255};
    auto shader = RenderablesTest::makeUnlitShader(device.get());
    ASSERT_TRUE(shader->drawShader);
    const Rgba texels[4] = {red, green, blue, white};
    ASSERT_EQ(shader->drawShader->setSampler(ZDraw::kDiffuseMapEntry, 0, fourTexels(texels).get()), ZUtils::kSuccess);

    // Layer space is the window, 64 x 48 units: the layer covers x 16 to 48, y 12 to 36.
    auto layer = ZUtils::make<ZScene::LayerImpl>(nullptr);
    layer->setShader(shader.get());
    layer->setExtent({32, 24});
    layer->setOrigin({0.5f, 0.5f});
    layer->setPosition({32, 24});
    ZMath::Matrix4f projection = ZMath::Matrix4f::identity;
    projection[0].x = 2.0f / ShaderTest::kWidth;
    projection[1].y = 2.0f / ShaderTest::kHeight;
    projection[3] = ZMath::Vec4f(-1.0f, -1.0f, 0.0f, 1.0f);
    device->setState(ZDraw::StateViewMatrix, 0, ZMath::Matrix4f::identity);
    device->setState(ZDraw::StateProjectionMatrix, 0, projection);

    ASSERT_NO_FATAL_FAILURE(RenderablesTest::drawOnce(device.get(), static_cast<ZRender::Renderable*>(layer.get()),
                                                      ZDraw::Vec4f(0, 0, 0, 1)));
    const std::vector<Rgba> frame = readFrame();
    writePng(frame, "image_layer_quad.png");

    // Rows of the frame count from the top; layer space from the bottom.
    size_t wrong = 0;
    std::string first;
    for (uint32_t row = 0; row < ShaderTest::kHeight; ++row) {
        for (uint32_t x = 0; x < ShaderTest::kWidth; ++x) {
            uint32_t y = ShaderTest::kHeight - 1 - row;
            Rgba expected = black;
            if (x >= 16 && x < 48 && y >= 12 && y < 36)
                expected = y < 24 ? (x < 32 ? red : green) : (x < 32 ? blue : white);
            const Rgba& got = frame[row * ShaderTest::kWidth + x];
            if (got != expected && wrong++ == 0)
                first = "pixel " + std::to_string(x) + "," + std::to_string(y);
        }
    }
    EXPECT_EQ(wrong, 0u) << first;
}

} // namespace
