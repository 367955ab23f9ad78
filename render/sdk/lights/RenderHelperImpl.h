// The render helper (class "ZRender::CRenderHelper", one shared object).
#pragma once

#include "zrender/RenderHelper.h"
#include "zutils/Implement.h"

namespace ZRender {

// Keeps no data members of its own; results leave through the reference, array and pointer
// parameters, and the return value reports failure.
class RenderHelperImpl final : public ZUtils::Implement<RenderHelper> {
public:
    ZUtils::Result projectionMatrix(ZMath::Matrix4f& out, const float extent[2], const float scale[2], bool keepAspect,
                                    float nearClip, float farClip, const float window[4]) override;
    // Requires a light that answers as SpotLight. Read window, nearClip and farClip only after
    // success, since failures leave them unwritten.
    ZUtils::Result calculateLightFrustum(float window[4], float& nearClip, float& farClip, Light* light,
                                         const ZMath::Matrix4f& view, float cameraNear, float cameraFar,
                                         const float cameraWindow[4]) override;
    ZUtils::Result findRootShaderProfile(ShaderProfile** out) override;
};

} // namespace ZRender
