// The pool of chunk textures shared by every planet. Only what the planet manager
// asks of it is declared so far.
#pragma once

#include "planet/Planet.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace HV {

class PlanetTextureCache : public ZUtils::Unknown {
public:
    Z_INTERFACE(PlanetTextureCache, ZUtils::Unknown, "{224967CA-EF41-11E0-B250-90FBA6984601}");

    // Drops every entry that belongs to the planet.
    virtual ZUtils::Result forgetPlanet(Planet* planet) = 0;
};

inline constexpr ZUtils::UUID kPlanetTextureCacheClass =
    ZUtils::UUID::literal("{224967CB-EF41-11E0-B250-90FBA6984601}");

} // namespace HV
