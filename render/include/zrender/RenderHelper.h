// Projection mathematics of the render layer (one shared object, class
// "ZRender::CRenderHelper"). Matrices are row-vector form: a point (x, y, z, 1) is
// multiplied on the left and the translation is in row 3. A frustum window is
// (x0, y0, x1, y1): the rectangle the view volume cuts out of the near plane.
#pragma once

#include <stdint.h>

#include "zmath/Matrix.h"
#include "zutils/Ptr.h"
#include "zutils/Unknown.h"

namespace ZRender {

class ShaderProfile;
class Light;

class RenderHelper : public ZUtils::Unknown {
public:
    Z_INTERFACE(RenderHelper, ZUtils::Unknown, "{93EBBA86-8BFE-11DE-99A0-001BFC65C205}");

    // The aspect fit of the extent times the perspective of the window (depth 0 at
    // near, 1 at far; far <= 0 puts the far plane at infinity).
    virtual ZUtils::Result projectionMatrix(ZMath::Matrix4f& out, const float extent[2], const float scale[2],
                                            bool keepAspect, float nearClip, float farClip, const float window[4]) = 0;
    // The tightest window, near and far of the spot light's frustum around what the
    // camera (view matrix, near, far, window) can see of it. kFailure when the light
    // is not a spot light or nothing of its frustum is seen.
    virtual ZUtils::Result calculateLightFrustum(float window[4], float& nearClip, float& farClip, Light* light,
                                                 const ZMath::Matrix4f& view, float cameraNear, float cameraFar,
                                                 const float cameraWindow[4]) = 0;
    // The first shader profile stored in the open databases that no profile renderable
    // of those databases renders a sub-scene with; null when there is none. 0.
    virtual ZUtils::Result findRootShaderProfile(ShaderProfile** out) = 0;
};

class CRenderHelper : public ZUtils::Ptr<RenderHelper> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{93EBBA87-8BFE-11DE-99A0-001BFC65C205}");
    CRenderHelper() : Ptr(kCLSID) {}
};

// The matrix building blocks (also used by render textures).
namespace Projection {

// Identity, or with keepAspect the scale that fits the window's aspect.
ZMath::Matrix4f aspectFit(const float window[4], const float scale[2], bool keepAspect);
ZMath::Matrix4f frustumScale(const float window[4], float nearClip);
ZMath::Matrix4f perspective(const float window[4], float nearClip, float farClip, bool flip);
ZMath::Matrix4f orthographic(const float window[4], float nearClip, float farClip, bool flip);

} // namespace Projection

} // namespace ZRender
