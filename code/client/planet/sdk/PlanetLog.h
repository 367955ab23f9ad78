// The planet library's log category.
#pragma once

namespace HV {

inline constexpr const char* kPlanetCategory = "planet";

} // namespace HV
