// The radio button group: only buttons join, a click selects one and deselects the
// others, clicks on the empty area go through, and a button outliving its group.
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "uihelp/UIAttributeAccess.h"
#include "uihelp/UIButton.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"

namespace {

using ZUtils::Ptr;
using Vec2 = ZMath::Vec2<float>;

// Reads the values in the order the buttons were added, so one comparison covers the selected
// button and the deselected ones together.
std::vector<bool> valuesOf(const std::vector<Ptr<HV::UIButton>>& buttons)
{
    std::vector<bool> values;
    for (const auto& button : buttons)
        values.push_back(button->getValue());
    return values;
}

class RadioGroupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        group = ZTest::create<HV::UIControlContainer>(HV::kUIRadioButtonGroupClass);
        ASSERT_TRUE(group);
        // The buttons are stacked 30 apart, at y 0, 30 and 60, near the group's left edge. A point
        // such as (250, 250) is therefore clear of them.
        for (int i = 0; i < 3; ++i) {
            auto button = ZTest::create<HV::UIButton>(HV::kUIButtonClass);
            ASSERT_EQ(group->addControl(button.get()), ZUtils::kSuccess);
            HV::setUIVec2f(button.get(), HV::UIAttrPosition, Vec2(0, 30.0f * float(i)));
            buttons.push_back(button);
        }
    }

    Ptr<HV::UIControlContainer> group;
    // These references are separate from the group's own, so a button taken out of the group can
    // still be clicked.
    std::vector<Ptr<HV::UIButton>> buttons;
};

TEST_F(RadioGroupTest, AClickSelectsOneButtonAndDeselectsTheOthers)
{
    EXPECT_EQ(valuesOf(buttons), (std::vector<bool>{false, false, false})) << "nothing selected before a click";
    EXPECT_EQ(buttons[0]->getStyle(), HV::UIButton::RemoteDriven);
    struct Step {
        size_t clicked;
        std::vector<bool> values;
    };
    // The steps share one group, so each starts from the selection the last one left. Clicking
    // button 1 twice shows that a second click does not toggle it off.
    const Step steps[] = {{1, {false, true, false}}, {1, {false, true, false}}, {2, {false, false, true}}};
    for (const Step& step : steps) {
        // The click goes straight to the button, not through the group, so the group can only
        // learn of it by listening.
        buttons[step.clicked]->pointerClicked(Vec2(5, 5), 0);
        EXPECT_EQ(valuesOf(buttons), step.values) << "clicked " << step.clicked;
    }
}

TEST_F(RadioGroupTest, OnlyButtonsJoin)
{
    auto other = ZTest::create<HV::UIControlContainer>(HV::kUIGroupClass);
    ZTest::LogRecorder log;
    EXPECT_EQ(group->addControl(other.get()), ZUtils::kFailure);
    EXPECT_EQ(log.count("RadioButtonGroup::addControl() can only accept buttons"), 1u);
    EXPECT_EQ(group->controlCount(), 3u);
    EXPECT_EQ(group->addControl(buttons[0].get()), ZUtils::kFailure) << "listened to already";
    EXPECT_EQ(group->controlCount(), 3u);
}

TEST_F(RadioGroupTest, AClickOnARemovedButtonStillReachesTheGroup)
{
    // Button 0 is selected first so that there is something to lose: its value falling back to
    // false shows that the group still acted on the removed button's click.
    buttons[0]->pointerClicked(Vec2(5, 5), 0);
    ASSERT_EQ(group->removeControl(buttons[1].get()), ZUtils::kSuccess);
    buttons[1]->pointerClicked(Vec2(5, 5), 0);
    EXPECT_FALSE(buttons[0]->getValue());
    EXPECT_FALSE(buttons[2]->getValue());
}

TEST_F(RadioGroupTest, AClickOnTheEmptyAreaGoesThrough)
{
    // The size makes (250, 250) a point inside the group. The click there still fires the group's
    // event, but returns false because no button took it.
    HV::setUIVec2f(group.get(), HV::UIAttrSize, Vec2(300, 300));
    auto log = ZUtils::make<UITest::EventLog>();
    log->listen(group.get(), "group");
    EXPECT_FALSE(group->pointerClicked(Vec2(250, 250), 0));
    EXPECT_EQ(log->only(HV::UIEventPointerClicked), (std::vector<std::string>{"group(250,250 0)"}));
    EXPECT_TRUE(group->pointerClicked(Vec2(5, 5), 0)) << "a button takes its click";
    group->removeEventHandler(log.get());
}

TEST_F(RadioGroupTest, AButtonThatOutlivesItsGroupIsLeftAlone)
{
    // This reference has to be taken before the vector is cleared, or nothing in the test would
    // keep the button alive.
    Ptr<HV::UIButton> kept = buttons[2];
    group->removeControl(kept.get());
    buttons.clear();
    group = nullptr;
    EXPECT_FALSE(kept->pointerClicked(Vec2(5, 5), 0) && kept->getValue()) << "no group hears it any more";
}

} // namespace
