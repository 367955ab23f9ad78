/*
 * Keeps the list of state blocks that override a device's states. add sets a block's values
 * through the caller's apply function and then lists the block; from then on holds answers true
 * for its states, and setTypedState leaves them alone until remove takes the block off the list.
 */
#include "zdrawstates/OverrideBlocks.h"

#include <algorithm>

#include "zdrawstates/StateStorage.h"
#include "zutils/CollectObjects.h"

namespace ZDraw {

std::vector<ZUtils::Ptr<StateBlockBase>>::iterator OverrideBlocks::find(StateBlockBase* block)
{
    // Blocks are compared by their StateBlockBase pointer, so callers must query for that
    // interface first and not pass a cast StateBlock.
    return std::find_if(mBlocks.begin(), mBlocks.end(),
                        [block](const ZUtils::Ptr<StateBlockBase>& held) { return held.get() == block; });
}

ZUtils::Result OverrideBlocks::add(StateBlock* block, const std::function<ZUtils::Result(StateBlockBase&)>& apply)
{
    // Adding null is a successful no-op, whereas remove answers null with kFailure.
    if (!block)
        return ZUtils::kSuccess;
    ZUtils::Ptr<StateBlockBase> base;
    if (ZUtils::failed(block->queryInterface(StateBlockBase::kIID, reinterpret_cast<void**>(base.put()))))
        return ZUtils::raiseError(ZUtils::kInvalidData, "Renderer::addOverride called with foreign state block",
                                  drawLogCategory());
    // The block's states are set now, under the overrides already listed.
    if (ZUtils::Result applied = apply(*base); ZUtils::failed(applied))
        return applied;
    if (find(base.get()) != mBlocks.end())
        return ZUtils::raiseError(ZUtils::kInvalidData, "Renderer::addOverride state block already listed",
                                  drawLogCategory());
    // Listed only after apply has run: a listed block already holds its own states, so
    // setTypedState would skip every one of them and none would reach the device.
    mBlocks.push_back(base);
    return ZUtils::kSuccess;
}

ZUtils::Result OverrideBlocks::remove(StateBlock* block)
{
    ZUtils::Ptr<StateBlockBase> base;
    if (!block || ZUtils::failed(block->queryInterface(StateBlockBase::kIID, reinterpret_cast<void**>(base.put()))))
        return ZUtils::kFailure;
    auto found = find(base.get());
    if (found == mBlocks.end())
        return ZUtils::kFailure;
    // The device keeps the values the block set; removal only lets later sets change those states
    // again, unless another listed block holds them.
    mBlocks.erase(found);
    return ZUtils::kSuccess;
}

ZUtils::Result OverrideBlocks::collect(ZUtils::UnknownCollector** blocks) const
{
    *blocks = nullptr;
    // An empty list is reported as kFailure with a null collector, not as an empty collector.
    if (mBlocks.empty())
        return ZUtils::kFailure;
    // The listed block keeps the object alive once the queried handle is released.
    auto stateBlockOf = [](const ZUtils::Ptr<StateBlockBase>& base) -> ZUtils::Unknown* {
        ZUtils::Ptr<StateBlock> block;
        base->queryInterface(StateBlock::kIID, reinterpret_cast<void**>(block.put()));
        return block.get();
    };
    if (ZUtils::failed(ZUtils::collectObjects(mBlocks, stateBlockOf, blocks)))
        return ZUtils::kFailure;
    return ZUtils::kSuccess;
}

bool OverrideBlocks::holds(uint32_t id) const
{
    // The match is by identifier alone: a block holding StateTextureMatrix at index 0 also shields
    // index 3. The storage is asked at each call, so later changes to a listed block count too.
    return std::any_of(mBlocks.begin(), mBlocks.end(),
                       [id](const ZUtils::Ptr<StateBlockBase>& block) { return block->states().holds(id); });
}

} // namespace ZDraw
