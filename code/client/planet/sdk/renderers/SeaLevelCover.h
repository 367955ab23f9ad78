// The height, above the planet's reference sphere, up to which the planet's sea hides
// its ground in one profile's drawing: the sea is opaque, drawn before the ground and
// writes its depth, so ground wholly below it never shows. It is the sea's level (in
// the planet's scaled displacement range, as the sea's shader places it) when the
// planet's sea renderer is enabled and draws for the profile: the application's main
// profile with the sea's switch on. Without a sea drawn there is none.
//
//     const std::optional<float> sea = HV::seaLevelCover(planet, profile);
//     if (sea && highestGround < *sea) ... leave the chunk to the sea
#pragma once

#include <optional>

#include "planet/Planet.h"
#include "zrender/ShaderProfile.h"

namespace HV {

std::optional<float> seaLevelCover(Planet* planet, ZRender::ShaderProfile* profile);

} // namespace HV
