// A font made by the console's "font" command, drawn by a text layer on the OpenGL
// device offscreen: the glyph's texels reach the frame (an "H" shows its two stems
// with the gap between them), not a solid box.
#include "zdrawopengltest/OpenGLTestSupport.h"

#include "SceneToolsTestSupport.h"
#include "zrender/RenderContext.h"
#include "zrender/Renderable.h"
#include "zrender/Texture.h"
#include "zrendertest/PartsRoot.h"
#include "zscene/Node.h"
#include "zscenerenderables/Font.h"
#include "zscenerenderables/TextLayer.h"
#include "ztest/TestSupport.h"

namespace OpenGLTest {
namespace {

TEST_F(OpenGLDeviceTest, TextLayerDrawsTheGlyphsOfAConvertedFont)
{
    ZTest::TempFolder folder;
    ZTest::HostRun run =
        ZTest::runShellHost(folder.path(), {"--mode=edit", "-O=fonts.zml2", "--path=" + SceneToolsTest::fontFolder(),
                                            "-c=font -s=128 -r=0x48-0x48 DejaVuSans.ttf"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto database = SceneToolsTest::openDatabase(folder / "fonts.zml2");
    auto font = SceneToolsTest::named<ZScene::Font>(database.get(), "DejaVuSans");
    ASSERT_TRUE(font);
    ZScene::GlyphMetrics metrics;
    ZScene::GlyphImage cell;
    ASSERT_TRUE(font->getGlyph('H', metrics, cell, false));

    auto layer = ZTest::create<ZScene::TextLayer>(ZScene::CTextLayer::kCLSID);
    ASSERT_TRUE(layer);
    layer->setFont(font.get());
    const float pointSize = 40.0f;
    layer->setPointSize(pointSize);
    layer->setExtent(ZMath::Vec2<float>(float(kWidth), float(kHeight)));
    layer->setColor(ZMath::Vec4f(1.0f, 1.0f, 0.0f, 1.0f));
    layer->setText("H");
    ZScene::UpdateState state;
    layer->update(nullptr, state, 0);

    ZMath::Matrix4f pixels = ZMath::Matrix4f::identity;
    pixels[0].x = 2.0f / float(kWidth);
    pixels[1].y = 2.0f / float(kHeight);
    pixels[3] = ZMath::Vec4f(-1.0f, -1.0f, 0.0f, 1.0f);
    device->setState(ZDraw::StateProjectionMatrix, 0, pixels);
    ZUtils::Ptr<ZRender::Renderable> renderable;
    ASSERT_EQ(renderable.query(layer.get()), ZUtils::kSuccess);
    auto root = ZUtils::make<ZRenderTest::PartsRoot>(renderable.get());
    auto context = ZTest::create<ZRender::RenderContext>(ZRender::CRenderContext::kCLSID);
    ASSERT_TRUE(context);
    context->setRenderer(device.get());

    // The glyph texture loads in the background after the first drawing asks for it.
    ZUtils::Ptr<ZRender::Texture> texture;
    font->getTexture(texture.put());
    ZUtils::Ptr<ZRender::MipMapTexture> levels;
    ASSERT_EQ(levels.query(texture.get()), ZUtils::kSuccess);
    Frame got;
    ASSERT_TRUE(ZTest::pollUntil([&] {
        clear(ZDraw::Vec4f(0, 0, 0, 1));
        context->render(root.get());
        got = readFrame();
        return levels->getLoadedLevel() != ZRender::kNoLevelLoaded;
    }));
    writePng(got, "converted_font_glyph.png");

    // The ink box in pixels: the layer's scale is the point size over the font's height.
    const float scale = pointSize / font->getHeight();
    auto isInk = [](const Rgba& pixel) { return pixel[0] > 128 && pixel[1] > 128 && pixel[2] < 64; };
    uint32_t inkLeft = kWidth, inkRight = 0, inkTop = kHeight, inkBottom = 0, inked = 0;
    for (uint32_t row = 0; row < kHeight; ++row)
        for (uint32_t x = 0; x < kWidth; ++x)
            if (isInk(got.at(x, row))) {
                ++inked;
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x + 1);
                inkTop = std::min(inkTop, row);
                inkBottom = std::max(inkBottom, row + 1);
            }
    ASSERT_GT(inked, 0u);
    const float inkWidth = (metrics.extentMax.x - metrics.extentMin.x) * scale;
    const float inkHeight = (metrics.extentMax.y - metrics.extentMin.y) * scale;
    EXPECT_NEAR(float(inkRight - inkLeft), inkWidth, 2.0f);
    EXPECT_NEAR(float(inkBottom - inkTop), inkHeight, 2.0f);
    // Across the upper part of the "H": stem, gap, stem.
    const uint32_t row = inkTop + (inkBottom - inkTop) / 5;
    EXPECT_TRUE(isInk(got.at(inkLeft + 1, row)));
    EXPECT_FALSE(isInk(got.at((inkLeft + inkRight) / 2, row)));
    EXPECT_TRUE(isInk(got.at(inkRight - 2, row)));
    // The crossbar joins them in the middle.
    EXPECT_TRUE(isInk(got.at((inkLeft + inkRight) / 2, (inkTop + inkBottom) / 2)));
}

} // namespace
} // namespace OpenGLTest
