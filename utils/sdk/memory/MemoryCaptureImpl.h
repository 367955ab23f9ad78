// Memory captures of the instrumented allocator: their entries, the capture object
// and its iterator.
#pragma once

#include <stdint.h>

#include "zutils/Implement.h"
#include "zutils/InstrumentedAllocator.h"

namespace ZUtils {

class InstrumentedAllocatorImpl;
struct InstrumentedBlock;

// One group of blocks in a capture, or one tracked allocation site. Entries are
// placed in memory that the allocator manages itself and are never destroyed.
class Information final : public MemoryDataEntry {
public:
    // An entry of one block ("Anonymous" and "Unknown" for a missing name and file).
    Information(const char* name, const char* file, uint32_t line, uint32_t blockSize, uint32_t requested,
                uint32_t generation);
    Information(const Information& other) = default;
    Information& operator=(const Information&) = delete;

    // Adds a block; a name, file or line that differs from the entry's is forgotten
    // (null, null, 0).
    void merge(const char* name, const char* file, uint32_t line, uint32_t blockSize, uint32_t requested);
    // Whether the fields that the grouping mask selects equal the block's.
    bool matches(uint32_t mask, const char* name, const char* file, uint32_t line, uint32_t blockSize,
                 uint32_t requested) const;
    // Whether this is the tracked site of a block of that generation and place.
    bool isSite(uint32_t generation, uint32_t line, const char* file, const char* name) const;
    // Counts and sizes back to 0; the live counts stay.
    void restart();
    void blockFreed(uint32_t requested);

    const char* name() override { return mName; }
    const char* file() override { return mFile; }
    uint32_t line() override { return mLine; }
    uint32_t smallestBlock() override { return mSmallestBlock; }
    uint32_t largestBlock() override { return mLargestBlock; }
    uint32_t smallestRequest() override { return mSmallestRequest; }
    uint32_t largestRequest() override { return mLargestRequest; }
    uint32_t count() override { return mCount; }
    uint32_t totalBlockBytes() override { return mTotalBlockBytes; }
    uint32_t totalRequestedBytes() override { return mTotalRequested; }
    uint32_t liveCount() override { return mLiveCount; }
    uint32_t liveRequestedBytes() override { return mLiveRequested; }

    Information* next = nullptr;

private:
    const char* mName;
    const char* mFile;
    uint32_t mLine;
    uint32_t mSmallestBlock;
    uint32_t mLargestBlock;
    uint32_t mSmallestRequest;
    uint32_t mLargestRequest;
    uint32_t mCount = 1;
    uint32_t mTotalRequested;
    uint32_t mTotalBlockBytes;
    uint32_t mLiveCount = 1;
    uint32_t mLiveRequested;
    uint32_t mGeneration;
};

// Compares two labels as text; null stands for `placeholder`.
bool sameLabel(const char* a, const char* b, const char* placeholder);

struct CaptureTotals {
    uint32_t usedCount = 0;
    uint32_t usedBytes = 0;
    uint32_t requestedBytes = 0;
    uint32_t largestUsed = 0;
    uint32_t freeCount = 0;
    uint32_t freeBytes = 0;
    uint32_t largestFree = 0;
};

// What a capture holds: the blocks it borrowed (chained through their nextFree
// links), its entries and the heap totals.
struct CaptureData {
    InstrumentedBlock* borrowed = nullptr;
    Information* first = nullptr;
    CaptureTotals totals;
};

// Reorders a list of entries by a sort key with repeated passes of adjacent
// exchanges; kFailure for an unknown key when the list has two entries or more.
Result sortEntries(Information*& first, uint32_t key, bool descending);

class MemoryCaptureImpl final : public Implement<MemoryCapture> {
public:
    MemoryCaptureImpl(InstrumentedAllocatorImpl* allocator, const CaptureData& data);
    // Gives the borrowed blocks back to the allocator.
    ~MemoryCaptureImpl() override;
    MemoryCaptureImpl(const MemoryCaptureImpl&) = delete;
    MemoryCaptureImpl& operator=(const MemoryCaptureImpl&) = delete;

    Result sort(uint32_t key, bool descending) override { return sortEntries(mData.first, key, descending); }
    Result getEntries(MemoryCaptureIterator** out) override;
    uint32_t usedCount() override { return mData.totals.usedCount; }
    uint32_t usedBytes() override { return mData.totals.usedBytes; }
    uint32_t requestedBytes() override { return mData.totals.requestedBytes; }
    uint32_t largestUsed() override { return mData.totals.largestUsed; }
    uint32_t freeCount() override { return mData.totals.freeCount; }
    uint32_t freeBytes() override { return mData.totals.freeBytes; }
    uint32_t largestFree() override { return mData.totals.largestFree; }

    Information* first() const { return mData.first; }

private:
    Ptr<InstrumentedAllocatorImpl> mAllocator;
    CaptureData mData;
};

} // namespace ZUtils
