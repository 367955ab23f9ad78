// Where a node list keeps its records: blocks of records that never move (a node holds
// its record's address as its container entry), filled in the order records are made,
// so that records made together lie together in memory, with freed records reused.
// Blocks double in size up to 2 MiB; blocks of that size are aligned to it and asked
// to be backed by huge pages, so that a large list visited in scattered order does
// not miss the address translation cache at every record. The pool also tells in a
// few steps whether an entry handed in by a node is one of its records, with no table
// to look up per node.
//
//     NodeRecord* record = pool.make();
//     NodeRecord* mine = pool.find(entry);   // null for an entry of another container
//     pool.free(record);                     // back to a fresh record, kept for reuse
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <stdlib.h>
#include <sys/mman.h>

#include <algorithm>
#include <new>
#include <vector>

namespace ZScene {

template <class Record, class Entry>
class RecordPool {
public:
    Record* make()
    {
        if (!mFree.empty()) {
            Record* record = mFree.back();
            mFree.pop_back();
            return record;
        }
        if (mBlocks.empty() || mUsedInLast == mBlocks.back().count)
            addBlock(mBlocks.empty() ? kFirstBlock : std::min(mBlocks.back().count * 2, kLargestBlock));
        return &mBlocks.back().records[mUsedInLast++];
    }

    RecordPool() = default;
    RecordPool(const RecordPool&) = delete;
    RecordPool& operator=(const RecordPool&) = delete;
    ~RecordPool()
    {
        for (const Block& block : mBlocks) {
            for (size_t i = 0; i < block.count; ++i)
                block.records[i].~Record();
            ::free(block.records);
        }
    }

    void free(Record* record)
    {
        *record = Record();
        mFree.push_back(record);
    }

    // The record at the entry's address when the entry is one of this pool's records.
    Record* find(const Entry* entry) const
    {
        const uintptr_t at = reinterpret_cast<uintptr_t>(entry);
        auto above = std::upper_bound(mStarts.begin(), mStarts.end(), at,
                                      [](uintptr_t address, const Start& start) { return address < start.address; });
        if (above == mStarts.begin())
            return nullptr;
        const Start& block = *(above - 1);
        const size_t index = (at - block.address) / sizeof(Record);
        if (index >= block.count)
            return nullptr;
        Record* candidate = &block.records[index];
        return static_cast<const Entry*>(candidate) == entry ? candidate : nullptr;
    }

private:
    static constexpr size_t kHugePage = size_t(2) << 20;
    static constexpr size_t kFirstBlock = 64;
    static constexpr size_t kLargestBlock = kHugePage / sizeof(Record);
    struct Block {
        Record* records;
        size_t count;
    };
    struct Start {
        uintptr_t address;
        Record* records;
        size_t count;
    };

    void addBlock(size_t count)
    {
        const size_t bytes = count * sizeof(Record);
        const bool huge = bytes >= kHugePage;
        const size_t alignment = huge ? kHugePage : alignof(Record);
        void* memory = aligned_alloc(alignment, (bytes + alignment - 1) / alignment * alignment);
        if (!memory)
            throw std::bad_alloc();
        if (huge)
            madvise(memory, bytes, MADV_HUGEPAGE);
        Record* records = static_cast<Record*>(memory);
        for (size_t i = 0; i < count; ++i)
            new (&records[i]) Record();
        mBlocks.push_back(Block{records, count});
        mUsedInLast = 0;
        const Start start{reinterpret_cast<uintptr_t>(static_cast<const Entry*>(records)), records, count};
        auto at = std::upper_bound(mStarts.begin(), mStarts.end(), start.address,
                                   [](uintptr_t address, const Start& other) { return address < other.address; });
        mStarts.insert(at, start);
    }

    std::vector<Block> mBlocks;
    // The blocks by address, for find.
    std::vector<Start> mStarts;
    std::vector<Record*> mFree;
    size_t mUsedInLast = 0;
};

} // namespace ZScene
