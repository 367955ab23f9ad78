// The puppet elements in a running plan: one switches a puppet's machine into a mode
// (starting the puppet first), the other stops it; their settings and stored form.
#include <gtest/gtest.h>

#include <string>

#include "ElementTestSupport.h"
#include "zanimation/KeyTrack.h"
#include "zanimation/Machine.h"
#include "zanimation/Puppet.h"
#include "ziotest/MemoryPipe.h"
#include "zsshowplandesign/StandardElements.h"
#include "zstoreshell/ObjectSet.h"
#include "zutils/Symbol.h"

namespace PlanElementsTest {
namespace {

// Both animations drive this one attribute, so the height alone tells the machine's state: 0 to 1
// in "rest", 10 to 11 in "up".
constexpr uint32_t kHeight = 0x7B101;

// The ids made here must match the names in the machine's text, which works because equal text
// gives an equal id.
uint32_t symbol(const char* text)
{
    ZUtils::CSymbolManager symbols;
    return symbols->intern(text);
}

// The height moving linearly from `from` to `to` in one second.
ZUtils::Ptr<ZAnimation::Animation> ramp(float from, float to)
{
    ZAnimation::CFloatKeyTrack height;
    height->addKey(ZAnimation::kKeyLinear, 0.0f, from, nullptr);
    height->addKey(ZAnimation::kKeyLinear, 1.0f, to, nullptr);
    ZAnimation::CTrackSet tracks;
    tracks->setTrack(kHeight, 0, height.get());
    ZAnimation::CTrackAnimation animation;
    animation->setTrackSet(tracks.get());
    animation->setStart(0.0f);
    animation->setEnd(1.0f);
    return ZUtils::Ptr<ZAnimation::Animation>(animation.get());
}

// A puppet whose machine rests (the height rises from 0) until the mode "hop" moves
// it to the state "up" (the height from 10).
struct Staged {
    ZUtils::Ptr<Target> target = ZUtils::make<Target>();
    ZShell::CObjectSet animations;
    ZAnimation::CMachine machine;
    ZAnimation::CPuppet puppet;

    Staged()
    {
        // -1 is outside both ramps, so the attribute's own value can't be taken for an animated
        // one.
        target->add(kHeight)->setFloat(-1.0f);
        animations->addObject(symbol("rise"), ramp(0.0f, 1.0f).get());
        animations->addObject(symbol("jump"), ramp(10.0f, 11.0f).get());
        ZIOTest::MemoryPipe pipe;
        // "rise" and "jump" have to be the names under which the animations were added above, and
        // "hop" is the mode the tests ask for.
        pipe.fill("machine body { binding = all start = rest modes { hop }\n"
                  "  state rest { sequence = rise transitions { hop: changeState(up) } }\n"
                  "  state up { sequence = jump } }");
        // A constructor can't use the ASSERT macros, which return from the function; a machine
        // that fails to read is reported and the test goes on.
        EXPECT_EQ(machine->readZAM(pipe.in.get(), nullptr), ZUtils::kSuccess);
        puppet->setAttributeProvider(target.get());
        puppet->setAnimations(animations.get());
        puppet->setMachine(machine.get());
        // The puppet is left active but not executing. Starting it is up to the elements under
        // test.
        puppet->activate();
    }
    ~Staged()
    {
        // Undoes the set-up backward: the puppet stops executing before it is deactivated, also
        // when a test leaves it running.
        puppet->setExecuting(false);
        puppet->deactivate();
    }
    float height()
    {
        ZShell::Attribute* attribute = (*target)[kHeight];
        // Updated before the read, so that the height is the one of the current engine time.
        attribute->update();
        return attribute->getFloat();
    }
};

// Starts an element directly, without a plan. An element that is no executor gives kFailure, but
// the check above has then already failed the test, so it can't pass for an expected refusal.
template <class Element>
ZUtils::Result startOf(Element* element)
{
    ZUtils::Ptr<ZShowPlan::TimeElementExecutor> executor;
    EXPECT_EQ(executor.query(element), ZUtils::kSuccess);
    return executor ? executor->start() : ZUtils::kFailure;
}

TEST(PuppetElements, APlanSwitchesThePuppetsModeAndStopsIt)
{
    Staged s;
    ZShowPlan::CPuppetModeElement mode;
    mode->setPuppet(s.puppet.get());
    mode->setMode(symbol("hop"));
    place(mode.get(), seconds(0.5), Time(0));
    ZShowPlan::CPuppetStopElement stop;
    stop->setPuppet(s.puppet.get());
    place(stop.get(), seconds(1.5), Time(0));
    PlanRun run({mode.get(), stop.get()});

    run.start();
    // The plan runs, but its first element begins only at 0.5 s.
    EXPECT_FALSE(s.puppet->isExecuting());
    run.tick(0.5f);
    EXPECT_TRUE(s.puppet->isExecuting()) << "the mode element starts the puppet";
    // A tick of length 0 lets the puppet take its new state without moving time. The height is
    // then exactly the first key of "jump"; in "rest" it would be near 0.
    run.tick(0.0f);
    EXPECT_FLOAT_EQ(s.height(), 10.0f) << "in the mode's state";
    run.tick(0.5f);
    // Half a second into the ramp from 10 to 11. The plan is now at 1.0 s, and the next tick
    // reaches the stop element at 1.5 s.
    EXPECT_FLOAT_EQ(s.height(), 10.5f);
    run.tick(0.5f);
    EXPECT_FALSE(s.puppet->isExecuting()) << "stopped at 1.5 s";
    run.tick(0.5f);
    run.tick(0.5f);
    EXPECT_FALSE(run.isRunning());
    EXPECT_FALSE(s.puppet->isExecuting()) << "the element's end changes nothing";
}

TEST(PuppetElements, ModeElementAnswersForItsPuppetAndMode)
{
    Staged s;
    ZShowPlan::CPuppetModeElement mode;
    EXPECT_EQ(mode->getMode(), ZShowPlan::PuppetModeElement::kNoMode);
    EXPECT_EQ(startOf(mode.get()), ZUtils::kFailure) << "no puppet, no mode";
    mode->setPuppet(s.puppet.get());
    EXPECT_EQ(startOf(mode.get()), ZUtils::kFailure) << "no mode";
    EXPECT_FALSE(s.puppet->isExecuting());

    mode->setMode(symbol("hop"));
    // Setting the puppet it already has is no change, so the mode survives. Only a different
    // puppet resets it to kNoMode.
    mode->setPuppet(s.puppet.get());
    EXPECT_EQ(mode->getMode(), symbol("hop")) << "the same puppet keeps the mode";
    ZAnimation::CPuppet other;
    mode->setPuppet(other.get());
    EXPECT_EQ(mode->getMode(), ZShowPlan::PuppetModeElement::kNoMode) << "a new puppet forgets it";

    mode->setPuppet(s.puppet.get());
    // The mode is set after the puppet, since the change of puppet has just cleared it. 0 is a
    // real mode and differs from kNoMode, so start accepts it.
    mode->setMode(0); // the machine's start mode
    ASSERT_EQ(s.puppet->setExecuting(true), ZUtils::kSuccess);
    EXPECT_EQ(startOf(mode.get()), ZUtils::kSuccess);
    EXPECT_EQ(startOf(mode.get()), ZUtils::kSuccess) << "already running: only the mode is asked for";

    // This puppet was never given a provider, animations or a machine, nor activated. The mode is
    // set again so that the failure comes from the puppet and not from a missing mode.
    mode->setPuppet(other.get());
    mode->setMode(symbol("hop"));
    EXPECT_EQ(startOf(mode.get()), ZUtils::kFailure) << "a puppet that cannot run gives its answer";
}

TEST(PuppetElements, StopElementStopsOrStartsThePuppet)
{
    Staged s;
    ZShowPlan::CPuppetStopElement stop;
    EXPECT_TRUE(stop->getStop()) << "a new element stops";
    EXPECT_EQ(startOf(stop.get()), ZUtils::kFailure) << "no puppet";
    stop->setPuppet(s.puppet.get());
    // With the flag false, start() of this element sets the puppet going, and doing so twice is no
    // error.
    stop->setStop(false);
    EXPECT_EQ(startOf(stop.get()), ZUtils::kSuccess);
    EXPECT_TRUE(s.puppet->isExecuting());
    EXPECT_EQ(startOf(stop.get()), ZUtils::kSuccess) << "already running";
    stop->setStop(true);
    EXPECT_EQ(startOf(stop.get()), ZUtils::kSuccess);
    EXPECT_FALSE(s.puppet->isExecuting());
}

TEST(PuppetElements, KeepTheirSettingsWhenStored)
{
    ZShowPlan::CPuppetStopElement stop;
    // False differs from a new element's flag, so a copy that was not read properly would show
    // true.
    stop->setStop(false);
    ZUtils::Ptr<ZShowPlan::PuppetStopElement> readStop = storedCopy<ZShowPlan::PuppetStopElement>(stop.get());
    ASSERT_TRUE(readStop);
    EXPECT_FALSE(readStop->getStop());

    ZShowPlan::CPuppetModeElement mode;
    // Any number will do here: there is no puppet, so the mode is kept and stored without a
    // machine that knows it.
    mode->setMode(7);
    ZUtils::Ptr<ZShowPlan::PuppetModeElement> readMode = storedCopy<ZShowPlan::PuppetModeElement>(mode.get());
    ASSERT_TRUE(readMode);
    EXPECT_EQ(readMode->getMode(), 7u);
}

} // namespace
} // namespace PlanElementsTest
