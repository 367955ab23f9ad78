// Ordered sets of disjoint, non-adjacent half-open ranges [low, high) with the running
// total of their lengths: the free space of a volume and the bookkeeping of the space
// a session has allocated or released.
#pragma once

#include <stdint.h>

#include <iterator>
#include <map>

namespace ZStore {

template <class T>
class IntervalSet {
public:
    using Ranges = std::map<T, T>; // low -> high

    const Ranges& ranges() const { return mRanges; }
    T total() const { return mTotal; }
    bool empty() const { return mRanges.empty(); }
    void clear()
    {
        mRanges.clear();
        mTotal = 0;
    }

    // Adds [lo, hi): parts already in the set are not counted twice, and ranges that
    // touch are merged.
    void add(T lo, T hi)
    {
        if (hi <= lo)
            return;
        auto next = mRanges.lower_bound(lo);
        if (next != mRanges.begin()) {
            auto before = std::prev(next);
            if (before->second > lo) {
                if (before->second >= hi)
                    return;
                lo = before->second;
            }
        }
        while (next != mRanges.end() && next->first < hi) {
            if (next->second <= hi) {
                mTotal -= next->second - next->first;
                next = mRanges.erase(next);
            } else {
                hi = next->first;
                break;
            }
        }
        if (hi <= lo)
            return;
        mTotal += hi - lo;
        auto before = mRanges.lower_bound(lo);
        if (before != mRanges.begin() && std::prev(before)->second == lo) {
            before = std::prev(before);
            before->second = hi;
        } else {
            before = mRanges.emplace(lo, hi).first;
        }
        auto after = std::next(before);
        if (after != mRanges.end() && after->first == before->second) {
            before->second = after->second;
            mRanges.erase(after);
        }
    }

    // Every range of another set.
    void add(const IntervalSet& other)
    {
        for (const auto& [lo, hi] : other.mRanges)
            add(lo, hi);
    }

    // Whether [lo, hi) lies inside one range of the set.
    bool contains(T lo, T hi) const
    {
        auto next = mRanges.upper_bound(lo);
        if (next == mRanges.begin())
            return false;
        auto range = std::prev(next);
        return range->first <= lo && hi <= range->second;
    }

    // First fit: takes `length` from the lowest range that holds it, or the whole range
    // when less than `minimumGap` would be left (then `length` becomes the range's
    // length). False when no range holds it.
    bool take(T* length, T minimumGap, T* position)
    {
        for (auto range = mRanges.begin(); range != mRanges.end(); ++range) {
            T size = range->second - range->first;
            if (size < *length)
                continue;
            *position = range->first;
            if (size - *length < minimumGap) {
                *length = size;
                mRanges.erase(range);
            } else {
                T high = range->second;
                mRanges.erase(range);
                mRanges.emplace(*position + *length, high);
            }
            mTotal -= *length;
            return true;
        }
        return false;
    }

private:
    Ranges mRanges;
    T mTotal = 0;
};

// The free space of a volume.
class FreeSpace : public IntervalSet<uint64_t> {};

} // namespace ZStore
