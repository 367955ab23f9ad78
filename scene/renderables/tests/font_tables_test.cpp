// Font tables: sorted glyph and kerning records where the first entry wins, the
// U+25AF fallback, and measuring UTF-8 texts with kerning and line feeds.
#include <gtest/gtest.h>

#include "CodecRoundTrip.h"
#include "zscenerenderables/FontTables.h"

namespace {

using ZMath::Vec2;
using ZScene::FontTables;
using ZScene::GlyphImage;
using ZScene::GlyphMetrics;
using ZScene::TextBounds;

// Builds a glyph's box from two corners and its advance along x. The advance along y is fixed at
// 1, which the measuring test meets again as the height of a single line.
GlyphMetrics metrics(float x0, float y0, float x1, float y1, float advance)
{
    return GlyphMetrics{{x0, y0}, {x1, y1}, {advance, 1.0f}};
}

// A texture cell 0.1 wide and 0.5 high; u tells the glyphs apart.
GlyphImage image(float u)
{
    return GlyphImage{{u, 0.0f}, {u + 0.1f, 0.5f}};
}

TEST(FontTables, GlyphsStaySortedAndTheFirstRecordWins)
{
    FontTables font;
    EXPECT_EQ(font.ascender, 1.0f);
    EXPECT_EQ(font.descender, 0.0f);
    EXPECT_EQ(font.height, 1.0f);
    font.addGlyph(66, metrics(0, 0, 1, 1, 1), image(0.2f));
    font.addGlyph(65, metrics(0, 0, 2, 2, 2), image(0.1f));
    font.addGlyph(67, metrics(0, 0, 3, 3, 3), image(0.3f));
    // Code 65 is already there with an advance of 2, so this record is dropped: the count stays at
    // 3 and the lookup below gives 2, not 9.
    font.addGlyph(65, metrics(0, 0, 9, 9, 9), image(0.9f));
    ASSERT_EQ(font.glyphs().size(), 3u);
    EXPECT_EQ(font.glyphs()[0].index, 65u);
    EXPECT_EQ(font.glyphs()[1].index, 66u);
    EXPECT_EQ(font.glyphs()[2].index, 67u);
    GlyphMetrics m;
    GlyphImage i;
    ASSERT_TRUE(font.getGlyph(65, m, i, false));
    EXPECT_EQ(m.advance.x, 2.0f);
    EXPECT_EQ(i.min.x, 0.1f);
}

TEST(FontTables, MissingCodesTakeTheWhiteRectangle)
{
    FontTables font;
    // Filled with ones to show that a miss without a fallback glyph clears the metrics to zero.
    GlyphMetrics m = metrics(1, 1, 1, 1, 1);
    GlyphImage i;
    EXPECT_FALSE(font.getGlyphMetrics(0x4E00, m));
    EXPECT_EQ(m.extentMax.x, 0.0f);
    EXPECT_EQ(m.advance.x, 0.0f);

    font.addGlyph(FontTables::kFallbackCode, metrics(0, 0, 0.5f, 0.8f, 0.6f), image(0.7f));
    // The last argument allows the fallback glyph. With true the lookup succeeds with that glyph's
    // record; with false it fails and leaves the caller's values alone, as the 4 below shows.
    EXPECT_TRUE(font.getGlyph(0x4E00, m, i, true));
    EXPECT_EQ(m.advance.x, 0.6f);
    EXPECT_EQ(i.min.x, 0.7f);
    m = metrics(4, 4, 4, 4, 4);
    EXPECT_FALSE(font.getGlyph(0x4E00, m, i, false));
    EXPECT_EQ(m.advance.x, 4.0f);
}

TEST(FontTables, KerningIsOrderedByFirstThenSecondCode)
{
    FontTables font;
    font.addKerning(65, 86, {-0.5f, 0.0f});
    font.addKerning(86, 65, {-0.25f, 0.0f});
    // A second record for the same pair loses to the first, as with glyphs.
    font.addKerning(86, 65, {-9.0f, 0.0f});
    ASSERT_EQ(font.kerning().size(), 2u);
    // The first code fills the upper 32 bits and the second the lower, so comparing the keys as
    // plain numbers sorts by first code, then by second. The pair 65, 86 therefore comes before
    // 86, 65.
    EXPECT_EQ(font.kerning()[1].pair, (uint64_t(86) << 32) | 65);
    Vec2<float> offset(7.0f, 7.0f);
    ASSERT_TRUE(font.getKerning(86, 65, offset));
    EXPECT_EQ(offset.x, -0.25f);
    offset = Vec2<float>(7.0f, 7.0f);
    // A pair that is not in the table leaves the offset as it was, so the caller must look at the
    // result.
    EXPECT_FALSE(font.getKerning(86, 66, offset));
    EXPECT_EQ(offset.x, 7.0f);
}

TEST(FontTables, MeasuringTexts)
{
    FontTables font;
    // The line height differs from the glyphs' y advance of 1, so the two can be told apart in the
    // sums below.
    font.height = 1.5f;
    font.addGlyph('A', metrics(0.1f, -0.2f, 0.7f, 0.9f, 0.8f), image(0));
    font.addGlyph('B', metrics(0.0f, 0.0f, 0.5f, 0.6f, 0.6f), image(0));
    font.addGlyph(0xE9, metrics(0.0f, 0.0f, 0.4f, 1.1f, 0.5f), image(0));
    font.addKerning('A', 'B', {-0.3f, 0.0f});

    // One result is used for all texts; each measurement has to start afresh and not grow the box
    // of the one before.
    TextBounds b;
    font.measureText("", b);
    EXPECT_EQ(b.boxMin.x, 0.0f);
    EXPECT_EQ(b.boxMax.y, 0.0f);
    EXPECT_EQ(b.advanceExtent.x, 0.0f);

    font.measureText("A", b);
    // The box includes the pen's start at 0, although the glyph itself begins at x = 0.1.
    EXPECT_FLOAT_EQ(b.boxMin.x, 0.0f);
    EXPECT_FLOAT_EQ(b.boxMin.y, -0.2f);
    EXPECT_FLOAT_EQ(b.boxMax.x, 0.7f);
    EXPECT_FLOAT_EQ(b.boxMax.y, 0.9f);
    EXPECT_FLOAT_EQ(b.advanceExtent.x, 0.8f);
    EXPECT_FLOAT_EQ(b.advanceExtent.y, 1.0f);

    // Kerning pulls B left; a line feed drops the pair and the pen by the height.
    font.measureText("AB", b);
    EXPECT_FLOAT_EQ(b.advanceExtent.x, 0.8f - 0.3f + 0.6f);
    font.measureText("A\nB", b);
    // The widest line counts: A advances 0.8 and B 0.6, with no kerning between them across the
    // line feed.
    EXPECT_FLOAT_EQ(b.advanceExtent.x, 0.8f);
    // The second line starts at y = -1.5 and B reaches down to 0 from there, which is lower than
    // A's -0.2.
    EXPECT_FLOAT_EQ(b.boxMin.y, -1.5f);
    // One line step of 1.5 plus the y advance of 1.
    EXPECT_FLOAT_EQ(b.advanceExtent.y, 2.5f);

    // Two-byte UTF-8 decodes to one code point.
    font.measureText("\xC3\xA9", b);
    // Taken byte by byte, neither 0xC3 nor 0xA9 has a glyph in this font, and the advance would
    // not be 0.5.
    EXPECT_FLOAT_EQ(b.advanceExtent.x, 0.5f);
    EXPECT_FLOAT_EQ(b.boxMax.y, 1.1f);
}

// The parameter is the class id of the codec.
class FontTablesStored : public ::testing::TestWithParam<ZUtils::UUID> {};

// The tables inside one root group (the XML codec's document has one root).
ZUtils::Result persistInFont(ZIO::Codec* codec, FontTables& tables)
{
    // The first failure is kept in r and the remaining steps are skipped, so the caller sees the
    // original error.
    ZUtils::Result r = codec->beginGroup("font");
    r = ZUtils::failed(r) ? r : tables.persistTables(codec);
    return ZUtils::failed(r) ? r : codec->endGroup("font");
}

TEST_P(FontTablesStored, TablesRoundTripAndStoredCountsAreBounded)
{
    FontTables font;
    font.addGlyph('B', metrics(0, -0.2f, 0.5f, 0.7f, 0.6f), image(0.2f));
    font.addGlyph('A', metrics(0.1f, 0, 0.6f, 0.7f, 0.7f), image(0.1f));
    font.addKerning('A', 'V', {-0.1f, 0.0f});
    std::string bytes = RenderablesTest::writeFields(GetParam(), [&](ZIO::Codec* c) { return persistInFont(c, font); });
    ASSERT_FALSE(bytes.empty());
    FontTables back;
    // Reading replaces the tables: this glyph must be gone afterwards, or the count below would be
    // 3.
    back.addGlyph('Z', metrics(0, 0, 1, 1, 1), image(0));
    ASSERT_EQ(RenderablesTest::readFields(GetParam(), bytes, [&](ZIO::Codec* c) { return persistInFont(c, back); }),
              ZUtils::kSuccess);
    ASSERT_EQ(back.glyphs().size(), 2u);
    EXPECT_EQ(back.glyphs()[0].index, uint32_t('A'));
    EXPECT_EQ(back.glyphs()[1].metrics.extentMin.y, -0.2f);
    EXPECT_EQ(back.glyphs()[1].image.min.x, 0.2f);
    Vec2<float> offset;
    ASSERT_TRUE(back.getKerning('A', 'V', offset));
    EXPECT_EQ(offset.x, -0.1f);

    // A damaged glyph count is refused before anything is sized.
    std::string hostile = RenderablesTest::writeFields(GetParam(), [](ZIO::Codec* c) {
        // A count of 4294967280 with no entries behind it. The rest of the document is well
        // formed, so the refusal comes from the count.
        size_t size = 0xFFFFFFF0u;
        ZUtils::Result r = c->beginGroup("font");
        r = ZUtils::failed(r) ? r : c->beginGroup("glyphs");
        r = ZUtils::failed(r) ? r : c->codeSizeT("size", &size);
        r = ZUtils::failed(r) ? r : c->endGroup("glyphs");
        return ZUtils::failed(r) ? r : c->endGroup("font");
    });
    FontTables victim;
    EXPECT_EQ(RenderablesTest::readFields(GetParam(), hostile, [&](ZIO::Codec* c) { return persistInFont(c, victim); }),
              ZUtils::kInvalidData);
    EXPECT_TRUE(victim.glyphs().empty());
}

INSTANTIATE_TEST_SUITE_P(Codecs, FontTablesStored,
                         ::testing::Values(ZIO::CXMLCodec::kCLSID, ZIO::CBinaryCodec::kCLSID));

} // namespace
