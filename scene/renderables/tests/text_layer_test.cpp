// The text layer: a new layer's defaults and its first baseline in the stroke font,
// empty texts queue nothing, automatic extents after an update, markers and
// right-to-left text in the layout, scrolling clamped to the extent, invalid extents,
// the layout built on the null device when queued, ray tests against the rectangle,
// and the stored form with old versions and the phase repair.
#include <gtest/gtest.h>

#include "CodecRoundTrip.h"
#include "FontImpl.h"
#include "MeshTestSupport.h"
#include "NullDeviceTest.h"
#include "TextLayerImpl.h"
#include "zmath/Ray.h"
#include "zrender/RenderContext.h"
#include "zscene/Intersection.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"

namespace {

using ZMath::Vec2;
using ZScene::TextLayerImpl;
using ZUtils::Ptr;

// Each call gives a new layer in its default state, so a test has to set whatever it doesn't want
// at the default.
Ptr<TextLayerImpl> makeLayer()
{
    return ZUtils::make<TextLayerImpl>(nullptr);
}

// Runs one update at time 0 with no parent and a fresh state, for tests that check the layer after
// an update without rendering it.
void update(TextLayerImpl& layer)
{
    ZScene::UpdateState state;
    layer.update(nullptr, state, 0);
}

class TextLayerQueued : public RenderablesTest::NullDeviceTest {
protected:
    // What the layer's scheduleRender answered when the context rendered it.
    ZUtils::Result schedule(TextLayerImpl& layer)
    {
        auto root = ZUtils::make<RenderablesTest::Root>();
        root->part = static_cast<ZRender::Renderable*>(&layer);
        // The render as a whole must succeed even when the layer queues nothing, so its result is
        // checked here and the layer's own answer is returned separately. An empty text gives
        // kSuccess here and kFalse from schedule.
        EXPECT_EQ(context->render(root.get()), ZUtils::kSuccess);
        return root->scheduled;
    }
};

TEST_F(TextLayerQueued, ANewLayerDrawsWhiteStrokeTextBelowItsTopEdge)
{
    auto layer = makeLayer();
    EXPECT_EQ(layer->getPhase(), 0x06080000u);
    // Point size 32 divided by the stroke font's glyph height of 38, about 0.842.
    EXPECT_FLOAT_EQ(layer->scale(), 32.0f / 38.0f);
    ZMath::Vec4f color;
    layer->getColor(color);
    EXPECT_EQ(color.x, 1.0f);
    EXPECT_EQ(color.w, 1.0f);
    EXPECT_EQ(schedule(*layer), ZUtils::kFalse) << "an empty text queues nothing";
    EXPECT_EQ(layer->setPreserveAspect(true), ZUtils::kFailure);

    layer->setText("A");
    update(*layer);
    ASSERT_EQ(schedule(*layer), ZUtils::kSuccess);
    ASSERT_TRUE(layer->drawModel());
    Ptr<ZRender::UIShader> shader;
    ASSERT_EQ(layer->getShader(shader.put()), ZUtils::kSuccess);
    EXPECT_EQ(shader->getMode(), 1u);
    // "A" has the stroke font's vertex (9, 20): the baseline is 32 × 26 / 38 below y = 1.
    float scale = 32.0f / 38.0f;
    // 1 - 0.842 * 26 is about -20.89. The baseline lies far below the rectangle's bottom edge
    // because the default rectangle is tiny next to a 32-point line. The apex of "A" then lands at
    // about -20.89 + 16.84 = -4.05.
    float baseline = 1.0f - scale * 26.0f;
    ASSERT_FALSE(layer->layout().vertices.empty());
    EXPECT_FLOAT_EQ(layer->layout().vertices[0].x, scale * 9.0f);
    EXPECT_FLOAT_EQ(layer->layout().vertices[0].y, baseline + scale * 20.0f);
}

TEST(TextLayer, AutomaticExtentAfterTheFirstUpdate)
{
    auto layer = makeLayer();
    auto font = ZUtils::make<ZScene::FontImpl>(nullptr);
    for (uint32_t code : {'A', 'B'})
        font->addGlyph(code, {{0.0f, 0.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}}, {{0, 0}, {1, 1}});
    layer->setFont(font.get());
    layer->setPointSize(10.0f);
    layer->setMargin(2.0f);
    layer->setLineSpacing(1.0f);
    // A zero extent asks for automatic sizing in both directions; the update then replaces it with
    // the size of the text plus margins.
    layer->setExtent(Vec2<float>(0.0f, 0.0f));
    layer->setText("AB\nA");
    update(*layer);
    Vec2<float> extent;
    layer->getExtent(extent);
    // The wider line, "AB", is two glyphs with an advance of 1 at point size 10, which makes 20.
    // With a margin of 2 on both sides the width is 24.
    EXPECT_FLOAT_EQ(extent.x, 2 * 2.0f + 20.0f);
    // Each line takes the point size plus the line spacing, 10 + 1 = 11. Two lines and two margins
    // give 26.
    EXPECT_FLOAT_EQ(extent.y, 2 * 2.0f + 2 * 11.0f);
    Vec2<float> content;
    layer->getTextExtent(content);
    EXPECT_FLOAT_EQ(content.x, extent.x);
    EXPECT_EQ(layer->frame().rectangle.x1, extent.x);
}

// Markers are replaced before the layout and right-to-left lines reordered; the stored
// text keeps the marker.
TEST(TextLayer, MarkersAndRightToLeftParagraphsReachTheLayout)
{
    auto layer = makeLayer();
    layer->setExtent(Vec2<float>(0.0f, 0.0f));
    layer->setText("<!<NoSuchStringName>!>\n\u05D0\u05D1!");
    Vec2<float> content;
    // No update or render happens in this test, so the layout read below has to be in place once
    // this call returns.
    layer->getTextExtent(content);
    ASSERT_EQ(layer->layout().lines.size(), 2u);
    const std::vector<uint32_t>& missing = layer->layout().lines[0];
    // Layout lines hold code points, not bytes. Building a std::string from them works here
    // because the missing-entry text is plain ASCII.
    EXPECT_EQ(std::string(missing.begin(), missing.end()), "Missing entry for string 'NoSuchStringName'");
    // The line is held in display order: the stored sequence 05D0, 05D1, '!' comes out reversed,
    // with the '!' first.
    EXPECT_EQ(layer->layout().lines[1], (std::vector<uint32_t>{'!', 0x05D1, 0x05D0}));
    EXPECT_STREQ(layer->getText(), "<!<NoSuchStringName>!>\n\u05D0\u05D1!");
    EXPECT_GT(content.x, 0.0f);
}

TEST(TextLayer, ScrollIsClampedToTheExtent)
{
    auto layer = makeLayer();
    layer->setExtent(Vec2<float>(100.0f, 50.0f));
    // Only x is out of range: 150 becomes 100, while 40 stays because it is below the height of
    // 50.
    EXPECT_EQ(layer->setScroll(Vec2<float>(150.0f, 40.0f)), ZUtils::kSuccess);
    Vec2<float> scroll;
    layer->getScroll(scroll);
    EXPECT_EQ(scroll.x, 100.0f);
    EXPECT_EQ(scroll.y, 40.0f);
    // The request is clamped before it is compared: (150, 40) becomes (100, 40) again, which is
    // the current scroll, so the answer is kFalse for no change.
    EXPECT_EQ(layer->setScroll(Vec2<float>(150.0f, 40.0f)), ZUtils::kFalse);
    EXPECT_EQ(layer->setScroll(Vec2<float>(-5.0f, 0.0f)), ZUtils::kSuccess);
    layer->getScroll(scroll);
    EXPECT_EQ(scroll.x, 0.0f);
}

TEST_F(TextLayerQueued, MarginsWiderThanTheLineKeepThePreviousText)
{
    auto layer = makeLayer();
    layer->setExtent(Vec2<float>(100.0f, 50.0f));
    layer->setText("Hi");
    ASSERT_EQ(schedule(*layer), ZUtils::kSuccess);
    // Kept only to compare addresses later: the same model after the refused layout shows that the
    // earlier text is still the one drawn.
    ZDraw::Model* before = layer->drawModel();
    ASSERT_TRUE(before);
    ZTest::LogRecorder log;
    // Two margins of 50 use up the whole width of 100, which leaves no room for a line. Scheduling
    // still succeeds because the model built for "Hi" is queued again.
    layer->setMargin(50.0f);
    ASSERT_EQ(schedule(*layer), ZUtils::kSuccess);
    EXPECT_EQ(log.count("TextLayer with text Hi won't render due to invalid extent"), 1u);
    EXPECT_EQ(layer->drawModel(), before);
    layer->setExtent(Vec2<float>(10.0f, 50.0f));
    // This message is expected straight from setExtent, with no schedule in between.
    EXPECT_EQ(log.count("TextLayer extent is smaller than 1 character"), 1u);
}

TEST(TextLayer, RaysHitTheRectangleOnlyWhenIntersectable)
{
    auto layer = makeLayer();
    layer->setPosition(Vec2<float>(10.0f, 20.0f));
    layer->setExtent(Vec2<float>(100.0f, 50.0f));
    update(*layer);
    // The rectangle covers x from 10 to 110 and y from 20 to 70. Both rays run straight down the z
    // axis; this one passes through (50, 40), the other at x = 5 misses the left edge.
    ZMath::Rayf inside(ZMath::Vec4f(50.0f, 40.0f, 5.0f, 1.0f), ZMath::Vec4f(0.0f, 0.0f, -1.0f, 0.0f));
    ZMath::Rayf outside(ZMath::Vec4f(5.0f, 40.0f, 5.0f, 1.0f), ZMath::Vec4f(0.0f, 0.0f, -1.0f, 0.0f));
    Ptr<ZScene::Intersection> hit;
    // A ray that would hit still gives kFalse, because a new layer is not intersectable until it
    // is told to be.
    EXPECT_EQ(layer->intersect(inside, 0, nullptr, hit.put()), ZUtils::kFalse);
    layer->setIntersectable(true);
    EXPECT_EQ(layer->intersect(inside, 0, nullptr, hit.put()), ZUtils::kSuccess);
    EXPECT_TRUE(hit);
    Ptr<ZScene::Intersection> miss;
    EXPECT_EQ(layer->intersect(outside, 0, nullptr, miss.put()), ZUtils::kFalse);
}

// The parameter is the class id of the codec, so the same checks run on each stored format.
class TextLayerStored : public ::testing::TestWithParam<ZUtils::UUID> {};

TEST_P(TextLayerStored, FieldsComeBackAndOldVersionsKeepTheirDefaults)
{
    auto layer = makeLayer();
    // Covers a two-byte UTF-8 character and a marker. The marker must come back as written, not as
    // its replacement.
    layer->setText("Caf\xC3\xA9 <!<Name>!>");
    layer->setPointSize(20.0f);
    layer->setJustification(ZScene::TextLayer::Centered);
    layer->setColor(ZMath::Vec4f(1.0f, 0.0f, 0.0f, 1.0f));
    layer->setWrapping(300.0f);
    // The extent is set before the scroll because setScroll clamps to it; both scroll values fit
    // inside 100 x 50 and are kept unchanged.
    layer->setExtent(Vec2<float>(100.0f, 50.0f));
    layer->setScroll(Vec2<float>(10.0f, 5.0f));
    // Stores phase 0x06080003 with sort key 0. After loading, the low half, 3, has moved into the
    // sort key and the phase is 0x06080000.
    layer->setPhase(0x06080003u, 0);
    for (uint32_t version : {3u, 1u}) {
        std::string bytes = RenderablesTest::writeFields(
            GetParam(), [&](ZIO::Codec* c) { return RenderablesTest::persistGrouped(c, layer.get(), version); });
        ASSERT_FALSE(bytes.empty());
        auto back = makeLayer();
        ASSERT_EQ(RenderablesTest::readFields(
                      GetParam(), bytes,
                      [&](ZIO::Codec* c) { return RenderablesTest::persistGrouped(c, back.get(), version); }),
                  ZUtils::kSuccess);
        // The loaded layer is checked only after this call, so the expectations describe a
        // finished load and not the state right after decoding.
        back->onLoaded();
        EXPECT_STREQ(back->getText(), "Caf\xC3\xA9 <!<Name>!>");
        EXPECT_EQ(back->getPointSize(), 20.0f);
        EXPECT_EQ(back->getJustification(), ZScene::TextLayer::Centered);
        ZMath::Vec4f color;
        back->getColor(color);
        // The default colour is white, so a green of 0 can only have come from the stored data.
        EXPECT_EQ(color.y, 0.0f);
        // Sort key 0 in the foreground phase: the phase's low half becomes the key.
        EXPECT_EQ(back->getPhase(), 0x06080000u);
        EXPECT_EQ(back->getSortKey(), 3u);
        Vec2<float> scroll;
        back->getScroll(scroll);
        // Wrapping and scroll are stored from version 2 on. Read as version 1 they stay 0, while
        // text, point size, justification and colour come back in both versions.
        EXPECT_EQ(back->getWrapping(), version >= 2 ? 300.0f : 0.0f) << version;
        EXPECT_EQ(scroll.x, version >= 2 ? 10.0f : 0.0f) << version;
    }
    EXPECT_EQ(layer->persist(nullptr, 4), ZUtils::kFailure);
}

INSTANTIATE_TEST_SUITE_P(Codecs, TextLayerStored, ::testing::Values(ZIO::CXMLCodec::kCLSID, ZIO::CBinaryCodec::kCLSID));

} // namespace
