/*
 * Implements a transform whose pose a plugged-in controller may rewrite on every update. The world
 * matrix is cached in mWorld by update, and the world getters read that cache, so they show a
 * local change only after the next computeWorld.
 */
#include "ControllableTransformImpl.h"

#include "camerapatrol/CameraPatrol.h"
#include "zio/StoredVersion.h"

namespace HV {

void ControllableTransformImpl::computeWorld()
{
    // Local first, then parent: with no rotation, a local position (1, 0, 0) under a parent at (0,
    // 0, 5) gives (1, 0, 5).
    mWorld.product(localMatrix(), *mInput.parentMatrix());
}

void ControllableTransformImpl::update(ZScene::UpdateContext* context, ZScene::UpdateState& state, uint32_t)
{
    // Stays off while the attributes and the controller make their changes; it is on again before
    // the single notifyStorage at the end.
    mReportChanges = false;
    state.wantsUpdate = updateAttributes();
    computeWorld();
    if (mController) {
        mController->update(context ? context->getTimeStep() : 0.0f);
        // The controller has just moved the local pose, so the matrix computed before its call is
        // stale.
        computeWorld();
        // A controller moves the camera in every frame.
        state.wantsUpdate = true;
    }
    mReportChanges = true;
    notifyStorage(false);
}

ZUtils::Result ControllableTransformImpl::getLocalMatrix(ZMath::Matrix4f& out)
{
    out = localMatrix();
    return ZUtils::kSuccess;
}

ZUtils::Result ControllableTransformImpl::getWorldPosition(ZMath::Vec3<float>& out)
{
    out = mWorld.position();
    return ZUtils::kSuccess;
}

ZUtils::Result ControllableTransformImpl::getWorldOrientation(ZMath::Quat4f& out)
{
    out = ZMath::Quat4f(mWorld, true);
    return ZUtils::kSuccess;
}

ZUtils::Result ControllableTransformImpl::getWorldMatrix(ZMath::Matrix4f& out)
{
    out = mWorld;
    return ZUtils::kSuccess;
}

ZUtils::Result ControllableTransformImpl::setParent(ZScene::Node* parent)
{
    return setInput(ZScene::kAttrWorldMatrix, 0, parent, ZScene::kAttrWorldMatrix, 0);
}

ZUtils::Result ControllableTransformImpl::setController(CameraPatroller* controller, ZUtils::Unknown* camera)
{
    // The old controller lets go before the new one attaches, even if both are the same object.
    // Passing null just unplugs.
    if (mController)
        mController->detach();
    mController = controller;
    if (mController)
        mController->attach(camera, static_cast<ControllableTransform*>(this));
    return ZUtils::kSuccess;
}

ZUtils::Result ControllableTransformImpl::getPersistentInfo(ZIO::PersistentInfo* info)
{
    return ZIO::describePersistent(info, CControllableTransform::kCLSID, 1);
}

ZUtils::Result ControllableTransformImpl::persist(ZIO::Codec* codec, uint32_t)
{
    mInput.persist(codec, "parent");
    // Without this group the call still succeeds, with only the parent input handled.
    if (ZUtils::failed(codec->beginGroup("transform")))
        return ZUtils::kSuccess;
    persistTransform(codec);
    persistAttributes(codec, "attrs");
    codec->endGroup("transform");
    return ZUtils::kSuccess;
}

} // namespace HV
