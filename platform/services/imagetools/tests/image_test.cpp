#include <gtest/gtest.h>

#include <vector>

#include "ImageTestSupport.h"
#include "ztest/TestSupport.h"

using namespace ZImageTools;

TEST(Image, MemoryImageIsMadeByFormatSizeAndAllocate)
{
    auto image = ZTest::create<Image>(kCLSIDImage);
    ASSERT_TRUE(image);
    EXPECT_NE(image->allocate(), ZUtils::kSuccess) << "no format yet";
    ASSERT_EQ(image->setPixelFormat(ImageTest::format(kFormatRGB16).get()), ZUtils::kSuccess);
    ASSERT_EQ(image->setSize(5, 3), ZUtils::kSuccess);
    ASSERT_EQ(image->allocate(), ZUtils::kSuccess);
    EXPECT_EQ(image->getPitch(), 30u);
    EXPECT_NE(image->setSize(6, 3), ZUtils::kSuccess) << "the texels exist";
    ZUtils::Ptr<PixelFormat> f;
    image->getPixelFormat(f.put());
    EXPECT_EQ(f.get(), ImageTest::format(kFormatRGB16).get());
}

TEST(Image, ImpossibleSizesAreRefusedWithoutOverflow)
{
    auto f = ImageTest::format(kFormatRGBA32F);
    ZUtils::Ptr<Image> image;
    EXPECT_NE(f->createImage(0x40000000u, 0x40000000u, image.put()), ZUtils::kSuccess);
    EXPECT_NE(f->createImage(0xFFFFFFFFu, 1, image.put()), ZUtils::kSuccess);
    EXPECT_FALSE(image);
}

TEST(Image, ImageOverForeignMemoryUsesItsPitch)
{
    std::vector<uint8_t> memory(4 * 10, 0);
    auto f = ImageTest::format(kFormatL8);
    ZUtils::Ptr<Image> image;
    ASSERT_EQ(f->createImageOver(3, 4, 10, memory.data(), image.put()), ZUtils::kSuccess);
    EXPECT_EQ(image->getData(), memory.data());
    f->setPixel(image.get(), 2, 3, 0xFFFFFFFFu);
    EXPECT_EQ(memory[3 * 10 + 2], 0xFF);
    EXPECT_NE(f->createImageOver(11, 4, 10, memory.data(), image.put()), ZUtils::kSuccess) << "pitch below a row";
}

TEST(Image, CopyScaledFillsTheDestinationRectangle)
{
    auto f = ImageTest::format(kFormatRGBA8);
    auto from = ImageTest::makeImage(kFormatRGBA8, 2, 2);
    f->setPixel(from.get(), 0, 0, 0xFF0000FFu);
    f->setPixel(from.get(), 1, 0, 0xFF00FF00u);
    f->setPixel(from.get(), 0, 1, 0xFFFF0000u);
    f->setPixel(from.get(), 1, 1, 0xFFFFFFFFu);
    auto to = ImageTest::makeImage(kFormatRGBA8, 4, 4);
    ASSERT_EQ(to->copyScaled(from.get(), Rect{0, 0, 2, 2}, Rect{0, 0, 4, 4}, false), ZUtils::kSuccess);
    EXPECT_EQ(f->getPixel(to.get(), 0, 0), 0xFF0000FFu);
    EXPECT_EQ(f->getPixel(to.get(), 3, 0), 0xFF00FF00u);
    EXPECT_EQ(f->getPixel(to.get(), 0, 3), 0xFFFF0000u);
    EXPECT_EQ(f->getPixel(to.get(), 3, 3), 0xFFFFFFFFu);
    ASSERT_EQ(to->copyScaled(from.get(), Rect{0, 0, 2, 2}, Rect{0, 0, 4, 4}, true), ZUtils::kSuccess);
    uint32_t middle = f->getPixel(to.get(), 1, 1);
    EXPECT_GT(middle & 0xFF, 0x40u) << "a blend of the neighbours";
    EXPECT_NE(to->copyScaled(from.get(), Rect{0, 0, 3, 2}, Rect{0, 0, 4, 4}, true), ZUtils::kSuccess);
}
