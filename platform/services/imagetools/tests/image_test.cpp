/*
 * Tests the memory image: how it is set up and allocated, how it wraps memory of the caller, and
 * how it copies rectangles from another image. Sizes that can't be held must be refused with the
 * output pointer left null. Copies are checked through the pixel format, which reads and writes
 * single texels, either as colour words with alpha in the top byte or as four floats.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ImageTestSupport.h"
#include "ztest/TestSupport.h"

using namespace ZImageTools;

// The order matters: format and size come first, then allocate, which fixes both the pitch and the
// size.
TEST(Image, MemoryImageIsMadeByFormatSizeAndAllocate)
{
    auto image = ZTest::create<Image>(kCLSIDImage);
    ASSERT_TRUE(image);
    EXPECT_NE(image->allocate(), ZUtils::kSuccess) << "no format yet";
    ASSERT_EQ(image->setPixelFormat(ImageTest::format(kFormatRGB16).get()), ZUtils::kSuccess);
    ASSERT_EQ(image->setSize(5, 3), ZUtils::kSuccess);
    ASSERT_EQ(image->allocate(), ZUtils::kSuccess);
    // Five texels of 48 bits are 30 bytes, with no padding.
    EXPECT_EQ(image->getPitch(), 30u);
    // A new size would no longer fit the memory already allocated, so it is refused.
    EXPECT_NE(image->setSize(6, 3), ZUtils::kSuccess) << "the texels exist";
    ZUtils::Ptr<PixelFormat> f;
    image->getPixelFormat(f.put());
    EXPECT_EQ(f.get(), ImageTest::format(kFormatRGB16).get());
}

TEST(Image, ImpossibleSizesAreRefusedWithoutOverflow)
{
    auto f = ImageTest::format(kFormatRGBA32F);
    ZUtils::Ptr<Image> image;
    // 2^30 x 2^30 texels of 16 bytes are 2^64 bytes, which wraps to 0 in 64 bits, so a plain
    // product would look small enough. The next call has a single row, but its byte count does not
    // fit in 32 bits.
    EXPECT_NE(f->createImage(0x40000000u, 0x40000000u, image.put()), ZUtils::kSuccess);
    EXPECT_NE(f->createImage(0xFFFFFFFFu, 1, image.put()), ZUtils::kSuccess);
    EXPECT_FALSE(image);
}

TEST(Image, ImageOverForeignMemoryUsesItsPitch)
{
    // Four rows of 10 bytes for an image 3 texels wide, so each row ends in 7 bytes of padding.
    // The image works on this memory directly, so the vector must outlive its use.
    std::vector<uint8_t> memory(4 * 10, 0);
    auto f = ImageTest::format(kFormatL8);
    ZUtils::Ptr<Image> image;
    ASSERT_EQ(f->createImageOver(3, 4, 10, memory.data(), image.put()), ZUtils::kSuccess);
    EXPECT_EQ(image->getData(), memory.data());
    f->setPixel(image.get(), 2, 3, 0xFFFFFFFFu);
    // Row 3 starts at byte 30, so the texel is byte 32; with tightly packed rows it would be byte
    // 11.
    EXPECT_EQ(memory[3 * 10 + 2], 0xFF);
    EXPECT_NE(f->createImageOver(11, 4, 10, memory.data(), image.put()), ZUtils::kSuccess) << "pitch below a row";
}

TEST(Image, CopyScaledFillsTheDestinationRectangle)
{
    auto f = ImageTest::format(kFormatRGBA8);
    auto from = ImageTest::makeImage(kFormatRGBA8, 2, 2);
    // Words hold alpha, red, green and blue from the top byte down, so these four are blue, green,
    // red and white.
    f->setPixel(from.get(), 0, 0, 0xFF0000FFu);
    f->setPixel(from.get(), 1, 0, 0xFF00FF00u);
    f->setPixel(from.get(), 0, 1, 0xFFFF0000u);
    f->setPixel(from.get(), 1, 1, 0xFFFFFFFFu);
    auto to = ImageTest::makeImage(kFormatRGBA8, 4, 4);
    // Doubling without a filter turns each source texel into a 2 x 2 patch, so the four corners
    // must be the four source colours.
    ASSERT_EQ(to->copyScaled(from.get(), Rect{0, 0, 2, 2}, Rect{0, 0, 4, 4}, false), ZUtils::kSuccess);
    EXPECT_EQ(f->getPixel(to.get(), 0, 0), 0xFF0000FFu);
    EXPECT_EQ(f->getPixel(to.get(), 3, 0), 0xFF00FF00u);
    EXPECT_EQ(f->getPixel(to.get(), 0, 3), 0xFFFF0000u);
    EXPECT_EQ(f->getPixel(to.get(), 3, 3), 0xFFFFFFFFu);
    ASSERT_EQ(to->copyScaled(from.get(), Rect{0, 0, 2, 2}, Rect{0, 0, 4, 4}, true), ZUtils::kSuccess);
    uint32_t middle = f->getPixel(to.get(), 1, 1);
    EXPECT_GT(middle & 0xFF, 0x40u) << "a blend of the neighbours";
    // The source rectangle reaches x = 3 in an image 2 wide and must be refused, not clipped.
    EXPECT_NE(to->copyScaled(from.get(), Rect{0, 0, 3, 2}, Rect{0, 0, 4, 4}, true), ZUtils::kSuccess);
}

TEST(Image, AnUnscaledCopyKeepsEveryTexelAndTheRestOfTheDestination)
{
    // Sixteen-bit texels of distinct values, so that a copy off by a byte or a row
    // shows; filtered or not, an unscaled copy takes each texel as it is.
    auto f = ImageTest::format(kFormatRGB16);
    auto from = ImageTest::makeImage(kFormatRGB16, 5, 3);
    // Blue alone tells the texels apart, since x * 3 + y differs for each with y below 3. The rows
    // copied below have green of at least 1 / 3, so none can pass for the background, whose green
    // is 0.
    for (uint32_t y = 0; y < 3; ++y)
        for (uint32_t x = 0; x < 5; ++x)
            f->writePixel(from.get(), x, y, Texel{x / 5.0f, y / 3.0f, (x * 3 + y) / 17.0f, 1.0f});
    for (bool filter : {false, true}) {
        SCOPED_TRACE(filter);
        auto to = ImageTest::makeImage(kFormatRGB16, 4, 4);
        for (uint32_t y = 0; y < 4; ++y)
            for (uint32_t x = 0; x < 4; ++x)
                f->writePixel(to.get(), x, y, Texel{1.0f, 0.0f, 1.0f, 1.0f});
        // Rectangles are left, top, right, bottom with the far edges excluded: both are 3 x 2, so
        // nothing is scaled. Source (1, 1) lands on (1, 2), which is why the check reads from y -
        // 1.
        ASSERT_EQ(to->copyScaled(from.get(), Rect{1, 1, 4, 3}, Rect{1, 2, 4, 4}, filter), ZUtils::kSuccess);
        for (uint32_t y = 0; y < 4; ++y)
            for (uint32_t x = 0; x < 4; ++x) {
                const bool inside = x >= 1 && y >= 2;
                const Texel expected = inside ? f->readPixel(from.get(), x, y - 1) : Texel{1.0f, 0.0f, 1.0f, 1.0f};
                const Texel got = f->readPixel(to.get(), x, y);
                // Exact comparison is right here, because both sides are decoded from 16-bit
                // values by the same format.
                EXPECT_TRUE(got.r == expected.r && got.g == expected.g && got.b == expected.b) << x << "," << y;
            }
    }
    // Between formats the texels are converted.
    auto rgba = ImageTest::makeImage(kFormatRGBA8, 1, 1);
    // Full and zero components convert exactly between 8 and 16 bits; the alpha of 0.5 has no
    // place in the target.
    ImageTest::format(kFormatRGBA8)->writePixel(rgba.get(), 0, 0, Texel{1.0f, 0.0f, 1.0f, 0.5f});
    auto rgb = ImageTest::makeImage(kFormatRGB16, 1, 1);
    ASSERT_EQ(rgb->copyScaled(rgba.get(), Rect{0, 0, 1, 1}, Rect{0, 0, 1, 1}, false), ZUtils::kSuccess);
    const Texel converted = f->readPixel(rgb.get(), 0, 0);
    EXPECT_EQ(converted.r, 1.0f);
    EXPECT_EQ(converted.g, 0.0f);
    EXPECT_EQ(converted.b, 1.0f);
}
