/*
 * Keeps queued entries sorted within each phase and the phases sorted by number. Entries that the
 * inline append turns down come to insertAny, which takes their references, grows the array and
 * finds the place by key. find does the same search for phases, and dropUnused discards those that
 * went unused.
 */
#include "RenderQueue.h"

#include <algorithm>

namespace ZRender {

void PhaseList::insertAny(const RenderQueueEntry& entry)
{
    if (entry.held)
        entry.renderable->addRef();
    if (entry.extra)
        entry.extra->addRef();
    if (mIndexed)
        mKnown.insert(entry.renderable);
    // Grown before an iterator is taken, as resizing would invalidate it; the size goes from 0 to
    // 16, then 32.
    if (mCount == mEntries.size())
        mEntries.resize(std::max<size_t>(16, mEntries.size() * 2));
    // The usual case, keys queued in order, appends.
    const auto end = mEntries.begin() + static_cast<std::ptrdiff_t>(mCount);
    // Into keys 1, 3, 3, 5 a new 3 goes to index 3, behind its equals, and the 5 moves up one.
    auto at = mCount == 0 || mEntries[mCount - 1].sortKey <= entry.sortKey
                  ? end
                  : std::upper_bound(mEntries.begin(), end, entry.sortKey,
                                     [](uint32_t key, const RenderQueueEntry& e) { return key < e.sortKey; });
    std::move_backward(at, end, end + 1);
    *at = entry;
    ++mCount;
}

bool PhaseList::contains(Renderable* renderable)
{
    if (!mIndexed) {
        for (size_t i = 0; i < mCount; ++i)
            mKnown.insert(mEntries[i].renderable);
        mIndexed = true;
    }
    return mKnown.count(renderable) != 0;
}

void PhaseList::clear()
{
    drain([](RenderQueueEntry& entry) { entry.release(); });
}

PhaseList& PhaseMap::find(uint32_t phase)
{
    auto at = std::lower_bound(mSlots.begin(), mSlots.end(), phase,
                               [](const Slot& slot, uint32_t value) { return slot.phase < value; });
    // Inserting moves the later slots and may reallocate, so list references handed out earlier no
    // longer hold.
    if (at == mSlots.end() || at->phase != phase)
        at = mSlots.insert(at, Slot{phase, PhaseList(), false});
    at->used = true;
    mLast = &*at;
    return at->list;
}

void PhaseMap::dropUnused()
{
    mSlots.erase(std::remove_if(mSlots.begin(), mSlots.end(), [](const Slot& slot) { return !slot.used; }),
                 mSlots.end());
    // Starts a new round: a phase survives the next call only if list or lastList finds it before
    // then.
    for (Slot& slot : mSlots)
        slot.used = false;
    mLast = nullptr;
}

void PhaseMap::clear()
{
    mSlots.clear();
    mLast = nullptr;
}

} // namespace ZRender
