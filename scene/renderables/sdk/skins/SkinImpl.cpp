// The skinned mesh node: mesh datas of one skeleton, joint inputs, the palette
// matrices and their state blocks, scheduling and the stored form.
#include "SkinImpl.h"

#include <algorithm>

#include "StoredReference.h"
#include "zdraw/Renderer.h"
#include "zdrawstates/States.h"
#include "zio/StoredCount.h"
#include "zio/StoredList.h"
#include "zio/StoredVersion.h"
#include "zrender/RenderContext.h"
#include "zscene/CloneContext.h"
#include "zscenehelp/MakeClone.h"
#include "zscenehelp/ResolveNow.h"
#include "zscenehelp/SceneLog.h"
#include "zutils/LogSite.h"

namespace ZScene {

// Nodes and inputs.

void SkinImpl::update(UpdateContext*, UpdateState& state, uint32_t)
{
    state.wantsUpdate = false;
    state.hasBox = !mMeshDatas.empty();
    if (state.hasBox)
        state.box = mBox.transform(worldMatrix());
}

ZUtils::Result SkinImpl::getBoundingBox(ZMath::Box3f& box, ZMath::Matrix4f& matrix)
{
    box = mBox;
    matrix = worldMatrix();
    return ZUtils::kSuccess;
}

ZUtils::Result SkinImpl::getInputs(ZUtils::SymbolPlusSlotCollector** out)
{
    ZUtils::CSymbolPlusSlotCollector inputs;
    if (!inputs) {
        *out = nullptr;
        return ZUtils::lastError();
    }
    ZUtils::SymbolPlusSlot parent{kAttrWorldMatrix, 0};
    inputs->add(1, &parent);
    for (uint32_t i = 0; i < mJoints.size(); ++i) {
        ZUtils::SymbolPlusSlot joint{kAttrJoint, i};
        inputs->add(1, &joint);
    }
    *out = inputs.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result SkinImpl::getInput(uint32_t id, uint32_t slot, Node** sourceNode, uint32_t* sourceId,
                                  uint32_t* sourceSlot)
{
    *sourceNode = nullptr;
    if (id == kAttrWorldMatrix && slot == 0)
        return mInput.getInput(id, slot, sourceNode, sourceId, sourceSlot);
    if (id == kAttrJoint && slot < mJoints.size())
        return mJoints[slot].input->getInput(kAttrWorldMatrix, 0, sourceNode, sourceId, sourceSlot);
    return ZUtils::kFailure;
}

ZUtils::Result SkinImpl::setInput(uint32_t id, uint32_t slot, Node* source, uint32_t sourceId, uint32_t sourceSlot)
{
    if (id == kAttrWorldMatrix && slot == 0)
        return mInput.setInput(this, id, slot, source, sourceId, sourceSlot);
    if (id != kAttrJoint || slot > kMaxSkinJoint)
        return ZUtils::kFailure;
    if (slot >= mJoints.size())
        mJoints.resize(slot + 1);
    // The joint's link is a parent-style link of its own: the source's matrix is
    // followed through a pointer, the identity while there is none.
    return mJoints[slot].input->setInput(this, kAttrWorldMatrix, 0, source, sourceId, sourceSlot);
}

void SkinImpl::activate()
{
    for (Joint& joint : mJoints)
        joint.input->refreshParentMatrix();
    mInput.refreshParentMatrix();
    mInverseBindFetched = false;
}

// Mesh datas.

void SkinImpl::dropSkeleton()
{
    mSkeleton = nullptr;
    mInverseBindFetched = false;
}

ZUtils::Result SkinImpl::acceptMeshData(MeshData* data)
{
    ZUtils::Ptr<Skeleton> skeleton;
    data->getSkeleton(skeleton.put());
    if (!skeleton) {
        Z_LOG_ERROR("scene", "MeshData does not have an assigned skeleton.");
        return ZUtils::raiseError(ZUtils::kInvalidData);
    }
    if (!mMeshDatas.empty() && skeleton.get() != mSkeleton.get()) {
        Z_LOG_ERROR("scene", "All MeshDatas must have the same Skeleton");
        return ZUtils::raiseError(ZUtils::kInvalidData);
    }
    if (mMeshDatas.empty()) {
        mSkeleton = skeleton;
        // A new skeleton's inverse bind matrices are fetched at the next draw.
        mInverseBindFetched = false;
        uint32_t joints = std::min(skeleton->getJointCount(), kMaxSkinJoint + 1);
        if (mJoints.size() < joints)
            mJoints.resize(joints);
    }
    return ZUtils::kSuccess;
}

void SkinImpl::meshDatasChanged()
{
    if (mMeshDatas.empty())
        dropSkeleton();
    MeshDataListNode::meshDatasChanged();
}

ZUtils::Result SkinImpl::setIgnoreInput(bool ignore)
{
    mIgnoreInput = ignore;
    markModified(thisSkin());
    return ZUtils::kSuccess;
}

ZUtils::Result SkinImpl::setBindMatrix(const ZMath::Matrix4f& matrix)
{
    mBindMatrix = matrix;
    markModified(thisSkin());
    return ZUtils::kSuccess;
}

ZUtils::Result SkinImpl::getBindMatrix(ZMath::Matrix4f& out)
{
    out = mBindMatrix;
    return ZUtils::kSuccess;
}

ZUtils::Result SkinImpl::clone(CloneContext* context, ZUtils::Unknown** copy)
{
    return cloneWith<SkinImpl, CloneFace::Cloneable>(
        context, CSkin::kCLSID, thisSkin(), copy, [&](SkinImpl& other, Skin*) {
            other.mMeshDatas = mMeshDatas;
            other.mSkeleton = mSkeleton;
            other.mOverlaps = mOverlaps;
            other.mIgnoreInput = mIgnoreInput;
            other.mBox = mBox;
            other.mBindMatrix = mBindMatrix;
            other.mInput.cloneFrom(&other, mInput, context);
            other.mJoints.resize(mJoints.size());
            for (size_t i = 0; i < mJoints.size(); ++i)
                other.mJoints[i].input->cloneFrom(&other, *mJoints[i].input, context);
            return ZUtils::kSuccess;
        });
}

// Palettes and drawing.

void SkinImpl::fetchInverseBinds()
{
    if (!mSkeleton)
        return;
    // Every joint takes its matrix, linked or not: a joint linked later draws with it
    // at once, and a skin without a parent link is skinned like any other.
    for (uint32_t i = 0; i < mJoints.size(); ++i) {
        ZMath::Matrix4f inverseBind;
        if (ZUtils::succeeded(mSkeleton->getInverseBindMatrix(i, inverseBind)))
            mJoints[i].inverseBind = inverseBind;
    }
    mInverseBindFetched = true;
}

ZDraw::StateBlock* SkinImpl::paletteBlock(ZDraw::Renderer* device, size_t entry)
{
    if (mPaletteBlocks.size() <= entry)
        mPaletteBlocks.resize(entry + 1);
    if (!mPaletteBlocks[entry])
        device->createStateBlock(mPaletteBlocks[entry].put());
    return mPaletteBlocks[entry].get();
}

void SkinImpl::computePalettes(ZDraw::Renderer* device)
{
    if (!mInverseBindFetched)
        fetchInverseBinds();
    ZMath::Matrix4f world, inverseWorld;
    device->getState(ZDraw::StateWorldMatrix, 0, world);
    device->getState(ZDraw::StateInverseWorldMatrix, 0, inverseWorld);
    const bool plain = world == inverseWorld;
    for (Joint& joint : mJoints) {
        if (!joint.resolved())
            continue;
        const ZMath::Matrix4f& jointWorld = *joint.input->parentMatrix();
        if (plain) {
            joint.palette.product(joint.inverseBind, jointWorld);
            continue;
        }
        // Into the joint's frame from the drawn world, and back through the inverse
        // world that the device applies after the palette.
        ZMath::Matrix4f toBind, moved;
        toBind.product(world, joint.inverseBind);
        moved.product(toBind, jointWorld);
        joint.palette.product(moved, inverseWorld);
    }
    bool sharedFilled = false;
    for (size_t i = 0; i < mMeshDatas.size(); ++i) {
        MeshData* data = mMeshDatas[i].get();
        uint32_t mapped = data->getJointMapCount();
        if (mapped == 0 && sharedFilled)
            continue;
        ZDraw::StateBlock* block = paletteBlock(device, mapped ? i + 1 : 0);
        if (!block)
            continue;
        if (mapped == 0) {
            block->clear();
            block->setState(ZDraw::StatePaletteMatrixCount, 0, static_cast<int32_t>(mJoints.size()));
            for (uint32_t k = 0; k < mJoints.size(); ++k)
                block->setState(ZDraw::StatePaletteMatrix, k, mJoints[k].palette);
            sharedFilled = true;
            continue;
        }
        block->setState(ZDraw::StatePaletteMatrixCount, 0, static_cast<int32_t>(mapped));
        for (uint32_t k = 0; k < mapped; ++k) {
            uint8_t joint = 0;
            data->getJointMapEntry(k, joint);
            // A map entry naming no joint of the skin draws unmoved.
            block->setState(ZDraw::StatePaletteMatrix, k,
                            joint < mJoints.size() ? mJoints[joint].palette : ZMath::Matrix4f::identity);
        }
    }
}

ZUtils::Result SkinImpl::scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                        ZRender::ShaderProfile* profile, ZUtils::Unknown*, uint32_t flags)
{
    device->setState(ZDraw::StateWorldMatrix, 0, worldMatrix());
    // The device answers visible or not (not "entirely inside"), so a visible skin
    // keeps the test for its parts.
    const bool testVisibility = (flags & 0xFF) != 0;
    if (testVisibility && !device->isBoxVisible(mBox))
        return ZUtils::kFalse;
    if (mOverrides)
        mOverrides->addOverride(context);
    if (mIgnoreInput)
        device->setState(ZDraw::StateWorldMatrix, 0, mBindMatrix);
    computePalettes(device);
    ZUtils::Result result = scheduleParts(context, device, profile, flags, testVisibility && mMeshDatas.size() > 2);
    // The overrides come off also when a part fails, so that none stays behind.
    if (mOverrides)
        mOverrides->removeOverride(context);
    return ZUtils::failed(result) ? result : ZUtils::kSuccess;
}

ZUtils::Result SkinImpl::scheduleParts(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                       ZRender::ShaderProfile* profile, uint32_t flags, bool cullParts)
{
    auto* skinContext = static_cast<ZRender::RenderableContext*>(this);
    mLights.registerWith(context, skinContext);
    bool sharedApplied = false;
    for (size_t i = 0; i < mMeshDatas.size(); ++i) {
        MeshData* data = mMeshDatas[i].get();
        if (cullParts) {
            ZMath::Box3f box;
            data->getBoundingBox(box);
            if (!device->isBoxVisible(box))
                continue;
        }
        const bool mapped = data->getJointMapCount() != 0;
        size_t entry = mapped ? i + 1 : 0;
        if (entry < mPaletteBlocks.size() && mPaletteBlocks[entry] && !(entry == 0 && sharedApplied))
            mPaletteBlocks[entry]->apply();
        sharedApplied = entry == 0;
        ZUtils::Result result = data->scheduleRender(context, device, profile, skinContext, flags);
        if (ZUtils::failed(result))
            return result;
    }
    return ZUtils::kSuccess;
}

int SkinImpl::paletteEntryOf(ZUtils::Unknown* part)
{
    ZUtils::Ptr<MeshData> data;
    if (!part || ZUtils::failed(data.query(part)))
        return -1;
    if (data->getJointMapCount() == 0)
        return 0;
    for (size_t i = 0; i < mMeshDatas.size(); ++i)
        if (mMeshDatas[i].get() == data.get())
            return static_cast<int>(i + 1);
    return -1;
}

ZUtils::Result SkinImpl::applyContext(ZRender::RenderContext* context, ZDraw::Renderer* device, ZUtils::Unknown* part)
{
    if (mOverrides)
        mOverrides->addOverride(context);
    device->setState(ZDraw::StateWorldMatrix, 0, drawMatrix());
    int entry = paletteEntryOf(part);
    if (entry >= 0 && static_cast<size_t>(entry) < mPaletteBlocks.size() && mPaletteBlocks[entry])
        mPaletteBlocks[entry]->apply();
    return ZUtils::kSuccess;
}

ZUtils::Result SkinImpl::restoreContext(ZRender::RenderContext* context, ZDraw::Renderer*, ZUtils::Unknown*)
{
    return mOverrides ? mOverrides->removeOverride(context) : ZUtils::kSuccess;
}

// Stored form.

ZUtils::Result SkinImpl::persistJoints(ZIO::Codec* codec)
{
    const auto read = [&](size_t size) {
        // Joint inputs go up to kMaxSkinJoint, so no stored skin has more.
        const ZUtils::Result result = ZIO::checkStoredCountWithin(size, kMaxSkinJoint + 1);
        if (ZUtils::failed(result))
            return result;
        mJoints.clear();
        for (size_t i = 0; i < size; ++i) {
            Joint joint;
            const ZUtils::Result element = joint.input->persist(codec, "joint");
            if (ZIO::storedListEnds(element))
                break;
            if (ZUtils::succeeded(element))
                mJoints.push_back(std::move(joint));
        }
        return ZUtils::kSuccess;
    };
    return ZIO::codeCountedList(codec, "joints", mJoints, read,
                                [&](Joint& joint) { return joint.input->persist(codec, "joint"); });
}

ZUtils::Result SkinImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version < 1 || version > kVersion)
        return ZIO::refuseStoredVersion();
    const bool reading = codec->isReading();
    ZUtils::Result result;
    if (ZUtils::failed(result = mInput.persist(codec, "parent")) || ZUtils::failed(result = codeOverlaps(codec)) ||
        ZUtils::failed(result = persistJoints(codec)) ||
        ZUtils::failed(result = codeMeshDataList(codec, "meshDatas", mMeshDatas)) ||
        ZUtils::failed(result = codeStoredReference(codec, "skeleton", mSkeleton)))
        return result;
    if (reading) {
        mOverrides = nullptr;
        mIgnoreInput = true;
        mBindMatrix = ZMath::Matrix4f::identity;
        mInverseBindFetched = false;
    }
    constexpr uint32_t kOverrideFlags = 9;
    if (version >= 2 && ZUtils::failed(result = codeStoredReference(codec, "overrides", mOverrides, kOverrideFlags)))
        return result;
    if (version >= 3) {
        int8_t ignore = mIgnoreInput ? 1 : 0;
        if (ZUtils::failed(result = codec->codeInt8("ignoreInput", &ignore)))
            return result;
        mIgnoreInput = ignore != 0;
    }
    if (version >= 4) {
        static const char* const kRows[] = {"bindMatrix[0]", "bindMatrix[1]", "bindMatrix[2]", "bindMatrix[3]"};
        for (uint32_t row = 0; row < 4; ++row)
            if (ZUtils::failed(result = codec->codeVec4f(kRows[row], &mBindMatrix[row])))
                return result;
    }
    return ZUtils::kSuccess;
}

} // namespace ZScene
