/*
 * Provides the projection and light-frustum calculations that the light-matrix code uses, and the
 * lookup of the main shader profile. The light frustum is found by building the cone's bounding
 * faces in light space, cutting them with the camera's planes, and projecting the remaining
 * corners onto the light's near plane. The resulting window, near and far distances can go
 * straight into projectionMatrix.
 */
#include "RenderHelperImpl.h"

#include <cfloat>
#include <cmath>

#include "LightFrustum.h"
#include "MainShaderProfile.h"
#include "zrender/Light.h"

namespace ZRender {

ZUtils::Result RenderHelperImpl::projectionMatrix(ZMath::Matrix4f& out, const float extent[2], const float scale[2],
                                                  bool keepAspect, float nearClip, float farClip, const float window[4])
{
    const float whole[4] = {0.0f, 0.0f, extent[0], extent[1]};
    // The aspect correction applies first, then the perspective, which looks along +z.
    out.product(Projection::aspectFit(whole, scale, keepAspect),
                Projection::perspective(window, nearClip, farClip, false));
    return ZUtils::kSuccess;
}

ZUtils::Result RenderHelperImpl::calculateLightFrustum(float window[4], float& nearClip, float& farClip, Light* light,
                                                       const ZMath::Matrix4f& view, float cameraNear, float cameraFar,
                                                       const float cameraWindow[4])
{
    ZUtils::Ptr<SpotLight> spot;
    if (!light || ZUtils::failed(spot.query(light)))
        return ZUtils::kFailure;
    ZMath::Vec3<float> position;
    ZUtils::Result result = spot->getPosition(position.x, position.y, position.z);
    if (ZUtils::failed(result))
        return result;
    ZMath::Vec3<float> direction;
    result = spot->getDirection(direction.x, direction.y, direction.z);
    if (ZUtils::failed(result))
        return result;

    // The light's placement: looking along its direction, up along y unless the
    // direction is close to it.
    ZMath::Vec3<float> up = std::fabs(direction.y) > 0.9f ? ZMath::Vec3<float>(0, 0, 1) : ZMath::Vec3<float>(0, 1, 0);
    // The window below is measured in these axes, so it fits only a light view built with the same
    // direction and up.
    ZMath::Matrix4f placement = ZMath::Matrix4f::identity;
    placement.setRotation(direction, up);
    placement.setPosition(position);

    float n = spot->getFrontClip();
    float f = spot->getRange();
    float t = std::tan(spot->getMaxAngle() * 0.5f);
    std::vector<Face> faces = lightFrustumFaces(t, n, f);

    // Camera space to world, then world to light space.
    ZMath::Matrix4f cameraToWorld, worldToLight, cameraToLight;
    cameraToWorld.invertAffine(view);
    worldToLight.invertAffine(placement);
    // Inverting the placement gives world to light; chaining it after camera to world lets the
    // camera's planes be tested directly against the light-space faces.
    cameraToLight.product(cameraToWorld, worldToLight);
    for (const ClipPlane& plane : cameraPlanes(cameraToLight, cameraNear, cameraFar, cameraWindow))
        clipPolyhedron(faces, plane);

    float minX = FLT_MAX, minY = FLT_MAX, maxX = -FLT_MAX, maxY = -FLT_MAX, maxZ = 0.0f;
    bool any = false;
    for (const Face& face : faces) {
        for (const ZMath::Vec3<float>& p : face) {
            // Points at or behind the light cannot be projected by dividing by z.
            if (p.z <= 0.0f)
                continue;
            // Slides the point along its ray to the plane z = n: x = 2 at z = 4 with n = 0.5 lands
            // at 0.25.
            float x = p.x * n / p.z;
            float y = p.y * n / p.z;
            minX = std::fmin(minX, x);
            minY = std::fmin(minY, y);
            maxX = std::fmax(maxX, x);
            maxY = std::fmax(maxY, y);
            maxZ = std::fmax(maxZ, p.z);
            any = true;
        }
    }
    // Nothing is left when the camera sees no part of the cone; the outputs are then untouched.
    if (!any)
        return ZUtils::kFailure;
    window[0] = minX;
    window[1] = minY;
    window[2] = maxX;
    window[3] = maxY;
    nearClip = n;
    // The farthest visible corner replaces the light's range, so depth precision is not spent
    // beyond it.
    farClip = maxZ;
    return ZUtils::kSuccess;
}

ZUtils::Result RenderHelperImpl::findRootShaderProfile(ShaderProfile** out)
{
    return findMainShaderProfile(out);
}

} // namespace ZRender
