// The built-in rotation models with periodic terms (the Moon, the moons of Mars,
// Jupiter and Saturn, and Neptune), by index 0 to 11 (HV::IndexedBody).
#pragma once

#include <stdint.h>

namespace HV {

struct PoleAndMeridian {
    float alpha0; // right ascension of the north pole, degrees
    float delta0; // declination of the north pole, degrees
    float w;      // prime meridian angle, degrees
};

// False for an index outside 0 to 11. `days` since J2000.0, `centuries` = days / 36525.
bool indexedRotationModel(int32_t index, float days, float centuries, PoleAndMeridian& out);

} // namespace HV
