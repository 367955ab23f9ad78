// The font creator on the Debian DejaVu Sans font: glyph records, the glyph image in
// its clip, texture sizes and level counts, code-point ranges and the failures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zimagetools/ImageTools.h"
#include "zio/URIManager.h"
#include "zrender/Texture.h"
#include "zscenerenderables/Font.h"
#include "zscenetools/FontCreator.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "zutils/Ptr.h"

namespace {

using ZUtils::Ptr;

// The font's texture and its level-0 image, read back through the image tools.
struct GlyphTexture {
    // Null when the font has no texture or the texture has no mipmap interface; the level count
    // can be read even when the image below is null.
    Ptr<ZRender::MipMapTexture> texture;
    Ptr<ZImageTools::Image> image;
};

// Follows the font to its texture, to the media object of level 0 and to a decoder for it. Each
// step that fails returns what was reached so far, so callers must test the image before using it.
GlyphTexture glyphTextureOf(ZScene::Font* font)
{
    GlyphTexture result;
    Ptr<ZRender::Texture> texture;
    font->getTexture(texture.put());
    if (!texture || ZUtils::failed(result.texture.query(texture.get())))
        return result;
    Ptr<ZIO::MediaObject> level;
    result.texture->getLevel(0, level.put());
    ZIO::CURIManager uris;
    Ptr<ZImageTools::Source> source;
    if (!level || ZUtils::failed(uris->createMediaHandler(level.get(), ZImageTools::Source::kIID, source.putVoid())))
        return result;
    Ptr<ZImageTools::PixelFormat> format;
    source->getPixelFormat(format.put());
    // The image is made in the source's own pixel format and size, so the texels read below are
    // the stored ones, without a conversion between.
    if (!format || ZUtils::failed(format->createImage(source->getWidth(), source->getHeight(), result.image.put())))
        return result;
    // An image that could not be read is dropped, so that a non-null image means its texels were
    // decoded.
    if (ZUtils::failed(source->read(result.image.get(), 0, 0)))
        result.image = nullptr;
    return result;
}

// Returns null when the creator can't be made or the font fails. A caller that needs the code
// itself passes `result`; `ranges` must end with {0, 0}.
Ptr<ZScene::Font> makeFont(uint32_t size, uint32_t levels, uint32_t margin, const ZScene::CodePointRange* ranges,
                           ZUtils::Result* result = nullptr)
{
    ZScene::CFontCreator creator;
    Ptr<ZScene::Font> font;
    ZUtils::Result made = creator
                              ? creator->createFont(Z_TEST_FONT, "DejaVuSans", font.put(), size, levels, margin, ranges)
                              : ZUtils::kFailure;
    if (result)
        *result = made;
    return font;
}

TEST(FontCreator, GlyphsCarryTheirMetricsAndTheirInkInTheImage)
{
    // The pair {0, 0} ends the list. The ranges are not in code order, as the space follows the
    // letters, and both must still be found.
    const ZScene::CodePointRange ranges[] = {{'A', 'Z'}, {' ', ' '}, {0, 0}};
    Ptr<ZScene::Font> font = makeFont(128, 0, 1, ranges);
    ASSERT_TRUE(font);
    EXPECT_STREQ(font->getFamilyName(), "DejaVu Sans");
    EXPECT_STREQ(font->getStyleName(), "Book");
    EXPECT_GT(font->getAscender(), 0.5f);
    EXPECT_LT(font->getDescender(), 0.0f);

    GlyphTexture glyphs = glyphTextureOf(font.get());
    ASSERT_TRUE(glyphs.texture);
    // The chain ends at 2 x 2, not 1 x 1: 128, 64, 32, 16, 8, 4, 2 are seven levels.
    EXPECT_EQ(glyphs.texture->getLevelCount(), 7u);
    ASSERT_TRUE(glyphs.image);
    ASSERT_EQ(glyphs.image->getWidth(), 128u);
    Ptr<ZImageTools::PixelFormat> format;
    // The texels are read through the image's own format, which getPixel needs to give words with
    // alpha in the top byte.
    glyphs.image->getPixelFormat(format.put());

    ZScene::GlyphMetrics metrics;
    ZScene::GlyphImage cell;
    // Every letter has ink inside its cell and a cell of the size its ink box gives.
    for (uint32_t code = 'A'; code <= 'Z'; ++code) {
        SCOPED_TRACE(std::string(1, char(code)));
        ASSERT_TRUE(font->getGlyph(code, metrics, cell, false));
        EXPECT_GT(metrics.advance.x, 0.0f);
        EXPECT_EQ(metrics.advance.y, 1.0f);
        EXPECT_LT(metrics.extentMin.y, metrics.extentMax.y);
        // Cell corners are fractions of the texture's side. Adding a half before cutting rounds to
        // the nearest texel, so a corner at texel 10, stored as 10/128 and coming back as 9.9999,
        // gives 10 and not 9.
        const uint32_t left = uint32_t(cell.min.x * 128.0f + 0.5f), top = uint32_t(cell.min.y * 128.0f + 0.5f);
        const uint32_t right = uint32_t(cell.max.x * 128.0f + 0.5f), bottom = uint32_t(cell.max.y * 128.0f + 0.5f);
        // These four checks also keep the loops inside the image and the unsigned subtractions
        // below from wrapping round, so they have to stop the test.
        ASSERT_LT(left, right);
        ASSERT_LT(top, bottom);
        ASSERT_LE(right, 128u);
        ASSERT_LE(bottom, 128u);
        uint32_t inked = 0;
        for (uint32_t y = top; y < bottom; ++y)
            for (uint32_t x = left; x < right; ++x) {
                const uint32_t word = format->getPixel(glyphs.image.get(), x, y);
                // Colour is white in every texel, inked or not, and only alpha carries the glyph's
                // shape.
                EXPECT_EQ(word & 0x00FFFFFF, 0x00FFFFFFu);
                inked += (word >> 24) != 0;
            }
        // More than an eighth of the cell must be inked: a cell of 16 x 20 texels needs at least
        // 41. An empty cell or one pointing at the wrong place would fall short.
        EXPECT_GT(inked, (right - left) * (bottom - top) / 8);
    }
    // The space has no ink: an empty cell at the corner, and its advance.
    ASSERT_TRUE(font->getGlyph(' ', metrics, cell, false));
    // The cell's right and bottom edges are zero as well, so it covers no texels and nothing is
    // drawn for a space.
    EXPECT_EQ(cell.min.x, 0.0f);
    EXPECT_EQ(cell.max.x, 0.0f);
    EXPECT_EQ(cell.max.y, 0.0f);
    EXPECT_GT(metrics.advance.x, 0.0f);
    // Only the ranges asked for are there; kerning is looked up inside each range.
    EXPECT_FALSE(font->getGlyph('a', metrics, cell, false));
    ZMath::Vec2<float> offset;
    EXPECT_TRUE(font->getKerning('A', 'V', offset));
    // Negative, as the slanted sides of "A" and "V" let the pair move closer together.
    EXPECT_LT(offset.x, 0.0f);
}

TEST(FontCreator, TextureSizeIsAPowerOfTwoAndLevelsFollowIt)
{
    const ZScene::CodePointRange letters[] = {{'A', 'C'}, {0, 0}};
    // Glyphs without ink fit at any pixel size: the search must still end.
    const ZScene::CodePointRange space[] = {{' ', ' '}, {0, 0}};
    // The side is rounded up to a power of two, with 2 as the least: 300 gives 512, and both 0 and
    // 1 give 2. A level count of 0 asks for the whole chain, so 256 gives 8 levels, while the
    // explicit 2 is kept.
    const struct {
        uint32_t size, levels;
        const ZScene::CodePointRange* ranges;
        uint32_t texture, levelCount;
    } cases[] = {
        {256, 0, letters, 256, 8}, {512, 0, letters, 512, 9}, {300, 0, letters, 512, 9},
        {64, 2, letters, 64, 2},   {1, 0, space, 2, 1},       {0, 0, space, 2, 1},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.size);
        // Made anew for each case and before the font, so it counts the messages of this one
        // creation.
        ZTest::LogRecorder log;
        Ptr<ZScene::Font> font = makeFont(entry.size, entry.levels, 1, entry.ranges);
        ASSERT_TRUE(font);
        GlyphTexture glyphs = glyphTextureOf(font.get());
        ASSERT_TRUE(glyphs.image);
        EXPECT_EQ(glyphs.image->getWidth(), entry.texture);
        EXPECT_EQ(glyphs.image->getHeight(), entry.texture);
        EXPECT_EQ(glyphs.texture->getLevelCount(), entry.levelCount);
        // The warning comes once, and only if the size was changed: none for 256, one for 300, 1
        // and 0.
        EXPECT_EQ(log.count("should be a power of two"), entry.size == entry.texture ? 0u : 1u);
    }
}

TEST(FontCreator, MarginKeepsBackgroundRightOfAndBelowEachGlyph)
{
    const ZScene::CodePointRange ranges[] = {{'A', 'Z'}, {0, 0}};
    for (uint32_t margin : {0u, 4u}) {
        SCOPED_TRACE(margin);
        Ptr<ZScene::Font> font = makeFont(128, 0, margin, ranges);
        ASSERT_TRUE(font);
        GlyphTexture glyphs = glyphTextureOf(font.get());
        ASSERT_TRUE(glyphs.image);
        Ptr<ZImageTools::PixelFormat> format;
        glyphs.image->getPixelFormat(format.put());
        // Cells of different glyphs never share a texel, margin included.
        std::vector<uint8_t> owner(128 * 128, 0);
        // Two maps of the texture hold the letter's code per texel, 0 for free. The one above
        // marks cells with their margins and finds overlaps; this one marks the cells alone and
        // finds neighbours.
        std::vector<uint8_t> ink(128 * 128, 0);
        ZScene::GlyphMetrics metrics;
        ZScene::GlyphImage cell;
        size_t touching = 0;
        for (uint32_t code = 'A'; code <= 'Z'; ++code) {
            ASSERT_TRUE(font->getGlyph(code, metrics, cell, false));
            const uint32_t left = uint32_t(cell.min.x * 128.0f + 0.5f), top = uint32_t(cell.min.y * 128.0f + 0.5f);
            // The margin is added in whole texels after rounding. A cell at the texture's edge may
            // have its margin reach past 128, hence the limits in the loops below.
            const uint32_t right = uint32_t(cell.max.x * 128.0f + 0.5f) + margin;
            const uint32_t bottom = uint32_t(cell.max.y * 128.0f + 0.5f) + margin;
            for (uint32_t y = top; y < std::min(bottom, 128u); ++y)
                for (uint32_t x = left; x < std::min(right, 128u); ++x) {
                    // A texel is claimed once: if another letter's cell or margin already holds
                    // it, its code shows up here instead of 0.
                    EXPECT_EQ(owner[y * 128 + x], 0) << char(code) << " at " << x << "," << y;
                    owner[y * 128 + x] = uint8_t(code);
                    if (x < right - margin && y < bottom - margin)
                        ink[y * 128 + x] = uint8_t(code);
                    // The margin texels are background.
                    if (x >= right - margin || y >= bottom - margin) {
                        // White with zero alpha. Filtering across the cell's edge then picks up no
                        // ink of a neighbouring glyph.
                        EXPECT_EQ(format->getPixel(glyphs.image.get(), x, y), 0x00FFFFFFu);
                    }
                }
        }
        // Without a margin some glyphs' cells end where others begin.
        for (uint32_t y = 0; y < 128; ++y)
            for (uint32_t x = 1; x < 128; ++x)
                touching +=
                    ink[y * 128 + x - 1] != 0 && ink[y * 128 + x] != 0 && ink[y * 128 + x - 1] != ink[y * 128 + x];
        // Counts side-by-side texels in a row that belong to two different letters; x starts at 1
        // so that no row is compared with the end of the one before. With a margin of 4 no such
        // pair may exist, and without one there must be some, which shows that the margin is what
        // separates the cells.
        EXPECT_EQ(touching != 0, margin == 0);
    }
}

TEST(FontCreator, FailuresSayWhy)
{
    // Valid code points near the end of the Unicode range, so it is the lack of glyphs that fails
    // and not the range itself.
    const ZScene::CodePointRange nothing[] = {{0x10FF00, 0x10FF10}, {0, 0}};
    const ZScene::CodePointRange letters[] = {{'A', 'Z'}, {0, 0}};
    ZTest::TempFolder folder;
    ZTest::writeFile(folder / "text.ttf", std::vector<unsigned char>(100, 'x'));
    // Kept in a variable because the table below holds only the pointer from c_str(), which is
    // valid as long as this string lives.
    const std::string notAFont = folder / "text.ttf";
    const struct {
        const char* file;
        const char* name;
        const ZScene::CodePointRange* ranges;
        const char* said;
    } cases[] = {
        {Z_TEST_FONT, nullptr, letters, "A font name must be specified"},
        {"/nowhere/missing.ttf", "missing", letters, "Can't read media object"},
        {notAFont.c_str(), "text", letters, "Can't open font file"},
        {Z_TEST_FONT, "DejaVuSans", nothing, "Font does not contain any glyphs in the given ranges"},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.said);
        ZTest::LogRecorder log;
        ZScene::CFontCreator creator;
        Ptr<ZScene::Font> font;
        // The output pointer starts null and must still be null after a failure, and the reason
        // must be logged exactly once.
        EXPECT_EQ(creator->createFont(entry.file, entry.name, font.put(), 64, 0, 1, entry.ranges), ZUtils::kFailure);
        EXPECT_FALSE(font);
        EXPECT_EQ(log.count(entry.said), 1u);
    }
}

} // namespace
