// The overlays at the screen's edges laid out for a screen of each size: the logo icon,
// the two hints and the two date labels lie inside the screen and clear of each other,
// the dates at the bottom right however many lines their texts take.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuTestSupport.h"
#include "uihelp/UIAttributeAccess.h"
#include "zutils/Symbol.h"

namespace {

struct Box {
    std::string name;
    float left, top, right, bottom;
};

Box boxOf(const char* name, HV::UIControl* control)
{
    const ZMath::Vec2<float> at = HV::getUIVec2f(control, HV::UIAttrPosition);
    const ZMath::Vec2<float> size = HV::getUIVec2f(control, HV::UIAttrSize);
    return {name, at.x, at.y, at.x + size.x, at.y + size.y};
}

bool overlap(const Box& a, const Box& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TEST(OverlayLayout, TheEdgeTextsLieInsideTheScreenAndClearOfEachOther)
{
    MenuTest::ResolutionManagerDouble& resolutions = MenuTest::resolutions();
    const std::vector<HV::ModeSize> modes = resolutions.modes;
    resolutions.modes = {{800, 600}, {1920, 1080}};
    resolutions.selected = 0;
    auto menu = ZUtils::make<HV::HalvoranUIImpl>();
    ZUtils::Ptr<HV::Date> date(HV::kDateClass);
    ASSERT_TRUE(date);
    const float speed = date->getSpeed();
    date->setSpeed(0.0f);
    // The longest month and day names: the simulated date differs from the real one and
    // shows in its place, the real one hidden.
    date->setDate(2001, 9, 23, 23, 59, 59.0);
    for (int32_t mode = 0; mode < 2; ++mode) {
        const HV::ModeSize screen = resolutions.modes[size_t(mode)];
        SCOPED_TRACE(std::to_string(screen.width) + " x " + std::to_string(screen.height));
        ASSERT_EQ(resolutions.selectMode(mode), ZUtils::kSuccess);
        menu->tick(nullptr, 0, 0.0f);
        ASSERT_TRUE(HV::uiAttribute(menu->overlays().simulatedDateLabel(), HV::UIAttrVisible)->getBool());
        ASSERT_FALSE(HV::uiAttribute(menu->overlays().realDateLabel(), HV::UIAttrVisible)->getBool());
        const std::vector<Box> boxes = {boxOf("logo icon", menu->logoIcon()),
                                        boxOf("menu hint", menu->overlays().menuHint()),
                                        boxOf("help hint", menu->overlays().helpHint()),
                                        boxOf("simulated date", menu->overlays().simulatedDateLabel())};
        for (const Box& box : boxes) {
            EXPECT_GE(box.left, 0.0f) << box.name;
            EXPECT_GE(box.top, 0.0f) << box.name;
            EXPECT_LE(box.right, float(screen.width)) << box.name;
            EXPECT_LE(box.bottom, float(screen.height)) << box.name;
            EXPECT_GT(box.bottom - box.top, 0.0f) << box.name;
        }
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(overlap(boxes[i], boxes[j])) << boxes[i].name << " and " << boxes[j].name;
        // The date at the bottom right.
        EXPECT_GT(boxes[3].top, float(screen.height) / 2.0f);
        EXPECT_GT(boxes[3].left, float(screen.width) / 2.0f);
    }
    date->setSpeed(speed);
    resolutions.modes = modes;
}

} // namespace
