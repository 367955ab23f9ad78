// The HV1 play animation element: its window and the element duration that follows
// from it and the speed, the target placed from the two inner transforms as the
// animation plays, and its stored form.
#include <gtest/gtest.h>

#include <string>

#include "PlanTimeline.h"
#include "showplan/PlanElements.h"
#include "zanimation/KeyTrack.h"
#include "zscene/Transform.h"
#include "zsshowplanbase/Element.h"
#include "zsshowplantest/ElementChecks.h"
#include "ztest/Queried.h"
#include "ztest/TestSupport.h"

namespace {

using ShowPlanTest::durationOf;
using ShowPlanTest::expectCannotRun;
using ShowPlanTest::planTime;
using ShowPlanTest::rewriteStored;
using ShowPlanTest::storedCopy;
using ZShowPlan::Time;
using ZTest::as;
using ZUtils::Ptr;
using Vec3 = ZMath::Vec3<float>;

// A 10 s animation: slot 0's position runs from the origin to (10, 0, 0); slot 1's
// position stays at (0, 2, 0).
Ptr<ZAnimation::Animation> tenSecondAnimation()
{
    ZAnimation::CVec3fKeyTrack along, lifted;
    along->addKey(ZAnimation::kKeyLinear, 0.0f, Vec3(0, 0, 0), nullptr);
    along->addKey(ZAnimation::kKeyLinear, 10.0f, Vec3(10, 0, 0), nullptr);
    lifted->addKey(ZAnimation::kKeyLinear, 0.0f, Vec3(0, 2, 0), nullptr);
    lifted->addKey(ZAnimation::kKeyLinear, 10.0f, Vec3(0, 2, 0), nullptr);
    // Both tracks drive the same attribute id and differ only by slot. The slots match the ones
    // under which the element offers its two inner transforms, so each track moves one of them.
    ZAnimation::CTrackSet tracks;
    tracks->setTrack(ZScene::kAttrPosition, 0, along.get());
    tracks->setTrack(ZScene::kAttrPosition, 1, lifted.get());
    ZAnimation::CTrackAnimation animation;
    animation->setTrackSet(tracks.get());
    // The start and end match the first and last key times. They become the default window of 0 to
    // 10 s that the tests read back.
    animation->setStart(0.0f);
    animation->setEnd(10.0f);
    return Ptr<ZAnimation::Animation>(animation.get());
}

TEST(HV1PlayAnimationElement, TheWindowAndTheSpeedGiveTheDuration)
{
    HV::CHV1PlayAnimationElement element;
    ASSERT_TRUE(element);
    Time start, end, length;
    EXPECT_EQ(element->getSpeed(), 1.0f);
    EXPECT_EQ(element->getScale(), 1.0f);
    // An offset given before there is an animation is not kept for later: 5 s reads back as 0
    // here, and the window is still 0 to 10 s once the animation is set.
    element->setStartOffset(planTime(5));
    element->getStartOffset(&start);
    EXPECT_EQ(start, Time(0)) << "no animation: no window";
    EXPECT_FALSE(as<ZShowPlan::TimeElement>(element.get())->canSetDuration());

    auto animation = tenSecondAnimation();
    element->setAnimation(animation.get());
    element->getStartOffset(&start);
    element->getEndOffset(&end);
    element->getAnimationDuration(&length);
    EXPECT_EQ(start, Time(0));
    EXPECT_EQ(end, planTime(10));
    EXPECT_EQ(length, planTime(10));

    struct Case {
        const char* what;
        float speed, startAt, endAt, duration;
    };
    // The duration is the length of the clamped window divided by the size of the speed, and 0 at
    // speed 0. Speed -2 over 0 to 10 gives 10 / 2 = 5. An end of 12 is cut to 10 and a start of -3
    // raised to 0, so both give 10. A start of 8 with an end of 2 gives 6, since only the distance
    // counts.
    const Case cases[] = {
        {"the whole animation", 1, 0, 10, 10},         {"twice as fast", 2, 0, 10, 5},
        {"backwards, twice as fast", -2, 0, 10, 5},    {"stopped", 0, 0, 10, 0},
        {"an end beyond the animation", 1, 0, 12, 10}, {"a start below 0", 1, -3, 10, 10},
        {"the end before the start", 1, 8, 2, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one element, so each row sets all three values; a value left out would
        // carry over from the row before.
        element->setSpeed(c.speed);
        element->setStartOffset(planTime(c.startAt));
        element->setEndOffset(planTime(c.endAt));
        EXPECT_EQ(durationOf(element.get()), planTime(c.duration));
    }
    // The last row leaves the window at 8 to 2. The end reads back as 2, so a reversed window is
    // stored in the order given and not swapped.
    element->getEndOffset(&end);
    EXPECT_EQ(end, planTime(2));
    element->setAnimation(animation.get());
    element->getStartOffset(&start);
    element->getEndOffset(&end);
    EXPECT_EQ(start, Time(0)) << "the same animation again resets the window";
    EXPECT_EQ(end, planTime(10));
}

struct Placement {
    Vec3 position, scale;
};

Placement placementOf(ZScene::Transform* target)
{
    Placement placed;
    target->getPosition(placed.position);
    target->getScale(placed.scale);
    return placed;
}

TEST(HV1PlayAnimationElement, PlacesTheTargetFromBothTransformsAsTheAnimationPlays)
{
    struct Case {
        const char* what;
        float speed, scale;
        Vec3 afterOneSecond;
    };
    // The result is the sum of both slots' positions times the scale. After 1 s slot 0 is at (1,
    // 0, 0) and slot 1 at (0, 2, 0), which gives (1, 2, 0), or (0.5, 1, 0) at scale 0.5. At speed
    // -1 slot 0 starts from x = 10 and has come down to 9.
    const Case cases[] = {
        {"forwards", 1, 1, Vec3(1, 2, 0)},
        {"translations halved", 1, 0.5f, Vec3(0.5f, 1, 0)},
        {"backwards from the end of the window", -1, 1, Vec3(9, 2, 0)},
    };
    auto animation = tenSecondAnimation();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZScene::CTransform target;
        ASSERT_TRUE(target);
        // The scale starts at 3 so that the later check for 1 proves the element wrote it.
        target->setScale(Vec3(3, 3, 3));
        HV::CHV1PlayAnimationElement element;
        element->setAnimation(animation.get());
        element->setAttributeProvider(as<ZShell::AttributeProvider>(target.get()).get());
        element->setSpeed(c.speed);
        element->setScale(c.scale);
        Ptr<ZShowPlan::TimeElementExecutor> run;
        ASSERT_EQ(run.query(element.get()), ZUtils::kSuccess);
        ASSERT_EQ(run->start(), ZUtils::kSuccess);
        EXPECT_EQ(run->start(), ZUtils::kFailure) << "already running";
        // No start time is set on the element, so plan time 1 s is also one second into the
        // animation.
        EXPECT_EQ(run->tick(planTime(1)), ZUtils::kSuccess);
        const Placement placed = placementOf(target.get());
        EXPECT_NEAR(placed.position.x, c.afterOneSecond.x, 1e-4f);
        EXPECT_NEAR(placed.position.y, c.afterOneSecond.y, 1e-4f);
        EXPECT_NEAR(placed.position.z, c.afterOneSecond.z, 1e-4f);
        EXPECT_EQ(placed.scale.x, 1.0f) << "the target's scale is always 1";
        // At the element's end the element stops itself; the target keeps its place.
        EXPECT_EQ(run->tick(planTime(10)), ZUtils::kSuccess);
        EXPECT_EQ(run->tick(planTime(11)), ZUtils::kSuccess);
        // This is still the place from the tick at 1 s. In the forwards case x stays 1 and does
        // not jump to 10, so the tick that reaches the end does not place the target again.
        EXPECT_NEAR(placementOf(target.get()).position.x, c.afterOneSecond.x, 1e-4f);
        // Stopping an element that has already stopped itself succeeds, and the start after it is
        // accepted, whereas the second start during the run was refused.
        EXPECT_EQ(run->stop(), ZUtils::kSuccess);
        EXPECT_EQ(run->start(), ZUtils::kSuccess) << "idle again";
        EXPECT_EQ(run->stop(), ZUtils::kSuccess);
    }
}

TEST(HV1PlayAnimationElement, StartsOnlyWithAnAnimationAndATarget)
{
    HV::CHV1PlayAnimationElement element;
    {
        // The inner block ends this trace before the next one begins, so a failure names just the
        // one piece that is lacking.
        SCOPED_TRACE("no animation");
        expectCannotRun(element.get());
    }
    element->setAnimation(tenSecondAnimation().get());
    SCOPED_TRACE("no target");
    expectCannotRun(element.get());
}

TEST(HV1PlayAnimationElement, OffersItsTransformsAttributesUnderSlots0And1)
{
    HV::CHV1PlayAnimationElement element;
    Ptr<ZShell::AttributeProvider> attributes;
    ASSERT_EQ(attributes.query(element.get()), ZUtils::kSuccess);
    for (uint32_t slot : {0u, 1u}) {
        Ptr<ZShell::Attribute> position;
        EXPECT_EQ(attributes->getAttribute(ZScene::kAttrPosition, slot, position.put()), ZUtils::kSuccess);
        EXPECT_TRUE(position) << "slot " << slot;
    }
    Ptr<ZShell::Attribute> none;
    // Slot 2 is the first one past the two transforms. The same pointer is used for both refused
    // calls and must still be empty after them.
    EXPECT_EQ(attributes->getAttribute(ZScene::kAttrPosition, 2, none.put()), ZUtils::kFailure);
    // An id the transforms do not have is refused, not answered with nothing.
    EXPECT_TRUE(ZUtils::failed(attributes->getAttribute(0x7FFF0000, 0, none.put())));
    EXPECT_FALSE(none);
    Ptr<ZUtils::UnknownCollector> all;
    ASSERT_EQ(attributes->getAttributes(all.put()), ZUtils::kSuccess);
    uint32_t inSlot[2] = {0, 0};
    ZUtils::Unknown* item = nullptr;
    // next() hands over a reference that the loop has to release, whether or not the item is an
    // attribute. The release comes last because the query and the slot count still use the item.
    while (all->next(1, &item, nullptr) == ZUtils::kSuccess) {
        Ptr<ZShell::Attribute> attribute;
        if (ZUtils::succeeded(attribute.query(item)) && attribute->getSlot() < 2)
            ++inSlot[attribute->getSlot()];
        item->release();
    }
    // Without this check the comparison below would also pass with no attributes in either slot,
    // as 0 equals 0.
    EXPECT_GT(inSlot[0], 0u);
    EXPECT_EQ(inSlot[0], inSlot[1]);
}

TEST(HV1PlayAnimationElement, IsStoredAndReadBackWithItsAnimationDuration)
{
    HV::CHV1PlayAnimationElement element;
    ZScene::CTransform target;
    // The test's own pointer to the animation is gone after this statement, so the element must
    // hold a reference itself. The offsets have to follow, because setting an animation resets the
    // window.
    element->setAnimation(tenSecondAnimation().get());
    element->setAttributeProvider(as<ZShell::AttributeProvider>(target.get()).get());
    element->setStartOffset(planTime(2));
    element->setEndOffset(planTime(6));
    element->setSpeed(2);
    element->setScale(0.25f);
    Ptr<HV::HV1PlayAnimationElement> read = storedCopy<HV::HV1PlayAnimationElement>(element.get());
    ASSERT_TRUE(read);
    // The database finishes a loaded object; the codec alone does not.
    EXPECT_EQ(as<ZIO::Persistent>(read.get())->onLoaded(), ZUtils::kSuccess);
    Time start, end, length;
    read->getStartOffset(&start);
    read->getEndOffset(&end);
    read->getAnimationDuration(&length);
    EXPECT_EQ(start, planTime(2));
    EXPECT_EQ(end, planTime(6));
    EXPECT_EQ(length, planTime(10)) << "from the loaded animation";
    EXPECT_EQ(read->getSpeed(), 2.0f);
    EXPECT_EQ(read->getScale(), 0.25f);
    // The window from 2 to 6 s at speed 2 takes (6 - 2) / 2 = 2 s, so the duration is right only
    // if offsets and speed were all restored.
    EXPECT_EQ(durationOf(read.get()), planTime(2));
    Ptr<ZShell::AttributeProvider> readTarget;
    read->getAttributeProvider(readTarget.put());
    EXPECT_TRUE(readTarget);

    // The element is written as version 1 and the version is then changed to 2, which the reader
    // must refuse.
    EXPECT_EQ(rewriteStored(element.get(), 1, element.get(), 2), ZUtils::kFailure);
}

} // namespace
