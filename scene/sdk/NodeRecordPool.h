// Where a node list keeps its records: blocks of records that never move (a node holds
// its record's address as its container entry), filled in the order records are made,
// so that records made together lie together in memory, with freed records reused.
// It also tells in a few steps whether an entry handed in by a node is one of its
// records, with no table to look up per node.
//
//     NodeRecord* record = pool.make();
//     NodeRecord* mine = pool.find(entry);   // null for an entry of another container
//     pool.free(record);                     // back to a fresh record, kept for reuse
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <algorithm>
#include <memory>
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
        if (mUsedInLast == kBlock) {
            mBlocks.push_back(std::make_unique<Record[]>(kBlock));
            insertStart(mBlocks.back().get());
            mUsedInLast = 0;
        }
        return &mBlocks.back()[mUsedInLast++];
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
        if (index >= kBlock)
            return nullptr;
        Record* candidate = &block.records[index];
        return static_cast<const Entry*>(candidate) == entry ? candidate : nullptr;
    }

private:
    static constexpr size_t kBlock = 1024;
    struct Start {
        uintptr_t address;
        Record* records;
    };

    void insertStart(Record* records)
    {
        const Start start{reinterpret_cast<uintptr_t>(static_cast<const Entry*>(records)), records};
        auto at = std::upper_bound(mStarts.begin(), mStarts.end(), start.address,
                                   [](uintptr_t address, const Start& other) { return address < other.address; });
        mStarts.insert(at, start);
    }

    std::vector<std::unique_ptr<Record[]>> mBlocks;
    // The blocks by address, for find.
    std::vector<Start> mStarts;
    std::vector<Record*> mFree;
    size_t mUsedInLast = kBlock;
};

} // namespace ZScene
