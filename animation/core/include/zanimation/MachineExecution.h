// A running animation state machine: one layer execution per layer, each moving its
// layer from state to state and playing the animations its actions name on an
// animator of its own, against one target and one set of named animations.
//
//     ZUtils::Ptr<ZAnimation::LayerExecution> first;
//     execution->getLayerExecution(0, first.put());
//     first->changeState(start);                      // runs the state's actions
//     execution->setMode(walking);                    // takes the layers' transitions
#pragma once

#include <stdint.h>

#include "zanimation/Animation.h"
#include "zanimation/Machine.h"
#include "zstoreshell/ObjectSet.h"

namespace ZAnimation {

class MachineExecutionListener;

class MachineExecution : public ZUtils::Unknown {
public:
    Z_INTERFACE(MachineExecution, ZUtils::Unknown, "{AC929D00-D594-11D8-A5F1-0030BDF7D735}");

    // Moves every layer to the mode; kFailure (and no change) when a layer refuses.
    virtual ZUtils::Result setMode(uint32_t mode) = 0;
    virtual ZUtils::Result getMachine(Machine** out) = 0;
    virtual ZUtils::Result getAttributeProvider(ZShell::AttributeProvider** out) = 0;
    virtual ZUtils::Result getAnimations(ZShell::ObjectSet** out) = 0;
    // kFailure (raised) for a layer of another machine.
    virtual ZUtils::Result findLayerExecution(Layer* layer, LayerExecution** out) = 0;
    // The index below the layer count.
    virtual ZUtils::Result getLayerExecution(uint32_t index, LayerExecution** out) = 0;
    // Listeners are not held; a listener removes itself before it goes away.
    virtual ZUtils::Result addListener(MachineExecutionListener* listener) = 0;
    virtual ZUtils::Result removeListener(MachineExecutionListener* listener) = 0;
};

class LayerExecution : public ZUtils::Unknown {
public:
    Z_INTERFACE(LayerExecution, ZUtils::Unknown, "{490E57E0-9781-11D8-9DDC-02004C4F4F50}");

    virtual ZUtils::Result getMachineExecution(MachineExecution** out) = 0;
    virtual ZUtils::Result getLayer(Layer** out) = 0;
    // The current state with a reference, or null while the layer is idle.
    virtual ZUtils::Result getState(State** out) = 0;
    // Asks for a state change (null stops the layer).
    virtual ZUtils::Result changeState(State* state) = 0;
    virtual uint32_t getMode() = 0;
    virtual ZUtils::Result setMode(uint32_t mode) = 0;
    // The time scale of the layer's animator.
    virtual float getSpeed() = 0;
    virtual ZUtils::Result setSpeed(float speed) = 0;
    virtual ZUtils::Result play(Animation* animation, float speed) = 0;
    // Starts an idle layer in the state (its start state when null); kFailure when
    // the layer has a current state.
    virtual ZUtils::Result start(float blendTime, State* state) = 0;
    virtual ZUtils::Result getLastTransition(Transition** out) = 0;
};

// Hears of mode changes and of each layer's changes ("mode", "state", "transition",
// "transitionOverflow"); results are ignored.
class MachineExecutionListener : public ZUtils::Unknown {
public:
    Z_INTERFACE(MachineExecutionListener, ZUtils::Unknown, "{6E2B0C54-3F71-4A8D-9C15-B2A47E09D3F1}");

    virtual ZUtils::Result modeChanged(MachineExecution* execution, uint32_t mode, int32_t succeeded) = 0;
    virtual ZUtils::Result layerChanged(LayerExecution* layer, const char* what) = 0;
};

} // namespace ZAnimation
