// The white-noise texture on the OpenGL device offscreen: the default volume, a
// two-dimensional texture, texels read back against the foundation's sequence (the
// first red value computed by hand), seeds, and which changes make new device
// objects.
#include <gtest/gtest.h>

#include "ScreenDrawingTest.h"
#include "WhiteNoiseTextureImpl.h"
#include "zdraw/Renderer.h"
#include "zdrawopengltest/OpenGLTestSupport.h"
#include "zscene/Screen.h"
#include "ztest/TestSupport.h"
#include "zutils/Random.h"

namespace {

using ZUtils::Ptr;

// Reads white-noise textures back from the device and compares them with a generator given the
// same seed, then checks which settings replace the device objects. One helper configures a small
// float plane and the other fetches its device texture and flattens level 0 into a list, so the
// tests can compare whole textures texel by texel. Settings are made before the first fetch,
// because a later change of dimension does not reach device objects that already exist.
class WhiteNoiseTexture : public PlanetTest::ScreenDrawingTest {
protected:
    // A float texture of the extent in two dimensions.
    static Ptr<HV::WhiteNoiseTextureImpl> floatPlane(int32_t seed, uint32_t x, uint32_t y)
    {
        auto texture = ZTest::make<HV::WhiteNoiseTextureImpl>();
        // Float channels hold the drawn numbers without rounding to eight bits, which lets the
        // tests compare them for exact equality. EXPECT is used because gtest's ASSERT macros need
        // a function that returns void.
        EXPECT_EQ(texture->setFormat(ZImageTools::kFormatRGBA32F), ZUtils::kSuccess);
        EXPECT_EQ(texture->setDimension(2), ZUtils::kSuccess);
        texture->setExtent2D(x, y);
        texture->setSeed(seed);
        return texture;
    }

    // The texels of level 0 as the device holds them, row by row.
    static std::vector<ZImageTools::Texel> texels(HV::WhiteNoiseTexture* texture)
    {
        Ptr<ZDraw::TextureBase> base;
        EXPECT_EQ(texture->getDeviceTexture(base.put()), ZUtils::kSuccess);
        Ptr<ZDraw::Texture> plane;
        // The level is read through the two-dimensional interface, so the texture passed in must
        // have been set to two dimensions.
        plane.query(base.get());
        Ptr<ZImageTools::Image> image;
        EXPECT_EQ(plane->readLevel(0, image.put()), ZUtils::kSuccess);
        Ptr<ZImageTools::PixelFormat> format;
        image->getPixelFormat(format.put());
        std::vector<ZImageTools::Texel> read;
        // Rows are the outer loop, so texel (x, y) lands at y x width + x; in a plane 16 wide, (3,
        // 2) is entry 35. The sequence comparison relies on this order.
        for (uint32_t y = 0; y < image->getHeight(); ++y)
            for (uint32_t x = 0; x < image->getWidth(); ++x)
                read.push_back(format->readPixel(image.get(), x, y));
        return read;
    }
};

TEST_F(WhiteNoiseTexture, ANewTextureIsAVolumeOfSixtyFourCubedWithAWrappingSampler)
{
    Ptr<HV::WhiteNoiseTexture> texture(HV::kWhiteNoiseTextureClass);
    ASSERT_TRUE(texture);
    Ptr<ZDraw::Sampler> sampler;
    // Nothing has been set yet, so this first request makes the device objects from the defaults.
    ASSERT_EQ(texture->getSampler(sampler.put()), ZUtils::kSuccess);
    Ptr<ZDraw::TextureBase> bound;
    sampler->getTexture(bound.put());
    Ptr<ZDraw::VolumeTexture> volume;
    // The query succeeding is what shows that the default has three dimensions.
    ASSERT_EQ(volume.query(bound.get()), ZUtils::kSuccess);
    uint32_t x = 0, y = 0, z = 0;
    volume->getLevelExtent(0, x, y, z);
    EXPECT_EQ(x, 64u);
    EXPECT_EQ(y, 64u);
    EXPECT_EQ(z, 64u);
    uint32_t u = 0, v = 0, w = 0;
    sampler->getAddressMode(u, v, w);
    EXPECT_EQ(u, ZDraw::kAddressWrap);
    EXPECT_EQ(v, ZDraw::kAddressWrap);
    EXPECT_EQ(w, ZDraw::kAddressWrap);
    uint32_t minification = 0, magnification = 0;
    sampler->getFilter(minification, magnification);
    EXPECT_EQ(minification, ZDraw::kFilterLinearMipLinear);
    EXPECT_EQ(magnification, ZDraw::kFilterLinear);
}

TEST_F(WhiteNoiseTexture, TwoDimensionsGiveAPlaneOfTheExtentFilledFromTheSeededSequence)
{
    auto texture = floatPlane(1, 16, 8);
    const auto read = texels(texture.get());
    // This stops the test on a wrong count, so that the first texel can be read below without
    // running off an empty list.
    ASSERT_EQ(read.size(), 16u * 8u);
    uint32_t x = 0, y = 0, z = 0;
    texture->getExtent(x, y, z);
    EXPECT_EQ(z, 1u) << "the stored depth of a plane";
    // Seed 1: the state becomes 1 x 1664525 + 1013904223 = 0x3C88596C, and the float of
    // bits 0x4008596C (2.13045787...) gives (2.13045787 - 2) x 0.5.
    EXPECT_FLOAT_EQ(read[0].r, 0.06522893905639648f); // 0.0652289
    // The rest follow the foundation's sequence, four draws a texel.
    ZUtils::CPseudoRandomGenerator random;
    // The reference generator must start from the texture's seed and be drawn in step with it: 128
    // texels take 512 draws, red, green, blue, alpha. One draw too many or a different texel order
    // would shift everything after it.
    random->setSeed(1);
    for (const ZImageTools::Texel& texel : read) {
        EXPECT_EQ(texel.r, random->nextFloat());
        EXPECT_EQ(texel.g, random->nextFloat());
        EXPECT_EQ(texel.b, random->nextFloat());
        EXPECT_EQ(texel.a, random->nextFloat());
    }
}

TEST_F(WhiteNoiseTexture, TheSameSeedGivesTheSameTexelsAndAnotherSeedOthers)
{
    // The temporary texture lives until the end of the full expression, so the raw pointer stays
    // valid while the texels are copied out. Separate textures are made for the equal seeds, so
    // the match cannot come from a shared device object.
    const auto first = texels(floatPlane(1, 8, 4).get());
    const auto again = texels(floatPlane(1, 8, 4).get());
    const auto other = texels(floatPlane(2, 8, 4).get());
    auto same = [](const std::vector<ZImageTools::Texel>& a, const std::vector<ZImageTools::Texel>& b) {
        // Sizes are compared first so that the loop below never indexes past the shorter list.
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b || a[i].a != b[i].a)
                return false;
        return true;
    };
    EXPECT_TRUE(same(first, again));
    EXPECT_FALSE(same(first, other));
}

TEST_F(WhiteNoiseTexture, SamplerSettingsApplyAtOnceWhileSeedAndDrawingMakeNewDeviceObjects)
{
    auto texture = floatPlane(3, 4, 4);
    // The sampler and texture stay held to the end of the test, so a new object cannot take over
    // their addresses and pass for the old one.
    Ptr<ZDraw::Sampler> sampler;
    ASSERT_EQ(texture->getSampler(sampler.put()), ZUtils::kSuccess);
    Ptr<ZDraw::TextureBase> made;
    texture->getDeviceTexture(made.put());

    EXPECT_EQ(texture->setWrap(ZDraw::kAddressClamp, ZDraw::kAddressMirror), ZUtils::kSuccess);
    uint32_t u = 0, v = 0, w = 0;
    // The sampler fetched before the change is asked, which shows that the live object was
    // altered. Only two modes were given, so the third keeps the default wrap.
    sampler->getAddressMode(u, v, w);
    EXPECT_EQ(u, ZDraw::kAddressClamp);
    EXPECT_EQ(v, ZDraw::kAddressMirror);
    EXPECT_EQ(w, ZDraw::kAddressWrap);
    Ptr<ZDraw::Sampler> same;
    Ptr<ZDraw::TextureBase> sameTexture;
    texture->getSampler(same.put());
    texture->getDeviceTexture(sameTexture.put());
    EXPECT_EQ(same.get(), sampler.get());
    EXPECT_EQ(sameTexture.get(), made.get());

    // A dimension set now waits for the next making of the device objects.
    EXPECT_EQ(texture->setDimension(3), ZUtils::kSuccess);
    texture->getDeviceTexture(sameTexture.put());
    EXPECT_EQ(sameTexture.get(), made.get());

    Ptr<ZDraw::Sampler> drawn;
    // Asking for the draw texture is what takes up the pending dimension: the sampler is replaced
    // and its texture is now a volume, whereas the plain getter above still returned the old
    // plane.
    ASSERT_EQ(texture->getDrawTexture(device.get(), nullptr, drawn.put()), ZUtils::kSuccess);
    EXPECT_NE(drawn.get(), sampler.get());
    Ptr<ZDraw::TextureBase> volume;
    drawn->getTexture(volume.put());
    Ptr<ZDraw::VolumeTexture> isVolume;
    EXPECT_EQ(isVolume.query(volume.get()), ZUtils::kSuccess);

    texture->setSeed(4);
    Ptr<ZDraw::Sampler> reseeded;
    // After a new seed the plain sampler getter is enough to get new device objects, unlike after
    // the change of dimension.
    texture->getSampler(reseeded.put());
    EXPECT_NE(reseeded.get(), drawn.get());
}

} // namespace
