// Panels (margins by arrows) and windows (margins under the title bar, the close
// button, dragging by the title bar).
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "UIWindowImpl.h"
#include "uihelp/UIAttributeAccess.h"
#include "uihelp/UIPanel.h"
#include "ztest/TestSupport.h"

namespace {

using ZUtils::Ptr;
using Vec2 = ZMath::Vec2<float>;

// Returns the margins in the order left, right, top, bottom, the same order in which setArrows
// takes its flags.
std::vector<float> marginsOf(HV::UIControlContainer* container)
{
    // The values start at -1, so an entry that getMargins left unwritten would not pass for a
    // margin.
    float m[4] = {-1, -1, -1, -1};
    container->getMargins(m);
    return {m[0], m[1], m[2], m[3]};
}

TEST(UIPanel, EachArrowWidensItsSidesMargin)
{
    // An arrow adds 8 to the plain margin of 3 on its own side, giving 11, and leaves the other
    // sides at 3.
    struct Case {
        bool left, right, top, bottom;
        std::vector<float> margins;
    };
    const Case cases[] = {{false, false, false, false, {3, 3, 3, 3}},
                          {true, false, false, false, {11, 3, 3, 3}},
                          {false, false, true, true, {3, 3, 11, 11}},
                          {true, true, true, true, {11, 11, 11, 11}}};
    for (const Case& c : cases) {
        // Each row gets a new panel, so arrows set by an earlier row cannot affect it, and the
        // default size is read before any arrow is set.
        auto panel = ZTest::create<HV::UIPanel>(HV::kUIPanelClass);
        ASSERT_TRUE(panel);
        EXPECT_EQ(HV::getUIVec2f(panel.get(), HV::UIAttrSize).x, 300.0f);
        EXPECT_EQ(HV::getUIVec2f(panel.get(), HV::UIAttrSize).y, 400.0f);
        panel->setArrows(c.left, c.right, c.top, c.bottom);
        EXPECT_EQ(marginsOf(panel.get()), c.margins);
    }
}

// A window in a group at the screen's corner, with a child below its title bar.
class UIWindowTest : public ::testing::Test {
protected:
    // Nests the child in the window and the window in the group, so that the tests can send
    // pointer events to the group and see them reach the window. A failed ASSERT here keeps the
    // test body from running on null pointers.
    void SetUp() override
    {
        group = ZTest::create<HV::UIControlContainer>(HV::kUIGroupClass);
        window = ZUtils::make<HV::UIWindowImpl>();
        child = ZTest::create<HV::UIControlContainer>(HV::kUIGroupClass);
        ASSERT_TRUE(group && window && child);
        group->addControl(window->mainInterface());
        window->addControl(child.get());
        // The position equals the window's left and top margins, 3 and 33: the title bar takes
        // presses down to y 30, and 3 more follow.
        HV::setUIVec2f(child.get(), HV::UIAttrPosition, Vec2(3, 33));
        HV::setUIVec2f(child.get(), HV::UIAttrSize, Vec2(100, 100));
    }
    Vec2 windowPosition() { return HV::getUIVec2f(window->mainInterface(), HV::UIAttrPosition); }

    Ptr<HV::UIControlContainer> group;
    Ptr<HV::UIWindowImpl> window;
    Ptr<HV::UIControlContainer> child;
};

TEST_F(UIWindowTest, StartsUntitledWithTheCloseButtonInTheTitleBar)
{
    EXPECT_STREQ(window->getTitle(), "Untitled");
    // The button is a square of 20 by 20, 5 below the window's top. Its centre, (285, 15), is
    // where the close button test clicks.
    const ZMath::Box2f close = window->closeRect();
    EXPECT_EQ((std::vector<float>{close.min.x, close.min.y, close.max.x, close.max.y}),
              (std::vector<float>{275, 5, 295, 25}));
    EXPECT_EQ(marginsOf(window->mainInterface()), (std::vector<float>{3, 3, 33, 3}));
}

TEST_F(UIWindowTest, APressOnTheTitleBarStartsADrag)
{
    struct Case {
        float y;
        bool drags;
    };
    // The title bar includes its lower edge: y 30 still starts a drag, y 31 does not. The x of 150
    // keeps the press clear of the close button, which starts at 275.
    const Case cases[] = {{0, true}, {30, true}, {31, false}};
    for (const Case& c : cases) {
        window->pointerPressed(Vec2(150, c.y), 0);
        EXPECT_EQ(window->isDragging(), c.drags) << c.y;
        // The release ends the drag before the next row; without it the row at y 31 would still
        // find the window dragging.
        window->pointerReleased(Vec2(150, c.y), 0);
    }
}

TEST_F(UIWindowTest, TheWindowFollowsTheDragUntilAReleaseOverIt)
{
    group->pointerPressed(Vec2(100, 10), 0);
    // The window moves by the pointer's step, (120 - 100, 25 - 10) = (20, 15), and the child's
    // rectangle goes from x 3 to 23.
    group->pointerMoved(Vec2(100, 10), Vec2(120, 25));
    EXPECT_EQ(windowPosition().x, 20.0f);
    EXPECT_EQ(windowPosition().y, 15.0f);
    EXPECT_EQ(HV::getUIBox2f(child.get(), HV::UIAttrRectangle).min.x, 23.0f) << "the children move along";
    group->pointerReleased(Vec2(1000, 1000), 0);
    // The drag is still on after the release far outside, so 10 more pixels take the window from x
    // 20 to 30.
    group->pointerMoved(Vec2(120, 25), Vec2(130, 25));
    EXPECT_EQ(windowPosition().x, 30.0f) << "a release outside the window does not end the drag";
    // The window now starts at (30, 15), so this point lies over it and the release ends the drag.
    // The next move leaves x at 30.
    group->pointerReleased(Vec2(130, 25), 0);
    group->pointerMoved(Vec2(130, 25), Vec2(140, 25));
    EXPECT_EQ(windowPosition().x, 30.0f);
}

TEST_F(UIWindowTest, TheCloseButtonHidesTheWindowAndItsChildren)
{
    auto log = ZUtils::make<UITest::EventLog>();
    log->listen(window->mainInterface(), "window");
    log->listen(child.get(), "child");
    // The click goes in through the group and lands on the close button, which uses it up: it
    // returns true, yet neither the window's nor the child's listener hears a click.
    EXPECT_TRUE(group->pointerClicked(Vec2(285, 15), 0));
    // Closing sets the alpha to 0 and leaves the window in its group, which is why setting the
    // alpha back to 1 is enough below to make it take hits again.
    EXPECT_EQ(HV::getUIFloat(window->mainInterface(), HV::UIAttrAlpha, -1), 0.0f);
    EXPECT_EQ(HV::getUIFloat(child.get(), HV::UIAttrAlpha, -1), 0.0f);
    EXPECT_TRUE(log->only(HV::UIEventPointerClicked).empty());
    HV::setUIFloat(window->mainInterface(), HV::UIAttrAlpha, 1.0f);
    EXPECT_EQ(windowPosition().x, 0.0f) << "back where it was";
    EXPECT_TRUE(window->hitTest(Vec2(10, 10)));
    window->removeEventHandler(log.get());
    child->removeEventHandler(log.get());
}

} // namespace
