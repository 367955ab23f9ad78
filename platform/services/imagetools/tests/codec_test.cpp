/*
 * Writes images to files in a temporary folder, reads them back and compares, with exact equality
 * for PNG and full-quality J2K and with bounds for lossy J2K and JPEG. The file extension chooses
 * the codec, since the helpers open paths through the URI manager. The last two tests cover
 * refusals: formats a codec can't store, and reads into an image that does not match the file.
 * Results below zero are failures.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "ImageTestSupport.h"
#include "ztest/TestSupport.h"
#include "zutils/Result.h"

using namespace ZImageTools;

namespace {

struct LosslessCase {
    const char* extension;
    ZUtils::UUID format;
};

// L and R formats of the same depth are both listed because they have one component each: the
// reader must still tell which of the two was written.
const LosslessCase kLossless[] = {
    {"png", kFormatL8},  {"png", kFormatR8},  {"png", kFormatRGB8},  {"png", kFormatRGBA8},
    {"png", kFormatL16}, {"png", kFormatR16}, {"png", kFormatRGB16}, {"png", kFormatRGBA16},
    {"j2k", kFormatL8},  {"j2k", kFormatR8},  {"j2k", kFormatRGB8},  {"j2k", kFormatRGBA8},
    {"j2k", kFormatL16}, {"j2k", kFormatR16}, {"j2k", kFormatRGB16}, {"j2k", kFormatRGBA16},
};

// Needs a non-null image that has a format; callers assert the image first.
ZUtils::UUID formatOf(const ZUtils::Ptr<Image>& image)
{
    ZUtils::Ptr<PixelFormat> f;
    ZUtils::UUID id;
    image->getPixelFormat(f.put());
    f->getClassId(id);
    return id;
}

} // namespace

// PNG (8 and 16 bit) and lossless J2K give back the very texels and pixel format
// written; the odd sizes cross the codecs' block edges.
TEST(Codec, LosslessRoundTripsKeepTexelsAndFormat)
{
    ZTest::TempFolder folder;
    // Serves as pattern seed and as file number, so each round has its own file and can't pass by
    // reading an earlier one.
    int n = 0;
    for (const auto& c : kLossless) {
        SCOPED_TRACE(std::string(c.extension) + " " + c.format.toString().utf8());
        // The smallest image, and one with odd sides, whose RGB8 rows are 111 bytes long.
        for (auto [w, h] : {std::pair{1u, 1u}, std::pair{37u, 19u}}) {
            auto image = ImageTest::makeImage(c.format, w, h);
            ImageTest::fillPattern(image.get(), n);
            std::string path = folder / ("image" + std::to_string(n++) + "." + c.extension);
            ASSERT_EQ(ImageTest::writeImage(path, image.get()), ZUtils::kSuccess);
            auto back = ImageTest::readImage(path);
            ASSERT_TRUE(back);
            EXPECT_EQ(formatOf(back), c.format);
            EXPECT_TRUE(ImageTest::sameTexels(image.get(), back.get()));
        }
    }
}

TEST(Codec, LossyJ2kStaysCloseToTheImage)
{
    ZTest::TempFolder folder;
    auto image = ImageTest::gradientImage(kFormatRGB8, 64, 64, 0.5f);
    ASSERT_TRUE(image);
    ASSERT_EQ(ImageTest::writeImage(folder / "lossy.j2k", image.get(), 80), ZUtils::kSuccess);
    auto back = ImageTest::readImage(folder / "lossy.j2k");
    ASSERT_TRUE(back);
    int worst = 0;
    // Walks 64 * 64 * 3 = 12288 bytes as one run, which counts on rows without padding, a pitch of
    // 192 in both images.
    for (uint32_t i = 0; i < 64 * 64 * 3; ++i)
        worst = std::max(worst, std::abs(int(image->getData()[i]) - int(back->getData()[i])));
    EXPECT_LT(worst, 24);
    // Under a quarter of the raw size, 3072 bytes, which shows that the lower quality really
    // reached the encoder.
    EXPECT_LT(ZTest::readFile(folder / "lossy.j2k").size(), 64u * 64 * 3 / 4);
}

TEST(Codec, JpegRoundTripIsClose)
{
    ZTest::TempFolder folder;
    for (auto format : {kFormatL8, kFormatRGB8}) {
        auto image = ImageTest::gradientImage(format, 32, 16, 0.25f);
        ASSERT_TRUE(image);
        auto f = ImageTest::format(format);
        ASSERT_EQ(ImageTest::writeImage(folder / "photo.jpg", image.get(), 95), ZUtils::kSuccess);
        auto back = ImageTest::readImage(folder / "photo.jpg");
        ASSERT_TRUE(back);
        EXPECT_EQ(formatOf(back), format);
        // Red is compared for both formats, as a grey texel reads back its grey value there. The
        // bound of 0.05 is about 13 steps of 255.
        for (uint32_t y = 0; y < 16; ++y)
            for (uint32_t x = 0; x < 32; ++x)
                EXPECT_NEAR(f->readPixel(back.get(), x, y).r, f->readPixel(image.get(), x, y).r, 0.05f);
    }
}

TEST(Codec, FormatsACodecCannotStoreAreRefused)
{
    ZTest::TempFolder folder;
    auto floats = ImageTest::makeImage(kFormatRGBA32F, 4, 4);
    EXPECT_LT(ImageTest::writeImage(folder / "a.png", floats.get()), 0);
    EXPECT_LT(ImageTest::writeImage(folder / "a.j2k", floats.get()), 0);
    // PNG and J2K store this format in the lossless test; JPEG must refuse its 16-bit components.
    auto wide = ImageTest::makeImage(kFormatRGB16, 4, 4);
    EXPECT_LT(ImageTest::writeImage(folder / "a.jpg", wide.get()), 0);
}

TEST(Codec, ReadIntoAnImageOfAnotherShapeFails)
{
    ZTest::TempFolder folder;
    auto image = ImageTest::makeImage(kFormatRGB8, 8, 8);
    ASSERT_EQ(ImageTest::writeImage(folder / "a.png", image.get()), ZUtils::kSuccess);
    auto source = ImageTest::openSource(folder / "a.png");
    ASSERT_TRUE(source);
    EXPECT_TRUE(source->isReady());
    EXPECT_EQ(source->getImageCount(), 1u);
    // A destination must match the file in size and in format: first the width is wrong, then the
    // format.
    auto small = ImageTest::makeImage(kFormatRGB8, 4, 8);
    EXPECT_LT(source->read(small.get(), 0, 0), 0);
    auto other = ImageTest::makeImage(kFormatRGBA8, 8, 8);
    EXPECT_LT(source->read(other.get(), 0, 0), 0);
    EXPECT_LT(source->read(image.get(), 1, 0), 0) << "one level only";
    // The same source still reads after three refusals, so a failed read must not use it up.
    EXPECT_EQ(source->read(image.get(), 0, 0), ZUtils::kSuccess);
}
