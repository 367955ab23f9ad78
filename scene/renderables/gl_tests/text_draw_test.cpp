// A short string laid out in a layer as big as the 64 x 48 window and drawn through the
// OpenGL device offscreen: the drawn pixels are exactly the glyphs' ink rectangles;
// a text layer drawn through a render context, clipped to its rectangle; and a
// camera-aligned text layer on a world node, turned to face the viewer; and text whose
// font texture has no level yet drawing nothing.
#include "zdrawopengltest/OpenGLTestSupport.h"

#include "FontImpl.h"
#include "MeshTestSupport.h"
#include "SkinTestSupport.h"
#include "TextLayerImpl.h"
#include "zimagetools/ImageTools.h"
#include "zio/URIManager.h"
#include "zrender/RenderContext.h"
#include "zrender/Texture.h"
#include "zrendertest/StoredPng.h"
#include "zscenerenderables/TextLayout.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"

namespace OpenGLTest {
namespace {

using namespace ZDraw;

// Layer units are pixels: (0, 0)-(64, 48) onto clip space.
void projectPixels(ZDraw::Renderer* device)
{
    ZMath::Matrix4f pixels = ZMath::Matrix4f::identity;
    pixels[0].x = 2.0f / float(kWidth);
    pixels[1].y = 2.0f / float(kHeight);
    pixels[3] = ZMath::Vec4f(-1.0f, -1.0f, 0.0f, 1.0f);
    device->setState(ZDraw::StateProjectionMatrix, 0, pixels);
}

// A font whose glyphs H, i and ! have their ink from 0.25 to 0.75 across and from
// -0.25 to 0.75 up, one unit of advance.
ZUtils::Ptr<ZScene::FontImpl> boxFont()
{
    auto font = ZUtils::make<ZScene::FontImpl>(nullptr);
    font->setAscender(0.75f);
    for (uint32_t code : {'H', 'i', '!'})
        font->addGlyph(code, {{0.25f, -0.25f}, {0.75f, 0.75f}, {1.0f, 1.0f}}, {{0.0f, 0.0f}, {1.0f, 1.0f}});
    return font;
}

// A layer of yellow 12-point text in the font, with a margin of 2 and wrapping at the
// window's width, `width` wide and the window's height tall.
ZUtils::Ptr<ZScene::TextLayerImpl> yellowLayer(ZScene::FontImpl* font, float width, const char* text)
{
    auto layer = ZUtils::make<ZScene::TextLayerImpl>(nullptr);
    layer->setFont(font);
    layer->setPointSize(12.0f);
    layer->setMargin(2.0f);
    layer->setWrapping(float(kWidth));
    layer->setExtent(ZMath::Vec2<float>(width, float(kHeight)));
    layer->setColor(ZMath::Vec4f(1.0f, 1.0f, 0.0f, 1.0f));
    layer->setText(text);
    return layer;
}

// A text layer brought up to date and queued through a render context on `device`, as
// the one part of a test root.
struct LayerDrawing {
    LayerDrawing(ZScene::TextLayerImpl* layer, ZDraw::Renderer* device)
    {
        ZScene::UpdateState state;
        layer->update(nullptr, state, 0);
        root->part = static_cast<ZRender::Renderable*>(layer);
        if (context)
            context->setRenderer(device);
    }
    ZUtils::Result render() { return context->render(root.get()); }

    ZUtils::Ptr<RenderablesTest::Root> root = ZUtils::make<RenderablesTest::Root>();
    ZUtils::Ptr<ZRender::RenderContext> context =
        ZTest::create<ZRender::RenderContext>(ZRender::CRenderContext::kCLSID);
};

Frame blackFrame()
{
    Frame frame;
    for (Rgba& pixel : frame.pixels)
        pixel = Rgba{0, 0, 0, 255};
    return frame;
}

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
    Frame expected = blackFrame();
    for (uint32_t left : {2u + 3u, 14u + 3u, 26u + 3u})
        expected.fillRectangle(left, 34, left + 6, 46, white);
    const Frame got = readFrame();
    std::string first;
    EXPECT_EQ(countDifferences(got, expected, 0, &first), 0u) << first;
    writePng(got, "text_layout_glyphs.png");
}

// A text layer queued and drawn through a render context with its UI shader: its
// glyph quads in the layer colour, clipped to its rectangle. The layer is 20 wide but
// wraps at 64, so the second glyph is cut at x = 20 and the third not drawn at all;
// scrolled, the text is cut at the top edge too.
TEST_F(OpenGLDeviceTest, TextLayerDrawsItsGlyphsClippedToItsRectangle)
{
    auto font = boxFont();
    auto layer = yellowLayer(font.get(), 20.0f, "Hi !");
    LayerDrawing drawing(layer.get(), device.get());
    ASSERT_TRUE(drawing.context);
    projectPixels(device.get());
    clear(Vec4f(0, 0, 0, 1));
    ASSERT_EQ(drawing.render(), ZUtils::kSuccess);
    EXPECT_EQ(drawing.root->scheduled, ZUtils::kSuccess);
    ASSERT_TRUE(layer->drawModel());

    const Rgba yellow{255, 255, 0, 255};
    Frame expected = blackFrame();
    expected.fillRectangle(5, 34, 11, 46, yellow);
    expected.fillRectangle(17, 34, 20, 46, yellow);
    const Frame got = readFrame();
    writePng(got, "text_layer_clipped.png");
    std::string first;
    EXPECT_EQ(countDifferences(got, expected, 0, &first), 0u) << first;

    // Scrolled 10 up, the glyphs leave the rectangle at its top edge.
    ASSERT_EQ(layer->setScroll(ZMath::Vec2<float>(0.0f, 10.0f)), ZUtils::kSuccess);
    clear(Vec4f(0, 0, 0, 1));
    ASSERT_EQ(drawing.render(), ZUtils::kSuccess);
    Frame scrolled = blackFrame();
    scrolled.fillRectangle(5, 44, 11, 48, yellow);
    scrolled.fillRectangle(17, 44, 20, 48, yellow);
    const Frame gotScrolled = readFrame();
    writePng(gotScrolled, "text_layer_scrolled.png");
    EXPECT_EQ(countDifferences(gotScrolled, scrolled, 0, &first), 0u) << first;
}

// A camera-aligned text layer that follows a node of the world turns to face the
// viewer: seen from the side (the view turned a quarter about y), it draws as it does
// seen from the front, and without the alignment it is seen edge-on (nothing drawn).
TEST_F(OpenGLDeviceTest, CameraAlignedTextOnAWorldNodeFacesTheViewer)
{
    ZMath::Matrix4f side = ZMath::Matrix4f::identity;
    side[0] = ZMath::Vec4f(0.0f, 0.0f, 1.0f, 0.0f);
    side[2] = ZMath::Vec4f(-1.0f, 0.0f, 0.0f, 0.0f);
    ZMath::Matrix4f pixels = ZMath::Matrix4f::identity;
    pixels[0].x = 2.0f / float(kWidth);
    pixels[1].y = 2.0f / float(kHeight);
    pixels[2].z = 0.01f;
    pixels[3] = ZMath::Vec4f(-1.0f, -1.0f, 0.0f, 1.0f);
    // Text on a world node is not clipped to its rectangle: every glyph shows (the font
    // has no space, so "!" follows "i").
    const Rgba yellow{255, 255, 0, 255};
    Frame facing = blackFrame();
    facing.fillRectangle(5, 34, 11, 46, yellow);
    facing.fillRectangle(17, 34, 23, 46, yellow);
    facing.fillRectangle(29, 34, 35, 46, yellow);

    for (bool aligned : {true, false}) {
        SCOPED_TRACE(aligned);
        auto font = boxFont();
        auto layer = yellowLayer(font.get(), 20.0f, "Hi !");
        layer->setCameraAligned(aligned);
        auto node = ZUtils::make<RenderablesTest::JointNode>(nullptr);
        ASSERT_EQ(layer->setInput(ZScene::kAttrMatrix, 0, node.get(), ZScene::kAttrWorldMatrix, 0), ZUtils::kSuccess);
        LayerDrawing drawing(layer.get(), device.get());
        ASSERT_TRUE(drawing.context);
        device->setState(ZDraw::StateProjectionMatrix, 0, pixels);
        device->setState(ZDraw::StateViewMatrix, 0, side);
        clear(Vec4f(0, 0, 0, 1));
        ASSERT_EQ(drawing.render(), ZUtils::kSuccess);
        const Frame got = readFrame();
        writePng(got, aligned ? "text_layer_aligned.png" : "text_layer_edge_on.png");
        std::string first;
        EXPECT_EQ(countDifferences(got, aligned ? facing : blackFrame(), 0, &first), 0u) << first;
    }
}

// A white PNG of 4 x 4 texels at `path`, as a stored image.
ZUtils::Ptr<ZIO::MediaObject> whiteImage(const std::string& path)
{
    ZUtils::Ptr<ZImageTools::PixelFormat> format(ZImageTools::kFormatRGBA8);
    ZUtils::Ptr<ZImageTools::Image> pixels;
    EXPECT_EQ(format->createImage(4, 4, pixels.put()), ZUtils::kSuccess);
    for (uint32_t y = 0; y < 4; ++y)
        for (uint32_t x = 0; x < 4; ++x)
            format->setPixel(pixels.get(), x, y, 0xFFFFFFFFu);
    return ZRenderTest::storedPng(path, pixels.get());
}

// The glyphs of a font with a texture are drawn only once the texture has a level: a
// texture that cannot load (its image missing) draws no glyph, where the quads would
// otherwise show as solid boxes; one that loads draws them through its texels.
TEST_F(OpenGLDeviceTest, TextWaitsForItsFontsTextureToHaveALevel)
{
    ZTest::TempFolder folder;
    const Rgba yellow{255, 255, 0, 255};
    Frame drawn = blackFrame();
    drawn.fillRectangle(5, 34, 11, 46, yellow);
    drawn.fillRectangle(17, 34, 23, 46, yellow);
    for (bool present : {false, true}) {
        SCOPED_TRACE(present);
        ZUtils::Ptr<ZIO::MediaObject> image;
        const std::string path = folder / (present ? "glyphs.png" : "missing.png");
        if (present) {
            image = whiteImage(path);
        } else {
            ZIO::CURIManager uris;
            ASSERT_EQ(uris->resolve(path.c_str(), image.put()), ZUtils::kSuccess);
        }
        ZRender::CMipMapTexture texture;
        ASSERT_TRUE(texture);
        texture->setLevelCount(1);
        ASSERT_EQ(texture->setLevel(0, image.get()), ZUtils::kSuccess);
        auto font = boxFont();
        font->setTexture(texture.get());
        auto layer = yellowLayer(font.get(), float(kWidth), "Hi");
        LayerDrawing drawing(layer.get(), device.get());
        ASSERT_TRUE(drawing.context);
        projectPixels(device.get());
        clear(Vec4f(0, 0, 0, 1));
        ZTest::LogRecorder log;
        ASSERT_EQ(drawing.render(), ZUtils::kSuccess);
        const Frame got = readFrame();
        writePng(got, present ? "text_layer_textured.png" : "text_layer_texture_missing.png");
        std::string first;
        EXPECT_EQ(countDifferences(got, present ? drawn : blackFrame(), 0, &first), 0u) << first;
    }
}

} // namespace
} // namespace OpenGLTest
