// The planet's surface as a shape: a planet (its centre the origin) plus an offset above
// its surface. Points are measured against the planet's surface radius along their
// direction; rays against a sphere at the origin whose radius setPlanet sets to the
// planet's radius + the offset. A stored object made by its class id:
//
//     ZUtils::Ptr<HV::PlanetShape> surface(HV::kPlanetShapeClass);
//     surface->setOffset(100.0f);
//     surface->setPlanet(planet);
//     float radius = surface->getRadiusToward(point);   // the surface + 100 above the point
#pragma once

#include "misc/Shapes.h"
#include "planet/Planet.h"

namespace HV {

class PlanetShape : public Shape {
public:
    Z_INTERFACE(PlanetShape, Shape, "{C5E083FE-F707-11DB-8C00-000CF1FF8D88}");

    // Holds the planet and sets the ray sphere's radius to the planet's radius + the
    // offset; the planet held already changes nothing. A null planet is let go (the
    // sphere keeps its radius).
    virtual ZUtils::Result setPlanet(Planet* planet) = 0;
    // With a reference; null when unset.
    virtual ZUtils::Result getPlanet(Planet** out) = 0;
    // Stores the offset only: the ray sphere keeps its radius until the next setPlanet
    // with another planet, and the object is not marked modified.
    virtual ZUtils::Result setOffset(float offset) = 0;
    virtual float getOffset() = 0;
};

inline constexpr ZUtils::UUID kPlanetShapeClass = ZUtils::UUID::literal("{FA9701D6-F707-11DB-8C00-000CF1FF8D88}");

} // namespace HV
