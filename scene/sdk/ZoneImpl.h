// The zone: a container over a node list, with the once-per-frame and simulation
// radius gates, a root made with the first node, keyed attributes and storage of all
// its persisted nodes.
#pragma once

#include <map>

#include "NodeList.h"
#include "zanimation/AttributeProviderBase.h"
#include "zio/Persistent.h"
#include "zscene/NodeBase.h"
#include "zscene/RenderList.h"
#include "zscene/Root.h"
#include "zscene/Zone.h"
#include "zshell/Attribute.h"
#include "zutils/Implement.h"

namespace ZScene {

// Both a node in its container and the container of its own nodes, so each notification has an
// upward and a downward side. The node list calls back through the pointer it gets at
// construction.
class ZoneImpl final : public ZShell::AttributeProviderBase<ChildNodeBaseExt<ZUtils::ImplementAggregatable<
                           Zone, Cloneable, ZShell::AttributeProvider, ZShell::AttributeOwner, ZIO::Persistent>>> {
public:
    // The node list gets this pointer before the members declared after it are constructed, so its
    // constructor must not call back into the zone.
    explicit ZoneImpl(ZUtils::Unknown* outer) : AttributeProviderBase(outer), mNodes(this) {}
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
    ZUtils::Result findDependentNodes(Node* node, ZUtils::UnknownCollector** out) override;
    ZUtils::Result getRoot(Node** out) override;
    ZUtils::Result releaseRenderable(Node*) override { return ZUtils::kSuccess; }
    ZUtils::Result refreshRenderable(Node*) override { return ZUtils::kSuccess; }
    ZUtils::Result releaseIntersectable(Node*) override { return ZUtils::kSuccess; }
    ZUtils::Result refreshIntersectable(Node*) override { return ZUtils::kSuccess; }
    ZUtils::Result addSubtreeListener(ZUtils::Unknown* overlappable) override;
    ZUtils::Result removeSubtreeListener(ZUtils::Unknown* overlappable) override;
    // Unlike the release and refresh calls above, which accept and do nothing, listeners are
    // refused, so a caller can tell that it won't be notified.
    ZUtils::Result addListener(Node*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result removeListener(Node*) override { return ZUtils::kNotImplemented; }
    void updateNode(Node* node) override;

    // Zone
    float getSimulationRadius() override { return mRadius; }
    ZUtils::Result setSimulationRadius(float radius) override;
    ZUtils::Result addKeyedEntry(ZShell::Attribute* attribute) override;
    ZUtils::Result removeKeyedEntry(uint32_t id) override;
    ZUtils::Result setRenderList(RenderList* list) override;
    ZUtils::Result getRenderList(RenderList** out) override;

    ZUtils::Result getAttribute(uint32_t id, uint32_t slot, ZShell::Attribute** out) override;

    // Persistent
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override;
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override;

    // Refers to the zone's own list, so the reference must not outlive the zone.
    const NodeList& nodeList() const { return mNodes; }

protected:
    // Hands over the address of mRadius, which makes the field itself the attribute's storage.
    void declareAttributes() override { declareFloatAttribute(&mRadius, kAttrSimulationRadius, 0); }

private:
    ZUtils::Result ensureRoot();
    void placeRoot();
    ZUtils::Result persistKeyedEntries(ZIO::Codec* codec);
    ZUtils::Result skipStoredList(ZIO::Codec* codec, const char* group, bool mappings);

    // The same value as kNoLimit in the source file. The two must stay equal, or a fresh zone
    // would start being range tested.
    float mRadius = 3.4028235e38f;
    // Also held by the node list, as its first record. Null until a node is added, the root is
    // asked for or a stored zone is read.
    ZUtils::Ptr<Root> mRoot;
    NodeList mNodes;
    ZUtils::Ptr<RenderList> mRenderList;
    // Ordered by attribute id, so entries are written in ascending id order.
    std::map<uint32_t, ZUtils::Ptr<ZShell::Attribute>> mKeyed;
    // Starts at the largest value so that frame 0 isn't mistaken for one already done.
    uint32_t mLastFrame = 0xFFFFFFFFu;
    bool mOverlaps = false;
    bool mReported = false;
    // Starts true, so a new zone with a container sends update requests through it until its first
    // update.
    bool mInvalid = true;
    // Cleared only at the end of a full pass. Passes stopped by the frame gate and targeted ones
    // leave it set.
    bool mForceNext = true;
    // Borrowed and non-null only during a call to the container, so no reference is needed.
    Node* mForcedTarget = nullptr;
    int16_t mActivation = 0;
};

} // namespace ZScene
