/*
 * Checks the DXT5 format at two levels: single blocks of 16 texels passed straight to the block
 * codec, and whole images read and written through the pixel format. One test builds a block bit
 * by bit, so decoding is checked without the encoder; the later round trips then use both. The
 * codec is an interface of the format object itself, so the helper below queries it from there.
 * Tolerances are stated as steps of 1/255 and follow from how finely a block can store endpoints
 * and palette entries.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>

#include "ImageTestSupport.h"
#include "ztest/TestSupport.h"

using namespace ZImageTools;

namespace {

using Block = std::array<uint8_t, 16>;
using Texels = std::array<Texel, 16>;

// Null if the format is missing or does not offer the interface; the first test asserts that it is
// there.
ZUtils::Ptr<BlockCodec> codec()
{
    ZUtils::Ptr<BlockCodec> blocks;
    auto f = ImageTest::format(kFormatDXT5);
    if (f)
        f->queryInterface(BlockCodec::kIID, blocks.putVoid());
    return blocks;
}

// Maps a byte value to the 0 to 1 range of texel components, 255 giving 1.
float byte(int v)
{
    return v / 255.0f;
}

// Opaque unless a fourth value is given; several cases below pass an alpha of their own.
Texel opaque(int r, int g, int b, int a = 255)
{
    return {byte(r), byte(g), byte(b), byte(a)};
}

} // namespace

TEST(BlockCompression, TheFormatIsOneBlockFormatWithAByteATexel)
{
    auto f = ImageTest::format(kFormatDXT5);
    ASSERT_TRUE(f);
    // Formats are singletons, so a second request must give the same pointer.
    EXPECT_EQ(f.get(), ImageTest::format(kFormatDXT5).get());
    ZUtils::UUID id;
    f->getClassId(id);
    EXPECT_EQ(id, kFormatDXT5);
    // 16 bytes shared by 4 x 4 texels come to 8 bits a texel.
    EXPECT_EQ(f->getBitsPerPixel(), 8u);
    EXPECT_TRUE(f->hasAlpha());
    ZUtils::Ptr<BlockPixelFormat> marker;
    EXPECT_TRUE(ZUtils::succeeded(f->queryInterface(BlockPixelFormat::kIID, marker.putVoid())));
    ASSERT_TRUE(codec());
    EXPECT_EQ(codec()->getBlockBytes(), 16u);
}

// A block put together by hand: the alpha and colour endpoints, the 3-bit alpha
// indices and the 2-bit colour indices in their places (texel 0 in the lowest bits).
TEST(BlockCompression, AHandMadeBlockExpandsToItsPalettes)
{
    struct Case {
        const char* name;
        uint8_t alpha0, alpha1;
        std::array<int, 8> alphas; // of indices 0 to 7
    };
    // The order of the endpoints picks the palette. With alpha0 above alpha1 there are six steps
    // in sevenths, rounded down: index 2 is (6 * 255 + 0) / 7 = 218. Otherwise there are four
    // steps in fifths, index 2 being (4 * 10 + 60) / 5 = 20, and indices 6 and 7 stand for 0 and
    // 255.
    const Case cases[] = {
        {"eight alphas", 255, 0, {255, 0, 218, 182, 145, 109, 72, 36}},
        {"six alphas, then 0 and 255", 10, 60, {10, 60, 20, 30, 40, 50, 0, 255}},
    };
    // Indices 0 and 1 are the endpoints, 2 and 3 lie a third and two thirds of the way: red of
    // index 2 is (2 * 255 + 0) / 3 = 170.
    const std::array<std::array<int, 3>, 4> colours = {{{255, 0, 0}, {0, 0, 255}, {170, 0, 85}, {85, 0, 170}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Block block{};
        block[0] = c.alpha0;
        block[1] = c.alpha1;
        uint64_t alphaBits = 0;
        // Texel i takes bits 3i to 3i + 2, so texel 15 ends at bit 47 and the indices fill exactly
        // six bytes. Using i % 8 visits each palette entry twice.
        for (uint64_t i = 0; i < 16; ++i)
            alphaBits |= (i % 8) << (3 * i);
        // Lowest byte first, by shifts, so the result does not depend on the byte order of the
        // machine.
        for (int k = 0; k < 6; ++k)
            block[2 + k] = uint8_t(alphaBits >> (8 * k));
        // Endpoints are 5:6:5 words with the low byte first: 00 F8 is 0xF800, the top five bits
        // set, and 1F 00 is 0x001F, the low five.
        block[8] = 0x00, block[9] = 0xF8;   // red
        block[10] = 0x1F, block[11] = 0x00; // blue
        // Two bits a texel; each row of four gets the indices 0, 1, 2, 3, which makes the byte
        // 0xE4.
        uint32_t colourBits = 0;
        for (uint32_t i = 0; i < 16; ++i)
            colourBits |= (i % 4) << (2 * i);
        std::memcpy(&block[12], &colourBits, 4);

        Texels texels;
        codec()->decodeBlock(block.data(), texels.data());
        for (uint32_t i = 0; i < 16; ++i) {
            SCOPED_TRACE(i);
            EXPECT_FLOAT_EQ(texels[i].a, byte(c.alphas[i % 8]));
            EXPECT_FLOAT_EQ(texels[i].r, byte(colours[i % 4][0]));
            EXPECT_FLOAT_EQ(texels[i].g, byte(colours[i % 4][1]));
            EXPECT_FLOAT_EQ(texels[i].b, byte(colours[i % 4][2]));
        }
    }
}

// Blocks the format can hold closely come back within the error of the format: the
// 5:6:5 rounding of the endpoints, and half a step of the palette between them.
TEST(BlockCompression, BlocksComeBackWithinTheFormatsError)
{
    struct Case {
        const char* name;
        Texel (*texel)(uint32_t x, uint32_t y);
        float colourError, alphaError;
    };
    // Alpha endpoints are whole bytes, so blocks with one or two alphas must be exact. Five-bit
    // colour has steps of 255 / 31 = 8.2, half of which fits in the 5 allowed. Alphas from 0 to
    // 255 have palette steps of 255 / 7 = 36.4, hence 19; the last case spans just 24, with steps
    // of 3.4, hence 2.
    const Case cases[] = {
        {"one colour", [](uint32_t, uint32_t) { return opaque(200, 100, 50, 128); }, 5 / 255.f, 0},
        {"black and white checker, clear and opaque",
         [](uint32_t x, uint32_t y) { return (x + y) % 2 ? opaque(255, 255, 255) : opaque(0, 0, 0, 0); }, 1 / 255.f, 0},
        {"red to green along a row, alpha down the column",
         [](uint32_t x, uint32_t y) { return opaque(255 - 85 * int(x), 85 * int(x), 0, 85 * int(y)); }, 9 / 255.f,
         19 / 255.f},
        {"sixteen alphas from 0 to 255",
         [](uint32_t x, uint32_t y) { return opaque(40, 80, 120, 17 * int(4 * y + x)); }, 5 / 255.f, 19 / 255.f},
        // Red along the rows and green down the columns: four colours on one line
        // cannot follow both: the texels off the line are half the spread away.
        {"a normal map tilted two ways",
         [](uint32_t x, uint32_t y) { return opaque(128 + 8 * int(x), 128 - 8 * int(y), 255, 128 + 8 * int(x)); },
         13 / 255.f, 2 / 255.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Texels source, back;
        // Texels lie row by row, so texel 6 is x = 2, y = 1.
        for (uint32_t i = 0; i < 16; ++i)
            source[i] = c.texel(i % 4, i / 4);
        Block block{};
        codec()->encodeBlock(source.data(), block.data());
        codec()->decodeBlock(block.data(), back.data());
        for (uint32_t i = 0; i < 16; ++i) {
            SCOPED_TRACE(i);
            // The added 1e-6 covers float rounding, which matters where the allowed error is 0.
            EXPECT_NEAR(back[i].r, source[i].r, c.colourError + 1e-6f);
            EXPECT_NEAR(back[i].g, source[i].g, c.colourError + 1e-6f);
            EXPECT_NEAR(back[i].b, source[i].b, c.colourError + 1e-6f);
            EXPECT_NEAR(back[i].a, source[i].a, c.alphaError + 1e-6f);
        }
    }
}

// An image of the format: blocks in rows of 4 texel rows, each texel read through
// its block; writing a texel compresses its block again and leaves the others.
TEST(BlockCompression, AnImageIsCompressedBlockByBlock)
{
    // One flat colour for each 4 x 4 block, picked by (y / 4) * 2 + x / 4: texel (5, 2) gets flat
    // 1 and texel (3, 6) flat 2. The components checked below are such that 5:6:5 endpoints and
    // byte alphas hold them exactly, so the comparison can be tight.
    const std::array<Texel, 4> flats = {opaque(255, 0, 0), opaque(0, 255, 0, 0), opaque(0, 0, 255, 128),
                                        opaque(255, 255, 255)};
    auto plain = ImageTest::makeImage(kFormatRGBA8, 8, 8);
    auto f = ImageTest::format(kFormatRGBA8);
    for (uint32_t y = 0; y < 8; ++y)
        for (uint32_t x = 0; x < 8; ++x)
            f->writePixel(plain.get(), x, y, flats[(y / 4) * 2 + x / 4]);

    auto dxt5 = ImageTest::format(kFormatDXT5);
    auto packed = ImageTest::makeImage(kFormatDXT5, 8, 8);
    ASSERT_TRUE(packed);
    // Pitch counts one row of texels: two blocks of 16 bytes cover four rows, and 32 / 4 = 8.
    EXPECT_EQ(packed->getPitch(), 8u);
    ASSERT_TRUE(ZUtils::succeeded(codec()->compress(plain.get(), packed.get())));
    for (uint32_t y = 0; y < 8; ++y)
        for (uint32_t x = 0; x < 8; ++x) {
            const Texel want = flats[(y / 4) * 2 + x / 4], got = dxt5->readPixel(packed.get(), x, y);
            EXPECT_NEAR(got.r, want.r, 1e-6f) << x << "," << y;
            EXPECT_NEAR(got.g, want.g, 1e-6f) << x << "," << y;
            EXPECT_NEAR(got.a, want.a, 1e-6f) << x << "," << y;
        }
    Texels last;
    // A row of blocks is four pitches, 32 bytes, and the second block starts 16 further on, so
    // block (1, 1) is at byte 48.
    codec()->decodeBlock(packed->getData() + 4 * packed->getPitch() + 16, last.data());
    EXPECT_FLOAT_EQ(last[5].g, 1.0f) << "block (1, 1) follows the first row of blocks";

    // Texel (5, 1) lies in the green block. Black and green both fit as endpoints, so its
    // neighbour (4, 1) must stay fully green after the block is compressed again.
    dxt5->writePixel(packed.get(), 5, 1, opaque(0, 0, 0));
    EXPECT_FLOAT_EQ(dxt5->readPixel(packed.get(), 5, 1).g, 0.0f);
    EXPECT_FLOAT_EQ(dxt5->readPixel(packed.get(), 4, 1).g, 1.0f);
    EXPECT_FLOAT_EQ(dxt5->readPixel(packed.get(), 1, 1).r, 1.0f) << "the block beside it is untouched";
}

TEST(BlockCompression, SizesOfPartBlocksAndMismatchedImagesAreRefused)
{
    auto dxt5 = ImageTest::format(kFormatDXT5);
    ZUtils::Ptr<Image> image;
    // Both sides must be multiples of 4; here 6 breaks the rule in width and 10 in height. The
    // pointer must stay null after the refusals.
    EXPECT_EQ(dxt5->createImage(6, 4, image.put()), ZUtils::kInvalidData);
    EXPECT_EQ(dxt5->createImage(4, 10, image.put()), ZUtils::kInvalidData);
    EXPECT_FALSE(image);

    auto packed = ImageTest::makeImage(kFormatDXT5, 8, 8);
    // Source and target must agree in size, and in the next check the target must be of the block
    // format.
    EXPECT_EQ(codec()->compress(ImageTest::makeImage(kFormatRGBA8, 8, 4).get(), packed.get()), ZUtils::kInvalidData);
    EXPECT_EQ(codec()->compress(ImageTest::makeImage(kFormatRGBA8, 8, 8).get(),
                                ImageTest::makeImage(kFormatRGBA8, 8, 8).get()),
              ZUtils::kInvalidData);
}

// The texel format of a block: four 32-bit words, read and written as their values.
TEST(BlockCompression, ABlockTexelHoldsFourWords)
{
    auto words = ImageTest::format(kFormatRGBA32UI);
    ASSERT_TRUE(words);
    EXPECT_EQ(words->getBitsPerPixel(), 128u);
    auto image = ImageTest::makeImage(kFormatRGBA32UI, 2, 1);
    // A float holds whole numbers exactly up to 16777216, which is 2 to the 24th, so the largest
    // value here still survives the trip through Texel.
    words->writePixel(image.get(), 1, 0, Texel{1, 65535, 0, 16777216});
    const uint32_t want[4] = {1, 65535, 0, 16777216};
    // Four words of 4 bytes make a texel, so texel 1 starts at byte 16.
    EXPECT_EQ(std::memcmp(image->getData() + 16, want, 16), 0);
    const Texel back = words->readPixel(image.get(), 1, 0);
    EXPECT_EQ(back.g, 65535.0f);
    EXPECT_EQ(back.a, 16777216.0f);
    words->writePixel(image.get(), 0, 0, Texel{-5, 0, 0, 0});
    EXPECT_EQ(words->readPixel(image.get(), 0, 0).r, 0.0f) << "negative values clamp to 0";
}
