// The plan display: a controller of one of the host's tree displays that lists the
// project's show plans, one top-level item per plan entry named in the column "Item".
// It collects the plans in the background, two per idle step of the host, so that a
// large project does not stall the interface, and adds plans listed later as they
// appear.
#pragma once

#include <stdint.h>

#include <vector>

#include "zmessage/Receiver.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/HostTreeDisplays.h"
#include "zsframework/ReceiverBase.h"
#include "zutils/Collectors.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZStudio {

inline constexpr ZUtils::UUID kDiagramDisplayClass = ZUtils::UUID::literal("{C8CA64F0-A9FB-11DB-AB63-0010C64F1AAE}");
// The class of tree display the plan display fills.
inline constexpr ZUtils::UUID kPlanTreeDisplayClass = kTreeDisplayClass;

// Adds the show plans under a root to a tree display, two per step.
class HierBuildTaskImpl final : public ZUtils::Implement<BackgroundTask> {
public:
    HierBuildTaskImpl(TreeDisplay* display, ZUtils::Unknown* root);
    // Up to two entries added, true; once the entries ran out one more step tells the
    // listeners the task finished (kTaskFinishedMessage) and answers false.
    bool step() override;
    // Tells the listeners the task was cancelled.
    void cancel();
    ZUtils::Unknown* root() const { return mRoot.get(); }

private:
    void announce(uint32_t kind);

    TreeDisplay* mDisplay;
    ZUtils::Ptr<ZUtils::Unknown> mRoot;
    ZUtils::Ptr<ZUtils::UnknownCollector> mEntries;
};

class DiagramDisplayImpl final : public ZUtils::Implement<TreeDisplayController, ZMessage::Receiver> {
public:
    static constexpr uint32_t kVersion = 1;

    DiagramDisplayImpl();
    ~DiagramDisplayImpl() override;

    ZUtils::Result getPersistInfo(ZUtils::UUID* classId, uint32_t* version) override;
    // Stores nothing; a version above 1 is refused (logged, 0x80000000).
    ZUtils::Result persist(ZIO::Codec* archive, uint32_t version) override;
    ZUtils::Result getTreeDisplayClass(ZUtils::UUID* out) override;
    // Gives the display its tip, icon and features.
    ZUtils::Result attach(TreeDisplay* display) override;
    const char* getTreeKey() override { return "zshowplan:tree:diagram"; }
    const TreeColumn* getColumns(uint32_t* count) override;
    // Hands a new build task for the root to the host's background-task runner.
    ZUtils::Result build(ZUtils::Unknown* root) override;
    bool cancel(ZUtils::Unknown* root) override;
    bool hasContainerChild(ZUtils::Unknown* object) override;
    // A task's end drops it; a plan entry listed later is added.
    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown* sender, ZMessage::Message* message) override;

    size_t taskCount() const { return mTasks.size(); }

private:
    ReceiverBase mSources{this};
    TreeDisplay* mDisplay = nullptr;
    std::vector<ZUtils::Ptr<HierBuildTaskImpl>> mTasks;
};

} // namespace ZStudio
