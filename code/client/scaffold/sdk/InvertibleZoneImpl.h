// The invertible zone: the container of the scaffold. It holds the invertible root (its
// first node, made on first need in the zone's database), invertible transforms and
// ordinary nodes in a node list, and adds the once-per-frame and simulation-radius
// gates, the escalation of changes to its own container, forced updates on the
// container's behalf, keyed attributes, drawing, ray queries and storage.
#pragma once

#include <map>
#include <vector>

#include "NodeList.h"
#include "scaffold/Invertible.h"
#include "scaffold/NodeListUser.h"
#include "zattributes/AttributeProviderBase.h"
#include "zio/Persistent.h"
#include "zrender/Renderable.h"
#include "zscene/Zone.h"
#include "zscenehelp/NodeBase.h"
#include "zattributes/TypedAttributes.h"
#include "zshell/Attribute.h"
#include "zstoreshell/AttributeBinding.h"
#include "zutils/Implement.h"

namespace HV {

class InvertibleZoneImpl final
    : public ZShell::AttributeProviderBase<ZScene::ChildNodeBaseExt<ZUtils::ImplementAggregatable<
          ZScene::Zone, ZScene::Cloneable, InvertibleContainer, ZShell::AttributeBinding, ZShell::AttributeOwner,
          ZRender::Renderable, ZScene::Intersectable, ZIO::Persistent, NodeListUser>>> {
public:
    explicit InvertibleZoneImpl(ZUtils::Unknown* outer);
    ~InvertibleZoneImpl() override;

    // Node
    void update(ZScene::UpdateContext* context, ZScene::UpdateState& state, uint32_t flags) override;
    ZUtils::Result getBoundingBox(ZMath::Box3f& box, ZMath::Matrix4f& matrix) override;
    void activate() override;
    void deactivate() override;
    void invalidate() override;
    void requestUpdate() override;

    // Container
    ZUtils::Result onChildChanged(ZScene::Node* child, uint32_t force, ZScene::ContainerEntry* entry) override;
    ZUtils::Result inputChanged(ZScene::Node* node, ZScene::Node* oldSource, ZScene::Node* newSource,
                                ZScene::ContainerEntry* entry) override
    {
        return mNodes.inputChanged(node, oldSource, newSource, entry);
    }
    ZUtils::Result getNodes(ZUtils::UnknownCollector** out) override;
    ZUtils::Result addNode(ZScene::Node* node) override { return addOne(node, false); }
    ZUtils::Result addTransientNode(ZScene::Node* node) override { return addOne(node, true); }
    ZUtils::Result removeNode(ZScene::Node* node) override;
    ZUtils::Result findDependentNodes(ZScene::Node* node, ZUtils::UnknownCollector** out) override
    {
        return mNodes.findDependents(node, out);
    }
    ZUtils::Result getRoot(ZScene::Node** out) override;
    ZUtils::Result releaseRenderable(ZScene::Node* node) override { return mNodes.releaseRenderable(node); }
    ZUtils::Result refreshRenderable(ZScene::Node* node) override { return mNodes.refreshRenderable(node); }
    ZUtils::Result releaseIntersectable(ZScene::Node* node) override { return mNodes.releaseIntersectable(node); }
    ZUtils::Result refreshIntersectable(ZScene::Node* node) override { return mNodes.refreshIntersectable(node); }
    ZUtils::Result addSubtreeListener(ZUtils::Unknown* overlappable) override;
    ZUtils::Result removeSubtreeListener(ZUtils::Unknown* overlappable) override;
    ZUtils::Result addListener(ZScene::Node* child) override;
    ZUtils::Result removeListener(ZScene::Node* child) override;
    void updateNode(ZScene::Node* node) override;

    // Zone
    float getSimulationRadius() override { return mRadius; }
    ZUtils::Result setSimulationRadius(float radius) override;
    ZUtils::Result addKeyedEntry(ZShell::Attribute* attribute) override;
    ZUtils::Result removeKeyedEntry(uint32_t id) override;
    ZUtils::Result setRenderList(ZScene::RenderList* list) override;
    ZUtils::Result getRenderList(ZScene::RenderList** out) override;

    // Cloneable
    ZUtils::Result clone(ZScene::CloneContext* context, ZUtils::Unknown** copy) override;

    // AttributeProvider, AttributeOwner and AttributeBinding (InvertibleZoneBindings.cpp):
    // the keyed attributes, then the declared one, then the mapped ones.
    ZUtils::Result getAttribute(uint32_t id, uint32_t slot, ZShell::Attribute** out) override;
    ZUtils::Result getAttributes(ZUtils::UnknownCollector** out) override;
    ZUtils::Result attributeRemoved(uint32_t id, uint32_t slot, ZShell::Attribute* attribute) override;
    ZUtils::Result bind(ZShell::AttributeProvider* source, uint32_t fromName, uint32_t fromSlot, uint32_t toName,
                        uint32_t toSlot) override;
    ZUtils::Result getBinding(uint32_t index, ZShell::AttributeProvider** source, uint32_t* fromName,
                              uint32_t* fromSlot, uint32_t* toName, uint32_t* toSlot) override;
    ZUtils::Result unbind(uint32_t toName, uint32_t toSlot) override;
    uint32_t bindingCount() override { return uint32_t(mMappings.size()); }

    // Renderable
    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                  ZRender::ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t flags) override;
    ZUtils::Result render(ZRender::RenderContext*, ZDraw::Renderer*, ZRender::ShaderProfile*, uint32_t,
                          ZUtils::Unknown*) override
    {
        return ZUtils::kSuccess;
    }

    // Intersectable
    ZUtils::Result intersect(const ZMath::Rayf& ray, uint32_t flags, ZScene::IntersectionFilter* filter,
                             ZScene::Intersection** out) override;

    // Persistent (InvertibleZonePersistence.cpp)
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override;
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override;

    // NodeListUser
    void notifyChanged() override;

    const NodeList& nodeList() const { return mNodes; }

protected:
    void declareAttributes() override { declareFloatAttribute(&mRadius, ZScene::kAttrSimulationRadius, 0); }

private:
    // A stored attribute mapping: the source's attribute offered under the zone's id.
    struct Mapping {
        // The attribute handed out for the mapping while it lives (not counted).
        ZShell::MappedAttribute* mapped = nullptr;
        ZUtils::Ptr<ZShell::AttributeProvider> source;
        uint32_t fromName = 0;
        uint32_t fromSlot = 0;
        uint32_t toName = 0;
        uint32_t toSlot = 0;
    };

    ZUtils::Result addOne(ZScene::Node* node, bool transient);
    ZUtils::Result ensureRoot();
    bool hasParent() const { return mInput.parentMatrix() != &ZMath::Matrix4f::identity; }
    // The last invertible of the chain that starts at the root, as a node.
    ZUtils::Ptr<ZScene::Node> chainEnd();
    // The mapping's attribute with a reference for the caller, made on first need.
    ZUtils::Result mappedAttribute(Mapping& mapping, ZShell::Attribute** out);
    ZUtils::Result persistKeyed(ZIO::Codec* codec);
    ZUtils::Result persistMappings(ZIO::Codec* codec);
    ZUtils::Result persistPropagated(ZIO::Codec* codec);

    float mRadius = 3.4028235e38f;
    ZUtils::Ptr<ZScene::Node> mRoot;
    NodeList mNodes;
    uint32_t mLastFrame = 0xFFFFFFFFu;
    std::map<uint32_t, ZUtils::Ptr<ZShell::Attribute>> mKeyed;
    std::vector<Mapping> mMappings;
    std::vector<ZUtils::Ptr<ZScene::Overlappable>> mPropagate;
    bool mOverlaps = false;
    bool mChangeReported = false;
    bool mForcedByContainer = false;
    bool mFullUpdatePending = true;
    ZUtils::Ptr<ZScene::Node> mUpdatingFor;
    uint16_t mActivations = 0;
};

} // namespace HV
