// The skin holder: bones from the skeleton, their attributes and world outputs, the
// bone computation, the levels of detail and the stored form.
#include "SkinHolderImpl.h"

#include <algorithm>
#include <cmath>

#include "StoredFloatList.h"
#include "StoredReference.h"
#include "zdraw/Renderer.h"
#include "zdrawstates/States.h"
#include "zio/StoredCount.h"
#include "zio/StoredList.h"
#include "zio/StoredVersion.h"
#include "zrender/RenderContext.h"
#include "zscene/CloneContext.h"
#include "zscene/Transform.h"
#include "zscenehelp/MakeClone.h"
#include "zscenehelp/ResolveNow.h"
#include "zscenehelp/SceneLog.h"
#include "zutils/LogSite.h"

namespace ZScene {

namespace {

// The most bones a holder takes: as many as a skeleton stores.
constexpr size_t kMaxBones = size_t(1) << 16;

} // namespace

SkinHolderImpl::~SkinHolderImpl()
{
    // Attributes and levels can be held elsewhere and outlive the holder. The attributes point
    // into the bones, so they are detached before the bones go, and the levels are told to let go
    // of their owner.
    dropBones();
    for (auto& level : mLevels)
        level->dropOwner();
}

// Bones and their attributes.

template <class A, class M>
ZUtils::Ptr<ZShell::Attribute> SkinHolderImpl::makeAttribute(uint32_t id, uint32_t slot, M* member, bool readOnly)
{
    // The attribute gets the raw address of a member of a bone or world output. That member must
    // therefore stay where it is until the attribute is detached, which is why both live in their
    // own heap blocks and not directly in a vector.
    ZUtils::Ptr<ZShell::Attribute> made;
    auto* attribute = new (ZUtils::CAllocator::theAllocator()) A(id, slot, member, readOnly, ownerSide());
    // This form of new can give null, in which case the caller gets an empty pointer and reports
    // failure.
    if (!attribute)
        return made;
    made.attach(attribute);
    // Recorded without a reference, so the list doesn't keep attributes alive; attributeRemoved
    // takes the entry out again.
    mMadeAttributes.push_back(attribute);
    return made;
}

ZUtils::Result SkinHolderImpl::attributeRemoved(uint32_t, uint32_t, ZShell::Attribute* attribute)
{
    // After dropBones the list is empty, so a late removal finds nothing and still succeeds.
    auto found = std::find_if(mMadeAttributes.begin(), mMadeAttributes.end(),
                              [&](ZShell::AttributeBase* made) { return made == attribute; });
    if (found != mMadeAttributes.end())
        mMadeAttributes.erase(found);
    return ZUtils::kSuccess;
}

ZUtils::Result SkinHolderImpl::attributeChanged(uint32_t, uint32_t, ZShell::Attribute*)
{
    // Set even while the holder itself is updating; the flag makes the next scheduleRender compute
    // the bones. The reports to the outside are held back during mUpdating, since placing or
    // computing many bones would otherwise send one for each field.
    mDirty = true;
    if (!mUpdating) {
        markModified(thisHolder());
        notifyContainer(1);
    }
    return ZUtils::kSuccess;
}

void SkinHolderImpl::notifyContainer(uint32_t flags)
{
    if (mContainer)
        mContainer->onChildChanged(this, flags, mEntry);
}

// Order matters: attributes, world outputs, mAllBones and the levels' joint sets all refer to
// memory inside the bones, so they are detached or dropped first and mBones is cleared last. The
// levels and their skins stay, apart from empty mesh datas.
void SkinHolderImpl::dropBones()
{
    // Attributes held elsewhere stay alive: they read defaults and refuse writes from now on.
    for (ZShell::AttributeBase* attribute : mMadeAttributes)
        attribute->detach();
    mMadeAttributes.clear();
    mWorldOutputs.clear();
    mAllBones = nullptr;
    for (auto& level : mLevels) {
        dropEmptyMeshDatas(level->skins());
        level->dropJointSets();
    }
    mUpdateOrder.clear();
    mBones.clear();
}

// The caller must have checked that index is below the bone count. An attribute is made at the
// first request and cached in the bone, so later requests share it while the cache lasts;
// computeBone may empty the cache. The bone's matrix is computed, so its attribute is read-only.
// The caller receives a reference of its own.
ZUtils::Result SkinHolderImpl::boneAttribute(uint32_t id, uint32_t index, ZShell::Attribute** out)
{
    Bone& bone = *mBones[index];
    ZUtils::Ptr<ZShell::Attribute>* cached = nullptr;
    switch (id) {
    case kAttrPosition:
        cached = &bone.positionAttr;
        if (!*cached)
            *cached = makeAttribute<ZShell::Vec4fAttribute>(id, index, &bone.position, false);
        break;
    case kAttrOrientation:
        cached = &bone.orientationAttr;
        if (!*cached)
            *cached = makeAttribute<ZShell::Quat4fAttribute>(id, index, &bone.orientation, false);
        break;
    case kAttrScale:
        cached = &bone.scaleAttr;
        if (!*cached)
            *cached = makeAttribute<ZShell::Vec4fAttribute>(id, index, &bone.scale, false);
        break;
    case kAttrMatrix:
        cached = &bone.matrixAttr;
        if (!*cached)
            *cached = makeAttribute<ZShell::Matrix4fAttribute>(id, index, &bone.world, true);
        break;
    default:
        return ZShell::kNoSuchAttribute;
    }
    // Still empty here means that the allocation failed.
    if (!*cached)
        return ZUtils::kFailure;
    *out = ZUtils::Ptr<ZShell::Attribute>(*cached).detach();
    return ZUtils::kSuccess;
}

// Finds or makes the record that carries one bone's matrix in world space, with the holder's own
// matrix applied. Such records also decide what update() computes: with none, it computes no
// bones.
ZUtils::Result SkinHolderImpl::worldOutput(uint32_t bone, ZShell::Attribute** out)
{
    auto found =
        std::find_if(mWorldOutputs.begin(), mWorldOutputs.end(), [&](auto& output) { return output->bone == bone; });
    WorldOutput* output = found != mWorldOutputs.end() ? found->get() : nullptr;
    if (!output) {
        auto made = std::make_unique<WorldOutput>();
        made->bone = bone;
        ZUtils::Result result = boneAttribute(kAttrMatrix, bone, made->boneMatrix.put());
        if (ZUtils::failed(result))
            return result;
        // The plain pointer is taken before the move and stays valid after it, as the record
        // itself doesn't move when the vector grows.
        output = made.get();
        mWorldOutputs.push_back(std::move(made));
        // A new output has no value yet, so the holder is marked dirty and the container is told,
        // as if a field had changed.
        attributeChanged(kAttrWorldMatrix, bone, nullptr);
    }
    // Tested apart from the record, so a request that failed to allocate the attribute can succeed
    // later with the record already there.
    if (!output->attribute)
        output->attribute = makeAttribute<ZShell::Matrix4fAttribute>(kAttrWorldMatrix, bone, &output->matrix, true);
    if (!output->attribute)
        return ZUtils::kFailure;
    markNeeded(bone);
    *out = ZUtils::Ptr<ZShell::Attribute>(output->attribute).detach();
    return ZUtils::kSuccess;
}

void SkinHolderImpl::markNeeded(uint32_t bone)
{
    // Backwards through the update order: the bone, then its parent further up, until
    // a root has been marked.
    int32_t wanted = static_cast<int32_t>(bone);
    // One backward pass is enough because parents stand before their children. With the order 0,
    // 1, 2 and 2 under 1 under 0, asking for 2 marks 2, then 1, then 0. The test i-- > 0 lets the
    // unsigned index end at zero without wrapping.
    for (size_t i = mUpdateOrder.size(); i-- > 0 && wanted >= 0;) {
        if (mUpdateOrder[i].bone != static_cast<uint32_t>(wanted))
            continue;
        mUpdateOrder[i].needed = true;
        wanted = mBones[wanted]->parent;
    }
}

ZUtils::Result SkinHolderImpl::getAttribute(uint32_t id, uint32_t slot, ZShell::Attribute** out)
{
    *out = nullptr;
    // The slot is the bone's index. This is the range check that boneAttribute and worldOutput
    // rely on.
    if (slot >= mBones.size())
        return ZShell::kNoSuchAttribute;
    if (id == kAttrWorldMatrix)
        return worldOutput(slot, out);
    return boneAttribute(id, slot, out);
}

ZUtils::Result SkinHolderImpl::getAttributes(ZUtils::UnknownCollector** out)
{
    // Asking for the list makes the missing local attributes of every bone. The computed bone
    // matrix isn't listed, though getAttribute hands it out by id.
    if (!out)
        return ZUtils::raiseError(ZUtils::kInvalidData, nullptr, sceneCategory().id());
    ZUtils::CUnknownCollector collector;
    if (!collector)
        return ZUtils::kFailure;
    // The local fields of every bone, then the world outputs made so far (asking for
    // the others would make them).
    for (uint32_t bone = 0; bone < mBones.size(); ++bone)
        for (uint32_t id : {kAttrPosition, kAttrOrientation, kAttrScale}) {
            ZUtils::Ptr<ZShell::Attribute> attribute;
            if (ZUtils::failed(boneAttribute(id, bone, attribute.put())))
                continue;
            ZUtils::Unknown* item = attribute.get();
            collector->add(1, &item);
        }
    for (auto& output : mWorldOutputs)
        if (output->attribute) {
            ZUtils::Unknown* item = output->attribute.get();
            collector->add(1, &item);
        }
    *out = collector.detach();
    return ZUtils::kSuccess;
}

// Follows the skeleton's own parents, not the bones, as the bones are still being built when this
// is asked. A path without a loop ends within as many steps as there are joints; with 1 under 2
// and 2 under 1 the steps run out and the answer is false. Joints that merely hang below a loop
// get false too.
bool SkinHolderImpl::reachesRoot(uint32_t joint)
{
    int32_t parent = -1;
    uint32_t count = mSkeleton->getJointCount();
    uint32_t at = joint;
    for (uint32_t steps = 0; steps <= count; ++steps) {
        if (ZUtils::failed(mSkeleton->getJointParent(at, parent)) || parent < 0)
            return true;
        if (static_cast<uint32_t>(parent) >= count)
            return false;
        at = static_cast<uint32_t>(parent);
    }
    return false;
}

// Rebuilds all bones from mSkeleton, which must be set. All Bone objects are made before the main
// loop because a joint may name a parent with a higher index.
void SkinHolderImpl::buildBones()
{
    dropBones();
    uint32_t count = std::min<uint32_t>(mSkeleton->getJointCount(), kMaxBones);
    for (uint32_t i = 0; i < count; ++i)
        mBones.push_back(std::make_unique<Bone>());
    // Position of a bone in the update order, or -1 if it isn't there yet; it keeps a bone from
    // being entered twice.
    auto listed = [&](uint32_t bone) {
        for (size_t i = 0; i < mUpdateOrder.size(); ++i)
            if (mUpdateOrder[i].bone == bone)
                return static_cast<int64_t>(i);
        return int64_t(-1);
    };
    // Keeps attributeChanged from reporting each of the placements below.
    mUpdating = true;
    for (uint32_t i = 0; i < count; ++i) {
        int32_t parent = -1;
        ZMath::Vec3<float> position, scale;
        ZMath::Quat4f orientation;
        mSkeleton->getJointParent(i, parent);
        mSkeleton->getJoint(i, position, orientation, scale);
        // Placed through the bone's own attributes, so that their bookkeeping sees it.
        ZUtils::Ptr<ZShell::Attribute> attribute;
        if (ZUtils::succeeded(boneAttribute(kAttrPosition, i, attribute.put())))
            attribute->setVec3f(position);
        if (ZUtils::succeeded(boneAttribute(kAttrOrientation, i, attribute.put())))
            attribute->setQuat4f(orientation);
        if (ZUtils::succeeded(boneAttribute(kAttrScale, i, attribute.put())))
            attribute->setVec3f(scale);
        // A parent loop (the skeleton may have been stored with one) makes the joint a root.
        if (parent < 0 || static_cast<uint32_t>(parent) >= count || !reachesRoot(i)) {
            if (listed(i) < 0)
                mUpdateOrder.push_back(UpdateEntry{i, false});
            continue;
        }
        mBones[i]->parent = parent;
        // Entering the parent before the child gives a nearly right order, but not always a right
        // one: a parent entered for its child can itself have a parent that comes later.
        // sortUpdateOrder settles that.
        if (listed(static_cast<uint32_t>(parent)) < 0)
            mUpdateOrder.push_back(UpdateEntry{static_cast<uint32_t>(parent), false});
        if (listed(i) < 0)
            mUpdateOrder.push_back(UpdateEntry{i, false});
    }
    mUpdating = false;
    // The sorting reads the parents set in the loop, and linking needs them too, so both come
    // last.
    sortUpdateOrder();
    linkBones();
}

// Example with 0 under 2, 2 under 1 and 1 a root: buildBones lists 2, 0, 1. Bone 2 swaps with its
// parent 1, giving 1, 0, 2; then 0 swaps with 2, giving 1, 2, 0. The next pass swaps nothing and
// ends the work. A loop among the parents would keep it swapping forever, so buildBones must have
// cut loops before.
void SkinHolderImpl::sortUpdateOrder()
{
    // Passes that swap an entry with its parent listed later, until one swaps nothing.
    // Parents form a forest, so each swap brings a parent nearer the front and the
    // passes end.
    std::vector<int64_t> place(mBones.size(), -1);
    bool swapped = true;
    while (swapped) {
        swapped = false;
        for (size_t i = 0; i < mUpdateOrder.size(); ++i)
            place[mUpdateOrder[i].bone] = static_cast<int64_t>(i);
        for (size_t i = 0; i < mUpdateOrder.size(); ++i) {
            int32_t parent = mBones[mUpdateOrder[i].bone]->parent;
            if (parent < 0 || place[parent] <= static_cast<int64_t>(i))
                continue;
            size_t later = static_cast<size_t>(place[parent]);
            std::swap(mUpdateOrder[i], mUpdateOrder[later]);
            // The places are kept in step with the swap, since the rest of this pass looks them
            // up.
            place[mUpdateOrder[i].bone] = static_cast<int64_t>(i);
            place[mUpdateOrder[later].bone] = static_cast<int64_t>(later);
            swapped = true;
        }
    }
}

// Gives each bone its inverse bind matrix and a pointer to its parent's world matrix. The pointers
// lead into other Bone objects, so this has to run again whenever the bones are replaced. A bone
// whose inverse can't be fetched keeps the one it has.
void SkinHolderImpl::linkBones()
{
    for (uint32_t i = 0; i < mBones.size(); ++i) {
        Bone& bone = *mBones[i];
        ZMath::Matrix4f inverseBind;
        if (mSkeleton && ZUtils::succeeded(mSkeleton->getInverseBindMatrix(i, inverseBind)))
            bone.inverseBind = inverseBind;
        // Roots point at the shared identity, so computeBone can multiply without asking whether
        // there is a parent.
        bone.parentWorld = bone.parent >= 0 ? &mBones[bone.parent]->world : &ZMath::Matrix4f::identity;
    }
}

std::vector<uint32_t> SkinHolderImpl::updateOrder() const
{
    std::vector<uint32_t> order;
    for (const UpdateEntry& entry : mUpdateOrder)
        order.push_back(entry.bone);
    return order;
}

// Brings one bone up to date and tells whether a generator drives any of its fields. It reads the
// parent's world matrix through parentWorld, so the parent has to be computed first in the same
// frame; callers get that by walking mUpdateOrder.
bool SkinHolderImpl::computeBone(uint32_t index, int32_t frame)
{
    Bone& bone = *mBones[index];
    ZUtils::Ptr<ZShell::Attribute>* cached[] = {&bone.positionAttr, &bone.orientationAttr, &bone.scaleAttr};
    bool animated = false;
    // update() and scheduleRender can both reach a bone under the same frame number. The second
    // call skips the work but still reports the animation, so the caller's decision to update
    // again comes out the same.
    if (bone.lastFrame == frame) {
        for (auto* attribute : cached)
            animated = animated || (*attribute && (*attribute)->hasGenerator());
        return animated;
    }
    bone.lastFrame = frame;
    for (auto* attribute : cached) {
        if (!*attribute)
            continue;
        // A generator has to be run to bring its field up to date. Without one the field already
        // holds its value, so the cached reference is dropped and boneAttribute makes a new
        // attribute when asked.
        if ((*attribute)->hasGenerator()) {
            (*attribute)->update();
            animated = true;
        } else {
            *attribute = nullptr;
        }
    }
    ZMath::Matrix4f local;
    local.set(bone.orientation, bone.scale, bone.position);
    bone.world.product(local, *bone.parentWorld);
    // The palette matrix takes a vertex from the bind pose into the bone's space and from there to
    // the bone's current pose. Drawing uses this one; attributes show world.
    bone.palette.product(bone.inverseBind, bone.world);
    return animated;
}

bool SkinHolderImpl::computeAllBones(int32_t frame)
{
    bool animated = false;
    // The call stands left of the ||, so each bone is computed even after an animated one was
    // found.
    for (const UpdateEntry& entry : mUpdateOrder)
        animated = computeBone(entry.bone, frame) || animated;
    return animated;
}

// Nodes.

void SkinHolderImpl::update(UpdateContext* context, UpdateState& state, uint32_t)
{
    state.hasBox = mExtent.valid();
    state.wantsUpdate = false;
    // Without world outputs the bones can wait for scheduleRender. With them, just the marked
    // bones are computed here: those asked for and their ancestors.
    if (!mWorldOutputs.empty()) {
        mUpdating = true;
        int32_t frame = context ? static_cast<int32_t>(context->getFrameNumber()) : 0;
        for (const UpdateEntry& entry : mUpdateOrder)
            if (entry.needed && computeBone(entry.bone, frame))
                state.wantsUpdate = true;
        // Reports were held back during the loop, so one report is made for all of it.
        mUpdating = false;
        if (mDirty)
            markModified(thisHolder());
    }
    // Redone on each update, even if no bone changed, because the holder itself may have moved.
    for (auto& output : mWorldOutputs)
        output->matrix.product(mBones[output->bone]->world, worldMatrix());
    state.box = mExtent.transform(worldMatrix());
}

ZUtils::Result SkinHolderImpl::getBoundingBox(ZMath::Box3f& box, ZMath::Matrix4f& matrix)
{
    // The box stays in the holder's own space; the caller gets the matrix to place it with.
    box = mExtent;
    matrix = worldMatrix();
    return ZUtils::kSuccess;
}

void SkinHolderImpl::activate()
{
    mInput.refreshParentMatrix();
}

// Levels and mesh datas.

ZUtils::Result SkinHolderImpl::addMeshData(uint32_t level, MeshData* data)
{
    // The limit on level also bounds the loop below, which makes every level up to the one named.
    if (!data || level >= ZIO::kMaxStoredCount)
        return ZUtils::raiseError(ZUtils::kInvalidData, nullptr, sceneCategory().id());
    ZUtils::Ptr<Skeleton> skeleton;
    data->getSkeleton(skeleton.put());
    if (!skeleton) {
        Z_LOG_ERROR("scene", "Skin does not have an assigned skeleton.");
        return ZUtils::raiseError(ZUtils::kInvalidData);
    }
    // The first mesh data decides the skeleton and thereby the bones; a later one leaves both as
    // they are. removeMeshData lets go of the skeleton when no level has a skin left.
    if (!mSkeleton) {
        mSkeleton = skeleton;
        buildBones();
    }
    // Levels and distances grow together, since chooseLevel reads both with one index. Adding to
    // level 2 of an empty holder makes levels 0, 1 and 2, each with distance 0 until
    // setLevelDistance is called.
    while (mLevels.size() <= level) {
        mLevels.push_back(makeLevel());
        mDistances.push_back(0.0f);
    }
    SkinHolderLevel& target = *mLevels[level];
    target.skins().emplace_back(data);
    // Joint sets are built for the level's present skins, so a changed list needs new ones at the
    // next draw.
    target.dropJointSets();
    ZMath::Box3f box;
    // A mesh data that can't tell its box is still added; the boxes just don't grow.
    if (ZUtils::succeeded(data->getBoundingBox(box))) {
        target.box().add(box);
        mExtent.add(box);
    }
    markModified(thisHolder());
    return ZUtils::kSuccess;
}

ZUtils::Result SkinHolderImpl::getMeshDatas(uint32_t level, ZUtils::UnknownCollector** out)
{
    if (!out || level >= mLevels.size())
        return ZUtils::raiseError(ZUtils::kInvalidData, nullptr, sceneCategory().id());
    return collectMeshDatas(mLevels[level]->skins(), out);
}

// Takes the index before the level, while addMeshData takes the level first. Both are plain
// integers, so a mix-up compiles.
ZUtils::Result SkinHolderImpl::removeMeshData(uint32_t index, uint32_t level)
{
    if (level >= mLevels.size() || index >= mLevels[level]->skins().size())
        return ZUtils::raiseError(ZUtils::kInvalidData, nullptr, sceneCategory().id());
    SkinHolderLevel& target = *mLevels[level];
    target.skins().erase(target.skins().begin() + index);
    target.recomputeBox();
    target.dropJointSets();
    // Looks at every level, because they share one skeleton. Once the last skin is gone, the next
    // addMeshData may bring another skeleton and buildBones starts afresh. The emptied levels stay
    // in place, so level numbers don't shift.
    bool anySkin = std::any_of(mLevels.begin(), mLevels.end(), [](auto& each) { return !each->skins().empty(); });
    if (!anySkin) {
        mSkeleton = nullptr;
        dropBones();
    }
    markModified(thisHolder());
    return ZUtils::kSuccess;
}

float SkinHolderImpl::getLevelDistance(uint32_t level)
{
    // Distances are kept squared, so the root is taken here. A level that doesn't exist reads as
    // 0.
    return level < mDistances.size() ? std::sqrt(mDistances[level]) : 0.0f;
}

ZUtils::Result SkinHolderImpl::setLevelDistance(uint32_t level, float distance)
{
    if (level >= mDistances.size())
        return ZUtils::raiseError(ZUtils::kInvalidData, nullptr, sceneCategory().id());
    // A distance of 10 is kept as 100, which chooseLevel compares with a squared length and so
    // needs no square root. The sign is lost: -10 reads back as 10.
    mDistances[level] = distance * distance;
    markModified(thisHolder());
    return ZUtils::kSuccess;
}

ZUtils::Result SkinHolderImpl::getExtent(ZMath::Box3f& out)
{
    out = mExtent;
    return ZUtils::kSuccess;
}

ZUtils::Result SkinHolderImpl::setExtent(const ZMath::Box3f& extent)
{
    // Replaces the box outright; a later addMeshData grows it from there.
    mExtent = extent;
    notifyContainer(0);
    markModified(thisHolder());
    return ZUtils::kSuccess;
}

// Copies what the bones are made from, the parents and local fields, and leaves out what points
// into this holder: attributes, world outputs and parent links. The copy builds those anew for its
// own bones.
ZUtils::Result SkinHolderImpl::clone(CloneContext* context, ZUtils::Unknown** copy)
{
    return cloneWith<SkinHolderImpl, CloneFace::Cloneable>(
        context, CSkinHolder::kCLSID, thisHolder(), copy, [&](SkinHolderImpl& other, SkinHolder*) {
            other.mInput.cloneFrom(&other, mInput, context);
            other.dropBones();
            for (auto& bone : mBones) {
                auto copied = std::make_unique<Bone>();
                copied->parent = bone->parent;
                copied->position = bone->position;
                copied->orientation = bone->orientation;
                copied->scale = bone->scale;
                other.mBones.push_back(std::move(copied));
            }
            // The order can be taken over as it is, because bone indices are the same in both. No
            // bone is marked needed, as the copy has no world outputs yet.
            for (const UpdateEntry& entry : mUpdateOrder)
                other.mUpdateOrder.push_back(UpdateEntry{entry.bone, false});
            // The copy's joint sets point into its own bones: they are built at its first draw.
            other.mLevels.clear();
            for (auto& level : mLevels) {
                auto copied = other.makeLevel();
                copied->skins() = level->skins();
                copied->box() = level->box();
                other.mLevels.push_back(std::move(copied));
            }
            other.mDistances = mDistances;
            other.mExtent = mExtent;
            other.mOverlaps = mOverlaps;
            other.mSkeleton = mSkeleton;
            // Comes after the bones and the skeleton are set, because it links the two.
            other.onLoaded();
            return ZUtils::kSuccess;
        });
}

// Drawing.

size_t SkinHolderImpl::chooseLevel(ZRender::RenderContext* context, ZDraw::Renderer* device) const
{
    ZMath::Matrix4f inverseWorldView;
    device->getState(ZDraw::StateInverseWorldViewMatrix, 0, inverseWorldView);
    // The eye in the holder's space is the origin carried through the inverse world-view.
    const ZMath::Vec4f& eye = inverseWorldView[3];
    // The scale multiplies a squared distance, so a scale of 4 acts like an eye twice as far away.
    float reach = context->getLodScale() * (eye.x * eye.x + eye.y * eye.y + eye.z * eye.z);
    // The first level whose distance exceeds the reach wins, so distances are expected to rise
    // with the level. With distances 10 and 50, kept as 100 and 2500, an eye 20 away at scale 1
    // gives 400 and picks level 1. Beyond all distances the last level is used. There must be at
    // least one level, or the final subtraction would wrap; scheduleRender makes sure of it.
    for (size_t i = 0; i < mLevels.size(); ++i)
        if (reach < mDistances[i])
            return i;
    return mLevels.size() - 1;
}

ZUtils::Result SkinHolderImpl::scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                              ZRender::ShaderProfile* profile, ZUtils::Unknown*, uint32_t flags)
{
    if (mLevels.empty())
        return ZUtils::kFalse;
    // Bones are computed here when something changed since the last time, or when a generator
    // drives them.
    if (mDirty) {
        mDirty = false;
        mUpdating = true;
        // The result replaces whatever attributeChanged set during the pass. It is true while any
        // bone is animated, so the flag stays up and the next draw computes again; otherwise the
        // holder rests until the next change.
        mDirty = computeAllBones(context->getUserValue());
        mUpdating = false;
        if (mDirty)
            markModified(thisHolder());
    }
    // Set before the level is chosen, since chooseLevel asks the device for a matrix that includes
    // the world matrix, and before the visibility test, whose box is in the holder's space.
    device->setState(ZDraw::StateWorldMatrix, 0, worldMatrix());
    SkinHolderLevel& level = *mLevels[chooseLevel(context, device)];
    // The test is made when the low byte of flags is not zero; otherwise the level is drawn
    // without asking.
    if ((flags & 0xFF) && !device->isBoxVisible(level.box()))
        return ZUtils::kFalse;
    // A list of pointers to the palette matrices, not of copies. New poses show through it without
    // a rebuild, and it has to go when the bones go, which dropBones sees to.
    if (!mAllBones) {
        auto all = std::make_shared<JointSet>();
        for (auto& bone : mBones)
            all->push_back(&bone->palette);
        mAllBones = std::move(all);
    }
    if (mOverrides)
        mOverrides->addOverride(context);
    // Built at the level's first draw after a change, from the list made above.
    if (!level.hasJointSets())
        level.buildJointSets(mAllBones);
    ZUtils::Result result = level.scheduleRender(context, device, profile, nullptr, flags);
    // The overrides come off also when a skin fails, so that none stays behind.
    if (mOverrides)
        mOverrides->removeOverride(context);
    return result;
}

// Stored form.

ZUtils::Result SkinHolderImpl::persistBones(ZIO::Codec* codec)
{
    size_t size = mBones.size();
    ZUtils::Result result = ZIO::beginCountedGroup(codec, "bones", size);
    if (ZUtils::failed(result))
        return result;
    const bool reading = codec->isReading();
    // The count is checked first, so a refused one leaves the present bones alone.
    if (reading) {
        if (ZUtils::failed(result = ZIO::checkStoredCountWithin(size, kMaxBones)))
            return result;
        dropBones();
    }
    // One loop serves both directions: writing works on the existing bone, reading on a fresh one
    // that joins the list after all four fields came through.
    for (size_t i = 0; i < size; ++i) {
        auto read = std::make_unique<Bone>();
        Bone& bone = reading ? *read : *mBones[i];
        uint32_t parent = static_cast<uint32_t>(bone.parent);
        // Three components are stored. Reading puts back 1 for the position's fourth and 0 for the
        // scale's.
        ZMath::Vec3<float> position(bone.position.x, bone.position.y, bone.position.z);
        ZMath::Vec3<float> scale(bone.scale.x, bone.scale.y, bone.scale.z);
        result = codec->codeUInt32("p", &parent);
        if (ZUtils::succeeded(result))
            result = codec->codeVec3f("pos", &position);
        if (ZUtils::succeeded(result))
            result = codec->codeQuat4f("orient", &bone.orientation);
        if (ZUtils::succeeded(result))
            result = codec->codeVec3f("scale", &scale);
        if (!reading && ZUtils::failed(result))
            return result;
        // A failed bone leaves the stream out of step: the bones end there.
        if (reading && ZUtils::failed(result))
            break;
        if (reading) {
            // Taken as read; persist has checkStoredBones look at it once all bones are there.
            bone.parent = static_cast<int32_t>(parent);
            bone.position = ZMath::Vec4f(position, 1.0f);
            bone.scale = ZMath::Vec4f(scale, 0.0f);
            mBones.push_back(std::move(read));
        }
    }
    return codec->endGroup("bones");
}

// The order is stored, not worked out again on loading. The needed marks aren't stored: they
// belong to world outputs, which dropBones has cleared by the time this reads.
ZUtils::Result SkinHolderImpl::persistUpdateOrder(ZIO::Codec* codec)
{
    const auto read = [&](size_t size) {
        mUpdateOrder.clear();
        for (size_t i = 0; i < size; ++i) {
            uint32_t bone = 0;
            // A failed entry leaves the stream out of step: the order ends there.
            if (ZUtils::failed(codec->codeUInt32("boneRef", &bone)))
                break;
            mUpdateOrder.push_back(UpdateEntry{bone, false});
        }
    };
    return ZIO::codeCountedList(codec, "UpdateOrder", mUpdateOrder, read,
                                [&](UpdateEntry& entry) { return codec->codeUInt32("boneRef", &entry.bone); });
}

ZUtils::Result SkinHolderImpl::persistLevels(ZIO::Codec* codec)
{
    size_t size = mLevels.size();
    ZUtils::Result result = ZIO::beginCountedGroup(codec, "levels", size);
    if (ZUtils::failed(result))
        return result;
    const bool reading = codec->isReading();
    if (reading) {
        // Levels held elsewhere may live on after the list is cleared, so they are parted from
        // this holder first.
        for (auto& level : mLevels)
            level->dropOwner();
        mLevels.clear();
    }
    for (size_t i = 0; i < size; ++i) {
        auto level = reading ? makeLevel() : mLevels[i];
        result = codec->beginGroup("SkinHolderLevel");
        if (ZUtils::succeeded(result))
            result = codeMeshDataList(codec, "skins", level->skins());
        if (ZUtils::succeeded(result))
            result = codec->codeBox3f("box", &level->box());
        if (ZUtils::succeeded(result))
            result = codec->endGroup("SkinHolderLevel");
        if (!reading && ZUtils::failed(result))
            return result;
        // A failed level leaves the stream out of step: the levels end there.
        if (reading && ZUtils::failed(result))
            break;
        // A level joins the list after its closing group was read, so a half-read one is not kept.
        if (reading)
            mLevels.push_back(std::move(level));
    }
    return codec->endGroup("levels");
}

// Other methods use the order's entries and the parents as indices into mBones without checking,
// so bad values have to be caught here, before linkBones and the first draw.
ZUtils::Result SkinHolderImpl::checkStoredBones()
{
    const size_t count = mBones.size();
    std::vector<bool> listed(count, false);
    for (const UpdateEntry& entry : mUpdateOrder) {
        // The range is tested first, which keeps the lookup in listed within bounds.
        if (entry.bone >= count || listed[entry.bone])
            return ZUtils::raiseError(ZUtils::kInvalidData, "Stored bone order names a bone twice or none",
                                      ioCategory().id());
        listed[entry.bone] = true;
    }
    for (size_t i = 0; i < count; ++i) {
        int32_t up = mBones[i]->parent;
        // A path without a loop meets fewer parents than there are bones. With two bones that are
        // each other's parent, the walk from 0 goes to 1, 0 and 1 again and is refused at step 2.
        for (size_t steps = 0; up != -1; ++steps) {
            if (up < -1 || static_cast<size_t>(up) >= count || steps >= count)
                return ZUtils::raiseError(ZUtils::kInvalidData, "Stored bone parent out of range or in a loop",
                                          ioCategory().id());
            up = mBones[up]->parent;
        }
    }
    return ZUtils::kSuccess;
}

ZUtils::Result SkinHolderImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    // Version 2 adds the override reference at the end; all before it is the same in both.
    if (version != 1 && version != 2)
        return ZIO::refuseStoredVersion();
    const bool reading = codec->isReading();
    ZUtils::Result result;
    // The sequence of these calls is the stored layout, and reading has to follow it exactly. The
    // first failure stops the chain and is returned.
    if (ZUtils::failed(result = codeOverlaps(codec)) || ZUtils::failed(result = mInput.persist(codec, "parent")) ||
        ZUtils::failed(result = persistBones(codec)) || ZUtils::failed(result = persistUpdateOrder(codec)) ||
        ZUtils::failed(result = persistLevels(codec)) ||
        ZUtils::failed(result = codeFloatList(codec, "distances_", mDistances)) ||
        ZUtils::failed(result = codec->codeBox3f("extent", &mExtent)) ||
        ZUtils::failed(result = codeStoredReference(codec, "skeleton", mSkeleton)))
        return result;
    if (reading) {
        // Needs both the bones and the order, so it waits until both are read. On failure the
        // bones are dropped, and the order with them, so no bad index stays behind.
        if (ZUtils::failed(result = checkStoredBones())) {
            dropBones();
            return result;
        }
        // Every level has a distance.
        mDistances.resize(mLevels.size(), 0.0f);
        // Version 1 stores no override, so one left from before must not survive; version 2 fills
        // it in below.
        mOverrides = nullptr;
        // The matrices aren't stored, so the first draw has to compute them.
        mDirty = true;
    }
    constexpr uint32_t kOverrideFlags = 9;
    if (version >= 2)
        return codeStoredReference(codec, "override", mOverrides, kOverrideFlags);
    return ZUtils::kSuccess;
}

// Finishes a holder whose bones came from persist or clone. Neither of them sets parentWorld, so
// the bones can't be computed before this has run.
ZUtils::Result SkinHolderImpl::onLoaded()
{
    mAllBones = nullptr;
    for (auto& level : mLevels) {
        dropEmptyMeshDatas(level->skins());
        level->dropJointSets();
    }
    for (auto& output : mWorldOutputs) {
        // Lets go of the earlier bone's attribute before one is fetched for the bone now at that
        // index.
        output->boneMatrix = nullptr;
        boneAttribute(kAttrMatrix, output->bone, output->boneMatrix.put());
    }
    // Without a skeleton there are no inverse bind matrices to fetch, and without bones nothing to
    // link.
    if (mSkeleton && !mBones.empty())
        linkBones();
    return ZUtils::kSuccess;
}

} // namespace ZScene
