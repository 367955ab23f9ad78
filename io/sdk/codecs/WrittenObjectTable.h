// The objects a codec has written, by identity, with the stream ids handed out to
// them in order. A stream may hold a great many small objects, each looked up once
// and then added: the objects are kept in a vector by stream id, and an open-addressed
// table of stream ids (linear probing over a power-of-two array kept at most half
// full) finds them, so adding an object allocates nothing but the arrays' growth.
// Both arrays come from the process allocator (ProcessAllocation.h).
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <vector>

#include "ProcessAllocation.h"

namespace ZIO {

class WrittenObjectTable {
public:
    void clear()
    {
        mSlots.clear();
        mIdentities.clear();
    }

    // The stream id the object was written under, or 0.
    uint32_t find(const void* identity) const
    {
        if (mSlots.empty())
            return 0;
        for (size_t at = slotOf(identity);; at = (at + 1) & (mSlots.size() - 1)) {
            uint32_t streamId = mSlots[at];
            if (streamId == 0 || mIdentities[streamId - 1] == identity)
                return streamId;
        }
    }

    // Adds an object that is not in the table (not null) under the next stream id,
    // which it returns: 1, 2, 3 ... from the table's start or its clearing.
    uint32_t add(const void* identity)
    {
        if (2 * (mIdentities.size() + 1) > mSlots.size())
            grow();
        mIdentities.push_back(identity);
        uint32_t streamId = static_cast<uint32_t>(mIdentities.size());
        place(streamId);
        return streamId;
    }

private:
    size_t slotOf(const void* identity) const
    {
        // The objects of one 4 KB page take neighbouring slots, in the order of their
        // addresses, from a place given by the page: objects made one after the other
        // are looked up in slots that lie in the same few cache lines.
        uintptr_t address = reinterpret_cast<uintptr_t>(identity);
        uint64_t page = (address >> 12) * 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>((page >> 32) + ((address >> 4) & 0xFF)) & (mSlots.size() - 1);
    }

    void place(uint32_t streamId)
    {
        size_t at = slotOf(mIdentities[streamId - 1]);
        while (mSlots[at])
            at = (at + 1) & (mSlots.size() - 1);
        mSlots[at] = streamId;
    }

    void grow()
    {
        // Four times the slots: a stream of many objects rehashes them fewer times.
        // The objects' array takes room at once for as many as the slots will hold.
        mSlots.assign(mSlots.empty() ? 256 : mSlots.size() * 4, 0);
        mIdentities.reserve(mSlots.size() / 2);
        for (uint32_t streamId = 1; streamId <= mIdentities.size(); ++streamId)
            place(streamId);
    }

    // Open-addressed: the stream ids (0: a free slot), at most half of them taken.
    std::vector<uint32_t, ProcessAllocation<uint32_t>> mSlots;
    // The object of stream id i + 1 at i.
    std::vector<const void*, ProcessAllocation<const void*>> mIdentities;
};

} // namespace ZIO
