// The render context's queue: queue entries from one process-wide free list, phase
// lists kept in ascending sort key, and the phase map kept in ascending phase number.
#pragma once

#include <stdint.h>

#include <unordered_set>
#include <utility>
#include <vector>

#include "zrender/Renderable.h"
#include "zutils/Ptr.h"

namespace ZRender {

// One queued piece of drawing. The renderable and the extra object are held with a
// reference while queued.
struct RenderQueueEntry {
    RenderQueueEntry* next = nullptr;
    Renderable* renderable = nullptr;
    ZUtils::Unknown* extra = nullptr;
    uint32_t sortKey = 0;
    uint8_t clipping = 0;

    // An entry from the free list (allocated when it is empty), holding references
    // to the renderable and the extra object.
    static RenderQueueEntry* take(Renderable* renderable, ZUtils::Unknown* extra, uint32_t sortKey,
                                  uint8_t clipping);
    // Drops the references and puts the entry back on the free list.
    static void giveBack(RenderQueueEntry* entry);
    // Entries on the free list (tests and statistics).
    static uint32_t freeCount();
};

// The entries of one phase in ascending sort key; equal keys keep queueing order.
class PhaseList {
public:
    PhaseList() = default;
    PhaseList(PhaseList&& other) noexcept;
    PhaseList& operator=(PhaseList&& other) noexcept;
    PhaseList(const PhaseList&) = delete;
    PhaseList& operator=(const PhaseList&) = delete;
    ~PhaseList() { clear(); }

    bool empty() const { return mHead == nullptr; }
    // Inserts after every entry whose key is not greater.
    void insert(RenderQueueEntry* entry);
    // Appends at the end whatever its key (per-light replays keep their order).
    void append(RenderQueueEntry* entry);
    // Whether the renderable has an entry in the list.
    bool contains(Renderable* renderable);
    // Unlinks and returns the first entry; null when empty. The known-renderable set
    // goes when the list runs empty.
    RenderQueueEntry* pop();
    // Gives every entry back.
    void clear();

private:
    RenderQueueEntry* mHead = nullptr;
    RenderQueueEntry* mTail = nullptr;
    // Renderables known to be in the list: filled from the list on the first `once`
    // test, then kept up to date by every insertion.
    std::unordered_set<Renderable*> mKnown;
    bool mIndexed = false;
};

// Phase lists by phase number, walked in ascending unsigned order.
class PhaseMap {
public:
    using Slot = std::pair<uint32_t, PhaseList>;

    // The list of the phase, made when missing.
    PhaseList& list(uint32_t phase);
    std::vector<Slot>& slots() { return mSlots; }
    bool empty() const { return mSlots.empty(); }
    // Forgets every phase (their lists give their entries back).
    void clear();

private:
    std::vector<Slot> mSlots;
    // The slot found last: consecutive queueing into one phase skips the search.
    size_t mLast = 0;
};

} // namespace ZRender
