// The log category of the YAML library.
#pragma once

namespace HV {

inline constexpr const char* kYAMLCategory = "yaml";

} // namespace HV
