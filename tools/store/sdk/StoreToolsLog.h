// The log category of the database console.
#pragma once

#include "zutils/LogSite.h"

namespace ZStore {

inline constexpr const char* kEditCategoryName = "z edit";

} // namespace ZStore
