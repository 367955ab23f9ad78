// The render helper's fit of a spot light's frustum to the camera's: the light's frustum
// as a polyhedron in world space, cut by the six planes of the camera frustum, and what
// is left measured in the light's space.
#include <cmath>
#include <limits>

#include "RenderHelperImpl.h"
#include "SpotPolyhedron.h"
#include "render/HVSpotLight.h"

namespace HV {

namespace {

// Starting value for the minimum searches, and negated for the maximum ones, so that the first
// measured point replaces it.
constexpr float kLargest = std::numeric_limits<float>::max();

// The w of 0 makes the difference of two points a direction, as the plane constructor needs for
// its two edges.
ZMath::Vec4f sub(const ZMath::Vec4f& a, const ZMath::Vec4f& b)
{
    return ZMath::Vec4f(a.x - b.x, a.y - b.y, a.z - b.z, 0.0f);
}

// The light's frustum of cone set `set`, in world space through `lightToWorld`.
void addLightFrustum(SpotPolyhedron& polyhedron, HVSpotLight* light, uint32_t set, const ZMath::Matrix4f& lightToWorld,
                     float& coneNear, float& coneFar)
{
    coneNear = light->getConeFrontClip(set);
    coneFar = light->getConeRange(set);
    float half = light->getConeMaxAngle(set) * 0.5f;
    // Half the width of the square cross-section at the near distance, scaled up in proportion for
    // the far one. A full angle of 90 degrees with distances 1 and 100 gives r = 1 and w = 100.
    // The angle is in radians for std::tan, and coneNear must not be zero, since r is divided by
    // it.
    float r = std::tan(half) * coneNear;
    float w = r / coneNear * coneFar;
    // Corners 0 to 3 lie on the near plane and 4 to 7 behind them in the same order. The face
    // lists below rely on this numbering.
    const ZMath::Vec4f corners[8] = {{-r, -r, coneNear, 1.0f}, {-r, r, coneNear, 1.0f}, {r, r, coneNear, 1.0f},
                                     {r, -r, coneNear, 1.0f},  {-w, -w, coneFar, 1.0f}, {-w, w, coneFar, 1.0f},
                                     {w, w, coneFar, 1.0f},    {w, -w, coneFar, 1.0f}};
    for (const ZMath::Vec4f& corner : corners)
        polyhedron.addVertex(corner * lightToWorld);
    // Neighbours in a face list, the last and the first included, must share an edge, because
    // cutting walks the list in pairs. The order here is +x, -x, +y, -y, near, far.
    polyhedron.addFace({3, 2, 6, 7});
    polyhedron.addFace({4, 5, 1, 0});
    polyhedron.addFace({1, 5, 6, 2});
    polyhedron.addFace({3, 7, 4, 0});
    polyhedron.addFace({0, 1, 2, 3});
    polyhedron.addFace({7, 6, 5, 4});
}

} // namespace

ZUtils::Result RenderHelperImpl::fitSpotFrustum(ZMath::Box2f& window, float& nearDistance, float& farDistance,
                                                HVSpotLight* light, const ZMath::Matrix4f& cameraView, float cameraNear,
                                                float cameraFar, const ZMath::Box2f& cameraWindow, bool fitDepth,
                                                bool useSet1)
{
    ZMath::Vec3<float> position, direction;
    ZUtils::Result result = light->getPosition(position.x, position.y, position.z);
    if (ZUtils::succeeded(result))
        result = light->getDirection(direction.x, direction.y, direction.z);
    // Leaves before any output is written, so the caller's window and distances survive a failure.
    if (ZUtils::failed(result))
        return result;

    // An up vector nearly parallel to the direction leaves no usable side axis. For a unit
    // direction the switch to z comes within about 26 degrees of vertical; straight down gives
    // |-1| > 0.9.
    ZMath::Vec3<float> up = std::fabs(ZMath::dot(direction, ZMath::Vec3<float>(0.0f, 1.0f, 0.0f))) > 0.9f
                                ? ZMath::Vec3<float>(0.0f, 0.0f, 1.0f)
                                : ZMath::Vec3<float>(0.0f, 1.0f, 0.0f);
    ZMath::Matrix4f lightToWorld = ZMath::Matrix4f::identity;
    lightToWorld.setPosition(position);
    lightToWorld.setRotation(direction, up);
    ZMath::Matrix4f worldToLight;
    worldToLight.invertGeneral(lightToWorld);

    SpotPolyhedron polyhedron;
    float coneNear = 0.0f, coneFar = 0.0f;
    addLightFrustum(polyhedron, light, useSet1 ? 1 : 0, lightToWorld, coneNear, coneFar);

    ZMath::Matrix4f viewToWorld;
    viewToWorld.invertGeneral(cameraView);
    // The window is measured at the near distance, so the far corners are scaled by k. With near
    // 0.5 and far 100, k is 200 and an edge at 0.25 moves to 50.
    const float k = cameraFar / cameraNear;
    const float x0 = cameraWindow.min.x, y0 = cameraWindow.min.y, x1 = cameraWindow.max.x, y1 = cameraWindow.max.y;
    const ZMath::Vec4f viewCorners[8] = {{x0, y0, cameraNear, 1.0f},        {x0, y1, cameraNear, 1.0f},
                                         {x1, y1, cameraNear, 1.0f},        {x1, y0, cameraNear, 1.0f},
                                         {k * x0, k * y0, cameraFar, 1.0f}, {k * x0, k * y1, cameraFar, 1.0f},
                                         {k * x1, k * y1, cameraFar, 1.0f}, {k * x1, k * y0, cameraFar, 1.0f}};
    ZMath::Vec4f c[8];
    for (int i = 0; i < 8; ++i)
        c[i] = viewCorners[i] * viewToWorld;
    // The planes run x0, x1, y0, y1, near, far. Their normals must point out of the camera
    // frustum, as cut keeps the negative side; swapping the two edges of a plane would turn its
    // normal round.
    const ZMath::Planef planes[6] = {
        ZMath::Planef(sub(c[4], c[0]), sub(c[1], c[0]), c[0]), ZMath::Planef(sub(c[2], c[3]), sub(c[7], c[3]), c[3]),
        ZMath::Planef(sub(c[3], c[0]), sub(c[4], c[0]), c[0]), ZMath::Planef(sub(c[5], c[1]), sub(c[2], c[1]), c[1]),
        ZMath::Planef(sub(c[1], c[0]), sub(c[3], c[0]), c[0]), ZMath::Planef(sub(c[7], c[4]), sub(c[5], c[4]), c[4])};
    for (const ZMath::Planef& plane : planes)
        polyhedron.cut(plane);

    bool live = false;
    float fitNear = coneNear, fitFar = coneFar;
    // Without fitDepth the cone's own distances stand and are returned unchanged.
    if (fitDepth) {
        fitNear = kLargest;
        fitFar = 0.0f;
    }
    polyhedron.forEachLive([&](const ZMath::Vec4f& p) {
        live = true;
        if (fitDepth) {
            float z = (p * worldToLight).z;
            fitNear = std::fmin(fitNear, z);
            fitFar = std::fmax(fitFar, z);
        }
    });
    // Nothing is left of the light's frustum inside the camera's, so there is no window to report.
    if (!live)
        return ZUtils::kFailure;

    ZMath::Box2f fitted(kLargest, kLargest, -kLargest, -kLargest);
    // A second pass is needed because the projection uses fitNear, which is final only after the
    // first has seen all live points.
    polyhedron.forEachLive([&](const ZMath::Vec4f& p) {
        ZMath::Vec4f q = p * worldToLight;
        // Projects onto the plane at fitNear, the same convention as the camera window: x = 10 at
        // depth 50 with fitNear 5 becomes 1.
        float x = q.x * fitNear / q.z, y = q.y * fitNear / q.z;
        fitted.min.x = std::fmin(fitted.min.x, x);
        fitted.min.y = std::fmin(fitted.min.y, y);
        fitted.max.x = std::fmax(fitted.max.x, x);
        fitted.max.y = std::fmax(fitted.max.y, y);
    });
    window = fitted;
    nearDistance = fitNear;
    farDistance = fitFar;
    return ZUtils::kSuccess;
}

} // namespace HV
