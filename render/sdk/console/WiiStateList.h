// The typed device states of a console texture-environment program or stage: at most
// one entry per (id, index), kept sorted by id, then index (both unsigned), so that
// look-ups are binary searches and the states reach the device in a fixed order.
#pragma once

#include <stdint.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "zdraw/DrawTypes.h"

namespace ZRender {

template <class Value>
class WiiStateList {
public:
    struct Entry {
        uint32_t id = 0;
        uint32_t index = 0;
        Value value{};
    };

    // Replaces the value of a present key; inserts an absent one at its sorted place.
    void set(uint32_t id, uint32_t index, Value value)
    {
        auto at = lowerBound(id, index);
        if (at != mEntries.end() && at->id == id && at->index == index)
            at->value = std::move(value);
        else
            mEntries.insert(at, Entry{id, index, std::move(value)});
    }

    // The value of the key, or null.
    const Value* find(uint32_t id, uint32_t index) const
    {
        auto at = const_cast<WiiStateList*>(this)->lowerBound(id, index);
        return at != mEntries.end() && at->id == id && at->index == index ? &at->value : nullptr;
    }

    // Copies the value of the key; ZDraw::kStateInvalid (0x80040308) when it is absent.
    ZUtils::Result get(uint32_t id, uint32_t index, Value& value) const
    {
        const Value* found = find(id, index);
        if (!found)
            return ZDraw::kStateInvalid;
        value = *found;
        return ZUtils::kSuccess;
    }

    // Replaces the list by these entries (a later one of a key wins).
    void assign(std::vector<Entry> entries)
    {
        mEntries.clear();
        for (Entry& entry : entries)
            set(entry.id, entry.index, std::move(entry.value));
    }

    const std::vector<Entry>& entries() const { return mEntries; }
    size_t size() const { return mEntries.size(); }

private:
    typename std::vector<Entry>::iterator lowerBound(uint32_t id, uint32_t index)
    {
        return std::lower_bound(
            mEntries.begin(), mEntries.end(), std::pair(id, index),
            [](const Entry& e, const std::pair<uint32_t, uint32_t>& key) { return std::pair(e.id, e.index) < key; });
    }

    std::vector<Entry> mEntries;
};

} // namespace ZRender
