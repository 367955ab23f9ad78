// The button: its defaults, the three styles' values and clicks, the disabled state,
// the caption widening it, and its picture (hover colour, grey caption, the tick).
#include <gtest/gtest.h>

#include "UIButtonImpl.h"
#include "UIDrawBlockImpl.h"
#include "UITestSupport.h"
#include "uihelp/UIAttributeAccess.h"
#include "uihelp/UIManager.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"

namespace {

using UITest::EventLog;
using ZUtils::Ptr;
using Vec2 = ZMath::Vec2<float>;

Ptr<HV::UIButton> newButton()
{
    return ZTest::create<HV::UIButton>(HV::kUIButtonClass);
}

// Reads the button's value when its click arrives.
class ValueReader final : public ZUtils::Implement<ZShellExt::EventHandler> {
public:
    explicit ValueReader(HV::UIButton* button) : mButton(button) {}
    ZUtils::Result handleEvent(ZUtils::Unknown*, ZShellExt::Event*) override
    {
        seen.push_back(mButton->getValue());
        return ZUtils::kSuccess;
    }
    std::vector<bool> seen;

private:
    // Not owned: the button has to stay alive for as long as events can reach this reader.
    HV::UIButton* mButton;
};

TEST(UIButton, StartsAsAnEnabledPushButtonOf100By25)
{
    auto button = newButton();
    ASSERT_TRUE(button);
    const Vec2 size = HV::getUIVec2f(button.get(), HV::UIAttrSize);
    EXPECT_EQ(size.x, 100.0f);
    EXPECT_EQ(size.y, 25.0f);
    EXPECT_EQ(button->getStyle(), HV::UIButton::Push);
    EXPECT_FALSE(button->getValue());
    EXPECT_STREQ(button->getLabel(), "");
    EXPECT_TRUE(HV::uiAttribute(button.get(), HV::UIAttrAction)) << "publishes its action symbol";
    EXPECT_EQ(HV::setUIUInt(button.get(), HV::UIAttrAction, 0x2000010), ZUtils::kSuccess);
    EXPECT_EQ(HV::uiAttribute(button.get(), HV::UIAttrAction)->getUInt(), 0x2000010u);
}

TEST(UIButton, APushButtonRefusesAValue)
{
    auto button = newButton();
    // Starts recording before the refused call, so that its message is there to count.
    ZTest::LogRecorder log;
    EXPECT_EQ(button->setValue(true), ZUtils::kFailure);
    EXPECT_EQ(log.count("setValue() can only be called on buttons in either Toggleable or RemoteDriven styles"), 1u);
    EXPECT_FALSE(button->getValue());

    // The same call succeeds in this style, which shows that the refusal above came from the
    // style. It also leaves the value true, so that the return to Push has something to clear.
    button->setStyle(HV::UIButton::RemoteDriven);
    EXPECT_EQ(button->setValue(true), ZUtils::kSuccess);
    EXPECT_TRUE(button->getValue());
    button->setStyle(HV::UIButton::Push);
    EXPECT_FALSE(button->getValue()) << "back to push clears the value";
}

TEST(UIButton, AClickFlipsOnlyAToggleableButtonBeforeItsHandlersRun)
{
    struct Case {
        int32_t style;
        std::vector<bool> seen;
    };
    // Each button starts at false and is clicked twice. A toggleable one shows its handler true,
    // then false; if the handlers ran before the flip, the reader would see false, then true. The
    // other two styles stay at false through both clicks.
    const Case cases[] = {{HV::UIButton::Toggleable, {true, false}},
                          {HV::UIButton::RemoteDriven, {false, false}},
                          {HV::UIButton::Push, {false, false}}};
    for (const Case& c : cases) {
        auto button = newButton();
        button->setStyle(c.style);
        auto reader = ZUtils::make<ValueReader>(button.get());
        // Registered for the click symbol, so two clicks give two entries in seen.
        button->addEventHandler(HV::UIEventPointerClicked, reader.get());
        EXPECT_TRUE(button->pointerClicked(Vec2(5, 5), 0)) << c.style;
        EXPECT_TRUE(button->pointerClicked(Vec2(5, 5), 0)) << c.style;
        EXPECT_EQ(reader->seen, c.seen) << "style " << c.style;
        button->removeEventHandler(reader.get());
    }
}

TEST(UIButton, ADisabledButtonLetsClicksThroughButStillHearsThePointer)
{
    auto group = ZTest::create<HV::UIControlContainer>(HV::kUIGroupClass);
    auto button = newButton();
    // Neither control is moved or resized, and (5,5) lies inside both at their default places, so
    // the button gets the first chance at each event sent to the group.
    group->addControl(button.get());
    button->setEnabled(false);
    auto log = ZUtils::make<EventLog>();
    log->listen(button.get(), "button");
    log->listen(group.get(), "group");
    // Asked directly, the disabled button declines the click. Sent through the group, the same
    // click is taken by the group itself, and the log holds the group's click event alone.
    EXPECT_FALSE(button->pointerClicked(Vec2(5, 5), 0));
    EXPECT_TRUE(group->pointerClicked(Vec2(5, 5), 0));
    EXPECT_EQ(log->only(HV::UIEventPointerClicked), (std::vector<std::string>{"group(5,5 0)"}));
    // Being disabled affects clicks but not presses: the button still takes the press, so the
    // group does not report one. The move from outside to (5,5) enters both controls, the group
    // first and then the button.
    group->pointerPressed(Vec2(5, 5), 0);
    group->pointerMoved(Vec2(500, 500), Vec2(5, 5));
    EXPECT_EQ(log->only(HV::UIEventPointerPressed), (std::vector<std::string>{"button(5,5 0)"}));
    EXPECT_EQ(log->only(HV::UIEventPointerEntered), (std::vector<std::string>{"group(5,5)", "button(5,5)"}));
    button->removeEventHandler(log.get());
    group->removeEventHandler(log.get());
}

TEST(UIButton, ALongCaptionWidensItAndAShortOneNeverNarrowsIt)
{
    Ptr<HV::UIManager> manager(HV::kUIManagerClass);
    Ptr<HV::UIControlContainer> root;
    ASSERT_EQ(manager->getRootControl(root.put()), ZUtils::kSuccess) << "makes the caption's font";
    auto button = newButton();
    button->setLabel("A rather long caption for a button");
    // The exact width depends on the font, so the test asks only for more than the default 100 and
    // keeps the result to compare with below.
    const Vec2 wide = HV::getUIVec2f(button.get(), HV::UIAttrSize);
    EXPECT_GT(wide.x, 100.0f);
    EXPECT_EQ(wide.y, 25.0f);
    button->setLabel("OK");
    EXPECT_STREQ(button->getLabel(), "OK");
    // The short caption replaces the text, but the width stays where the long caption put it and
    // does not fall back to 100.
    EXPECT_EQ(HV::getUIVec2f(button.get(), HV::UIAttrSize).x, wide.x);
}

// The colours of the picture's background rectangle (all four corners alike).
ZMath::Vec4f backgroundOf(HV::UIButtonImpl* button)
{
    // The block comes back through a raw out pointer, and attach() takes over the reference that
    // comes with it. Plain assignment would add a second reference that nothing releases.
    HV::UIDrawBlock* made = nullptr;
    EXPECT_EQ(button->createDrawBlock(&made), ZUtils::kSuccess);
    Ptr<HV::UIDrawBlock> block;
    block.attach(made);
    // The models are reached through the implementation class, so this relies on the button making
    // its block as a UIDrawBlockImpl.
    const auto& vertices = static_cast<HV::UIDrawBlockImpl*>(block.get())->coloredModel().vertices;
    // With no vertices each channel is -1, which matches none of the expected colours, so a
    // missing rectangle fails the test and cannot pass for a transparent one.
    return vertices.empty() ? ZMath::Vec4f(-1, -1, -1, -1) : vertices[0].colour;
}

TEST(UIButtonPicture, LightsUpUnderThePointerUnlessDisabled)
{
    auto made = ZUtils::make<HV::UIButtonImpl>();
    HV::UIButtonImpl* button = made.get();
    EXPECT_EQ(backgroundOf(button).w, 0.0f) << "transparent";
    // The previous point lies outside the 100 by 25 button and the current one inside it, which
    // starts the hover.
    button->pointerMoved(Vec2(500, 500), Vec2(5, 5));
    const ZMath::Vec4f hovered = backgroundOf(button);
    EXPECT_EQ(hovered.x, 0.2f);
    EXPECT_EQ(hovered.y, 0.3f);
    EXPECT_EQ(hovered.z, 0.45f);
    EXPECT_EQ(hovered.w, 1.0f);
    // The pointer has not moved since the hovered picture was taken, so the return to transparent
    // comes from the disabled state alone.
    button->setEnabled(false);
    EXPECT_EQ(backgroundOf(button).w, 0.0f) << "no light while disabled";
}

TEST(UIButtonPicture, TheTickShowsWithTheValue)
{
    auto button = ZUtils::make<HV::UIButtonImpl>();
    // A push button refuses setValue(true), so the style has to change before the loop sets
    // values.
    button->setStyle(HV::UIButton::Toggleable);
    for (bool value : {false, true}) {
        button->setValue(value);
        HV::UIDrawBlock* made = nullptr;
        button->createDrawBlock(&made);
        Ptr<HV::UIDrawBlock> block;
        block.attach(made);
        const auto& textured = static_cast<HV::UIDrawBlockImpl*>(block.get())->texturedModels();
        // The tick is the only textured model here: none while the value is false, one while it is
        // true. The assertion also guards the access to textured[0] below.
        ASSERT_EQ(textured.size(), value ? 1u : 0u);
        if (value) {
            // The largest x and y over the vertices give the tick's bottom-right corner, as y
            // grows downwards in control coordinates.
            float right = 0, bottom = 0;
            for (const auto& vertex : textured[0].vertices) {
                right = std::max(right, vertex.position.x);
                bottom = std::max(bottom, vertex.position.y);
            }
            EXPECT_EQ(right, 20.0f);
            EXPECT_EQ(bottom, 20.0f) << "20 x 20 in the top-left corner";
        }
    }
}

} // namespace
