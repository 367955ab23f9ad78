// Event-driven state machines: a machine holds states under 32-bit identifiers and a
// table of transitions (from state, event) -> state, is advanced once a frame with the
// elapsed time, and tells each state when it is entered, updated and left. A machine
// is itself a state, so machines nest.
//
// Results: kWorkNotFinished (0x40002) keeps a state running; anything else ends it (0
// or a positive code for an orderly end, a negative code for a failure).
//
// Identifier 0 is the any-state entry: transitions registered from state 0 apply in
// every state that has no own transition for the event; a target of 0 means "no
// transition".
#pragma once

#include <stdint.h>

#include "zutils/Unknown.h"

namespace HV {

class StateMachine;

// What a member-function state is being asked to do.
enum StateMode : uint32_t {
    StateModeEnter = 0,
    StateModeUpdate = 1,
    StateModeExit = 2,
};

class State : public ZUtils::Unknown {
public:
    Z_INTERFACE(State, ZUtils::Unknown, "{A4676D00-FA54-11DB-9900-0019D1030FFD}");

    // `machine` is the machine running the state, null for a top-level machine driven
    // by its owner.
    virtual ZUtils::Result enter(StateMachine* machine) = 0;
    // `elapsed` in seconds.
    virtual ZUtils::Result update(StateMachine* machine, float elapsed) = 0;
    // `result` is the result with which the state is being left.
    virtual ZUtils::Result exit(StateMachine* machine, ZUtils::Result result) = 0;
};

class StateMachine : public State {
public:
    Z_INTERFACE(StateMachine, State, "{A4676D01-FA54-11DB-9900-0019D1030FFD}");

    // kFailure when `id` already has a state (the first one stays).
    virtual ZUtils::Result addState(uint32_t id, State* state) = 0;
    // kFailure when `id` has no state; `out` (may be null) receives it with a reference.
    virtual ZUtils::Result getState(uint32_t id, State** out) = 0;
    // A second call for the same `from` and `event` replaces the target.
    virtual ZUtils::Result addTransition(uint32_t from, uint32_t event, uint32_t to) = 0;
    // The target of `event` in `from`, else its target under state 0, else 0.
    virtual uint32_t getTransition(uint32_t from, uint32_t event) = 0;
    virtual uint32_t getCurrentState() = 0;
    // Seconds since the current state was entered.
    virtual float getStateTime() = 0;
    // kFailure without a transition; else setState's answer.
    virtual ZUtils::Result postEvent(uint32_t event) = 0;
    // kWorkNotFinished when accepted (carried out by the next update), kFailure when
    // `id` has no state.
    virtual ZUtils::Result setState(uint32_t id) = 0;
};

} // namespace HV
