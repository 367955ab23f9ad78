// A short string laid out in a layer as big as the 64 x 48 window and drawn through the
// OpenGL device offscreen: the drawn pixels are exactly the glyphs' ink rectangles.
#include "OpenGLTestSupport.h"

#include "FontImpl.h"
#include "TextDrawing.h"
#include "zscene/TextLayout.h"

namespace OpenGLTest {
namespace {

using namespace ZDraw;

TEST_F(OpenGLDeviceTest, TextLayoutGlyphQuadsCoverTheirInkRectangles)
{
    // Ink from 0.25 to 0.75 across and -0.25 to 0.75 up, one unit of advance: at point
    // size 12 every glyph is a 6 x 12 pixel box, 12 pixels apart.
    ZScene::FontTables font;
    font.ascender = 0.75f;
    for (uint32_t code : {'H', 'i', '!'})
        font.addGlyph(code, {{0.25f, -0.25f}, {0.75f, 0.75f}, {1.0f, 1.0f}}, {{0.0f, 0.0f}, {1.0f, 1.0f}});
    ZScene::LayerPlacement placement;
    placement.extent = {float(kWidth), float(kHeight)};
    ZScene::TextStyle style;
    style.pointSize = 12.0f;
    style.margin = 2.0f;
    ZScene::TextLayout layout;
    ASSERT_TRUE(layout.layout(font, "Hi !", style, placement, true));
    ASSERT_EQ(layout.vertices.size(), 12u);

    const Rgba white{255, 255, 255, 255};
    std::vector<Vertex> vertices;
    for (const ZScene::TextVertex& v : layout.vertices)
        vertices.push_back({v.x, v.y, 0.0f, white});
    std::vector<uint32_t> indices(layout.indices.begin(), layout.indices.end());
    clear(Vec4f(0, 0, 0, 1));
    auto model = makeModel(makeVertices(vertices).get(), kPrimitiveTriangles, indices);
    ASSERT_TRUE(model);
    ASSERT_EQ(device->drawModel(model.get()), ZUtils::kSuccess);

    // Baseline 48 - 12 * 0.75 - 2 = 37; the space between "i" and "!" has no glyph in
    // this font and takes no room.
    Frame expected;
    for (Rgba& pixel : expected.pixels)
        pixel = Rgba{0, 0, 0, 255};
    for (uint32_t left : {2u + 3u, 14u + 3u, 26u + 3u})
        expected.fillRectangle(left, 34, left + 6, 46, white);
    const Frame got = readFrame();
    std::string first;
    EXPECT_EQ(countDifferences(got, expected, 0, &first), 0u) << first;
    writePng(got, "text_layout_glyphs.png");
}

// The same string through a font object and the text's own draw resources: one vertex
// array with position, texture and colour, one model of 16-bit triangle indices.
TEST_F(OpenGLDeviceTest, TextDrawResourcesCoverTheGlyphRectangles)
{
    auto font = ZUtils::make<ZScene::FontImpl>(nullptr);
    font->setAscender(0.75f);
    for (uint32_t code : {'H', 'i', '!'})
        font->addGlyph(code, {{0.25f, -0.25f}, {0.75f, 0.75f}, {1.0f, 1.0f}}, {{0.0f, 0.0f}, {1.0f, 1.0f}});
    ZScene::LayerPlacement placement;
    placement.extent = {float(kWidth), float(kHeight)};
    ZScene::TextStyle style;
    style.pointSize = 12.0f;
    style.margin = 2.0f;
    ZScene::TextLayout layout;
    ASSERT_TRUE(layout.layout(*font, "Hi !", style, placement, true));
    ZScene::TextDrawing drawing;
    const Rgba green{0, 255, 0, 255};
    ASSERT_TRUE(drawing.build(device.get(), layout, true, ZMath::Color4b(0, 255, 0, 255)));
    ASSERT_TRUE(drawing.model());
    EXPECT_EQ(drawing.model()->getBytesPerIndex(), 2u);
    // Layer units are pixels here: (0, 0)-(64, 48) onto clip space.
    ZMath::Matrix4f pixels = ZMath::Matrix4f::identity;
    pixels[0].x = 2.0f / float(kWidth);
    pixels[1].y = 2.0f / float(kHeight);
    pixels[3] = ZMath::Vec4f(-1.0f, -1.0f, 0.0f, 1.0f);
    device->setState(ZDraw::StateProjectionMatrix, 0, pixels);
    clear(Vec4f(0, 0, 0, 1));
    ASSERT_EQ(device->drawModel(drawing.model()), ZUtils::kSuccess);

    Frame expected;
    for (Rgba& pixel : expected.pixels)
        pixel = Rgba{0, 0, 0, 255};
    for (uint32_t left : {2u + 3u, 14u + 3u, 26u + 3u})
        expected.fillRectangle(left, 34, left + 6, 46, green);
    const Frame got = readFrame();
    std::string first;
    EXPECT_EQ(countDifferences(got, expected, 0, &first), 0u) << first;
    writePng(got, "text_draw_resources.png");
}

} // namespace
} // namespace OpenGLTest
