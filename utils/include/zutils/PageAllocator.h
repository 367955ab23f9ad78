// The host allocator (large regions of virtual memory from the operating system) and
// the page allocator built on it, the system's everyday allocator.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <mutex>
#include <vector>

#include "zutils/Allocator.h"
#include "zutils/CompactMutex.h"
#include "zutils/Implement.h"

namespace ZUtils {

// Hands out regions of committed read-write memory in whole multiples of its
// granularity (16 MiB), all inside one address range reserved on first use, so
// that the page allocator's directory over them stays dense. Freeing a region
// returns its memory to the operating system and keeps the address range.
class HostAllocator : public Implement<SubAllocator> {
public:
    static constexpr uint32_t kGranularity = 0x1000000;
    // Address space reserved on first use; a smaller range is taken when the
    // system refuses this one.
    static constexpr uint64_t kDefaultReservation = uint64_t(64) << 30;

    explicit HostAllocator(uint64_t reservation = kDefaultReservation);
    ~HostAllocator() override;
    HostAllocator(const HostAllocator&) = delete;
    HostAllocator& operator=(const HostAllocator&) = delete;

    // A page-aligned region of size rounded up to the granularity; null when the
    // reserved range has no room for it or size is 0.
    void* allocate(uint32_t size) override;
    // Releases the whole region that p starts; anything else is ignored.
    void free(void* p) override;
    // The size of the region that p starts, 0 for anything else.
    uint32_t sizeOf(void* p) override;

    uint32_t granularity() const { return granularity_; }

private:
    bool reserveLocked();
    size_t slotOf(void* p) const;

    uint32_t granularity_;
    uint64_t wantedReservation_;
    std::mutex mutex_;
    uint8_t* base_ = nullptr;
    // One entry per granule of the reserved range: 0 free, the region's length in
    // granules at a region's first granule, kFollowing at its other granules.
    std::vector<uint32_t> slots_;
};

// The classic BSD page-directory allocator: memory is managed in 4096-byte pages;
// requests up to 2048 bytes are served from pages cut into equal power-of-two
// chunks (16 to 2048 bytes, aligned to their size) with a free bitmap per page,
// larger requests get whole runs of pages (aligned to 4096). A directory with one
// entry per page of the managed range tells what every address belongs to. Pages
// come in large regions from the sub-allocator and are never given back.
//
// Allocation, release, sizeOf and owns are serialised by one critical section (a
// CompactMutex, not reentrant: nothing under it calls back into the allocator), so
// any operating-system thread may use the allocator. Releasing something that is
// not a block in use (a block freed twice, a pointer into a block or into foreign
// memory) raises an error in the category "allocator" and changes nothing.
class BSDAllocator : public Implement<Allocator> {
public:
    static constexpr uint32_t kPageShift = 12;
    static constexpr uint32_t kPageSize = 1u << kPageShift;
    static constexpr uint32_t kMinChunkShift = 4;
    static constexpr uint32_t kMaxChunkShift = 11;
    static constexpr uint32_t kMaxChunkSize = 1u << kMaxChunkShift;

    BSDAllocator();
    ~BSDAllocator() override;
    BSDAllocator(const BSDAllocator&) = delete;
    BSDAllocator& operator=(const BSDAllocator&) = delete;

    void* allocate(uint32_t size) override;
    void free(void* p) override;
    uint32_t sizeOf(void* p) override;
    void* allocateTraced(uint32_t size, const char* typeName, const char* file, uint32_t line) override;
    // Pages handed out (chunked pages and the directory included) / pages held free;
    // both saturate at the largest 32-bit value.
    uint32_t allocatedBytes() override;
    uint32_t freeBytes() override;
    // True when p is a block in use: a chunk handed out, or the first byte of a run
    // of pages in use.
    bool owns(void* p) override;
    Result setSubAllocator(SubAllocator* sub) override;

    // All pages obtained from the sub-allocator, and the number of free runs.
    uint64_t mappedBytes();
    size_t freeRunCount();

private:
    struct ChunkRecord;
    struct FreeRun {
        FreeRun* next;
        FreeRun* prev;
        uint8_t* start;
        uint8_t* end;
    };
    // An error found under the critical section, raised after it is left: raising
    // logs, and the log allocates.
    struct PendingError {
        Result code;
        const char* text;
    };

    // The helpers on the path of every allocation and release of a chunk are inline
    // (defined with the allocator, used nowhere else): as exported functions of a
    // shared library, they would be called through its symbol table and never merged
    // into their callers.
    inline void* allocateLocked(uint64_t size);
    void releaseLocked(void* p);
    inline uintptr_t* entryOf(const void* p) const;

    inline void* allocateChunk(uint32_t size);
    bool makeChunkedPage(uint32_t shift);
    inline void releaseChunk(ChunkRecord* record, uint8_t* p);
    void releaseChunkedPage(ChunkRecord* record);
    void unlinkChunkRecord(ChunkRecord* record);

    uint8_t* allocatePages(uint64_t size);
    uint8_t* mapPages(uint64_t pages);
    uint8_t* adoptRegion(uint8_t* base, uint64_t pages, uint64_t wanted, uint8_t* oldDirectory);
    void markRun(uint8_t* first, uint64_t pages);
    void releasePages(uint8_t* p);
    void mergeFreeRun(uint8_t* start, uint8_t* end);
    FreeRun* takeRunRecord();
    void dropRunRecord(FreeRun* record);
    void replaceTemporaryRun();
    void fail(Result code, const char* text);
    inline PendingError takePending();
    // Raises an error taken from pending_ (its code is not 0).
    void raise(PendingError error);

    SubAllocator* sub_ = nullptr;
    CompactMutex mutex_;
    uintptr_t firstPage_ = 0; // page number of directory entry 0
    uint64_t lastIndex_ = 0;  // last directory index in use
    uintptr_t* directory_ = nullptr;
    ChunkRecord* buckets_[kMaxChunkShift + 1] = {};
    uint64_t capacity_ = 0;       // directory entries
    FreeRun* freeRuns_ = nullptr; // address-ordered, adjacent runs merged
    FreeRun* spareRun_ = nullptr;
    // Describes a run released while no record can be had without mapping pages.
    FreeRun temporaryRun_ = {};
    bool temporaryInUse_ = false;
    uint64_t bytesAllocated_ = 0;
    uint64_t bytesFree_ = 0;
    uint64_t bytesMapped_ = 0;
    PendingError pending_ = {0, nullptr};
};

} // namespace ZUtils
