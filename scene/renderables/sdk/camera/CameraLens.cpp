// Frustum, angles and projection of a camera.
#include "zscenerenderables/CameraLens.h"

#include <math.h>

#include <algorithm>

namespace ZScene {

namespace {

// Converts between a camera's angles and its rectangle at the front clip, and builds the
// projection from the rectangle. For a centred rectangle frustumFromAngles and anglesFromFrustum
// undo each other; both do nothing in orthographic mode, and the caller picks one by which side
// changed. The view matrix is the inverse of the world matrix.
const float kDefaultAngle = 2.0f * atan2f(0.2f, 0.3f);

} // namespace

CameraLens::CameraLens() : hAngle(kDefaultAngle), vAngle(kDefaultAngle)
{
    frustumFromAngles();
}

void CameraLens::frustumFromAngles()
{
    if (orthographic)
        return;
    // The raised clip is written back to the field, so the caller reads the corrected distance
    // afterwards.
    if (frontClip - kMinFrontClip < 0.0f)
        frontClip = kMinFrontClip;
    float halfW = tanf(hAngle / 2.0f) * frontClip;
    float halfH = tanf(vAngle / 2.0f) * frontClip;
    frustum = CameraFrustum{-halfW, -halfH, halfW, halfH};
    screenScale = halfW / frontClip;
}

void CameraLens::anglesFromFrustum()
{
    if (orthographic)
        return;
    if (frontClip - kMinFrontClip < 0.0f)
        frontClip = kMinFrontClip;
    // Only the size counts: x from 0 to 4 at a front clip of 2 gives the same 90 degree angle as
    // -2 to 2.
    float halfW = (frustum.maxX - frustum.minX) / 2.0f;
    float halfH = (frustum.maxY - frustum.minY) / 2.0f;
    hAngle = 2.0f * atan2f(halfW, frontClip);
    vAngle = 2.0f * atan2f(halfH, frontClip);
    screenScale = halfW / frontClip;
}

void CameraLens::orthographicChanged()
{
    screenScale = orthographic ? 1.0f : ((frustum.maxX - frustum.minX) / 2.0f) / frontClip;
}

ZMath::Matrix4f CameraLens::projection(const ZMath::Vec2<float>& extent, const ZMath::Vec2<float>& bufferScale,
                                       bool uniform) const
{
    ZMath::Matrix4f adjust = ZMath::Matrix4f::identity;
    if (uniform) {
        float px = bufferScale.x * extent.x;
        float py = bufferScale.y * extent.y;
        // The longer pixel side gets factor 1 and the shorter a larger one: 800 by 400 at scale 1
        // gives 1 and 2, so a square rectangle is not stretched.
        float larger = std::max(px, py);
        adjust[0].x = (larger / bufferScale.x) / extent.x;
        adjust[1].y = (larger / bufferScale.y) / extent.y;
    }
    float l = frustum.minX, r = frustum.maxX, b = frustum.minY, t = frustum.maxY;
    float n = frontClip, f = backClip;
    ZMath::Matrix4f p(ZMath::Vec4f(0.0f), ZMath::Vec4f(0.0f), ZMath::Vec4f(0.0f), ZMath::Vec4f(0.0f));
    if (!orthographic) {
        p[0].x = 2.0f * n / (r - l);
        p[1].y = 2.0f * n / (t - b);
        p[2].x = -(r + l) / (r - l);
        p[2].y = -(t + b) / (t - b);
        p[2].w = 1.0f;
        // A back clip of zero or less means no far limit; the other branch holds the values these
        // terms approach as f grows.
        if (f > 0.0f) {
            p[2].z = f / (f - n);
            p[3].z = -n * f / (f - n);
        } else {
            p[2].z = 1.0f;
            p[3].z = -n;
        }
    } else {
        p[0].x = 2.0f / (r - l);
        p[1].y = 2.0f / (t - b);
        p[2].z = 1.0f / (f - n);
        p[3].x = 1.0f - 2.0f * r / (r - l);
        p[3].y = 1.0f - 2.0f * t / (t - b);
        p[3].z = 1.0f - f / (f - n);
        p[3].w = 1.0f;
    }
    ZMath::Matrix4f result;
    result.product(adjust, p);
    return result;
}

ZMath::Matrix4f cameraViewMatrix(const ZMath::Matrix4f& world)
{
    ZMath::Matrix4f view;
    view.invertAffine(world);
    return view;
}

} // namespace ZScene
