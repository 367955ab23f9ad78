// The group layer class ("ZScene::CGroupLayer"): a simple container that is a layer;
// stored form version 1.
#pragma once

#include <stdint.h>

#include "LayerBase.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zscenehelp/SimpleContainer.h"
#include "zscenerenderables/GroupLayer.h"
#include "zutils/Implement.h"

namespace ZScene {

class GroupLayerImpl final
    : public LayerPlacementOps<ZShell::AttributeProviderBase<SimpleContainer<
          ZUtils::ImplementAggregatable<Container, Cloneable, ZRender::Renderable, Intersectable, Overlappable, Layer,
                                        ZIO::Persistent, ZShell::AttributeProvider, ZShell::AttributeOwner>>>> {
public:
    static constexpr uint32_t kVersion = 1;

    using LayerPlacementOps::LayerPlacementOps;

    // Layer: no phase or sort key of its own, no aspect flag.
    bool isVisible() override { return mVisible; }
    // Shows or hides the children with the group while it is active.
    ZUtils::Result setVisible(bool visible) override;
    ZUtils::Result setPhase(uint32_t, uint32_t) override { return ZUtils::kNotImplemented; }
    uint32_t getPhase() override { return 0; }
    uint32_t getSortKey() override { return 0; }
    ZUtils::Result setPreserveAspect(bool) override { return ZUtils::kFailure; }
    bool getPreserveAspect() override { return false; }

    // Node: the children are active while the group is both active and visible.
    void activate() override;
    void deactivate() override;
    ZUtils::Result getInput(uint32_t id, uint32_t slot, Node** node, uint32_t* sourceId, uint32_t* sourceSlot) override;
    void update(UpdateContext* context, UpdateState& state, uint32_t flags) override;

    // Renderable: the children queue themselves in their own phases.
    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                  ZRender::ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t flags) override;

    // Marks the group modified and tells its container.
    ZUtils::Result attributeChanged(uint32_t id, uint32_t slot, ZShell::Attribute* attribute) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CGroupLayer::kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override;

protected:
    void declareAttributes() override;

private:
    bool mVisible = true;
    bool mCameraAligned = false;
    bool mIntersectable = false;
};

} // namespace ZScene
