#include "LightMatrixImpl.h"

#include <cmath>
#include <cstring>

#include "RenderLog.h"
#include "zdraw/Renderer.h"
#include "zdrawstates/States.h"
#include "zrender/Light.h"
#include "zrender/RenderContext.h"
#include "zstore/Storable.h"
#include "zutils/Symbol.h"

namespace ZRender {

namespace {

constexpr uint32_t kVersion = 2;
const char* const kNames[] = {"lightViewMat", "lightProjMat", "lightViewAdjProjMat", "camClip"};

} // namespace

LightMatrixBase::LightMatrixBase(ZUtils::Unknown* outer, bool tightFit)
    : ImplementAggregatable(outer), mTightFit(tightFit)
{
    mHelper.create(CRenderHelper::kCLSID);
}

ZUtils::Result LightMatrixBase::makeAttributes()
{
    if (mAttributes[0])
        return ZUtils::kSuccess;
    ZUtils::CSymbolManager symbols;
    if (!symbols)
        return ZUtils::kFailure;
    ZUtils::Ptr<ZShell::Attribute> made[kAttributeCount];
    for (int i = 0; i < kAttributeCount; ++i) {
        ZUtils::Result result = made[i].create(ZShell::CAttribute::kCLSID);
        if (ZUtils::failed(result))
            return result;
        made[i]->setId(symbols->intern(kNames[i]));
        made[i]->setSlot(0);
        if (i == kClipRange)
            made[i]->setVec4f(ZMath::Vec4f(0.0f));
        else
            made[i]->setMatrix4f(ZMath::Matrix4f::identity);
    }
    for (int i = 0; i < kAttributeCount; ++i)
        mAttributes[i] = std::move(made[i]);
    return ZUtils::kSuccess;
}

void LightMatrixBase::markModified()
{
    ZUtils::Ptr<ZStore::Storable> stored;
    if (ZUtils::succeeded(stored.query(static_cast<LightMatrixProvider*>(this))))
        stored->setModified(true);
}

ZUtils::Result LightMatrixBase::getAttribute(uint32_t id, uint32_t slot, ZShell::Attribute** out)
{
    *out = nullptr;
    for (auto& attribute : mAttributes)
        if (attribute && attribute->getId() == id && attribute->getSlot() == slot) {
            *out = ZUtils::Ptr<ZShell::Attribute>(attribute).detach();
            return ZUtils::kSuccess;
        }
    return ZShell::kNoSuchAttribute;
}

ZUtils::Result LightMatrixBase::getAttributes(ZUtils::UnknownCollector** out)
{
    *out = nullptr;
    return ZUtils::kFailure;
}

ZUtils::Result LightMatrixBase::applyStates(RenderContext* context)
{
    ZUtils::Result result = makeAttributes();
    if (ZUtils::failed(result))
        return result;
    if (context->getContextObjectState() == 0)
        return ZUtils::kSuccess;
    ZUtils::Ptr<Light> light;
    ZUtils::Ptr<SpotLight> spot;
    if (ZUtils::failed(context->findLightData(0, light.put())) || ZUtils::failed(spot.query(light.get())))
        return ZUtils::kSuccess;
    result = updateMatrices(spot.get(), context);
    if (ZUtils::failed(result))
        return result;
    ZUtils::Ptr<ZDraw::Renderer> device;
    context->getRenderer(device.put());
    if (!device)
        return ZUtils::kSuccess;
    for (int i = 0; i < kAttributeCount; ++i) {
        ZShell::Attribute* attribute = mAttributes[i].get();
        if (i == kClipRange) {
            ZMath::Vec4f value(0.0f);
            attribute->getVec4f(value);
            device->setState(attribute->getId(), attribute->getSlot(), value);
        } else {
            device->setState(attribute->getId(), attribute->getSlot(), *attribute->getMatrix4f());
        }
    }
    return ZUtils::kSuccess;
}

ZUtils::Result LightMatrixBase::setFrustum(float nearClip, float farClip, const float window[4])
{
    mNear = nearClip;
    mFar = farClip;
    std::memcpy(mWindow, window, sizeof mWindow);
    mFrustumSet = true;
    markModified();
    return ZUtils::kSuccess;
}

ZUtils::Result LightMatrixBase::getFrustum(float& nearClip, float& farClip, float window[4])
{
    if (!mFrustumSet)
        return ZUtils::kFailure;
    nearClip = mNear;
    farClip = mFar;
    std::memcpy(window, mWindow, sizeof mWindow);
    return ZUtils::kSuccess;
}

ZUtils::Result LightMatrixBase::clearFrustum()
{
    mFrustumSet = false;
    markModified();
    return ZUtils::kSuccess;
}

ZUtils::Result LightMatrixBase::updateMatrices(SpotLight* light, RenderContext* context)
{
    ZUtils::Result result = makeAttributes();
    if (ZUtils::failed(result))
        return result;
    if (!mHelper)
        return ZUtils::kFailure;
    ZMath::Vec3<float> position, direction;
    result = light->getPosition(position.x, position.y, position.z);
    if (ZUtils::succeeded(result))
        result = light->getDirection(direction.x, direction.y, direction.z);
    if (ZUtils::failed(result))
        return result;
    ZMath::Vec3<float> up = std::fabs(direction.y) > 0.9f ? ZMath::Vec3<float>(0, 0, 1) : ZMath::Vec3<float>(0, 1, 0);
    ZMath::Matrix4f placement = ZMath::Matrix4f::identity;
    placement.setRotation(direction, up);
    placement.setPosition(position);
    ZMath::Matrix4f lightView;
    lightView.invert(placement);

    ZUtils::Ptr<ZDraw::Renderer> device;
    context->getRenderer(device.put());
    if (!device)
        return ZUtils::kFailure;
    ZMath::Matrix4f cameraView;
    result = device->getState(ZDraw::StateViewMatrix, 0, cameraView);
    if (ZUtils::failed(result))
        return result;

    float cameraNear = mNear, cameraFar = mFar;
    float cameraWindow[4];
    std::memcpy(cameraWindow, mWindow, sizeof cameraWindow);
    if (!mFrustumSet) {
        cameraNear = context->getNearClip();
        cameraFar = context->getFarClip();
        context->getViewport(cameraWindow);
    }

    float window[4];
    float n = 0.0f, f = 0.0f;
    if (mTightFit) {
        result = mHelper->calculateLightFrustum(window, n, f, light, cameraView, cameraNear, cameraFar, cameraWindow);
        if (ZUtils::failed(result))
            return result;
    } else {
        n = light->getFrontClip();
        f = light->getRange();
        float e = std::tan(light->getMaxAngle() * 0.5f) * n;
        window[0] = window[1] = -e;
        window[2] = window[3] = e;
    }
    const float unit[2] = {1.0f, 1.0f};
    ZMath::Matrix4f projection;
    result = mHelper->projectionMatrix(projection, unit, unit, true, n, f, window);
    if (ZUtils::failed(result))
        return result;

    // The device's conventions: its adjusted form of this projection.
    ZMath::Matrix4f saved, adjusted;
    result = device->getState(ZDraw::StateProjectionMatrix, 0, saved);
    if (ZUtils::succeeded(result))
        result = device->setState(ZDraw::StateProjectionMatrix, 0, projection);
    if (ZUtils::succeeded(result))
        result = device->getState(ZDraw::StateAdjProjectionMatrix, 0, adjusted);
    device->setState(ZDraw::StateProjectionMatrix, 0, saved);
    if (ZUtils::failed(result))
        return result;
    ZMath::Matrix4f viewAdjusted;
    viewAdjusted.product(lightView, adjusted);

    mAttributes[kViewMatrix]->setMatrix4f(lightView);
    mAttributes[kProjectionMatrix]->setMatrix4f(projection);
    mAttributes[kAdjustedMatrix]->setMatrix4f(viewAdjusted);
    mAttributes[kClipRange]->setVec4f(ZMath::Vec4f(n, f, 0.0f, 0.0f));
    return ZUtils::kSuccess;
}

ZUtils::Result LightMatrixBase::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != kVersion)
        return ZUtils::raiseError(ZUtils::kFailure, "Version not supported", ioCategoryId());
    ZMath::Vec2<float> low(mWindow[0], mWindow[1]), high(mWindow[2], mWindow[3]);
    ZUtils::Result result = codec->codeFloat("frontClip", &mNear);
    if (ZUtils::succeeded(result))
        result = codec->codeFloat("backClip", &mFar);
    if (ZUtils::succeeded(result))
        result = codec->codeVec2f("frustum_[min]", &low);
    if (ZUtils::succeeded(result))
        result = codec->codeVec2f("frustum_[max]", &high);
    if (ZUtils::failed(result))
        return result;
    mWindow[0] = low.x;
    mWindow[1] = low.y;
    mWindow[2] = high.x;
    mWindow[3] = high.y;
    return ZUtils::kSuccess;
}

ZUtils::Result LightMatrixImpl::getPersistentInfo(ZIO::PersistentInfo* info)
{
    info->clsid = CLightMatrixProvider::kCLSID;
    info->version = kVersion;
    return ZUtils::kSuccess;
}

ZUtils::Result SimpleLightMatrixImpl::getPersistentInfo(ZIO::PersistentInfo* info)
{
    info->clsid = CSimpleLightMatrixProvider::kCLSID;
    info->version = kVersion;
    return ZUtils::kSuccess;
}

} // namespace ZRender
