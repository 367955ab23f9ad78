// The group layer: visibility and activation of the children, the group's matrix
// handed to its root, and the stored form.
#include "GroupLayerImpl.h"

#include "zio/StoredVersion.h"
#include "zscene/Root.h"
#include "zscenehelp/ResolveNow.h"
#include "zutils/LogSite.h"

namespace ZScene {

void GroupLayerImpl::declareAttributes()
{
    declarePlacementAttributes();
    declareBoolAttribute(&mVisible, kAttrVisible, 0);
    declareBoolAttribute(&mIntersectable, kAttrIntersectable, 0);
    declareBoolAttribute(&mCameraAligned, kAttrCameraAligned, 0);
}

ZUtils::Result GroupLayerImpl::attributeChanged(uint32_t id, uint32_t slot, ZShell::Attribute* attribute)
{
    // The base class handles the change first, then the container hears of it if there is one; the
    // base call's result is dropped, so callers get success either way.
    LayerPlacementOps::attributeChanged(id, slot, attribute);
    if (mContainer)
        mContainer->onChildChanged(static_cast<Container*>(this), 1, mEntry);
    return ZUtils::kSuccess;
}

ZUtils::Result GroupLayerImpl::setVisible(bool visible)
{
    // Setting the current value again must stop here, or the loop below would activate or
    // deactivate the children a second time.
    if (visible == mVisible)
        return ZUtils::kSuccess;
    mVisible = visible;
    report(kAttrVisible);
    // Each child gets one call whatever the count: with mActivation at 2, hiding deactivates every
    // child once and leaves the count at 2. An inactive group only stores the flag.
    if (mActivation > 0) {
        for (ContainerEntry* entry : mEntries) {
            if (visible)
                entry->node->activate();
            else
                entry->node->deactivate();
        }
    }
    return ZUtils::kSuccess;
}

void GroupLayerImpl::activate()
{
    if (mVisible) {
        activateImpl();
        return;
    }
    // A hidden group counts the activation without touching its children, so that setVisible(true)
    // can activate them later. Only the step from 0 to 1 refreshes the parent matrix.
    if (++mActivation == 1)
        mInput.refreshParentMatrix();
}

void GroupLayerImpl::deactivate()
{
    // While hidden, only the count drops, and a surplus call leaves it at 0.
    if (mVisible)
        deactivateImpl();
    else if (mActivation > 0)
        --mActivation;
}

ZUtils::Result GroupLayerImpl::getInput(uint32_t id, uint32_t slot, Node** node, uint32_t* sourceId,
                                        uint32_t* sourceSlot)
{
    // Only slot 0 of the world matrix can be linked; for anything else the node is nulled, while
    // sourceId and sourceSlot stay unwritten.
    if (id != kAttrWorldMatrix || slot != 0) {
        *node = nullptr;
        return ZUtils::kFailure;
    }
    return getInputImpl(id, slot, node, sourceId, sourceSlot);
}

void GroupLayerImpl::update(UpdateContext* context, UpdateState& state, uint32_t)
{
    // Runs before the frame update, which reads the placement fields these attributes are bound
    // to.
    bool changed = hasAttributes() && updateAttributes();
    mFrame.update(mInput, mCameraAligned, true);
    // Children bound to the root are placed in the group's frame.
    ZUtils::Ptr<Root> root;
    // The root gets the new matrix before updateImpl runs, and gets it even while the group is
    // hidden.
    if (mRoot && ZUtils::succeeded(root.query(mRoot.get())))
        root->setWorldMatrix(mFrame.world);
    if (mVisible)
        updateImpl(context, state);
    // Combined with "or", so a request already in the state survives when no attribute here
    // changed.
    state.wantsUpdate = state.wantsUpdate || changed;
}

ZUtils::Result GroupLayerImpl::scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                              ZRender::ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t flags)
{
    if (!mVisible)
        return ZUtils::kFalse;
    return scheduleRenderImpl(context, device, profile, extra, flags);
}

ZUtils::Result GroupLayerImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != kVersion)
        return ZIO::refuseStoredVersion();
    ZUtils::Result result;
    // The order of the calls is the order of the stored fields. The chain stops at the first
    // failure and returns its result, with the earlier fields already processed.
    if (ZUtils::failed(result = persistContainer(codec, "container")) ||
        ZUtils::failed(result = persistAttributes(codec, "attrs")) ||
        ZUtils::failed(result = codec->codeVec2f("position", &mFrame.placement.position)) ||
        ZUtils::failed(result = codec->codeVec2f("extent", &mFrame.placement.extent)) ||
        ZUtils::failed(result = codec->codeVec2f("origin", &mFrame.placement.origin)) ||
        ZUtils::failed(result = codec->codeFloat("angle", &mFrame.placement.angle)) ||
        ZUtils::failed(result = codec->codeBool("visible", &mVisible)) ||
        ZUtils::failed(result = codec->codeBool("cameraAligned", &mCameraAligned)) ||
        ZUtils::failed(result = codec->codeBool("intersectable", &mIntersectable)))
        return result;
    return ZUtils::kSuccess;
}

ZUtils::Result GroupLayerImpl::onLoaded()
{
    onEntriesLoaded();
    applyPendingGenerators();
    return ZUtils::kSuccess;
}

} // namespace ZScene
