// The console shadow-map matrix provider: for the current spot light it computes the
// texture-generation matrices that project the light's shadow map and depth-ramp
// texture, and sets them on a console draw device as TextureMatrix states (slots 0 to
// 3; 2 the ramp, 3 the shadow map). Console texture-environment programs refresh it
// through their attribute-provider states.
#pragma once

#include "zrender/RenderStateProvider.h"
#include "zutils/Ptr.h"

namespace ZRender {

class WiiShadowmapTexGenMatrixProvider : public RenderStateProvider {
public:
    Z_INTERFACE(WiiShadowmapTexGenMatrixProvider, RenderStateProvider, "{B2D5B195-5436-11DF-A5EE-90E6BACBFFCD}");
};

class CWiiShadowmapTexGenMatrixProvider : public ZUtils::Ptr<WiiShadowmapTexGenMatrixProvider> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{B2D73837-5436-11DF-A5EE-90E6BACBFFCD}");
    CWiiShadowmapTexGenMatrixProvider() : Ptr(kCLSID) {}
};

} // namespace ZRender
