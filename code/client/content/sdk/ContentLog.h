// The content library's log category.
#pragma once

namespace HV {

inline constexpr const char* kContentCategory = "content";

} // namespace HV
