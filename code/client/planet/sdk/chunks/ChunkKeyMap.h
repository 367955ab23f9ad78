// A hash table from chunk keys to small values (the planet's chunk runtimes by key),
// open-addressed: the entries lie in one array, so finding, adding or removing a key
// reads one or two cache lines where a node-based map follows a pointer per step.
// Linear probing, at most half full; a removal shifts the entries after it back into
// the gap, so chunks that come and go leave no markers behind. Beside the entries a
// second, four times denser array holds each place's hash (none for a free place):
// probing, the shifts of a removal and growth read only it, and an entry is read
// only where its hash matches, so adding a new key reads no entry at all.
//
//     HV::ChunkKeyMap<Runtime*> runtimes;
//     auto [value, added] = runtimes.tryEmplace(key, nullptr);   // value is a Runtime*&
//     if (Runtime** found = runtimes.find(key)) ...
//     runtimes.erase(key);
//     runtimes.erase(key, runtime);   // only while the key holds that runtime
//     runtimes.prefetch(key);         // its places on their way, for a look-up soon
//     runtimes.forEach([](const HV::ChunkKey& key, Runtime* runtime) { ... });
#pragma once

#include <stddef.h>
#include <stdint.h>
#include <string.h>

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
        // The mask is one less than the size, and 0 while the table is empty.
        if (2 * (mCount + 1) > mMask + 1)
            grow();
        const uint32_t tag = tagOf(key);
        size_t index = tag & mMask;
        for (; mTags[index]; index = (index + 1) & mMask)
            if (mTags[index] == tag && sameKey(mEntries[index].key, key))
                return {mEntries[index].value, false};
        mTags[index] = tag;
        mEntries[index] = Entry{key, std::move(value)};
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
        const size_t index = indexOf(key);
        if (index == kMissing)
            return false;
        eraseAt(index);
        return true;
    }

    // Erases the key only while it holds the value (one look-up where a find and an
    // erase would take two); false otherwise.
    bool erase(const ChunkKey& key, const Value& value)
    {
        const size_t index = indexOf(key);
        if (index == kMissing || !(mEntries[index].value == value))
            return false;
        eraseAt(index);
        return true;
    }

    size_t size() const { return mCount; }

    // Starts fetching the hash and the entry at the key's home position, where finding
    // or erasing it starts reading. An empty table asks for its null arrays' first
    // place, which a prefetch may be given: it never faults. Always inlined: a call
    // that only prefetches looks free of effects to the compiler, which drops it.
    [[gnu::always_inline]] void prefetch(const ChunkKey& key) const
    {
        const size_t index = tagOf(key) & mMask;
        __builtin_prefetch(mTags.data() + index);
        __builtin_prefetch(mEntries.data() + index);
    }

    // Calls visit(key, value) for every entry, in no particular order.
    template <typename Visit>
    void forEach(Visit&& visit) const
    {
        for (size_t index = 0; index < mTags.size(); ++index)
            if (mTags[index])
                visit(mEntries[index].key, mEntries[index].value);
    }

private:
    struct Entry {
        ChunkKey key;
        Value value{};
    };
    static constexpr size_t kMissing = ~size_t(0);
    static constexpr size_t kInitialSize = 64;

    // As the keys' ==, the four fields compared as two 64-bit words.
    static bool sameKey(const ChunkKey& a, const ChunkKey& b)
    {
        static_assert(sizeof(ChunkKey) == 16, "a chunk key is four 32-bit fields");
        uint64_t wordsA[2], wordsB[2];
        memcpy(wordsA, &a, sizeof wordsA);
        memcpy(wordsB, &b, sizeof wordsB);
        return ((wordsA[0] ^ wordsB[0]) | (wordsA[1] ^ wordsB[1])) == 0;
    }

    // The hash's low 31 bits, which hold the home position of every table up to 2^31
    // places, with the top bit set: never 0, the mark of a free place.
    static uint32_t tagOf(const ChunkKey& key) { return uint32_t(ChunkKeyHash()(key)) | 0x80000000u; }

    void eraseAt(size_t hole)
    {
        // Every entry up to the next free place moves back into the hole unless the
        // hole lies before its home position (it would no longer be found from there).
        for (size_t next = (hole + 1) & mMask; mTags[next]; next = (next + 1) & mMask) {
            const size_t distanceFromHome = (next - mTags[next]) & mMask;
            if (distanceFromHome >= ((next - hole) & mMask)) {
                mTags[hole] = mTags[next];
                mEntries[hole] = std::move(mEntries[next]);
                hole = next;
            }
        }
        mTags[hole] = 0;
        mEntries[hole] = Entry{};
        --mCount;
    }

    size_t indexOf(const ChunkKey& key) const
    {
        if (mTags.empty())
            return kMissing;
        const uint32_t tag = tagOf(key);
        for (size_t index = tag & mMask; mTags[index]; index = (index + 1) & mMask)
            if (mTags[index] == tag && sameKey(mEntries[index].key, key))
                return index;
        return kMissing;
    }

    // Twice the size (the first size when empty), every entry placed again.
    void grow()
    {
        std::vector<uint32_t> oldTags = std::move(mTags);
        std::vector<Entry> oldEntries = std::move(mEntries);
        const size_t size = oldTags.empty() ? kInitialSize : 2 * oldTags.size();
        mTags = std::vector<uint32_t>(size, 0);
        mEntries = std::vector<Entry>(size);
        mMask = size - 1;
        for (size_t old = 0; old < oldTags.size(); ++old) {
            if (!oldTags[old])
                continue;
            size_t index = oldTags[old] & mMask;
            while (mTags[index])
                index = (index + 1) & mMask;
            mTags[index] = oldTags[old];
            mEntries[index] = std::move(oldEntries[old]);
        }
    }

    // The hash tag of every place, 0 where it is free.
    std::vector<uint32_t> mTags;
    std::vector<Entry> mEntries;
    size_t mMask = 0;
    size_t mCount = 0;
};

} // namespace HV
