// Multisampled render targets: the sample count in force for the counts asked, a
// slanted edge smoothed only with more than one sample, and the resolve into the
// buffer attached before when another is attached (the scene's double-buffered
// colour) or when a texture is read back while its target is still current.
#include "zdrawopengltest/OpenGLTestSupport.h"

namespace OpenGLTest {
namespace {

using namespace ZDraw;

class MultisampleTest : public OpenGLDeviceTest {
protected:
    void SetUp() override
    {
        OpenGLDeviceTest::SetUp();
        // The shared fixture rasterises at pixel centres; these tests need the samples.
        gl.glEnable(GL_MULTISAMPLE);
        gl.glGetIntegerv(GL_MAX_SAMPLES_EXT, &maxSamples);
    }
    void TearDown() override
    {
        gl.glDisable(GL_MULTISAMPLE);
        OpenGLDeviceTest::TearDown();
    }

    // A render texture of the window's extent, attached with a depth buffer to a new
    // target.
    struct Drawn {
        ZUtils::Ptr<RenderTexture> texture;
        ZUtils::Ptr<RenderTarget> target;
    };
    Drawn makeTarget()
    {
        Drawn made;
        EXPECT_EQ(device->createRenderTexture(rgba.get(), kWidth, kHeight, 1, made.texture.put()), ZUtils::kSuccess);
        EXPECT_EQ(device->createRenderTarget(made.target.put()), ZUtils::kSuccess);
        ZUtils::Ptr<Buffer> colour, depth;
        EXPECT_EQ(made.texture->getLevelBuffer(0, colour.put()), ZUtils::kSuccess);
        EXPECT_EQ(device->createBuffer(depthFormat.get(), kWidth, kHeight, depth.put()), ZUtils::kSuccess);
        EXPECT_EQ(made.target->attach(kAttachColor, 0, colour.get()), ZUtils::kSuccess);
        EXPECT_EQ(made.target->attach(kAttachDepth, 0, depth.get()), ZUtils::kSuccess);
        return made;
    }
    void drawToWindow()
    {
        ZUtils::Ptr<RenderTarget> window;
        ASSERT_EQ(device->getDefaultRenderTarget(window.put()), ZUtils::kSuccess);
        ASSERT_EQ(device->setRenderTarget(window.get()), ZUtils::kSuccess);
    }
    // The first channel of the texture's texel at (x, y), rows from the bottom.
    static uint8_t red(Image* image, uint32_t x, uint32_t y) { return image->getData()[(y * kWidth + x) * 4]; }

    ZUtils::Ptr<PixelFormat> rgba{ZImageTools::kFormatRGBA8};
    ZUtils::Ptr<PixelFormat> depthFormat{kDepth24Stencil8PixelFormatClass};
    GLint maxSamples = 0;
};

TEST_F(MultisampleTest, ASlantedEdgeIsSmoothedOnlyWithSamples)
{
    // Mesa offers multisampled render buffers.
    ASSERT_GE(maxSamples, 4);
    struct Case {
        const char* name;
        uint32_t asked;
        uint32_t inForce;
    };
    const Case cases[] = {
        {"none asked counts as one", 0, 1},
        {"one sample", 1, 1},
        {"four samples", 4, 4},
        {"more than the device has: its highest", 1000, uint32_t(maxSamples)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Drawn drawn = makeTarget();
        EXPECT_EQ(drawn.target->getSampleCount(), 1u);
        EXPECT_EQ(drawn.target->setSampleCount(c.asked), c.inForce);
        EXPECT_EQ(drawn.target->getSampleCount(), c.inForce);
        ASSERT_EQ(device->setRenderTarget(drawn.target.get()), ZUtils::kSuccess);
        EXPECT_EQ(gl.glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT), GLenum(GL_FRAMEBUFFER_COMPLETE_EXT));
        clear(Vec4f(0, 0, 0, 1));
        const Rgba white{255, 255, 255, 255};
        const std::vector<Vertex> triangle = {{2, 2, 0, white}, {10, 46, 0, white}, {62, 2, 0, white}};
        ASSERT_EQ(device->drawModel(makeModel(makeVertices(triangle).get(), kPrimitiveTriangles).get()),
                  ZUtils::kSuccess);
        drawToWindow();

        ZUtils::Ptr<Image> image;
        ASSERT_EQ(drawn.texture->readLevel(0, image.put()), ZUtils::kSuccess);
        size_t grey = 0, lit = 0;
        for (uint32_t y = 0; y < kHeight; ++y)
            for (uint32_t x = 0; x < kWidth; ++x) {
                const uint8_t value = red(image.get(), x, y);
                grey += value > 16 && value < 239;
                lit += value >= 239;
            }
        // The triangle covers about 1300 pixels; its slanted edge crosses about 50 rows.
        EXPECT_GT(lit, 1000u);
        if (c.inForce == 1)
            EXPECT_EQ(grey, 0u);
        else
            EXPECT_GT(grey, 40u);
        // Inside and outside stay whole.
        EXPECT_EQ(red(image.get(), 20, 10), 255);
        EXPECT_EQ(red(image.get(), 60, 40), 0);
    }
}

TEST_F(MultisampleTest, TheWindowsTargetKeepsItsOwnSamples)
{
    ZUtils::Ptr<RenderTarget> window;
    ASSERT_EQ(device->getDefaultRenderTarget(window.put()), ZUtils::kSuccess);
    EXPECT_EQ(window->setSampleCount(4), 1u);
    EXPECT_EQ(window->getSampleCount(), 1u);
}

// The samples drawn go into the buffer that was attached while they were drawn; a
// texture read while its target is current gives what was drawn so far.
TEST_F(MultisampleTest, AttachingAgainResolvesIntoTheBufferAttachedBefore)
{
    Drawn drawn = makeTarget();
    ASSERT_EQ(drawn.target->setSampleCount(4), 4u);
    ZUtils::Ptr<RenderTexture> second;
    ASSERT_EQ(device->createRenderTexture(rgba.get(), kWidth, kHeight, 1, second.put()), ZUtils::kSuccess);
    ZUtils::Ptr<Buffer> secondLevel;
    ASSERT_EQ(second->getLevelBuffer(0, secondLevel.put()), ZUtils::kSuccess);

    ASSERT_EQ(device->setRenderTarget(drawn.target.get()), ZUtils::kSuccess);
    clear(Vec4f(1, 0, 0, 1));
    ASSERT_EQ(drawn.target->attach(kAttachColor, 0, secondLevel.get()), ZUtils::kSuccess);
    clear(Vec4f(0, 0, 1, 1));
    ZUtils::Ptr<Image> image;
    ASSERT_EQ(second->readLevel(0, image.put()), ZUtils::kSuccess);
    EXPECT_EQ(image->getData()[2], 255);
    // Drawn after the read: resolved when drawing moves on.
    clear(Vec4f(0, 1, 0, 1));
    drawToWindow();

    ASSERT_EQ(drawn.texture->readLevel(0, image.put()), ZUtils::kSuccess);
    EXPECT_EQ(image->getData()[0], 255);
    EXPECT_EQ(image->getData()[2], 0);
    ASSERT_EQ(second->readLevel(0, image.put()), ZUtils::kSuccess);
    EXPECT_EQ(image->getData()[1], 255);
    EXPECT_EQ(image->getData()[2], 0);
    EXPECT_EQ(glError(), GLenum(GL_NO_ERROR));
}

} // namespace
} // namespace OpenGLTest
