// The log category of the scene optimiser's model and modules, and the texts of
// their trace sections.
#pragma once

#include <string>

#include "zutils/LogSection.h"
#include "zutils/LogSite.h"

namespace ZScene {

inline constexpr const char* kOptimizerCategory = "sceneOpt";

class SceneGraphNode;

// The node's name in its database ("" when it has none).
std::string nodeNameOf(SceneGraphNode* node);
// The symbol's text for trace lines ("" when it has none).
std::string symbolText(uint32_t symbol);

} // namespace ZScene
