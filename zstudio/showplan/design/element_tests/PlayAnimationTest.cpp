// The play-animation element: its duration from the offsets and the speed, the first
// animation of a new binding, a named animation played in a plan on its binding's
// object, and the object's attributes put back afterwards.
#include <gtest/gtest.h>

#include <math.h>

#include "ElementTestSupport.h"
#include "zanimation/Chain.h"
#include "zanimation/KeyTrack.h"
#include "zsshowplandesign/StandardElements.h"
#include "zstoreshell/ObjectSet.h"
#include "zutils/Symbol.h"

namespace PlanElementsTest {
namespace {

// Ids under which the target keeps its attributes. The animations drive only the position; the
// turn is there as an attribute that no track touches.
constexpr uint32_t kPosition = 0x7B201;
constexpr uint32_t kTurn = 0x7B202;

// Interning gives the same id for the same text, so a name can be looked up anew wherever a test
// needs it.
uint32_t symbol(const char* text)
{
    ZUtils::CSymbolManager symbols;
    return symbols->intern(text);
}

// The position moving along x from 0 to `length` in `length` seconds.
ZUtils::Ptr<ZAnimation::Animation> walk(float length)
{
    ZAnimation::CVec3fKeyTrack position;
    position->addKey(ZAnimation::kKeyLinear, 0.0f, ZMath::Vec3<float>(0.0f, 0.0f, 0.0f), nullptr);
    // The last key's time and x value are the same number, so x always equals the animation's own
    // time: 1.5 at 1.5 s. The tests read the playing position straight from x.
    position->addKey(ZAnimation::kKeyLinear, length, ZMath::Vec3<float>(length, 0.0f, 0.0f), nullptr);
    ZAnimation::CTrackSet tracks;
    tracks->setTrack(kPosition, 0, position.get());
    ZAnimation::CTrackAnimation animation;
    animation->setTrackSet(tracks.get());
    animation->setStart(0.0f);
    animation->setEnd(length);
    return ZUtils::Ptr<ZAnimation::Animation>(animation.get());
}

// Fixture with a ready binding that is not yet given to the element, so that tests can also look
// at an unbound element. Tests that depend on the length name "long" themselves, because a new
// binding picks by symbol id.
class PlayAnimation : public ::testing::Test {
protected:
    // A binding of the target with "long" (4 s) and "short" (1 s).
    void SetUp() override
    {
        // 7 lies off the path of both animations (x runs from 0 to at most 4), so reading 7 means
        // the object's own value and not an animated one.
        target->add(kPosition)->setVec3f({7.0f, 7.0f, 7.0f});
        target->add(kTurn)->setQuat4f({0.0f, 0.0f, 0.0f, 1.0f});
        animations->addObject(symbol("long"), walk(4.0f).get());
        animations->addObject(symbol("short"), walk(1.0f).get());
        binding->setAnimationSet(animations.get());
        binding->setAttributes(target.get());
    }
    Time duration() { return durationOf(element.get()); }
    float x()
    {
        ZShell::Attribute* position = (*target)[kPosition];
        // The attribute is updated before it is read, so that a value driven by a running
        // animation is the current one.
        position->update();
        ZMath::Vec3<float> value(0.0f);
        position->getVec3f(value);
        return value.x;
    }

    ZUtils::Ptr<Target> target = ZUtils::make<Target>();
    ZShell::CObjectSet animations;
    ZAnimation::CAnimationSetLink binding;
    ZShowPlan::CPlayAnimationElement element;
};

TEST_F(PlayAnimation, ItsDurationIsThePlayedPartOverTheSpeed)
{
    EXPECT_EQ(duration(), Time(0)) << "a new element";
    EXPECT_EQ(element->getSpeed(), 1.0f);
    element->setBinding(binding.get());
    // Which of the two ids is smaller depends on the symbol manager, so the expected name is
    // worked out here instead of written down.
    uint32_t first = std::min(symbol("long"), symbol("short"));
    EXPECT_EQ(element->getAnimation(), first) << "the smallest name";
    element->setAnimation(symbol("long"));
    Time length;
    element->getAnimationLength(&length);
    EXPECT_EQ(length, seconds(4));
    EXPECT_EQ(duration(), seconds(4));

    // The duration is the played part over the size of the speed: 4 s at 2 or -2 gives 2 s, at 0.5
    // gives 8 s. Speed 0 gives 0 and no division. The last row puts the speed back to 1 for the
    // offset checks below.
    const struct {
        float speed;
        double seconds;
    } speeds[] = {{2.0f, 2.0}, {-2.0f, 2.0}, {0.0f, 0.0}, {0.5f, 8.0}, {1.0f, 4.0}};
    for (const auto& row : speeds) {
        element->setSpeed(row.speed);
        EXPECT_EQ(duration(), seconds(row.seconds)) << "speed " << row.speed;
    }

    // Offsets outside the animation are moved to the nearest end, where the audio element would
    // refuse them with kInvalidData.
    element->setStartOffset(Time(-1));
    Time offset;
    element->getStartOffset(&offset);
    EXPECT_EQ(offset, Time(0)) << "no offset before the start";
    element->setEndOffset(seconds(4) + Time(1));
    element->getEndOffset(&offset);
    EXPECT_EQ(offset, seconds(4)) << "nor past the end";
    element->setStartOffset(seconds(3));
    element->setEndOffset(seconds(1));
    EXPECT_EQ(duration(), seconds(2)) << "offsets the wrong way round still span their difference";

    // Removing the binding keeps the name, the offsets and so the duration; the storing test below
    // depends on this.
    element->setBinding(nullptr);
    EXPECT_EQ(element->getAnimation(), symbol("long")) << "no binding keeps the animation";
    EXPECT_EQ(duration(), seconds(2));
}

TEST_F(PlayAnimation, PlaysTheNamedAnimationInAPlanAndPutsTheObjectBack)
{
    element->setBinding(binding.get());
    element->setAnimation(symbol("long"));
    element->setSpeed(2.0f);
    place(element.get(), seconds(0.5), Time(0));
    ASSERT_EQ(duration(), seconds(2));
    PlanRun run({element.get()});
    run.start();
    // The element begins at 0.5 s, so the start of the plan leaves the object alone.
    EXPECT_EQ(x(), 7.0f);
    run.tick(0.5f); // starts
    run.tick(0.5f);
    // The plan is at 1.0 s, 0.5 s into the element; times speed 2 this is 1.0 in the animation.
    // The next tick gives 1.0 s into it, so 2.0.
    EXPECT_NEAR(x(), 1.0f, 0.01f) << "half a second at double speed";
    run.tick(0.5f);
    EXPECT_NEAR(x(), 2.0f, 0.01f);
    // These ticks take the plan to 3.0 s, past the element's end at 2.5 s.
    for (int i = 0; i < 3; ++i)
        run.tick(0.5f);
    EXPECT_EQ(x(), 7.0f) << "the position it had before";
    // The value alone would not show that the animation has let go; the attribute must also have
    // no generator left.
    ZUtils::Ptr<ZShell::ValueGenerator> generator;
    (*target)[kPosition]->getGenerator(generator.put());
    EXPECT_FALSE(generator);
}

TEST_F(PlayAnimation, AResumeRestartsAtTheTimeIntoTheElement)
{
    element->setBinding(binding.get());
    element->setAnimation(symbol("long"));
    PlanRun run({element.get()});
    run.start();
    run.tick(0.5f);
    run.tick(1.0f);
    EXPECT_NEAR(x(), 1.5f, 0.01f);
    run.executive->pause();
    EXPECT_EQ(x(), 7.0f) << "a pause stops and restores";
    run.executive->resume();
    // Ticks of length 0 let the resumed plan run without moving its time, so x must come back as
    // 1.5; an animation begun anew from its start offset would give 0.
    run.tick(0.0f);
    run.tick(0.0f);
    EXPECT_NEAR(x(), 1.5f, 0.01f) << "1.5 s after the start offset";
}

TEST_F(PlayAnimation, ANegativeSpeedPlaysBackwardFromTheEndOffset)
{
    element->setBinding(binding.get());
    element->setAnimation(symbol("long"));
    // An end offset of 3 in an animation of 4 s tells the two apart: playback begins at 3, not at
    // 4, and one second later is at 3 - 1 = 2.
    element->setEndOffset(seconds(3));
    element->setSpeed(-1.0f);
    PlanRun run({element.get()});
    run.start();
    run.tick(0.0f);
    EXPECT_NEAR(x(), 3.0f, 0.01f);
    run.tick(1.0f);
    EXPECT_NEAR(x(), 2.0f, 0.01f);
}

TEST_F(PlayAnimation, StartNeedsTheNamedAnimation)
{
    ZUtils::Ptr<ZShowPlan::TimeElementExecutor> executor;
    ASSERT_EQ(executor.query(element.get()), ZUtils::kSuccess);
    EXPECT_EQ(executor->start(), ZUtils::kFailure) << "no binding";
    element->setBinding(binding.get());
    // No setAnimation is needed, because the new binding has already chosen an animation.
    EXPECT_EQ(executor->start(), ZUtils::kSuccess);
    EXPECT_EQ(executor->start(), ZUtils::kFailure) << "already playing";
    // The stop is needed before the next case; otherwise the last start could fail for still
    // playing and not for the missing name.
    EXPECT_EQ(executor->stop(), ZUtils::kSuccess);
    element->setAnimation(symbol("missing"));
    // Begins unset, so the zero below shows that the getter wrote it.
    Time length = Time::unset();
    element->getAnimationLength(&length);
    EXPECT_EQ(length, Time(0));
    EXPECT_EQ(executor->start(), ZUtils::kFailure);
}

TEST_F(PlayAnimation, KeepsItsSettingsWhenStored)
{
    element->setBinding(binding.get());
    // The name is set while the binding is there, as the length is measured from the binding's
    // set. Only then is the binding removed.
    element->setAnimation(symbol("long"));
    element->setSpeed(-0.5f);
    element->setBinding(nullptr); // the test's object is not stored
    ZUtils::Ptr<ZShowPlan::PlayAnimationElement> read = storedCopy<ZShowPlan::PlayAnimationElement>(element.get());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->getAnimation(), symbol("long"));
    EXPECT_EQ(read->getSpeed(), -0.5f);
    Time offset;
    read->getEndOffset(&offset);
    EXPECT_EQ(offset, seconds(4));
    // 4 s at speed -0.5 last 8 s. The copy has no binding to measure, so its times can only come
    // from what was stored.
    EXPECT_EQ(timeOf(read.get(), ZShowPlan::kEndPoint), seconds(8)) << "the stored duration";
}

} // namespace
} // namespace PlanElementsTest
