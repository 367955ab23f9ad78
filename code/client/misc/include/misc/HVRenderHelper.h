// The application's render helper, a singleton made by class id by the application's
// render extensions. It names the shader profiles the application draws with (the main
// and data-creators profiles carry the suffix of the running driver's shading language:
// "-hlsl5" on Direct3D 11, "-glsl" on OpenGL, "-hlsl4" otherwise) and offers the
// geometry of spot-light shadows.
#pragma once

#include <stdint.h>

#include "zmath/Box.h"
#include "zmath/Matrix.h"
#include "zmath/Plane.h"
#include "zmath/Ray.h"
#include "zrender/ShaderProfile.h"
#include "zutils/Unknown.h"

namespace HV {

class HVSpotLight;

class HVRenderHelper : public ZUtils::Unknown {
public:
    Z_INTERFACE(HVRenderHelper, ZUtils::Unknown, "{49EB5959-D5DB-11DF-A76F-90FBA6984601}");

    // Whether the profile is the main shader profile (the frame's profile of the main
    // view, the one in which the application's renderables queue their work).
    virtual bool isMainProfile(ZRender::ShaderProfile* profile) = 0;
    // The main shader profile with a reference; null when there is none.
    virtual ZUtils::Result getMainProfile(ZRender::ShaderProfile** out) = 0;
    // The profile of the GPU data-creator passes; null when there is none.
    virtual ZUtils::Result getDataCreatorsProfile(ZRender::ShaderProfile** out) = 0;
    virtual bool isShadowmapCastProfile(ZRender::ShaderProfile* profile) = 0;
    // The profile of shadow-map casts, looked up again on every call.
    virtual ZUtils::Result getShadowmapCastProfile(ZRender::ShaderProfile** out) = 0;
    virtual bool isTransparentShadowmapCastProfile(ZRender::ShaderProfile* profile) = 0;
    virtual ZUtils::Result getTransparentShadowmapCastProfile(ZRender::ShaderProfile** out) = 0;

    // The spot light's projection for the window at distance `nearDistance` (row
    // vectors; depth 0 at near, 1 at far, an infinite far plane for far <= 0). With
    // `square` the texel scale of the larger side of size * texelScale is used on both.
    // Made by the render layer's own helper: kFailure when that is not there.
    virtual ZUtils::Result computeSpotProjection(ZMath::Matrix4f& out, const ZMath::Vec2<float>& size,
                                                 const ZMath::Vec2<float>& texelScale, bool square, float nearDistance,
                                                 float farDistance, const ZMath::Box2f& window) = 0;
    // The part of the spot light's frustum (cone set 1 when `useSet1`) that the camera
    // frustum holds, as a window at the near distance with near and far in light space
    // (near and far those of the cone unless `fitDepth`). kFailure when nothing of the
    // light's frustum is seen; the outputs are then left alone.
    virtual ZUtils::Result fitSpotFrustum(ZMath::Box2f& window, float& nearDistance, float& farDistance,
                                          HVSpotLight* light, const ZMath::Matrix4f& cameraView, float cameraNear,
                                          float cameraFar, const ZMath::Box2f& cameraWindow, bool fitDepth,
                                          bool useSet1) = 0;
    // The box around the eight corners of `box` transformed as points by `matrix`.
    virtual ZUtils::Result transformBox(const ZMath::Box3f& box, const ZMath::Matrix4f& matrix, ZMath::Box3f& out) = 0;
    // Whether point * matrix lies in the clip volume (-w <= x, y <= w, 0 <= z <= w).
    virtual bool isInsideClipVolume(const ZMath::Vec4f& point, const ZMath::Matrix4f& matrix) = 0;
    // The segment cut by each plane it crosses in turn, keeping the part on the side of
    // positive distance; true when some plane cut it.
    virtual bool clipRay(const ZMath::Rayf& ray, const ZMath::Planef* planes, uint32_t count, ZMath::Rayf& out) = 0;
};

inline constexpr ZUtils::UUID kHVRenderHelperClass = ZUtils::UUID::literal("{49EB595A-D5DB-11DF-A76F-90FBA6984601}");

} // namespace HV
