/*
 * Carries queued drawing from queueing to drawing. An entry is taken with its references, linked
 * into the list that the phase map finds for its phase, popped in list order and given back, which
 * drops the references. All lists draw from one free list, and entries on it are not returned to
 * the allocator here, so its size follows the largest number of entries that were in use at once.
 * Each entry has a single next link, so it can sit in one phase list or on the free list, but not
 * in both.
 */
#include "RenderQueue.h"

#include <algorithm>

#include "zutils/Allocator.h"

namespace ZRender {

namespace {

// Drawn entries come back here and are reused: a steady frame allocates none. Render
// contexts run on the main task only, so the list takes no lock.
struct FreeList {
    RenderQueueEntry* head = nullptr;
    uint32_t count = 0;
};

FreeList& freeList()
{
    static FreeList list;
    return list;
}

} // namespace

// Returns null only when the allocator fails, and then no reference has been taken. The renderable
// must not be null, while extra may be.
RenderQueueEntry* RenderQueueEntry::take(Renderable* renderable, ZUtils::Unknown* extra, uint32_t sortKey,
                                         uint8_t clipping)
{
    FreeList& list = freeList();
    RenderQueueEntry* entry = list.head;
    if (entry) {
        list.head = entry->next;
        --list.count;
    } else {
        void* memory = ZUtils::CAllocator::theAllocator()->allocate(sizeof(RenderQueueEntry));
        if (!memory)
            return nullptr;
        entry = new (memory) RenderQueueEntry;
    }
    // A reused entry still carries the free list's link, key and clipping, so each field is
    // written again.
    entry->next = nullptr;
    entry->renderable = renderable;
    renderable->addRef();
    entry->extra = extra;
    if (extra)
        extra->addRef();
    entry->sortKey = sortKey;
    entry->clipping = clipping;
    return entry;
}

// The entry must already be unlinked from its phase list, since its next link is overwritten here.
void RenderQueueEntry::giveBack(RenderQueueEntry* entry)
{
    Renderable* renderable = entry->renderable;
    ZUtils::Unknown* extra = entry->extra;
    entry->renderable = nullptr;
    entry->extra = nullptr;
    FreeList& list = freeList();
    entry->next = list.head;
    list.head = entry;
    ++list.count;
    // Released last: a release may end an object that queues or draws again.
    if (extra)
        extra->release();
    renderable->release();
}

uint32_t RenderQueueEntry::freeCount()
{
    return freeList().count;
}

// The source is left with no head, so its destructor cannot give the same entries back a second
// time. PhaseMap depends on this when its vector moves slots.
PhaseList::PhaseList(PhaseList&& other) noexcept
    : mHead(std::exchange(other.mHead, nullptr)), mTail(std::exchange(other.mTail, nullptr)),
      mKnown(std::move(other.mKnown)), mIndexed(std::exchange(other.mIndexed, false))
{
}

PhaseList& PhaseList::operator=(PhaseList&& other) noexcept
{
    if (this != &other) {
        clear();
        mHead = std::exchange(other.mHead, nullptr);
        mTail = std::exchange(other.mTail, nullptr);
        mKnown = std::move(other.mKnown);
        mIndexed = std::exchange(other.mIndexed, false);
    }
    return *this;
}

void PhaseList::insert(RenderQueueEntry* entry)
{
    // Before the first contains() call there is no index to maintain, so plain queueing pays
    // nothing for the set.
    if (mIndexed)
        mKnown.insert(entry->renderable);
    // The usual case, keys queued in order, appends without a walk.
    if (!mHead || mTail->sortKey <= entry->sortKey) {
        append(entry);
        return;
    }
    if (mHead->sortKey > entry->sortKey) {
        entry->next = mHead;
        mHead = entry;
        return;
    }
    // Here the head's key is not greater and the tail's key is greater, so the walk stops before
    // passing the tail and mTail stays right. With keys 10, 20, 20, 30, a new 20 lands between the
    // second 20 and 30.
    RenderQueueEntry* before = mHead;
    while (before->next && before->next->sortKey <= entry->sortKey)
        before = before->next;
    entry->next = before->next;
    before->next = entry;
}

void PhaseList::append(RenderQueueEntry* entry)
{
    entry->next = nullptr;
    if (mTail)
        mTail->next = entry;
    else
        mHead = entry;
    mTail = entry;
}

bool PhaseList::contains(Renderable* renderable)
{
    if (!mIndexed) {
        for (RenderQueueEntry* entry = mHead; entry; entry = entry->next)
            mKnown.insert(entry->renderable);
        mIndexed = true;
    }
    return mKnown.count(renderable) != 0;
}

RenderQueueEntry* PhaseList::pop()
{
    RenderQueueEntry* entry = mHead;
    if (!entry)
        return nullptr;
    mHead = entry->next;
    entry->next = nullptr;
    // A tail left behind would make the next append link onto an entry that was already handed
    // out.
    if (!mHead) {
        mTail = nullptr;
        mKnown.clear();
        mIndexed = false;
    }
    return entry;
}

void PhaseList::clear()
{
    while (RenderQueueEntry* entry = pop())
        RenderQueueEntry::giveBack(entry);
}

PhaseList& PhaseMap::list(uint32_t phase)
{
    // The phase number is compared as well as the index, because an insertion can shift slots.
    if (mLast < mSlots.size() && mSlots[mLast].first == phase)
        return mSlots[mLast].second;
    auto at = std::lower_bound(mSlots.begin(), mSlots.end(), phase,
                               [](const Slot& slot, uint32_t value) { return slot.first < value; });
    // With phases 10 and 30, asking for 20 inserts at index 1 and keeps the ascending order. The
    // insertion can move the other slots, so a list reference from an earlier call must not be
    // kept across a call that adds a phase.
    if (at == mSlots.end() || at->first != phase)
        at = mSlots.insert(at, Slot(phase, PhaseList()));
    mLast = static_cast<size_t>(at - mSlots.begin());
    return at->second;
}

void PhaseMap::clear()
{
    mSlots.clear();
    mLast = 0;
}

} // namespace ZRender
