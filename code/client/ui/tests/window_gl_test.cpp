// A window holding a label, a slider and a radio button group side by side under a
// horizontal layout, drawn by the UI manager on the OpenGL device offscreen: each
// control shows where the layout puts it.
#include "zdrawopengltest/OpenGLTestSupport.h"

#include "UIManagerGLTest.h"
#include "UIManagerImpl.h"
#include "UITestSupport.h"
#include "hui/Layouts.h"
#include "uihelp/UIAttributeAccess.h"
#include "uihelp/UIButton.h"
#include "uihelp/UILabel.h"
#include "uihelp/UIPanel.h"
#include "uihelp/UISlider.h"
#include "ztest/TestSupport.h"

namespace OpenGLTest {
namespace {

using UITest::UIManagerGLTest;
using Vec2 = ZMath::Vec2<float>;

TEST_F(UIManagerGLTest, AWindowsControlsAreDrawnWhereItsLayoutPutsThem)
{
    // The window fills the screen; its margins are 3, 3, 33, 3, so the three
    // children share 58 - 2 x 4 pixels from (3, 33): 16.67 each, 4 apart.
    auto window = ZTest::create<HV::UIWindow>(HV::kUIWindowClass);
    auto label = ZTest::create<HV::UILabel>(HV::kUILabelClass);
    auto slider = ZTest::create<HV::UISlider>(HV::kUISliderClass);
    auto radio = ZTest::create<HV::UIControlContainer>(HV::kUIRadioButtonGroupClass);
    auto choice = ZTest::create<HV::UIButton>(HV::kUIButtonClass);
    auto row = ZTest::create<HV::UILayout>(HV::kHorizontalLayoutClass);
    ASSERT_TRUE(window && label && slider && radio && choice && row);
    root->addControl(window.get());
    HV::setUIVec2f(window.get(), HV::UIAttrSize, Vec2(float(kWidth), float(kHeight)));
    window->setLayout(row.get());
    label->setText("");
    label->setEditable(true);
    window->addControl(label.get());
    window->addControl(slider.get());
    window->addControl(radio.get());
    radio->addControl(choice.get());
    // A group has no size of its own: the row gives it its width, the height is its own.
    HV::setUIVec2f(radio.get(), HV::UIAttrSize, Vec2(1, 10));
    HV::setUIVec2f(choice.get(), HV::UIAttrSize, Vec2(16, 10));

    // The first pass lays the window out; the pointer then hovers over the choice.
    ASSERT_EQ(drawUI(), ZUtils::kSuccess);
    EXPECT_NEAR(HV::getUIVec2f(radio.get(), HV::UIAttrPosition).x, 3 + 2 * (50.0f / 3 + 4), 1e-3f);
    static_cast<HV::UIManagerImpl*>(manager.get())->routePointer(Vec2(50, 38), false, false);
    ASSERT_EQ(drawUI(), ZUtils::kSuccess);
    const Frame got = readFrame();
    writePng(got, "ui_window_controls.png");

    auto isWhite = [](const Rgba& p) { return p[0] > 240 && p[1] > 240 && p[2] > 240; };
    auto isHoverBlue = [](const Rgba& p) {
        return std::abs(p[0] - 51) <= 3 && std::abs(p[1] - 77) <= 3 && std::abs(p[2] - 115) <= 3;
    };
    // The slider's rail outline is bluish grey (0.4, 0.4, 0.5).
    auto isRail = [](const Rgba& p) { return p[2] > p[0] + 15 && p[0] > 60; };
    struct Case {
        const char* what;
        uint32_t x, y;
        bool (*test)(const Rgba&);
    };
    const Case cases[] = {
        {"the label's edit box, left", 5, 40, +isWhite},
        {"the label's edit box, right", 18, 45, +isWhite},
        {"the hovered choice of the radio group", 47, 36, +isHoverBlue},
        {"the hovered choice's far corner", 59, 42, +isHoverBlue},
    };
    for (const Case& c : cases) {
        const Rgba& p = got.at(c.x, c.y);
        EXPECT_TRUE(c.test(p)) << c.what << " at " << c.x << "," << c.y << ": " << int(p[0]) << " " << int(p[1]) << " "
                               << int(p[2]);
    }
    // The rail runs down the middle of the slider's column (x 23.7 to 40.3).
    uint32_t railInside = 0, railOutside = 0;
    for (uint32_t y = 36; y < kHeight; ++y)
        for (uint32_t x = 0; x < kWidth; ++x)
            if (isRail(got.at(x, y)))
                ++(x >= 24 && x <= 40 ? railInside : railOutside);
    EXPECT_GT(railInside, 5u);
    EXPECT_EQ(railOutside, 0u);
    EXPECT_FALSE(isWhite(got.at(21, 40))) << "the gap between the label and the slider";
    root->removeControl(window.get());
}

} // namespace
} // namespace OpenGLTest
