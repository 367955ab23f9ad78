// Running machines: layers moved through their states by the animator's ticks, mode
// changes and their transitions, events, branches and merges, the attributes each
// layer may drive, blended changes and runaway transition loops.
#include <gtest/gtest.h>

#include "AnimationTestSupport.h"
#include "MachineExecutionImpl.h"
#include "zanimation/MachineExecution.h"
#include "zmessage/MessageManager.h"
#include "ztest/TestSupport.h"

using namespace AnimationTest;
using namespace ZAnimation;

namespace {

using ZTest::symbol;

// Records what an execution tells its listeners.
class Listener final : public ZUtils::Implement<MachineExecutionListener> {
public:
    ZUtils::Result modeChanged(MachineExecution*, uint32_t mode, int32_t succeeded) override
    {
        modes.emplace_back(mode, succeeded);
        return ZUtils::kSuccess;
    }
    ZUtils::Result layerChanged(LayerExecution*, const char* what) override
    {
        changes.emplace_back(what);
        return ZUtils::kSuccess;
    }
    // Hands over the changes since the last call and leaves the list empty, so each check sees
    // only what happened after the one before.
    std::vector<std::string> taken()
    {
        std::vector<std::string> result;
        result.swap(changes);
        return result;
    }

    std::vector<std::pair<uint32_t, int32_t>> modes;
    std::vector<std::string> changes;
};

// Records the types of the messages a source sends.
class Inbox final : public ZUtils::Implement<ZMessage::Receiver> {
public:
    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown* sender, ZMessage::Message* message) override
    {
        // A missing message is recorded as type 0. The senders are plain pointers, kept for
        // comparing, and the inbox holds no reference to them.
        types.push_back(message ? message->getType() : 0);
        senders.push_back(sender);
        return ZUtils::kSuccess;
    }
    std::vector<uint32_t> types;
    std::vector<ZUtils::Unknown*> senders;
};

// A machine read from text, run on a puppet with named rises of its height.
struct Running {
    ZUtils::Ptr<AnimationTest::Puppet> puppet = makePuppet();
    ZShell::CObjectSet animations;
    CMachine machine;
    ZUtils::Ptr<MachineExecution> execution;
    ZUtils::Ptr<Listener> listener = ZUtils::make<Listener>();

    // Animations are entered under the symbols of the names that the text uses in its sequences.
    // Each `machine` block of the text becomes one layer of the single CMachine, numbered from 0
    // in the order of the text; a later layer ranks higher.
    Running(const std::string& text, const std::vector<std::tuple<const char*, float, float, float>>& rises)
    {
        for (const auto& [name, from, to, seconds] : rises)
            animations->addObject(symbol(name), ramp(from, to, seconds).get());
        auto messages = ZUtils::make<ZAMMessages>();
        EXPECT_EQ(readZAM(machine.get(), text, messages.get()), ZUtils::kSuccess);
        EXPECT_TRUE(messages->errors.empty());
        machine->createExecution(puppet.get(), animations.get(), execution.put());
        execution->addListener(listener.get());
    }
    ~Running()
    {
        if (execution)
            execution->removeListener(listener.get());
    }

    ZUtils::Ptr<LayerExecution> layer(uint32_t index)
    {
        ZUtils::Ptr<LayerExecution> found;
        execution->getLayerExecution(index, found.put());
        return found;
    }
    // Starts the layer in its start state.
    void start(uint32_t index) { EXPECT_EQ(layer(index)->start(0.0f, nullptr), ZUtils::kSuccess); }
    // A layer that has not been started, or has merged, has no state.
    std::string stateOf(uint32_t index)
    {
        ZUtils::Ptr<State> state;
        layer(index)->getState(state.put());
        return state ? state->getName() : "<idle>";
    }
    float height() { return puppet->readHeight(); }
};

} // namespace

// The three animations rise by 1 per second from different bases, so the height alone tells which
// one plays and how far it is.
TEST(MachineExecution, LayersFollowTheirStatesAsTheAnimatorTicks)
{
    Running run("machine body {\n"
                "  binding = all start = idle modes { walking }\n"
                "  state idle { sequence = idleLoop transitions { default: $ + idle walking: changeState(walk) } }\n"
                "  state walk { sequence = walkLoop + event(footstep) + rest transitions { default: $ + idle } }\n"
                "}",
                {{"idleLoop", 0.0f, 1.0f, 1.0f}, {"walkLoop", 10.0f, 11.0f, 1.0f}, {"rest", 20.0f, 21.0f, 1.0f}});
    auto inbox = ZUtils::make<Inbox>();
    ZMessage::CMessageManager messages;
    messages->subscribe(run.execution.get(), inbox.get());

    run.start(0);
    EXPECT_EQ(run.stateOf(0), "idle");
    EXPECT_EQ(run.listener->taken(), std::vector<std::string>{"state"});
    tick(0.0f);
    EXPECT_FLOAT_EQ(run.height(), 0.0f);
    tick(0.5f);
    EXPECT_FLOAT_EQ(run.height(), 0.5f);
    tick(0.75f);
    EXPECT_EQ(run.listener->taken(), (std::vector<std::string>{"transition", "state"})) << "$ waits for the end";
    EXPECT_FLOAT_EQ(run.height(), 0.0f) << "idle starts over";

    ASSERT_EQ(run.execution->setMode(symbol("walking")), ZUtils::kSuccess);
    EXPECT_EQ(run.listener->modes, (std::vector<std::pair<uint32_t, int32_t>>{{symbol("walking"), 1}}));
    // All of this happens inside setMode, before the next tick: the walking transition does not
    // begin with $, so it does not wait for idleLoop to end.
    EXPECT_EQ(run.listener->taken(), (std::vector<std::string>{"mode", "transition", "state"}));
    EXPECT_EQ(run.stateOf(0), "walk");
    EXPECT_EQ(run.layer(0)->getMode(), symbol("walking"));
    tick(0.0f);
    EXPECT_FLOAT_EQ(run.height(), 10.0f);
    // The step of 1.5 s covers walkLoop's 1 s, the event, which takes no time, and 0.5 s of rest,
    // which gives 20.5.
    tick(1.5f);
    EXPECT_FLOAT_EQ(run.height(), 20.5f) << "the event is sent and rest plays";
    EXPECT_EQ(inbox->types, std::vector<uint32_t>{symbol("footstep")});
    EXPECT_EQ(inbox->senders.front(), static_cast<ZUtils::Unknown*>(run.execution.get()));

    // At the end of the list the default transition leads to idle, whose transition for
    // the walking mode has a time: walk follows at once, without idle's actions.
    tick(1.0f);
    EXPECT_EQ(run.listener->taken(), (std::vector<std::string>{"transition", "state", "transition", "state"}));
    EXPECT_EQ(run.stateOf(0), "walk");
    EXPECT_FLOAT_EQ(run.height(), 10.5f);
    ZUtils::Ptr<Transition> last;
    run.layer(0)->getLastTransition(last.put());
    ASSERT_TRUE(last);
    EXPECT_EQ(last->getEvent(), symbol("walking"));
    messages->unsubscribe(run.execution.get(), inbox.get());
}

// Layer 0 starts alone. `fall` is refused because layer 0 lists it as a failure, while `run` goes
// through although layer 1 lists it, since layer 1 is idle; it takes the mode all the same.
TEST(MachineExecution, ModeChangesFailWithoutChangingAnything)
{
    Running run("machine low { start = s modes { run } failures { fall }\n"
                "  state s { sequence = x transitions { run: y } } }\n"
                "machine high { start = t modes { run jump } failures { run } state t { sequence = x } }",
                {{"x", 0.0f, 1.0f, 1.0f}, {"y", 5.0f, 6.0f, 1.0f}});
    run.start(0);
    run.listener->taken();
    EXPECT_EQ(run.execution->setMode(symbol("fall")), ZUtils::kFailure) << "a failure of a started layer";
    EXPECT_EQ(run.layer(0)->getMode(), 0u);
    EXPECT_TRUE(run.listener->taken().empty());

    EXPECT_EQ(run.execution->setMode(symbol("run")), ZUtils::kSuccess) << "the idle layer's failure does not count";
    EXPECT_EQ(run.layer(0)->getMode(), symbol("run"));
    EXPECT_EQ(run.layer(1)->getMode(), symbol("run"));
    run.listener->taken();
    EXPECT_EQ(run.execution->setMode(symbol("run")), ZUtils::kSuccess);
    EXPECT_TRUE(run.listener->taken().empty()) << "layers already in the mode are skipped";

    // Layer 1 lists `jump` as a mode but its state has no transition to follow, so the change is
    // refused and the layer stays in `run`. The refusal still reaches modeChanged, with 0 for the
    // outcome.
    run.start(1);
    EXPECT_EQ(run.execution->setMode(symbol("jump")), ZUtils::kFailure)
        << "a following layer without a transition for the mode, nor a default one";
    EXPECT_EQ(run.layer(1)->getMode(), symbol("run"));
    EXPECT_EQ(run.listener->modes.back(), (std::pair<uint32_t, int32_t>{symbol("jump"), 0}));
    EXPECT_EQ(run.layer(1)->start(0.0f, nullptr), ZUtils::kFailure) << "already started";
}

TEST(MachineExecution, BranchesMergesAndTheAttributesOfEachLayer)
{
    Running run("machine body { binding = all start = s state s { sequence = branch(head) + low + low2 } }\n"
                "machine head { binding = all start = h state h { sequence = high + merge + high } }",
                {{"low", 0.0f, 1.0f, 2.0f}, {"low2", 50.0f, 51.0f, 1.0f}, {"high", 100.0f, 101.0f, 1.0f}});
    run.start(0);
    // The branch is the first action of the lower layer's list, so the higher layer is started
    // inside start(), before a tick.
    EXPECT_EQ(run.stateOf(1), "h");
    tick(0.0f);
    EXPECT_FLOAT_EQ(run.height(), 100.0f) << "the higher layer drives the slot";
    tick(0.5f);
    EXPECT_FLOAT_EQ(run.height(), 100.5f);
    tick(0.75f);
    // At 1.25 s `high` has ended and the layer has merged. The slot stays at the last value, 101,
    // though `low` has reached 0.625 by then; the lower layer gets the slot back with its next
    // play, which at 2.25 s is 0.25 s into low2.
    EXPECT_EQ(run.stateOf(1), "<idle>") << "merged; the action after the merge does not run";
    EXPECT_FLOAT_EQ(run.height(), 101.0f) << "a bound playout keeps driving";
    tick(1.0f);
    EXPECT_FLOAT_EQ(run.height(), 50.25f) << "the lower layer's next play drives the slot";
}

// The 0.5 in the transition is the length of the blend. The layer is in state b from its start,
// while the height goes from the 1 it had to 100: half way, at 0.25 s, it is 50.5. `fast` is
// constant, so the value does not depend on whether it runs during the blend.
TEST(MachineExecution, BlendedChangesGoThroughTheTweener)
{
    Running run("machine m { binding = all start = a modes { go }\n"
                "  state a { sequence = slow transitions { go: 0.5 + b } } state b { sequence = fast } }",
                {{"slow", 0.0f, 10.0f, 10.0f}, {"fast", 100.0f, 100.0f, 1.0f}});
    run.start(0);
    tick(0.0f);
    tick(1.0f);
    EXPECT_FLOAT_EQ(run.height(), 1.0f);
    ASSERT_EQ(run.execution->setMode(symbol("go")), ZUtils::kSuccess);
    EXPECT_EQ(run.stateOf(0), "b");
    tick(0.0f);
    tick(0.25f);
    EXPECT_NEAR(run.height(), 1.0f + (100.0f - 1.0f) * 0.5f, 1e-3f);
    tick(0.5f);
    EXPECT_FLOAT_EQ(run.height(), 100.0f);
}

// The default transition begins with a time and not with $, so it is due as soon as the state is
// entered, and it leads back to the same state. The whole chain runs inside start(), which still
// succeeds: one first state, four transitions with their states, then the overflow notice.
TEST(MachineExecution, ARunawayTransitionLoopStopsAfterFourTransitions)
{
    Running run(
        "machine m { binding = all start = a state a { sequence = x transitions { default: 0.5 + changeState(a) } } }",
        {{"x", 0.0f, 1.0f, 1.0f}});
    run.start(0);
    EXPECT_EQ(run.listener->taken(),
              (std::vector<std::string>{"state", "transition", "state", "transition", "state", "transition", "state",
                                        "transition", "state", "transitionOverflow"}));
    EXPECT_EQ(run.stateOf(0), "a");
    tick(0.0f);
    EXPECT_FALSE(generatorOf(run.puppet.get(), kHeight)) << "nothing plays";
}

TEST(MachineExecution, ListsAndLookups)
{
    Running run("machine a { state s {} } machine b { state t {} }", {});
    ZUtils::Ptr<Layer> second;
    ZUtils::Ptr<LayerExecution> found;
    run.layer(1)->getLayer(second.put());
    ASSERT_EQ(run.execution->findLayerExecution(second.get(), found.put()), ZUtils::kSuccess);
    // The lookup gives the same object that the index gives; a layer of another machine is not
    // found.
    EXPECT_EQ(found.get(), run.layer(1).get());
    CMachine other;
    ZUtils::Ptr<Layer> foreign;
    other->createLayer(foreign.put());
    EXPECT_EQ(run.execution->findLayerExecution(foreign.get(), found.put()), ZUtils::kFailure);
    ZUtils::Ptr<Machine> machine;
    run.execution->getMachine(machine.put());
    EXPECT_EQ(machine.get(), run.machine.get());
    // A mode that no layer lists is no error: the call succeeds and leaves the layer's mode alone.
    EXPECT_EQ(run.execution->setMode(7), ZUtils::kSuccess);
    EXPECT_EQ(run.layer(0)->getMode(), 0u) << "a mode no layer follows";
    run.layer(0)->setSpeed(3.0f);
    EXPECT_FLOAT_EQ(run.layer(0)->getSpeed(), 3.0f);
}

TEST(MachineExecution, EachSlotGoesToTheHighestStartedLayerThatSelectsIt)
{
    Running run("machine low { binding = all start = a state a { sequence = both } }\n"
                "machine high { binding = all start = b state b { sequence = both } }\n"
                "machine named { binding = [arms] start = c state c { sequence = both } }",
                {});
    // One animation of the set drives the height's slot 0 and slot 5.
    auto track = floatTrack({{kKeyLinear, 0.0f, 0.0f}, {kKeyLinear, 1.0f, 1.0f}});
    CTrackSet tracks;
    tracks->setTrack(kHeight, 0, track.get());
    tracks->setTrack(kHeight, 5, track.get());
    CTrackAnimation both;
    both->setTrackSet(tracks.get());
    both->setEnd(1.0f);
    run.animations->addObject(symbol("both"), both.get());
    // Running made its execution before `both` was in the set, so a new one is made from the
    // filled set. The listener is not added to this one, so the test asks the layers directly.
    run.execution = nullptr;
    run.machine->createExecution(run.puppet.get(), run.animations.get(), run.execution.put());

    auto slotsOf = [&](uint32_t index) {
        return dynamic_cast<LayerExecutionImpl*>(run.layer(index).get())->controller().slots();
    };
    const std::vector<uint32_t> none, all{0u, 5u};
    EXPECT_EQ(slotsOf(0), none) << "no layer is started";
    run.start(0);
    EXPECT_EQ(slotsOf(0), all);
    run.start(2);
    EXPECT_EQ(slotsOf(2), none) << "a markup binding selects nothing without a markup provider";
    run.start(1);
    EXPECT_EQ(slotsOf(0), none);
    // Layer 2 is started and ranks higher still, but since it selects no slot it takes none from
    // layer 1.
    EXPECT_EQ(slotsOf(1), all);

    // The handles end with each statement, so these references rely on run.execution still holding
    // its layers.
    auto& low = dynamic_cast<LayerExecutionImpl*>(run.layer(0).get())->controller();
    auto& high = dynamic_cast<LayerExecutionImpl*>(run.layer(1).get())->controller();
    ZUtils::Ptr<ZShell::Attribute> attribute;
    EXPECT_EQ(low.getAttribute(kHeight, 0, attribute.put()), ZUtils::kFailure);
    EXPECT_EQ(high.getAttribute(kHeight, 0, attribute.put()), ZUtils::kSuccess);
    EXPECT_TRUE(attribute);
    ZUtils::Ptr<ZUtils::UnknownCollector> given;
    // Asking for one attribute of a slot the layer does not have is a failure, while asking for
    // the list succeeds and gives an empty one.
    ASSERT_EQ(low.getAttributes(given.put()), ZUtils::kSuccess);
    EXPECT_EQ(given->remaining(), 0u);
    ASSERT_EQ(high.getAttributes(given.put()), ZUtils::kSuccess);
    EXPECT_EQ(given->remaining(), 4u) << "the target's four attributes of slot 0";

    // Changing to a null state stops the layer, and its slots are dealt out again at once, without
    // a tick.
    run.layer(1)->changeState(nullptr);
    EXPECT_EQ(slotsOf(0), all) << "the stopped layer's slots go back to the lower one";
    EXPECT_EQ(slotsOf(1), none);
}
