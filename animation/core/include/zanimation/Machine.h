// Animation state machines: an ordered list of layers, each with its states, a start
// state, a speed, a binding (the attribute slots it drives) and its modes and
// failures; states with the actions they run when entered, and transitions filed by
// event symbol with weights for a random choice. A machine is stored as ZAM text.
//
//     ZAnimation::CMachine machine;
//     machine->readZAM(text, reporter);             // layers built from the text
//     ZUtils::Ptr<ZAnimation::MachineExecution> running;
//     machine->createExecution(target, animations, running.put());
#pragma once

#include <stdint.h>

#include "zutils/Ptr.h"
#include "zutils/Unknown.h"

namespace ZIO {
class ReadStream;
class WriteStream;
} // namespace ZIO

namespace ZShell {
class AttributeProvider;
class ObjectSet;
} // namespace ZShell

namespace ZAnimation {

class IndexNode;
class LayerExecution;
class Machine;
class MachineExecution;
class ZAMReporter;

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

class Layer : public ZUtils::Unknown {
public:
    Z_INTERFACE(Layer, ZUtils::Unknown, "{1BA93550-D440-11D8-A5F1-0030BDF7D735}");

    virtual ZUtils::Result getMachine(Machine** out) = 0;
    virtual const char* getName() = 0;
    virtual ZUtils::Result setName(const char* name) = 0;
    // Indices below the counts.
    virtual uint32_t getModeCount() = 0;
    virtual uint32_t getMode(uint32_t index) = 0;
    virtual uint32_t getFailureCount() = 0;
    virtual uint32_t getFailure(uint32_t index) = 0;
    virtual uint32_t getStateCount() = 0;
    virtual ZUtils::Result getState(uint32_t index, State** out) = 0;
    // The binding or the start state with a reference, or null. 0.
    virtual ZUtils::Result getBinding(IndexNode** out) = 0;
    virtual ZUtils::Result setBinding(IndexNode* binding) = 0;
    virtual ZUtils::Result getStartState(State** out) = 0;
    virtual ZUtils::Result setStartState(State* state) = 0;
    virtual float getSpeed() = 0;
    virtual ZUtils::Result setSpeed(float speed) = 0;
    // Each state, mode and failure is held once.
    virtual ZUtils::Result addState(State* state) = 0;
    // Also clears the bases, change-of-state targets and branch states of this
    // layer's states that named the removed state.
    virtual ZUtils::Result removeState(State* state) = 0;
    virtual ZUtils::Result addMode(uint32_t mode) = 0;
    virtual ZUtils::Result removeMode(uint32_t mode) = 0;
    virtual ZUtils::Result addFailure(uint32_t failure) = 0;
    virtual ZUtils::Result removeFailure(uint32_t failure) = 0;
    // Takes the layer out of its machine.
    virtual ZUtils::Result remove() = 0;
};

class Machine : public ZUtils::Unknown {
public:
    Z_INTERFACE(Machine, ZUtils::Unknown, "{3A8C2AB0-D597-11D8-A5F1-0030BDF7D735}");

    // Count-and-array over the layers, in order.
    virtual ZUtils::Result getLayers(uint32_t* count, Layer* layers[]) = 0;
    // Appends a new layer; `out` may be null.
    virtual ZUtils::Result createLayer(Layer** out) = 0;
    // Replaces the layers with those of the ZAM text; the reporter (may be null) hears
    // the messages about the text. kFailure when the text does not parse.
    virtual ZUtils::Result readZAM(ZIO::ReadStream* text, ZAMReporter* reporter) = 0;
    virtual ZUtils::Result writeZAM(ZIO::WriteStream* text) = 0;
    // A new execution of the machine on the target with the named animations.
    virtual ZUtils::Result createExecution(ZShell::AttributeProvider* target, ZShell::ObjectSet* animations,
                                           MachineExecution** out) = 0;
};

class CMachine : public ZUtils::Ptr<Machine> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{362487F0-D5AF-11D8-A5F1-0030BDF7D735}");
    CMachine() : Ptr(kCLSID) {}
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
