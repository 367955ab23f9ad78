// The input operations of nodes whose only input is their parent link,
// (kAttrWorldMatrix, 0): any other id or slot fails with kFailure.
#pragma once

#include <stdint.h>

#include "zscene/Node.h"
#include "zscenehelp/ChildHelper.h"

namespace ZScene {

inline ZUtils::Result getParentInput(ChildHelper& input, uint32_t id, uint32_t slot, Node** sourceNode,
                                     uint32_t* sourceId, uint32_t* sourceSlot)
{
    if (id != kAttrWorldMatrix || slot != 0) {
        *sourceNode = nullptr;
        return ZUtils::kFailure;
    }
    return input.getInput(id, slot, sourceNode, sourceId, sourceSlot);
}

// `node` is the node that owns the link.
inline ZUtils::Result setParentInput(ChildHelper& input, Node* node, uint32_t id, uint32_t slot, Node* source,
                                     uint32_t sourceId, uint32_t sourceSlot)
{
    if (id != kAttrWorldMatrix || slot != 0)
        return ZUtils::kFailure;
    return input.setInput(node, id, slot, source, sourceId, sourceSlot);
}

} // namespace ZScene
