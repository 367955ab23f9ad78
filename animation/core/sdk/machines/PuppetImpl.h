// The puppet node ("ZAnimation::CPuppet"): runs one execution of its machine on its
// target while it is executing and active, and passes the execution's messages on
// with itself as source.
#pragma once

#include "zanimation/Puppet.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zmessage/Receiver.h"
#include "zscenehelp/NodeBase.h"
#include "zutils/Implement.h"

namespace ZAnimation {

// Holds the settings of the node (attribute provider, animations, machine) next to two flags,
// executing_ and active_, that together decide whether an execution exists. A change to either
// flag has to go through updateExecution, or execution_ no longer agrees with them.
class PuppetImpl final
    : public ZScene::NodeBaseExt<
          ZUtils::ImplementAggregatable<Puppet, ZScene::Cloneable, ZMessage::Receiver, ZIO::Persistent>> {
public:
    // Reported with the class id by getPersistentInfo, while persist is handed a version number to
    // work from. A change to the stored layout therefore needs a new number here.
    static constexpr uint32_t kVersion = 1;

    explicit PuppetImpl(ZUtils::Unknown* outer) : NodeBaseExt(outer) {}
    ~PuppetImpl() override;

    // Empty because the node does no work of its own in a scene update.
    void update(ZScene::UpdateContext*, ZScene::UpdateState&, uint32_t) override {}
    void activate() override;
    void deactivate() override;

    ZUtils::Result getAttributeProvider(ZShell::AttributeProvider** out) override;
    ZUtils::Result setAttributeProvider(ZShell::AttributeProvider* provider) override;
    ZUtils::Result getAnimations(ZShell::ObjectSet** out) override;
    ZUtils::Result setAnimations(ZShell::ObjectSet* animations) override;
    ZUtils::Result getMachine(Machine** out) override;
    ZUtils::Result setMachine(Machine* machine) override;
    ZUtils::Result setMode(uint32_t mode) override;
    // Answers with the requested flag, not with the presence of an execution: a puppet set
    // executing while inactive returns true although execution_ is null.
    bool isExecuting() override { return executing_; }
    ZUtils::Result setExecuting(bool executing) override;
    ZUtils::Result getExecution(MachineExecution** out) override;

    ZUtils::Result clone(ZScene::CloneContext* context, ZUtils::Unknown** copy) override;

    ZUtils::Result receive(ZMessage::MessageManager* service, ZUtils::Unknown* sender,
                           ZMessage::Message* message) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CPuppet::kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

private:
    // Starts the execution when executing and active; drops it otherwise.
    void updateExecution();
    void changed();

    ZUtils::Ptr<ZShell::AttributeProvider> provider_;
    ZUtils::Ptr<ZShell::ObjectSet> animations_;
    ZUtils::Ptr<Machine> machine_;
    // Null unless executing_ and active_ are both true, so code using it has to check first.
    ZUtils::Ptr<MachineExecution> execution_;
    bool executing_ = false;
    bool active_ = false;
};

} // namespace ZAnimation
