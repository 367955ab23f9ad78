// The world's frames near the ground that its reference pictures keep: each a place
// the demo's descent comes down over (DemoPlanet::PlanetView::descendOver, the place's
// north up on the screen and the sun standing over it as it stands over the planet's
// -z point undescended) and how far down the descent the frame is taken. The places
// show land with relief and colour (the Alps, the Nile's delta), an island at its
// shape (Sri Lanka) and the ice around a pole (Antarctica).
//
//     for (const World::GroundShot& shot : World::kGroundShots) {
//         demo.view().descendOver(World::turnOver(shot.latitude, shot.longitude));
//         ... demo.settledFrame(shot.progress) ...
//     }
#pragma once

#include "zmath/Quat.h"

namespace World {

struct GroundShot {
    const char* name;
    double latitude;
    double longitude;
    float progress;
};

inline constexpr GroundShot kGroundShots[] = {{"alps", 43.0, 9.0, 1.0f},
                                              {"nile-delta", 27.0, 31.0, 1.0f},
                                              {"sri-lanka", 4.0, 80.7, 0.8f},
                                              {"antarctica", -89.0, 0.0, 0.7f},
                                              {"antarctica-low", -80.0, 60.0, 1.0f}};

// The descent's turn that brings it down over the place (degrees north and east).
ZMath::Quat4f turnOver(double latitude, double longitude);

} // namespace World
