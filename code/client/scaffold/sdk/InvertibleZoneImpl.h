// The invertible zone: the container of the scaffold. It holds the invertible root (its
// first node, made on first need in the zone's database), invertible transforms and
// ordinary nodes in a node list, and adds the once-per-frame and simulation-radius
// gates, the escalation of changes to its own container, forced updates on the
// container's behalf, drawing, ray queries and storage; the keyed attributes and the
// bindings are the zones' own (ZScene::ZoneBase).
#pragma once

#include <vector>

#include "NodeList.h"
#include "scaffold/Invertible.h"
#include "scaffold/NodeListUser.h"
#include "zattributes/AttributeProviderBase.h"
#include "zattributes/TypedAttributes.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zrender/Renderable.h"
#include "zscene/Zone.h"
#include "zscenehelp/NodeBase.h"
#include "zscenehelp/ZoneBase.h"
#include "zshell/Attribute.h"
#include "zstoreshell/AttributeBinding.h"
#include "zutils/Implement.h"

namespace HV {

class InvertibleZoneImpl final
    : public ZScene::ZoneBase<ZShell::AttributeProviderBase<ZScene::ChildNodeBaseExt<ZUtils::ImplementAggregatable<
          ZScene::Zone, ZScene::Cloneable, InvertibleContainer, ZShell::AttributeBinding, ZShell::AttributeOwner,
          ZRender::Renderable, ZScene::Intersectable, ZIO::Persistent, NodeListUser>>>> {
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
    ZUtils::Result setRenderList(ZScene::RenderList* list) override;
    ZUtils::Result getRenderList(ZScene::RenderList** out) override
    {
        return ZUtils::handOut(mNodes.renderList(), out);
    }

    // Cloneable
    ZUtils::Result clone(ZScene::CloneContext* context, ZUtils::Unknown** copy) override;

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

    // Persistent (persist and onLoaded in InvertibleZonePersistence.cpp)
    static constexpr uint32_t kVersion = 2;
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CInvertibleZone::kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override;

    // NodeListUser
    void notifyChanged() override;

    const NodeList& nodeList() const { return mNodes; }

private:
    ZUtils::Result addOne(ZScene::Node* node, bool transient);
    ZUtils::Result ensureRoot();
    bool hasParent() const { return mInput.parentMatrix() != &ZMath::Matrix4f::identity; }
    // The last invertible of the chain that starts at the root, as a node.
    ZUtils::Ptr<ZScene::Node> chainEnd();

    ZUtils::Ptr<ZScene::Node> mRoot;
    NodeList mNodes;
    uint32_t mLastFrame = 0xFFFFFFFFu;
    bool mChangeReported = false;
    bool mForcedByContainer = false;
    bool mFullUpdatePending = true;
    ZUtils::Ptr<ZScene::Node> mUpdatingFor;
};

} // namespace HV
