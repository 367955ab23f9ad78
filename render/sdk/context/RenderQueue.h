// The render context's queue: per phase, the queued entries in ascending sort key
// (equal keys in queueing order), and the phases in ascending unsigned number.
//
// Entries live in each phase's array, which keeps its storage from frame to frame, so
// a steady frame allocates nothing and the draw walks memory in order.
#pragma once

#include <stdint.h>

#include <unordered_set>
#include <utility>
#include <vector>

#include "zrender/Renderable.h"
#include "zutils/Ptr.h"

namespace ZRender {

// One queued piece of drawing. While queued, the extra object, and the renderable
// unless a pinned container keeps it alive (`held` false), are held with a reference
// (taken by PhaseList::insert, given back by release).
struct RenderQueueEntry {
    Renderable* renderable = nullptr;
    ZUtils::Unknown* extra = nullptr;
    uint32_t sortKey = 0;
    uint8_t clipping = 0;
    bool held = true;

    // Drops the references.
    void release()
    {
        Renderable* heldRenderable = held ? renderable : nullptr;
        ZUtils::Unknown* heldExtra = extra;
        renderable = nullptr;
        extra = nullptr;
        if (heldExtra)
            heldExtra->release();
        if (heldRenderable)
            heldRenderable->release();
    }
};

// The entries of one phase in ascending sort key; equal keys keep queueing order.
class PhaseList {
public:
    PhaseList() = default;
    PhaseList(PhaseList&& other) noexcept = default;
    PhaseList& operator=(PhaseList&& other) noexcept = default;
    PhaseList(const PhaseList&) = delete;
    PhaseList& operator=(const PhaseList&) = delete;
    ~PhaseList() { clear(); }

    bool empty() const { return mEntries.empty(); }
    // Holds the entry's references and inserts it after every entry whose key is not
    // greater. Inline for the usual entry, appended into the storage kept from the last
    // frame: a renderable its pinned container keeps alive, no extra object, keys
    // queued in order.
    void insert(Renderable* renderable, ZUtils::Unknown* extra, uint32_t sortKey, uint8_t clipping, bool held)
    {
        if (!held && !extra && !mIndexed && mEntries.size() < mEntries.capacity() &&
            (mEntries.empty() || mEntries.back().sortKey <= sortKey)) {
            mEntries.push_back(RenderQueueEntry{renderable, nullptr, sortKey, clipping, false});
            return;
        }
        insertAny(RenderQueueEntry{renderable, extra, sortKey, clipping, held});
    }
    // Whether the renderable has an entry in the list.
    bool contains(Renderable* renderable);
    // Hands the entries over in order, emptying the list (its storage is kept). The
    // caller releases each entry.
    template <class Visit>
    void drain(Visit visit)
    {
        std::vector<RenderQueueEntry> draining;
        draining.swap(mEntries);
        mKnown.clear();
        mIndexed = false;
        // Drawing is bound by reaching the renderables: ask for them a few entries on.
        constexpr size_t kLookAhead = 4;
        for (size_t i = 0; i < draining.size(); ++i) {
            if (i + kLookAhead < draining.size())
                __builtin_prefetch(draining[i + kLookAhead].renderable);
            visit(draining[i]);
        }
        draining.clear();
        // Keep the larger storage for the next frame.
        if (draining.capacity() > mEntries.capacity())
            mEntries.swap(draining);
    }
    // Releases every entry.
    void clear();

private:
    // Holds the entry's references and inserts it after every entry whose key is not
    // greater.
    void insertAny(const RenderQueueEntry& entry);

    std::vector<RenderQueueEntry> mEntries;
    // Renderables known to be in the list: filled from the list on the first `once`
    // test, then kept up to date by every insertion.
    std::unordered_set<Renderable*> mKnown;
    bool mIndexed = false;
};

// Phase lists by phase number, walked in ascending unsigned order. Phases stay between
// frames (with their storage) while they are used.
class PhaseMap {
public:
    struct Slot {
        uint32_t phase;
        PhaseList list;
        bool used;
    };

    // The list of the phase, made when missing.
    PhaseList& list(uint32_t phase)
    {
        if (mLast < mSlots.size() && mSlots[mLast].phase == phase) {
            mSlots[mLast].used = true;
            return mSlots[mLast].list;
        }
        return find(phase);
    }
    std::vector<Slot>& slots() { return mSlots; }
    // Forgets the phases not used since the last call.
    void dropUnused();
    // Forgets every phase (their lists release their entries).
    void clear();

private:
    // The list of the phase, made when missing, as the slot found last.
    PhaseList& find(uint32_t phase);

    std::vector<Slot> mSlots;
    // The slot found last: consecutive queueing into one phase skips the search.
    size_t mLast = 0;
};

} // namespace ZRender
