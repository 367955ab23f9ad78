// A hash table of small elements kept in one array, found by linear probing from their
// hash: a look-up reads the element's own line of the array (and what the caller's
// equality reads), without a node per element. The runtime's large tables (shared
// texts, data holders, a mapping's text keys) use it, so that their look-ups cost about
// the same with a million elements as with a thousand.
//
// `Traits` gives `static size_t hash(const Element&)` (the hash the element was filed
// under), `static bool isEmpty(const Element&)` and `static Element empty()` (an element
// never filed). Elements are moved when the table grows or an element is taken out:
// pointers to them last until the next insert or erase.
//
// The array is at most half full and, once elements are taken out, at least an eighth
// full (above its smallest size): a table that held many elements and now holds a few
// is small again, so that its look-ups stay within a few cache lines instead of
// landing anywhere in a large array.
#pragma once

#include <stddef.h>
#include <stdlib.h>
#include <sys/mman.h>

#include <new>
#include <utility>
#include <vector>

namespace ZScripting {

// Storage for a table's array: an array of a megabyte or more is asked to live in huge
// pages, so that probes all over it do not each miss the address translation cache.
template <class T>
struct TableStorage {
    using value_type = T;
    static constexpr size_t kHugePage = size_t(2) << 20;
    TableStorage() = default;
    template <class U>
    TableStorage(const TableStorage<U>&)
    {}
    T* allocate(size_t count)
    {
        const size_t bytes = count * sizeof(T);
        if (bytes < kHugePage / 2)
            return static_cast<T*>(::operator new(bytes));
        const size_t rounded = (bytes + kHugePage - 1) & ~(kHugePage - 1);
        void* block = aligned_alloc(kHugePage, rounded);
        if (!block)
            throw std::bad_alloc();
        madvise(block, rounded, MADV_HUGEPAGE);
        return static_cast<T*>(block);
    }
    void deallocate(T* block, size_t count)
    {
        if (count * sizeof(T) < kHugePage / 2)
            ::operator delete(block);
        else
            free(block);
    }
    template <class U>
    bool operator==(const TableStorage<U>&) const
    {
        return true;
    }
};

template <class Element, class Traits>
class OpenHashTable {
public:
    size_t size() const { return mCount; }
    bool empty() const { return mCount == 0; }
    // The number of slots of the array.
    size_t capacity() const { return mSlots.size(); }

    // The first element filed under `hash` that `equal` accepts, or null.
    template <class Equal>
    Element* find(size_t hash, Equal equal)
    {
        if (mSlots.empty())
            return nullptr;
        for (size_t i = hash & mMask;; i = (i + 1) & mMask) {
            Element& slot = mSlots[i];
            if (Traits::isEmpty(slot))
                return nullptr;
            if (equal(slot))
                return &slot;
        }
    }
    template <class Equal>
    const Element* find(size_t hash, Equal equal) const
    {
        return const_cast<OpenHashTable*>(this)->find(hash, equal);
    }

    // Asks the processor to fetch the line where a look-up or insert under `hash` starts,
    // for work that does not need it at once.
    void prefetch(size_t hash) const
    {
        if (!mSlots.empty())
            __builtin_prefetch(&mSlots[hash & mMask], 1);
    }

    // Files `element` under `hash` (Traits::hash of it), beside any equal one there is.
    Element* insert(size_t hash, Element element)
    {
        // At most half full: probe runs stay short.
        if (2 * (mCount + 1) > mSlots.size())
            refile(mSlots.empty() ? kSmallest : 2 * mSlots.size());
        size_t i = hash & mMask;
        while (!Traits::isEmpty(mSlots[i]))
            i = (i + 1) & mMask;
        mSlots[i] = std::move(element);
        ++mCount;
        return &mSlots[i];
    }

    // Takes out the element `at` points to; the elements after it in its run move up,
    // so that every run stays unbroken.
    void erase(Element* at)
    {
        size_t hole = static_cast<size_t>(at - mSlots.data());
        mSlots[hole] = Traits::empty();
        --mCount;
        for (size_t i = (hole + 1) & mMask; !Traits::isEmpty(mSlots[i]); i = (i + 1) & mMask) {
            const size_t home = Traits::hash(mSlots[i]) & mMask;
            // The element may fill the hole when its home is not in the cyclic range
            // (hole, i].
            const bool homeAfterHole = hole <= i ? (home > hole && home <= i) : (home > hole || home <= i);
            if (homeAfterHole)
                continue;
            mSlots[hole] = std::move(mSlots[i]);
            mSlots[i] = Traits::empty();
            hole = i;
        }
        // Halved at an eighth full, the array is a quarter full: it is refiled again only
        // once its elements have doubled or halved.
        if (mSlots.size() > kSmallest && 8 * mCount < mSlots.size())
            refile(mSlots.size() / 2);
    }

    void clear()
    {
        mSlots.clear();
        mMask = 0;
        mCount = 0;
    }

    // Calls `visit(element)` for every element, in no particular order.
    template <class Visit>
    void forEach(Visit visit)
    {
        for (Element& slot : mSlots)
            if (!Traits::isEmpty(slot))
                visit(slot);
    }

private:
    static constexpr size_t kSmallest = 16;

    // Files every element anew in an array of `capacity` slots.
    void refile(size_t capacity)
    {
        std::vector<Element, TableStorage<Element>> old;
        old.swap(mSlots);
        mSlots.resize(capacity, Traits::empty());
        mMask = capacity - 1;
        for (Element& element : old) {
            if (Traits::isEmpty(element))
                continue;
            size_t i = Traits::hash(element) & mMask;
            while (!Traits::isEmpty(mSlots[i]))
                i = (i + 1) & mMask;
            mSlots[i] = std::move(element);
        }
    }

    std::vector<Element, TableStorage<Element>> mSlots;
    size_t mMask = 0;
    size_t mCount = 0;
};

} // namespace ZScripting
