// The render-states node: puts device states in force for a span of render phases.
// Its set block is saved and applied at the start of the start phase and restored at
// the start of the end phase; its override block is installed on the device over the
// same span. The node has no box, no inputs and no children; a render list schedules
// it every frame.
#pragma once

#include <stdint.h>

#include "zscene/Node.h"
#include "zutils/Ptr.h"

namespace ZRender {
class StateBlock;
}

namespace ZScene {

class RenderStates : public Node {
public:
    Z_INTERFACE(RenderStates, Node, "{891248E0-4102-11DD-8658-001BFC65C205}");

    // The setters store the value and mark the node modified in its database; they
    // answer the query for the database's interface (kNoInterface outside one).
    virtual ZUtils::Result setStartPhase(uint32_t phase) = 0;
    virtual uint32_t getStartPhase() = 0;
    virtual ZUtils::Result setEndPhase(uint32_t phase) = 0;
    virtual uint32_t getEndPhase() = 0;
    virtual ZUtils::Result setSetBlock(ZRender::StateBlock* block) = 0;
    virtual ZUtils::Result getSetBlock(ZRender::StateBlock** out) = 0;
    virtual ZUtils::Result setOverrideBlock(ZRender::StateBlock* block) = 0;
    virtual ZUtils::Result getOverrideBlock(ZRender::StateBlock** out) = 0;
};

// A new render-states node: no blocks, from phase 1 to the foreground phase.
class CRenderStates : public ZUtils::Ptr<RenderStates> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{891248E1-4102-11DD-8658-001BFC65C205}");
    CRenderStates() : Ptr(kCLSID) {}
};

} // namespace ZScene
