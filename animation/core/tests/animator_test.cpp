// The animator on the engine's ticks: binding, time, ends, chains and listeners.
#include <gtest/gtest.h>

#include "AnimationTestSupport.h"
#include "zanimation/Chain.h"
#include "ztest/LogRecorder.h"
#include "zutils/Symbol.h"

using namespace AnimationTest;
using ZAnimation::kAnimationChained;
using ZAnimation::kAnimationEnd;
using ZAnimation::kAnimationStart;

namespace {

// An animator with a puppet as its target and a recorder listening, ready for play(). Nothing is
// bound to the puppet until a tick follows play().
struct Played {
    ZAnimation::CAnimator animator;
    ZUtils::Ptr<Puppet> puppet = makePuppet();
    ZUtils::Ptr<Recorder> recorder = ZUtils::make<Recorder>();

    Played()
    {
        animator->setAnimating(puppet.get());
        animator->addListener(recorder.get());
    }
    // The destructor's body runs before the members go, so the animator and the recorder both
    // still exist when they are parted.
    ~Played() { animator->removeListener(recorder.get()); }
};

// Plays `held` first and then `next` at the given speed. The offset is a fraction of the next
// animation's length: 0.25 of a 2 s animation starts it at 0.5 s. A null `next` leaves the chain
// without a successor, to be set later.
ZUtils::Ptr<ZAnimation::AnimationChain> chainOf(ZAnimation::Animation* held, ZAnimation::Animation* next, float speed,
                                                float offset)
{
    ZAnimation::CAnimationChain chain;
    ZUtils::Ptr<ZAnimation::AnimationHolder> holder;
    holder.query(chain.get());
    holder->setAnimation(held);
    chain->setNext(next, speed, offset);
    return chain;
}

} // namespace

TEST(Animator, PlaysOnTicksAndHoldsTheEnd)
{
    Played p;
    auto rise = ramp(0.0f, 10.0f, 2.0f);
    ASSERT_EQ(p.animator->play(rise.get(), 1.0f), ZUtils::kSuccess);
    EXPECT_FALSE(generatorOf(p.puppet.get(), kHeight)) << "bound on the next tick";
    // 0.5 s of 2 s is position 0.25, and a quarter of the rise to 10 is 2.5.
    tick(0.5f);
    EXPECT_EQ(p.recorder->events, std::vector<uint32_t>{kAnimationStart});
    EXPECT_TRUE(generatorOf(p.puppet.get(), kHeight));
    EXPECT_FLOAT_EQ(p.puppet->readHeight(), 2.5f);
    EXPECT_FLOAT_EQ(p.animator->getPosition(), 0.25f);
    // The time would reach 2.5 s, past the end at 2 s, so it is held there and the height stays at
    // 10.
    tick(2.0f);
    EXPECT_FLOAT_EQ(p.puppet->readHeight(), 10.0f);
    // The end is reported again on a further tick, so a listener has to expect more than one
    // kAnimationEnd for one play().
    tick(1.0f);
    EXPECT_EQ(p.recorder->events, (std::vector<uint32_t>{kAnimationStart, kAnimationEnd, kAnimationEnd}))
        << "an animation without a successor stays bound at its end";
    EXPECT_FLOAT_EQ(p.animator->getPosition(), 1.0f);
    ASSERT_EQ(p.animator->stop(), ZUtils::kSuccess);
    EXPECT_FALSE(generatorOf(p.puppet.get(), kHeight));
    ZUtils::Ptr<ZAnimation::Animation> none;
    EXPECT_EQ(p.animator->getAnimation(none.put()), ZAnimation::kNoAnimation);
}

TEST(Animator, BackwardsFromTheEnd)
{
    Played p;
    auto rise = ramp(0.0f, 10.0f, 2.0f);
    // A negative speed starts at the end: 2 s less 0.5 s is 1.5 s, a height of 7.5. The next tick
    // of 1.6 s would lead to -0.1 s and is held at 0.
    p.animator->play(rise.get(), -1.0f);
    tick(0.5f);
    EXPECT_FLOAT_EQ(p.puppet->readHeight(), 7.5f);
    tick(1.6f);
    EXPECT_FLOAT_EQ(p.puppet->readHeight(), 0.0f);
    EXPECT_EQ(p.recorder->events, (std::vector<uint32_t>{kAnimationStart, kAnimationEnd}));
}

TEST(Animator, ReplayingTheSameAnimationOnlyResetsTime)
{
    Played p;
    auto rise = ramp(0.0f, 10.0f, 2.0f);
    p.animator->play(rise.get(), 1.0f);
    tick(1.0f);
    auto bound = generatorOf(p.puppet.get(), kHeight);
    // The time goes back to 0 and the new speed applies: 0.5 s at speed 2 is 1 s, a height of 5.
    // Had the time gone on from 1 s, the height would be 10. The generator stays the same object
    // and no second start is reported.
    p.animator->play(rise.get(), 2.0f);
    tick(0.5f);
    EXPECT_FLOAT_EQ(p.puppet->readHeight(), 5.0f);
    EXPECT_EQ(generatorOf(p.puppet.get(), kHeight).get(), bound.get());
    EXPECT_EQ(p.recorder->events, std::vector<uint32_t>{kAnimationStart});
}

TEST(Animator, TimeScaleZeroStillBinds)
{
    Played p;
    auto rise = ramp(0.0f, 10.0f, 2.0f);
    p.animator->setTimeScale(0.0f);
    p.animator->play(rise.get(), 1.0f);
    tick(1.0f);
    EXPECT_EQ(p.recorder->events, std::vector<uint32_t>{kAnimationStart});
    EXPECT_FLOAT_EQ(p.animator->getPosition(), 0.0f);
    // The tick at scale 0 has bound the animation at time 0, so 0.25 s at scale 2 makes 0.5 s, a
    // height of 2.5.
    p.animator->setTimeScale(2.0f);
    tick(0.25f);
    EXPECT_FLOAT_EQ(p.puppet->readHeight(), 2.5f);
}

TEST(Animator, ZeroLengthAnimationStartsAndEndsInOneTick)
{
    Played p;
    // One key and a segment from 0 to 0: the position, a fraction of the length, has no length to
    // be taken of and is expected to read 0.
    auto flat = heightAnimation(floatTrack({{ZAnimation::kKeyLinear, 0.0f, 3.0f}}).get(), 0.0f, 0.0f);
    p.animator->play(flat.get(), 1.0f);
    tick(0.1f);
    EXPECT_EQ(p.recorder->events, (std::vector<uint32_t>{kAnimationStart, kAnimationEnd}));
    EXPECT_FLOAT_EQ(p.animator->getPosition(), 0.0f);
    EXPECT_FLOAT_EQ(p.puppet->readHeight(), 3.0f);
}

TEST(Animator, ListenerPlayingFromTheEndGetsTheLeftover)
{
    Played p;
    auto first = ramp(0.0f, 10.0f, 1.0f);
    auto second = ramp(100.0f, 200.0f, 1.0f);
    // Playing from inside the notification replaces the animation while the tick is still being
    // worked off. The first ramp uses 1 s of the 1.25 s, and the second gets the other 0.25 s in
    // the same tick: 100 + 0.25 x 100 = 125.
    p.recorder->react = [&](ZAnimation::Animator* animator, uint32_t event) {
        if (event == kAnimationEnd)
            animator->play(second.get(), 1.0f);
    };
    p.animator->play(first.get(), 1.0f);
    tick(0.0f);
    tick(1.25f);
    EXPECT_EQ(p.recorder->events, (std::vector<uint32_t>{kAnimationStart, kAnimationEnd, kAnimationStart}));
    EXPECT_FLOAT_EQ(p.puppet->readHeight(), 125.0f);
}

TEST(Animator, ChainContinuesAtItsSpeedAndOffset)
{
    Played p;
    auto walk = ramp(0.0f, 10.0f, 1.0f);
    auto run = ramp(100.0f, 200.0f, 2.0f);
    auto chain = chainOf(walk.get(), run.get(), 2.0f, 0.25f);
    p.animator->play(chain.get(), 1.0f);
    tick(0.0f);
    tick(1.25f);
    // Passing to a successor is reported as kAnimationChained in place of kAnimationEnd, followed
    // by the successor's own start. From then on the animator names the successor as its
    // animation, not the chain.
    EXPECT_EQ(p.recorder->events, (std::vector<uint32_t>{kAnimationStart, kAnimationChained, kAnimationStart}));
    ZUtils::Ptr<ZAnimation::Animation> now;
    p.animator->getAnimation(now.put());
    EXPECT_EQ(now.get(), run.get());
    // From offset 0.25 (time 0.5) plus the leftover 0.25 s at speed 2.
    EXPECT_FLOAT_EQ(p.puppet->readHeight(), 150.0f);
}

TEST(Animator, LoopRestartsWithoutRebinding)
{
    Played p;
    auto walk = ramp(0.0f, 10.0f, 1.0f);
    ZAnimation::CAnimationChain loop;
    ZUtils::Ptr<ZAnimation::AnimationHolder> holder;
    holder.query(loop.get());
    holder->setAnimation(walk.get());
    // The chain is its own successor, entered at half its length. The tick of 1.2 s passes the end
    // at 1 s and goes back to 0.5 s, a height of 5; with the leftover 0.2 s added it would be 7.
    loop->setNext(loop.get(), 1.0f, 0.5f);
    p.animator->play(loop.get(), 1.0f);
    tick(0.0f);
    auto bound = generatorOf(p.puppet.get(), kHeight);
    tick(1.2f);
    EXPECT_EQ(p.recorder->events, (std::vector<uint32_t>{kAnimationStart, kAnimationChained}));
    EXPECT_EQ(generatorOf(p.puppet.get(), kHeight).get(), bound.get());
    EXPECT_FLOAT_EQ(p.puppet->readHeight(), 5.0f) << "the rest of the tick is dropped";
    loop->setNext(nullptr, 1.0f, 0.0f); // breaks the cycle of references
}

TEST(Animator, ChainLoopOfNoLengthEndsTheTick)
{
    Played p;
    auto flat = heightAnimation(floatTrack({{ZAnimation::kKeyLinear, 0.0f, 3.0f}}).get(), 0.0f, 0.0f);
    auto a = chainOf(flat.get(), nullptr, 1.0f, 0.0f);
    auto b = chainOf(flat.get(), a.get(), 1.0f, 0.0f);
    // The two chains follow each other and neither uses up time, so the leftover of the tick never
    // shrinks. The animator has to end the tick after a bounded number of steps; the limits of 100
    // and 1000 events leave the exact number open.
    a->setNext(b.get(), 1.0f, 0.0f);
    p.animator->play(a.get(), 1.0f);
    tick(0.5f);
    EXPECT_GT(p.recorder->events.size(), 100u);
    EXPECT_LT(p.recorder->events.size(), 1000u);
    p.animator->stop();
    // Clearing one link is enough to break the cycle of references between the two chains.
    a->setNext(nullptr, 1.0f, 0.0f);
}

TEST(Animator, ListenerRemovedDuringANotificationIsSkipped)
{
    Played p;
    auto second = ZUtils::make<Recorder>();
    auto third = ZUtils::make<Recorder>();
    // The first listener removes the second on the start event, before the second's turn comes. It
    // tries again on the end event, where the result is ignored.
    p.recorder->react = [&](ZAnimation::Animator* animator, uint32_t) { animator->removeListener(second.get()); };
    p.animator->addListener(second.get());
    p.animator->addListener(third.get());
    // A listener already in the list is refused, so the third hears each event once.
    EXPECT_EQ(p.animator->addListener(third.get()), ZUtils::kFailure);
    auto rise = ramp(0.0f, 1.0f, 1.0f);
    p.animator->play(rise.get(), 1.0f);
    tick(2.0f);
    EXPECT_TRUE(second->events.empty());
    EXPECT_EQ(third->events, (std::vector<uint32_t>{kAnimationStart, kAnimationEnd}));
    EXPECT_EQ(p.animator->removeListener(second.get()), ZUtils::kFailure);
    p.animator->removeListener(third.get());
}

TEST(Animator, ListenerAddedDuringANotificationHearsTheSameEvent)
{
    Played p;
    auto late = ZUtils::make<Recorder>();
    p.recorder->react = [&](ZAnimation::Animator* animator, uint32_t event) {
        // The late listener joins behind the one being notified and is still reached in the same
        // pass, but it has missed the start. The single tick brings a single end event, so it is
        // added once.
        if (event == kAnimationEnd)
            animator->addListener(late.get());
    };
    auto rise = ramp(0.0f, 1.0f, 1.0f);
    p.animator->play(rise.get(), 1.0f);
    tick(2.0f);
    EXPECT_EQ(late->events, std::vector<uint32_t>{kAnimationEnd});
    p.animator->removeListener(late.get());
}

TEST(Animator, TargetIsFixedWhilePlaying)
{
    Played p;
    auto rise = ramp(0.0f, 1.0f, 1.0f);
    p.animator->play(rise.get(), 1.0f);
    auto other = makePuppet();
    ZTest::LogRecorder log;
    // No tick has passed yet: the target is fixed from play() on, not from the binding.
    EXPECT_EQ(p.animator->setAnimating(other.get()), ZUtils::kFailure);
    EXPECT_EQ(log.count("Animator::setAnimating() failed, already playing"), 1u);
    ZUtils::Ptr<ZShell::AttributeProvider> target;
    p.animator->getAnimating(target.put());
    EXPECT_EQ(target.get(), static_cast<ZShell::AttributeProvider*>(p.puppet.get()));
}

TEST(Animator, UnbindLeavesAnotherAnimatorsGenerator)
{
    Played p;
    auto rise = ramp(0.0f, 10.0f, 1.0f);
    p.animator->play(rise.get(), 1.0f);
    tick(0.0f);
    ZAnimation::CAnimator other;
    other->setAnimating(p.puppet.get());
    auto fall = ramp(10.0f, 0.0f, 1.0f);
    other->play(fall.get(), 1.0f);
    // Both animators drive the same attribute, and on this tick the second one's generator takes
    // the place of the first's. Stopping the first must then clear the attribute only if it still
    // holds its own generator.
    tick(0.0f);
    auto theirs = generatorOf(p.puppet.get(), kHeight);
    p.animator->stop();
    EXPECT_EQ(generatorOf(p.puppet.get(), kHeight).get(), theirs.get());
    other->stop();
}

TEST(Animator, ReleasedByItsListenerDuringATick)
{
    auto puppet = makePuppet();
    auto recorder = ZUtils::make<Recorder>();
    // Held by a pointer of the test rather than in Played, so that the listener can let go of it.
    ZUtils::Ptr<ZAnimation::Animator> animator = ZAnimation::CAnimator();
    animator->setAnimating(puppet.get());
    animator->addListener(recorder.get());
    recorder->react = [&](ZAnimation::Animator*, uint32_t event) {
        if (event == kAnimationEnd)
            animator = nullptr;
    };
    auto rise = ramp(0.0f, 1.0f, 1.0f);
    animator->play(rise.get(), 1.0f);
    tick(3.0f);
    EXPECT_FALSE(animator);
    EXPECT_EQ(recorder->events, (std::vector<uint32_t>{kAnimationStart, kAnimationEnd}));
    tick(1.0f);
    EXPECT_EQ(recorder->events.size(), 2u) << "the released animator left the ticks";
}

TEST(Animator, TicksOnlyWhileTicking)
{
    Played p;
    auto rise = ramp(0.0f, 10.0f, 1.0f);
    p.animator->play(rise.get(), 1.0f);
    EXPECT_TRUE(p.animator->isTicking());
    // While ticking is off, the animation neither starts nor gathers time: the later tick of 0.5 s
    // gives 5, not 10.
    ASSERT_EQ(p.animator->setTicking(false), ZUtils::kSuccess);
    tick(0.5f);
    EXPECT_TRUE(p.recorder->events.empty());
    p.animator->setTicking(true);
    tick(0.5f);
    EXPECT_FLOAT_EQ(p.puppet->readHeight(), 5.0f);
}

// A playout kept after its animator is gone reads time 0, not the animator's memory.
TEST(Animator, PlayoutOutlivingItsAnimatorReadsTimeZero)
{
    auto puppet = makePuppet();
    auto rise = ramp(0.0f, 10.0f, 1.0f);
    ZUtils::Ptr<ZShell::ValueGenerator> kept;
    {
        ZAnimation::CAnimator animator;
        animator->setAnimating(puppet.get());
        animator->play(rise.get(), 1.0f);
        tick(0.0f);
        tick(0.5f);
        kept = generatorOf(puppet.get(), kHeight);
        ASSERT_TRUE(kept);
        EXPECT_FLOAT_EQ(kept->getFloat(), 5.0f);
    }
    // Destroying the animator took its playout off the puppet without a call to stop(); the test's
    // own reference keeps the playout alive, and it reads the ramp's first value.
    EXPECT_FALSE(generatorOf(puppet.get(), kHeight));
    EXPECT_FLOAT_EQ(kept->getFloat(), 0.0f);
}

TEST(Animator, EventsHaveTheirNames)
{
    // Checks both directions: two names to their ids, and the third id to its name.
    ZUtils::CSymbolManager symbols;
    EXPECT_EQ(symbols->lookup("AnimationStart"), kAnimationStart);
    EXPECT_EQ(symbols->lookup("AnimationEnd"), kAnimationEnd);
    EXPECT_STREQ(symbols->name(kAnimationChained), "AnimationChained");
}
