// The demo planet as its scene database holds it: the scene kept with the demo
// ("data/demoplanet-scene.zml2"), which the database console copies into the demo's
// database. The planet "DemoPlanet" holds its chunk store (the colour clips that the
// chunk server serves unpacked into the chunks' colour maps, height maps from the
// planet's fractal heights and normal maps drawn from them, the planet renderer), its
// sun, its atmosphere, its sea (the ocean renderer) and its parent transform; the
// sun's place is "DemoSunPlace", its sea "DemoOcean". The planet's radius, height range and fractal
// settings below are the ones stored there, which the clips and the tests go by.
//
//     names->getObject(DemoPlanet::kPlanetName, HV::Planet::kIID, planet.putVoid());
#pragma once

#include <stdint.h>

namespace DemoPlanet {

inline constexpr const char* kPlanetName = "DemoPlanet";
inline constexpr const char* kSunPlaceName = "DemoSunPlace";
inline constexpr const char* kOceanName = "DemoOcean";

// The planet's radius and the height of its highest ground above it.
inline constexpr float kRadius = 1000.0f;
inline constexpr float kHeightRange = 10.0f;
// The sea's level as a share of the height range (the planet's base radius).
inline constexpr float kSeaLevel = 0.5f;
// Its fractal heights: the seed, the fault planes, and the base noise (amplitude,
// frequency and height range) mixed in, which gives the coasts their shapes.
inline constexpr uint32_t kFractalSeed = 4;
inline constexpr uint32_t kFractalPlanes = 64;
inline constexpr float kBaseNoiseAmplitude = 1.0f;
inline constexpr float kBaseNoiseFrequency = 5.0f;
inline constexpr float kBaseNoiseHeightRange = 10.0f;

} // namespace DemoPlanet
