// The six kinds of machine action. Actions keep no execution state: one action may run
// in several executions of its machine at once.
#pragma once

#include "zanimation/MachineActions.h"
#include "zutils/Implement.h"
#include "zutils/SetMember.h"

namespace ZAnimation {

// Plays an animation of the execution's set on the layer that runs the action.
class PlayActionImpl final : public ZUtils::Implement<PlayAction> {
public:
    ZUtils::Result execute(LayerExecution* layer) override;
    uint32_t getAnimation() override { return animation_; }
    ZUtils::Result setAnimation(uint32_t name) override;
    float getSpeed() override { return speed_; }
    ZUtils::Result setSpeed(float speed) override;

private:
    // Key into the execution's animation set, not a reference to an animation.
    uint32_t animation_ = 0;
    // Negative values play backwards.
    float speed_ = 0.0f;
};

class TransitionActionImpl final : public ZUtils::Implement<TransitionAction> {
public:
    ZUtils::Result execute(LayerExecution* layer) override;
    ZUtils::Result getState(State** out) override;
    ZUtils::Result setState(State* state) override;

private:
    // Not counted: the state must stay alive for as long as the action may run or be asked for it.
    State* state_ = nullptr;
};

class EventActionImpl final : public ZUtils::Implement<EventAction> {
public:
    ZUtils::Result execute(LayerExecution* layer) override;
    ZUtils::Result getMessage(ZMessage::Message** out) override;
    ZUtils::Result setMessage(ZMessage::Message* message) override { return ZUtils::setMember(message_, message); }

private:
    // Counted, unlike the state and layer pointers of the other actions, so the message lives as
    // long as the action needs it.
    ZUtils::Ptr<ZMessage::Message> message_;
};

class ModeActionImpl final : public ZUtils::Implement<ModeAction> {
public:
    ZUtils::Result execute(LayerExecution* layer) override;
    uint32_t getMode() override { return mode_; }
    ZUtils::Result setMode(uint32_t mode) override { return ZUtils::setMember(mode_, mode); }

private:
    uint32_t mode_ = 0;
};

// Starts another layer of the same machine while the current one carries on with its own list.
class BranchActionImpl final : public ZUtils::Implement<BranchAction> {
public:
    ZUtils::Result execute(LayerExecution* layer) override;
    ZUtils::Result setLayer(Layer* layer) override;
    ZUtils::Result getLayer(Layer** out) override;
    float getBlendTime() override { return blendTime_; }
    ZUtils::Result setBlendTime(float seconds) override;
    ZUtils::Result getState(State** out) override;
    ZUtils::Result setState(State* state) override;

private:
    // Not counted. Null makes execute() fail.
    Layer* layer_ = nullptr;
    float blendTime_ = 0.0f;
    // Not counted. Null is allowed and selects the layer's start state.
    State* state_ = nullptr;
};

// Counterpart of a branch: ends the layer that runs it.
class MergeActionImpl final : public ZUtils::Implement<MergeAction> {
public:
    ZUtils::Result execute(LayerExecution* layer) override;
    float getValue() override { return value_; }
    ZUtils::Result setValue(float value) override;

private:
    float value_ = 0.0f;
};

} // namespace ZAnimation
