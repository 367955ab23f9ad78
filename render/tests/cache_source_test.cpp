// The cache source: a level read once, in steps, is copied from memory afterwards;
// the last level of a source of several levels is never kept.
#include <gtest/gtest.h>

#include "CacheSource.h"
#include "ztest/TestSupport.h"
#include "zutils/Implement.h"

namespace {

using ZUtils::Ptr;

// A source of `levels` grey levels of 8 x 8 texels (level i has the grey 10 * (i + 1))
// that counts its reads and reads `rows` rows per call.
class CountingSource final : public ZUtils::Implement<ZImageTools::Source> {
public:
    explicit CountingSource(uint32_t levels) : mLevels(levels), mFormat(ZImageTools::kFormatRGBA8) {}

    uint32_t getWidth() override { return 8; }
    uint32_t getHeight() override { return 8; }
    uint32_t getImageCount() override { return mLevels; }
    ZUtils::Result getPixelFormat(ZImageTools::PixelFormat** format) override
    {
        *format = Ptr<ZImageTools::PixelFormat>(mFormat).detach();
        return ZUtils::kSuccess;
    }
    ZUtils::Result read(ZImageTools::Image* image, uint32_t level, uint32_t rows) override
    {
        ++reads;
        const uint32_t last = rows == 0 ? 8 : std::min<uint32_t>(mRow + rows, 8);
        for (; mRow < last; ++mRow)
            for (uint32_t x = 0; x < 8; ++x)
                mFormat->setPixel(image, x, mRow, 0xFF000000u | (10 * (level + 1)));
        if (mRow < 8)
            return ZUtils::kWorkNotFinished;
        mRow = 0;
        return ZUtils::kSuccess;
    }
    bool isReady() override { return true; }
    uint32_t getSourceFlags() override { return 0; }

    int reads = 0;

private:
    uint32_t mLevels;
    uint32_t mRow = 0;
    Ptr<ZImageTools::PixelFormat> mFormat;
};

Ptr<ZImageTools::Image> image8()
{
    Ptr<ZImageTools::PixelFormat> format(ZImageTools::kFormatRGBA8);
    Ptr<ZImageTools::Image> made;
    EXPECT_EQ(format->createImage(8, 8, made.put()), ZUtils::kSuccess);
    return made;
}

uint32_t grey(ZImageTools::Image* image)
{
    Ptr<ZImageTools::PixelFormat> format;
    image->getPixelFormat(format.put());
    return format->getPixel(image, 7, 7) & 0xFF;
}

TEST(CacheSource, ALevelIsReadOnceInStepsAndCopiedAfterwards)
{
    auto stored = ZUtils::make<CountingSource>(3);
    auto cache = ZUtils::make<ZRender::CacheSource>(stored.get());
    EXPECT_EQ(cache->getImageCount(), 3u);

    Ptr<ZImageTools::Image> first = image8();
    EXPECT_EQ(cache->read(first.get(), 1, 4), ZUtils::kWorkNotFinished);
    EXPECT_EQ(cache->read(first.get(), 1, 4), ZUtils::kSuccess);
    EXPECT_EQ(stored->reads, 2);
    EXPECT_EQ(grey(first.get()), 20u);

    Ptr<ZImageTools::Image> again = image8();
    EXPECT_EQ(cache->read(again.get(), 1, 4), ZUtils::kSuccess);
    EXPECT_EQ(stored->reads, 2) << "the second read comes from memory";
    EXPECT_EQ(grey(again.get()), 20u);

    // A finer level moves the cache; the coarser one stays cached.
    EXPECT_EQ(cache->read(again.get(), 0, 0), ZUtils::kSuccess);
    EXPECT_EQ(grey(again.get()), 10u);
    EXPECT_EQ(cache->read(again.get(), 1, 0), ZUtils::kSuccess);
    EXPECT_EQ(grey(again.get()), 20u);
    EXPECT_EQ(stored->reads, 3);

    // The last level of a source of several is read straight through each time.
    EXPECT_EQ(cache->read(again.get(), 2, 0), ZUtils::kSuccess);
    EXPECT_EQ(cache->read(again.get(), 2, 0), ZUtils::kSuccess);
    EXPECT_EQ(stored->reads, 5);
    EXPECT_EQ(grey(again.get()), 30u);

    EXPECT_EQ(cache->read(again.get(), 1, 0, 0), ZUtils::kFailure) << "a face beyond the first needs a multi-source";
}

} // namespace
