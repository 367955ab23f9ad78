// The demo planet as its scene database holds it: the scene kept with the demo
// ("data/demoplanet-scene.zml2"), which the database console copies into the demo's
// database. The planet "DemoPlanet" holds its chunk store (the colour clips that the
// chunk server serves unpacked into the chunks' colour maps, height maps from the
// planet's fractal heights and normal maps drawn from them, the planet renderer), its
// sun, its atmosphere, its sea (the ocean renderer) and its parent transform; the
// sun's place is "DemoSunPlace", its sea "DemoOcean". The planet's radius and height range below are the
// ones stored there, which the clips' sphere mapping and the tests go by.
//
//     names->getObject(DemoPlanet::kPlanetName, HV::Planet::kIID, planet.putVoid());
#pragma once

namespace DemoPlanet {

inline constexpr const char* kPlanetName = "DemoPlanet";
inline constexpr const char* kSunPlaceName = "DemoSunPlace";
inline constexpr const char* kOceanName = "DemoOcean";

// The planet's radius and the height of its highest ground above it.
inline constexpr float kRadius = 1000.0f;
inline constexpr float kHeightRange = 10.0f;

} // namespace DemoPlanet
