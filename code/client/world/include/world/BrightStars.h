// The Bright Star Catalogue as xplanet ships it ("stars/BSC"): one star a line,
// declination in degrees, right ascension in hours and visual magnitude, then the
// star's name in double quotes and its catalogue numbers; lines starting with '#' and
// blank lines are comments. Read into one list of a star field's catalogue, right
// ascension in degrees, each star of the Sun's colour index, the catalogue carrying no
// other. The file gives no distances: the stars a person sees from a city's sky
// (magnitude kNearStarMagnitude and brighter) are placed at a nominal distance
// (parallax kNominalParallax), where the star field keeps its near stars, which its
// default setting draws; from anywhere near the planet they shine as bright as the
// file says. The fainter stars lie at infinity (no parallax), drawn at the highest
// setting only.
//
//     HV::CStarFieldData catalogue;
//     uint32_t stars = World::readBrightStars(path, catalogue.get(), &problem);
#pragma once

#include <stdint.h>

#include <string>

namespace HV {
class StarFieldData;
}

namespace World {

// The B-V colour index the stars are given.
inline constexpr float kBrightStarColourIndex = 0.65f;
// The faintest magnitude placed at the nominal distance, and that distance's parallax
// in milliarcseconds (100 parsecs).
inline constexpr float kNearStarMagnitude = 4.5f;
inline constexpr float kNominalParallax = 10.0f;

// Adds the file's stars to the catalogue's first list (making one when it has none);
// the stars read, 0 with what failed when the file cannot be read or a line is not a
// star.
uint32_t readBrightStars(const std::string& path, HV::StarFieldData* catalogue, std::string* problem);

} // namespace World
