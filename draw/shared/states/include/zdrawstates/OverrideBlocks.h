// The override blocks of a draw device, in the order they were added. A block's states
// are set on the device when it is added; while it is listed, the device's own sets of
// the states it holds are ignored. Every draw device keeps its override blocks here.
#pragma once

#include <stdint.h>

#include <functional>
#include <vector>

#include "zdraw/StateBlock.h"
#include "zdrawstates/StateBlockBase.h"
#include "zutils/Collectors.h"
#include "zutils/Ptr.h"

namespace ZDraw {

class OverrideBlocks {
public:
    // Sets the block's states on the device through `apply`, then lists the block:
    // success without a block; "Renderer::addOverride called with foreign state block"
    // for an object that is not a state block of a driver, and "Renderer::addOverride
    // state block already listed" for a block listed before (its states are set
    // again all the same).
    ZUtils::Result add(StateBlock* block, const std::function<ZUtils::Result(StateBlockBase&)>& apply);
    // kFailure, without raising, for a block that is not listed.
    ZUtils::Result remove(StateBlock* block);
    // A new collector of the listed blocks; kFailure when none is listed.
    ZUtils::Result collect(ZUtils::UnknownCollector** blocks) const;
    // Whether a listed block holds the state.
    bool holds(uint32_t id) const;
    void clear() { mBlocks.clear(); }

private:
    std::vector<ZUtils::Ptr<StateBlockBase>>::iterator find(StateBlockBase* block);

    std::vector<ZUtils::Ptr<StateBlockBase>> mBlocks;
};

} // namespace ZDraw
