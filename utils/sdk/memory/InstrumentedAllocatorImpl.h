// The instrumented allocator class.
//
// Memory comes in large regions from the sub-allocator and is cut into blocks with
// boundary tags:
//
//     region: [region header 64][block][block]...[end marker 64]
//     block:  [header 64][user bytes ...][trailer: size word, 4]
//
// A block's size (header, user bytes and trailer) is a multiple of 64 and its size
// word holds it with the free flag in bit 0; the trailer repeats the size word, so
// both neighbours of a block can be found and adjacent free blocks merged. The word
// just in front of a region's first block is 0 (in use), and the end marker's size
// word is 0 (in use, size 0). Free blocks sit in one list in ascending size order,
// entered through one entry point per size class (the highest set bit of the size).
#pragma once

#include <stdint.h>

#include <mutex>

#include "zutils/Implement.h"
#include "zutils/InstrumentedAllocator.h"
#include "zutils/Statistics.h"
#include "zutils/String.h"

#include "MemoryCaptureImpl.h"

namespace ZUtils {

struct InstrumentedBlock {
    const char* name;
    const char* file;
    uint32_t line;
    uint32_t requested;
    uint32_t generation;
    uint32_t sizeWord;
    // Meaningful in free blocks only (and in the blocks a capture holds).
    InstrumentedBlock* prevFree;
    InstrumentedBlock* nextFree;
    uint8_t unused[16];
};
static_assert(sizeof(InstrumentedBlock) == 64, "block headers are 64 bytes");

struct InstrumentedRegion {
    uint32_t size;
    uint32_t unused1;
    InstrumentedRegion* next;
    InstrumentedRegion* prev;
    uint8_t unused2[36];
    // The in-use trailer in front of the region's first block: always 0.
    uint32_t firstTrailer;
};
static_assert(sizeof(InstrumentedRegion) == 64, "region headers are 64 bytes");

class InstrumentedAllocatorImpl final : public Implement<InstrumentedAllocator, StatsProvider> {
public:
    static constexpr uint32_t kHeaderSize = 64;
    static constexpr uint32_t kTrailerSize = 4;
    // The type name of the allocator's own records.
    static constexpr const char* kInternalName = "allocator internal memory";

    InstrumentedAllocatorImpl();
    // Writes the in-use report when "ZSDK.Allocator" / "InUseOnExit" is set. The
    // regions are not given back to the sub-allocator.
    ~InstrumentedAllocatorImpl() override;
    InstrumentedAllocatorImpl(const InstrumentedAllocatorImpl&) = delete;
    InstrumentedAllocatorImpl& operator=(const InstrumentedAllocatorImpl&) = delete;

    // SubAllocator and Allocator. Blocks of another allocator (blocks that the page
    // allocator made while the process allocator was being chosen) are handed back
    // to the internal allocator by free and measured by it in sizeOf.
    void* allocate(uint32_t size) override { return allocateTraced(size, nullptr, nullptr, 0); }
    void free(void* p) override;
    // The user bytes of the block: its size less 68.
    uint32_t sizeOf(void* p) override;
    void* allocateTraced(uint32_t size, const char* typeName, const char* file, uint32_t line) override;
    uint32_t allocatedBytes() override;
    uint32_t freeBytes() override;
    // True for a 64-byte aligned address whose block header lies in one of the
    // regions and whose size word matches the block's trailer (free blocks too).
    bool owns(void* p) override;
    Result setSubAllocator(SubAllocator* sub) override;

    // InstrumentedAllocator
    Result captureHeap(uint32_t mask, MemoryCapture** out) override;
    Result captureTracked(uint32_t mask, MemoryCapture** out) override;
    Result startTracking() override;
    Result stopTracking() override;

    // StatsProvider: the statistic "Memory" in the log category "allocator".
    Result updateStatistics(uint32_t frames, float seconds) override;
    Result getStatistics(UnknownCollector* collector) override;

    // Writes the report of the blocks in use, grouped by type name, largest count
    // first, to standard output.
    void writeInUseReport();
    // Has the report written at process exit (for the process allocator, which is
    // never destroyed).
    void reportInUseAtExit();

    // Gives back the blocks that a capture borrowed.
    void releaseCapture(CaptureData& data);

private:
    struct CaptureStorage;

    void* allocateLocked(uint32_t request, const char* typeName, const char* file, uint32_t line);
    void freeLocked(InstrumentedBlock* block);
    // Merges the block with its free neighbours and puts it in the free list.
    void releaseBlock(InstrumentedBlock* block);
    InstrumentedBlock* findFree(uint32_t size, bool anyLarger) const;
    InstrumentedBlock* grow(uint32_t size);
    void insertFree(InstrumentedBlock* block);
    void unlinkFree(InstrumentedBlock* block);
    bool inRegion(const void* p, uint32_t bytes) const;
    // The block of a user pointer of this allocator, or null.
    InstrumentedBlock* blockOf(void* p) const;

    void track(InstrumentedBlock* block);
    Information* findTracked(uint32_t generation, uint32_t line, const char* file, const char* name) const;

    Result capture(bool heap, uint32_t mask, MemoryCapture** out);
    bool collectLocked(bool heap, uint32_t mask, CaptureStorage& storage, CaptureData& data);
    void keepCaptureBlocksLocked(CaptureStorage& storage, CaptureData& data);

    std::mutex mLock;
    Ptr<SubAllocator> mSub;
    InstrumentedRegion mRegions{};
    InstrumentedBlock mFreeList{};
    InstrumentedBlock* mClassEntries[32] = {};
    uint64_t mUsedCount = 0;
    uint64_t mFreeCount = 0;
    uint64_t mAllocations = 0;
    uint64_t mUsedBytes = 0;
    uint64_t mFreeBytesHeld = 0;
    uint64_t mAllocationsSinceUpdate = 0;
    String mStatisticText;
    Ptr<StatisticImpl> mStatistic;
    Information* mTracked = nullptr;
    bool mTracking = false;
    uint32_t mGeneration = 0;
};

} // namespace ZUtils
