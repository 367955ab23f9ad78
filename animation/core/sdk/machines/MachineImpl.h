// Animation state machines and their layers. The machine is stored as its ZAM text:
// reading the stored fields keeps the text, and the post-load call builds the layers.
#pragma once

#include <string>
#include <vector>

#include "zanimation/IndexSet.h"
#include "zanimation/Machine.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zutils/Implement.h"

namespace ZAnimation {

class MachineImpl;

class LayerImpl final : public ZUtils::Implement<Layer> {
public:
    explicit LayerImpl(MachineImpl* machine) : machine_(machine) {}

    ZUtils::Result getMachine(Machine** out) override;
    const char* getName() override { return name_.c_str(); }
    ZUtils::Result setName(const char* name) override;
    uint32_t getModeCount() override { return static_cast<uint32_t>(modes_.size()); }
    uint32_t getMode(uint32_t index) override { return modes_[index]; }
    uint32_t getFailureCount() override { return static_cast<uint32_t>(failures_.size()); }
    uint32_t getFailure(uint32_t index) override { return failures_[index]; }
    uint32_t getStateCount() override { return static_cast<uint32_t>(states_.size()); }
    ZUtils::Result getState(uint32_t index, State** out) override;
    ZUtils::Result getBinding(IndexNode** out) override;
    ZUtils::Result setBinding(IndexNode* binding) override;
    ZUtils::Result getStartState(State** out) override;
    ZUtils::Result setStartState(State* state) override;
    float getSpeed() override { return speed_; }
    ZUtils::Result setSpeed(float speed) override;
    ZUtils::Result addState(State* state) override;
    ZUtils::Result removeState(State* state) override;
    ZUtils::Result addMode(uint32_t mode) override;
    ZUtils::Result removeMode(uint32_t mode) override;
    ZUtils::Result addFailure(uint32_t failure) override;
    ZUtils::Result removeFailure(uint32_t failure) override;
    ZUtils::Result remove() override;

    // Clears the branch actions of this layer that start `removed`.
    void forgetLayer(Layer* removed);
    // The machine is going away.
    void detach() { machine_ = nullptr; }

private:
    MachineImpl* machine_;
    std::string name_;
    float speed_ = 1.0f;
    std::vector<ZUtils::Ptr<State>> states_;
    std::vector<uint32_t> modes_;
    std::vector<uint32_t> failures_;
    ZUtils::Ptr<State> start_;
    ZUtils::Ptr<IndexNode> binding_;
};

class MachineImpl final : public ZUtils::ImplementAggregatable<Machine, ZIO::Persistent> {
public:
    static constexpr uint32_t kVersion = 1;

    explicit MachineImpl(ZUtils::Unknown* outer) : ImplementAggregatable(outer) {}
    ~MachineImpl() override;

    ZUtils::Result getLayers(uint32_t* count, Layer* layers[]) override;
    ZUtils::Result createLayer(Layer** out) override;
    ZUtils::Result readZAM(ZIO::ReadStream* text, ZAMReporter* reporter) override;
    ZUtils::Result writeZAM(ZIO::WriteStream* text) override;
    ZUtils::Result createExecution(ZShell::AttributeProvider* target, ZShell::ObjectSet* animations,
                                   MachineExecution** out) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CMachine::kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override;

    // Takes the layer out of the list (the layer's own remove) and clears the branch
    // actions that start it.
    void removeLayer(Layer* layer);
    std::vector<LayerImpl*> layerImpls() const;
    // Empties the layer list; layers held elsewhere no longer name this machine.
    void dropLayers();
    // Marks the machine modified in its database, unless a stored machine is loading.
    void changed();

private:
    std::vector<ZUtils::Ptr<Layer>> layers_;
    // The stored text (with its terminating zero) between reading and the post-load call.
    std::vector<char> storedText_;
};

} // namespace ZAnimation
