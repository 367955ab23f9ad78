// The zone: a container over a node list, with the once-per-frame and simulation
// radius gates, a root made with the first node, keyed attributes, attributes of its
// nodes bound as its own, nodes whose overlaps reach the outer zone (the propagate
// list), drawing, ray tests and storage of all its persisted nodes.
#pragma once

#include <vector>

#include "NodeListContainer.h"
#include "zattributes/AttributeProviderBase.h"
#include "zattributes/TypedAttributes.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zrender/Renderable.h"
#include "zscene/NodeListUser.h"
#include "zscene/RenderList.h"
#include "zscene/Root.h"
#include "zscene/Zone.h"
#include "zscenehelp/NodeBase.h"
#include "zscenehelp/ZoneBase.h"
#include "zshell/Attribute.h"
#include "zstoreshell/AttributeBinding.h"
#include "zutils/Implement.h"

namespace ZScene {

class ZoneImpl final
    : public ZoneBase<ZShell::AttributeProviderBase<NodeListContainer<ChildNodeBaseExt<ZUtils::ImplementAggregatable<
          Zone, Cloneable, ZShell::AttributeBinding, ZShell::AttributeOwner, ZRender::Renderable, Intersectable,
          Overlappable, ZIO::Persistent, NodeListUser>>>>> {
public:
    explicit ZoneImpl(ZUtils::Unknown* outer) : ZoneBase(outer) {}
    ~ZoneImpl() override;

    // Node
    void update(UpdateContext* context, UpdateState& state, uint32_t flags) override;
    ZUtils::Result getBoundingBox(ZMath::Box3f& box, ZMath::Matrix4f& matrix) override;
    void activate() override;
    void deactivate() override;
    void invalidate() override;
    void requestUpdate() override;

    // Container
    ZUtils::Result onChildChanged(Node* child, uint32_t attributesChanged, ContainerEntry* entry) override;
    ZUtils::Result inputChanged(Node* node, Node* oldSource, Node* newSource, ContainerEntry* entry) override;
    ZUtils::Result getNodes(ZUtils::UnknownCollector** out) override { return mNodes.getNodes(out); }
    ZUtils::Result addNode(Node* node) override;
    ZUtils::Result addTransientNode(Node* node) override;
    ZUtils::Result removeNode(Node* node) override;
    ZUtils::Result addSubtreeListener(ZUtils::Unknown* overlappable) override;
    ZUtils::Result removeSubtreeListener(ZUtils::Unknown* overlappable) override;
    ZUtils::Result addListener(Node* node) override;
    ZUtils::Result removeListener(Node* node) override;
    void updateNode(Node* node) override;

    // Zone
    ZUtils::Result setRenderList(RenderList* list) override;

    // Cloneable
    ZUtils::Result clone(CloneContext* context, ZUtils::Unknown** copy) override;

    // Intersectable
    ZUtils::Result intersect(const ZMath::Rayf& ray, uint32_t flags, IntersectionFilter* filter,
                             Intersection** out) override;

    // Overlappable
    ZUtils::Result setOverlaps(bool overlaps) override;
    bool getOverlaps() override { return mOverlaps; }

    // NodeListUser
    ZUtils::Result nodeListChanged() override;

    // Persistent (ZonePersistence.cpp)
    static constexpr uint32_t kVersion = 2;
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CZone::kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override;

    const NodeList& nodeList() const { return mNodes; }
    size_t propagateCount() const { return mPropagate.size(); }

private:
    // NodeListHost
    void placeRoot() override;
    void nodesChanged() override { nodeListChanged(); }

    bool feedsBinding(Node* node) const;
    // Registers (or withdraws) the propagate list with the outer container.
    ZUtils::Result cloneNodes(ZoneImpl& copy, CloneContext* context);

    uint32_t mLastFrame = 0xFFFFFFFFu;
    bool mReported = false;
    bool mInvalid = true;
    bool mForceNext = true;
    ZUtils::Ptr<Node> mForcedTarget;
};

} // namespace ZScene
