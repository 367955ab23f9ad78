// The instrumented allocator: a diagnostic allocator whose every block names what
// it was allocated for (type name, source file and line), so that the live heap can
// be captured and summarised by allocation site, and allocations made between two
// points in time can be tracked.
//
// It becomes the process allocator when the configuration value "ZSDK.Allocator" /
// "Instrument" is non-zero; with "InUseOnExit" non-zero it then writes a report of
// the blocks still in use, grouped by type name, to standard output at exit. It can
// also be created by class id; such an allocator needs a sub-allocator (the source
// of its large regions) before its first allocation.
//
//     ZUtils::Ptr<ZUtils::InstrumentedAllocator> heap;
//     if (ZUtils::succeeded(heap.query(ZUtils::CAllocator::theAllocator()))) {
//         ZUtils::Ptr<ZUtils::MemoryCapture> capture;
//         heap->captureHeap(ZUtils::kGroupByName | ZUtils::kGroupByFile, capture.put());
//         capture->sort(ZUtils::kSortByCount, false);
//         ZUtils::Ptr<ZUtils::MemoryCaptureIterator> entries;
//         capture->getEntries(entries.put());
//         while (ZUtils::MemoryDataEntry* entry = entries->next())
//             printf("%s: %u blocks\n", entry->name(), entry->count());
//     }
//
// Every block is 64-byte aligned. All operations are serialised by the allocator's
// own lock, so any operating-system thread may use it.
#pragma once

#include <stdint.h>

#include "zutils/Allocator.h"
#include "zutils/Ptr.h"

namespace ZUtils {

// Grouping mask bits of a capture: blocks join one entry when every selected field
// is equal (a mask of 0 selects them all).
inline constexpr uint32_t kGroupByLine = 1;
inline constexpr uint32_t kGroupByFile = 2;
inline constexpr uint32_t kGroupByName = 4;
inline constexpr uint32_t kGroupByBlockSize = 8;
inline constexpr uint32_t kGroupByRequestedSize = 16;

// Sort keys of a capture.
inline constexpr uint32_t kSortByLine = 0;           // ascending
inline constexpr uint32_t kSortByFile = 1;           // text order, none first
inline constexpr uint32_t kSortByName = 2;           // text order, none first
inline constexpr uint32_t kSortByBlockBytes = 3;     // largest first
inline constexpr uint32_t kSortByRequestedBytes = 4; // largest first
inline constexpr uint32_t kSortByCount = 5;          // largest first

// One group of blocks, or one tracked allocation site. Entries belong to their
// capture (or allocator) and are not reference counted.
class MemoryDataEntry {
public:
    // Null when the grouped blocks had different names (files); "Anonymous"
    // ("Unknown") stands for blocks allocated without one.
    virtual const char* name() = 0;
    virtual const char* file() = 0;
    // 0 when the grouped blocks came from different lines.
    virtual uint32_t line() = 0;
    virtual uint32_t smallestBlock() = 0;
    virtual uint32_t largestBlock() = 0;
    virtual uint32_t smallestRequest() = 0;
    virtual uint32_t largestRequest() = 0;
    virtual uint32_t count() = 0;
    virtual uint32_t totalBlockBytes() = 0;
    virtual uint32_t totalRequestedBytes() = 0;
    // Of a tracked site: the blocks still in use, and their requested bytes.
    virtual uint32_t liveCount() = 0;
    virtual uint32_t liveRequestedBytes() = 0;

protected:
    ~MemoryDataEntry() = default;
};

class MemoryCaptureIterator : public Unknown {
public:
    Z_INTERFACE(MemoryCaptureIterator, Unknown, "{20D878B0-3129-11DC-9900-0019D1030FFD}");

    // The next entry (the first on the first call); null at the end, where the
    // iterator lets its capture go.
    virtual MemoryDataEntry* next() = 0;
};

// A snapshot of the heap (or of the tracked sites). Its entries live in blocks it
// borrowed from the allocator, which are given back when it is released.
class MemoryCapture : public Unknown {
public:
    Z_INTERFACE(MemoryCapture, Unknown, "{A8A8AE22-240E-11DC-9900-0019D1030FFD}");

    // Reorders the entries by a kSortBy key (descending reverses the order); 0, or
    // kFailure for an unknown key when there are two entries or more.
    virtual Result sort(uint32_t key, bool descending) = 0;
    // A new iterator before the first entry; 0.
    virtual Result getEntries(MemoryCaptureIterator** out) = 0;
    // Heap totals (0 in a capture of tracked sites). Byte counts include the
    // blocks' headers and trailers.
    virtual uint32_t usedCount() = 0;
    virtual uint32_t usedBytes() = 0;
    virtual uint32_t requestedBytes() = 0;
    virtual uint32_t largestUsed() = 0;
    virtual uint32_t freeCount() = 0;
    virtual uint32_t freeBytes() = 0;
    virtual uint32_t largestFree() = 0;
};

class InstrumentedAllocator : public Allocator {
public:
    Z_INTERFACE(InstrumentedAllocator, Allocator, "{56FBC248-240A-11DC-9900-0019D1030FFD}");

    // Walks every block: the capture holds the heap totals and one entry per group
    // of blocks in use (grouping mask bits above).
    virtual Result captureHeap(uint32_t mask, MemoryCapture** out) = 0;
    // The capture holds a copy of every tracked site that counted an allocation
    // since tracking last started; its totals are 0. The mask is not used.
    virtual Result captureTracked(uint32_t mask, MemoryCapture** out) = 0;
    // Zeroes the counts of the tracked sites and tracks the allocations from now on
    // in new sites; frees of older blocks still reach their old sites. 0.
    virtual Result startTracking() = 0;
    // Zeroes the counts of the tracked sites and stops tracking. 0.
    virtual Result stopTracking() = 0;
};

// A new instrumented allocator, without a sub-allocator.
class CStdAllocatorI : public Ptr<InstrumentedAllocator> {
public:
    static constexpr UUID kCLSID = UUID::literal("{FB20E5B3-737B-11DD-8658-001BFC65C205}");
    CStdAllocatorI() : Ptr(kCLSID) {}
};

} // namespace ZUtils
