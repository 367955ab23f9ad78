// The log categories of the tool view modes.
#pragma once

#include "zutils/LogSite.h"

namespace ZScene {

// The viewer and its loaders.
inline constexpr const char* kModeCategory = "z-mode";

} // namespace ZScene
