// The puppet node: a scene node that animates a target with an animation state
// machine. While it is executing and active it runs one execution of its machine,
// started in the first layer's start state, and re-sends the execution's messages
// with itself as source.
//
//     ZAnimation::CPuppet puppet;
//     puppet->setAttributeProvider(target);
//     puppet->setAnimations(animations);              // animation name symbol -> animation
//     puppet->setMachine(machine);
//     puppet->setExecuting(true);
//     container->addNode(puppet.get());               // activation starts the machine
//     puppet->setMode(walking);
#pragma once

#include <stdint.h>

#include "zanimation/MachineExecution.h"
#include "zscene/Node.h"

namespace ZAnimation {

class Puppet : public ZScene::Node {
public:
    Z_INTERFACE(Puppet, ZScene::Node, "{FCC2EDBB-2A6E-4B92-A02E-9AEB245E6166}");

    // The getters give their object with a reference, or null; 0.
    virtual ZUtils::Result getAttributeProvider(ZShell::AttributeProvider** out) = 0;
    // The three setters fail (raised) while the puppet is executing.
    virtual ZUtils::Result setAttributeProvider(ZShell::AttributeProvider* provider) = 0;
    virtual ZUtils::Result getAnimations(ZShell::ObjectSet** out) = 0;
    virtual ZUtils::Result setAnimations(ZShell::ObjectSet* animations) = 0;
    virtual ZUtils::Result getMachine(Machine** out) = 0;
    virtual ZUtils::Result setMachine(Machine* machine) = 0;
    // The execution's setMode; kFailure while there is no execution.
    virtual ZUtils::Result setMode(uint32_t mode) = 0;
    virtual bool isExecuting() = 0;
    // Switching on needs a target, animations and a machine with a layer.
    virtual ZUtils::Result setExecuting(bool executing) = 0;
    virtual ZUtils::Result getExecution(MachineExecution** out) = 0;
};

class CPuppet : public ZUtils::Ptr<Puppet> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{9EE0DA8B-6DC1-4676-9E47-359212E0960C}");
    CPuppet() : Ptr(kCLSID) {}
};

} // namespace ZAnimation
