// A cascaded shadow-map render: it divides the camera's view depth into as many slices
// as it has shadow maps and draws one map per slice when its holder calls render
// (scheduling queues nothing). The opaque render publishes its maps and matrices under
// the fixed states "HVShadowTex", "HVShadowMap", "HVClipPlane", "HVZBias" and
// "HVCascadeSlices" beside "lightViewAdjProjMat"; the transparent one under
// "transparentShadowTex", "transparentShadowMap", "transparentClipPlane",
// "transparentHVZBias", "transparentCascadeSlices" and "transparentLightViewAdjProjMat".
#pragma once

#include <stdint.h>

#include "zrender/Renderable.h"
#include "zutils/UUID.h"

namespace HV {

class HVCascadeRender : public ZRender::Renderable {
public:
    Z_INTERFACE(HVCascadeRender, ZRender::Renderable, "{49EB5957-D5DB-11DF-A76F-90FBA6984601}");

    // 1 to 16 maps; kInvalidData otherwise (the count is kept).
    virtual ZUtils::Result setMapCount(uint32_t count) = 0;
    virtual uint32_t getMapCount() = 0;
    // The largest view distance the maps cover; 0 or less is the view's far clip.
    virtual ZUtils::Result setMaxDistance(float distance) = 0;
    virtual float getMaxDistance() = 0;
};

// The render of the shadows of transparent matter: its own cast pass, provider and states.
class HVTransparentCascadeRender : public HVCascadeRender {
public:
    Z_INTERFACE(HVTransparentCascadeRender, HVCascadeRender, "{D0AF2C4E-4D90-11E1-B251-90FBA6984601}");
};

// "HV::CHVCascadeRender" and "HV::CHVTransparentCascadeRender".
inline constexpr ZUtils::UUID kHVCascadeRenderClass = ZUtils::UUID::literal("{81FCFCAB-D482-11DF-A76F-90FBA6984601}");
inline constexpr ZUtils::UUID kHVTransparentCascadeRenderClass =
    ZUtils::UUID::literal("{BF8DF8CF-4B23-11E1-B251-90FBA6984601}");

} // namespace HV
