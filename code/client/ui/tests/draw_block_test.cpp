// The draw block's geometry: shared corners, the texture's v running against y, one
// model per texture, and text laid out by alignment, line feeds and missing glyphs.
#include <gtest/gtest.h>

#include <algorithm>
#include <float.h>

#include "UIDrawBlockImpl.h"
#include "UITestSupport.h"
#include "zscenerenderables/Font.h"
#include "ztest/TestSupport.h"

namespace {

using HV::UIDrawBlockImpl;
using ZUtils::Ptr;

const ZMath::Vec4f kRed(1, 0, 0, 1);

TEST(UIDrawBlock, AdjacentRectanglesOfOneColourShareTheirEdge)
{
    auto block = ZUtils::make<UIDrawBlockImpl>();
    block->addRect(ZMath::Box2f(0, 0, 10, 10), kRed);
    block->addRect(ZMath::Box2f(10, 0, 20, 10), kRed);
    // The two rectangles have eight corners, but (10, 0) and (10, 10) belong to both, so 8 - 2 = 6
    // vertices remain. The triangles are not reduced: two per rectangle.
    EXPECT_EQ(block->coloredModel().vertices.size(), 6u);
    EXPECT_EQ(block->coloredModel().triangles.size(), 4u);
    // The order of the indices is pinned too, not only which corners are used: 0, 2, 1 would cover
    // the same triangle with the opposite winding.
    const auto& first = block->coloredModel().triangles[0];
    EXPECT_EQ((std::vector<uint16_t>{first[0], first[1], first[2]}), (std::vector<uint16_t>{1, 2, 0}));
    // This repeats the first rectangle with one blue corner. The three red corners match existing
    // vertices in both position and colour and are reused; the fourth matches in position only, so
    // the count goes from 6 to 7.
    block->addGradientRect(ZMath::Box2f(0, 0, 10, 10), kRed, kRed, kRed, ZMath::Vec4f(0, 0, 1, 1));
    EXPECT_EQ(block->coloredModel().vertices.size(), 7u) << "only the differing corner is new";
}

TEST(UIDrawBlock, TheTopEdgeSamplesTheMaximumV)
{
    auto block = ZUtils::make<UIDrawBlockImpl>();
    // With y from 0 to 4 and v from 0 to 1, the vertices at y 0 must carry v 1 and those at y 4
    // must carry v 0. A null texture still gets a model of its own.
    block->addTexturedRect(ZMath::Box2f(0, 0, 8, 4), ZMath::Box2f(0, 0, 1, 1), kRed, nullptr);
    ASSERT_EQ(block->texturedModels().size(), 1u);
    for (const UIDrawBlockImpl::TexturedVertex& vertex : block->texturedModels()[0].vertices)
        EXPECT_EQ(vertex.coordinate.y, vertex.position.y == 0.0f ? 1.0f : 0.0f) << vertex.position.y;
}

TEST(UIDrawBlock, EachTextureGetsOneModelInTheOrderFirstUsed)
{
    auto block = ZUtils::make<UIDrawBlockImpl>();
    auto a = ZTest::create<ZRender::Texture>(ZRender::CMipMapTexture::kCLSID);
    auto b = ZTest::create<ZRender::Texture>(ZRender::CMipMapTexture::kCLSID);
    ASSERT_TRUE(a && b);
    const ZMath::Box2f whole(0, 0, 1, 1);
    // The textures are used in the order b, a, b, though a was created first, so an order by
    // creation would fail below. The third rectangle joins b's first model, which then holds 2 + 2
    // = 4 triangles.
    block->addTexturedRect(ZMath::Box2f(0, 0, 1, 1), whole, kRed, b.get());
    block->addTexturedRect(ZMath::Box2f(0, 0, 1, 1), whole, kRed, a.get());
    block->addTexturedRect(ZMath::Box2f(5, 5, 6, 6), whole, kRed, b.get());
    ASSERT_EQ(block->texturedModels().size(), 2u);
    EXPECT_EQ(block->texturedModels()[0].texture.get(), b.get());
    EXPECT_EQ(block->texturedModels()[0].triangles.size(), 4u);
    EXPECT_EQ(block->texturedModels()[1].texture.get(), a.get());
}

// Glyphs "A" and "B" of half a unit, ink from the descent to the ascent; no fallback glyph.
Ptr<ZScene::Font> twoGlyphFont()
{
    // GlyphsStandUpright expects the v values 0.25 and 0.75 given here, so they must change
    // together.
    return UITest::halfUnitFont("AB", ZScene::GlyphImage{{0.0f, 0.25f}, {0.5f, 0.75f}});
}

struct Laid {
    // The box starts inside out, so the first vertex sets all four sides. If no vertex follows, it
    // stays that way.
    ZMath::Box2f box{FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX};
    size_t glyphs = 0;
};

// Lays the text out in a box of 100 by 50 and reduces the result to the bounds of its vertices and
// a glyph count. A failure is reported with EXPECT, because gtest's ASSERT macros need a function
// that returns void.
Laid layOut(ZScene::Font* font, const char* text, uint32_t alignment)
{
    auto block = ZUtils::make<UIDrawBlockImpl>();
    EXPECT_EQ(block->addText(ZMath::Box2f(0, 0, 100, 50), kRed, font, 10.0f, text, alignment), ZUtils::kSuccess);
    Laid laid;
    if (block->texturedModels().empty())
        return laid;
    // Only the first model is read, so the bounds and the count cover the glyphs of one texture.
    const auto& model = block->texturedModels()[0];
    // A glyph is a quad of two triangles: "AB" gives 4 / 2 = 2.
    laid.glyphs = model.triangles.size() / 2;
    for (const auto& vertex : model.vertices) {
        laid.box.min.x = std::min(laid.box.min.x, vertex.position.x);
        laid.box.min.y = std::min(laid.box.min.y, vertex.position.y);
        laid.box.max.x = std::max(laid.box.max.x, vertex.position.x);
        laid.box.max.y = std::max(laid.box.max.y, vertex.position.y);
    }
    return laid;
}

TEST(UIDrawBlockText, IsPlacedByItsAlignment)
{
    auto font = twoGlyphFont();
    ASSERT_TRUE(font);
    // The expected boxes follow from the 100 by 50 area. "AB" is 2 x 5 = 10 wide, so it starts at
    // (100 - 10) / 2 = 45 when centred and at 90 when right aligned. One line is 10 high, so it
    // starts at 20 in the middle and at 40 at the bottom. Lines are 12 apart: two reach 12 + 10 =
    // 22, three reach 24 + 10 = 34.
    struct Case {
        const char* name;
        const char* text;
        uint32_t alignment;
        ZMath::Box2f box;
        size_t glyphs;
    };
    // Scale 10: each glyph 5 wide, ink 8 above and 2 below the baseline.
    const Case cases[] = {
        {"left, top", "AB", HV::kTextLeft | HV::kTextTop, {0, 0, 10, 10}, 2},
        {"centred", "AB", HV::kTextCentred, {45, 0, 55, 10}, 2},
        {"right ends at the edge", "AB", HV::kTextRight, {90, 0, 100, 10}, 2},
        {"middle", "A", HV::kTextMiddle, {0, 20, 5, 30}, 1},
        {"bottom", "A", HV::kTextBottom, {0, 40, 5, 50}, 1},
        {"a line feed starts again at x 0, one line lower", "AB\nA", HV::kTextLeft, {0, 0, 10, 22}, 3},
        {"each line ends at the right edge", "A\nAB", HV::kTextRight, {90, 0, 100, 22}, 3},
        {"each line is centred", "AB\nA\nAB", HV::kTextCentred, {45, 0, 55, 34}, 5},
        {"a glyph the font lacks is skipped", "AZB", HV::kTextLeft, {0, 0, 10, 10}, 2},
    };
    // The bounds span all lines of a text together. For "AZB" they end at x 10, as for "AB": the
    // missing glyph takes up no width, and layOut still expects success.
    for (const Case& c : cases) {
        const Laid laid = layOut(font.get(), c.text, c.alignment);
        EXPECT_EQ(laid.glyphs, c.glyphs) << c.name;
        EXPECT_FLOAT_EQ(laid.box.min.x, c.box.min.x) << c.name;
        EXPECT_FLOAT_EQ(laid.box.min.y, c.box.min.y) << c.name;
        EXPECT_FLOAT_EQ(laid.box.max.x, c.box.max.x) << c.name;
        EXPECT_FLOAT_EQ(laid.box.max.y, c.box.max.y) << c.name;
    }
}

TEST(UIDrawBlockText, GlyphsStandUpright)
{
    auto font = twoGlyphFont();
    ASSERT_TRUE(font);
    auto block = ZUtils::make<UIDrawBlockImpl>();
    // No vertical alignment is given, so the text starts at the top of the box. The check below
    // relies on that when it takes y 0 for the quad's top edge.
    block->addText(ZMath::Box2f(0, 0, 100, 50), kRed, font.get(), 10.0f, "A", HV::kTextLeft);
    ASSERT_EQ(block->texturedModels().size(), 1u);
    // The font's cell has its top at v 0.25: the quad's top edge samples it.
    for (const auto& vertex : block->texturedModels()[0].vertices)
        EXPECT_EQ(vertex.coordinate.y, vertex.position.y == 0.0f ? 0.25f : 0.75f) << vertex.position.y;
}

} // namespace
