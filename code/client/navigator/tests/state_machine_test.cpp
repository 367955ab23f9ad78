// The state machine framework: the transition table, how requests are carried out by
// the next update, and how member-function states forward their calls.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "MemberState.h"
#include "StateMachineBase.h"
#include "zutils/Implement.h"

namespace {

using HV::StateMode;
using ZUtils::kFailure;
using ZUtils::kSuccess;
using ZUtils::kWorkNotFinished;

// Owner's constructor registers kA, kB and kC, while kUnknown stays without a state unless a test
// adds one. Some tests also use these numbers as event codes, which the table keeps apart from
// state identifiers.
constexpr uint32_t kA = 0x1000006;
constexpr uint32_t kB = 0x1000007;
constexpr uint32_t kC = 0x1000008;
constexpr uint32_t kUnknown = 0x10000FF;

const char* modeName(StateMode mode)
{
    return mode == HV::StateModeEnter ? "enter" : mode == HV::StateModeUpdate ? "update" : "exit";
}

// An owner with three states: A and B take the elapsed time, C does not. Every call
// is logged; each (state, mode) may have a scripted answer and an action run first.
class Owner final : public HV::StateMachineBaseExt<ZUtils::Implement<HV::StateMachine>> {
public:
    // Passes itself both as the machine and as the object whose members are called. The checks are
    // EXPECT because gtest's ASSERT macros return from the function, which a constructor does not
    // allow.
    Owner()
    {
        EXPECT_EQ(HV::addMemberState(this, kA, this, &Owner::stateA), kSuccess);
        EXPECT_EQ(HV::addMemberState(this, kB, this, &Owner::stateB), kSuccess);
        EXPECT_EQ(HV::addMemberState(this, kC, this, &Owner::stateC), kSuccess);
    }

    unsigned int stateA(StateMode mode, float elapsed) { return run("A", mode, elapsed); }
    unsigned int stateB(StateMode mode, float elapsed) { return run("B", mode, elapsed); }
    unsigned int stateC(StateMode mode) { return run("C", mode, -1.0f); }

    // An answer stays in force for every later call of that state and mode, and a second one for
    // the same pair replaces it.
    void answer(const std::string& state, StateMode mode, ZUtils::Result result) { answers[{state, mode}] = result; }
    void onCall(const std::string& state, StateMode mode, std::function<void()> action)
    {
        actions[{state, mode}] = std::move(action);
    }
    // Starts the machine in `id` and carries the request out.
    void start(uint32_t id)
    {
        // setState only records the request, so the update is what enters the state. Its elapsed
        // time of 0 leaves the state time at 0. Only log is cleared afterwards: elapsedSeen and
        // stateTimeSeen still hold the entries of this first enter and update.
        enter(nullptr);
        EXPECT_EQ(setState(id), kWorkNotFinished);
        EXPECT_EQ(update(nullptr, 0.0f), kWorkNotFinished);
        log.clear();
    }

    std::vector<std::string> log;
    std::vector<float> elapsedSeen;
    std::vector<float> stateTimeSeen;

private:
    // Logs the call and both times before running the action, so whatever the action triggers is
    // logged after its cause and cannot alter the time recorded here. The answer is looked up
    // last, so an action may script the answer to its own call. Without a script the state answers
    // kWorkNotFinished and keeps running.
    unsigned int run(const std::string& state, StateMode mode, float elapsed)
    {
        log.push_back(state + " " + modeName(mode));
        elapsedSeen.push_back(elapsed);
        stateTimeSeen.push_back(getStateTime());
        // find rather than operator[], which would insert an empty std::function, and calling that
        // throws.
        auto action = actions.find({state, mode});
        if (action != actions.end())
            action->second();
        auto scripted = answers.find({state, mode});
        return static_cast<unsigned int>(scripted == answers.end() ? kWorkNotFinished : scripted->second);
    }

    std::map<std::pair<std::string, StateMode>, ZUtils::Result> answers;
    std::map<std::pair<std::string, StateMode>, std::function<void()>> actions;
};

using Log = std::vector<std::string>;

TEST(StateMachine, NewMachineHasOnlyTheAnyStateEntryWithoutTransitions)
{
    ZUtils::Ptr<Owner> owner = ZUtils::make<Owner>();
    EXPECT_EQ(owner->getState(0, nullptr), kFailure) << "the any-state entry holds no state";
    // Covers the any-state entry, a registered state and an identifier without an entry; a target
    // of 0 means no transition.
    for (uint32_t from : {0u, kA, kUnknown})
        for (uint32_t event : {0u, kA, kB})
            EXPECT_EQ(owner->getTransition(from, event), 0u) << from << " " << event;
}

TEST(StateMachine, TransitionTable)
{
    ZUtils::Ptr<Owner> owner = ZUtils::make<Owner>();
    owner->addTransition(0, 0x100, kA);        // from every state
    owner->addTransition(0, 0x101, kB);        // from every state, overridden by B
    owner->addTransition(kB, 0x101, kC);       // B's own transition wins
    owner->addTransition(kA, 0x102, kB);       // replaced by the next line
    owner->addTransition(kA, 0x102, kC);       // the second target is used
    owner->addTransition(kUnknown, 0x103, kA); // an entry without a state

    struct Case {
        uint32_t from, event, to;
    };
    // A state's own transition is tried first, then the any-state entry: 0x101 leads from B to C,
    // but from A and C to B. kUnknown has an entry of its own for 0x103 and still falls back to
    // the any-state target for 0x100. A's 0x102 is not visible from B, which gives 0.
    const Case cases[] = {
        {kA, 0x100, kA}, {kB, 0x100, kA}, {kUnknown, 0x100, kA}, {kA, 0x101, kB}, {kB, 0x101, kC}, {kC, 0x101, kB},
        {kA, 0x102, kC}, {kB, 0x102, 0},  {kUnknown, 0x103, kA}, {kA, 0x103, 0},  {0, 0x100, kA},  {kC, 0x999, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(owner->getTransition(c.from, c.event), c.to) << std::hex << c.from << " " << c.event;

    EXPECT_EQ(owner->getState(kUnknown, nullptr), kFailure) << "addTransition made an entry without a state";
}

TEST(StateMachine, AddStateKeepsTheFirstAndFillsEntriesMadeByTransitions)
{
    ZUtils::Ptr<Owner> owner = ZUtils::make<Owner>();
    ZUtils::Ptr<HV::State> first;
    // ASSERT, because two failed lookups would leave two null pointers that compare equal below.
    ASSERT_EQ(owner->getState(kA, first.put()), kSuccess);
    EXPECT_EQ(HV::addMemberState(owner.get(), kA, owner.get(), &Owner::stateB), kFailure);
    ZUtils::Ptr<HV::State> still;
    ASSERT_EQ(owner->getState(kA, still.put()), kSuccess);
    EXPECT_EQ(still.get(), first.get());

    // The transition creates the entry before any state exists for it, so the following
    // addMemberState fills that entry instead of being refused as a duplicate.
    owner->addTransition(kUnknown, 0x100, kA);
    EXPECT_EQ(HV::addMemberState(owner.get(), kUnknown, owner.get(), &Owner::stateB), kSuccess);
    EXPECT_EQ(owner->getTransition(kUnknown, 0x100), kA) << "the entry keeps its transitions";
    EXPECT_EQ(HV::addMemberState(owner.get(), 0, owner.get(), &Owner::stateC), kSuccess)
        << "the any-state entry takes a state too";
}

TEST(StateMachine, RequestsAreCarriedOutByTheNextUpdate)
{
    ZUtils::Ptr<Owner> owner = ZUtils::make<Owner>();
    owner->addTransition(kB, 0x100, kC);
    owner->start(kC);
    EXPECT_EQ(owner->update(nullptr, 0.5f), kWorkNotFinished);
    // start already cleared the log, but the update above added "C update".
    owner->log.clear();

    // Two requests before an update: the old state is exited once, A is never seen.
    EXPECT_EQ(owner->setState(kA), kWorkNotFinished);
    EXPECT_EQ(owner->setState(kB), kWorkNotFinished);
    // The current state changes with the request, although B is not entered until the next update.
    EXPECT_EQ(owner->getCurrentState(), kB);
    EXPECT_FLOAT_EQ(owner->getStateTime(), 0.5f) << "still the time of the state before";
    EXPECT_EQ(owner->getTransition(owner->getCurrentState(), 0x100), kC) << "events look in B's transitions";
    EXPECT_TRUE(owner->log.empty()) << "nothing is called before the update";

    EXPECT_EQ(owner->update(nullptr, 0.25f), kWorkNotFinished);
    EXPECT_EQ(owner->log, (Log{"C exit", "B enter", "B update"}));
    // The update that enters a state does not add its elapsed time to the state time: B was handed
    // 0.25, yet the time still reads 0.
    EXPECT_FLOAT_EQ(owner->getStateTime(), 0.0f) << "reset when B was entered";
    EXPECT_FLOAT_EQ(owner->elapsedSeen.back(), 0.25f) << "the first update gets the full elapsed time";
}

TEST(StateMachine, SetStateOfAnUnknownIdentifierLeavesNoCurrentStateButExitsTheOldOne)
{
    ZUtils::Ptr<Owner> owner = ZUtils::make<Owner>();
    owner->start(kA);
    // The call fails, but A has already stopped being the current state. The next update therefore
    // only exits A and enters nothing.
    EXPECT_EQ(owner->setState(kUnknown), kFailure);
    EXPECT_EQ(owner->getCurrentState(), 0u);
    owner->update(nullptr, 0.1f);
    EXPECT_EQ(owner->log, (Log{"A exit"}));
}

TEST(StateMachine, LastEventFollowsPostEventAndSetState)
{
    ZUtils::Ptr<Owner> owner = ZUtils::make<Owner>();
    owner->addTransition(kA, 0x200, kB);
    owner->start(kA);

    EXPECT_EQ(owner->postEvent(0x200), kWorkNotFinished);
    EXPECT_EQ(owner->getLastEvent(), 0x200u);
    // The accepted event made B current without an update, so this one is looked up from B, which
    // has no transitions and no any-state entry to fall back on.
    EXPECT_EQ(owner->postEvent(0x999), kFailure) << "no transition from B";
    EXPECT_EQ(owner->getLastEvent(), 0x200u) << "a refused event changes nothing";
    EXPECT_EQ(owner->getCurrentState(), kB);
    // A direct request comes from no event, so it resets the last event to 0.
    EXPECT_EQ(owner->setState(kC), kWorkNotFinished);
    EXPECT_EQ(owner->getLastEvent(), 0u);
}

TEST(StateMachine, SelfTransitionExitsAndReentersWithTheTimeReset)
{
    ZUtils::Ptr<Owner> owner = ZUtils::make<Owner>();
    owner->addTransition(0, kA, kA);
    owner->start(kA);
    // Brings the state time to 1, since after start it is 0 and the reset checked below would show
    // nothing.
    owner->update(nullptr, 1.0f);
    owner->log.clear();
    owner->stateTimeSeen.clear();

    EXPECT_EQ(owner->postEvent(kA), kWorkNotFinished);
    owner->update(nullptr, 0.5f);
    EXPECT_EQ(owner->log, (Log{"A exit", "A enter", "A update"}));
    EXPECT_FLOAT_EQ(owner->stateTimeSeen.back(), 0.0f);
}

TEST(StateMachine, StateEndsTheMachine)
{
    struct Case {
        const char* name;
        ZUtils::Result updateAnswer;
        ZUtils::Result exitAnswer;
        ZUtils::Result machineAnswer;
    };
    const Case cases[] = {
        {"orderly end, exit keeps it", kSuccess, kWorkNotFinished, kSuccess},
        {"failure, exit keeps it", kFailure, kWorkNotFinished, kFailure},
        {"exit answers its own code", kSuccess, ZUtils::kInvalidData, ZUtils::kInvalidData},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZUtils::Ptr<Owner> owner = ZUtils::make<Owner>();
        // The answers are scripted only after start; otherwise start's own update would already
        // end the machine.
        owner->start(kA);
        owner->answer("A", HV::StateModeUpdate, c.updateAnswer);
        owner->answer("A", HV::StateModeExit, c.exitAnswer);
        // An exit that answers kWorkNotFinished leaves the update's result standing, while any
        // other answer seen here replaces it: kSuccess from the update and kInvalidData from the
        // exit give kInvalidData.
        EXPECT_EQ(owner->update(nullptr, 0.1f), c.machineAnswer);
        EXPECT_EQ(owner->log, (Log{"A update", "A exit"}));
        EXPECT_EQ(owner->getCurrentState(), 0u);
    }
}

TEST(StateMachine, FailingEnterIsNeitherUpdatedNorExited)
{
    ZUtils::Ptr<Owner> owner = ZUtils::make<Owner>();
    owner->start(kA);
    owner->answer("B", HV::StateModeEnter, kFailure);
    owner->setState(kB);
    // A is exited before B's enter fails, so no state is left running. That is why the second
    // update below logs nothing.
    EXPECT_EQ(owner->update(nullptr, 0.1f), kFailure);
    EXPECT_EQ(owner->log, (Log{"A exit", "B enter"}));
    owner->log.clear();
    owner->update(nullptr, 0.1f);
    EXPECT_TRUE(owner->log.empty());
}

TEST(StateMachine, RequestsMadeInsideAnUpdateAreFollowedInTheSameCall)
{
    // From update: A asks for B, B's enter asks for C; C is updated before it is
    // entered (B's request came from its enter), then B is left and C entered.
    ZUtils::Ptr<Owner> owner = ZUtils::make<Owner>();
    owner->start(kA);
    // The actions are stored inside the owner, so capturing a ZUtils::Ptr would make the owner
    // hold a reference to itself and never be released.
    Owner* raw = owner.get();
    owner->onCall("A", HV::StateModeUpdate, [raw] { raw->setState(kB); });
    owner->onCall("B", HV::StateModeEnter, [raw] { raw->setState(kC); });
    EXPECT_EQ(owner->update(nullptr, 0.1f), kWorkNotFinished);
    // B is entered and exited but never updated, because its enter had already replaced it as the
    // current state.
    EXPECT_EQ(owner->log, (Log{"A update", "A exit", "B enter", "C update", "B exit", "C enter", "C update"}));
    EXPECT_EQ(owner->getCurrentState(), kC);
}

TEST(StateMachine, MemberFormsReceiveTheirTimes)
{
    ZUtils::Ptr<Owner> owner = ZUtils::make<Owner>();
    // Does by hand what start does, because start's extra update would add entries to elapsedSeen,
    // which is compared whole below.
    owner->enter(nullptr);
    owner->setState(kA);
    owner->update(nullptr, 0.75f);
    owner->setState(kC);
    owner->update(nullptr, 0.5f);
    EXPECT_EQ(owner->log, (Log{"A enter", "A update", "A exit", "C enter", "C update"}));
    // The plain form (C) is logged with -1: it is given no time.
    EXPECT_EQ(owner->elapsedSeen, (std::vector<float>{0.0f, 0.75f, 0.0f, -1.0f, -1.0f}));
}

TEST(StateMachine, MachineAsAStateAnswersItsInterfaces)
{
    ZUtils::Ptr<Owner> owner = ZUtils::make<Owner>();
    for (const ZUtils::UUID& id : {HV::StateMachine::kIID, HV::State::kIID, ZUtils::Unknown::kIID}) {
        ZUtils::Ptr<ZUtils::Unknown> answered;
        EXPECT_EQ(owner->queryInterface(id, answered.putVoid()), kSuccess);
    }
    // No state was ever entered here, so there is nothing to exit that could change the code.
    EXPECT_EQ(owner->exit(nullptr, ZUtils::kInvalidData), ZUtils::kInvalidData) << "exit returns what it is given";
}

} // namespace
