/*
 * Finds a free chunk slot once the hint fails, doubling the vector when none is left, and rebuilds
 * a slot's box only while its changed flag is set.
 */
#include "PlanetChunkSlots.h"

#include "PlanetNode.h"

namespace HV {

static_assert(sizeof(PlanetChunkSlot) == 64, "a chunk slot fits one cache line");

uint32_t PlanetChunkSlots::allocateBeyondHint()
{
    const uint32_t count = static_cast<uint32_t>(mSlots.size());
    // The first free slot: every slot below the lowest released one is in use.
    for (uint32_t i = mLowestFree; i < count; ++i) {
        if (!mSlots[i].runtime) {
            mHint = i;
            break;
        }
    }
    // Stays true after this slot is taken: nothing below it is free.
    mLowestFree = mHint < count && !mSlots[mHint].runtime ? mHint : count;
    if (mHint >= count || mSlots[mHint].runtime) {
        mHint = count;
        // May move the slots, ending references from bounds; with 16 full, slot 16 is returned and
        // the hint becomes 17.
        mSlots.resize(count ? 2 * size_t(count) : kInitialCount);
    }
    const uint32_t result = mHint;
    mHint = result + 1 >= mSlots.size() ? 0 : result + 1;
    return result;
}

const ZMath::Box3f& PlanetChunkSlots::bounds(uint32_t index)
{
    PlanetChunkSlot& slot = mSlots[index];
    if (slot.changed) {
        // A slot without nodes keeps this invalidated box.
        slot.box.invalidate();
        for (PlanetNode* node : slot.nodes)
            slot.box.add(node->getBounds());
        slot.changed = false;
    }
    return slot.box;
}

} // namespace HV
