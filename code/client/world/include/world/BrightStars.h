// The Bright Star Catalogue as xplanet ships it ("stars/BSC"): one star a line,
// declination in degrees, right ascension in hours and visual magnitude, then the
// star's name in double quotes and its catalogue numbers; lines starting with '#' and
// blank lines are comments. Read into one list of a star field's catalogue, right
// ascension in degrees, each star at infinity (no parallax) and of the Sun's colour
// index, the catalogue carrying no other.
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

// Adds the file's stars to the catalogue's first list (making one when it has none);
// the stars read, 0 with what failed when the file cannot be read or a line is not a
// star.
uint32_t readBrightStars(const std::string& path, HV::StarFieldData* catalogue, std::string* problem);

} // namespace World
