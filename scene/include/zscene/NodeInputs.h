// The inputs a node declares, as a list: for the code that walks a node's links
// (the zones' checks, the placeholder's instance, the containers' dependants, the
// editors' input lists).
//
//     for (const ZUtils::SymbolPlusSlot& input : ZScene::inputsOf(node))
//         node->getInput(input.symbol, input.slot, source.put(), &sourceId, &sourceSlot);
#pragma once

#include <stdint.h>

#include <vector>

#include "zscene/Node.h"
#include "zutils/Collectors.h"
#include "zutils/EnumWalk.h"
#include "zutils/Ptr.h"

namespace ZScene {

// Every input of the node, in the node's order; none for a null node or one that
// lists no inputs.
inline std::vector<ZUtils::SymbolPlusSlot> inputsOf(Node* node)
{
    ZUtils::Ptr<ZUtils::SymbolPlusSlotCollector> inputs;
    if (!node || ZUtils::failed(node->getInputs(inputs.put())) || !inputs)
        return {};
    inputs->reset();
    return ZUtils::itemsOf(inputs.get());
}

} // namespace ZScene
