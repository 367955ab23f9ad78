// The demo planet's body set on a planet: its radius and height range, its fractal
// heights, and its chunk store, whose one chunk asset unpacks the colour clips that
// the chunk server serves into the chunks' colour maps, makes their height and normal
// maps and draws them with the planet renderer. The same set-up serves the demo's own
// view, where the planet lives in memory, and the application database, where the
// planet is stored with everything it holds.
//
//     ZUtils::Ptr<HV::Planet> planet(HV::kPlanetClass);
//     if (!DemoPlanet::setUpSurface(planet.get())) ... a planet class is missing ...
#pragma once

#include "planet/Planet.h"

namespace DemoPlanet {

// The planet's radius and the height of its highest ground above it.
inline constexpr float kRadius = 1000.0f;
inline constexpr float kHeightRange = 10.0f;

// False when one of the planet's classes cannot be created.
bool setUpSurface(HV::Planet* planet);

} // namespace DemoPlanet
