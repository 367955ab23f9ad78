/*
 * Computes a spot light's view and projection matrices and passes them, with the near and far
 * distances, to the LightMatrixState for publishing. applyStates lets the state choose the spot
 * light and call updateMatrices, which inverts the light's placement for the view and takes the
 * projection window from the camera-fitted frustum or the whole cone. A step that fails returns
 * before anything is published.
 */
#include "LightMatrixImpl.h"

#include <cmath>

#include "RenderLog.h"
#include "zdraw/Renderer.h"
#include "zio/StoredVersion.h"
#include "zrender/Light.h"
#include "zrender/RenderContext.h"

namespace ZRender {

namespace {

const char* const kNames[LightMatrixState::kAttributeCount] = {"lightViewMat", "lightProjMat", "lightViewAdjProjMat",
                                                               "camClip"};

} // namespace

LightMatrixBase::LightMatrixBase(ZUtils::Unknown* outer, bool tightFit)
    : ImplementAggregatable(outer), mTightFit(tightFit)
{
    mHelper.create(CRenderHelper::kCLSID);
}

ZUtils::Result LightMatrixBase::getAttributes(ZUtils::UnknownCollector** out)
{
    *out = nullptr;
    return ZUtils::kFailure;
}

ZUtils::Result LightMatrixBase::applyStates(RenderContext* context)
{
    ZUtils::Result result = mState.makeAttributes(kNames);
    if (ZUtils::failed(result))
        return result;
    return mState.applyForFirstSpot<SpotLight>(context, [&](SpotLight* spot) { return updateMatrices(spot, context); });
}

ZUtils::Result LightMatrixBase::updateMatrices(SpotLight* light, RenderContext* context)
{
    ZUtils::Result result = mState.makeAttributes(kNames);
    if (ZUtils::failed(result))
        return result;
    // The constructor does not check the helper's creation, so a failed one shows up here.
    if (!mHelper)
        return ZUtils::kFailure;
    ZMath::Vec3<float> position, direction, up;
    result = LightMatrixState::lightAxes(light, position, direction, up);
    if (ZUtils::failed(result))
        return result;
    ZMath::Matrix4f placement = ZMath::Matrix4f::identity;
    placement.setRotation(direction, up);
    placement.setPosition(position);
    ZMath::Matrix4f lightView;
    lightView.invert(placement);

    ZUtils::Ptr<ZDraw::Renderer> device;
    ZMath::Matrix4f cameraView;
    result = LightMatrixState::cameraView(context, device, cameraView);
    if (ZUtils::failed(result))
        return result;

    LightMatrixState::CameraFrustum camera = mState.cameraFrustum(context);
    float window[4];
    float n = 0.0f, f = 0.0f;
    if (mTightFit) {
        // Fails when the light's frustum and the camera's share no volume, which ends the update
        // unpublished.
        result = mHelper->calculateLightFrustum(window, n, f, light, cameraView, camera.nearClip, camera.farClip,
                                                camera.window);
        if (ZUtils::failed(result))
            return result;
    } else {
        n = light->getFrontClip();
        f = light->getRange();
        // The angle spans the full cone, so its half gives the half-size of the window at distance
        // n: 0.2617994 with n = 0.5 gives e of about 0.066.
        float e = std::tan(light->getMaxAngle() * 0.5f) * n;
        window[0] = window[1] = -e;
        window[2] = window[3] = e;
    }
    // A 1 by 1 extent at scale 1, 1 makes the aspect correction the identity, so the window alone
    // shapes the projection.
    const float unit[2] = {1.0f, 1.0f};
    ZMath::Matrix4f projection;
    result = mHelper->projectionMatrix(projection, unit, unit, true, n, f, window);
    if (ZUtils::failed(result))
        return result;
    return mState.publish(device.get(), lightView, projection, n, f);
}

ZUtils::Result LightMatrixBase::persist(ZIO::Codec* codec, uint32_t version)
{
    // mTightFit is not stored; the constructing class sets it.
    if (version != kVersion)
        return ZIO::refuseStoredVersion();
    return mState.persistFrustum(codec);
}

} // namespace ZRender
