// The overlay's texts over the scenes they are read against, drawn by the UI manager on
// the OpenGL device offscreen and read back: each label's glyphs against the pixels
// right around them (where the scene shows behind the text) keep a contrast of at least
// 3:1 (relative luminance, as readability guidelines measure it), over white cloud as
// over the night sky, the sea and the land, for the labels' white text at full opacity
// (city labels, hints), at the date's 0.8 and at the real date's 0.6 beside a simulated
// date.
#include "zdrawopengltest/OpenGLTestSupport.h"

#include <cmath>
#include <string>
#include <vector>

#include "UIManagerGLTest.h"
#include "uihelp/UIAttributeAccess.h"
#include "uihelp/UILabel.h"
#include "ztest/TestSupport.h"

namespace OpenGLTest {
namespace {

using UITest::UIManagerGLTest;
using Vec2 = ZMath::Vec2<float>;

// The relative luminance of an sRGB pixel.
double luminance(const Rgba& pixel)
{
    auto linear = [](uint8_t channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(pixel[0]) + 0.7152 * linear(pixel[1]) + 0.0722 * linear(pixel[2]);
}

double contrast(double a, double b)
{
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

class LabelContrast : public UIManagerGLTest {
protected:
    // The frame with the label over the background colour.
    Frame drawnOver(const ZDraw::Vec4f& background)
    {
        clear(background);
        EXPECT_EQ(context->render(drawn.get()), ZUtils::kSuccess);
        return readFrame();
    }
};

TEST_F(LabelContrast, TextStaysReadableOverAnyBackground)
{
    auto label = ZTest::create<HV::UILabel>(HV::kUILabelClass);
    ASSERT_TRUE(label);
    root->addControl(label.get());
    label->setText("Hg");
    HV::setUIVec2f(label.get(), HV::UIAttrPosition, Vec2(6, 8));
    HV::setUIVec2f(label.get(), HV::UIAttrSize, Vec2(52, 32));

    // Where the glyphs lie: the white text over black, its core the pixels at least
    // 60% lit, and the ring around them the unlit pixels next to the core.
    const Frame mask = drawnOver(ZDraw::Vec4f(0, 0, 0, 1));
    std::vector<std::pair<uint32_t, uint32_t>> core, ring;
    auto lit = [&](uint32_t x, uint32_t y) { return luminance(mask.at(x, y)); };
    for (uint32_t y = 1; y + 1 < kHeight; ++y)
        for (uint32_t x = 1; x + 1 < kWidth; ++x) {
            if (lit(x, y) >= 0.6) {
                core.emplace_back(x, y);
                continue;
            }
            if (lit(x, y) > 0.05)
                continue;
            bool nextToCore = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    nextToCore = nextToCore || lit(x + dx, y + dy) >= 0.6;
            if (nextToCore)
                ring.emplace_back(x, y);
        }
    ASSERT_GT(core.size(), 20u) << "the text is drawn";
    ASSERT_GT(ring.size(), 20u);

    struct Background {
        const char* name;
        ZDraw::Vec4f colour;
    };
    const Background backgrounds[] = {
        {"white cloud", {1.0f, 1.0f, 1.0f, 1.0f}}, {"grey cloud", {0.8f, 0.82f, 0.85f, 1.0f}},
        {"the sky", {0.45f, 0.65f, 0.9f, 1.0f}},   {"the sea", {0.05f, 0.25f, 0.45f, 1.0f}},
        {"the land", {0.3f, 0.4f, 0.2f, 1.0f}},    {"the night sky", {0.0f, 0.0f, 0.0f, 1.0f}}};
    for (float opacity : {1.0f, 0.8f, 0.6f}) {
        HV::setUIFloat(label.get(), HV::UIAttrAlpha, opacity);
        for (const Background& background : backgrounds) {
            const Frame frame = drawnOver(background.colour);
            double glyphs = 0.0, around = 0.0;
            for (const auto& [x, y] : core)
                glyphs += luminance(frame.at(x, y));
            for (const auto& [x, y] : ring)
                around += luminance(frame.at(x, y));
            glyphs /= double(core.size());
            around /= double(ring.size());
            EXPECT_GE(contrast(glyphs, around), 3.0) << "over " << background.name << " at opacity " << opacity
                                                     << ": glyphs " << glyphs << ", around " << around;
            if (opacity == 1.0f && background.colour.x == 1.0f)
                writePng(frame, "ui_label_over_white.png");
        }
    }
    root->removeControl(label.get());
}

} // namespace
} // namespace OpenGLTest
