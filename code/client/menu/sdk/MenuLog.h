// The menu library's log category.
#pragma once

namespace HV {

inline constexpr const char* kMenuCategory = "menu";

} // namespace HV
