// A height image read as a grid: the lowest and highest sample of a sub-rectangle,
// read a row at a time, against the samples read one by one, for formats of one,
// two and four bytes a component and rectangles inside, at the edges and empty.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "HeightImageGrid.h"
#include "zimagetools/ImageTools.h"
#include "zutils/Ptr.h"

namespace {

// An image of the format whose texel (x, y) holds a height that varies without order.
ZUtils::Ptr<ZImageTools::Image> heightImage(const ZUtils::UUID& formatId, uint32_t width, uint32_t height)
{
    ZUtils::Ptr<ZImageTools::PixelFormat> format(formatId);
    ZUtils::Ptr<ZImageTools::Image> image;
    EXPECT_TRUE(format && ZUtils::succeeded(format->createImage(width, height, image.put())));
    if (!image)
        return image;
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            const float h = float((x * 37u + y * 91u + x * y * 13u) % 101u) / 100.0f;
            format->writePixel(image.get(), x, y, ZImageTools::Texel{h, h, h, 1.0f});
        }
    return image;
}

TEST(HeightImageGrid, AScanFindsTheLowestAndHighestSampleOfItsCells)
{
    struct Rectangle {
        float ua, va, ub, vb;
    };
    const Rectangle rectangles[] = {
        {0.0f, 0.0f, 1.0f, 1.0f},   {0.25f, 0.5f, 0.75f, 1.0f}, {0.0f, 0.0f, 0.5f, 0.5f},   {0.5f, 0.0f, 1.0f, 0.5f},
        {0.3f, 0.3f, 0.31f, 0.31f}, {0.9f, 0.1f, 1.0f, 0.2f},   {-0.5f, -0.5f, 1.5f, 1.5f},
    };
    for (const ZUtils::UUID& formatId : {ZImageTools::kFormatL8, ZImageTools::kFormatL16, ZImageTools::kFormatR16F,
                                         ZImageTools::kFormatRGBA8, ZImageTools::kFormatRGBA32F}) {
        const ZUtils::Ptr<ZImageTools::Image> image = heightImage(formatId, 33, 17);
        ASSERT_TRUE(image);
        const HV::HeightImageGrid grid(image.get());
        ASSERT_TRUE(grid.valid());
        for (const Rectangle& r : rectangles) {
            SCOPED_TRACE(testing::Message() << r.ua << "," << r.va << " to " << r.ub << "," << r.vb);
            const auto first = [](uint32_t size, float at) {
                return uint32_t(std::clamp(std::floor(float(size - 1) * at), 0.0f, float(size - 1)));
            };
            const auto end = [](uint32_t size, float at) {
                return uint32_t(std::clamp(std::ceil(float(size - 1) * at), 0.0f, float(size - 1)));
            };
            float expectedLowest = 1.0f, expectedHighest = 0.0f;
            for (uint32_t y = first(grid.height(), r.va); y < end(grid.height(), r.vb); ++y)
                for (uint32_t x = first(grid.width(), r.ua); x < end(grid.width(), r.ub); ++x) {
                    expectedLowest = std::min(expectedLowest, grid.sample(x, y));
                    expectedHighest = std::max(expectedHighest, grid.sample(x, y));
                }
            float lowest = -1.0f, highest = -1.0f;
            ASSERT_TRUE(grid.scan(r.ua, r.va, r.ub, r.vb, lowest, highest));
            EXPECT_EQ(lowest, expectedLowest);
            EXPECT_EQ(highest, expectedHighest);
        }
        float lowest = -1.0f, highest = -1.0f;
        EXPECT_FALSE(grid.scan(0.5f, 0.5f, 0.5f, 1.0f, lowest, highest)) << "no column";
        EXPECT_FALSE(grid.scan(1.0f, 1.0f, 1.0f, 1.0f, lowest, highest)) << "nothing past the last texel";
    }
}

} // namespace
