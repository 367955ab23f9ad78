// Joints, inverse bind matrices and the stored form of a skeleton.
#include "SkeletonImpl.h"

#include "zio/StoredVersion.h"
#include "zscenehelp/ResolveNow.h"
#include "zscenehelp/SceneLog.h"
#include "zutils/LogSite.h"

namespace ZScene {

// Keeps a list of joints, each placed relative to its parent, and derives from it the matrix that
// undoes each joint's bind pose. Setters check their arguments, change the list and report the
// change through modified(). setJoint and setJointParent also set mInverseBindDirty, which
// getInverseBindMatrix looks at before it answers. Reading a stored skeleton goes through persist,
// which replaces the list, and then onLoaded, which computes the matrices at once.
void SkeletonImpl::modified()
{
    markModified(static_cast<Skeleton*>(this));
}

ZUtils::Result SkeletonImpl::setJointCount(uint32_t count)
{
    // Joints added here start as roots with default placement. Shrinking from 5 to 3 joints turns
    // a parent of 3 or 4 into -1 in the loop below, so a parent index can be used on mJoints
    // without a further range check.
    mJoints.resize(count);
    // A shrunk list may leave parents past its end: those joints become roots.
    for (Joint& joint : mJoints)
        if (joint.parent >= static_cast<int32_t>(count))
            joint.parent = -1;
    modified();
    return ZUtils::kSuccess;
}

ZUtils::Result SkeletonImpl::getInverseBindMatrix(uint32_t index, ZMath::Matrix4f& out)
{
    if (index >= mJoints.size())
        return ZUtils::kFailure;
    // The matrices are recomputed for the whole list at once, so a run of edits costs one pass at
    // the next request instead of one pass per edit.
    if (mInverseBindDirty)
        recomputeInverseBind();
    out = mJoints[index].inverseBind;
    return ZUtils::kSuccess;
}

ZUtils::Result SkeletonImpl::getJoint(uint32_t index, ZMath::Vec3<float>& position, ZMath::Quat4f& orientation,
                                      ZMath::Vec3<float>& scale)
{
    if (index >= mJoints.size())
        return ZUtils::raiseError(ZUtils::kInvalidData);
    const Joint& joint = mJoints[index];
    // The fourth component is left out: it is bookkeeping of the stored vectors, which setJoint
    // fills in by itself.
    position = ZMath::Vec3<float>(joint.position.x, joint.position.y, joint.position.z);
    orientation = joint.orientation;
    scale = ZMath::Vec3<float>(joint.scale.x, joint.scale.y, joint.scale.z);
    return ZUtils::kSuccess;
}

ZUtils::Result SkeletonImpl::setJoint(uint32_t index, const ZMath::Vec3<float>& position,
                                      const ZMath::Quat4f& orientation, const ZMath::Vec3<float>& scale)
{
    if (index >= mJoints.size())
        return ZUtils::raiseError(ZUtils::kInvalidData);
    Joint& joint = mJoints[index];
    // Position is a point (w = 1) and scale carries no translation (w = 0); callers pass three
    // components and never see the fourth.
    joint.position = ZMath::Vec4f(position, 1.0f);
    joint.orientation = orientation;
    joint.scale = ZMath::Vec4f(scale, 0.0f);
    mInverseBindDirty = true;
    modified();
    return ZUtils::kSuccess;
}

ZUtils::Result SkeletonImpl::getJointParent(uint32_t index, int32_t& parent)
{
    if (index >= mJoints.size())
        return ZUtils::raiseError(ZUtils::kInvalidData);
    parent = mJoints[index].parent;
    return ZUtils::kSuccess;
}

ZUtils::Result SkeletonImpl::setJointParent(uint32_t index, int32_t parent)
{
    int32_t count = static_cast<int32_t>(mJoints.size());
    // -1 is accepted and makes the joint a root. The index is tested first, and a joint can't be
    // its own parent, the shortest possible loop.
    if (index >= mJoints.size() || parent < -1 || parent >= count || parent == static_cast<int32_t>(index))
        return ZUtils::raiseError(ZUtils::kInvalidData);
    // Following the new parent's chain must not come back to this joint.
    for (int32_t up = parent, steps = 0; up != -1 && steps <= count; up = mJoints[up].parent, ++steps)
        if (up == static_cast<int32_t>(index))
            return ZUtils::raiseError(ZUtils::kInvalidData);
    // Reached when the walk found no loop through this joint. With 2 under 1 and 1 under 0,
    // setting the parent of 0 to 2 visits 2, 1, 0 and is refused. The step limit ends the walk
    // even if the joints above already form a loop that doesn't contain this one, which a stored
    // skeleton can bring in.
    mJoints[index].parent = parent;
    mInverseBindDirty = true;
    modified();
    return ZUtils::kSuccess;
}

// Computes each joint's world matrix from its parent's, then inverts it. The list may hold
// children before their parents, so each unfinished joint is climbed from and the collected chain
// is resolved from the top down. The explicit chain replaces recursion, so a deep skeleton can't
// exhaust the call stack, and a finished joint is never computed again.
void SkeletonImpl::recomputeInverseBind()
{
    size_t count = mJoints.size();
    std::vector<ZMath::Matrix4f> world(count);
    std::vector<uint8_t> state(count, 0); // 0 not done, 1 in progress, 2 done
    std::vector<size_t> chain;
    for (size_t start = 0; start < count; ++start) {
        // Walk up to the first joint whose world is known (or a root), then come back
        // down; a joint met again while in progress (a stored loop) is taken as a root.
        chain.clear();
        for (size_t j = start; state[j] == 0;) {
            // Marked before its parent is looked at, so that a joint naming itself as parent is
            // also recognised as a loop.
            state[j] = 1;
            chain.push_back(j);
            int32_t parent = mJoints[j].parent;
            // With 0 under 1 and 1 under 0, starting at 0 collects 0, then 1, and stops because 0
            // is in progress. Coming back down, 1 gets its local matrix as world and 0 is placed
            // under 1.
            if (parent < 0 || static_cast<size_t>(parent) >= count || state[parent] == 1)
                break;
            j = static_cast<size_t>(parent);
        }
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            const Joint& joint = mJoints[*it];
            ZMath::Matrix4f local;
            local.set(joint.orientation, joint.scale, joint.position);
            int32_t parent = joint.parent;
            // State 2 is required, not just a valid index: a parent still in progress has no world
            // matrix yet.
            if (parent >= 0 && static_cast<size_t>(parent) < count && state[parent] == 2)
                world[*it].product(local, world[parent]);
            else
                world[*it] = local;
            state[*it] = 2;
        }
    }
    // Done after all world matrices are known; the inverses go into the joints while the world
    // matrices are dropped with this call.
    for (size_t j = 0; j < count; ++j)
        mJoints[j].inverseBind.invertAffine(world[j]);
    mInverseBindDirty = false;
}

ZUtils::Result SkeletonImpl::codeJoint(ZIO::Codec* codec, Joint& joint)
{
    // The codec call takes an unsigned value, so a root's -1 travels as 0xFFFFFFFF and the cast
    // after the calls turns it back into -1. The same code serves reading and writing.
    uint32_t parent = static_cast<uint32_t>(joint.parent);
    ZUtils::Result result;
    if (ZUtils::failed(result = codec->codeVec4f("position", &joint.position)) ||
        ZUtils::failed(result = codec->codeQuat4f("orientation", &joint.orientation)) ||
        ZUtils::failed(result = codec->codeVec4f("scale", &joint.scale)) ||
        ZUtils::failed(result = codec->codeUInt32("jointParent", &parent)))
        return result;
    joint.parent = static_cast<int32_t>(parent);
    return ZUtils::kSuccess;
}

ZUtils::Result SkeletonImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != kVersion)
        return ZUtils::kFailure;
    ZUtils::Result result = codec->beginGroup("joints");
    if (ZUtils::failed(result))
        return result;
    uint32_t size = static_cast<uint32_t>(mJoints.size());
    if (ZUtils::failed(result = codec->codeUInt32("size", &size)))
        return result;
    if (codec->isReading()) {
        // Checked before reserve, so that a damaged count can't ask for a huge allocation. 65536
        // joints still pass.
        if (size > kMaxStoredJoints)
            return ZUtils::raiseError(ZUtils::kInvalidData, "Stored count out of range", sceneCategory().id());
        // Read into a separate list, so mJoints stays untouched when the count is refused. A joint
        // that fails to read ends the list, and those before it are kept.
        std::vector<Joint> joints;
        joints.reserve(size);
        for (uint32_t i = 0; i < size; ++i) {
            Joint joint;
            if (ZUtils::failed(codeJoint(codec, joint)))
                break;
            joints.push_back(joint);
        }
        // Parents outside the list read as roots.
        for (Joint& joint : joints)
            if (joint.parent < -1 || joint.parent >= static_cast<int32_t>(joints.size()))
                joint.parent = -1;
        // Parent loops are not looked for here; recomputeInverseBind copes with them. The inverse
        // matrices aren't stored, hence the flag on the next line.
        mJoints = std::move(joints);
        mInverseBindDirty = true;
    } else {
        for (Joint& joint : mJoints)
            if (ZUtils::failed(result = codeJoint(codec, joint)))
                return result;
    }
    return codec->endGroup("joints");
}

ZUtils::Result SkeletonImpl::onLoaded()
{
    // Runs whatever the flag says, and clears it.
    recomputeInverseBind();
    return ZUtils::kSuccess;
}

} // namespace ZScene
