// Render-layer textures drawn on the OpenGL device offscreen: a render texture drawn
// into through a render target of its level buffer and then sampled, and a mip-map
// texture whose stored levels the background work queue has loaded, sampled on a quad.
// The frames are read back and written as PNG files.
#include <string>

#include "../tests/RenderTestSupport.h"
#include "GLSLShaderTest.h"
#include "zdraw/GLSLProgram.h"
#include "zimagetools/ImageTools.h"
#include "zrender/RenderBuffer.h"
#include "zrender/RenderContext.h"
#include "zrender/RenderTarget.h"
#include "zrender/ShaderPrograms.h"
#include "zrender/Texture.h"
#include "zrendertest/StoredPng.h"
#include "ztest/TestSupport.h"

namespace ShaderTest {
namespace {

using ZUtils::Ptr;

// The texel at the centre of the sampler variable "baseMap".
const char* const kSampleFragment = "uniform sampler2D baseMap;\n"
                                    "void main() { gl_FragColor = texture2D(baseMap, vec2(0.5)); }\n";

class TextureDrawingTest : public GLSLShaderTest {
protected:
    // Draws the texture's sampler on the left half of the window (the right half keeps
    // the blue clear colour) and reads the frame back.
    std::vector<Rgba> drawSampled(ZDraw::Sampler* sampler, const std::string& png)
    {
        auto program = plainProgram(kSampleFragment);
        EXPECT_TRUE(program);
        if (!program)
            return {};
        program->addSampler("baseMap", ZDraw::kDiffuseMapEntry);
        EXPECT_EQ(program->prepare(device.get()), ZUtils::kSuccess);
        Ptr<ZDraw::Shader> drawShader;
        Ptr<ZUtils::Unknown> state;
        bool rebuilt = false;
        EXPECT_EQ(program->beginPhase(nullptr, device.get(), nullptr, 0, drawShader.put(), state.put(), rebuilt),
                  ZUtils::kSuccess);
        if (!drawShader)
            return {};
        drawShader->setState(ZDraw::StateCullBackFacing, 0, false);
        drawShader->setSampler(ZDraw::kDiffuseMapEntry, 0, sampler);
        device->setState(ZDraw::StateClearColor, 0, ZDraw::Vec4f(0, 0, 1, 1));
        device->clear(ZDraw::kClearAll);
        auto quad = makeRectangle(-1, -1, 0, 1);
        EXPECT_TRUE(quad);
        if (quad) {
            EXPECT_EQ(drawShader->renderModel(quad.get(), 0), ZUtils::kSuccess);
        }
        auto frame = readFrame();
        writePng(frame, png);
        return frame;
    }

    Rgba leftHalf(const std::vector<Rgba>& frame) { return frame[(kHeight / 2) * kWidth + kWidth / 4]; }
    Rgba rightHalf(const std::vector<Rgba>& frame) { return frame[(kHeight / 2) * kWidth + 3 * kWidth / 4]; }
};

// With one sample and multisampled: the count reaches the device's target, and what a
// multisampled target drew is in the texture once the previous target is bound again.
TEST_F(TextureDrawingTest, ARenderTextureIsDrawnIntoThroughItsLevelBufferAndThenSampled)
{
    for (uint32_t samples : {1u, 4u}) {
        SCOPED_TRACE(samples);
        ZRender::CRenderTexture texture;
        ASSERT_TRUE(texture);
        ASSERT_EQ(texture->setExtent(16, 16), ZUtils::kSuccess);
        ASSERT_EQ(texture->setLevels(1), ZUtils::kSuccess);
        Ptr<ZRender::RenderBuffer> level;
        ASSERT_EQ(texture->getBuffer(0, level.put()), ZUtils::kSuccess);
        ZRender::CRenderTarget target;
        ASSERT_EQ(target->attach(ZRender::kColorAttachment, 0, level.get()), ZUtils::kSuccess);
        ASSERT_EQ(target->setSampleCount(samples), ZUtils::kSuccess);
        EXPECT_EQ(target->getSampleCount(), samples);

        ZRender::CRenderContext context;
        context->setRenderer(device.get());
        ASSERT_EQ(context->pushRenderTarget(), ZUtils::kSuccess);
        ASSERT_EQ(context->setRenderTarget(target.get()), ZUtils::kSuccess);
        Ptr<ZDraw::RenderTarget> drawTarget;
        ASSERT_EQ(device->getRenderTarget(drawTarget.put()), ZUtils::kSuccess);
        EXPECT_EQ(drawTarget->getSampleCount(), samples);
        device->setState(ZDraw::StateClearColor, 0, ZDraw::Vec4f(0, 1, 0, 1));
        ASSERT_EQ(device->clear(ZDraw::kClearColor), ZUtils::kSuccess);
        ASSERT_EQ(context->popRenderTarget(), ZUtils::kSuccess);

        Ptr<ZDraw::Sampler> sampler;
        ASSERT_EQ(texture->getDrawTexture(device.get(), context.get(), sampler.put()), ZUtils::kSuccess);
        sampler->setFilter(0, 0);
        const auto frame = drawSampled(sampler.get(), "render_layer_texture_sampled.png");
        ASSERT_FALSE(frame.empty());
        EXPECT_EQ(leftHalf(frame), (Rgba{0, 255, 0, 255}));
        EXPECT_EQ(rightHalf(frame), (Rgba{0, 0, 255, 255}));
    }
}

TEST_F(TextureDrawingTest, AMipMapTextureLoadedInTheBackgroundIsSampled)
{
    // Two stored levels of different colours: the first load brings the coarse one
    // (orange), moving the base level finer brings the full-size one (magenta).
    const uint32_t colours[2] = {0xFFFF00FFu, 0xFFFF8000u}; // ARGB words
    ZRender::CMipMapTexture texture;
    ASSERT_TRUE(texture);
    texture->setLevelCount(2);
    for (uint32_t level = 0; level < 2; ++level) {
        Ptr<ZImageTools::PixelFormat> format(ZImageTools::kFormatRGBA8);
        Ptr<ZImageTools::Image> pixels;
        const uint32_t size = 8 >> level;
        ASSERT_EQ(format->createImage(size, size, pixels.put()), ZUtils::kSuccess);
        for (uint32_t y = 0; y < size; ++y)
            for (uint32_t x = 0; x < size; ++x)
                format->setPixel(pixels.get(), x, y, colours[level]);
        const std::string path = folder.file(("level" + std::to_string(level) + ".png").c_str());
        Ptr<ZIO::MediaObject> stored = ZRenderTest::storedPng(path, pixels.get());
        ASSERT_TRUE(stored);
        ASSERT_EQ(texture->setLevel(level, stored.get()), ZUtils::kSuccess);
    }
    texture->setFilter(0, 0);

    Ptr<ZDraw::Sampler> sampler;
    ASSERT_TRUE(ZUtils::succeeded(texture->getDrawTexture(device.get(), nullptr, sampler.put())));
    ASSERT_EQ(texture->getLoadedLevel(), 1u);
    auto frame = drawSampled(sampler.get(), "mipmap_texture_coarse.png");
    ASSERT_FALSE(frame.empty());
    EXPECT_EQ(leftHalf(frame), (Rgba{255, 128, 0, 255}));

    ASSERT_TRUE(ZUtils::succeeded(texture->setBaseLevel(0)));
    ASSERT_EQ(texture->getLoadedLevel(), 0u);
    frame = drawSampled(sampler.get(), "mipmap_texture_full.png");
    ASSERT_FALSE(frame.empty());
    EXPECT_EQ(leftHalf(frame), (Rgba{255, 0, 255, 255}));
}

// A renderable that clears whatever it is drawn into with its colour.
class Clearing final : public ZUtils::Implement<ZRender::Renderable> {
public:
    explicit Clearing(ZDraw::Vec4f colour) : mColour(colour) {}
    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer*, ZRender::ShaderProfile*,
                                  ZUtils::Unknown*, uint32_t) override
    {
        return context->queueRenderable(this, 0x10000, 0, nullptr, 0, 0);
    }
    ZUtils::Result render(ZRender::RenderContext*, ZDraw::Renderer* device, ZRender::ShaderProfile*, uint32_t,
                          ZUtils::Unknown*) override
    {
        device->setState(ZDraw::StateClearColor, 0, mColour);
        return device->clear(ZDraw::kClearColor);
    }

private:
    ZDraw::Vec4f mColour;
};

TEST_F(TextureDrawingTest, ASimpleRenderTextureDrawsItsNodeAndIsSampled)
{
    ZRender::CSimpleRenderTexture texture;
    ASSERT_TRUE(texture);
    texture->setExtent(32, 32);
    texture->setNode(ZUtils::make<Clearing>(ZDraw::Vec4f(1, 1, 0, 1)).get());
    device->setState(ZDraw::StateClearColor, 0, ZDraw::Vec4f(0.25f, 0.5f, 0.75f, 1));
    ASSERT_EQ(texture->renderNow(device.get()), ZUtils::kSuccess);
    ZDraw::Vec4f kept;
    device->getState(ZDraw::StateClearColor, 0, kept);
    EXPECT_EQ(kept.y, 0.5f) << "the device's clear colour is restored";

    Ptr<ZImageTools::Image> pixels;
    ASSERT_EQ(texture->readPixels(pixels.put()), ZUtils::kSuccess);
    ASSERT_TRUE(pixels);
    Ptr<ZImageTools::PixelFormat> format;
    pixels->getPixelFormat(format.put());
    EXPECT_EQ(format->getPixel(pixels.get(), 16, 16), 0xFFFFFF00u) << "yellow";

    Ptr<ZDraw::Sampler> sampler;
    ASSERT_EQ(texture->getDrawTexture(device.get(), nullptr, sampler.put()), ZUtils::kSuccess);
    sampler->setFilter(0, 0);
    const auto frame = drawSampled(sampler.get(), "simple_render_texture_sampled.png");
    ASSERT_FALSE(frame.empty());
    EXPECT_EQ(leftHalf(frame), (Rgba{255, 255, 0, 255}));
}

} // namespace
} // namespace ShaderTest
