// A hash table from chunk keys to small values (the planet's chunk runtimes by key),
// open-addressed: the entries lie in one array, so finding, adding or removing a key
// reads one or two cache lines where a node-based map follows a pointer per step.
// Linear probing, at most half full; a removal shifts the entries after it back into
// the gap, so chunks that come and go leave no markers behind.
//
//     HV::ChunkKeyMap<Runtime*> runtimes;
//     auto [value, added] = runtimes.tryEmplace(key, nullptr);   // value is a Runtime*&
//     if (Runtime** found = runtimes.find(key)) ...
//     runtimes.erase(key);
//     runtimes.forEach([](const HV::ChunkKey& key, Runtime* runtime) { ... });
#pragma once

#include <stddef.h>

#include <utility>
#include <vector>

#include "ChunkKeyHash.h"

namespace HV {

template <typename Value>
class ChunkKeyMap {
public:
    // The key's value, added with the given value when the key is missing (then the
    // flag is true). The reference is good until the next addition.
    std::pair<Value&, bool> tryEmplace(const ChunkKey& key, Value value)
    {
        if (2 * (mCount + 1) > mEntries.size())
            grow();
        size_t index = home(key);
        while (mEntries[index].used) {
            if (mEntries[index].key == key)
                return {mEntries[index].value, false};
            index = (index + 1) & mMask;
        }
        mEntries[index] = Entry{key, std::move(value), true};
        ++mCount;
        return {mEntries[index].value, true};
    }

    // The key's value, or none.
    Value* find(const ChunkKey& key)
    {
        const size_t index = indexOf(key);
        return index == kMissing ? nullptr : &mEntries[index].value;
    }

    // False when the key was missing.
    bool erase(const ChunkKey& key)
    {
        size_t hole = indexOf(key);
        if (hole == kMissing)
            return false;
        // Every entry up to the next free one moves back into the hole unless the hole
        // lies before its home position (it would no longer be found from there).
        for (size_t next = (hole + 1) & mMask; mEntries[next].used; next = (next + 1) & mMask) {
            const size_t distanceFromHome = (next - home(mEntries[next].key)) & mMask;
            if (distanceFromHome >= ((next - hole) & mMask)) {
                mEntries[hole] = std::move(mEntries[next]);
                hole = next;
            }
        }
        mEntries[hole] = Entry{};
        --mCount;
        return true;
    }

    size_t size() const { return mCount; }

    // Calls visit(key, value) for every entry, in no particular order.
    template <typename Visit>
    void forEach(Visit&& visit) const
    {
        for (const Entry& entry : mEntries)
            if (entry.used)
                visit(entry.key, entry.value);
    }

private:
    struct Entry {
        ChunkKey key;
        Value value{};
        bool used = false;
    };
    static constexpr size_t kMissing = ~size_t(0);
    static constexpr size_t kInitialSize = 64;

    size_t home(const ChunkKey& key) const { return ChunkKeyHash()(key) & mMask; }

    size_t indexOf(const ChunkKey& key) const
    {
        if (mEntries.empty())
            return kMissing;
        for (size_t index = home(key); mEntries[index].used; index = (index + 1) & mMask)
            if (mEntries[index].key == key)
                return index;
        return kMissing;
    }

    // Twice the size (the first size when empty), every entry placed again.
    void grow()
    {
        std::vector<Entry> old = std::move(mEntries);
        mEntries = std::vector<Entry>(old.empty() ? kInitialSize : 2 * old.size());
        mMask = mEntries.size() - 1;
        for (Entry& entry : old) {
            if (!entry.used)
                continue;
            size_t index = home(entry.key);
            while (mEntries[index].used)
                index = (index + 1) & mMask;
            mEntries[index] = std::move(entry);
        }
    }

    std::vector<Entry> mEntries;
    size_t mMask = 0;
    size_t mCount = 0;
};

} // namespace HV
