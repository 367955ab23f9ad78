// The inputs a scene node lists: each an attribute id and slot that a source node's
// attribute may be bound to.
#pragma once

#include <vector>

#include "zscene/Node.h"
#include "zutils/Enumerators.h"

namespace ZStudio {

// Every input of the node, in the node's order; none for a null node or one that lists
// no inputs.
std::vector<ZUtils::SymbolPlusSlot> nodeInputs(ZScene::Node* node);

} // namespace ZStudio
