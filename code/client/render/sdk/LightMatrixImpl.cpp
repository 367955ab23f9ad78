/*
 * Turns a spot light into a view matrix, a projection and a clip range and publishes them under
 * the plain or the transparent names. Both applyStates and updateMatrices lead to
 * updateForSpotLight, which inverts the light's placement, asks the render helper for a fitted
 * frustum and falls back on the light's own cone. Publishing is the last step, so a failure before
 * it publishes nothing. The transparent flag selects the cone set on each update.
 */
#include "LightMatrixImpl.h"

#include <cmath>

#include "render/HVSpotLight.h"
#include "zdraw/Renderer.h"
#include "zdrawstates/States.h"
#include "zio/StoredVersion.h"
#include "zrender/RenderContext.h"
#include "zutils/LogSite.h"

namespace HV {

namespace {

constexpr uint32_t kVersion = 3;
// The first index is the transparent flag; the second must follow the attribute order of
// LightMatrixState, because makeAttributes picks the state type by that index.
const char* const kNames[2][ZRender::LightMatrixState::kAttributeCount] = {
    {"lightViewMat", "lightProjMat", "lightViewAdjProjMat", "camClip"},
    {"transparentLightViewMat", "transparentLightProjMat", "transparentLightViewAdjProjMat", "camClip"}};
} // namespace

LightMatrixBase::LightMatrixBase(ZUtils::Unknown* outer, bool transparent)
    : ImplementAggregatable(outer), mTransparent(transparent)
{
    mHelper.create(kHVRenderHelperClass);
}

ZUtils::Result LightMatrixBase::makeAttributes(ZRender::RenderContext* context)
{
    if (mState.made())
        return ZUtils::kSuccess;
    ZUtils::Result result = mState.makeAttributes(kNames[mTransparent ? 1 : 0]);
    if (ZUtils::failed(result))
        return result;
    ZUtils::Ptr<ZDraw::Renderer> device;
    context->getRenderer(device.put());
    for (int i = 0; device && i < ZRender::LightMatrixState::kAttributeCount; ++i) {
        uint32_t type = 0;
        const char* description = nullptr;
        uint32_t id = mState.attribute(i)->getId();
        // Only a state the device does not know yet is declared, so one that already exists under
        // this id keeps its declaration.
        if (ZUtils::failed(device->getUserStateInfo(id, 0, type, description)))
            device->declareUserState(
                id, 0, i == ZRender::LightMatrixState::kClipRange ? ZDraw::kStateVec4f : ZDraw::kStateMatrix, "");
    }
    return ZUtils::kSuccess;
}

ZUtils::Result LightMatrixBase::getAttributes(ZUtils::UnknownCollector** out)
{
    *out = nullptr;
    return ZUtils::kFailure;
}

ZUtils::Result LightMatrixBase::applyStates(ZRender::RenderContext* context)
{
    // Made here as well as in updateForSpotLight, so that the attributes exist even when the
    // callback is not run.
    ZUtils::Result result = makeAttributes(context);
    if (ZUtils::failed(result))
        return result;
    return mState.applyForFirstSpot<HVSpotLight>(context,
                                                 [&](HVSpotLight* spot) { return updateForSpotLight(spot, context); });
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
    ZMath::Vec3<float> position, direction, up;
    result = ZRender::LightMatrixState::lightAxes(light, position, direction, up);
    if (ZUtils::failed(result))
        return result;
    // The placement takes light space to world space; its inverse is therefore the light's view
    // matrix.
    ZMath::Matrix4f placement = ZMath::Matrix4f::identity;
    placement.setPosition(position);
    placement.setRotation(direction, up);
    ZMath::Matrix4f lightView;
    lightView.invertGeneral(placement);

    ZUtils::Ptr<ZDraw::Renderer> device;
    ZMath::Matrix4f cameraView;
    result = ZRender::LightMatrixState::cameraView(context, device, cameraView);
    if (ZUtils::failed(result))
        return result;

    ZRender::LightMatrixState::CameraFrustum camera = mState.cameraFrustum(context);
    // The window is ordered min x, min y, max x, max y, as the Box2f below takes it.
    const float* viewport = camera.window;
    const uint32_t set = mTransparent ? 1 : 0;
    ZMath::Box2f window;
    float n = 0.0f, f = 0.0f;
    bool fitted = mFit && ZUtils::succeeded(mHelper->fitSpotFrustum(
                              window, n, f, light, cameraView, camera.nearClip, camera.farClip,
                              ZMath::Box2f(viewport[0], viewport[1], viewport[2], viewport[3]), false, mTransparent));
    // Without a fit all three values are set anew, so nothing a failed fit wrote is used. The
    // window is the cone's square cross-section at the near distance: a front clip of 2 and a full
    // angle of 90 degrees give r = tan(45°) * 2 = 2, a window from -2 to 2.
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
    return mState.publish(device.get(), lightView, projection, n, f);
}

ZUtils::Result LightMatrixBase::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version == 1)
        return ZUtils::kFailure;
    if (version < 1 || version > kVersion)
        return ZIO::refuseStoredVersion();
    ZUtils::Result result = mState.persistFrustum(codec);
    // Version 2 holds no flag, so reading it leaves the value the constructor of the concrete
    // class chose.
    if (ZUtils::succeeded(result) && version >= 3)
        result = codec->codeBool("transparent", &mTransparent);
    return result;
}

ZUtils::Result LightMatrixImpl::getPersistentInfo(ZIO::PersistentInfo* info)
{
    return ZIO::describePersistent(info, kHVLightMatrixProviderClass, kVersion);
}

ZUtils::Result TransparentLightMatrixImpl::getPersistentInfo(ZIO::PersistentInfo* info)
{
    return ZIO::describePersistent(info, kHVTransparentLightMatrixProviderClass, kVersion);
}

} // namespace HV
