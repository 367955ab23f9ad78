// The slider: orientation, the mapping of a point onto the range with notch snapping,
// the value events, dragging, and ranges or rails of no length.
#include <gtest/gtest.h>

#include <cmath>

#include "SliderImpl.h"
#include "UIDrawBlockImpl.h"
#include "UITestSupport.h"
#include "uihelp/UIAttributeAccess.h"
#include "ztest/TestSupport.h"

namespace {

using ZUtils::Ptr;
using Vec2 = ZMath::Vec2<float>;

// A horizontal slider whose rail runs from x 3 to x 131 (128 long) at y 15.
Ptr<HV::SliderImpl> railOf128()
{
    auto slider = ZUtils::make<HV::SliderImpl>();
    // The rail is inset by 3 at both ends, so 134 leaves 128. A power of two keeps the fractions
    // used here exact in a float, which lets the tests compare with EXPECT_EQ: x 67 gives (67 - 3)
    // / 128 = 0.5.
    HV::setUIVec2f(slider->mainInterface(), HV::UIAttrSize, Vec2(134, 30));
    return slider;
}

float valueOf(HV::SliderImpl* slider)
{
    // The -1 lies outside the default range of 0 to 1, so it cannot pass for a real position.
    return HV::getUIFloat(slider->mainInterface(), HV::UIAttrValue, -1.0f);
}

// The rail outline's top line (the first line of a picture without images).
HV::UIDrawBlockImpl::Line railTop(HV::SliderImpl* slider)
{
    HV::UIDrawBlock* made = nullptr;
    slider->createDrawBlock(&made);
    Ptr<HV::UIDrawBlock> block;
    block.attach(made);
    // The line is returned by value, so it stays usable after the block is released at the end of
    // this function.
    return static_cast<HV::UIDrawBlockImpl*>(block.get())->lines().at(0);
}

TEST(UISlider, LiesAlongItsLongerSideAndStandsWhenSquare)
{
    struct Case {
        Vec2 size;
        bool horizontal;
    };
    const Case cases[] = {{{0, 30}, false}, {{40, 30}, true}, {{30, 30}, false}, {{30, 80}, false}};
    for (const Case& c : cases) {
        auto slider = ZUtils::make<HV::SliderImpl>();
        // A width of 0 marks the case that keeps the size the slider is made with, which is
        // expected to stand upright.
        if (c.size.x != 0.0f)
            HV::setUIVec2f(slider->mainInterface(), HV::UIAttrSize, c.size);
        const auto top = railTop(slider.get());
        // The rail grown by one: a horizontal rail's top line is long, a vertical one's is 2.
        EXPECT_EQ(top.to.x - top.from.x > 2.0f, c.horizontal) << c.size.x << "x" << c.size.y;
    }
}

TEST(UISlider, APointMapsOntoTheRangeAndSnapsToANearNotch)
{
    struct Case {
        const char* name;
        float x;
        float value;
    };
    // Notches at 0, 0.25, 0.5 with snap distance 0.125.
    const Case cases[] = {
        {"before the rail's start", -50, 0.0f},
        {"beyond the rail's end", 500, 1.0f},
        {"0.3125 is near 0.25", 3 + 128 * 0.3125f, 0.25f},
        {"0.375 is exactly the snap distance away", 3 + 128 * 0.375f, 0.375f},
        {"0.8125 is far from every notch", 3 + 128 * 0.8125f, 0.8125f},
        {"0.0625 is near 0", 3 + 128 * 0.0625f, 0.0f},
    };
    // Each x is built backwards from the value it should hit. 0.3125 is 0.0625 from the notch at
    // 0.25 and snaps; 0.375 is 0.125 from both 0.25 and 0.5 and does not, so a notch only attracts
    // points strictly nearer than its snap distance.
    for (const Case& c : cases) {
        auto slider = railOf128();
        for (float notch : {0.0f, 0.25f, 0.5f})
            slider->addNotch(notch, 0.125f);
        slider->pointerClicked(Vec2(c.x, 15), 0);
        EXPECT_EQ(valueOf(slider.get()), c.value) << c.name;
    }
}

TEST(UISlider, OfTwoEquallyNearNotchesTheFirstAddedWins)
{
    auto slider = railOf128();
    // The click at 0.375 is 0.125 from both notches, well within 0.25. The higher notch is added
    // first, so a choice by lowest value would give 0.25 and fail.
    slider->addNotch(0.5f, 0.25f);
    slider->addNotch(0.25f, 0.25f);
    slider->pointerClicked(Vec2(3 + 128 * 0.375f, 15), 0);
    EXPECT_EQ(valueOf(slider.get()), 0.5f);
}

TEST(UISlider, ARangeOrRailOfNoLengthLeavesTheValue)
{
    struct Case {
        const char* name;
        Vec2 size;
        Vec2 range;
    };
    // A width of 6 less the two insets of 3 leaves a rail of 0, and 6 by 3 is still horizontal. In
    // both cases a plain division by the length would give no usable number, so the value must
    // stay at 0.5.
    const Case cases[] = {{"equal range ends", {134, 30}, {0.5f, 0.5f}}, {"a rail of no length", {6, 3}, {0, 1}}};
    for (const Case& c : cases) {
        auto slider = ZUtils::make<HV::SliderImpl>();
        HV::setUIVec2f(slider->mainInterface(), HV::UIAttrSize, c.size);
        HV::setUIVec2f(slider->mainInterface(), HV::UIAttrRange, c.range);
        HV::setUIFloat(slider->mainInterface(), HV::UIAttrValue, 0.5f);
        slider->pointerClicked(Vec2(2, 1), 0);
        EXPECT_EQ(valueOf(slider.get()), 0.5f) << c.name;
        HV::UIDrawBlock* made = nullptr;
        slider->createDrawBlock(&made);
        Ptr<HV::UIDrawBlock> block;
        block.attach(made);
        for (const auto& line : static_cast<HV::UIDrawBlockImpl*>(block.get())->lines())
            EXPECT_TRUE(std::isfinite(line.from.x) && std::isfinite(line.from.y) && std::isfinite(line.to.y))
                << c.name << ": the handle is drawn somewhere";
    }
}

// Records each value event, and sets the value once more from inside the first.
class ValueWatcher final : public ZUtils::Implement<ZShellExt::EventHandler> {
public:
    ZUtils::Result handleEvent(ZUtils::Unknown*, ZShellExt::Event* event) override
    {
        Ptr<ZShell::ValueGenerator> value;
        event->getArgument(0, value.put());
        // The value is recorded before the reset below, so the size is 1 only during the first
        // event. A nested event would show up as a second entry and could not set off another
        // reset. An event without a value is recorded as -1.
        values.push_back(value ? value->getFloat() : -1.0f);
        if (resetTo >= 0.0f && values.size() == 1)
            HV::setUIFloat(slider, HV::UIAttrValue, resetTo);
        return ZUtils::kSuccess;
    }
    std::vector<float> values;
    // A negative number turns the reset off.
    float resetTo = -1.0f;
    // A plain pointer that holds no reference; it must be set before a reset is asked for.
    HV::UIControl* slider = nullptr;
};

TEST(UISlider, EveryWriteOfTheValueFiresOneEvent)
{
    auto slider = railOf128();
    auto watcher = ZUtils::make<ValueWatcher>();
    slider->addEventHandler(HV::UIEventValueChanged, watcher.get());
    slider->pointerClicked(Vec2(67, 15), 0);
    slider->pointerClicked(Vec2(67, 15), 0);
    EXPECT_EQ(watcher->values, (std::vector<float>{0.5f, 0.5f})) << "also when the value stays";

    // Emptying the list also arms the reset again, since it depends on the next event being the
    // first entry.
    watcher->values.clear();
    watcher->resetTo = 0.125f;
    watcher->slider = slider->mainInterface();
    // The event carries 2 although the range ends at 1. The handler then writes 0.125 while this
    // write is still under way, and that later value must survive it.
    HV::setUIFloat(slider->mainInterface(), HV::UIAttrValue, 2.0f);
    EXPECT_EQ(watcher->values, (std::vector<float>{2.0f})) << "the handler's own change fires nothing";
    EXPECT_EQ(valueOf(slider.get()), 0.125f);
    slider->removeEventHandler(watcher.get());
}

TEST(UISlider, ADragFollowsThePointerUntilItLeaves)
{
    auto slider = railOf128();
    HV::UIControl* control = slider->mainInterface();
    // The first point is where the pointer was, the second where it is now, so this move brings it
    // in from outside before the press.
    control->pointerMoved(Vec2(500, 500), Vec2(35, 15));
    control->pointerPressed(Vec2(35, 15), 0);
    control->pointerMoved(Vec2(35, 15), Vec2(67, 15));
    EXPECT_EQ(valueOf(slider.get()), 0.5f) << "follows while pressed";
    control->pointerMoved(Vec2(67, 15), Vec2(67, 60));
    // At x 99 the rail stands for (99 - 3) / 128 = 0.75, so a drag that resumed on re-entry would
    // show here. The button is still down at this point.
    control->pointerMoved(Vec2(67, 60), Vec2(99, 15));
    EXPECT_EQ(valueOf(slider.get()), 0.5f) << "stopped at the edge, not taken up again";
    control->pointerReleased(Vec2(99, 15), 0);
}

TEST(UISlider, NotchesAreKeptInOrderAndCheckedByIndex)
{
    auto slider = ZUtils::make<HV::SliderImpl>();
    // The larger notch goes in first, so finding 0.25 at index 1 shows that the order is that of
    // adding, not of value.
    slider->addNotch(0.5f, 0.1f);
    slider->addNotch(0.25f, 0.2f);
    float value = 0, snap = 0;
    EXPECT_EQ(slider->getNotch(1, &value, &snap), ZUtils::kSuccess);
    EXPECT_EQ(value, 0.25f);
    // Covers both calls with index 2, one past the last notch, which are expected to fail with
    // this code.
    ZUtils::ErrorSuppression quiet(ZUtils::resultCode(0x80000003));
    EXPECT_EQ(slider->getNotch(2, &value, &snap), ZUtils::resultCode(0x80000003));
    EXPECT_EQ(slider->removeNotch(2), ZUtils::resultCode(0x80000003));
    EXPECT_EQ(slider->removeNotch(0), ZUtils::kSuccess);
    EXPECT_EQ(slider->notchCount(), 1u);
}

} // namespace
