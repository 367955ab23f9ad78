/*
 * Carries out the single steps of a machine's action lists. Each execute() is given the layer
 * execution that runs it and acts through that: directly for playing and changing state, or
 * through the owning machine execution for animations, modes, messages and other layers. Results
 * go back to the layer's loop, which goes on with its list even when an action fails.
 */
#include "MachineActionsImpl.h"
#include "OutArguments.h"

#include "zanimation/MachineExecution.h"
#include "zmessage/MessageManager.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace ZAnimation {

namespace {

// Gives null for a null layer, and also for one whose machine execution has already gone, so
// callers have to check.
ZUtils::Ptr<MachineExecution> executionOf(LayerExecution* layer)
{
    ZUtils::Ptr<MachineExecution> execution;
    if (layer)
        layer->getMachineExecution(execution.put());
    return execution;
}

} // namespace

ZUtils::Result PlayActionImpl::execute(LayerExecution* layer)
{
    ZUtils::Ptr<MachineExecution> execution = executionOf(layer);
    ZUtils::Ptr<ZShell::ObjectSet> animations;
    if (execution)
        execution->getAnimations(animations.put());
    if (!animations)
        return ZUtils::kFailure;
    ZUtils::Ptr<Animation> animation;
    // The animation is looked up by its number on each execution, so one action can play different
    // animations in executions with different sets.
    if (ZUtils::failed(animations->getObject(animation_, Animation::kIID, animation.putVoid())) || !animation)
        return ZUtils::kFailure;
    return layer->play(animation.get(), speed_);
}

ZUtils::Result PlayActionImpl::setAnimation(uint32_t name)
{
    animation_ = name;
    return ZUtils::kSuccess;
}

ZUtils::Result PlayActionImpl::setSpeed(float speed)
{
    speed_ = speed;
    return ZUtils::kSuccess;
}

ZUtils::Result TransitionActionImpl::execute(LayerExecution* layer)
{
    // The layer is in its loop at this point, so the change is recorded, the rest of the list
    // dropped and the state entered after this action returns.
    return layer->changeState(state_);
}
ZUtils::Result TransitionActionImpl::getState(State** out)
{
    return handOut(state_, out);
}

ZUtils::Result TransitionActionImpl::setState(State* state)
{
    state_ = state;
    return ZUtils::kSuccess;
}

ZUtils::Result EventActionImpl::execute(LayerExecution* layer)
{
    ZMessage::CMessageManager messages;
    // Without a message manager the event is dropped and still counts as success.
    if (!messages)
        return ZUtils::kSuccess;
    ZUtils::Ptr<MachineExecution> execution = executionOf(layer);
    messages->send(execution.get(), nullptr, message_.get());
    return ZUtils::kSuccess;
}

ZUtils::Result EventActionImpl::getMessage(ZMessage::Message** out)
{
    return handOut(message_.get(), out);
}

ZUtils::Result ModeActionImpl::execute(LayerExecution* layer)
{
    ZUtils::Ptr<MachineExecution> execution = executionOf(layer);
    // Sets the mode for the whole machine, not just this layer. Any layer that refuses makes it
    // fail. A transition selected for the calling layer is picked up by its running loop.
    return execution ? execution->setMode(mode_) : ZUtils::kFailure;
}

ZUtils::Result BranchActionImpl::execute(LayerExecution* layer)
{
    if (!layer_)
        return ZUtils::kFailure;
    ZUtils::Ptr<MachineExecution> execution = executionOf(layer);
    ZUtils::Ptr<LayerExecution> branched;
    // The action names a layer of the machine; this finds its counterpart in the current
    // execution. A layer from another machine fails here.
    if (!execution || ZUtils::failed(execution->findLayerExecution(layer_, branched.put())) || !branched)
        return ZUtils::kFailure;
    // Fails if the branched layer already has a state, which then stays as it is. A null state_
    // lets the layer begin in its start state.
    return branched->start(blendTime_, state_);
}

ZUtils::Result BranchActionImpl::setLayer(Layer* layer)
{
    layer_ = layer;
    return ZUtils::kSuccess;
}

ZUtils::Result BranchActionImpl::getLayer(Layer** out)
{
    return handOut(layer_, out);
}

ZUtils::Result BranchActionImpl::setBlendTime(float seconds)
{
    blendTime_ = seconds;
    return ZUtils::kSuccess;
}

ZUtils::Result BranchActionImpl::getState(State** out)
{
    return handOut(state_, out);
}

ZUtils::Result BranchActionImpl::setState(State* state)
{
    state_ = state;
    return ZUtils::kSuccess;
}

ZUtils::Result MergeActionImpl::execute(LayerExecution* layer)
{
    // A null state stops the layer, which gives its slots up for reassignment.
    return layer->changeState(nullptr);
}

ZUtils::Result MergeActionImpl::setValue(float value)
{
    value_ = value;
    return ZUtils::kSuccess;
}

namespace {

constexpr const char* kLibrary = "zanimation";

// Creates a separate object per request, since each action carries its own settings.
template <class T>
using NonAggregatable = ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<T>>;

const NonAggregatable<PlayActionImpl> sPlay(CPlayAction::kCLSID, "ZAnimation::CPlayAction", "PlayAction", kLibrary);
const NonAggregatable<TransitionActionImpl> sTransition(CTransitionAction::kCLSID, "ZAnimation::CTransitionAction",
                                                        "TransitionAction", kLibrary);
const NonAggregatable<EventActionImpl> sEvent(CEventAction::kCLSID, "ZAnimation::CEventAction", "EventAction",
                                              kLibrary);
const NonAggregatable<ModeActionImpl> sMode(CModeAction::kCLSID, "ZAnimation::CModeAction", "ModeAction", kLibrary);
const NonAggregatable<BranchActionImpl> sBranch(CBranchAction::kCLSID, "ZAnimation::CBranchAction", "BranchAction",
                                                kLibrary);
const NonAggregatable<MergeActionImpl> sMerge(CMergeAction::kCLSID, "ZAnimation::CMergeAction", "MergeAction",
                                              kLibrary);

} // namespace

} // namespace ZAnimation
