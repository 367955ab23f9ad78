// The log category of the application services.
#pragma once

namespace HV {

inline constexpr const char* kMiscCategory = "misc";

} // namespace HV
