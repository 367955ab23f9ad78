// The jovian's surface ramp made on the OpenGL device offscreen and read back: level 0
// is the seed's colour walk, each smaller level the one above resampled, every level
// opaque. The ramp is also written as a picture of its bands (one column per 32
// texels) to be looked at.
#include <gtest/gtest.h>

#include "RampReference.h"
#include "SurfaceRamp.h"
#include "zdraw/Resources.h"
#include "zdrawopengltest/OpenGLTestSupport.h"
#include "zimagetools/ImageTools.h"

namespace {

using ZUtils::Ptr;

struct SurfaceRampDrawTest : OpenGLTest::OpenGLDeviceTest {};

// Results that later lines depend on, such as pointers and widths, are asserted and end the test.
// The texel comparisons are only expected, so one wrong level does not hide the levels after it.
TEST_F(SurfaceRampDrawTest, EveryLevelIsReadBackAsMade)
{
    ASSERT_TRUE(device && device->isRunning());
    constexpr uint32_t kSeed = 20120117;
    Ptr<ZDraw::Sampler> sampler;
    ASSERT_EQ(HV::makeSurfaceRamp(device.get(), kSeed, sampler.put()), ZUtils::kSuccess);
    ASSERT_TRUE(sampler);
    Ptr<ZDraw::TextureBase> bound;
    ASSERT_EQ(sampler->getTexture(bound.put()), ZUtils::kSuccess);
    Ptr<ZDraw::Texture> texture;
    ASSERT_EQ(texture.query(bound.get()), ZUtils::kSuccess);
    ASSERT_EQ(texture->getLevelCount(), HV::kSurfaceRampLevels);

    Ptr<ZImageTools::Image> level;
    ASSERT_EQ(texture->readLevel(0, level.put()), ZUtils::kSuccess);
    // The extent is settled before any texel is compared, because the reference holds exactly
    // kSurfaceRampWidth entries.
    ASSERT_EQ(level->getWidth(), HV::kSurfaceRampWidth);
    ASSERT_EQ(level->getHeight(), 1u);
    const std::vector<JovianTest::Rgba> expected = JovianTest::referenceRamp(kSeed, HV::kSurfaceRampWidth);
    EXPECT_EQ(JovianTest::countDifferences(level->getData(), expected), 0u);

    OpenGLTest::Frame picture;
    // Each column shows a single texel, the first of its group, repeated over the full height;
    // nothing is averaged.
    for (uint32_t x = 0; x < OpenGLTest::kWidth; ++x)
        for (uint32_t y = 0; y < OpenGLTest::kHeight; ++y)
            picture.at(x, y) = expected[x * (HV::kSurfaceRampWidth / OpenGLTest::kWidth)];
    writePng(picture, "jovian_surface_ramp.png");

    Ptr<ZImageTools::PixelFormat> format(ZImageTools::kFormatRGBA8);
    ASSERT_TRUE(format);
    for (uint32_t index = 1; index < HV::kSurfaceRampLevels; ++index) {
        SCOPED_TRACE(index);
        Ptr<ZImageTools::Image> smaller;
        ASSERT_EQ(texture->readLevel(index, smaller.put()), ZUtils::kSuccess);
        ASSERT_EQ(smaller->getWidth(), HV::kSurfaceRampWidth >> index);
        Ptr<ZImageTools::Image> resampled;
        ASSERT_EQ(format->createImage(smaller->getWidth(), 1, resampled.put()), ZUtils::kSuccess);
        const ZImageTools::Rect from{0, 0, int32_t(level->getWidth()), 1};
        const ZImageTools::Rect to{0, 0, int32_t(smaller->getWidth()), 1};
        // The reference comes from the image library scaling the level above to this width, so the
        // device's levels are held to that filter's exact bytes.
        ASSERT_EQ(resampled->copyScaled(level.get(), from, to, true), ZUtils::kSuccess);
        std::vector<JovianTest::Rgba> wanted(smaller->getWidth());
        for (uint32_t x = 0; x < smaller->getWidth(); ++x) {
            for (int c = 0; c < 4; ++c)
                wanted[x][c] = resampled->getData()[x * 4 + c];
            // Opacity needs its own check: if the level and the resampled image shared a wrong
            // alpha, the comparison below would still pass.
            EXPECT_EQ(smaller->getData()[x * 4 + 3], 255);
        }
        EXPECT_EQ(JovianTest::countDifferences(smaller->getData(), wanted), 0u);
        // The next round scales from the level read back here, not from level 0, so each level is
        // judged against its direct parent.
        level = smaller;
    }
}

} // namespace
