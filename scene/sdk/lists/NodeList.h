// The node list of a zone: one record per node, the dependency order (a node after the
// nodes its inputs read), two alternating frame lists of requested updates, the swept
// ("fat") box of every node and its registrations under that box: the renderable in the
// render list, the intersectable in the intersection set and the overlappable in the
// overlap index, which tells pairs of nodes when their boxes start or stop
// overlapping. Nodes of nested containers can be tracked for overlaps only (foreign
// records). The zone owns the list and forwards its container operations to it.
#pragma once

#include <stdint.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "FatBox.h"
#include "NodeRecordPool.h"
#include "OverlapIndex.h"
#include "zmath/Box.h"
#include "zrender/Renderable.h"
#include "zscene/Intersection.h"
#include "zscene/Node.h"
#include "zscene/RenderList.h"
#include "zscenehelp/IntersectionSet.h"
#include "zscenehelp/RendererVisible.h"
#include "zutils/Collectors.h"
#include "zutils/InlineVector.h"
#include "zutils/Random.h"

namespace ZIO {
class Codec;
}

namespace ZScene {

// Record bits.
inline constexpr uint16_t kRecordPending = 0x0001;
inline constexpr uint16_t kRecordQueued = 0x0002;
inline constexpr uint16_t kRecordIntersects = 0x0004;
inline constexpr uint16_t kRecordDraws = 0x0008;
inline constexpr uint16_t kRecordOverlaps = 0x0010;
inline constexpr uint16_t kRecordTransient = 0x0020;
inline constexpr uint16_t kRecordForeign = 0x0040;
inline constexpr uint16_t kRecordIndexed = 0x0080;
inline constexpr uint16_t kRecordFatBox = 0x0100;
inline constexpr uint16_t kRecordListed = 0x0200;
inline constexpr uint16_t kRecordForced = 0x0400;
inline constexpr uint16_t kRecordRemoved = 0x8000;

// What a frame's scheduling reads of a record (its node, flags and dependants) lies in
// its first cache line.
struct alignas(64) NodeRecord : ContainerEntry {
    // Made by addNode or reattached when loaded, and not removed since: the node's
    // entry as the list accepts it.
    bool live = false;
    uint16_t flags = 0;
    // Where the record stands in the node list's reach order, while that is valid.
    uint32_t reachAt = 0;
    // Records whose inputs read this node, and those whose nodes this node's inputs read.
    ZUtils::InlineVector<NodeRecord*, 2> dependants;
    ZUtils::InlineVector<NodeRecord*, 1> sources;
    ZUtils::Ptr<Overlappable> overlappable;
    NodeMotion motion;
    ZMath::Box3f worldBox;
    bool hasWorldBox = false;
    // Scratch of the dependency walk.
    uint8_t walkMark = 0;
};
static_assert(sizeof(ContainerEntry) <= 32 && sizeof(ZUtils::InlineVector<NodeRecord*, 2>) <= 32,
              "a record's node, flags and dependants share its first cache line");

// What the node list needs of its zone besides the container interface.
class NodeListHost {
public:
    // Places the zone's root at the zone's parent world matrix before a forced update.
    virtual void placeRoot() = 0;
    // The nodes changed (ZScene::NodeListUser).
    virtual void nodesChanged() = 0;

protected:
    ~NodeListHost() = default;
};

class NodeList {
public:
    NodeList(Container* zone, NodeListHost* host);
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
    // The node's input moved from `oldSource` to `newSource`.
    ZUtils::Result inputChanged(Node* oldSource, Node* newSource, ContainerEntry* entry);
    // Rebuilds the dependency order when stale; the first input check failure is returned.
    ZUtils::Result rebuildDependencies();
    // The frame update's flag that forces every node in dependency order.
    static constexpr uint32_t kForceAll = 1;
    // The frame update: kForceAll in `flags` forces every node in dependency order.
    void update(UpdateContext* context, UpdateState& state, uint32_t flags);
    // Updates every queued record at once (the zone's own forced update).
    void updateAll(UpdateState& state);
    // Updates the node after the queued nodes its inputs read, directly or not.
    void updateNodes(Node* node, UpdateState& state);
    // The union of the world boxes; a list that has registered nothing yet updates
    // every node first.
    ZUtils::Result getBoundingBox(ZMath::Box3f& box, ZMath::Matrix4f& matrix);
    void activate();
    void deactivate();
    // Drops every record and node.
    void clear();

    ZUtils::Result getNodes(ZUtils::UnknownCollector** out);
    // Every node that reads the node, directly or not, breadth first (not the node).
    ZUtils::Result findDependentNodes(Node* node, ZUtils::UnknownCollector** out);
    ZUtils::Result releaseRenderable(Node* node);
    ZUtils::Result refreshRenderable(Node* node);
    ZUtils::Result releaseIntersectable(Node* node);
    ZUtils::Result refreshIntersectable(Node* node);

    // Replaces the render list; what was registered in the former one moves over. A list
    // given here (by the zone's owner or from the zone's file) is the zone's to store.
    void setRenderList(RenderList* list);
    RenderList* renderList() const { return mRenderList.get(); }
    // The list the zone stores: the one given, none when the list was only made to draw
    // (so that drawing a zone never adds an object to its file).
    RenderList* storedRenderList() const { return mRenderListGiven ? mRenderList.get() : nullptr; }
    // Schedules the visible renderables. kFailure without a device.
    ZUtils::Result render(ZRender::RenderContext* context, ZDraw::Renderer* device, ZUtils::Unknown* extra,
                          uint32_t flags);
    // The registered intersectables' hit wrapped in a record of the zone, 1 without.
    ZUtils::Result intersect(const ZMath::Rayf& ray, uint32_t flags, IntersectionFilter* filter,
                             const ZMath::Matrix4f& world, Intersection** out);
    // Tracks a node of a nested container for overlaps with this list's nodes.
    ZUtils::Result trackForeign(Overlappable* overlappable);
    ZUtils::Result untrackForeign(Overlappable* overlappable);

    // The "size" and "node" fields of the zone's stored node group; counts read are bounded.
    ZUtils::Result persist(ZIO::Codec* codec);
    // Reattaches every node read to the zone and requests its update.
    void onLoaded();

    bool isStale() const { return mStale; }
    void markStale() { mStale = true; }
    bool isActive() const { return mActive; }
    bool holds(const Node* node) const;
    const std::vector<NodeRecord*>& records() const { return mRecords; }
    const std::vector<NodeRecord*>& foreignRecords() const { return mForeign; }
    const std::vector<NodeRecord*>& dependencyOrder() const { return mOrder; }
    NodeBoxArray& intersectionSet() { return mIntersections; }

private:
    NodeRecord* recordOf(const Node* node) const;
    // The nodes of the records held now, counted.
    std::vector<ZUtils::Ptr<Node>> heldNodes() const;
    // The record behind an entry this list made and still holds, else null.
    NodeRecord* liveRecord(const ContainerEntry* entry) const
    {
        NodeRecord* record = entry ? mPool.find(entry) : nullptr;
        return record && record->live ? record : nullptr;
    }
    ZUtils::Result checkInputs(NodeRecord* record);
    // Queues the record and, depth first, every record that reads it: with kRecordPending
    // into the pending list, with kRecordQueued into `queue`; both walks go in one pass.
    void schedule(NodeRecord* record, uint16_t walks, std::vector<NodeRecord*>& queue);
    // One record of a schedule walk reached with `walks`: the walks that go on past it.
    uint16_t scheduleStep(NodeRecord* record, uint16_t walks, bool viaSource, std::vector<NodeRecord*>& queue);
    // The walk over the records that read others, depth first (any dependency graph).
    void walkDependants(NodeRecord* record, uint16_t walks, std::vector<NodeRecord*>& queue);
    // The same walk along the reach order.
    void walkReach(NodeRecord* record, uint16_t walks, std::vector<NodeRecord*>& queue);
    // Lays out the reach order when the records form a dependency forest.
    void buildReach();
    // Sources or dependants changed: the reach order is no longer valid.
    void linksChanged();
    bool updateRecord(NodeRecord* record, UpdateContext* context, float timeStep, uint32_t flags,
                      std::vector<NodeRecord*>* next);
    // Updates the records of the list in order, loading the records and nodes ahead.
    uint32_t updateRecords(const std::vector<NodeRecord*>& list, UpdateContext* context, float timeStep, uint32_t flags,
                           std::vector<NodeRecord*>* next);
    void freeRecord(NodeRecord* record);
    // Gives the record back to the pool.
    void releaseRecord(NodeRecord* record);
    void releaseRetiredNodes();
    void setWorldBox(NodeRecord* record, const ZMath::Box3f& box);
    void dropWorldBox(NodeRecord* record);
    // The union of the records' world boxes.
    UpdateState unionOfWorldBoxes() const;
    static void refreshInterfaces(NodeRecord* record);
    template <class List>
    static void erase(List& list, NodeRecord* record)
    {
        list.erase(std::remove(list.begin(), list.end(), record), list.end());
    }
    // Makes the render list when there is none: a plain list below 17 nodes, a tree
    // from 17 on.
    void ensureRenderList();
    // Forced update of every record in dependency order, outside the frame.
    void updateEveryRecord();
    void boxOfRegistrations(UpdateState& state);
    // Frees the records removed while updating.
    void freeDeferred();
    // Updates outside the frame defer removals as the frame update does.
    bool beginOutOfFrame();
    void endOutOfFrame(bool wasUpdating);

    // Registrations (NodeListRegistrations.cpp).
    void fatBoxStep(NodeRecord* record, const ZMath::Box4f* box, float timeStep, bool force);
    void moveRegistrations(NodeRecord* record, const ZMath::Box4f* oldBox, const ZMath::Box4f* newBox);
    void addToLists(NodeRecord* record, const ZMath::Box4f& box);
    // The box the record's renderable is listed under: its fat box, or none.
    static const ZMath::Box4f* listedBox(const NodeRecord* record);
    void removeFromRenderList(NodeRecord* record, const ZMath::Box4f* box);
    void withdrawRegistrations(NodeRecord* record);
    // The overlappables of the index entries touching the box (not the record's own).
    void overlapsOf(const ZMath::Box4f& box, const NodeRecord* record, std::vector<ZUtils::Ptr<Overlappable>>& out);
    static void pair(const NodeRecord* record, Overlappable* self, const std::vector<ZUtils::Ptr<Overlappable>>& others,
                     bool track, const std::vector<ZUtils::Ptr<Overlappable>>* except);
    float randomFraction();

    Container* mZone;
    NodeListHost* mHost;
    uint32_t mTransientCount = 0;
    // Declared first, so that it outlives every list of records below.
    RecordPool<NodeRecord, ContainerEntry> mPool;
    std::vector<NodeRecord*> mRecords;
    std::vector<NodeRecord*> mOrder;
    std::vector<NodeRecord*> mFrameLists[2];
    std::vector<NodeRecord*> mPending;
    // Records removed during an update, freed when it ends.
    std::vector<NodeRecord*> mDeferred;
    // Nodes of records freed while a node updates, let go once no node update runs.
    std::vector<ZUtils::Ptr<Node>> mRetiredNodes;
    // Node updates running (nested through updates outside the frame).
    uint32_t mNodeUpdates = 0;
    std::vector<NodeRecord*> mAdded;
    std::vector<NodeRecord*> mReactivate;
    std::vector<NodeRecord*> mForeign;
    // Scratch of schedule, kept so that a request allocates nothing.
    struct ScheduleStep {
        NodeRecord* record;
        // The walks (kRecordPending, kRecordQueued) still going on this path.
        uint16_t walks;
        // Reached through a record whose node this one's inputs read.
        bool viaSource;
    };
    std::vector<ScheduleStep> mScheduleStack;
    // The reach order: when every record reads at most one other and no input cycle
    // exists, the records laid out depth first from the records that read none, each
    // followed by the records that read it, directly or not (in the order schedule
    // visits them); with the end of each record's run. A schedule walk then reads what
    // it reaches from one array and loads it ahead. Made once the walks without it
    // have cost as much as making it, and dropped when links change.
    std::vector<NodeRecord*> mReach;
    std::vector<uint32_t> mReachEnd;
    struct ReachRun {
        uint32_t end;
        uint16_t walks;
    };
    std::vector<ReachRun> mReachRuns;
    bool mReachValid = false;
    size_t mStepsWithoutReach = 0;
    // Records with a world box, regular or foreign; the frame's union is skipped at 0.
    uint32_t mBoxedCount = 0;
    NodeBoxArray mIntersections;
    ZUtils::Ptr<RenderList> mRenderList;
    // Whether mRenderList was given (setRenderList) rather than made by ensureRenderList.
    bool mRenderListGiven = false;
    ZUtils::Ptr<RendererVisible> mVisibility;
    OverlapIndex<NodeRecord> mIndex;
    uint32_t mIndexChanges = 0;
    ZUtils::Ptr<ZUtils::RandomGenerator> mRandom;
    // Scratch of the overlap search: the overlaps under the old and the new fat box.
    std::vector<ZUtils::Ptr<Overlappable>> mOldOverlaps;
    std::vector<ZUtils::Ptr<Overlappable>> mNewOverlaps;
    uint8_t mCurrent = 0;
    bool mUpdating = false;
    bool mStale = true;
    bool mActive = false;
};

} // namespace ZScene
