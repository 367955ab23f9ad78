#include "ControllableTransformImpl.h"

#include "camerapatrol/CameraPatrol.h"

namespace HV {

void ControllableTransformImpl::declareAttributes()
{
    declareVec3fAttribute(&mPosition, ZScene::kAttrPosition, 0);
    declareQuat4fAttribute(&mOrientation, ZScene::kAttrOrientation, 0);
    declareVec3fAttribute(&mScale, ZScene::kAttrScale, 0);
    declareMatrix4fAttribute(&mLocal, ZScene::kAttrMatrix, 0, true);
    declareMatrix4fAttribute(&mWorld, ZScene::kAttrWorldMatrix, 0, true);
}

void ControllableTransformImpl::computeWorld()
{
    mWorld.product(localMatrix(), *mInput.parentMatrix());
}

void ControllableTransformImpl::update(ZScene::UpdateContext* context, ZScene::UpdateState& state, uint32_t)
{
    mReportChanges = false;
    state.wantsUpdate = updateAttributes();
    computeWorld();
    if (mController) {
        mController->update(context ? context->getTimeStep() : 0.0f);
        computeWorld();
        // A controller moves the camera in every frame.
        state.wantsUpdate = true;
    }
    mReportChanges = true;
    notifyStorage(false);
}

ZUtils::Result ControllableTransformImpl::clone(ZScene::CloneContext*, ZUtils::Unknown** copy)
{
    *copy = nullptr;
    return ZUtils::kNotImplemented;
}

ZUtils::Result ControllableTransformImpl::getPosition(ZMath::Vec3<float>& out)
{
    out = mPosition;
    return ZUtils::kSuccess;
}

ZUtils::Result ControllableTransformImpl::getOrientation(ZMath::Quat4f& out)
{
    out = mOrientation;
    return ZUtils::kSuccess;
}

ZUtils::Result ControllableTransformImpl::getScale(ZMath::Vec3<float>& out)
{
    out = mScale;
    return ZUtils::kSuccess;
}

ZUtils::Result ControllableTransformImpl::setPosition(const ZMath::Vec3<float>& position)
{
    mPosition = position;
    ownerSide()->attributeChanged(ZScene::kAttrPosition, 0, nullptr);
    return ZUtils::kSuccess;
}

ZUtils::Result ControllableTransformImpl::setOrientation(const ZMath::Quat4f& orientation)
{
    mOrientation = orientation;
    ownerSide()->attributeChanged(ZScene::kAttrOrientation, 0, nullptr);
    return ZUtils::kSuccess;
}

ZUtils::Result ControllableTransformImpl::setScale(const ZMath::Vec3<float>& scale)
{
    mScale = scale;
    ownerSide()->attributeChanged(ZScene::kAttrScale, 0, nullptr);
    return ZUtils::kSuccess;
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
    if (mController)
        mController->detach();
    mController = controller;
    if (mController)
        mController->attach(camera, static_cast<ControllableTransform*>(this));
    return ZUtils::kSuccess;
}

ZUtils::Result ControllableTransformImpl::getController(CameraPatroller** out)
{
    *out = ZUtils::Ptr<CameraPatroller>(mController).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result ControllableTransformImpl::attributeChanged(uint32_t id, uint32_t slot, ZShell::Attribute* attribute)
{
    AttributeProviderBase::attributeChanged(id, slot, attribute);
    if (mReportChanges && mContainer)
        mContainer->onChildChanged(this, 1, mEntry);
    transformChanged();
    return ZUtils::kSuccess;
}

ZUtils::Result ControllableTransformImpl::getPersistentInfo(ZIO::PersistentInfo* info)
{
    info->clsid = CControllableTransform::kCLSID;
    info->version = 1;
    return ZUtils::kSuccess;
}

ZUtils::Result ControllableTransformImpl::persist(ZIO::Codec* codec, uint32_t)
{
    mInput.persist(codec, "parent");
    if (ZUtils::failed(codec->beginGroup("transform")))
        return ZUtils::kSuccess;
    persistTransform(codec);
    persistAttributes(codec, "attrs");
    codec->endGroup("transform");
    return ZUtils::kSuccess;
}

ZUtils::Result ControllableTransformImpl::onLoaded()
{
    applyPendingGenerators();
    return ZUtils::kSuccess;
}

} // namespace HV
