// The mip chains of the planet's device textures on the OpenGL device offscreen: a video
// texture filtered linearly takes the chain of the texels it was given at each unlock,
// a video render texture the chain of what was drawn into it when asked, each read
// through its nearest level; drawn into or written again, neither reads an older chain.
#include <gtest/gtest.h>

#include "ScreenDrawingTest.h"
#include "VideoRenderTextureImpl.h"
#include "VideoTextureImpl.h"
#include "zdraw/DrawTypes.h"
#include "zdraw/Renderer.h"
#include "zdrawopengltest/OpenGLTestSupport.h"
#include "zscene/Screen.h"
#include "ztest/TestSupport.h"

namespace {

using ZUtils::Ptr;

constexpr uint32_t kEdge = 64;
// Levels from 64 x 64 down to one texel.
constexpr uint32_t kChainLevels = 7;

class MipChainDrawing : public PlanetTest::ScreenDrawingTest {
protected:
    // The red channel of the texture's one-texel level; -1 when it cannot be read.
    static int smallestRed(ZDraw::TextureBase* drawn)
    {
        Ptr<ZDraw::Texture> texture;
        Ptr<ZImageTools::Image> texel;
        if (ZUtils::failed(texture.query(drawn)) || !texture ||
            ZUtils::failed(texture->readLevel(kChainLevels - 1, texel.put())) || !texel || !texel->getData())
            return -1;
        return static_cast<const uint8_t*>(texel->getData())[0];
    }
    // The sampler's minification filter and the texture it reads.
    static uint32_t minification(HV::Texture* texture)
    {
        Ptr<ZDraw::Sampler> sampler;
        uint32_t min = 99, mag = 99;
        if (ZUtils::succeeded(texture->getDrawSampler(sampler.put())) && sampler)
            sampler->getFilter(min, mag);
        return min;
    }

    Ptr<ZImageTools::PixelFormat> rgba{ZImageTools::kFormatRGBA8};
};

// Writes the texels, every other one white along each row and column when `checked`,
// all of them white otherwise.
void writeTexels(HV::Texture* texture, bool checked)
{
    Ptr<ZImageTools::Image> image;
    ASSERT_EQ(texture->lock(image.put()), ZUtils::kSuccess);
    auto* texels = static_cast<uint8_t*>(image->getData());
    for (uint32_t y = 0; y < kEdge; ++y)
        for (uint32_t x = 0; x < kEdge; ++x) {
            const uint8_t value = !checked || (x + y) % 2 == 0 ? 255 : 0;
            uint8_t* texel = texels + (size_t(y) * kEdge + x) * 4;
            texel[0] = texel[1] = texel[2] = value;
            texel[3] = 255;
        }
    ASSERT_EQ(texture->unlock(image.get()), ZUtils::kSuccess);
}

TEST_F(MipChainDrawing, AVideoTextureFilteredLinearlyTakesTheChainOfEachUpload)
{
    auto texture = ZTest::make<HV::VideoTextureImpl>();
    texture->initialise(kEdge, kEdge, rgba.get());
    writeTexels(texture.get(), true);
    Ptr<ZDraw::TextureBase> drawn;
    ASSERT_EQ(texture->getDrawTexture(drawn.put()), ZUtils::kSuccess);
    EXPECT_EQ(drawn->getLevelCount(), kChainLevels);
    EXPECT_NEAR(smallestRed(drawn.get()), 127, 2) << "the checker's average";
    EXPECT_EQ(minification(texture.get()), uint32_t(ZDraw::kFilterLinearMipNearest));
    uint32_t system = 0, video = 0;
    texture->getMemoryUsage(&system, &video);
    EXPECT_EQ(video, 21844u) << "every level counted";

    writeTexels(texture.get(), false);
    ASSERT_EQ(texture->getDrawTexture(drawn.put()), ZUtils::kSuccess);
    EXPECT_EQ(smallestRed(drawn.get()), 255) << "the chain of the new texels";

    auto nearest = ZTest::make<HV::VideoTextureImpl>();
    nearest->initialise(kEdge, kEdge, rgba.get());
    nearest->setFilterMode(1, 0);
    writeTexels(nearest.get(), true);
    ASSERT_EQ(nearest->getDrawTexture(drawn.put()), ZUtils::kSuccess);
    EXPECT_EQ(drawn->getLevelCount(), 1u) << "a texture read by its nearest texel keeps one level";
    EXPECT_EQ(minification(nearest.get()), uint32_t(ZDraw::kFilterNearest));
}

TEST_F(MipChainDrawing, AVideoRenderTextureTakesTheChainOfWhatWasDrawnUntilDrawnAgain)
{
    auto texture = ZTest::make<HV::VideoRenderTextureImpl>();
    texture->initialise(kEdge, kEdge, rgba.get());
    const auto drawInto = [&](const ZDraw::Vec4f& colour) {
        Ptr<ZDraw::RenderTarget> target;
        ASSERT_EQ(texture->getRenderTarget(target.put()), ZUtils::kSuccess);
        ASSERT_EQ(device->setRenderTarget(target.get()), ZUtils::kSuccess);
        clear(colour);
    };
    drawInto({1, 0, 0, 1});
    EXPECT_EQ(minification(texture.get()), uint32_t(ZDraw::kFilterLinear));

    ASSERT_EQ(texture->makeMipChain(), ZUtils::kSuccess);
    Ptr<ZDraw::TextureBase> drawn;
    ASSERT_EQ(texture->getDrawTexture(drawn.put()), ZUtils::kSuccess);
    EXPECT_EQ(drawn->getLevelCount(), kChainLevels);
    EXPECT_EQ(smallestRed(drawn.get()), 255);
    EXPECT_EQ(minification(texture.get()), uint32_t(ZDraw::kFilterLinearMipNearest));
    uint32_t system = 0, video = 0;
    texture->getMemoryUsage(&system, &video);
    EXPECT_EQ(video, 21844u);

    drawInto({0, 0, 1, 1});
    ASSERT_EQ(texture->getDrawTexture(drawn.put()), ZUtils::kSuccess);
    EXPECT_EQ(drawn->getLevelCount(), 1u) << "drawn into again: its one level";
    EXPECT_EQ(minification(texture.get()), uint32_t(ZDraw::kFilterLinear));
    ASSERT_EQ(texture->makeMipChain(), ZUtils::kSuccess);
    ASSERT_EQ(texture->getDrawTexture(drawn.put()), ZUtils::kSuccess);
    EXPECT_EQ(smallestRed(drawn.get()), 0) << "the chain of the new drawing";
}

} // namespace
