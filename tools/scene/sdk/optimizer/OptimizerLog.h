// The log category of the scene optimiser's model and modules.
#pragma once

#include <string>

#include "zutils/LogSite.h"

namespace ZScene {

inline constexpr const char* kOptimizerCategory = "sceneOpt";

class SceneGraphNode;

// The node's name in its database ("" when it has none).
std::string nodeNameOf(SceneGraphNode* node);

} // namespace ZScene
