// The skin to skin holder module (priority 40): replaces a skin, or the skins that are
// every level of a level-of-detail holder, by one skin holder that owns their mesh
// data per level and takes the bind pose of the joints as its bone attributes. What
// took input from a joint takes it from the holder's bone instead, and stored
// attribute bindings of the joints move to the holder, so that the transform remover
// can drop the joint transforms afterwards.
#pragma once

#include <vector>

#include "ModuleSupport.h"

namespace ZScene {

class Skeleton;
class Skin;
class SkinHolder;
class SceneGraphBuilder;

class SkinToSkinHolder final : public OptimizerModuleBase {
public:
    SkinToSkinHolder();
    ZUtils::Result optimizeScene(SceneGraphNode* root, bool* runAgain) override;

private:
    using ModelList = std::vector<ZUtils::Ptr<SceneGraphNode>>;

    bool convertSkin(SceneGraphNode* skinModel, SceneGraphBuilder* builder, SceneGraphNode* root);
    static bool extractJointsFromSkin(Skin* skin, ModelList& joints, SceneGraphBuilder* builder);
    static ZUtils::Ptr<Skeleton> findCommonSkeleton(Skin* skin);
    static bool skeletonsMatch(Skeleton* a, Skeleton* b);
    // Whether joint a of A and joint b of B have the same bind pose (within 0.001 per
    // component); `log` writes the first difference.
    static bool compareBindPoses(Skeleton* a, Skeleton* b, uint32_t jointA, uint32_t jointB, bool log);
    // Whether every joint of `other` is bound to a joint transform of `reference` with
    // the same bind pose and the same parent joint.
    static bool mapSkeletons(Skin* reference, Skin* other);
    static bool jointsUsedByOtherSkins(const ModelList& group, const ModelList& joints, SceneGraphNode* root);
    static bool addSkinToSkinHolder(SkinHolder* holder, SceneGraphNode* skinModel, uint32_t level,
                                    const ModelList& joints, SceneGraphBuilder* builder, Skeleton* reference);
    static bool setBindPose(SkinHolder* holder, const ModelList& joints);
    static void rebindAttributeBindings(SkinHolder* holder, const ModelList& joints);
    static void reattachJointOutputs(SceneGraphNode* holder, const ModelList& joints);
};

} // namespace ZScene
