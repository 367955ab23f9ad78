// The level: a node list with a root like a zone's, and the member zones it streams in
// and out around the simulation centres. Each member zone is a ZoneEntry: the stored
// reference to the zone, its world box, and its pending load on the background work
// queue.
#pragma once

#include <vector>

#include "NodeListContainer.h"
#include "zattributes/ObjectRef.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zrender/Renderable.h"
#include "zscene/Level.h"
#include "zscene/Root.h"
#include "zutils/Implement.h"
#include "zutils/WorkQueue.h"

namespace ZScene {

class LevelImpl;

// One member zone. Unloaded (no zone, no load), loading (a load pending) or loaded (the
// zone held and in the level's node list).
class ZoneEntry final : public ZUtils::Implement<ZUtils::WorkQueueListener> {
public:
    ZoneEntry() { mBox.invalidate(); }
    ~ZoneEntry() override;

    // A member made from a zone in memory (loaded, box not known yet).
    void assign(Zone* zone);
    // The zone's world box, computed while the zone is held and the box is not known.
    const ZMath::Box3f& getWorldBox();
    // Starts loading the zone unless it is held or loading; a zone in memory joins the
    // level at once. A failure leaves the entry unloaded (the next update tries again).
    void startLoad(LevelImpl* level);
    // Cancels a pending load; takes a held zone out of the level and releases it. A
    // zone that lives in no database stays held by the reference (it has no other home).
    void unload(LevelImpl* level);
    // The zone now (loading it and waiting when needed), with a reference.
    ZUtils::Result loadNow(Zone** out);
    // Codes the reference, the zone itself when it lives in no database, and "box".
    ZUtils::Result code(ZIO::Codec* codec, const char* name);

    // Whether the zone is the member's, loaded or held by the reference.
    bool holds(Zone* zone) const;
    bool isLoaded() const { return bool(mZone); }
    bool isLoading() const { return bool(mPending); }
    Zone* zone() const { return mZone.get(); }
    const ObjectRef& reference() const { return mReference; }

    // WorkQueueListener
    void workCompleted(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* handle, ZUtils::Result result) override;
    void workCancelled(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* handle) override;

private:
    // Holds the zone and adds it to the level's nodes.
    void join(LevelImpl* level, Zone* zone);
    void dropLoad();

    ObjectRef mReference;
    ZUtils::Ptr<Zone> mZone;
    ZMath::Box3f mBox;
    ZUtils::Ptr<ZUtils::WorkQueue> mQueue;
    ZUtils::Ptr<ZUtils::WorkHandle> mPending;
    // Filled by the loader when it runs.
    void* mLoading = nullptr;
    // Set while a load is pending.
    LevelImpl* mLevel = nullptr;
};

class LevelImpl final
    : public NodeListContainer<
          ZUtils::ImplementAggregatable<Level, ZRender::Renderable, Intersectable, Overlappable, ZIO::Persistent>> {
public:
    explicit LevelImpl(ZUtils::Unknown* outer) : NodeListContainer(outer) {}
    ~LevelImpl() override;

    // Node
    void setContainerEntry(ContainerEntry* entry) override { mEntry = entry; }
    ContainerEntry* getContainerEntry() override { return mEntry; }
    ZUtils::Result setContainer(Container*) override { return ZUtils::kFailure; }
    ZUtils::Result getContainer(Container** out) override;
    ZUtils::Result getInputs(ZUtils::SymbolPlusSlotCollector** out) override;
    ZUtils::Result getInput(uint32_t, uint32_t, Node** sourceNode, uint32_t*, uint32_t*) override;
    ZUtils::Result setInput(uint32_t, uint32_t, Node*, uint32_t, uint32_t) override { return ZUtils::kNotImplemented; }
    void update(UpdateContext* context, UpdateState& state, uint32_t flags) override;
    ZUtils::Result getBoundingBox(ZMath::Box3f& box, ZMath::Matrix4f& matrix) override;
    void activate() override;
    void deactivate() override;
    void invalidate() override;
    void requestUpdate() override {}

    // Container
    ZUtils::Result onChildChanged(Node*, uint32_t, ContainerEntry* entry) override;
    ZUtils::Result inputChanged(Node* node, Node* oldSource, Node* newSource, ContainerEntry* entry) override;
    ZUtils::Result getNodes(ZUtils::UnknownCollector** out) override;
    ZUtils::Result addNode(Node* node) override;
    ZUtils::Result addTransientNode(Node* node) override;
    ZUtils::Result removeNode(Node* node) override;
    ZUtils::Result addSubtreeListener(ZUtils::Unknown* overlappable) override;
    ZUtils::Result removeSubtreeListener(ZUtils::Unknown* overlappable) override;
    ZUtils::Result addListener(Node*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result removeListener(Node*) override { return ZUtils::kNotImplemented; }
    void updateNode(Node* node) override;

    // Zone
    float getSimulationRadius() override { return 0.0f; }
    ZUtils::Result setSimulationRadius(float) override { return ZUtils::kNotImplemented; }
    ZUtils::Result addKeyedEntry(ZShell::Attribute*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result removeKeyedEntry(uint32_t) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setRenderList(RenderList* list) override;

    // Level
    float getLoadingRadius() override { return mLoadingRadius; }
    ZUtils::Result setLoadingRadius(float radius) override;
    uint32_t getZoneCount() override { return uint32_t(mEntries.size()); }
    ZUtils::Result getZone(uint32_t index, Zone** out) override;
    ZUtils::Result getZoneId(uint32_t index, uint32_t* oid, ZUtils::UUID* databaseId) override;

    // Intersectable
    ZUtils::Result intersect(const ZMath::Rayf& ray, uint32_t flags, IntersectionFilter* filter,
                             Intersection** out) override;

    // Overlappable
    ZUtils::Result setOverlaps(bool) override { return ZUtils::kNotImplemented; }
    bool getOverlaps() override { return false; }

    // Persistent
    static constexpr uint32_t kVersion = 2;
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CLevel::kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override;

    // The member zones' side.
    NodeList& nodeList() { return mNodes; }
    const std::vector<ZUtils::Ptr<ZoneEntry>>& entries() const { return mEntries; }

private:
    // NodeListHost
    void placeRoot() override;
    void nodesChanged() override {}

    // Visits the member zones: those in range start loading, the others are unloaded.
    void stream(UpdateContext* context);
    ZUtils::Result persistEntries(ZIO::Codec* codec);

    ContainerEntry* mEntry = nullptr;
    float mLoadingRadius = 100.0f;
    int32_t mLastFrame = -1;
    std::vector<ZUtils::Ptr<ZoneEntry>> mEntries;
    uint32_t mActivation = 0;
    bool mOverlaps = false;
};

} // namespace ZScene
