// Text layout with a fixed-pitch font: paragraphs and lines, breaking at spaces and
// before overflowing characters, right-to-left paragraphs, automatic extents, invalid margins, baselines,
// justification and the glyph quads with their texture cells.
#include <gtest/gtest.h>

#include <string>

#include "zscenerenderables/TextLayout.h"
#include "zutils/String.h"

namespace {

using ZScene::FontTables;
using ZScene::LayerPlacement;
using ZScene::TextLayout;
using ZScene::TextStyle;

// Every printable ASCII character 1 font unit wide, ink from -0.2 to 0.8; its texture
// cell is column (code - 32) of a 96-cell strip. The Hebrew letters are as wide.
FontTables fixedPitchFont()
{
    FontTables font;
    font.ascender = 0.8f;
    font.descender = -0.2f;
    for (uint32_t code = 32; code < 127; ++code) {
        float u = float(code - 32) / 96.0f;
        font.addGlyph(code, {{0.0f, -0.2f}, {1.0f, 0.8f}, {1.0f, 1.0f}}, {{u, 0.0f}, {u + 1.0f / 96.0f, 1.0f}});
    }
    for (uint32_t code = 0x05D0; code <= 0x05EA; ++code)
        font.addGlyph(code, {{0.0f, -0.2f}, {1.0f, 0.8f}, {1.0f, 1.0f}}, {{0.0f, 0.0f}, {0.0f, 1.0f}});
    return font;
}

// A 100 x 50 layer and 10-unit characters: ten to a line.
class TextLayoutPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        placement.extent = {100.0f, 50.0f};
        style.pointSize = 10.0f;
    }

    FontTables font = fixedPitchFont();
    LayerPlacement placement;
    TextStyle style;
    TextLayout layout;
};

std::vector<std::string> linesOf(const TextLayout& layout)
{
    std::vector<std::string> out;
    for (const auto& line : layout.lines) {
        ZUtils::String text;
        for (uint32_t code : line)
            text += code;
        out.emplace_back(text.utf8());
    }
    return out;
}

TEST_F(TextLayoutPage, ParagraphsAndLineBreaks)
{
    struct Case {
        const char* text;
        float pointSize;
        std::vector<std::string> lines;
    } cases[] = {
        {"A\n\nB", 10.0f, {"A", "", "B"}},
        {"A\n", 10.0f, {"A"}},
        {"aaaa bbbb cccc", 10.0f, {"aaaa bbbb", "cccc"}},
        {"abcdefghijkl", 10.0f, {"abcdefghij", "kl"}},
        {"ab", 200.0f, {"a", "b"}},
        {"ab cdefghijklmn", 10.0f, {"ab", "cdefghijkl", "mn"}},
        // Right-to-left paragraphs are broken in reading order, each line reversed.
        {"abc \u05D0\u05D1\u05D2", 10.0f, {"abc \u05D2\u05D1\u05D0"}},
        {"\u05D0\u05D1\u05D2\u05D3\u05D4 \u05D5\u05D6\u05D7\u05D8\u05D9\u05DA",
         10.0f,
         {"\u05D4\u05D3\u05D2\u05D1\u05D0", "\u05DA\u05D9\u05D8\u05D7\u05D6\u05D5"}},
    };
    for (const Case& c : cases) {
        style.pointSize = c.pointSize;
        ASSERT_TRUE(layout.layout(font, c.text, style, placement, false));
        EXPECT_EQ(linesOf(layout), c.lines) << c.text;
    }
}

TEST_F(TextLayoutPage, WrappingWiderThanTheExtent)
{
    style.wrapping = 300.0f;
    ASSERT_TRUE(layout.layout(font, "aaaaaaaaaaaaaaaaaaaa bbbbbbbbbbbbbbb", style, placement, false));
    EXPECT_EQ(linesOf(layout), (std::vector<std::string>{"aaaaaaaaaaaaaaaaaaaa", "bbbbbbbbbbbbbbb"}));
}

TEST(TextLayout, AutomaticExtentAndInvalidMargins)
{
    FontTables font = fixedPitchFont();
    LayerPlacement placement;
    placement.extent = {0.0f, 0.0f};
    TextStyle style;
    style.pointSize = 10.0f;
    style.lineSpacing = 1.0f;
    style.margin = 2.0f;
    style.autoWidth = style.autoHeight = true;
    TextLayout layout;
    ASSERT_TRUE(layout.layout(font, "ab\nabc", style, placement, false));
    EXPECT_FLOAT_EQ(placement.extent.x, 4.0f + 30.0f);
    EXPECT_FLOAT_EQ(placement.extent.y, 4.0f + 2.0f * 11.0f);
    EXPECT_EQ(layout.contentSize.x, placement.extent.x);

    placement.extent = {100.0f, 50.0f};
    style = TextStyle();
    style.margin = 50.0f;
    EXPECT_FALSE(layout.layout(font, "ab", style, placement, true));
    EXPECT_EQ(layout.lines.size(), 2u); // the previous result stays
}

TEST_F(TextLayoutPage, QuadsSitOnTheBaselineAndFollowJustification)
{
    font.addKerning('A', 'V', {-0.5f, 0.0f});
    ASSERT_TRUE(layout.layout(font, "AV", style, placement, true));
    ASSERT_EQ(layout.vertices.size(), 8u);
    ASSERT_EQ(layout.indices.size(), 12u);
    // Baseline 50 - 10 * 0.8 = 42: the ink reaches the top edge.
    const ZScene::TextVertex& v0 = layout.vertices[0];
    EXPECT_FLOAT_EQ(v0.x, 0.0f);
    EXPECT_FLOAT_EQ(v0.y, 50.0f);
    EXPECT_FLOAT_EQ(v0.u, float('A' - 32) / 96.0f);
    EXPECT_FLOAT_EQ(v0.v, 0.0f);
    EXPECT_FLOAT_EQ(layout.vertices[2].x, 10.0f);
    EXPECT_FLOAT_EQ(layout.vertices[2].y, 40.0f);
    EXPECT_FLOAT_EQ(layout.vertices[2].v, 1.0f);
    // Kerning pulls V half a character left.
    EXPECT_FLOAT_EQ(layout.vertices[4].x, 5.0f);
    EXPECT_EQ(layout.indices[6], 4);
    EXPECT_EQ(layout.indices[11], 7);

    struct Case {
        uint8_t justification;
        float start;
    } cases[] = {{TextStyle::Right, 100.0f - 15.0f - 3.0f}, {TextStyle::Centered, (100.0f - 15.0f) / 2}, {7, 0.0f}};
    style.margin = 3.0f;
    for (const Case& c : cases) {
        style.justification = c.justification;
        ASSERT_TRUE(layout.layout(font, "AV", style, placement, true));
        EXPECT_FLOAT_EQ(layout.vertices[0].x, c.start) << int(c.justification);
        EXPECT_FLOAT_EQ(layout.vertices[0].y, 47.0f);
    }
}

TEST_F(TextLayoutPage, CharactersWithoutGlyphsTakeNoSpace)
{
    ASSERT_TRUE(layout.layout(font,
                              "A\xE4\xB8\x80"
                              "B",
                              style, placement, true));
    ASSERT_EQ(layout.vertices.size(), 8u);
    EXPECT_FLOAT_EQ(layout.vertices[4].x, 10.0f);

    font.addGlyph(FontTables::kFallbackCode, {{0.0f, 0.0f}, {1.0f, 1.0f}, {2.0f, 1.0f}}, {{0, 0}, {0, 0}});
    ASSERT_TRUE(layout.layout(font,
                              "A\xE4\xB8\x80"
                              "B",
                              style, placement, true));
    ASSERT_EQ(layout.vertices.size(), 12u);
    EXPECT_FLOAT_EQ(layout.vertices[8].x, 30.0f);
}

// Lines of 16 glyphs each.
std::string manyLines(size_t lines)
{
    std::string text;
    for (size_t i = 0; i < lines; ++i)
        text += "xxxxxxxxxxxxxxxx\n";
    return text;
}

// 16-bit indices reach 16,384 glyph quads; the glyphs after them are left out.
TEST(TextLayout, GlyphsStopAtTheIndexLimit)
{
    FontTables font = fixedPitchFont();
    LayerPlacement placement;
    placement.extent = {0.0f, 0.0f};
    TextStyle style;
    style.autoWidth = style.autoHeight = true;
    TextLayout layout;
    ASSERT_TRUE(layout.layout(font, manyLines(1024).c_str(), style, placement, true));
    EXPECT_FALSE(layout.truncated);
    EXPECT_EQ(layout.vertices.size(), TextLayout::kMaxVertices);
    ASSERT_TRUE(layout.layout(font, manyLines(1025).c_str(), style, placement, true));
    EXPECT_TRUE(layout.truncated);
    EXPECT_EQ(layout.vertices.size(), TextLayout::kMaxVertices);
    EXPECT_EQ(layout.indices.back(), TextLayout::kMaxVertices - 1);
}

} // namespace

namespace {

// A short text in the stroke font at point size 32 in the default 1 x 1 rectangle: its
// first baseline lies 32 × 26 / 38 below the top edge, and each glyph's segments become
// index pairs.
TEST(TextLayout, StrokeFontLinesSitOnTheFirstBaseline)
{
    ZScene::StrokeFont& font = ZScene::StrokeFont::instance();
    LayerPlacement placement;
    placement.extent = {0.0f, 1.0f};
    TextStyle style;
    style.autoWidth = true;
    TextLayout layout;
    ASSERT_TRUE(layout.layout(font, "A A", style, placement, true));
    const float scale = 32.0f / 38.0f;
    const float baseline = 1.0f - scale * 26.0f;
    EXPECT_FLOAT_EQ(placement.extent.x, scale * (18.0f + 16.0f + 18.0f));
    ASSERT_EQ(layout.vertices.size(), 12u);
    ASSERT_EQ(layout.indices.size(), 12u);
    // The apex (9, 20) of the first A, and of the second after A and the space.
    EXPECT_FLOAT_EQ(layout.vertices[0].x, scale * 9.0f);
    EXPECT_FLOAT_EQ(layout.vertices[0].y, baseline + scale * 20.0f);
    EXPECT_FLOAT_EQ(layout.vertices[6].x, scale * (18.0f + 16.0f + 9.0f));
    EXPECT_EQ(layout.indices[6], 6);
    EXPECT_EQ(layout.indices[7], 7);
}

} // namespace
