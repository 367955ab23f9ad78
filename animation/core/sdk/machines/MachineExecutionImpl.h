// A running machine: one layer execution per layer, each with its own animator that
// sees the target through the layer's attribute controller (the slots given to that
// layer). Layers run their action lists on their animators' "AnimationEnd" events.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "zanimation/Chain.h"
#include "zanimation/MachineExecution.h"
#include "zutils/Implement.h"

namespace ZAnimation {

class LayerExecutionImpl;

// The target as one layer sees it: only the attributes of the slots given to the layer.
class AttributeController final : public ZUtils::Implement<ZShell::AttributeProvider> {
public:
    explicit AttributeController(LayerExecutionImpl* owner) : owner_(owner) {}

    ZUtils::Result getAttribute(uint32_t id, uint32_t slot, ZShell::Attribute** out) override;
    ZUtils::Result getAttributes(ZUtils::UnknownCollector** out) override;

    void clearSlots() { slots_.clear(); }
    void addSlot(uint32_t slot);
    bool holds(uint32_t slot) const;
    const std::vector<uint32_t>& slots() const { return slots_; }
    // The owner is going away: refuse everything from now on.
    void detach() { owner_ = nullptr; }

private:
    ZUtils::Ptr<ZShell::AttributeProvider> target();

    LayerExecutionImpl* owner_;
    std::vector<uint32_t> slots_;
};

class MachineExecutionImpl final : public ZUtils::Implement<MachineExecution> {
public:
    MachineExecutionImpl(Machine* machine, ZShell::AttributeProvider* target, ZShell::ObjectSet* animations);
    ~MachineExecutionImpl() override;

    ZUtils::Result setMode(uint32_t mode) override;
    ZUtils::Result getMachine(Machine** out) override;
    ZUtils::Result getAttributeProvider(ZShell::AttributeProvider** out) override;
    ZUtils::Result getAnimations(ZShell::ObjectSet** out) override;
    ZUtils::Result findLayerExecution(Layer* layer, LayerExecution** out) override;
    ZUtils::Result getLayerExecution(uint32_t index, LayerExecution** out) override;
    ZUtils::Result addListener(MachineExecutionListener* listener) override;
    ZUtils::Result removeListener(MachineExecutionListener* listener) override;

    // Gives every animated slot to the started layer of highest index whose binding
    // selects it.
    void assignAttributes();
    void notifyLayerChanged(LayerExecution* layer, const char* what);
    ZShell::AttributeProvider* target() const { return target_.get(); }

private:
    struct ModeChange {
        bool follows = false;
        ZUtils::Ptr<Transition> transition;
    };

    // Walks the listeners in order, dropping removed entries.
    template <class Call>
    void notify(Call call);
    void buildSlotTables();

    ZUtils::Ptr<Machine> machine_;
    std::vector<MachineExecutionListener*> listeners_;
    ZUtils::Ptr<ZShell::AttributeProvider> target_;
    ZUtils::Ptr<ZShell::ObjectSet> animations_;
    std::vector<ZUtils::Ptr<LayerExecutionImpl>> layers_;
    // Every slot an animation of the set animates, ascending.
    std::vector<uint32_t> animatedSlots_;
    // (slot, layer index) for each slot a layer's binding selects: slots ascending,
    // layers descending within a slot.
    std::vector<std::pair<uint32_t, uint32_t>> layerSlots_;
    std::map<Layer*, LayerExecutionImpl*> byLayer_;
};

class LayerExecutionImpl final : public ZUtils::Implement<LayerExecution, AnimatorListener> {
public:
    LayerExecutionImpl(MachineExecutionImpl* owner, Layer* layer);
    ~LayerExecutionImpl() override;

    ZUtils::Result getMachineExecution(MachineExecution** out) override;
    ZUtils::Result getLayer(Layer** out) override;
    ZUtils::Result getState(State** out) override;
    ZUtils::Result changeState(State* state) override;
    uint32_t getMode() override { return mode_; }
    ZUtils::Result setMode(uint32_t mode) override;
    float getSpeed() override;
    ZUtils::Result setSpeed(float speed) override;
    ZUtils::Result play(Animation* animation, float speed) override;
    ZUtils::Result start(float blendTime, State* state) override;
    ZUtils::Result getLastTransition(Transition** out) override;

    void animatorStateChanged(Animator* animator, uint32_t event) override;

    // The transition of the state for the mode: its own, the default one when the
    // layer follows the mode, or the nearest base state's.
    ZUtils::Ptr<Transition> findTransition(State* state, uint32_t mode);
    // Selects a transition taken for a mode change; kFailure when refused.
    ZUtils::Result takeModeTransition(Transition* transition, bool follows);
    // Runs the action lists until an animation plays or nothing is left to do.
    void run();

    bool hasState() const { return static_cast<bool>(current_); }
    bool isRunning() const { return running_; }
    bool hasMode(uint32_t mode);
    bool hasFailure(uint32_t mode);
    AttributeController& controller() { return *controller_; }
    // The machine execution is going away.
    void detach();

private:
    struct ActionList {
        std::vector<ZUtils::Ptr<Action>> actions;
        size_t next = 0;

        bool empty() const { return actions.empty(); }
        void clear()
        {
            actions.clear();
            next = 0;
        }
    };

    template <class Owner>
    void load(Owner* owner);
    void notify(const char* what);

    MachineExecutionImpl* owner_;
    ZUtils::Ptr<Layer> layer_;
    ZUtils::Ptr<State> current_;
    uint32_t mode_ = 0;
    ZUtils::Ptr<AttributeController> controller_;
    ZUtils::Ptr<Animator> animator_;
    ZUtils::Ptr<AnimationTweener> tweener_;
    bool running_ = false;
    ZUtils::Ptr<State> pending_;
    ZUtils::Ptr<Transition> selected_;
    ZUtils::Ptr<Transition> last_;
    // 0: the current state's list or a transition taken from it; 1: a transition taken
    // for a mode this layer does not follow.
    ActionList lists_[2];
    int active_ = 0;
    bool changePending_ = false;
    float blendTime_ = 0.0f;
};

} // namespace ZAnimation
