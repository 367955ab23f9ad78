// The parts of an animation state machine: states with the actions they run when
// entered, and transitions filed by event symbol with weights for a random choice.
#pragma once

#include <stdint.h>

#include "zutils/Ptr.h"
#include "zutils/Unknown.h"

namespace ZAnimation {

class LayerExecution;

// One step of a state's sequence or of a transition's action list; each action class
// answers an interface of its own derived from this one.
class Action : public ZUtils::Unknown {
public:
    Z_INTERFACE_WITHOUT_ID(Action, ZUtils::Unknown);

    virtual ZUtils::Result execute(LayerExecution* layer) = 0;
};

// The default event of a transition (written "default" in ZAM text).
inline constexpr uint32_t kDefaultEvent = 0;

// Count-and-array operations below: no array stores the count in *count; an array and
// a count copy at most *count items (each with a reference); an array alone copies all;
// neither raises kInvalidData.
class Transition : public ZUtils::Unknown {
public:
    Z_INTERFACE(Transition, ZUtils::Unknown, "{77A7E730-9780-11D8-9DDC-02004C4F4F50}");

    virtual uint32_t getEvent() = 0;
    virtual ZUtils::Result setEvent(uint32_t event) = 0;
    virtual ZUtils::Result getActions(uint32_t* count, Action* actions[]) = 0;
    virtual ZUtils::Result setActions(uint32_t count, Action* const actions[]) = 0;
    virtual float getWeight() = 0;
    virtual ZUtils::Result setWeight(float weight) = 0;
    // 1 (and *time untouched) when no time is set.
    virtual ZUtils::Result getTime(float* time) = 0;
    // Null clears the time.
    virtual ZUtils::Result setTime(const float* time) = 0;
    virtual bool isFail() = 0;
    virtual ZUtils::Result setFail(bool fail) = 0;
};

class State : public ZUtils::Unknown {
public:
    Z_INTERFACE(State, ZUtils::Unknown, "{FAF37770-9780-11D8-9DDC-02004C4F4F50}");

    virtual const char* getName() = 0;
    virtual ZUtils::Result setName(const char* name) = 0;
    virtual ZUtils::Result getActions(uint32_t* count, Action* actions[]) = 0;
    virtual ZUtils::Result setActions(uint32_t count, Action* const actions[]) = 0;
    // All transitions: events in ascending order, each event's in its group order.
    virtual ZUtils::Result getTransitions(uint32_t* count, Transition* transitions[]) = 0;
    // Files the transition under its current event with its current weight.
    virtual ZUtils::Result addTransition(Transition* transition) = 0;
    virtual ZUtils::Result removeTransition(Transition* transition) = 0;
    virtual ZUtils::Result removeTransitions(uint32_t event) = 0;
    virtual ZUtils::Result getBase(State** out) = 0;
    // The base is not held (the layer holds both states).
    virtual ZUtils::Result setBase(State* base) = 0;
    // One transition of the event, chosen by weight; kFailure when it has none.
    virtual ZUtils::Result pickTransition(uint32_t event, Transition** out) = 0;
};

class CState : public ZUtils::Ptr<State> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{028B2DF0-9781-11D8-9DDC-02004C4F4F50}");
    CState() : Ptr(kCLSID) {}
};

class CTransition : public ZUtils::Ptr<Transition> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{9539FE10-9780-11D8-9DDC-02004C4F4F50}");
    CTransition() : Ptr(kCLSID) {}
};

} // namespace ZAnimation
