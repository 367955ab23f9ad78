// The chunk slots of a planet: one per chunk being drawn, reused when their runtime
// goes, so that renderers enumerate the drawn chunks by index. The vector starts with
// 16 free slots and only grows.
//
//     HV::PlanetChunkSlots slots;
//     uint32_t index = slots.allocate();       // 0, then 1 ...
//     slots[index].runtime = runtime;
//     const ZMath::Box3f& box = slots.bounds(index);   // the union of its nodes' boxes
#pragma once

#include <stdint.h>

#include <vector>

#include "PlanetNodeContext.h"

namespace HV {

class PlanetChunkSlots {
public:
    static constexpr uint32_t kInitialCount = 16;

    explicit PlanetChunkSlots(std::vector<PlanetChunkSlot>& slots) : mSlots(slots)
    {
        if (mSlots.empty())
            mSlots.resize(kInitialCount);
    }

    // A free slot: the hint when it is free, else the first free one, else a new one
    // at the end of a vector grown to twice its size. The hint moves past the result.
    // Slots are freed through release; taking one needs no call.
    uint32_t allocate()
    {
        // Mostly the hint is free: the slots are taken in turn.
        const uint32_t hint = mHint;
        if (hint < mSlots.size() && !mSlots[hint].runtime) {
            mHint = hint + 1 >= mSlots.size() ? 0 : hint + 1;
            return hint;
        }
        return allocateBeyondHint();
    }
    // Frees the slot; its nodes, box and changed flag stay as they are.
    void release(uint32_t index)
    {
        mSlots[index].runtime = nullptr;
        mLowestFree = index < mLowestFree ? index : mLowestFree;
    }
    // The union of the planet-space boxes of the slot's nodes, rebuilt when a node
    // joined or left since the last call.
    const ZMath::Box3f& bounds(uint32_t index);

    size_t size() const { return mSlots.size(); }
    PlanetChunkSlot& operator[](uint32_t index) { return mSlots[index]; }
    uint32_t hint() const { return mHint; }

private:
    // As allocate when the hint is taken or past the end.
    uint32_t allocateBeyondHint();

    std::vector<PlanetChunkSlot>& mSlots;
    uint32_t mHint = 0;
    // No slot below it is free (slots are freed only through release).
    uint32_t mLowestFree = 0;
};

// The road grid model for a grid of width by height cells: model min(max(width / 16,
// height / 32), 7) of the eight, which have 16 (i + 1) by 32 (i + 1) cells.
inline uint32_t roadGridIndex(uint32_t width, uint32_t height)
{
    const uint32_t index = (width >> 4) > (height >> 5) ? (width >> 4) : (height >> 5);
    return index < 7 ? index : 7;
}

} // namespace HV
