// The cylinder class ("ZScene::CCylinder"): a unit cylinder mesh stretched between the
// positions of its two inputs, (kAttrWorldMatrix, 0) and (kAttrWorldMatrix, 1); stored
// form version 1.
#pragma once

#include "PrimitiveBase.h"
#include "zio/StoredVersion.h"
#include "zutils/Implement.h"

namespace ZScene {

class CylinderImpl final
    : public PrimitiveBase<
          Cylinder, LightTracker<ZShell::PersistentAttributeProviderBase<NodeBaseExt<ZUtils::ImplementAggregatable<
                        Cylinder, Cloneable, ZShell::AttributeProvider, ZShell::AttributeOwner, Overlappable,
                        ZRender::Renderable, ZRender::RenderableContext, Intersectable, ZIO::Persistent>>>>> {
public:
    static constexpr uint32_t kVersion = 1;
    // The rings of each cap, around its centre.
    static constexpr uint32_t kCapRings = 3;

    explicit CylinderImpl(ZUtils::Unknown* outer) : PrimitiveBase(outer) {}

    // Node
    ZUtils::Result setContainer(Container* container) override;
    ZUtils::Result getInputs(ZUtils::SymbolPlusSlotCollector** out) override;
    ZUtils::Result getInput(uint32_t id, uint32_t slot, Node** sourceNode, uint32_t* sourceId,
                            uint32_t* sourceSlot) override;
    ZUtils::Result setInput(uint32_t id, uint32_t slot, Node* source, uint32_t sourceId, uint32_t sourceSlot) override;
    void activate() override;
    void update(UpdateContext* context, UpdateState& state, uint32_t flags) override;
    ZUtils::Result getBoundingBox(ZMath::Box3f& box, ZMath::Matrix4f& matrix) override;
    ZUtils::Result clone(CloneContext* context, ZUtils::Unknown** copy) override;

    // Cylinder
    ZUtils::Result setLength(float) override { return ZUtils::kNotImplemented; }
    float getLength() override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CCylinder::kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;

    // The up axis of the local frame, (0, 0, 0) until the first update.
    const ZMath::Vec3<float>& upAxis() const { return mUpAxis; }

private:
    ChildHelper& input(uint32_t slot) { return slot == 0 ? mStart : mEnd; }
    ZUtils::Result buildShape(IndexedMeshData* mesh) override;

    ChildHelper mStart;
    ChildHelper mEnd;
    ZMath::Vec3<float> mUpAxis{0.0f, 0.0f, 0.0f};
};

} // namespace ZScene
