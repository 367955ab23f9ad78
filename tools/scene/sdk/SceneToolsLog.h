// The log category of the scene build tools.
#pragma once

#include "zutils/LogSite.h"

namespace ZScene {

inline constexpr const char* kSceneToolsCategory = "scene";

// The category's identifier, for raiseError.
uint32_t sceneToolsCategory();

} // namespace ZScene
