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
    // The usual case, keys queued in order, appends.
    if (mEntries.empty() || mEntries.back().sortKey <= entry.sortKey) {
        mEntries.push_back(entry);
        return;
    }
    auto at = std::upper_bound(mEntries.begin(), mEntries.end(), entry.sortKey,
                               [](uint32_t key, const RenderQueueEntry& e) { return key < e.sortKey; });
    mEntries.insert(at, entry);
}

bool PhaseList::contains(Renderable* renderable)
{
    if (!mIndexed) {
        for (const RenderQueueEntry& entry : mEntries)
            mKnown.insert(entry.renderable);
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
    if (at == mSlots.end() || at->phase != phase)
        at = mSlots.insert(at, Slot{phase, PhaseList(), false});
    at->used = true;
    mLast = static_cast<size_t>(at - mSlots.begin());
    return at->list;
}

void PhaseMap::dropUnused()
{
    mSlots.erase(std::remove_if(mSlots.begin(), mSlots.end(), [](const Slot& slot) { return !slot.used; }),
                 mSlots.end());
    for (Slot& slot : mSlots)
        slot.used = false;
    mLast = 0;
}

void PhaseMap::clear()
{
    mSlots.clear();
    mLast = 0;
}

} // namespace ZRender
