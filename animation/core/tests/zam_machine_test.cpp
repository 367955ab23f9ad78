// Machines built from ZAM text: the layers, states, transitions, actions and bindings
// of a text, the messages about names and states, and a text that does not parse.
#include <gtest/gtest.h>

#include <map>

#include "AnimationTestSupport.h"
#include "zanimation/IndexSet.h"
#include "zanimation/MachineActions.h"
#include "ztest/TestSupport.h"

using namespace AnimationTest;
using namespace ZAnimation;

namespace {

// The names are chosen to test lookup. idle is named as start before its block, walk branches to
// head before that block appears, walking is both a mode and an event, and idle is used as a
// state's name inside a transition target.
constexpr const char* kSample = R"(// a body layer with a nested head layer
machine body
{
  binding = all
  start = idle
  speed = 2
  modes { walking default Default _7 }
  failures { stunned }
  state idle
  {
    sequence = idleLoop
    transitions
    {
      walking: changeState(walk)
      default[2], poke: $ + fidget + idle
      stunned: fail
    }
  }
  state walk extends idle
  {
    sequence = 0.5 * walkLoop + event(footstep) + branch(head, 0.25, look) + transition(default) + merge
  }
  machine head
  {
    binding = [neck] + jaw - eyes
    state look { sequence = lookAround + merge }
  }
}
)";

using ZTest::symbol;

// Reads a list through a getter that is called twice, first with no array to learn the count and
// then with one to fill. Each item is queried for T, and callers take an empty entry to mean that
// the item is of another kind.
template <class T, class Owner, class Item>
std::vector<ZUtils::Ptr<T>> items(Owner* owner, ZUtils::Result (Owner::*get)(uint32_t*, Item**))
{
    uint32_t count = 0;
    (owner->*get)(&count, nullptr);
    std::vector<Item*> raw(count);
    (owner->*get)(&count, raw.data());
    std::vector<ZUtils::Ptr<T>> result;
    for (Item* item : raw) {
        ZUtils::Ptr<T> typed;
        typed.query(item);
        result.push_back(typed);
        // The getter hands out a reference with each raw item, and the query took another for the
        // typed pointer. Without this release every item would leak.
        item->release();
    }
    return result;
}

// An index past the end gives null instead of reading outside the list, so a caller can assert on
// the result.
ZUtils::Ptr<Layer> layerAt(Machine* machine, uint32_t index)
{
    auto layers = items<Layer>(machine, &Machine::getLayers);
    return index < layers.size() ? layers[index] : nullptr;
}

ZUtils::Ptr<State> stateAt(Layer* layer, uint32_t index)
{
    ZUtils::Ptr<State> state;
    layer->getState(index, state.put());
    return state;
}

} // namespace

TEST(ZAMMachine, TheSampleBuildsLayersStatesTransitionsAndActions)
{
    CMachine machine;
    auto messages = ZUtils::make<ZAMMessages>();
    ASSERT_EQ(readZAM(machine.get(), kSample, messages.get()), ZUtils::kSuccess);
    EXPECT_TRUE(messages->errors.empty());
    // Markup names are reported without their brackets and in the order of the text. The word all
    // is not among them, since it is no markup.
    EXPECT_EQ(messages->markups, (std::vector<std::string>{"neck", "jaw", "eyes"}));

    auto body = layerAt(machine.get(), 0);
    // The nested machine becomes a layer of its own after the one that contains it, so the result
    // is a flat list.
    auto head = layerAt(machine.get(), 1);
    ASSERT_TRUE(body && head);
    EXPECT_STREQ(body->getName(), "body");
    EXPECT_STREQ(head->getName(), "head");
    EXPECT_FLOAT_EQ(body->getSpeed(), 2.0f);
    ASSERT_EQ(body->getModeCount(), 3u) << "default is skipped, Default is a symbol, _7 is 7";
    EXPECT_EQ(body->getMode(0), symbol("walking"));
    EXPECT_EQ(body->getMode(1), symbol("Default"));
    EXPECT_EQ(body->getMode(2), 7u);
    ASSERT_EQ(body->getFailureCount(), 1u);
    EXPECT_EQ(body->getFailure(0), symbol("stunned"));

    ZUtils::Ptr<IndexNode> all;
    body->getBinding(all.put());
    // The nodes are compared by address: every CCompleteIndexNode must give the one shared node
    // for this to hold.
    EXPECT_EQ(all.get(), CCompleteIndexNode().get());
    ZUtils::Ptr<IndexNode> headBinding;
    head->getBinding(headBinding.put());
    ZUtils::Ptr<OperatorIndexNode> plus;
    ASSERT_EQ(plus.query(headBinding.get()), ZUtils::kSuccess) << "[neck] + (jaw - eyes)";
    EXPECT_EQ(plus->getOperator(), OperatorIndexNode::kPlus);
    // The operators group to the right, so eyes is taken away from jaw only. Grouping from the
    // left would subtract it from neck as well.
    ZUtils::Ptr<IndexNode> left, right;
    plus->getOperand(0, left.put());
    plus->getOperand(1, right.put());
    ZUtils::Ptr<MarkupIndexNode> neck;
    ASSERT_EQ(neck.query(left.get()), ZUtils::kSuccess);
    EXPECT_STREQ(neck->getName(), "neck");
    EXPECT_EQ(neck->getFlags(), MarkupIndexNode::kBracketed);
    ZUtils::Ptr<OperatorIndexNode> minus;
    ASSERT_EQ(minus.query(right.get()), ZUtils::kSuccess);
    EXPECT_EQ(minus->getOperator(), OperatorIndexNode::kMinus);

    ASSERT_EQ(body->getStateCount(), 2u);
    auto idle = stateAt(body.get(), 0);
    auto walk = stateAt(body.get(), 1);
    ZUtils::Ptr<State> start, base;
    body->getStartState(start.put());
    walk->getBase(base.put());
    // The start state is named before its block in the text, so the name has to be looked up after
    // the layer's states are known.
    EXPECT_EQ(start.get(), idle.get());
    EXPECT_EQ(base.get(), idle.get());

    auto idleActions = items<PlayAction>(idle.get(), &State::getActions);
    ASSERT_EQ(idleActions.size(), 1u);
    EXPECT_EQ(idleActions[0]->getAnimation(), symbol("idleLoop"));
    // A sequence element without a factor plays at speed 1. The layer's own speed of 2 is kept
    // apart and not multiplied in.
    EXPECT_FLOAT_EQ(idleActions[0]->getSpeed(), 1.0f);

    // Groups in ascending event order: default (0) first; its two events share actions.
    auto transitions = items<Transition>(idle.get(), &State::getTransitions);
    // Three lines give four transitions, because the line with default and poke makes one for each
    // of its events.
    ASSERT_EQ(transitions.size(), 4u);
    std::map<uint32_t, ZUtils::Ptr<Transition>> byEvent;
    for (const auto& t : transitions)
        byEvent[t->getEvent()] = t;
    // Only the default event has a known place, the first. The others are sorted by symbol number,
    // which the test does not assume, so they are looked up by event instead.
    EXPECT_EQ(transitions[0]->getEvent(), kDefaultEvent);
    auto fidget = byEvent.at(kDefaultEvent);
    auto poke = byEvent.at(symbol("poke"));
    EXPECT_FLOAT_EQ(fidget->getWeight(), 2.0f);
    // Starting at -1 keeps a time that was really written as 0 apart from one that was never
    // written.
    float time = -1.0f;
    EXPECT_EQ(fidget->getTime(&time), 1) << "$: no time";
    auto fidgetActions = items<Action>(fidget.get(), &Transition::getActions);
    auto pokeActions = items<Action>(poke.get(), &Transition::getActions);
    ASSERT_EQ(fidgetActions.size(), 2u);
    EXPECT_EQ(fidgetActions[0].get(), pokeActions[0].get()) << "one line, one set of actions";
    ZUtils::Ptr<PlayAction> play;
    // fidget names no state of the layer and so becomes an animation to play, while idle in the
    // same target becomes a change of state.
    EXPECT_EQ(play.query(fidgetActions[0].get()), ZUtils::kSuccess);
    ZUtils::Ptr<TransitionAction> backToIdle;
    ASSERT_EQ(backToIdle.query(fidgetActions[1].get()), ZUtils::kSuccess) << "a state's name in a target";
    ZUtils::Ptr<State> target;
    backToIdle->getState(target.put());
    EXPECT_EQ(target.get(), idle.get());
    EXPECT_TRUE(byEvent.at(symbol("stunned"))->isFail());
    auto walking = byEvent.at(symbol("walking"));
    EXPECT_EQ(walking->getTime(&time), ZUtils::kSuccess);
    // This target has neither a time nor a dollar sign and gets time 0, unlike the line with $,
    // which reports that it has none.
    EXPECT_FLOAT_EQ(time, 0.0f);

    auto walkActions = items<Action>(walk.get(), &State::getActions);
    // walk extends idle, yet the list holds just the five elements of its own sequence. What it
    // takes from idle is reached through getBase.
    ASSERT_EQ(walkActions.size(), 5u);
    ZUtils::Ptr<PlayAction> walkLoop;
    ASSERT_EQ(walkLoop.query(walkActions[0].get()), ZUtils::kSuccess);
    EXPECT_FLOAT_EQ(walkLoop->getSpeed(), 0.5f);
    ZUtils::Ptr<EventAction> footstep;
    ASSERT_EQ(footstep.query(walkActions[1].get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZMessage::Message> message;
    footstep->getMessage(message.put());
    ASSERT_TRUE(message);
    EXPECT_EQ(message->getType(), symbol("footstep"));
    EXPECT_EQ(message->getInterfaceId(), kAnimationEventInterface);
    ZUtils::Ptr<BranchAction> branch;
    ASSERT_EQ(branch.query(walkActions[2].get()), ZUtils::kSuccess);
    ZUtils::Ptr<Layer> branchLayer;
    ZUtils::Ptr<State> branchState;
    branch->getLayer(branchLayer.put());
    branch->getState(branchState.put());
    EXPECT_EQ(branchLayer.get(), head.get()) << "a machine block later in the text";
    // look is searched among the states of head, the machine named in the branch, and not in the
    // layer that contains the branch.
    EXPECT_EQ(branchState.get(), stateAt(head.get(), 0).get());
    EXPECT_FLOAT_EQ(branch->getBlendTime(), 0.25f);
    ZUtils::Ptr<ModeAction> mode;
    ASSERT_EQ(mode.query(walkActions[3].get()), ZUtils::kSuccess);
    // The text says transition(default), and the resulting action carries the default event as its
    // mode.
    EXPECT_EQ(mode->getMode(), kDefaultEvent);
    ZUtils::Ptr<MergeAction> merge;
    EXPECT_EQ(merge.query(walkActions[4].get()), ZUtils::kSuccess);
}

TEST(ZAMMachine, MessagesAboutNamesAndStates)
{
    // Each error is a message with its line, counted from 1, or 0 when it concerns the whole text.
    // The layer count shows how much was built in spite of the message.
    struct Case {
        const char* text;
        std::vector<std::pair<std::string, uint32_t>> errors;
        uint32_t layers;
    };
    // Duplicates are reported but kept, so the row with machines a, a and b has three layers. A
    // base state must stand earlier in the text, unlike a branch's machine. changeState looks only
    // in its own machine, so a state of another one is not found. An unknown start state gives no
    // message at all.
    const std::vector<Case> cases = {
        {"", {{"no machine defined in the file", 0}}, 0},
        {"/* only\n a comment */", {{"no machine defined in the file", 0}}, 0},
        {"machine a {}\nmachine a {} machine b {}", {{"multiple machine definition with the same name a", 2}}, 3},
        {"machine {\n state { sequence = event(x) } }", {{"cannot guess a name for the state", 2}}, 1},
        {"machine { state s {}\n state s {} }", {{"multiple state definition with the same name s", 2}}, 1},
        {"machine {\n state b extends a {} state a {} }", {{"cannot find state a", 2}}, 1},
        {"machine { state s {\n sequence = \"\" } }", {{"cannot find animation", 2}}, 1},
        {"machine { state s { sequence =\n changeState(other) } }\nmachine { state other {} }",
         {{"cannot find animation other", 2}},
         2},
        {"machine { state s { sequence =\n branch(elsewhere) } }", {{"cannot find machine elsewhere", 2}}, 1},
        {"machine m { state s { sequence =\n branch(m, 0, nowhere) } }", {{"cannot find state nowhere", 2}}, 1},
        {"machine { start = missing state s {} }", {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CMachine machine;
        auto messages = ZUtils::make<ZAMMessages>();
        // All these texts parse, so reading succeeds even when names cannot be resolved. A caller
        // has to look at the messages to learn of such problems.
        EXPECT_EQ(readZAM(machine.get(), c.text, messages.get()), ZUtils::kSuccess);
        EXPECT_EQ(messages->errors, c.errors);
        uint32_t count = 0;
        machine->getLayers(&count, nullptr);
        EXPECT_EQ(count, c.layers);
    }
}

TEST(ZAMMachine, ElementsThatFailAreLeftOutAndBuildingGoesOn)
{
    CMachine machine;
    auto messages = ZUtils::make<ZAMMessages>();
    // The unknown state appears twice, in the middle of a sequence and as the only element of a
    // transition, so leaving it out is tested both with and without neighbours.
    ASSERT_EQ(readZAM(machine.get(),
                      "machine m { start = s\n"
                      "  state s { sequence = a + changeState(nowhere) + s\n"
                      "    transitions { go: 2 + changeState(nowhere) } }\n"
                      "  state t extends s {} }",
                      messages.get()),
              ZUtils::kSuccess);
    auto layer = layerAt(machine.get(), 0);
    auto s = stateAt(layer.get(), 0);
    auto actions = items<PlayAction>(s.get(), &State::getActions);
    ASSERT_EQ(actions.size(), 2u) << "a state's own sequence plays s, though a state has that name";
    // items leaves an entry empty when the action is not a PlayAction, so this shows that the last
    // element plays s and does not change to the state s.
    EXPECT_TRUE(actions[0] && actions[1]);
    auto transitions = items<Transition>(s.get(), &State::getTransitions);
    // The transition stays although its only element failed, and the 2 written as its time is
    // dropped with that element.
    ASSERT_EQ(transitions.size(), 1u);
    float time = -1.0f;
    EXPECT_EQ(transitions[0]->getTime(&time), 1) << "a target whose elements all fail gets no time";
    ZUtils::Ptr<State> base;
    stateAt(layer.get(), 1)->getBase(base.put());
    // State t comes after the elements that failed, so finding its base shows that building went
    // on to the end of the text.
    EXPECT_EQ(base.get(), s.get());
    ZUtils::Ptr<State> start;
    layer->getStartState(start.put());
    EXPECT_EQ(start.get(), s.get());
}

TEST(ZAMMachine, ATextThatDoesNotParseLeavesNoLayers)
{
    CMachine machine;
    // The machine is given a layer first, so that the later count of 0 shows that the failed read
    // emptied it. Messages are optional, and null is passed here.
    ASSERT_EQ(readZAM(machine.get(), "machine a { state s {} }", nullptr), ZUtils::kSuccess);
    auto messages = ZUtils::make<ZAMMessages>();
    EXPECT_EQ(readZAM(machine.get(), "machine a {\n  state s { sequence = walk+1 }\n}", messages.get()),
              ZUtils::kFailure);
    ASSERT_EQ(messages->errors.size(), 1u);
    EXPECT_EQ(messages->errors[0].first, "unrecognized state statement");
    // The 7 is a value no correct answer has, so a getLayers that failed to write the count would
    // be noticed.
    uint32_t count = 7;
    machine->getLayers(&count, nullptr);
    EXPECT_EQ(count, 0u);
    // The string never ends, so this text fails too, and with null for the messages the result
    // code is the only report.
    EXPECT_EQ(readZAM(machine.get(), "machine a { \"open", nullptr), ZUtils::kFailure) << "an unterminated string";
}
