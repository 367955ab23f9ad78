// What is where: the module's run over the skins; the group of a skin (itself or the
// levels of its level-of-detail holder) and its joints; comparing skeletons; how the
// skeleton hangs in the scene; making the holder (mesh data, bind pose, place, parent);
// moving attribute bindings and joint outputs over to the holder.
#include "SkinToSkinHolder.h"

#include <math.h>

#include <algorithm>
#include <map>

#include "MeshTransformAbsorber.h"
#include "OptimizerLog.h"
#include "StoredName.h"
#include "zscene/LODHolder.h"
#include "zscene/Transform.h"
#include "zscenerenderables/MeshData.h"
#include "zscenerenderables/Skeleton.h"
#include "zscenerenderables/Skin.h"
#include "zscenerenderables/SkinHolder.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Storable.h"
#include "zstore/StoredOfClass.h"
#include "zstoreshell/AttributeBinding.h"
#include "zutils/InstalledClasses.h"

namespace ZScene {

namespace {

constexpr float kPoseTolerance = 0.001f;

bool near(const ZMath::Vec3<float>& a, const ZMath::Vec3<float>& b)
{
    return fabsf(a.x - b.x) <= kPoseTolerance && fabsf(a.y - b.y) <= kPoseTolerance &&
           fabsf(a.z - b.z) <= kPoseTolerance;
}

bool near(const ZMath::Quat4f& a, const ZMath::Quat4f& b)
{
    return fabsf(a.x - b.x) <= kPoseTolerance && fabsf(a.y - b.y) <= kPoseTolerance &&
           fabsf(a.z - b.z) <= kPoseTolerance && fabsf(a.w - b.w) <= kPoseTolerance;
}

ZUtils::Ptr<SceneGraphNode> modelOf(SceneGraphBuilder* builder, Node* node)
{
    ZUtils::Ptr<SceneGraphNode> model;
    if (builder && node)
        builder->getSceneGraphNode(node, model.put());
    return model;
}

// The source of the node's parent-transform input, or null.
ZUtils::Ptr<Node> parentOf(Node* node)
{
    ZUtils::Ptr<Node> source;
    uint32_t attribute = 0, slot = 0;
    if (node)
        node->getInput(kAttrWorldMatrix, 0, source.put(), &attribute, &slot);
    return source;
}

// Compares bits instead of values: -0.0f differs from 0.0f here, although == calls them equal.
bool bitEqual(float a, float b)
{
    return memcmp(&a, &b, sizeof a) == 0;
}

// The holder is a stored object, so it is deleted by its object id through the database that holds
// it. Without a database the call does nothing.
void deleteSkinHolder(SkinHolder* holder)
{
    ZUtils::Ptr<ZStore::Storable> stored;
    ZUtils::Ptr<ZStore::Database> database;
    if (ZUtils::succeeded(stored.query(holder)) && ZUtils::succeeded(stored->getDatabase(database.put())) && database)
        database->deleteObject(stored->getOid(), 0);
}

} // namespace

SkinToSkinHolder::SkinToSkinHolder() : OptimizerModuleBase(40, "Skin To SkinHolder", kSkinToSkinHolderClass) {}

// Converts one skin or level-of-detail group per pass and then asks for the skins anew, because
// convertSkin() removes models and adds one, which makes the old list stale. A skin that was
// refused is tried again on the next pass. The loop ends with a pass that converts nothing, which
// is why runAgain is false.
ZUtils::Result SkinToSkinHolder::optimizeScene(SceneGraphNode* root, bool* runAgain)
{
    ZUtils::TraceSection trace("SkinToSkinHolder::optimizeScene: converting Skin objects to SkinHolder objects");
    bool changed = false;
    for (bool converted = true; converted;) {
        converted = false;
        ZUtils::Ptr<ZUtils::UnknownCollector> list;
        if (ZUtils::failed(root->getDownstreamNodesWithIID(Skin::kIID, list.put())) || !list)
            break;
        for (auto& skin : ZUtils::objectsOf<SceneGraphNode>(list.get())) {
            ZUtils::Ptr<SceneGraphBuilder> builder;
            skin->getBuilder(builder.put());
            if (!skin->isRemoved() && skin->canBeRemoved() && convertSkin(skin.get(), builder.get(), root)) {
                converted = changed = true;
                break;
            }
        }
    }
    *runAgain = false;
    // kFalse tells the optimizer that nothing changed, so it skips refreshing the tool metadata.
    return changed ? ZUtils::kSuccess : ZUtils::kFalse;
}

// Gives the one skeleton that all meshes of the skin share, compared by pointer. The result is
// null when the skin has no mesh data, when a mesh has no skeleton, or when two meshes use
// different ones.
ZUtils::Ptr<Skeleton> SkinToSkinHolder::findCommonSkeleton(Skin* skin)
{
    ZUtils::TraceSection trace("SkinToSkinHolder::findCommonSkeleton");
    ZUtils::Ptr<Skeleton> common;
    bool first = true;
    for (auto& data : meshDataOf(skin)) {
        ZUtils::Ptr<Skeleton> skeleton;
        data->getSkeleton(skeleton.put());
        if (!skeleton || (!first && skeleton.get() != common.get()))
            return {};
        common = skeleton;
        first = false;
    }
    return common;
}

// Lists the models of the nodes bound to the skin's joint slots, in slot order. That order
// matters: the index in this list later becomes the joint's slot on the holder and the value in
// the joint maps. It fails if a slot is unbound, is bound to something other than a Transform, or
// has no model; joints may then be partly filled.
bool SkinToSkinHolder::extractJointsFromSkin(Skin* skin, ModelList& joints, SceneGraphBuilder* builder)
{
    ZUtils::TraceSection trace("SkinToSkinHolder::extractJointsFromSkin");
    joints.clear();
    for (uint32_t i = 0; i < skin->getJointCount(); ++i) {
        ZUtils::Ptr<Node> source;
        uint32_t attribute = 0, slot = 0;
        ZUtils::Ptr<Transform> transform;
        if (ZUtils::failed(skin->getInput(kAttrJoint, i, source.put(), &attribute, &slot)) || !source ||
            ZUtils::failed(transform.query(source.get())))
            return false;
        ZUtils::Ptr<SceneGraphNode> model = modelOf(builder, source.get());
        if (!model)
            return false;
        joints.push_back(model);
    }
    return true;
}

// Compares the stored pose of a joint in each of two skeletons, position first, then orientation,
// then scale, and stops at the first difference. A joint that cannot be read counts as different.
// log is off where a mismatch only leads to another attempt.
bool SkinToSkinHolder::compareBindPoses(Skeleton* a, Skeleton* b, uint32_t jointA, uint32_t jointB, bool log)
{
    ZMath::Vec3<float> positionA, positionB, scaleA, scaleB;
    ZMath::Quat4f orientationA, orientationB;
    if (ZUtils::failed(a->getJoint(jointA, positionA, orientationA, scaleA)) ||
        ZUtils::failed(b->getJoint(jointB, positionB, orientationB, scaleB)))
        return false;
    // Positions and scales: whether the two are near, told when not (and asked to).
    const auto vectorsMatch = [&](const char* what, const ZMath::Vec3<float>& va, const ZMath::Vec3<float>& vb) {
        if (near(va, vb))
            return true;
        if (log)
            Z_LOG_INFO(kOptimizerCategory,
                       "The bind pose %s of joint #%d of skeleton \"%s\" ( %f, %f, %f ) and joint #%d of "
                       "skeleton \"%s\" ( %f, %f, %f ) do not match.",
                       what, int(jointA), storedName(a).c_str(), va.x, va.y, va.z, int(jointB), storedName(b).c_str(),
                       vb.x, vb.y, vb.z);
        return false;
    };
    if (!vectorsMatch("positions", positionA, positionB))
        return false;
    if (!near(orientationA, orientationB)) {
        if (log)
            Z_LOG_INFO(kOptimizerCategory,
                       "The bind pose orientations of joint #%d of skeleton \"%s\" ( %f, %f, %f, %f ) and joint #%d of "
                       "skeleton \"%s\" ( %f, %f, %f, %f ) do not match.",
                       int(jointA), storedName(a).c_str(), orientationA.x, orientationA.y, orientationA.z,
                       orientationA.w, int(jointB), storedName(b).c_str(), orientationB.x, orientationB.y,
                       orientationB.z, orientationB.w);
        return false;
    }
    return vectorsMatch("scales", scaleA, scaleB);
}

// Checks that each joint of the other skin has a counterpart in the reference skin, bound to the
// same scene node, with the same bind pose and a matching parent. Joint numbers may differ, and
// the reference may have extra joints. The mapping itself is not handed out; addSkinToSkinHolder()
// works it out again from the models.
bool SkinToSkinHolder::mapSkeletons(Skin* reference, Skin* other)
{
    ZUtils::TraceSection trace("SkinToSkinHolder::mapSkeletons");
    const std::string referenceName = storedName(reference);
    const std::string otherName = storedName(other);
    if (reference->getJointCount() < other->getJointCount()) {
        Z_LOG_INFO(kOptimizerCategory,
                   "Cannot map skeletons onto each other: skin \"%s\" has more joints than original skin \"%s\".",
                   otherName.c_str(), referenceName.c_str());
        return false;
    }
    ZUtils::Ptr<Skeleton> referenceSkeleton = findCommonSkeleton(reference);
    ZUtils::Ptr<Skeleton> otherSkeleton = findCommonSkeleton(other);
    if (!referenceSkeleton || !otherSkeleton)
        return false;
    // Gives the node bound to a joint slot. A negative number, as for the parent of a root joint,
    // gives null.
    auto jointOf = [](Skin* skin, int32_t joint) {
        ZUtils::Ptr<Node> source;
        uint32_t attribute = 0, slot = 0;
        if (joint >= 0)
            skin->getInput(kAttrJoint, uint32_t(joint), source.put(), &attribute, &slot);
        return source;
    };
    // Scene node to reference joint number. emplace() keeps the first number if two slots are
    // bound to the same node.
    std::map<Node*, int32_t> map;
    for (uint32_t i = 0; i < reference->getJointCount(); ++i)
        if (ZUtils::Ptr<Node> joint = jointOf(reference, int32_t(i)))
            map.emplace(joint.get(), int32_t(i));
    for (uint32_t n = 0; n < other->getJointCount(); ++n) {
        ZUtils::Ptr<Node> joint = jointOf(other, int32_t(n));
        const std::string jointName = storedName(joint.get());
        auto found = joint ? map.find(joint.get()) : map.end();
        if (found == map.end()) {
            Z_LOG_INFO(kOptimizerCategory,
                       "Cannot map skeletons onto each other: cannot find a joint in skin \"%s\" which is bound to "
                       "\"%s\" like joint number %d in skin \"%s\".",
                       referenceName.c_str(), jointName.c_str(), int(n), otherName.c_str());
            return false;
        }
        const int32_t k = found->second;
        if (!compareBindPoses(referenceSkeleton.get(), otherSkeleton.get(), uint32_t(k), n, true)) {
            Z_LOG_INFO(kOptimizerCategory,
                       "Cannot map skeletons onto each other: bind poses differ for joint #%d of skeleton \"%s\" and "
                       "joint #%d of skeleton \"%s\" (both attached to \"%s\").",
                       int(k), storedName(referenceSkeleton.get()).c_str(), int(n),
                       storedName(otherSkeleton.get()).c_str(), jointName.c_str());
            return false;
        }
        // The parent number counts in the other skeleton, so it is translated through the bound
        // nodes before the comparison. If joint 2 has parent 0, and their nodes are joints 5 and 3
        // of the reference, then mapped is 3 and reference joint 5 must have parent 3. A root
        // keeps -1 and matches only a root.
        int32_t otherParent = -1;
        otherSkeleton->getJointParent(n, otherParent);
        int32_t mapped = -1;
        ZUtils::Ptr<Node> otherParentJoint = jointOf(other, otherParent);
        if (otherParent != -1) {
            auto parentFound = otherParentJoint ? map.find(otherParentJoint.get()) : map.end();
            if (parentFound == map.end()) {
                Z_LOG_INFO(kOptimizerCategory,
                           "Cannot map skeletons onto each other, they are structurally different: joint #%d of "
                           "skeleton \"%s\" is attached to \"%s\", but no joint in skeleton \"%s\" is attached to "
                           "it.",
                           int(otherParent), storedName(otherSkeleton.get()).c_str(),
                           storedName(otherParentJoint.get()).c_str(), storedName(referenceSkeleton.get()).c_str());
                return false;
            }
            mapped = parentFound->second;
        }
        int32_t referenceParent = -1;
        referenceSkeleton->getJointParent(uint32_t(k), referenceParent);
        if (mapped != referenceParent) {
            Z_LOG_INFO(kOptimizerCategory,
                       "Cannot map skeletons onto each other, they are structurally different: joint #%d of skeleton "
                       "\"%s\" (bound to \"%s\") has a parent joint bound to \"%s\", joint #%d of skeleton \"%s\" "
                       "(also bound to \"%s\") has a parent joint bound to \"%s\".",
                       int(k), storedName(referenceSkeleton.get()).c_str(), jointName.c_str(),
                       storedName(jointOf(reference, referenceParent).get()).c_str(), int(n),
                       storedName(otherSkeleton.get()).c_str(), jointName.c_str(),
                       storedName(otherParentJoint.get()).c_str());
            return false;
        }
    }
    return true;
}

// The quick test: joints are compared at equal numbers, and counts and parents must be equal too.
// It does not look at the bound nodes and logs no mismatch, since convertSkin() falls back to
// mapSkeletons(), which does both.
bool SkinToSkinHolder::skeletonsMatch(Skeleton* a, Skeleton* b)
{
    ZUtils::TraceSection trace("SkinToSkinHolder::skeletonsMatch");
    if (a->getJointCount() != b->getJointCount())
        return false;
    for (uint32_t i = 0; i < a->getJointCount(); ++i) {
        int32_t parentA = -1, parentB = -1;
        a->getJointParent(i, parentA);
        b->getJointParent(i, parentB);
        if (!compareBindPoses(a, b, i, i, false) || parentA != parentB)
            return false;
    }
    return true;
}

// The bindings and outputs of the joints later move to the holder, so a skin outside the group
// that uses one of them must stop the conversion. Only skins downstream of root are looked at.
bool SkinToSkinHolder::jointsUsedByOtherSkins(const ModelList& group, const ModelList& joints, SceneGraphNode* root)
{
    ZUtils::TraceSection trace("SkinToSkinHolder::jointsUsedByOtherSkins");
    std::vector<Node*> jointNodes;
    for (auto& joint : joints)
        jointNodes.push_back(sceneNodeOf(joint.get()).get());
    auto skins =
        modelNodes([&](ZUtils::UnknownCollector** out) { return root->getDownstreamNodesWithIID(Skin::kIID, out); });
    for (auto& other : skins) {
        if (std::any_of(group.begin(), group.end(), [&](auto& member) { return member.get() == other.get(); }))
            continue;
        ZUtils::Ptr<Skin> skin;
        if (ZUtils::failed(skin.query(sceneNodeOf(other.get()).get())))
            continue;
        for (uint32_t i = 0; i < skin->getJointCount(); ++i) {
            ZUtils::Ptr<Node> source;
            uint32_t attribute = 0, slot = 0;
            skin->getInput(kAttrJoint, i, source.put(), &attribute, &slot);
            if (source && std::find(jointNodes.begin(), jointNodes.end(), source.get()) != jointNodes.end())
                return true;
        }
    }
    return false;
}

// Works in two stages. Up to the creation of the holder only tests run, and a refusal there
// changes nothing in the scene. After that the holder is filled, given its bind pose, put in a
// container and wired to a parent; then bindings move, the old nodes leave the scene, and the
// holder gets a model, which the joint outputs need as their new source.
bool SkinToSkinHolder::convertSkin(SceneGraphNode* skinModel, SceneGraphBuilder* builder, SceneGraphNode* root)
{
    const std::string skinName = nodeNameOf(skinModel);
    Z_LOG_INFO(kOptimizerCategory, "Optimizing Skin \"%s\"", skinName.c_str());
    ZUtils::TraceSection trace("Optimizing Skin \"%s\"", skinName.c_str());
    ZUtils::Ptr<Skin> skin;
    if (ZUtils::failed(skin.query(sceneNodeOf(skinModel).get())))
        return false;
    ZUtils::Ptr<Container> container;
    skin->getContainer(container.put());

    // The group: every level of a level-of-detail holder whose levels are all skins,
    // else the skin alone.
    ModelList group;
    ZUtils::Ptr<LODHolder> lod;
    ZUtils::Ptr<SceneGraphNode> lodModel;
    // The container of a skin may itself be a level-of-detail holder. It needs a model too,
    // because that model later supplies the new holder's name and is the one removed from the
    // scene.
    if (container && ZUtils::succeeded(lod.query(container.get())) && (lodModel = modelOf(builder, lod.get()))) {
        for (uint32_t level = 0; level < lod->getLevelCount(); ++level) {
            ZUtils::Ptr<Node> levelNode;
            ZUtils::Ptr<Skin> levelSkin;
            ZUtils::Ptr<SceneGraphNode> levelModel;
            if (ZUtils::failed(lod->getLevelNode(level, levelNode.put())) || !levelNode ||
                ZUtils::failed(levelSkin.query(levelNode.get())) || !(levelModel = modelOf(builder, levelNode.get()))) {
                // One level that is not a skin breaks up the whole group; the skin is then handled
                // alone.
                group.clear();
                break;
            }
            group.push_back(levelModel);
        }
    }
    const bool lodMode = !group.empty();
    if (!lodMode) {
        lod = nullptr;
        group.push_back(ZUtils::Ptr<SceneGraphNode>(skinModel));
    }

    ModelList joints;
    ZUtils::Ptr<Skeleton> reference;
    ZUtils::Ptr<Skin> referenceSkin;
    for (size_t i = 0; i < group.size(); ++i) {
        ZUtils::Ptr<Skin> member;
        member.query(sceneNodeOf(group[i].get()).get());
        ZUtils::Ptr<Skeleton> skeleton = member ? findCommonSkeleton(member.get()) : ZUtils::Ptr<Skeleton>();
        if (i == 0) {
            reference = skeleton;
            referenceSkin = member;
            if (!member || !extractJointsFromSkin(member.get(), joints, builder)) {
                Z_LOG_ERROR(kOptimizerCategory, "Could not extract joints from skin");
                return false;
            }
        } else if (skeleton && (!reference || !skeletonsMatch(reference.get(), skeleton.get())) &&
                   !mapSkeletons(referenceSkin.get(), member.get())) {
            // Reached only when both the quick test and the mapping fail. With no reference
            // skeleton mapSkeletons() fails too, as it needs one on each side.
            Z_LOG_INFO(kOptimizerCategory,
                       "Cannot optimize from Skin to SkinHolder: could not build a map between the skeletons for "
                       "Skins \"%s\" and \"%s\".",
                       nodeNameOf(group[0].get()).c_str(), nodeNameOf(group[i].get()).c_str());
            return false;
        }
    }
    if (jointsUsedByOtherSkins(group, joints, root))
        return false;

    // How the skeleton hangs in the scene: one outside parent, the group's own parent
    // or a transform that places nothing.
    ZUtils::Ptr<Node> groupParent = parentOf(lodMode ? static_cast<Node*>(lod.get()) : skin.get());
    ZUtils::Ptr<SceneGraphNode> externalParent;
    uint32_t externalSlot = 0;
    for (auto& joint : joints) {
        for (auto& c : connections([&](ZUtils::UnknownCollector** out) { return joint->getInputConnections(out); })) {
            uint32_t kind = 0;
            c->getKind(&kind);
            ZUtils::Ptr<SceneGraphNode> source;
            c->getSourceNode(source.put());
            if (kind != kConnectionAttribute || !source ||
                std::any_of(joints.begin(), joints.end(), [&](auto& j) { return j.get() == source.get(); }))
                continue;
            externalParent = source;
            c->getAttributeSlot(&externalSlot);
            ZUtils::Ptr<Node> sourceNode = sceneNodeOf(source.get());
            ZUtils::Ptr<Transform> transform;
            // A source that is no Transform is accepted, as is the group's own parent. Any other
            // Transform must have no effect: exactly zero position, identity rotation and unit
            // scale, with no Transform feeding it. A position of 0.0001 is already refused, since
            // the pose tolerance is not used here.
            bool accepted = ZUtils::failed(transform.query(sourceNode.get())) || sourceNode.get() == groupParent.get();
            if (!accepted) {
                ZMath::Vec3<float> position, scale;
                ZMath::Quat4f orientation;
                transform->getPosition(position);
                transform->getOrientation(orientation);
                transform->getScale(scale);
                accepted = bitEqual(position.x, 0) && bitEqual(position.y, 0) && bitEqual(position.z, 0) &&
                           orientation.isIdentity() && bitEqual(scale.x, 1) && bitEqual(scale.y, 1) &&
                           bitEqual(scale.z, 1);
                // A neutral transform may still pass on the placing of a Transform above it, so
                // such an input refuses it.
                for (auto& input :
                     connections([&](ZUtils::UnknownCollector** out) { return source->getInputConnections(out); })) {
                    uint32_t inputKind = 0;
                    input->getKind(&inputKind);
                    ZUtils::Ptr<SceneGraphNode> above;
                    input->getSourceNode(above.put());
                    ZUtils::Ptr<Transform> aboveTransform;
                    if (inputKind == kConnectionAttribute && above &&
                        ZUtils::succeeded(aboveTransform.query(sceneNodeOf(above.get()).get())))
                        accepted = false;
                }
            }
            if (!accepted) {
                Z_LOG_WARNING(kOptimizerCategory,
                              "Could not optimize '%s' to a SkinHolder, the skeleton is attached to extra transforms",
                              skinName.c_str());
                return false;
            }
            break;
        }
    }

    // A lone skin "arm" gives "arm:SkinHolder". A level-of-detail holder "body:lod" gives "body",
    // and one without that ending passes on its name unchanged.
    std::string holderName = skinName + ":SkinHolder";
    if (lodMode) {
        holderName = nodeNameOf(lodModel.get());
        // The size test comes first because size() - 4 would wrap around on a shorter name.
        if (holderName.size() >= 4 && holderName.compare(holderName.size() - 4, 4, ":lod") == 0)
            holderName.resize(holderName.size() - 4);
    }
    ZUtils::Ptr<ZStore::Database> database;
    skinModel->getDatabase(database.put());
    ZUtils::Ptr<SkinHolder> holder;
    if (database)
        database->createObject(0, holderName.c_str(), CSkinHolder::kCLSID, SkinHolder::kIID, holder.putVoid());
    if (!holder) {
        Z_LOG_WARNING(kOptimizerCategory, "Could not create the skin holder: '%s'", holderName.c_str());
        return false;
    }
    Z_LOG_INFO(kOptimizerCategory, "Created SkinHolder: '%s'", holderName.c_str());
    auto giveUp = [&] {
        deleteSkinHolder(holder.get());
        return false;
    };
    // Each member becomes the holder level of its own index, a lone skin level 0. All of them use
    // the joint order and skeleton of the first member.
    for (uint32_t level = 0; level < group.size(); ++level) {
        if (!addSkinToSkinHolder(holder.get(), group[level].get(), level, joints, builder, reference.get()))
            return giveUp();
        if (lodMode)
            holder->setLevelDistance(level, lod->getLevelDistance(level));
    }
    if (!setBindPose(holder.get(), joints))
        return giveUp();
    // In level-of-detail mode the skin's container is the old holder, which is about to leave the
    // scene, so the new holder goes one container further up.
    ZUtils::Ptr<Container> target;
    if (lodMode)
        lod->getContainer(target.put());
    else
        target = container;
    if (!target)
        return giveUp();
    target->addNode(holder.get());
    if (lodMode) {
        ZUtils::Ptr<Node> source;
        uint32_t attribute = 0, slot = 0;
        lod->getInput(kAttrWorldMatrix, 0, source.put(), &attribute, &slot);
        if (source)
            holder->setInput(kAttrWorldMatrix, 0, source.get(), kAttrWorldMatrix, 0);
    } else if (externalParent) {
        // The slot that the joint read from is kept, since a source can offer one matrix per slot:
        // a skeleton hung from slot 3 must not end up on slot 0.
        holder->setInput(kAttrWorldMatrix, 0, sceneNodeOf(externalParent.get()).get(), kAttrWorldMatrix, externalSlot);
    }
    rebindAttributeBindings(holder.get(), joints);
    for (auto& member : group)
        member->removeFromScene();
    if (lodMode)
        lodModel->removeFromScene();

    // The holder was added to the scene directly, so the model graph learns of it here. The models
    // of its parent and container are refreshed too, as they gained a neighbour.
    ZUtils::Ptr<SceneGraphNode> created(CSceneGraphNode::kCLSID);
    if (!created)
        return giveUp();
    created->setBuilder(builder);
    created->setNode(holder.get(), false);
    if (ZUtils::failed(builder->addSceneGraphNode(created.get())))
        return giveUp();
    created->refreshConnections();
    ZUtils::Ptr<SceneGraphNode> parentModel;
    if (ZUtils::succeeded(created->getParent(parentModel.put())) && parentModel)
        parentModel->refreshConnections();
    if (ZUtils::Ptr<SceneGraphNode> targetModel = modelOf(builder, target.get()))
        targetModel->refreshConnections();
    // Comes last because it needs the holder's model in place as the new source of the
    // connections.
    reattachJointOutputs(created.get(), joints);
    return true;
}

// Hands the skin's meshes to one level of the holder. The mesh data is changed in place before it
// is added: its joint map and skeleton where the skin uses another skeleton than the reference,
// its vertices where there is a bind matrix.
bool SkinToSkinHolder::addSkinToSkinHolder(SkinHolder* holder, SceneGraphNode* skinModel, uint32_t level,
                                           const ModelList& joints, SceneGraphBuilder* builder, Skeleton* reference)
{
    ZUtils::TraceSection trace("SkinToSkinHolder::addSkinToSkinHolder");
    ZUtils::Ptr<Skin> skin;
    if (ZUtils::failed(skin.query(sceneNodeOf(skinModel).get())))
        return false;
    ZUtils::Ptr<Skeleton> skeleton = findCommonSkeleton(skin.get());
    // map[i] is the place in joints of the node at the skin's joint slot i. With joints hip, knee,
    // foot and a skin bound to foot, hip, map is 2, 0. It stays empty when the skin already uses
    // the reference skeleton, as no renumbering is done then.
    std::vector<uint8_t> map;
    if (skeleton.get() != reference) {
        for (uint32_t i = 0; i < skin->getJointCount(); ++i) {
            ZUtils::Ptr<Node> source;
            uint32_t attribute = 0, slot = 0;
            skin->getInput(kAttrJoint, i, source.put(), &attribute, &slot);
            ZUtils::Ptr<SceneGraphNode> model = modelOf(builder, source.get());
            auto at = std::find_if(joints.begin(), joints.end(), [&](auto& j) { return j.get() == model.get(); });
            if (!model || at == joints.end())
                return false;
            map.push_back(uint8_t(at - joints.begin()));
        }
    }
    // A skin without a readable bind matrix is treated as having the identity, so its vertices
    // stay as they are.
    ZMath::Matrix4f bind;
    if (ZUtils::failed(skin->getBindMatrix(bind)))
        bind = ZMath::Matrix4f::identity;
    for (auto& data : meshDataOf(skin.get())) {
        if (skeleton.get() != reference) {
            // Taken before the loop starts writing entries, so it tells whether the mesh came with
            // a map of its own.
            const uint32_t mapped = data->getJointMapCount();
            for (uint32_t i = 0; i < map.size(); ++i) {
                uint8_t k = map[i];
                // An existing mesh map leads from mesh joint i to a skin joint, so the two maps
                // are chained: with map 2, 0 and a mesh entry of 1, the new entry is map[1], which
                // is 0. Without a mesh map, i is the skin joint itself and gets map[i]. An entry
                // past the end of map becomes 0.
                if (mapped > 0) {
                    if (i >= mapped)
                        break;
                    uint8_t entry = 0;
                    ZUtils::Result read = data->getJointMapEntry(i, entry);
                    if (read == ZUtils::kNotImplemented)
                        return false;
                    if (ZUtils::succeeded(read))
                        k = entry < map.size() ? map[entry] : 0;
                }
                data->setJointMapEntry(i, k);
            }
            data->setSkeleton(reference);
        }
        // The holder is not given a bind matrix here, so a matrix other than the identity is
        // worked into the vertices. This needs indexed mesh data; other mesh data is accepted only
        // with the identity.
        if (bind != ZMath::Matrix4f::identity) {
            ZUtils::Ptr<IndexedMeshData> indexed;
            if (ZUtils::failed(indexed.query(data.get()))) {
                static ZUtils::LogCategory category(kOptimizerCategory);
                ZUtils::raiseError(ZUtils::kFailure, "NonIndexedMeshData needs bind matrix transform", category.id());
                return false;
            }
            ZMath::Matrix4f inverse, normal;
            inverse.invert(bind);
            // Normals take the inverse transpose, to stay perpendicular under uneven scaling: a
            // bind scale of (2, 1, 1) scales normals by (0.5, 1, 1).
            normal.transpose(inverse);
            MeshTransformAbsorber::transformMeshData(indexed.get(), bind, normal);
        }
        if (ZUtils::failed(holder->addMeshData(level, data.get())))
            return false;
    }
    Z_LOG_INFO(kOptimizerCategory, "Added MeshData from '%s' to SkinHolder", nodeNameOf(skinModel).c_str());
    return true;
}

// Writes the joints' transforms as they stand now into the holder's position, orientation and
// scale, one slot per joint. The values do not come from the skeleton. It reports failure only if
// the holder is no attribute provider; a single attribute that cannot be had is passed over.
bool SkinToSkinHolder::setBindPose(SkinHolder* holder, const ModelList& joints)
{
    ZUtils::TraceSection trace("SkinToSkinHolder::setBindPose");
    ZUtils::Ptr<ZShell::AttributeProvider> provider;
    if (ZUtils::failed(provider.query(holder)))
        return false;
    for (uint32_t i = 0; i < joints.size(); ++i) {
        ZUtils::Ptr<Transform> transform;
        if (ZUtils::failed(transform.query(sceneNodeOf(joints[i].get()).get())))
            continue;
        ZMath::Vec3<float> position, scale;
        ZMath::Quat4f orientation;
        transform->getPosition(position);
        transform->getOrientation(orientation);
        transform->getScale(scale);
        if (auto attribute = attributeOf(holder, kAttrPosition, i))
            attribute->setVec3f(position);
        if (auto attribute = attributeOf(holder, kAttrOrientation, i))
            attribute->setQuat4f(orientation);
        if (auto attribute = attributeOf(holder, kAttrScale, i))
            attribute->setVec3f(scale);
    }
    return true;
}

// Points stored bindings that read from a joint at the holder instead. The attribute name stays
// and the slot becomes the joint's number: a binding to the orientation of joint 3 then reads
// orientation slot 3 of the holder, the slot that setBindPose() writes. The name and slot on the
// receiving side do not change.
void SkinToSkinHolder::rebindAttributeBindings(SkinHolder* holder, const ModelList& joints)
{
    ZUtils::TraceSection trace("SkinToSkinHolder::rebindAttributeBindings");
    ZUtils::Ptr<ZShell::AttributeProvider> holderProvider;
    if (ZUtils::failed(holderProvider.query(holder)))
        return;
    std::vector<ZUtils::Ptr<ZShell::AttributeProvider>> jointProviders;
    for (auto& joint : joints) {
        ZUtils::Ptr<ZShell::AttributeProvider> provider;
        provider.query(sceneNodeOf(joint.get()).get());
        // Added even when null, so that the place in the list stays the joint's number.
        jointProviders.push_back(provider);
    }
    // Every stored object of a class that keeps attribute bindings, in every open database.
    const std::vector<ZUtils::UUID> classIds = ZUtils::installedClassIds(ZShell::AttributeBinding::kIID);
    std::vector<ZUtils::Ptr<ZShell::AttributeBinding>> bindings;
    for (const ZUtils::Ptr<ZStore::Database>& database : ZStore::connectedDatabases()) {
        for (const ZUtils::UUID& id : classIds) {
            ZStore::forEachStoredOfClass<ZShell::AttributeBinding>(
                database.get(), id, [&](ZShell::AttributeBinding* binding) {
                    // Objects without bindings have nothing to move, and an object that turns up
                    // under more than one class id is kept once.
                    if (binding->bindingCount() > 0 &&
                        std::none_of(bindings.begin(), bindings.end(), [&](auto& b) { return b.get() == binding; }))
                        bindings.emplace_back(binding);
                });
        }
    }
    // Bindings are changed only after the search is complete, so bind() does not alter stored
    // objects while they are being enumerated.
    for (auto& binding : bindings) {
        for (uint32_t i = 0; i < binding->bindingCount(); ++i) {
            ZUtils::Ptr<ZShell::AttributeProvider> source;
            uint32_t sourceName = 0, sourceSlot = 0, name = 0, slot = 0;
            if (ZUtils::failed(binding->getBinding(i, source.put(), &sourceName, &sourceSlot, &name, &slot)) || !source)
                continue;
            for (uint32_t j = 0; j < jointProviders.size(); ++j)
                if (jointProviders[j] && jointProviders[j].get() == source.get())
                    binding->bind(holderProvider.get(), sourceName, j, name, slot);
        }
    }
}

// Nodes that read an attribute from a joint are connected to the same attribute of the holder, at
// the slot with the joint's number: a prop on the world matrix of joint 4 then follows world
// matrix slot 4. Links from joint to joint are left alone.
void SkinToSkinHolder::reattachJointOutputs(SceneGraphNode* holder, const ModelList& joints)
{
    ZUtils::TraceSection trace("SkinToSkinHolder::reattachJointOutputs");
    for (uint32_t j = 0; j < joints.size(); ++j) {
        for (auto& c :
             connections([&](ZUtils::UnknownCollector** out) { return joints[j]->getOutputConnections(out); })) {
            uint32_t kind = 0;
            c->getKind(&kind);
            ZUtils::Ptr<SceneGraphNode> target;
            c->getTargetNode(target.put());
            if (kind != kConnectionAttribute || !target ||
                std::any_of(joints.begin(), joints.end(), [&](auto& other) { return other.get() == target.get(); }))
                continue;
            // All four values are read before the disconnect, since the connection they describe
            // ends there.
            uint32_t attributeName = 0, attributeSlot = 0, inputName = 0, inputSlot = 0;
            c->getAttributeName(&attributeName);
            c->getAttributeSlot(&attributeSlot);
            c->getInputName(&inputName);
            c->getInputSlot(&inputSlot);
            // The input is freed before the holder takes it over. Its name and slot on the
            // target's side stay the same, while the joint's own output slot gives way to j.
            joints[j]->disconnectOutputAttribute(target.get(), attributeName, attributeSlot);
            target->connectInput(inputName, inputSlot, holder, attributeName, j);
        }
    }
}

} // namespace ZScene
