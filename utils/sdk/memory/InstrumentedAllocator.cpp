// ZUtils::InstrumentedAllocatorImpl: the diagnostic allocator whose blocks record
// what they were allocated for (see zutils/InstrumentedAllocator.h).
//
// What is where:
//   helpers              block size words and trailers, size classes, messages to
//                        standard output (not the log), the report at exit
//   Construction         capture storage, constructor and destructor
//   Blocks, free list    free lists by size class, growing by regions, finding a
//                        pointer's block
//   Allocation           allocate, free, sizeOf, byte counts, owns, sub-allocator
//   Tracking             tracked allocation sites, start and stop
//   Captures             capturing the heap or the tracked blocks, the in-use report
//   Statistics           updateStatistics and getStatistics
#include "InstrumentedAllocatorImpl.h"

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <new>

#include "AllocatorCategory.h"
#include "zutils/Collectors.h"
#include "zutils/Config.h"
#include "zutils/LogSite.h"

#include "zutilsdata23.h"

namespace ZUtils {

namespace {

using Block = InstrumentedBlock;
using Region = InstrumentedRegion;

// Block sizes are multiples of kHeaderSize, so bit 0 of a size word is never part of the size and
// can carry this mark.
constexpr uint32_t kFreeFlag = 1;
constexpr uint32_t kOverhead = InstrumentedAllocatorImpl::kHeaderSize + InstrumentedAllocatorImpl::kTrailerSize;
// The smallest region asked of the sub-allocator.
constexpr uint32_t kMinimumRegion = 4096;
// Requests above this cannot be described by a block's size word.
constexpr uint32_t kLargestRequest = 0x7FFF0000u;
// A capture splits the unused tail off its last block when at least this much is left.
constexpr uint32_t kCaptureTailSplit = 260;
constexpr const char* kCaptureBlockName = "MemoryCaptureBlock";

uint32_t sizeOfBlock(const Block* block)
{
    return block->sizeWord & ~kFreeFlag;
}
bool isFree(const Block* block)
{
    return (block->sizeWord & kFreeFlag) != 0;
}

uint32_t* trailerOf(Block* block)
{
    return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(block) + sizeOfBlock(block) - 4);
}

// The header's word is written first because trailerOf() finds the trailer through it. The copy at
// the end lets releaseBlock() step back from the following block to this one, and lets blockOf()
// check that a pointer really belongs to a block.
void setSizeWord(Block* block, uint32_t size, bool free)
{
    block->sizeWord = size | (free ? kFreeFlag : 0);
    *trailerOf(block) = block->sizeWord;
}

Block* blockAt(void* base, uint64_t offset)
{
    return reinterpret_cast<Block*>(static_cast<uint8_t*>(base) + offset);
}

// Rounds the base-two logarithm down: 4096 and 5000 both give class 12, 8192 gives 13. The size
// must not be zero, for which __builtin_clz is undefined.
uint32_t sizeClass(uint32_t size)
{
    return 31 - static_cast<uint32_t>(__builtin_clz(size));
}

// A total of 5 GiB is given as 0xFFFFFFFF instead of wrapping round to 1 GiB.
uint32_t clamp32(uint64_t value)
{
    return value > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(value);
}

// Messages of the allocator do not go through the log, which allocates.
void report(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Formats on the stack and calls write() directly, so it can be used while mLock is held. Longer
// text is cut: a formatted length of 1500 sends 1023 characters.
void report(const char* format, ...)
{
    char text[1024];
    va_list arguments;
    va_start(arguments, format);
    int length = vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    if (length < 0)
        return;
    size_t left = static_cast<size_t>(length) < sizeof text ? static_cast<size_t>(length) : sizeof text - 1;
    const char* p = text;
    // write() may accept only part of the text, so the rest is sent again until nothing is left or
    // a call fails.
    while (left > 0) {
        ssize_t written = write(STDOUT_FILENO, p, left);
        if (written <= 0)
            return;
        p += written;
        left -= static_cast<size_t>(written);
    }
}

const char* shownName(const char* name)
{
    return name ? name : "Anonymous";
}
const char* shownFile(const char* file)
{
    return file ? file : "Unknown";
}

// Compares the text, not the pointer; a null name is not internal. Blocks with this name hold the
// tracker's own site records, which must not be tracked themselves.
bool isInternal(const char* name)
{
    return name && strcmp(name, InstrumentedAllocatorImpl::kInternalName) == 0;
}

// The allocator the exit handler reports on. The destructor clears it, so the handler does not
// reach a destroyed object.
InstrumentedAllocatorImpl* sReportedAtExit = nullptr;

void writeReportAtExit()
{
    if (sReportedAtExit)
        sReportedAtExit->writeInUseReport();
}

} // namespace

// Where a capture puts its entries: in the user space of the largest free blocks,
// which stay in the free list while the capture is made.
struct InstrumentedAllocatorImpl::CaptureStorage {
    Block* current = nullptr;
    uint32_t used = 0;
    // Counted from the large end of the free list. keepCaptureBlocksLocked() takes this many
    // blocks from the same end, so the free list must not change between collecting and keeping.
    uint32_t borrowed = 0;
};

InstrumentedAllocatorImpl::InstrumentedAllocatorImpl()
{
    // Both lists are circular around a sentinel that is not a real entry, so linking and unlinking
    // at the ends need no null checks.
    mRegions.next = mRegions.prev = &mRegions;
    mFreeList.nextFree = mFreeList.prevFree = &mFreeList;
}

InstrumentedAllocatorImpl::~InstrumentedAllocatorImpl()
{
    int inUseOnExit = 0;
    if (succeeded(readConfigInt(CDefaultConfig::theConfig(), "ZSDK.Allocator", "InUseOnExit", &inUseOnExit)) &&
        inUseOnExit != 0)
        writeInUseReport();
    if (sReportedAtExit == this)
        sReportedAtExit = nullptr;
}

// --- Blocks and the free list ---------------------------------------------------

void InstrumentedAllocatorImpl::insertFree(Block* block)
{
    // The free list runs through all classes in ascending size, and each class entry points at the
    // smallest block of its class. findFree() relies on both, and captures rely on
    // mFreeList.prevFree being the largest block.
    const uint32_t size = sizeOfBlock(block);
    const uint32_t cls = sizeClass(size);
    Block* before;
    if (Block* entry = mClassEntries[cls]) {
        before = entry;
        // The walk may run into a larger class, whose first block stops it. With 512 and 768 in
        // class 9, a block of 640 goes before 768 and the entry stays at 512; another 512 goes in
        // front and becomes the entry.
        while (before != &mFreeList && sizeOfBlock(before) < size)
            before = before->nextFree;
        if (before == entry)
            mClassEntries[cls] = block;
    } else {
        mClassEntries[cls] = block;
        before = &mFreeList;
        // With its own class empty, the block belongs just before the first block of the next
        // larger class in use, or at the end of the list if there is none.
        for (uint32_t larger = cls + 1; larger < 32; ++larger) {
            if (mClassEntries[larger]) {
                before = mClassEntries[larger];
                break;
            }
        }
    }
    block->nextFree = before;
    block->prevFree = before->prevFree;
    before->prevFree->nextFree = block;
    before->prevFree = block;
    ++mFreeCount;
    mFreeBytesHeld += size;
}

void InstrumentedAllocatorImpl::unlinkFree(Block* block)
{
    // The size word must still be the one the block was inserted with, as its class and the byte
    // count follow from it. Unlink a block before changing its size.
    const uint32_t size = sizeOfBlock(block);
    const uint32_t cls = sizeClass(size);
    if (mClassEntries[cls] == block) {
        Block* next = block->nextFree;
        mClassEntries[cls] = next != &mFreeList && sizeClass(sizeOfBlock(next)) == cls ? next : nullptr;
    }
    block->prevFree->nextFree = block->nextFree;
    block->nextFree->prevFree = block->prevFree;
    block->nextFree = block->prevFree = nullptr;
    --mFreeCount;
    mFreeBytesHeld -= size;
}

// The first free block, from the size class of `size` on, whose size is exactly
// `size` or at least twice it (so that a split leaves a useful remainder); with
// `anyLarger`, the first that is large enough.
Block* InstrumentedAllocatorImpl::findFree(uint32_t size, bool anyLarger) const
{
    const Block* candidate = nullptr;
    // The first class can hold blocks smaller than the request, so the walk below still checks
    // each size and continues into larger classes. For 256 it takes a block of 256, or one of 512
    // and up, but passes over 384 unless anyLarger is set.
    for (uint32_t cls = sizeClass(size); cls < 32 && !candidate; ++cls)
        candidate = mClassEntries[cls];
    for (; candidate && candidate != &mFreeList; candidate = candidate->nextFree) {
        const uint64_t available = sizeOfBlock(candidate);
        if (anyLarger ? available >= size : (available == size || available >= uint64_t(size) * 2))
            return const_cast<Block*>(candidate);
    }
    return nullptr;
}

// Takes a new region from the sub-allocator for a block of `size`; returns the
// region's free block, already in the free list, or null.
Block* InstrumentedAllocatorImpl::grow(uint32_t size)
{
    // The two extra headers hold the region's own links at its start and the end marker at its
    // top. Small needs still get a region of 4096 bytes, whose remainder serves later requests.
    const uint64_t wanted =
        uint64_t(size) + 2 * kHeaderSize > kMinimumRegion ? uint64_t(size) + 2 * kHeaderSize : kMinimumRegion;
    if (!mSub || wanted > 0xFFFFFFFFu)
        return nullptr;
    void* memory = mSub->allocate(static_cast<uint32_t>(wanted));
    if (!memory)
        return nullptr;
    // Whatever the sub-allocator gave beyond the request is used too; an answer below the amount
    // asked for is ignored.
    uint32_t regionSize = mSub->sizeOf(memory);
    if (regionSize < wanted)
        regionSize = static_cast<uint32_t>(wanted);
    regionSize &= ~(kHeaderSize - 1);

    Region* region = new (memory) Region{};
    region->size = regionSize;
    region->next = &mRegions;
    region->prev = mRegions.prev;
    mRegions.prev->next = region;
    mRegions.prev = region;

    Block* end = blockAt(memory, regionSize - kHeaderSize);
    // A zero size word reads as a block in use with no length. It ends the heap walk in
    // collectLocked() and keeps releaseBlock() from merging past the end of the region.
    memset(end, 0, kHeaderSize);
    Block* block = blockAt(memory, kHeaderSize);
    setSizeWord(block, regionSize - 2 * kHeaderSize, true);
    insertFree(block);
    return block;
}

bool InstrumentedAllocatorImpl::inRegion(const void* p, uint32_t bytes) const
{
    const uint8_t* address = static_cast<const uint8_t*>(p);
    for (const Region* region = mRegions.next; region != &mRegions; region = region->next) {
        const uint8_t* start = reinterpret_cast<const uint8_t*>(region);
        // The region that contains the address settles the answer: the range must fit in what is
        // left of that region and may not run on into another.
        if (address >= start && address < start + region->size)
            return uint64_t(start + region->size - address) >= bytes;
    }
    return false;
}

Block* InstrumentedAllocatorImpl::blockOf(void* p) const
{
    // Each test makes the next read possible: the header must lie in a region before its size word
    // is read, and the whole block must lie there before its trailer is read. The alignment test
    // relies on regions starting at multiples of kHeaderSize. A block that is free also passes,
    // which lets free() notice a second free. Call with mLock held.
    if (reinterpret_cast<uintptr_t>(p) % kHeaderSize != 0)
        return nullptr;
    Block* block = static_cast<Block*>(p) - 1;
    if (!inRegion(block, kHeaderSize))
        return nullptr;
    const uint32_t size = sizeOfBlock(block);
    if (size < 2 * kHeaderSize || !inRegion(block, size) || *trailerOf(block) != block->sizeWord)
        return nullptr;
    return block;
}

// --- Allocation ------------------------------------------------------------------

void* InstrumentedAllocatorImpl::allocateLocked(uint32_t request, const char* typeName, const char* file, uint32_t line)
{
    if (request > kLargestRequest)
        return nullptr;
    // Adds header and trailer, then rounds up to a multiple of kHeaderSize. The limit on the
    // request keeps this sum within 32 bits.
    const uint32_t size = (request + kOverhead + kHeaderSize - 1) & ~(kHeaderSize - 1);
    Block* block = findFree(size, false);
    if (!block)
        block = grow(size);
    if (!block) {
        report("Failed to get a new memory block, probably out of memory\n");
        // Now that the heap cannot grow, a block between one and two times the size will do as
        // well.
        block = findFree(size, true);
        if (!block)
            return nullptr;
    }
    unlinkFree(block);
    const uint32_t available = sizeOfBlock(block);
    // A remainder of up to two headers is not split off but stays with the block. From a free
    // block of 8192, a size of 512 takes the first 512 bytes and leaves 7680 after them, while a
    // size of 2048 leaves the first 6144 free and takes the bytes from there on.
    if (available > size + 2 * kHeaderSize) {
        if (size < 1024) {
            // Small blocks from the bottom of the free block ...
            Block* rest = blockAt(block, size);
            setSizeWord(rest, available - size, true);
            insertFree(rest);
        } else {
            // ... large ones from its top, so that free space stays at the low end.
            setSizeWord(block, available - size, true);
            insertFree(block);
            block = blockAt(block, available - size);
        }
        setSizeWord(block, size, false);
    } else {
        setSizeWord(block, available, false);
    }
    ++mUsedCount;
    ++mAllocations;
    ++mAllocationsSinceUpdate;
    // Counts the whole block, with overhead and any surplus that was not split off, because
    // freeLocked() subtracts the same figure.
    mUsedBytes += sizeOfBlock(block);

    block->name = typeName;
    block->file = file;
    block->line = line;
    block->requested = request;
    block->generation = mGeneration;
    // Must come last: track() can enter allocateLocked() again for its record, so the lists, the
    // counters and this block's header have to be complete. The internal name ends that recursion
    // after one level.
    if (mTracking && !isInternal(typeName))
        track(block);
    return block + 1;
}

void* InstrumentedAllocatorImpl::allocateTraced(uint32_t size, const char* typeName, const char* file, uint32_t line)
{
    std::lock_guard<std::mutex> guard(mLock);
    return allocateLocked(size, typeName, file, line);
}

void InstrumentedAllocatorImpl::free(void* p)
{
    if (!p)
        return;
    {
        std::lock_guard<std::mutex> guard(mLock);
        if (Block* block = blockOf(p)) {
            if (isFree(block))
                report("Ignoring a second free of the block at %p\n", p);
            else
                freeLocked(block);
            return;
        }
    }
    // Runs after mLock is released. The pointer may come from the internal allocator, which can
    // have served requests before this one took over. Comparing with this keeps the call from
    // recursing without end.
    Allocator* internal = internalAllocator();
    if (internal && internal != this)
        internal->free(p);
    else
        report("Ignoring the free of %p, which is not a block of this allocator\n", p);
}

void InstrumentedAllocatorImpl::freeLocked(Block* block)
{
    --mUsedCount;
    mUsedBytes -= sizeOfBlock(block);
    // The search uses the generation stamped into the block when it was allocated, which is older
    // than mGeneration if tracking was started or stopped since.
    if (mTracking && !isInternal(block->name)) {
        if (Information* site = findTracked(block->generation, block->line, block->file, block->name))
            site->blockFreed(block->requested);
    }
    releaseBlock(block);
}

void InstrumentedAllocatorImpl::releaseBlock(Block* block)
{
    // Merges the block with free neighbours on both sides, so that no two free blocks lie side by
    // side. A block of 512 between free ones of 256 and 1024 becomes one of 1792, starting at the
    // lower neighbour. The counters of used blocks are left to the caller.
    uint32_t size = sizeOfBlock(block);
    Block* next = blockAt(block, size);
    if (isFree(next)) {
        unlinkFree(next);
        size += sizeOfBlock(next);
    }
    // This is the trailer of the block in front. For the first block of a region it is the last
    // word of the space kept for the region's links, where bit 0 must therefore stay clear.
    const uint32_t before = *(reinterpret_cast<uint32_t*>(block) - 1);
    if (before & kFreeFlag) {
        Block* previous = reinterpret_cast<Block*>(reinterpret_cast<uint8_t*>(block) - (before & ~kFreeFlag));
        unlinkFree(previous);
        size += sizeOfBlock(previous);
        block = previous;
    }
    setSizeWord(block, size, true);
    insertFree(block);
}

uint32_t InstrumentedAllocatorImpl::sizeOf(void* p)
{
    if (!p)
        return 0;
    {
        std::lock_guard<std::mutex> guard(mLock);
        // Gives the usable size, which can exceed the request because of rounding and surplus that
        // was not split off.
        if (Block* block = blockOf(p))
            return sizeOfBlock(block) - kOverhead;
    }
    Allocator* internal = internalAllocator();
    return internal && internal != this ? internal->sizeOf(p) : 0;
}

uint32_t InstrumentedAllocatorImpl::allocatedBytes()
{
    std::lock_guard<std::mutex> guard(mLock);
    return clamp32(mUsedBytes);
}

uint32_t InstrumentedAllocatorImpl::freeBytes()
{
    std::lock_guard<std::mutex> guard(mLock);
    return clamp32(mFreeBytesHeld);
}

bool InstrumentedAllocatorImpl::owns(void* p)
{
    std::lock_guard<std::mutex> guard(mLock);
    // Tells whether the pointer belongs to a block here, not whether that block is in use.
    return p && blockOf(p) != nullptr;
}

Result InstrumentedAllocatorImpl::setSubAllocator(SubAllocator* sub)
{
    std::lock_guard<std::mutex> guard(mLock);
    // Can be set only once, since the existing regions came from the first sub-allocator.
    if (!sub || mSub)
        return kFailure;
    mSub = sub;
    return kSuccess;
}

// --- Tracking ----------------------------------------------------------------------

Information* InstrumentedAllocatorImpl::findTracked(uint32_t generation, uint32_t line, const char* file,
                                                    const char* name) const
{
    for (Information* site = mTracked; site; site = site->next)
        if (site->isSite(generation, line, file, name))
            return site;
    return nullptr;
}

void InstrumentedAllocatorImpl::track(Block* block)
{
    const uint32_t size = sizeOfBlock(block);
    if (Information* site = findTracked(block->generation, block->line, block->file, block->name)) {
        site->merge(block->name, block->file, block->line, size, block->requested);
        return;
    }
    // Takes the unlocked path because mLock is already held and std::mutex is not recursive. If no
    // memory is found, the allocation itself still succeeds and just goes unrecorded.
    void* memory = allocateLocked(sizeof(Information), kInternalName, __FILE__, __LINE__);
    if (!memory)
        return;
    Information* site =
        new (memory) Information(block->name, block->file, block->line, size, block->requested, block->generation);
    site->next = mTracked;
    mTracked = site;
}

Result InstrumentedAllocatorImpl::startTracking()
{
    std::lock_guard<std::mutex> guard(mLock);
    for (Information* site = mTracked; site; site = site->next)
        site->restart();
    // Blocks allocated from here on carry a new number, which tells them apart from those of
    // earlier runs.
    ++mGeneration;
    mTracking = true;
    return kSuccess;
}

Result InstrumentedAllocatorImpl::stopTracking()
{
    // Called before the guard below is taken, because startTracking() locks the same mutex itself.
    startTracking();
    std::lock_guard<std::mutex> guard(mLock);
    ++mGeneration;
    mTracking = false;
    return kSuccess;
}

// --- Captures ----------------------------------------------------------------------

Result InstrumentedAllocatorImpl::captureHeap(uint32_t mask, MemoryCapture** out)
{
    return capture(true, mask, out);
}

Result InstrumentedAllocatorImpl::captureTracked(uint32_t mask, MemoryCapture** out)
{
    // The mask has no effect on this kind of capture: tracked sites are copied one by one without
    // grouping.
    return capture(false, mask, out);
}

Result InstrumentedAllocatorImpl::capture(bool heap, uint32_t mask, MemoryCapture** out)
{
    *out = nullptr;
    CaptureData data;
    {
        // Collecting and keeping happen under one lock. Until the borrowed blocks are marked as in
        // use, any allocation could take them and overwrite the entries.
        std::lock_guard<std::mutex> guard(mLock);
        CaptureStorage storage;
        if (!collectLocked(heap, mask, storage, data)) {
            // Out of room for the entries: grow the heap once and start again.
            grow(kMinimumRegion);
            // Both are reset because the failed attempt left entries in free blocks and partial
            // totals, which would otherwise be counted twice.
            storage = CaptureStorage();
            data = CaptureData();
            // If this fails too, the entries gathered so far are kept and the capture still goes
            // ahead with them.
            if (!collectLocked(heap, mask, storage, data))
                report("Unable to find the memory to collect results into\n");
        }
        keepCaptureBlocksLocked(storage, data);
    }
    // From the process allocator, which may be this one: outside the lock.
    MemoryCaptureImpl* capture = new (CAllocator::theAllocator()) MemoryCaptureImpl(this, data);
    // The capture object did not come into being, so the borrowed blocks have to be given back
    // here.
    if (!capture) {
        releaseCapture(data);
        return kFailure;
    }
    *out = capture;
    return kSuccess;
}

// Fills the capture without allocating; false when the entries found no room.
bool InstrumentedAllocatorImpl::collectLocked(bool heap, uint32_t mask, CaptureStorage& storage, CaptureData& data)
{
    Information* last = nullptr;
    // Room for one more entry, borrowing the next largest free block when needed.
    auto nextSlot = [&]() -> void* {
        for (;;) {
            // Entries stay within the user space, so the block's free list links and its trailer
            // remain intact while it is still listed as free.
            if (storage.current && storage.used + sizeof(Information) <= sizeOfBlock(storage.current) - kOverhead) {
                void* slot = reinterpret_cast<uint8_t*>(storage.current + 1) + storage.used;
                storage.used += sizeof(Information);
                return slot;
            }
            // Goes from the largest block towards smaller ones. As the list is sorted, the first
            // block too small for one entry means that the remaining ones are too small as well.
            Block* next = storage.current ? storage.current->prevFree : mFreeList.prevFree;
            if (next == &mFreeList || sizeOfBlock(next) - kOverhead < sizeof(Information))
                return nullptr;
            storage.current = next;
            storage.used = 0;
            ++storage.borrowed;
        }
    };
    auto append = [&](Information* entry) {
        if (last)
            last->next = entry;
        else
            data.first = entry;
        last = entry;
    };

    if (!heap) {
        for (Information* site = mTracked; site; site = site->next) {
            if (site->count() == 0)
                continue;
            void* slot = nextSlot();
            if (!slot)
                return false;
            Information* entry = new (slot) Information(*site);
            // The copy still points into the live list of sites; without this the last entry of
            // the capture would lead on into mTracked.
            entry->next = nullptr;
            append(entry);
        }
        return true;
    }

    // A mask of zero selects all five low bits, the finest grouping used here.
    const uint32_t groupMask = mask == 0 ? 0x1F : mask;
    CaptureTotals& totals = data.totals;
    // Walks each region block by block up to its end marker. The blocks this capture borrows are
    // still free at this point and are counted as such, while blocks held by earlier captures
    // count as used.
    for (Region* region = mRegions.next; region != &mRegions; region = region->next) {
        for (Block* block = blockAt(region, kHeaderSize); sizeOfBlock(block) != 0;
             block = blockAt(block, sizeOfBlock(block))) {
            const uint32_t size = sizeOfBlock(block);
            if (isFree(block)) {
                ++totals.freeCount;
                totals.freeBytes += size;
                totals.largestFree = size > totals.largestFree ? size : totals.largestFree;
                continue;
            }
            ++totals.usedCount;
            totals.usedBytes += size;
            totals.requestedBytes += block->requested;
            totals.largestUsed = size > totals.largestUsed ? size : totals.largestUsed;
            Information* group = data.first;
            // Each used block joins the first group that matches it; a new entry is needed only
            // when none does.
            while (group && !group->matches(groupMask, block->name, block->file, block->line, size, block->requested))
                group = group->next;
            if (group) {
                group->merge(block->name, block->file, block->line, size, block->requested);
                continue;
            }
            void* slot = nextSlot();
            if (!slot)
                return false;
            append(new (slot)
                       Information(block->name, block->file, block->line, size, block->requested, block->generation));
        }
    }
    return true;
}

// Turns the borrowed blocks (the largest free blocks) into blocks in use, chained
// for the capture; the unused tail of the last one goes back to the free list.
void InstrumentedAllocatorImpl::keepCaptureBlocksLocked(CaptureStorage& storage, CaptureData& data)
{
    Block** chainEnd = &data.borrowed;
    for (uint32_t i = 0; i < storage.borrowed; ++i) {
        // Unlinking the largest block makes the next largest the last in the list, so the blocks
        // come out in the order in which nextSlot borrowed them.
        Block* block = mFreeList.prevFree;
        unlinkFree(block);
        uint32_t size = sizeOfBlock(block);
        const bool last = i + 1 == storage.borrowed;
        // Only the last block can have a tail worth returning, as the earlier ones were filled
        // until no further entry fitted.
        if (last && size - kOverhead - storage.used >= kCaptureTailSplit) {
            const uint32_t kept = (storage.used + kOverhead + kHeaderSize - 1) & ~(kHeaderSize - 1);
            Block* tail = blockAt(block, kept);
            setSizeWord(tail, size - kept, false);
            size = kept;
            setSizeWord(block, size, false);
            // The kept part must already be marked as in use: releaseBlock() reads the word just
            // before the tail and would otherwise act on stale bytes there.
            releaseBlock(tail);
        } else {
            setSizeWord(block, size, false);
        }
        // Labels the block like an ordinary allocation, so that later captures show it under this
        // name and free() can take it back.
        block->name = kCaptureBlockName;
        block->file = __FILE__;
        block->line = __LINE__;
        block->requested = 0;
        block->generation = mGeneration;
        // Ends the chain here until a further block is linked on. The field is available because a
        // block in use is not in the free list.
        block->nextFree = nullptr;
        ++mUsedCount;
        mUsedBytes += size;
        *chainEnd = block;
        chainEnd = &block->nextFree;
    }
}

void InstrumentedAllocatorImpl::releaseCapture(CaptureData& data)
{
    // The entries live inside these blocks, so data.first is not valid after this. Call without
    // mLock, which free() takes for each block.
    Block* block = data.borrowed;
    data.borrowed = nullptr;
    data.first = nullptr;
    while (block) {
        // Read before the free, which reuses the link for the free list.
        Block* next = block->nextFree;
        free(block + 1);
        block = next;
    }
}

void InstrumentedAllocatorImpl::writeInUseReport()
{
    CaptureData data;
    {
        // Unlike capture(), this does not try to grow the heap; when room runs out it reports the
        // entries it has. The lock is released before sorting and printing, as the entries are
        // then in blocks marked as in use.
        std::lock_guard<std::mutex> guard(mLock);
        CaptureStorage storage;
        if (!collectLocked(true, kGroupByName, storage, data))
            report("Unable to find the memory to collect results into\n");
        keepCaptureBlocksLocked(storage, data);
    }
    sortEntries(data.first, kSortByCount, false);
    for (Information* entry = data.first; entry; entry = entry->next) {
        // Avoids a division by zero in the average.
        const uint32_t count = entry->count() ? entry->count() : 1;
        // Sizes in k are whole units of 1024 bytes rounded down, so 1500 bytes show as 1k. The
        // wasted part is block size minus requested size, which includes header and trailer.
        report("%s(%d), %s, %d entries using %dk space, size %d to %d, average %d, wasted %dk\n",
               shownFile(entry->file()), int(entry->line()), shownName(entry->name()), int(entry->count()),
               int(entry->totalRequestedBytes() / 1024), int(entry->smallestRequest()), int(entry->largestRequest()),
               int(entry->totalRequestedBytes() / count),
               int((entry->totalBlockBytes() - entry->totalRequestedBytes()) / 1024));
    }
    const CaptureTotals& totals = data.totals;
    report("Allocated: %d entries using %dk for %dk space, largest %dk\n", int(totals.usedCount),
           int(totals.usedBytes / 1024), int(totals.requestedBytes / 1024), int(totals.largestUsed / 1024));
    report("Free: %d entries for %dk space, largest %dk\n", int(totals.freeCount), int(totals.freeBytes / 1024),
           int(totals.largestFree / 1024));
    releaseCapture(data);
}

void InstrumentedAllocatorImpl::reportInUseAtExit()
{
    // The handler is registered only while no allocator is set; a call for another allocator just
    // replaces the one reported on.
    if (!sReportedAtExit)
        atexit(&writeReportAtExit);
    sReportedAtExit = this;
}

// --- Statistics --------------------------------------------------------------------

Result InstrumentedAllocatorImpl::updateStatistics(uint32_t frames, float)
{
    // Created once with a pointer to mStatisticText, so the later updates only need to refill that
    // string.
    if (!mStatistic)
        mStatistic = make<StatisticImpl>("Memory", gAllocatorCategory.id(), 0, &mStatisticText);
    uint64_t used;
    uint64_t held;
    uint64_t allocations;
    {
        // Only the figures are taken under the lock. The string work that follows may allocate,
        // possibly from this very allocator, and would then wait for its own lock.
        std::lock_guard<std::mutex> guard(mLock);
        used = mUsedBytes;
        held = mFreeBytesHeld;
        allocations = mAllocationsSinceUpdate;
        mAllocationsSinceUpdate = 0;
    }
    mStatisticText = String();
    // For 3145728 used bytes and 120 allocations over 60 frames this shows 3.00 allocated and 2.00
    // per frame. A frame count of zero is treated as one.
    mStatisticText.printf("Allocated:%-5.2f Free:%-5.2f, allocations %-5.2f/f\n", double(used) / (1 << 20),
                          double(held) / (1 << 20), double(allocations) / (frames ? frames : 1));
    return kSuccess;
}

Result InstrumentedAllocatorImpl::getStatistics(UnknownCollector* collector)
{
    // Before the first updateStatistics() the statistic is null, and collectStatistic() then adds
    // nothing.
    return collectStatistic(collector, mStatistic.get());
}

} // namespace ZUtils
