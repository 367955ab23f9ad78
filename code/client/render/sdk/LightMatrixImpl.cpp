#include "LightMatrixImpl.h"

#include <cmath>
#include <cstring>

#include "render/HVSpotLight.h"
#include "zdraw/Renderer.h"
#include "zdrawstates/States.h"
#include "zrender/RenderContext.h"
#include "zstore/Storable.h"
#include "zutils/LogSite.h"
#include "zutils/Symbol.h"

namespace HV {

namespace {

constexpr uint32_t kVersion = 3;
const char* const kNames[2][4] = {
    {"lightViewMat", "lightProjMat", "lightViewAdjProjMat", "camClip"},
    {"transparentLightViewMat", "transparentLightProjMat", "transparentLightViewAdjProjMat", "camClip"}};

ZUtils::Result versionRefused()
{
    static ZUtils::LogCategory category("io");
    return ZUtils::raiseError(ZUtils::kFailure, "Version not supported", category.id());
}

} // namespace

LightMatrixBase::LightMatrixBase(ZUtils::Unknown* outer, bool transparent)
    : ImplementAggregatable(outer), mTransparent(transparent)
{
    mHelper.create(kHVRenderHelperClass);
}

ZUtils::Result LightMatrixBase::makeAttributes(ZRender::RenderContext* context)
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
        made[i]->setId(symbols->intern(kNames[mTransparent ? 1 : 0][i]));
        made[i]->setSlot(0);
        if (i == kClipRange)
            made[i]->setVec4f(ZMath::Vec4f(0.0f));
        else
            made[i]->setMatrix4f(ZMath::Matrix4f::identity);
    }
    for (int i = 0; i < kAttributeCount; ++i)
        mAttributes[i] = std::move(made[i]);

    ZUtils::Ptr<ZDraw::Renderer> device;
    context->getRenderer(device.put());
    for (int i = 0; device && i < kAttributeCount; ++i) {
        uint32_t type = 0;
        const char* description = nullptr;
        uint32_t id = mAttributes[i]->getId();
        if (ZUtils::failed(device->getUserStateInfo(id, 0, type, description)))
            device->declareUserState(id, 0, i == kClipRange ? ZDraw::kStateVec4f : ZDraw::kStateMatrix, "");
    }
    return ZUtils::kSuccess;
}

void LightMatrixBase::markModified()
{
    ZUtils::Ptr<ZStore::Storable> stored;
    if (ZUtils::succeeded(stored.query(static_cast<HVLightMatrixProvider*>(this))))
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

ZUtils::Result LightMatrixBase::applyStates(ZRender::RenderContext* context)
{
    ZUtils::Result result = makeAttributes(context);
    if (ZUtils::failed(result))
        return result;
    if (context->getContextObjectState() == 0)
        return ZUtils::kSuccess;
    ZUtils::Ptr<ZRender::Light> light;
    ZUtils::Ptr<HVSpotLight> spot;
    if (ZUtils::failed(context->findLightData(0, light.put())) || !light || ZUtils::failed(spot.query(light.get())))
        return ZUtils::kSuccess;
    result = updateForSpotLight(spot.get(), context);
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

ZUtils::Result LightMatrixBase::updateMatrices(ZRender::SpotLight* light, ZRender::RenderContext* context)
{
    ZUtils::Ptr<HVSpotLight> spot;
    if (!light || ZUtils::failed(spot.query(light)))
        return ZUtils::kFailure;
    return updateForSpotLight(spot.get(), context);
}

ZUtils::Result LightMatrixBase::updateForSpotLight(HVSpotLight* light, ZRender::RenderContext* context)
{
    ZUtils::Result result = makeAttributes(context);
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
    ZMath::Vec3<float> up = std::fabs(ZMath::dot(direction, ZMath::Vec3<float>(0.0f, 1.0f, 0.0f))) > 0.9f
                                ? ZMath::Vec3<float>(0.0f, 0.0f, 1.0f)
                                : ZMath::Vec3<float>(0.0f, 1.0f, 0.0f);
    ZMath::Matrix4f placement = ZMath::Matrix4f::identity;
    placement.setPosition(position);
    placement.setRotation(direction, up);
    ZMath::Matrix4f lightView;
    lightView.invertGeneral(placement);
    mAttributes[kViewMatrix]->setMatrix4f(lightView);

    ZUtils::Ptr<ZDraw::Renderer> device;
    context->getRenderer(device.put());
    if (!device)
        return ZUtils::kFailure;
    ZMath::Matrix4f cameraView;
    result = device->getState(ZDraw::StateViewMatrix, 0, cameraView);
    if (ZUtils::failed(result))
        return result;

    float cameraNear = mNear, cameraFar = mFar;
    float viewport[4];
    std::memcpy(viewport, mWindow, sizeof viewport);
    if (!mFrustumSet) {
        cameraNear = context->getNearClip();
        cameraFar = context->getFarClip();
        context->getViewport(viewport);
    }

    const uint32_t set = mTransparent ? 1 : 0;
    ZMath::Box2f window;
    float n = 0.0f, f = 0.0f;
    bool fitted = mFit && ZUtils::succeeded(mHelper->fitSpotFrustum(
                              window, n, f, light, cameraView, cameraNear, cameraFar,
                              ZMath::Box2f(viewport[0], viewport[1], viewport[2], viewport[3]), false, mTransparent));
    if (!fitted) {
        n = light->getConeFrontClip(set);
        f = light->getConeRange(set);
        float r = std::tan(light->getConeMaxAngle(set) * 0.5f) * n;
        window = ZMath::Box2f(-r, -r, r, r);
    }
    ZMath::Matrix4f projection;
    result = mHelper->computeSpotProjection(projection, {1.0f, 1.0f}, {1.0f, 1.0f}, true, n, f, window);
    if (ZUtils::failed(result))
        return result;
    mAttributes[kProjectionMatrix]->setMatrix4f(projection);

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
    mAttributes[kAdjustedMatrix]->setMatrix4f(viewAdjusted);
    mAttributes[kClipRange]->setVec4f(ZMath::Vec4f(n, f, 0.0f, 0.0f));
    return ZUtils::kSuccess;
}

ZUtils::Result LightMatrixBase::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version == 1)
        return ZUtils::kFailure;
    if (version < 1 || version > kVersion)
        return versionRefused();
    ZMath::Vec2<float> low(mWindow[0], mWindow[1]), high(mWindow[2], mWindow[3]);
    ZUtils::Result result = codec->codeFloat("frontClip", &mNear);
    if (ZUtils::succeeded(result))
        result = codec->codeFloat("backClip", &mFar);
    if (ZUtils::succeeded(result))
        result = codec->codeVec2f("frustum_[min]", &low);
    if (ZUtils::succeeded(result))
        result = codec->codeVec2f("frustum_[max]", &high);
    if (ZUtils::succeeded(result) && version >= 3)
        result = codec->codeBool("transparent", &mTransparent);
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
    info->clsid = kHVLightMatrixProviderClass;
    info->version = kVersion;
    return ZUtils::kSuccess;
}

ZUtils::Result TransparentLightMatrixImpl::getPersistentInfo(ZIO::PersistentInfo* info)
{
    info->clsid = kHVTransparentLightMatrixProviderClass;
    info->version = kVersion;
    return ZUtils::kSuccess;
}

} // namespace HV
