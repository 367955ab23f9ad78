// The node list of a zone: one record per node, the dependency order (a node after the
// nodes its inputs read), two alternating frame lists of requested updates, and the
// zone's stored node references. The zone owns it and forwards its container
// operations to it.
#pragma once

#include <stdint.h>

#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "FatBox.h"
#include "zmath/Box.h"
#include "zrender/Renderable.h"
#include "zscene/Intersection.h"
#include "zscene/Node.h"
#include "zutils/Collectors.h"

namespace ZIO {
class Codec;
}

namespace ZScene {

// Record bits.
inline constexpr uint16_t kRecordPending = 0x0001;
inline constexpr uint16_t kRecordQueued = 0x0002;
inline constexpr uint16_t kRecordTransient = 0x0020;
inline constexpr uint16_t kRecordForced = 0x0400;
inline constexpr uint16_t kRecordRemoved = 0x8000;

struct NodeRecord : ContainerEntry {
    uint16_t flags = 0;
    // Records whose nodes this node's inputs read, and those whose inputs read it.
    std::vector<NodeRecord*> sources;
    std::vector<NodeRecord*> dependants;
    NodeMotion motion;
    ZMath::Box3f worldBox;
    bool hasWorldBox = false;
    // Scratch of the dependency walk.
    uint8_t walkMark = 0;
};

class NodeList {
public:
    explicit NodeList(Container* zone) : mZone(zone) {}
    NodeList(const NodeList&) = delete;
    NodeList& operator=(const NodeList&) = delete;
    ~NodeList();

    ZUtils::Result addNode(Node* node, bool transient);
    // kNotAChild for a node without record; `persistedWent` tells whether a stored node
    // left (the node and every node that reads it, directly or not, leave together).
    ZUtils::Result removeNode(Node* node, bool* persistedWent);
    // Queues the record into the pending list and the current frame list, with every
    // record that reads it.
    ZUtils::Result requestUpdate(ContainerEntry* entry);
    // Rebuilds the dependency order when stale; the first input check failure is returned.
    ZUtils::Result rebuildDependencies();
    // The frame update: bit 1 of `flags` forces every node in dependency order.
    void update(UpdateContext* context, UpdateState& state, uint32_t flags);
    void activate();
    void deactivate();
    // Drops every record and node.
    void clear();

    ZUtils::Result getNodes(ZUtils::UnknownCollector** out);
    // The "size" and "node" fields of the zone's stored node group; counts read are bounded.
    ZUtils::Result persist(ZIO::Codec* codec);
    // Reattaches every node read to the zone and requests its update.
    void onLoaded();

    bool isStale() const { return mStale; }
    void markStale() { mStale = true; }
    bool isActive() const { return mActive; }
    const std::vector<std::unique_ptr<NodeRecord>>& records() const { return mRecords; }
    const std::vector<NodeRecord*>& dependencyOrder() const { return mOrder; }

private:
    NodeRecord* recordOf(Node* node) const;
    // The record behind an entry this list made and still holds, else null.
    NodeRecord* liveRecord(const ContainerEntry* entry) const
    {
        return mLive.count(entry) ? static_cast<NodeRecord*>(const_cast<ContainerEntry*>(entry)) : nullptr;
    }
    ZUtils::Result checkInputs(NodeRecord* record);
    void schedule(NodeRecord* record, uint16_t bit, bool propagated, std::vector<NodeRecord*>& list);
    bool updateRecord(NodeRecord* record, UpdateContext* context, uint32_t flags, std::vector<NodeRecord*>* next);
    void freeRecord(NodeRecord* record);
    static void erase(std::vector<NodeRecord*>& list, NodeRecord* record);

    Container* mZone;
    uint32_t mTransientCount = 0;
    std::vector<std::unique_ptr<NodeRecord>> mRecords;
    std::vector<NodeRecord*> mOrder;
    std::vector<NodeRecord*> mFrameLists[2];
    std::vector<NodeRecord*> mPending;
    // Records removed during an update, freed when it ends.
    std::vector<std::unique_ptr<NodeRecord>> mDeferred;
    std::vector<NodeRecord*> mAdded;
    std::vector<NodeRecord*> mReactivate;
    std::unordered_set<const ContainerEntry*> mLive;
    // Scratch of schedule, kept so that a request allocates nothing.
    std::vector<std::pair<NodeRecord*, bool>> mScheduleStack;
    uint8_t mCurrent = 0;
    bool mUpdating = false;
    bool mStale = true;
    bool mActive = false;
};

} // namespace ZScene
