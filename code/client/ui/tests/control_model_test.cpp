// The control model: bounds and hit tests, pointer routing through a container from
// the topmost child down, hover tracking, inherited opacity and visibility, adding,
// removing and finding children.
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "uihelp/UIAttributeAccess.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"

namespace {

using UITest::EventLog;
using UITest::TestControl;
using ZUtils::Ptr;
using Vec2 = ZMath::Vec2<float>;

Ptr<HV::UIControlContainer> newGroup()
{
    return ZTest::create<HV::UIControlContainer>(HV::kUIGroupClass);
}

Ptr<HV::UIControl> newControl(bool consumes = true)
{
    // The returned pointer takes its own reference while the temporary from make() still holds the
    // control, so the control outlives this statement.
    return Ptr<HV::UIControl>(ZUtils::make<TestControl>(consumes).get());
}

// Returns void because gtest's ASSERT macros need that. A failed assertion leaves this helper, but
// the calling test carries on.
void place(HV::UIControl* control, Vec2 position, Vec2 size)
{
    ASSERT_EQ(HV::setUIVec2f(control, HV::UIAttrPosition, position), ZUtils::kSuccess);
    ASSERT_EQ(HV::setUIVec2f(control, HV::UIAttrSize, size), ZUtils::kSuccess);
}

ZMath::Box2f rectangleOf(HV::UIControl* control)
{
    return HV::getUIBox2f(control, HV::UIAttrRectangle);
}

TEST(UIGroup, StartsLiveAt300By400WithoutAParent)
{
    auto group = newGroup();
    ASSERT_TRUE(group);
    EXPECT_EQ(HV::getUIVec2f(group.get(), HV::UIAttrSize).x, 300.0f);
    EXPECT_EQ(HV::getUIVec2f(group.get(), HV::UIAttrSize).y, 400.0f);
    EXPECT_EQ(HV::getUIFloat(group.get(), HV::UIAttrAlpha, -1.0f), 1.0f);
    Ptr<HV::UIControlContainer> parent;
    EXPECT_EQ(group->getParent(parent.put()), ZUtils::kSuccess);
    EXPECT_FALSE(parent);
    EXPECT_EQ(group->controlCount(), 0u);
    EXPECT_EQ(group->getControl(0), nullptr) << "an index beyond the count is refused";
    // Filled with ones, so a getMargins() that wrote nothing would give a sum of 4 and fail.
    float margins[4] = {1, 1, 1, 1};
    group->getMargins(margins);
    EXPECT_EQ(margins[0] + margins[1] + margins[2] + margins[3], 0.0f);
}

TEST(UIControlHitTest, EdgesHitAndASizelessControlCoversTheScreen)
{
    auto control = newControl();
    // The control covers (10,20) to (40,60). Both of those corners count as hits, while a point
    // 0.1 beyond any of the four edges misses.
    place(control.get(), Vec2(10, 20), Vec2(30, 40));
    struct Case {
        Vec2 point;
        bool hit;
    };
    const Case cases[] = {{{10, 20}, true},     {{40, 60}, true},     {{25, 40}, true},    {{9.9f, 30}, false},
                          {{40.1f, 30}, false}, {{20, 19.9f}, false}, {{20, 60.1f}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(control->hitTest(c.point), c.hit) << c.point.x << "," << c.point.y;

    // This control is never given a size, so any point hits it for as long as it is live.
    auto sizeless = newControl();
    EXPECT_TRUE(sizeless->hitTest(Vec2(-500, 9000)));
    HV::setUIFloat(sizeless.get(), HV::UIAttrAlpha, 0.0f);
    EXPECT_FALSE(sizeless->hitTest(Vec2(0, 0))) << "not live at opacity 0";
    // Opacity goes back to 1 first, so that the next miss can only come from the visibility.
    HV::setUIFloat(sizeless.get(), HV::UIAttrAlpha, 1.0f);
    HV::setUIBool(sizeless.get(), HV::UIAttrVisible, false);
    EXPECT_FALSE(sizeless->hitTest(Vec2(0, 0))) << "not live while invisible";
}

TEST(UIContainer, MovingAContainerMovesItsSubtree)
{
    auto outer = newGroup();
    auto inner = newGroup();
    auto leaf = newControl();
    ASSERT_EQ(outer->addControl(inner.get()), ZUtils::kSuccess);
    ASSERT_EQ(inner->addControl(leaf.get()), ZUtils::kSuccess);
    place(inner.get(), Vec2(5, 6), Vec2(100, 100));
    place(leaf.get(), Vec2(1, 2), Vec2(10, 10));
    // The outer group is placed last, so its move has to travel down two levels to reach the leaf.
    // The leaf's corner becomes 100 + 5 + 1 = 106 across and 200 + 6 + 2 = 208 down, and its size
    // of 10 gives the far corner (116,218).
    place(outer.get(), Vec2(100, 200), Vec2(300, 300));
    const ZMath::Box2f box = rectangleOf(leaf.get());
    EXPECT_EQ(box.min.x, 106.0f);
    EXPECT_EQ(box.min.y, 208.0f);
    EXPECT_EQ(box.max.x, 116.0f);
    EXPECT_EQ(box.max.y, 218.0f);
}

TEST(UIContainer, AddsRemovesAndFindsChildren)
{
    auto first = newGroup();
    auto second = newGroup();
    auto child = newControl();
    EXPECT_EQ(first->addControl(child.get()), ZUtils::kSuccess);
    // Adding a child again to its own parent answers kFalse, a harmless repeat, whereas adding it
    // to a different container below is a failure and logs a message.
    EXPECT_EQ(first->addControl(child.get()), ZUtils::kFalse) << "a child already";
    {
        ZTest::LogRecorder log;
        EXPECT_EQ(second->addControl(child.get()), ZUtils::kFailure) << "it has another parent";
        EXPECT_EQ(log.count("Detach control from parent before adding to another container"), 1u);
    }
    // The refused add changes neither container: the second stays empty, and the first still has
    // the child at index 0.
    EXPECT_EQ(second->controlCount(), 0u);
    EXPECT_EQ(second->removeControl(child.get()), ZUtils::kFalse) << "not a child of this one";
    EXPECT_EQ(first->getControl(0), child.get());

    auto nested = newGroup();
    auto deep = newControl();
    ASSERT_EQ(first->addControl(nested.get()), ZUtils::kSuccess);
    ASSERT_EQ(nested->addControl(deep.get()), ZUtils::kSuccess);
    // The command sits two levels down, so finding it from first shows that the search goes into
    // nested containers.
    deep->setCommand(77);
    Ptr<HV::UIControl> found;
    EXPECT_EQ(first->findControl(77, found.put()), ZUtils::kSuccess);
    EXPECT_EQ(found.get(), deep.get());
    // Now first and deep both carry command 77, which makes the search order visible.
    first->setCommand(77);
    // Emptied so that the result of the earlier search cannot be mistaken for the new one.
    found = nullptr;
    EXPECT_EQ(first->findControl(77, found.put()), ZUtils::kSuccess);
    EXPECT_EQ(found.get(), static_cast<HV::UIControl*>(first.get())) << "the container itself comes first";
    // A failed search leaves the out pointer as it was, so a raw pointer is enough here: there is
    // no reference to release.
    HV::UIControl* untouched = nullptr;
    EXPECT_EQ(first->findControl(5, &untouched), ZUtils::kFailure);
    EXPECT_EQ(untouched, nullptr);

    // Removal also clears the child's parent, and that is what lets the second container accept
    // the control it refused earlier.
    EXPECT_EQ(first->removeControl(child.get()), ZUtils::kSuccess);
    Ptr<HV::UIControlContainer> parent;
    child->getParent(parent.put());
    EXPECT_FALSE(parent);
    EXPECT_EQ(second->addControl(child.get()), ZUtils::kSuccess) << "free to join another container";
}

TEST(UIContainer, ThePointerMovesFromOneChildOntoItsSibling)
{
    auto group = newGroup();
    auto left = newControl();
    auto right = newControl();
    group->addControl(left.get());
    group->addControl(right.get());
    place(left.get(), Vec2(0, 0), Vec2(10, 10));
    place(right.get(), Vec2(20, 0), Vec2(10, 10));
    auto log = ZUtils::make<EventLog>();
    log->listen(left.get(), "left");
    log->listen(right.get(), "right");

    // The first move comes from outside both children, so left hears entered with the new point,
    // then moved with the previous and current points. The second move crosses straight from left
    // to right.
    group->pointerMoved(Vec2(50, 50), Vec2(5, 5));
    group->pointerMoved(Vec2(5, 5), Vec2(25, 5));
    // The later sibling is told first; the left child hears the pointer leave with the
    // previous point.
    EXPECT_EQ(log->lines(), (std::vector<std::string>{"left:0(5,5)", "left:2(50,50 5,5)", "right:0(25,5)",
                                                      "right:2(5,5 25,5)", "left:1(5,5)"}));

    log->clear();
    // No pointer call follows this change. Losing its opacity makes the control send the left
    // event itself, with (25,5), the last point it was given.
    HV::setUIFloat(right.get(), HV::UIAttrAlpha, 0.0f);
    EXPECT_EQ(log->lines(), (std::vector<std::string>{"right:1(25,5)"}))
        << "fading a hovered control out ends the hover at the last point";
    left->removeEventHandler(log.get());
    right->removeEventHandler(log.get());
}

TEST(UIContainer, AClickReachesTheTopmostChildThatTakesIt)
{
    struct Case {
        const char* name;
        bool topConsumes;
        std::vector<std::string> heard;
    };
    // The bottom child is added first, so the later one lies over it. A child that lets the click
    // through still reports it before the next one is asked. The group is listened to as well, and
    // its absence from both lists shows that a click taken by a child stops there.
    const Case cases[] = {
        {"the top child takes it", true, {"top(5,5 0)"}},
        {"let through to the child below", false, {"top(5,5 0)", "bottom(5,5 0)"}},
    };
    for (const Case& c : cases) {
        auto group = newGroup();
        auto bottom = newControl(true);
        auto top = newControl(c.topConsumes);
        group->addControl(bottom.get());
        group->addControl(top.get());
        place(bottom.get(), Vec2(0, 0), Vec2(10, 10));
        place(top.get(), Vec2(0, 0), Vec2(10, 10));
        auto log = ZUtils::make<EventLog>();
        log->listen(bottom.get(), "bottom");
        log->listen(top.get(), "top");
        log->listen(group.get(), "group");
        EXPECT_TRUE(group->pointerClicked(Vec2(5, 5), 0)) << c.name;
        EXPECT_EQ(log->only(HV::UIEventPointerClicked), c.heard) << c.name;
        // The cast gives the list a single element type, since group.get() is a container pointer
        // and the other two are plain control pointers.
        for (HV::UIControl* control : {bottom.get(), top.get(), static_cast<HV::UIControl*>(group.get())})
            control->removeEventHandler(log.get());
    }
}

TEST(UIContainer, AClickThatNoChildTakesReachesTheContainer)
{
    auto group = newGroup();
    auto through = newControl(false);
    group->addControl(through.get());
    place(through.get(), Vec2(0, 0), Vec2(10, 10));
    auto log = ZUtils::make<EventLog>();
    log->listen(group.get(), "group");
    // The child lies under the point but does not consume, so the group takes the press and the
    // call returns true. Button 1 comes through as the event's second argument.
    EXPECT_TRUE(group->pointerPressed(Vec2(5, 5), 1));
    EXPECT_EQ(log->only(HV::UIEventPointerPressed), (std::vector<std::string>{"group(5,5 1)"}));
    group->removeEventHandler(log.get());
}

TEST(UIContainer, OpacityAndVisibilityOverwriteTheChildren)
{
    auto group = newGroup();
    auto shown = newControl();
    auto hidden = newControl();
    group->addControl(shown.get());
    group->addControl(hidden.get());
    HV::setUIBool(hidden.get(), HV::UIAttrVisible, false);
    // Hiding and showing the group writes its state into both children. The hidden child's own
    // earlier setting is not remembered, so it ends up visible.
    HV::setUIBool(group.get(), HV::UIAttrVisible, false);
    HV::setUIBool(group.get(), HV::UIAttrVisible, true);
    EXPECT_TRUE(HV::uiAttribute(hidden.get(), HV::UIAttrVisible)->getBool()) << "hidden before, visible now";
    HV::setUIFloat(group.get(), HV::UIAttrAlpha, 0.25f);
    EXPECT_EQ(HV::getUIFloat(shown.get(), HV::UIAttrAlpha, -1.0f), 0.25f);
    EXPECT_EQ(HV::getUIFloat(hidden.get(), HV::UIAttrAlpha, -1.0f), 0.25f);
}

// The focus control receives the keyboard focus whenever its container appears.
class FocusControl final : public HV::UIControlBaseExt<HV::UIControl, HV::FocusReceiver> {
public:
    // Each call is kept in order, so the tests can check how often the focus came and went as well
    // as its final state.
    ZUtils::Result setFocused(bool focused) override
    {
        calls.push_back(focused);
        return ZUtils::kSuccess;
    }
    std::vector<bool> calls;
};

TEST(UIContainer, AContainerThatAppearsGivesItsFocusControlTheFocus)
{
    auto group = newGroup();
    auto field = ZUtils::make<FocusControl>();
    // The object is added as a control through its main interface and is named as the focus
    // control separately. The second call alone marks it to receive the focus.
    group->addControl(field->mainInterface());
    EXPECT_EQ(group->setFocusControl(field.get()), ZUtils::kSuccess);
    // Going to opacity 0 makes no focus call. It sets up the change from not live to live that
    // follows, which gives the focus exactly once.
    HV::setUIFloat(group.get(), HV::UIAttrAlpha, 0.0f);
    EXPECT_TRUE(field->calls.empty());
    HV::setUIFloat(group.get(), HV::UIAttrAlpha, 1.0f);
    EXPECT_EQ(field->calls, (std::vector<bool>{true}));
    // The UI manager outlives this test, so the focus is taken off the field before the field is
    // destroyed. Clearing it tells the field with setFocused(false), the second entry in calls.
    Ptr<HV::UIManager> manager(HV::kUIManagerClass);
    manager->setFocus(nullptr);
    EXPECT_EQ(field->calls, (std::vector<bool>{true, false}));
}

} // namespace
