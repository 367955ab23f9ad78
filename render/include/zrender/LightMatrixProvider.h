// Light-matrix providers: for the spot light being replayed in a per-light phase,
// they compute the light's view matrix ("lightViewMat"), its projection
// ("lightProjMat"), their product with the device's projection conventions
// ("lightViewAdjProjMat") and the light's clip range ("camClip": near, far, 0, 0),
// and set them on the draw device as user states named after those attributes.
#pragma once

#include <stdint.h>

#include "zutils/Ptr.h"
#include "zutils/Unknown.h"

namespace ZRender {

class RenderContext;
class SpotLight;

// An object that sets device states for the render context's current drawing. It has an
// id of its own: the render-state provider of state blocks (zrender/RenderStateProvider.h)
// is an attribute provider with a different table, so a state block must never take a
// light-matrix provider for one.
class LightStateProvider : public ZUtils::Unknown {
public:
    Z_INTERFACE(LightStateProvider, ZUtils::Unknown, "{6F0B8C2E-4D1A-4E73-9B52-3C8E1A7D9F40}");
    virtual ZUtils::Result applyStates(RenderContext* context) = 0;
};

class LightMatrixProvider : public LightStateProvider {
public:
    Z_INTERFACE(LightMatrixProvider, LightStateProvider, "{3536CBFA-9C69-11DE-9DA5-001BFC65C205}");
    // A camera frustum to fit the light to instead of the render context's (a cascade
    // renderer's slice while it draws). It is drawing state: it is not stored and does
    // not mark the provider modified.
    virtual ZUtils::Result setFrustum(float nearClip, float farClip, const float window[4]) = 0;
    // kFailure unless a frustum was set.
    virtual ZUtils::Result getFrustum(float& nearClip, float& farClip, float window[4]) = 0;
    virtual ZUtils::Result clearFrustum() = 0;
    virtual ZUtils::Result updateMatrices(SpotLight* light, RenderContext* context) = 0;
};

// Fits the light's projection around what the camera sees of its cone.
class CLightMatrixProvider : public ZUtils::Ptr<LightMatrixProvider> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{28A8DD8D-96E6-11DE-A6FC-001BFC65C205}");
    CLightMatrixProvider() : Ptr(kCLSID) {}
};

// Uses the light's whole cone.
class CSimpleLightMatrixProvider : public ZUtils::Ptr<LightMatrixProvider> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{E349F5C5-A2DB-11DE-A002-001BFC65C205}");
    CSimpleLightMatrixProvider() : Ptr(kCLSID) {}
};

} // namespace ZRender
