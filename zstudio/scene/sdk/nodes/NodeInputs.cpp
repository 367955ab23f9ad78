/*
 * Copies the inputs a node enumerates into a vector of its own, so a caller can rebind inputs
 * while walking the list.
 */
#include "NodeInputs.h"

#include "zutils/Collectors.h"
#include "zutils/Ptr.h"

namespace ZStudio {

std::vector<ZUtils::SymbolPlusSlot> nodeInputs(ZScene::Node* node)
{
    std::vector<ZUtils::SymbolPlusSlot> inputs;
    ZUtils::Ptr<ZUtils::SymbolPlusSlotCollector> collector;
    if (!node || ZUtils::failed(node->getInputs(collector.put())) || !collector)
        return inputs;
    collector->reset();
    ZUtils::SymbolPlusSlot input;
    uint32_t fetched = 0;
    // Both the result and the count must confirm an item.
    while (collector->next(1, &input, &fetched) == ZUtils::kSuccess && fetched == 1)
        inputs.push_back(input);
    return inputs;
}

} // namespace ZStudio
