// The skin holder class ("ZScene::CSkinHolder"); stored form version 2.
#pragma once

#include <stdint.h>

#include <memory>
#include <vector>

#include "LitNodeBase.h"
#include "SkinHolderLevel.h"
#include "zattributes/TypedAttributes.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zmath/Quat.h"
#include "zrender/Renderable.h"
#include "zrender/StateBlock.h"
#include "zscenehelp/NodeBase.h"
#include "zscenehelp/ScheduleOnlyRenderable.h"
#include "zscenerenderables/Skeleton.h"
#include "zscenerenderables/SkinHolder.h"
#include "zutils/Implement.h"

namespace ZScene {

class SkinHolderImpl final
    : public LitNodeBase<ChildNodeBaseExt<ScheduleOnlyRenderable<
          ZUtils::ImplementAggregatable<SkinHolder, Cloneable, Overlappable, ZShell::AttributeProvider,
                                        ZShell::AttributeOwner, ZRender::Renderable, ZIO::Persistent>>>> {
public:
    static constexpr uint32_t kVersion = 2;

    explicit SkinHolderImpl(ZUtils::Unknown* outer) : LitNodeBase(outer) { mExtent.invalidate(); }
    ~SkinHolderImpl() override;

    // Node
    void update(UpdateContext* context, UpdateState& state, uint32_t flags) override;
    ZUtils::Result getBoundingBox(ZMath::Box3f& box, ZMath::Matrix4f& matrix) override;
    void activate() override;

    // SkinHolder
    ZUtils::Result addMeshData(uint32_t level, MeshData* data) override;
    ZUtils::Result getMeshDatas(uint32_t level, ZUtils::UnknownCollector** out) override;
    ZUtils::Result removeMeshData(uint32_t index, uint32_t level) override;
    uint32_t getLevelCount() override { return static_cast<uint32_t>(mLevels.size()); }
    uint32_t getBoneCount() override { return static_cast<uint32_t>(mBones.size()); }
    float getLevelDistance(uint32_t level) override;
    ZUtils::Result setLevelDistance(uint32_t level, float distance) override;
    ZUtils::Result getExtent(ZMath::Box3f& out) override;
    ZUtils::Result setExtent(const ZMath::Box3f& extent) override;

    // AttributeProvider: per bone b, (kAttrPosition, b), (kAttrOrientation, b) and
    // (kAttrScale, b) writable, (kAttrMatrix, b) the bone in the holder's space and
    // (kAttrWorldMatrix, b) the bone in the world, both read-only.
    ZUtils::Result getAttribute(uint32_t id, uint32_t slot, ZShell::Attribute** out) override;
    ZUtils::Result getAttributes(ZUtils::UnknownCollector** out) override;
    // AttributeOwner: a changed bone is computed again at the next draw.
    ZUtils::Result attributeAdded(uint32_t, uint32_t, ZShell::Attribute*) override { return ZUtils::kSuccess; }
    ZUtils::Result attributeRemoved(uint32_t id, uint32_t slot, ZShell::Attribute* attribute) override;
    ZUtils::Result attributeChanged(uint32_t id, uint32_t slot, ZShell::Attribute* attribute) override;

    // Cloneable: shares skins and skeleton, copies bones, levels and distances.
    ZUtils::Result clone(CloneContext* context, ZUtils::Unknown** copy) override;

    // Renderable: the level chosen by the eye's distance, skinned with the bones.
    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                  ZRender::ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t flags) override;

    // Persistent
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CSkinHolder::kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override;

    // What the levels draw with.
    using LitNodeBase::worldMatrix;
    ZRender::StateBlock* overrides() const { return mOverrides.get(); }
    const TrackedLights& lights() const { return mLights; }

    // The bone's palette matrix and its place in the update order (tests look at both).
    const ZMath::Matrix4f& palette(uint32_t bone) const { return mBones[bone]->palette; }
    std::vector<uint32_t> updateOrder() const;

private:
    struct Bone {
        int32_t parent = -1;
        int32_t lastFrame = -1;
        const ZMath::Matrix4f* parentWorld = &ZMath::Matrix4f::identity;
        ZMath::Matrix4f inverseBind = ZMath::Matrix4f::identity;
        ZMath::Matrix4f palette = ZMath::Matrix4f::identity;
        ZMath::Vec4f position{0.0f, 0.0f, 0.0f, 1.0f};
        ZMath::Quat4f orientation{0.0f, 0.0f, 0.0f, 1.0f};
        ZMath::Vec4f scale{1.0f, 1.0f, 1.0f, 0.0f};
        ZMath::Matrix4f world = ZMath::Matrix4f::identity;
        // Attributes on the three local fields, kept while needed, and the one on world.
        ZUtils::Ptr<ZShell::Attribute> positionAttr, orientationAttr, scaleAttr, matrixAttr;
    };
    struct UpdateEntry {
        uint32_t bone = 0;
        bool needed = false;
    };
    // The world matrix of one bone offered to other nodes.
    struct WorldOutput {
        uint32_t bone = 0;
        ZUtils::Ptr<ZShell::Attribute> boneMatrix;
        ZMath::Matrix4f matrix = ZMath::Matrix4f::identity;
        ZUtils::Ptr<ZShell::Attribute> attribute;
    };

    SkinHolder* thisHolder() { return this; }
    ZShell::AttributeOwner* ownerSide() { return this; }
    // Makes an attribute on a member with the holder as its owner, and keeps note of
    // it so that it can be cut off when the member goes.
    template <class A, class M>
    ZUtils::Ptr<ZShell::Attribute> makeAttribute(uint32_t id, uint32_t slot, M* member, bool readOnly);
    // The cached attribute of a local field of a bone, made when missing.
    ZUtils::Result boneAttribute(uint32_t id, uint32_t bone, ZShell::Attribute** out);
    ZUtils::Result worldOutput(uint32_t bone, ZShell::Attribute** out);
    void markNeeded(uint32_t bone);
    // Cuts every attribute handed out off from the bones and outputs, then drops them.
    void dropBones();
    // Bones, update order and parent links from the skeleton.
    void buildBones();
    void sortUpdateOrder();
    // Parent links and inverse bind matrices of the bones.
    void linkBones();
    // Whether the joint's parents reach a root within the joint count.
    bool reachesRoot(uint32_t joint);
    // Returns whether the bone is animated.
    bool computeBone(uint32_t bone, int32_t frame);
    // Computes every bone in update order; whether any is animated.
    bool computeAllBones(int32_t frame);
    size_t chooseLevel(ZRender::RenderContext* context, ZDraw::Renderer* device) const;
    void notifyContainer(uint32_t flags);
    ZUtils::Result persistBones(ZIO::Codec* codec);
    ZUtils::Result persistUpdateOrder(ZIO::Codec* codec);
    ZUtils::Result persistLevels(ZIO::Codec* codec);
    // Refuses stored parents and update-order entries that name no bone, repeat a bone
    // or close a loop of parents.
    ZUtils::Result checkStoredBones();
    ZUtils::Ptr<SkinHolderLevel> makeLevel() { return ZUtils::make<SkinHolderLevel>(this); }

    std::vector<std::unique_ptr<Bone>> mBones;
    std::vector<UpdateEntry> mUpdateOrder;
    std::vector<ZUtils::Ptr<SkinHolderLevel>> mLevels;
    std::vector<float> mDistances;
    std::vector<std::unique_ptr<WorldOutput>> mWorldOutputs;
    // Every attribute made and still alive (not counted).
    std::vector<ZShell::AttributeBase*> mMadeAttributes;
    ZMath::Box3f mExtent;
    bool mDirty = true;
    bool mUpdating = false;
    ZUtils::Ptr<Skeleton> mSkeleton;
    std::shared_ptr<const JointSet> mAllBones;
};

} // namespace ZScene
