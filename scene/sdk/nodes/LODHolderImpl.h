// The level-of-detail group: its levels (each a stored reference to the level's node,
// the node while held, its switch distance, the number of views that use it and its
// pending load), the level each view shows, the group's parent link and the outside
// sources that the level nodes' own inputs read.
#pragma once

#include <float.h>

#include <map>
#include <memory>
#include <vector>

#include "zattributes/AttributeProviderBase.h"
#include "zattributes/ObjectRef.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zrender/Renderable.h"
#include "zscene/LODHolder.h"
#include "zscenehelp/ChildHelper.h"
#include "zscenehelp/ScheduleOnlyRenderable.h"
#include "zutils/Implement.h"
#include "zutils/WorkQueue.h"

namespace ZScene {

class LODHolderImpl;
class LODLevelLoader;

struct LODLevel {
    LODHolderImpl* group = nullptr;
    // Views that show or still hold the level.
    uint32_t useCount = 0;
    ObjectRef reference;
    ZUtils::Ptr<Node> node;
    ZUtils::Ptr<ZRender::Renderable> renderable;
    float distance = FLT_MAX;
    float threshold = FLT_MAX;
    ZUtils::Ptr<LODLevelLoader> loader;
};

// The load of one level on a work queue.
class LODLevelLoader final : public ZUtils::Implement<ZUtils::WorkQueueListener> {
public:
    explicit LODLevelLoader(LODLevel* level) : mLevel(level) {}
    ~LODLevelLoader() override;

    // Queues the loader item; kFailure when the queue refused it.
    ZUtils::Result submit(ZUtils::WorkQueue* queue, ZUtils::WorkItem* item, ZUtils::WorkHandle* prerequisite,
                          bool atTail);
    void cancel();
    // Where the loader item stores the node.
    void** destination() { return &mLoaded; }

    void workCompleted(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* handle, ZUtils::Result result) override;
    void workCancelled(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* handle) override;

private:
    void finish();

    LODLevel* mLevel;
    ZUtils::Ptr<ZUtils::WorkQueue> mQueue;
    ZUtils::Ptr<ZUtils::WorkHandle> mHandle;
    void* mLoaded = nullptr;
};

class LODHolderImpl final
    : public ZShell::AttributeProviderBase<ScheduleOnlyRenderable<
          ZUtils::ImplementAggregatable<LODHolder, Cloneable, ZShell::AttributeProvider, ZShell::AttributeOwner,
                                        ZRender::Renderable, Intersectable, Overlappable, ZIO::Persistent>>> {
public:
    explicit LODHolderImpl(ZUtils::Unknown* outer) : AttributeProviderBase(outer) {}
    ~LODHolderImpl() override;

    // Node
    void setContainerEntry(ContainerEntry* entry) override { mEntry = entry; }
    ContainerEntry* getContainerEntry() override { return mEntry; }
    ZUtils::Result setContainer(Container* container) override;
    ZUtils::Result getContainer(Container** out) override;
    ZUtils::Result getInputs(ZUtils::SymbolPlusSlotCollector** out) override;
    ZUtils::Result getInput(uint32_t id, uint32_t slot, Node** sourceNode, uint32_t* sourceId,
                            uint32_t* sourceSlot) override;
    ZUtils::Result setInput(uint32_t id, uint32_t slot, Node* source, uint32_t sourceId, uint32_t sourceSlot) override;
    void update(UpdateContext* context, UpdateState& state, uint32_t flags) override;
    ZUtils::Result getBoundingBox(ZMath::Box3f& box, ZMath::Matrix4f& matrix) override;
    void activate() override;
    void deactivate() override;
    void invalidate() override {}
    void requestUpdate() override;

    // Container
    ZUtils::Result onChildChanged(Node* child, uint32_t attributesChanged, ContainerEntry* entry) override;
    ZUtils::Result inputChanged(Node*, Node*, Node*, ContainerEntry*) override { return ZUtils::kSuccess; }
    ZUtils::Result getNodes(ZUtils::UnknownCollector** out) override;
    ZUtils::Result addNode(Node* node) override { return setLevelNode(uint32_t(mLevels.size()), node); }
    ZUtils::Result addTransientNode(Node*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result removeNode(Node* node) override;
    ZUtils::Result findDependentNodes(Node*, ZUtils::UnknownCollector** out) override;
    ZUtils::Result getRoot(Node** out) override;
    ZUtils::Result releaseRenderable(Node*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result refreshRenderable(Node*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result releaseIntersectable(Node*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result refreshIntersectable(Node*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result addSubtreeListener(ZUtils::Unknown* overlappable) override;
    ZUtils::Result removeSubtreeListener(ZUtils::Unknown* overlappable) override;
    ZUtils::Result addListener(Node*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result removeListener(Node*) override { return ZUtils::kNotImplemented; }
    void updateNode(Node*) override { requestUpdate(); }

    // LODHolder
    uint32_t getLevelCount() override { return uint32_t(mLevels.size()); }
    ZUtils::Result getLevelNode(uint32_t index, Node** out) override;
    ZUtils::Result setLevelNode(uint32_t index, Node* node) override;
    ZUtils::Result getLevelId(uint32_t index, uint32_t* oid, ZUtils::UUID* databaseId) override;
    float getLevelDistance(uint32_t index) override;
    ZUtils::Result setLevelDistance(uint32_t index, float distance) override;
    float getTransitionTime() override { return mTransitionTime; }
    ZUtils::Result setTransitionTime(float seconds) override;
    uint32_t getResidentLevelCount() override { return mResidentLevels; }
    ZUtils::Result setResidentLevelCount(uint32_t count) override;
    ZUtils::Result unloadAll() override;
    ZUtils::Result getBox(ZMath::Box3f& out) override;
    ZUtils::Result setBox(const ZMath::Box3f& box) override;

    // Renderable
    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                  ZRender::ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t flags) override;

    // Intersectable
    ZUtils::Result intersect(const ZMath::Rayf& ray, uint32_t flags, IntersectionFilter* filter,
                             Intersection** out) override;

    // Overlappable
    ZUtils::Result trackOverlap(Overlappable* other) override;
    ZUtils::Result untrackOverlap(Overlappable* other) override;
    ZUtils::Result setOverlaps(bool) override { return ZUtils::kNotImplemented; }
    bool getOverlaps() override { return false; }

    // AttributeOwner: a changed attribute is reported to the container.
    ZUtils::Result attributeChanged(uint32_t id, uint32_t slot, ZShell::Attribute* attribute) override;

    // Cloneable
    ZUtils::Result clone(CloneContext* context, ZUtils::Unknown** copy) override;

    // Persistent
    static constexpr uint32_t kVersion = 1;
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CLODHolder::kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override;

    // The loaders' side: the level's node is held now.
    void attach(LODLevel& level, Node* node);
    // The level each view shows (-1 none); for tests.
    int32_t shownLevel(ZUtils::Unknown* view) const;

protected:
    void declareAttributes() override;

private:
    struct ViewState {
        int32_t shown = -1;
        int32_t held = -1;
        int32_t stamp = 0;
    };
    // What a load request answers.
    enum Readiness { kLoadFailed = 0, kLoading = 1, kAttachedNow = 2, kReady = 3 };

    LODLevel& growTo(uint32_t index);
    Readiness request(LODLevel& level, ZUtils::WorkQueue* queue, ZUtils::WorkHandle* prerequisite, bool atTail);
    // The level's node, loaded at once and attached when needed; kNotAChild without one.
    ZUtils::Result nodeNow(LODLevel& level, Node** out);
    void detach(LODLevel& level);
    void release(LODLevel& level);
    // One view less uses the level: released when no view does and it is not resident.
    void dropUse(int32_t index);
    ZUtils::Result renderLevel(int32_t index, ZRender::RenderContext* context, ZDraw::Renderer* device,
                               ZRender::ShaderProfile* profile, uint32_t flags);
    // The level to show at squared distance `d`: the first whose threshold exceeds it.
    int32_t wantedLevel(float d) const;
    void clearParents();
    void addParentsOf(Node* node);
    void rebuildParents(const LODLevel* except);
    bool isLevelNode(Node* node) const;
    void reportChanged(bool attributesChanged);
    ZUtils::Result persistLevels(ZIO::Codec* codec);
    ZUtils::Result persistParents(ZIO::Codec* codec);

    ContainerEntry* mEntry = nullptr;
    Container* mContainer = nullptr;
    std::vector<std::unique_ptr<LODLevel>> mLevels;
    ChildHelper mInput;
    std::vector<std::unique_ptr<ChildHelper>> mParents;
    float mTransitionTime = 0.1f;
    uint32_t mResidentLevels = 0;
    ZMath::Box3f mBox{FLT_MAX, FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX, -FLT_MAX};
    ZMath::Box3f mWorldBox{FLT_MAX, FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX, -FLT_MAX};
    std::map<ZUtils::Unknown*, ViewState> mViews;
    std::vector<ZUtils::Ptr<Overlappable>> mPartners;
    bool mActive = false;
};

} // namespace ZScene
