// The actions of animation state machines: the steps of a state's sequence and of a
// transition's action list. A layer execution runs each through Action::execute.
#pragma once

#include <stdint.h>

#include "zanimation/Machine.h"
#include "zmessage/Message.h"

namespace ZAnimation {

// The interface id of the event messages that ZAM "event(...)" elements send; the
// message's type is the event's symbol.
inline constexpr ZUtils::UUID kAnimationEventInterface =
    ZUtils::UUID::literal("{563DF4C0-A5C0-11D8-9DDC-02004C4F4F50}");

// Plays the animation filed under a symbol in the execution's animation set.
class PlayAction : public Action {
public:
    Z_INTERFACE(PlayAction, Action, "{18760370-977F-11D8-9DDC-02004C4F4F50}");

    virtual uint32_t getAnimation() = 0;
    virtual ZUtils::Result setAnimation(uint32_t name) = 0;
    virtual float getSpeed() = 0;
    virtual ZUtils::Result setSpeed(float speed) = 0;
};

// Changes the layer to a state of its own (null stops the layer).
class TransitionAction : public Action {
public:
    Z_INTERFACE(TransitionAction, Action, "{44449080-977F-11D8-9DDC-02004C4F4F50}");

    virtual ZUtils::Result getState(State** out) = 0;
    // Not held: the state belongs to its layer.
    virtual ZUtils::Result setState(State* state) = 0;
};

// Sends its message with the machine execution as source.
class EventAction : public Action {
public:
    Z_INTERFACE(EventAction, Action, "{68830B00-977F-11D8-9DDC-02004C4F4F50}");

    virtual ZUtils::Result getMessage(ZMessage::Message** out) = 0;
    virtual ZUtils::Result setMessage(ZMessage::Message* message) = 0;
};

// Changes the mode of the whole machine execution.
class ModeAction : public Action {
public:
    Z_INTERFACE(ModeAction, Action, "{83F08D90-977F-11D8-9DDC-02004C4F4F50}");

    virtual uint32_t getMode() = 0;
    virtual ZUtils::Result setMode(uint32_t mode) = 0;
};

// Starts another (idle) layer of the machine, in a given state or its start state.
class BranchAction : public Action {
public:
    Z_INTERFACE(BranchAction, Action, "{F55A0010-977F-11D8-9DDC-02004C4F4F50}");

    // The layer and the state are not held (the machine holds them).
    virtual ZUtils::Result setLayer(Layer* layer) = 0;
    virtual ZUtils::Result getLayer(Layer** out) = 0;
    virtual float getBlendTime() = 0;
    virtual ZUtils::Result setBlendTime(float seconds) = 0;
    virtual ZUtils::Result getState(State** out) = 0;
    virtual ZUtils::Result setState(State* state) = 0;
};

// Stops its own layer after the current action.
class MergeAction : public Action {
public:
    Z_INTERFACE(MergeAction, Action, "{1BF28A70-9780-11D8-9DDC-02004C4F4F50}");

    // A number kept for the tools; running the machine does not use it.
    virtual float getValue() = 0;
    virtual ZUtils::Result setValue(float value) = 0;
};

class CPlayAction : public ZUtils::Ptr<PlayAction> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{2BD19080-977F-11D8-9DDC-02004C4F4F50}");
    CPlayAction() : Ptr(kCLSID) {}
};

class CTransitionAction : public ZUtils::Ptr<TransitionAction> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{51942CA0-977F-11D8-9DDC-02004C4F4F50}");
    CTransitionAction() : Ptr(kCLSID) {}
};

class CEventAction : public ZUtils::Ptr<EventAction> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{728727A0-977F-11D8-9DDC-02004C4F4F50}");
    CEventAction() : Ptr(kCLSID) {}
};

class CModeAction : public ZUtils::Ptr<ModeAction> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{8C6BF300-977F-11D8-9DDC-02004C4F4F50}");
    CModeAction() : Ptr(kCLSID) {}
};

class CBranchAction : public ZUtils::Ptr<BranchAction> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{02805A20-9780-11D8-9DDC-02004C4F4F50}");
    CBranchAction() : Ptr(kCLSID) {}
};

class CMergeAction : public ZUtils::Ptr<MergeAction> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{2BD4C060-9780-11D8-9DDC-02004C4F4F50}");
    CMergeAction() : Ptr(kCLSID) {}
};

} // namespace ZAnimation
