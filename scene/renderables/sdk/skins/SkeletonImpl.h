// The skeleton class: joints by value, inverse bind matrices recomputed when asked
// for after an edit, and the stored group "joints".
#pragma once

#include <vector>

#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zscenerenderables/Skeleton.h"
#include "zutils/Implement.h"

namespace ZScene {

// Holds a skeleton's joints and offers them through two faces, the scene's Skeleton and the
// codec's Persistent. Joints are addressed by their index in mJoints, and a parent is an index
// into the same list. Edits and loads set mInverseBindDirty; recomputeInverseBind clears it.
class SkeletonImpl final : public ZUtils::ImplementAggregatable<Skeleton, ZIO::Persistent> {
public:
    // The most joints a stored skeleton may hold.
    static constexpr uint32_t kMaxStoredJoints = 1u << 16;

    explicit SkeletonImpl(ZUtils::Unknown* outer) : ImplementAggregatable(outer) {}

    ZUtils::Result setJointCount(uint32_t count) override;
    uint32_t getJointCount() override { return static_cast<uint32_t>(mJoints.size()); }
    ZUtils::Result getInverseBindMatrix(uint32_t index, ZMath::Matrix4f& out) override;
    ZUtils::Result getJoint(uint32_t index, ZMath::Vec3<float>& position, ZMath::Quat4f& orientation,
                            ZMath::Vec3<float>& scale) override;
    ZUtils::Result setJoint(uint32_t index, const ZMath::Vec3<float>& position, const ZMath::Quat4f& orientation,
                            const ZMath::Vec3<float>& scale) override;
    ZUtils::Result getJointParent(uint32_t index, int32_t& parent) override;
    ZUtils::Result setJointParent(uint32_t index, int32_t parent) override;

    // persist refuses any other number, so a change to the stored fields needs both a new value
    // here and a branch there.
    static constexpr uint32_t kVersion = 1;
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CSkeleton::kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override;

private:
    struct Joint {
        // Index of the parent in mJoints, or -1 for a root.
        int32_t parent = -1;
        // Derived from the placements of this joint and those above it; never stored.
        ZMath::Matrix4f inverseBind = ZMath::Matrix4f::identity;
        ZMath::Vec4f position{0.0f, 0.0f, 0.0f, 1.0f};
        ZMath::Quat4f orientation{0.0f, 0.0f, 0.0f, 1.0f};
        ZMath::Vec4f scale{1.0f, 1.0f, 1.0f, 1.0f};
    };

    void recomputeInverseBind();
    ZUtils::Result codeJoint(ZIO::Codec* codec, Joint& joint);
    void modified();

    std::vector<Joint> mJoints;
    // False fits a new list: default joints are unscaled roots at the origin, whose inverse is the
    // identity they start with.
    bool mInverseBindDirty = false;
};

} // namespace ZScene
