// The skinned mesh node ("ZScene::CSkin"); stored form version 4.
#pragma once

#include <stdint.h>

#include <memory>
#include <vector>

#include "LitNodeBase.h"
#include "MeshDataListNode.h"
#include "zattributes/AttributeProviderBase.h"
#include "zdraw/StateBlock.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zrender/Renderable.h"
#include "zrender/StateBlock.h"
#include "zscenehelp/NodeBase.h"
#include "zscenehelp/ScheduleOnlyRenderable.h"
#include "zscenerenderables/RenderableContext.h"
#include "zscenerenderables/Skeleton.h"
#include "zscenerenderables/Skin.h"
#include "zutils/Implement.h"

namespace ZScene {

class SkinImpl final : public MeshDataListNode<ZShell::AttributeProviderBase<
                           LitNodeBase<ChildNodeBaseExt<ScheduleOnlyRenderable<ZUtils::ImplementAggregatable<
                               Skin, Cloneable, Overlappable, ZShell::AttributeProvider, ZShell::AttributeOwner,
                               ZRender::Renderable, ZRender::RenderableContext, ZIO::Persistent>>>>>> {
public:
    static constexpr uint32_t kVersion = 4;

    explicit SkinImpl(ZUtils::Unknown* outer) : MeshDataListNode(outer) { mBox.invalidate(); }

    // Node: the parent input (kAttrWorldMatrix, 0) and one input per joint (kAttrJoint, i).
    void update(UpdateContext* context, UpdateState& state, uint32_t flags) override;
    ZUtils::Result getBoundingBox(ZMath::Box3f& box, ZMath::Matrix4f& matrix) override;
    ZUtils::Result getInputs(ZUtils::SymbolPlusSlotCollector** out) override;
    ZUtils::Result getInput(uint32_t id, uint32_t slot, Node** sourceNode, uint32_t* sourceId,
                            uint32_t* sourceSlot) override;
    ZUtils::Result setInput(uint32_t id, uint32_t slot, Node* source, uint32_t sourceId, uint32_t sourceSlot) override;
    // Follows the sources again and fetches the inverse bind matrices at the next draw.
    void activate() override;

    // Skin
    uint32_t getJointCount() override { return static_cast<uint32_t>(mJoints.size()); }
    ZUtils::Result setIgnoreInput(bool ignore) override;
    bool getIgnoreInput() override { return mIgnoreInput; }
    ZUtils::Result setBindMatrix(const ZMath::Matrix4f& matrix) override;
    ZUtils::Result getBindMatrix(ZMath::Matrix4f& out) override;

    // Cloneable: shares mesh datas and skeleton; links into the cloned subtree follow
    // the copies. The overrides are not copied.
    ZUtils::Result clone(CloneContext* context, ZUtils::Unknown** copy) override;

    // Renderable: computes the palette and schedules the mesh datas with the skin as
    // their context.
    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                  ZRender::ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t flags) override;

    // RenderableContext: world matrix, overrides and the part's palette block.
    ZUtils::Result applyContext(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                ZUtils::Unknown* part) override;
    ZUtils::Result restoreContext(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                  ZUtils::Unknown* part) override;

    // Persistent
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CSkin::kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;

    // The palette matrix of joint i as last computed (identity until then).
    const ZMath::Matrix4f& palette(uint32_t joint) const { return mJoints[joint].palette; }

protected:
    void declareAttributes() override { declareBox3fAttribute(&mBox, kAttrBox, 0, true); }
    void recomputeBox() override { mBox = meshDatasBox(mMeshDatas); }
    // Mesh: every mesh data carries the skin's skeleton; the first one sets it.
    ZUtils::Result acceptMeshData(MeshData* data) override;
    // The skeleton goes with the last mesh data.
    void meshDatasChanged() override;

private:
    struct Joint {
        // The link to the source of the joint's matrix; its matrix is the identity
        // constant while unresolved.
        std::unique_ptr<ChildHelper> input = std::make_unique<ChildHelper>();
        ZMath::Matrix4f palette = ZMath::Matrix4f::identity;
        ZMath::Matrix4f inverseBind = ZMath::Matrix4f::identity;

        bool resolved() const { return input->parentMatrix() != &ZMath::Matrix4f::identity; }
    };

    Skin* thisSkin() { return this; }
    const ZMath::Matrix4f& drawMatrix() const { return mIgnoreInput ? mBindMatrix : worldMatrix(); }
    void dropSkeleton();
    void fetchInverseBinds();
    // The palette of every joint for the device's current world matrix, written into
    // the palette blocks of the mesh datas.
    void computePalettes(ZDraw::Renderer* device);
    // The palette block of entry `entry` (0: shared, i + 1: mesh data i), made when missing.
    ZDraw::StateBlock* paletteBlock(ZDraw::Renderer* device, size_t entry);
    // The palette block entry of a part, or -1 when it is none of the mesh datas.
    int paletteEntryOf(ZUtils::Unknown* part);
    ZUtils::Result scheduleParts(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                 ZRender::ShaderProfile* profile, uint32_t flags, bool cullParts);
    ZUtils::Result persistJoints(ZIO::Codec* codec);

    bool mIgnoreInput = true;
    bool mInverseBindFetched = false;
    std::vector<Joint> mJoints;
    ZMath::Box3f mBox;
    ZMath::Matrix4f mBindMatrix = ZMath::Matrix4f::identity;
    ZUtils::Ptr<Skeleton> mSkeleton;
    std::vector<ZUtils::Ptr<ZDraw::StateBlock>> mPaletteBlocks;
};

} // namespace ZScene
