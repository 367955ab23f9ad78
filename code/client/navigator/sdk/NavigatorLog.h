// The navigator library's log category.
#pragma once

namespace HV {

inline constexpr const char* kNavigatorCategory = "navigator";

} // namespace HV
