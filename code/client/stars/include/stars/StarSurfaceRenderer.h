// The star surface renderer: the chunk renderer of a star's render planet. It draws
// the planet's queued chunk lists with the near surface shader (the planet renderer's
// source) when the camera is within 16 star radii, otherwise with the simple one; the
// star supplies the per-frame shader values.
#pragma once

#include "planet/PlanetParts.h"
#include "planet/Star.h"
#include "zrender/Shader.h"
#include "zutils/UUID.h"

namespace HV {

class StarSurfaceRenderer : public Renderer {
public:
    Z_INTERFACE(StarSurfaceRenderer, Renderer, "{E75B2341-4042-11E1-B251-90FBA6984601}");

    // The star (not held); the first one given stays. 0.
    virtual ZUtils::Result setStar(Star* star) = 0;
    // With a reference. 0.
    virtual ZUtils::Result getStar(Star** out) = 0;
    // The far shader; marks the renderer modified when it changes. 0.
    virtual ZUtils::Result setSimpleShader(ZRender::Shader* shader) = 0;
    // With a reference; null when none is held. 0.
    virtual ZUtils::Result getSimpleShader(ZRender::Shader** out) = 0;
};

inline constexpr ZUtils::UUID kStarSurfaceRendererClass =
    ZUtils::UUID::literal("{E75B2342-4042-11E1-B251-90FBA6984601}");

} // namespace HV
