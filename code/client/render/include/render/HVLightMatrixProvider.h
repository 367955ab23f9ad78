// The application's light-matrix providers: for the application spot light lighting the
// object being drawn they compute the light's view matrix, its projection fitted to what
// the camera (or a slice of its frustum set with setFrustum) sees of the cone, the
// product of view and device-adjusted projection and the light's clip range, and publish
// them as attributes and device user states. The opaque provider publishes "lightViewMat",
// "lightProjMat", "lightViewAdjProjMat" and "camClip" and reads cone set 0; the
// transparent one "transparentLightViewMat", "transparentLightProjMat",
// "transparentLightViewAdjProjMat" and "camClip" and reads cone set 1.
#pragma once

#include "zrender/LightMatrixProvider.h"
#include "zutils/UUID.h"

namespace HV {

class HVSpotLight;

class HVLightMatrixProvider : public ZRender::LightMatrixProvider {
public:
    Z_INTERFACE(HVLightMatrixProvider, ZRender::LightMatrixProvider, "{49EB595B-D5DB-11DF-A76F-90FBA6984601}");

    // Which cone set is read from now on; published names already made stay.
    virtual ZUtils::Result setTransparent(bool transparent) = 0;
    virtual bool isTransparent() = 0;
    virtual ZUtils::Result updateForSpotLight(HVSpotLight* light, ZRender::RenderContext* context) = 0;
};

// "HV::CHVLightMatrixProvider" and "HV::CHVTransparentLightMatrixProvider".
inline constexpr ZUtils::UUID kHVLightMatrixProviderClass =
    ZUtils::UUID::literal("{49EB5958-D5DB-11DF-A76F-90FBA6984601}");
inline constexpr ZUtils::UUID kHVTransparentLightMatrixProviderClass =
    ZUtils::UUID::literal("{BF8DF8CE-4B23-11E1-B251-90FBA6984601}");

} // namespace HV
