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

    // Drops the references. The entry is not written: a drained entry is dropped right
    // after, and writing a million of them back to memory would cost a walk of its own.
    void release() const
    {
        if (extra)
            extra->release();
        if (held)
            renderable->release();
    }
};

// The entries of one phase in ascending sort key; equal keys keep queueing order.
class PhaseList {
public:
    PhaseList() = default;
    // The storage goes with the entries; the list moved from is left empty.
    PhaseList(PhaseList&& other) noexcept
        : mEntries(std::move(other.mEntries)), mCount(std::exchange(other.mCount, 0)), mKnown(std::move(other.mKnown)),
          mIndexed(std::exchange(other.mIndexed, false))
    {
        other.mEntries.clear();
        other.mKnown.clear();
    }
    PhaseList& operator=(PhaseList&& other) noexcept
    {
        if (this != &other) {
            clear();
            mEntries = std::move(other.mEntries);
            mCount = std::exchange(other.mCount, 0);
            mKnown = std::move(other.mKnown);
            mIndexed = std::exchange(other.mIndexed, false);
            other.mEntries.clear();
            other.mKnown.clear();
        }
        return *this;
    }
    PhaseList(const PhaseList&) = delete;
    PhaseList& operator=(const PhaseList&) = delete;
    ~PhaseList() { clear(); }

    bool empty() const { return mCount == 0; }
    // Holds the entry's references and inserts it after every entry whose key is not
    // greater. Inline for the usual entry, stored into the storage kept from the last
    // frame: a renderable its pinned container keeps alive, no extra object, keys
    // queued in order. That path is a few stores: the storage is grown elsewhere.
    void insert(Renderable* renderable, ZUtils::Unknown* extra, uint32_t sortKey, uint8_t clipping, bool held)
    {
        if (!append(renderable, extra, sortKey, clipping, held))
            insertAny(RenderQueueEntry{renderable, extra, sortKey, clipping, held});
    }
    // Inserts the usual entry as insert does and answers true; answers false, changing
    // nothing, for any other.
    bool append(Renderable* renderable, ZUtils::Unknown* extra, uint32_t sortKey, uint8_t clipping, bool held)
    {
        if (held || extra || mIndexed || mCount == mEntries.size() ||
            (mCount != 0 && mEntries[mCount - 1].sortKey > sortKey))
            return false;
        mEntries[mCount++] = RenderQueueEntry{renderable, nullptr, sortKey, clipping, false};
        return true;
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
        const size_t count = std::exchange(mCount, 0);
        mKnown.clear();
        mIndexed = false;
        // Drawing is bound by reaching the renderables: ask for each one's first two
        // lines (its interface and, mostly, the data its draw reads) far enough on that
        // memory's latency is hidden behind the draws between (a few ns each).
        constexpr size_t kLookAhead = 32;
        for (size_t i = 0; i < count; ++i) {
            if (i + kLookAhead < count) {
                const char* ahead = reinterpret_cast<const char*>(draining[i + kLookAhead].renderable);
                __builtin_prefetch(ahead);
                __builtin_prefetch(ahead + 64);
            }
            visit(draining[i]);
        }
        // Keep the larger storage for the next frame.
        if (draining.size() > mEntries.size())
            mEntries.swap(draining);
    }
    // Releases every entry.
    void clear();

private:
    // Holds the entry's references and inserts it after every entry whose key is not
    // greater.
    void insertAny(const RenderQueueEntry& entry);

    // The storage: the first mCount entries are the list's, the rest is room kept from
    // earlier frames.
    std::vector<RenderQueueEntry> mEntries;
    size_t mCount = 0;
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

    PhaseMap() = default;
    // The slots keep their storage when moved; the one moved from is left empty.
    PhaseMap(PhaseMap&& other) noexcept : mSlots(std::move(other.mSlots)), mLast(std::exchange(other.mLast, nullptr))
    {
        other.mSlots.clear();
    }
    PhaseMap& operator=(PhaseMap&& other) noexcept
    {
        mSlots = std::move(other.mSlots);
        mLast = std::exchange(other.mLast, nullptr);
        other.mSlots.clear();
        return *this;
    }
    PhaseMap(const PhaseMap&) = delete;
    PhaseMap& operator=(const PhaseMap&) = delete;

    // The list of the phase, made when missing.
    PhaseList& list(uint32_t phase)
    {
        if (mLast && mLast->phase == phase) {
            mLast->used = true;
            return mLast->list;
        }
        return find(phase);
    }
    // The list of the phase when it is the one found last (null otherwise), as list
    // gives it.
    PhaseList* lastList(uint32_t phase)
    {
        if (!mLast || mLast->phase != phase)
            return nullptr;
        mLast->used = true;
        return &mLast->list;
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
    // The slot found last (null when none): consecutive queueing into one phase skips
    // the search. Only find and dropUnused move the slots, and both set it afresh.
    Slot* mLast = nullptr;
};

} // namespace ZRender
