// The built-in stroke font: the space, the fallback rectangle outside 32 to 127, the
// letter A's strokes, and every record of the table giving in-range segments.
#include <gtest/gtest.h>

#include "zscenerenderables/StrokeFont.h"

namespace {

using ZScene::StrokeFont;

// Space has an advance but no vertices, and its box still spans the font's full height: 26 - (-12)
// = 38. The text layer tests divide the point size by the same 38 to get their scale.
TEST(StrokeFont, SpaceFallbackAndTheLetterA)
{
    StrokeFont& font = StrokeFont::instance();
    const StrokeFont::Glyph& space = font.glyph(32);
    EXPECT_EQ(space.advance, 16.0f);
    EXPECT_TRUE(space.vertices.empty());
    EXPECT_EQ(space.y0, -12.0f);
    EXPECT_EQ(space.y1, 26.0f);
    EXPECT_EQ(space.height, 38.0f);

    // One code below 32 and one above 127. Both must return the very object that glyph(0) returns,
    // hence the comparison of addresses.
    for (uint32_t code : {10u, 200u}) {
        const StrokeFont::Glyph& g = font.glyph(code);
        EXPECT_EQ(&g, &font.glyph(0));
        EXPECT_EQ(g.advance, 16.0f);
        ASSERT_EQ(g.vertices.size(), 4u);
        EXPECT_EQ(g.vertices[2].x, 12.0f);
        EXPECT_EQ(g.vertices[2].y, 20.0f);
        ASSERT_EQ(g.segments.size(), 4u);
        // The last segment runs from vertex 3 back to vertex 0 and closes the rectangle's outline.
        EXPECT_EQ(g.segments[3], (std::pair<uint16_t, uint16_t>(3, 0)));
    }

    const StrokeFont::Glyph& a = font.glyph('A');
    EXPECT_EQ(a.advance, 18.0f);
    EXPECT_EQ(a.x1, 18.0f);
    // The apex (9, 20) appears twice because each slanted stroke has its own two vertices; the
    // last pair is the crossbar. The segments therefore pair the vertices in order and share none.
    const float want[6][2] = {{9, 20}, {1, -1}, {9, 20}, {17, -1}, {4, 6}, {14, 6}};
    ASSERT_EQ(a.vertices.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(a.vertices[i].x, want[i][0]) << i;
        EXPECT_EQ(a.vertices[i].y, want[i][1]) << i;
    }
    using Segment = std::pair<uint16_t, uint16_t>;
    EXPECT_EQ(a.segments, (std::vector<Segment>{{0, 1}, {2, 3}, {4, 5}}));
}

// Starts at 33 because the space has no segments and would fail the check for strokes.
TEST(StrokeFont, EveryGlyphStaysInsideItsBox)
{
    StrokeFont& font = StrokeFont::instance();
    for (uint32_t code = 33; code < 128; ++code) {
        const StrokeFont::Glyph& g = font.glyph(code);
        EXPECT_GT(g.advance, 0.0f) << code;
        EXPECT_FALSE(g.segments.empty()) << code;
        for (const auto& s : g.segments) {
            // Segments hold indices into the glyph's own vertex list, so an index equal to the
            // size is already out of range.
            EXPECT_LT(s.first, g.vertices.size()) << code;
            EXPECT_LT(s.second, g.vertices.size()) << code;
        }
        for (const auto& v : g.vertices) {
            EXPECT_GE(v.y, -12.0f) << code;
            EXPECT_LE(v.y, 26.0f) << code;
        }
    }
}

} // namespace
