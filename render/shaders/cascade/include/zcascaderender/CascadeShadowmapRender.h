// The engine's cascaded shadow-map render ("ZRender::CCascadeShadowmapRender"): a
// stored renderable that, when its holder calls render, splits the view depth into
// "cascadeSlices" slices, draws a private copy of the cast pass found as
// "shadowmap-cast-render" into one map per slice with the light fitted by the provider
// "cascadeLightMatrix", and publishes "lightViewAdjProjMat" (indices 1..m),
// "clipPlane" (0..m), "cascadeSlices", "shadowMap" and "shadowTex". Its attributes
// "cascadeSlices" and "maxDistance" set the map count (1 to 16) and the farthest
// distance the maps cover.
#pragma once

#include "zutils/UUID.h"

namespace ZRender {

inline constexpr ZUtils::UUID kCascadeShadowmapRenderClass =
    ZUtils::UUID::literal("{67F8671A-9BCC-11DE-9DA5-001BFC65C205}");

} // namespace ZRender
