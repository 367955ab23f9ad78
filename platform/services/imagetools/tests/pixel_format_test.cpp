/*
 * Checks the pixel formats through single texels, colour words and streams of texels. A table
 * lists what each format should report and how exactly it keeps a component, and one test runs the
 * whole table. The later tests look at raw memory to fix the byte layout, and at the limits:
 * unknown ids, texels outside the image and streams that reach the end. Formats are shared objects
 * without an image of their own, so each call names the image it works on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <utility>

#include "ImageTestSupport.h"
#include "zmath/Half.h"
#include "ztest/TestSupport.h"

using namespace ZImageTools;

namespace {

struct FormatCase {
    ZUtils::UUID classId;
    uint32_t components;
    uint32_t bits;
    bool alpha;
    float tolerance; // of a component after a float round trip
};

// Integer formats may be off by half a step, 0.5 / 255 for a byte; 32-bit floats must be exact.
// D24S8 takes 32 bits but counts as one component, with the tolerance of its 24 depth bits.
const FormatCase kFormats[] = {
    {kFormatL8, 1, 8, false, 0.5f / 255},
    {kFormatR8, 1, 8, false, 0.5f / 255},
    {kFormatRGB8, 3, 24, false, 0.5f / 255},
    {kFormatRGBA8, 4, 32, true, 0.5f / 255},
    {kFormatBGRA8, 4, 32, true, 0.5f / 255},
    {kFormatL16, 1, 16, false, 0.5f / 65535},
    {kFormatR16, 1, 16, false, 0.5f / 65535},
    {kFormatRGB16, 3, 48, false, 0.5f / 65535},
    {kFormatRGBA16, 4, 64, true, 0.5f / 65535},
    {kFormatR16F, 1, 16, false, 1e-3f},
    {kFormatRGBA16F, 4, 64, true, 1e-3f},
    {kFormatRGBA32F, 4, 128, true, 0},
    {kFormatD16, 1, 16, false, 0.5f / 65535},
    {kFormatD24S8, 1, 32, false, 0.5f / 16777215},
    {kFormatD32F, 1, 32, false, 0},
};

// The texel a format can hold exactly after rounding to its components.
Texel sample(uint32_t x, uint32_t y)
{
    // The different periods vary the components independently and include both 0 and 1. Texel (8,
    // 3) is 1/6, 3/4, 1 and 0.
    return {(x % 7) / 6.0f, (y % 5) / 4.0f, ((x + y) % 3) / 2.0f, ((x * y) % 4) / 3.0f};
}

} // namespace

// Every format: made once by class id, reports what it is, and a texel written as
// four floats reads back within the format's precision (texels beside it untouched).
TEST(PixelFormat, EveryFormatRoundTripsTexelsThroughFourFloats)
{
    for (const auto& c : kFormats) {
        SCOPED_TRACE(c.classId.toString().utf8());
        auto f = ImageTest::format(c.classId);
        ASSERT_TRUE(f);
        EXPECT_EQ(f.get(), ImageTest::format(c.classId).get()) << "one object a format";
        ZUtils::UUID id;
        f->getClassId(id);
        EXPECT_EQ(id, c.classId);
        EXPECT_EQ(f->getComponentCount(), c.components);
        EXPECT_EQ(f->getBitsPerPixel(), c.bits);
        EXPECT_EQ(f->hasAlpha(), c.alpha);

        auto image = ImageTest::makeImage(c.classId, 9, 6);
        ASSERT_TRUE(image);
        // Rows are packed: nine texels of 24 bits make a pitch of 27.
        EXPECT_EQ(image->getPitch(), 9 * c.bits / 8);
        // The whole image is written before anything is read, so a write that spills into a
        // neighbouring texel shows up.
        for (uint32_t y = 0; y < 6; ++y)
            for (uint32_t x = 0; x < 9; ++x)
                f->writePixel(image.get(), x, y, sample(x, y));
        for (uint32_t y = 0; y < 6; ++y)
            for (uint32_t x = 0; x < 9; ++x) {
                Texel want = sample(x, y), got = f->readPixel(image.get(), x, y);
                // L formats store this weighted sum instead of red. Texel (6, 2) is (1, 0.5, 1),
                // giving 0.299 + 0.2935 + 0.114 = 0.7065.
                float luminance = 0.299f * want.r + 0.587f * want.g + 0.114f * want.b;
                if (c.classId == kFormatL8 || c.classId == kFormatL16) {
                    EXPECT_NEAR(got.r, luminance, c.tolerance + 1e-6f);
                    EXPECT_EQ(got.r, got.g);
                    continue;
                }
                EXPECT_NEAR(got.r, want.r, c.tolerance + 1e-6f) << x << "," << y;
                // Formats with a single component have no green or blue to compare.
                if (c.components >= 3) {
                    EXPECT_NEAR(got.g, want.g, c.tolerance + 1e-6f);
                    EXPECT_NEAR(got.b, want.b, c.tolerance + 1e-6f);
                }
                // A format that stores no alpha must read back as opaque.
                EXPECT_NEAR(got.a, c.alpha ? want.a : 1.0f, c.tolerance + 1e-6f);
            }
    }
}

TEST(PixelFormat, HalfFloatTexelsUseTheMathematicsLibrarysHalf)
{
    auto image = ImageTest::makeImage(kFormatR16F, 1, 1);
    auto f = ImageTest::format(kFormatR16F);
    f->writePixel(image.get(), 0, 0, Texel{1.5f, 0, 0, 1});
    uint16_t bits;
    std::memcpy(&bits, image->getData(), 2);
    // 1.5 has an exact half, 0x3E00, so both the stored bits and the value read back can be
    // compared for equality.
    EXPECT_EQ(bits, ZMath::Half(1.5f).bits());
    EXPECT_EQ(f->readPixel(image.get(), 0, 0).r, 1.5f);
}

TEST(PixelFormat, ColourWordsKeepAlphaInTheTopByte)
{
    auto image = ImageTest::makeImage(kFormatBGRA8, 2, 1);
    auto f = ImageTest::format(kFormatBGRA8);
    f->setPixel(image.get(), 1, 0, 0x80112233u);
    // The second texel, 4 bytes in; writing there also shows that x is scaled by the texel size.
    const uint8_t* p = image->getData() + 4;
    EXPECT_EQ(p[0], 0x33); // blue first in memory
    EXPECT_EQ(p[2], 0x11);
    EXPECT_EQ(p[3], 0x80);
    EXPECT_EQ(f->getPixel(image.get(), 1, 0), 0x80112233u);
    // A colour word has the same order for both layouts. The bytes 33 22 11 80 read as red, green,
    // blue, alpha give 0x80332211, so red and blue trade places.
    EXPECT_EQ(ImageTest::format(kFormatRGBA8)->getPixel(image.get(), 1, 0), 0x80332211u) << "read as the other layout";
}

TEST(PixelFormat, UnknownClassIdMakesNoFormat)
{
    // Creation by an unregistered id leaves the pointer null, which callers can test.
    ZUtils::Ptr<PixelFormat> none(ZUtils::UUID::literal("{00000000-1111-2222-3333-444444444444}"));
    EXPECT_FALSE(none);
}

TEST(PixelFormat, TexelsOutsideTheImageAreNotTouched)
{
    auto image = ImageTest::makeImage(kFormatRGBA8, 2, 2);
    auto f = ImageTest::format(kFormatRGBA8);
    // Unchecked, x = 2 would land on byte 8, the first texel of the next row, and y = 2 on byte
    // 16, just past the texels.
    f->setPixel(image.get(), 2, 0, 0xFFFFFFFFu);
    f->setPixel(image.get(), 0, 2, 0xFFFFFFFFu);
    // Expecting zeros also relies on a new image starting out cleared.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(image->getData()[i], 0);
}

TEST(PixelFormat, PixelStreamsReadAndWriteRowsOfTexels)
{
    auto f = ImageTest::format(kFormatRGBA32F);
    auto image = ImageTest::makeImage(kFormatRGBA32F, 3, 2);
    ZUtils::Ptr<PixelStream> stream;
    ASSERT_EQ(f->createPixelStream(image.get(), 0, stream.put()), ZUtils::kSuccess);
    Texel texels[8];
    for (int i = 0; i < 8; ++i)
        texels[i] = Texel{float(i), 0, 0, 1};
    // The image has 3 * 2 = 6 texels, so eight offered texels are cut to six and the count written
    // is returned.
    EXPECT_EQ(stream->write(texels, 8), 6u) << "no further than the last texel";
    // Texel 5 in stream order is (2, 1), as 1 * 3 + 2 = 5.
    EXPECT_EQ(f->readPixel(image.get(), 2, 1).r, 5.0f);
    ASSERT_EQ(stream->moveTo(1, 1), ZUtils::kSuccess);
    Texel back[8];
    // From (1, 1), which is texel 4, just two texels remain.
    EXPECT_EQ(stream->read(back, 8), 2u);
    EXPECT_EQ(back[0].r, 4.0f);
    EXPECT_EQ(back[1].r, 5.0f);
    // Positions outside the image are refused, both when moving to column 3 of 3 and when opening
    // a stream at texel 7 of 6.
    EXPECT_NE(stream->moveTo(3, 0), ZUtils::kSuccess);
    EXPECT_NE(f->createPixelStream(image.get(), 7, stream.put()), ZUtils::kSuccess);
}

// Runs of a stream that cross a row land at each row's pitch: the bytes past a row's
// last texel stay as they were, in both directions and for a texel of two bytes.
TEST(PixelFormat, PixelStreamsCrossRowsAtTheImagesPitch)
{
    auto f = ImageTest::format(kFormatR16);
    // Three texels of 2 bytes fill 6 of the 8 bytes in a row. The 0xEE fill marks the other two,
    // so a stray write there is seen.
    uint8_t memory[3 * 8];
    std::memset(memory, 0xEE, sizeof memory);
    ZUtils::Ptr<Image> image;
    ASSERT_EQ(f->createImageOver(3, 3, 8, memory, image.put()), ZUtils::kSuccess);
    ZUtils::Ptr<PixelStream> stream;
    // Start 2 counts texels, not bytes, and is (2, 0), the last texel of row 0, so the run crosses
    // a row after one texel.
    ASSERT_EQ(f->createPixelStream(image.get(), 2, stream.put()), ZUtils::kSuccess);
    const Texel texels[5] = {{0.0f, 0, 0, 1}, {0.25f, 0, 0, 1}, {0.5f, 0, 0, 1}, {0.75f, 0, 0, 1}, {1.0f, 0, 0, 1}};
    EXPECT_EQ(stream->write(texels, 5), 5u);
    // Where the five texels should land: one in row 0, three in row 1 and one in row 2.
    const std::pair<uint32_t, uint32_t> written[5] = {{2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}};
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(f->readPixel(image.get(), written[i].first, written[i].second).r, texels[i].r, 0.5f / 65535) << i;
    for (uint32_t row = 0; row < 3; ++row)
        EXPECT_EQ(memory[row * 8 + 6] << 8 | memory[row * 8 + 7], 0xEEEE) << "past row " << row;
    // Texel (0, 0) lies before the start of the stream and must still hold the fill.
    EXPECT_EQ(memory[0] << 8 | memory[1], 0xEEEE) << "before the stream's first texel";

    ASSERT_EQ(stream->moveTo(1, 1), ZUtils::kSuccess);
    Texel back[3];
    EXPECT_EQ(stream->read(back, 3), 3u);
    // Reading from (1, 1) starts at the third texel written, 0.5, and the third one read, 1.0,
    // comes from (0, 2) in the next row.
    EXPECT_NEAR(back[0].r, 0.5f, 0.5f / 65535);
    EXPECT_NEAR(back[1].r, 0.75f, 0.5f / 65535);
    EXPECT_NEAR(back[2].r, 1.0f, 0.5f / 65535);
}
