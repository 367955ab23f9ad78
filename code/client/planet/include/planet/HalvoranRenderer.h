// The planet renderer: the chunk renderer whose surface takes the close-up detail of
// the chunk's material blend pack (planet/Materials.h) besides the chunk's height,
// colour and normal maps.
#pragma once

#include "planet/PlanetParts.h"
#include "zutils/UUID.h"

namespace HV {

class HalvoranRenderer : public Renderer {
public:
    Z_INTERFACE(HalvoranRenderer, Renderer, "{70B876AA-642A-11DB-8C00-000CF1FF8D88}");
};

inline constexpr ZUtils::UUID kHalvoranRendererClass = ZUtils::UUID::literal("{A088DF96-642A-11DB-8C00-000CF1FF8D88}");

} // namespace HV
