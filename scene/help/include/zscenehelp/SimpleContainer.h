// The shared container implementation: SimpleContainer<Impl>, a container over an
// ordered vector of entries, which is also a renderable (it schedules its children),
// an intersectable and an overlappable node, with the parent link of a placeable node.
//
//     class GroupImpl final : public ZScene::SimpleContainer<ZUtils::ImplementAggregatable<
//                                 ZScene::Container, ZScene::Cloneable, ZRender::Renderable,
//                                 ZScene::Intersectable, ZScene::Overlappable, ZIO::Persistent>> {
//     public:
//         using SimpleContainer::SimpleContainer;
//         persist:  return persistContainer(codec, "container");
//         onLoaded: onEntriesLoaded(); return 0;
//     };
//
// The algorithms live in SimpleContainerCore, built once into the helper library that
// every library with containers links; the template only forwards the interface.
#pragma once

#include <stdint.h>

#include <vector>

#include "zrender/RenderQueuePins.h"
#include "zrender/Renderable.h"
#include "zscene/Node.h"
#include "zscenehelp/ChildHelper.h"
#include "zscenehelp/ChildWalk.h"
#include "zscenehelp/ScheduleOnlyRenderable.h"
#include "zutils/Ptr.h"

namespace ZIO {
class Codec;
}

namespace ZScene {

// Pinned to the frames it schedules its children in (see RenderQueuePins): a child
// taken out while such a frame is drawn stays alive until the frame has been drawn.
class SimpleContainerCore : public ZRender::PinnedContainer {
public:
    SimpleContainerCore(const SimpleContainerCore&) = delete;
    SimpleContainerCore& operator=(const SimpleContainerCore&) = delete;

    // The children in entry order (for derived classes and tests).
    const std::vector<ContainerEntry*>& entries() const { return mEntries; }
    uint16_t activationCount() const { return mActivation; }
    const ZMath::Matrix4f* worldMatrix() const { return mInput.parentMatrix(); }

protected:
    SimpleContainerCore() = default;
    ~SimpleContainerCore();

    // The container as seen through its interfaces.
    virtual Container* containerSelf() = 0;

    // Node
    ZUtils::Result getContainerImpl(Container** out);
    ZUtils::Result getInputsImpl(ZUtils::SymbolPlusSlotCollector** out) { return mInput.getInputs(out); }
    ZUtils::Result getInputImpl(uint32_t id, uint32_t slot, Node** node, uint32_t* sourceId, uint32_t* sourceSlot);
    ZUtils::Result setInputImpl(uint32_t id, uint32_t slot, Node* source, uint32_t sourceId, uint32_t sourceSlot);
    void updateImpl(UpdateContext* context, UpdateState& state);
    ZUtils::Result getBoundingBoxImpl(ZMath::Box3f& box, ZMath::Matrix4f& matrix);
    void activateImpl();
    void deactivateImpl();
    void invalidateImpl();
    void requestUpdateImpl();
    // Container
    ZUtils::Result onChildChangedImpl();
    ZUtils::Result getNodesImpl(ZUtils::UnknownCollector** out);
    ZUtils::Result addNodeImpl(Node* node, bool transient);
    ZUtils::Result removeNodeImpl(Node* node);
    ZUtils::Result findDependentNodesImpl(Node* node, ZUtils::UnknownCollector** out);
    ZUtils::Result getRootImpl(Node** out);
    ZUtils::Result releaseCachedImpl(Node* node, bool renderable);
    ZUtils::Result refreshCachedImpl(Node* node, bool renderable);
    ZUtils::Result passSubtreeListener(ZUtils::Unknown* overlappable, bool add);
    ZUtils::Result addListenerImpl(Node* node);
    ZUtils::Result removeListenerImpl(Node* node);
    void updateNodeImpl(Node* node);
    // Renderable: each child scheduled under a pin to the frame when the context
    // takes one.
    ZUtils::Result scheduleRenderImpl(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                      ZRender::ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t flags);
    // Intersectable: the children's hits (the first, or the nearest), wrapped in a record
    // of this container.
    ZUtils::Result intersectImpl(const ZMath::Rayf& ray, uint32_t flags, IntersectionFilter* filter,
                                 Intersection** out);
    // Overlappable
    ZUtils::Result trackOverlapImpl(Overlappable* other, bool track);
    ZUtils::Result setOverlapsImpl(bool overlaps);

public:
    // Codes the container's part as the group `group` (see the class comment).
    ZUtils::Result persistContainer(ZIO::Codec* codec, const char* group);
    // After loading: the root and every child learn their container, the children's
    // interfaces are cached again.
    void onEntriesLoaded();
    // The clone routine of derived containers, run on the new copy of `source`: the
    // overlaps flag, the parent link (mapped), the source's root mapped to this root,
    // every child taken from the context or cloned (children that cannot be cloned are
    // left out), and the propagate list mapped. kFailure when a child's clone fails.
    ZUtils::Result cloneContainer(SimpleContainerCore& source, CloneContext* context);

protected:
    ContainerEntry* mEntry = nullptr;
    Container* mContainer = nullptr;
    bool mNeedsUpdate = false;
    ChildHelper mInput;
    uint16_t mActivation = 0;
    bool mOverlaps = false;
    bool mUpdating = false;
    ZUtils::Ptr<Node> mRoot;
    std::vector<ContainerEntry*> mEntries;
    // The children as the update and schedule walks read them; invalidated by every
    // change to the entries.
    ChildWalk mWalk;
    std::vector<ZUtils::Ptr<Overlappable>> mPropagate;
    std::vector<ZUtils::Ptr<Overlappable>> mOverlapping;
    // Entries of children taken out during an update or while a frame the container is
    // pinned to draws, freed (with their reference to the child) once both are over.
    std::vector<ContainerEntry*> mRetired;
    // The frames, queued or drawing, the container is pinned to.
    uint32_t mFramePins = 0;

private:
    void frameDrawn() override;
    // Frees the entry now, or keeps it among the retired while it may still be used.
    void retire(ContainerEntry* entry);
    void freeRetired();
    ContainerEntry* makeEntry(Node* node, bool transient);
    // Takes the node out: unpaired, deactivated, entry freed. kNotAChild without an entry.
    ZUtils::Result detach(Node* node);
    void collectDependants(Node* node, ZUtils::UnknownCollector* found);
    void tellOwnContainer();
};

template <class Impl>
class SimpleContainer : public ScheduleOnlyRenderable<Impl>, public SimpleContainerCore {
public:
    using ScheduleOnlyRenderable<Impl>::ScheduleOnlyRenderable;

    void setContainerEntry(ContainerEntry* entry) override { mEntry = entry; }
    ContainerEntry* getContainerEntry() override { return mEntry; }
    ZUtils::Result setContainer(Container* container) override
    {
        mContainer = container;
        return ZUtils::kSuccess;
    }
    ZUtils::Result getContainer(Container** out) override { return getContainerImpl(out); }
    ZUtils::Result getInputs(ZUtils::SymbolPlusSlotCollector** out) override { return getInputsImpl(out); }
    ZUtils::Result getInput(uint32_t id, uint32_t slot, Node** node, uint32_t* sourceId, uint32_t* sourceSlot) override
    {
        return getInputImpl(id, slot, node, sourceId, sourceSlot);
    }
    ZUtils::Result setInput(uint32_t id, uint32_t slot, Node* source, uint32_t sourceId, uint32_t sourceSlot) override
    {
        return setInputImpl(id, slot, source, sourceId, sourceSlot);
    }
    void update(UpdateContext* context, UpdateState& state, uint32_t) override { updateImpl(context, state); }
    ZUtils::Result getBoundingBox(ZMath::Box3f& box, ZMath::Matrix4f& matrix) override
    {
        return getBoundingBoxImpl(box, matrix);
    }
    void activate() override { activateImpl(); }
    void deactivate() override { deactivateImpl(); }
    void invalidate() override { invalidateImpl(); }
    void requestUpdate() override { requestUpdateImpl(); }

    ZUtils::Result onChildChanged(Node*, uint32_t, ContainerEntry*) override { return onChildChangedImpl(); }
    ZUtils::Result inputChanged(Node*, Node*, Node*, ContainerEntry*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getNodes(ZUtils::UnknownCollector** out) override { return getNodesImpl(out); }
    ZUtils::Result addNode(Node* node) override { return addNodeImpl(node, false); }
    ZUtils::Result addTransientNode(Node* node) override { return addNodeImpl(node, true); }
    ZUtils::Result removeNode(Node* node) override { return removeNodeImpl(node); }
    ZUtils::Result findDependentNodes(Node* node, ZUtils::UnknownCollector** out) override
    {
        return findDependentNodesImpl(node, out);
    }
    ZUtils::Result getRoot(Node** out) override { return getRootImpl(out); }
    ZUtils::Result releaseRenderable(Node* node) override { return releaseCachedImpl(node, true); }
    ZUtils::Result refreshRenderable(Node* node) override { return refreshCachedImpl(node, true); }
    ZUtils::Result releaseIntersectable(Node* node) override { return releaseCachedImpl(node, false); }
    ZUtils::Result refreshIntersectable(Node* node) override { return refreshCachedImpl(node, false); }
    ZUtils::Result addSubtreeListener(ZUtils::Unknown* overlappable) override
    {
        return passSubtreeListener(overlappable, true);
    }
    ZUtils::Result removeSubtreeListener(ZUtils::Unknown* overlappable) override
    {
        return passSubtreeListener(overlappable, false);
    }
    ZUtils::Result addListener(Node* child) override { return addListenerImpl(child); }
    ZUtils::Result removeListener(Node* child) override { return removeListenerImpl(child); }
    void updateNode(Node* node) override { updateNodeImpl(node); }

    ZUtils::Result clone(CloneContext*, ZUtils::Unknown** copy) override
    {
        *copy = nullptr;
        return ZUtils::kNotImplemented;
    }

    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                  ZRender::ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t flags) override
    {
        return scheduleRenderImpl(context, device, profile, extra, flags);
    }

    ZUtils::Result intersect(const ZMath::Rayf& ray, uint32_t flags, IntersectionFilter* filter,
                             Intersection** out) override
    {
        return intersectImpl(ray, flags, filter, out);
    }

    ZUtils::Result trackOverlap(Overlappable* other) override { return trackOverlapImpl(other, true); }
    ZUtils::Result untrackOverlap(Overlappable* other) override { return trackOverlapImpl(other, false); }
    ZUtils::Result setOverlaps(bool overlaps) override { return setOverlapsImpl(overlaps); }
    bool getOverlaps() override { return mOverlaps; }

protected:
    Container* containerSelf() override { return this; }
};

} // namespace ZScene
