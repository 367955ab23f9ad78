// ZUtils::HostAllocator and ZUtils::BSDAllocator: regions of virtual memory from the
// operating system, and the page-and-chunk allocator built on them.
//
// What is where:
//   helpers              size arithmetic, leak-checker root regions
//   HostAllocator        reserving the address range, slots of regions, allocate, free, size
//   BSDAllocator         directory entry kinds, chunk records, errors, directory lookup
//     The interface      allocate, free, sizeOf, statistics, owns, sub-allocator
//     Chunks             small blocks from bitmapped pages by power-of-two size
//     Pages              runs of whole pages: best fit, mapping, release, free-run records
#include "zutils/PageAllocator.h"

#include <string.h>
#include <sys/mman.h>

#include <sanitizer/asan_interface.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "AllocatorCategory.h"
#include "zutils/LogSite.h"

namespace ZUtils {

namespace {

constexpr Result kOutOfMemory = resultCode(0x80000002);

constexpr uint64_t ceilDiv(uint64_t a, uint64_t b)
{
    // Rounds up: ceilDiv(5, 4) is (5 + 3) / 4 = 2, and 0 stays 0. The sum is taken in 64 bits, so
    // 32-bit sizes cannot wrap it.
    return (a + b - 1) / b;
}
constexpr uint64_t roundUp(uint64_t a, uint64_t b)
{
    return ceilDiv(a, b) * b;
}

uint32_t saturate32(uint64_t value)
{
    return value > UINT32_MAX ? UINT32_MAX : uint32_t(value);
}

// The leak checker does not see memory mapped here: tell it to scan our regions
// for pointers into its own heap.
void registerRootRegion([[maybe_unused]] void* p, [[maybe_unused]] size_t size)
{
#if defined(__SANITIZE_ADDRESS__)
    __lsan_register_root_region(p, size);
#endif
}

void unregisterRootRegion([[maybe_unused]] void* p, [[maybe_unused]] size_t size)
{
#if defined(__SANITIZE_ADDRESS__)
    // The checker needs the same address and size that were registered, which is why callers
    // derive the length from the slot table.
    __lsan_unregister_root_region(p, size);
#endif
}

} // namespace

// ---------------------------------------------------------------------------
// HostAllocator

namespace {
// In slots_, 0 marks a free granule, a region's first granule holds its length, and the rest hold
// this value. A region of three granules reads 3, kFollowing, kFollowing.
constexpr uint32_t kFollowing = UINT32_MAX;
constexpr size_t kNoSlot = SIZE_MAX;
} // namespace

// Nothing is reserved yet; the first allocate call does that, so an unused allocator holds no
// address range.
HostAllocator::HostAllocator(uint64_t reservation) : granularity_(kGranularity), wantedReservation_(reservation) {}

HostAllocator::~HostAllocator()
{
    if (!base_)
        return;
    for (size_t slot = 0; slot < slots_.size(); ++slot) {
        uint32_t length = slots_[slot];
        if (length != 0 && length != kFollowing) {
            uint8_t* region = base_ + slot * uint64_t(granularity_);
            unregisterRootRegion(region, length * uint64_t(granularity_));
            // The sanitizer's poison belongs to addresses, not to a mapping. Marks left by a user
            // of the region must go before the range can be mapped for something else.
            ASAN_UNPOISON_MEMORY_REGION(region, length * uint64_t(granularity_));
        }
    }
    munmap(base_, slots_.size() * uint64_t(granularity_));
}

bool HostAllocator::reserveLocked()
{
    // Reserved address space costs no memory; regions are committed inside it.
    for (uint64_t granules = wantedReservation_ / granularity_; granules > 0; granules /= 2) {
        // Each refusal halves the wish: 1024 granules, then 512, and so on down to 1. The size of
        // slots_ then records how much was really obtained.
        void* p = mmap(nullptr, granules * granularity_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (p != MAP_FAILED) {
            base_ = static_cast<uint8_t*>(p);
            slots_.assign(granules, 0);
            return true;
        }
    }
    return false;
}

size_t HostAllocator::slotOf(void* p) const
{
    uint8_t* byte = static_cast<uint8_t*>(p);
    // Null is turned away here too, as it lies below any base.
    if (!base_ || byte < base_)
        return kNoSlot;
    uint64_t offset = uint64_t(byte - base_);
    // Only the exact start of a region in use yields a slot; an address inside a region, or in a
    // free granule, gives kNoSlot. The caller holds the mutex.
    if (offset % granularity_ != 0 || offset / granularity_ >= slots_.size())
        return kNoSlot;
    size_t slot = size_t(offset / granularity_);
    uint32_t length = slots_[slot];
    return length == 0 || length == kFollowing ? kNoSlot : slot;
}

void* HostAllocator::allocate(uint32_t size)
{
    if (size == 0)
        return nullptr;
    uint64_t granules = ceilDiv(size, granularity_);
    uint64_t bytes = granules * granularity_;
    if (bytes > UINT32_MAX) // its size would not fit sizeOf's answer
        return nullptr;

    std::lock_guard<std::mutex> lock(mutex_);
    if (!base_ && !reserveLocked())
        return nullptr;

    // First fit over the granules of the reserved range.
    size_t start = kNoSlot;
    // With slots 2, kFollowing, 0, 0 and two granules wanted, the walk jumps from 0 to 2, counts
    // slots 2 and 3, and ends with slot 4, so start is 4 - 2 = 2.
    uint64_t run = 0;
    for (size_t slot = 0; slot < slots_.size();) {
        uint32_t length = slots_[slot];
        if (length == 0) {
            ++slot;
            if (++run == granules) {
                start = slot - granules;
                break;
            }
        } else {
            run = 0;
            slot += length == kFollowing ? 1 : length;
        }
    }
    if (start == kNoSlot)
        return nullptr;

    uint8_t* region = base_ + start * uint64_t(granularity_);
    // MAP_FIXED replaces the inaccessible reservation in place. The slots are marked only after
    // this succeeds, so a refused commit leaves the granules free in the table.
    void* committed = mmap(region, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
    if (committed == MAP_FAILED)
        return nullptr;
    slots_[start] = uint32_t(granules);
    for (uint64_t i = 1; i < granules; ++i)
        slots_[start + i] = kFollowing;
    ASAN_UNPOISON_MEMORY_REGION(region, bytes);
    registerRootRegion(region, bytes);
    return region;
}

void HostAllocator::free(void* p)
{
    std::lock_guard<std::mutex> lock(mutex_);
    size_t slot = slotOf(p);
    if (slot == kNoSlot)
        return;
    uint32_t granules = slots_[slot];
    uint64_t bytes = granules * uint64_t(granularity_);
    unregisterRootRegion(p, bytes);
    ASAN_UNPOISON_MEMORY_REGION(p, bytes);
    // Mapping inaccessible memory over the region returns its pages to the system
    // and keeps the address range reserved.
    mmap(p, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED | MAP_NORESERVE, -1, 0);
    // Cleared under the same lock as the remapping, so no other thread can be given these granules
    // while their old mapping is being replaced.
    for (uint32_t i = 0; i < granules; ++i)
        slots_[slot + i] = 0;
}

uint32_t HostAllocator::sizeOf(void* p)
{
    std::lock_guard<std::mutex> lock(mutex_);
    size_t slot = slotOf(p);
    // Answers in whole granules, so the result can be larger than the size asked for.
    return slot == kNoSlot ? 0 : uint32_t(slots_[slot] * uint64_t(granularity_));
}

// ---------------------------------------------------------------------------
// BSDAllocator

namespace {
// Directory entries other than these point at the chunk record of a chunked page; 0
// stands for a page the allocator does not manage.
constexpr uintptr_t kFreePage = 1;
// A run of three pages reads 2, 3, 3; its length is not stored but found by counting the entries
// that follow the first. Record addresses are above 3, so `entry > kRunFollowing` is the test for
// a chunked page.
constexpr uintptr_t kRunFirst = 2;
constexpr uintptr_t kRunFollowing = 3;
constexpr uint64_t kEntryBytes = sizeof(uintptr_t);
// Bounds the retries of mapping pages when a region turns out too small for the
// directory that would cover it.
constexpr int kMapAttempts = 4;
} // namespace

// The record of a chunked page, followed by its free bitmap (bit set = chunk free).
struct BSDAllocator::ChunkRecord {
    // Null while the page is full, since a full page is in no bucket.
    ChunkRecord* next; // next record of the same chunk size with a free chunk
    uint8_t* page;
    uint16_t size;
    uint16_t shift;
    uint16_t freeCount;
    // Chunks that can be handed out, without the reserved ones; the page is empty when freeCount
    // reaches this number.
    uint16_t total;

    uint32_t* bitmap() { return reinterpret_cast<uint32_t*>(this + 1); }
    // Chunks at the page start occupied by a record kept inside the page.
    uint32_t reserved() const { return (kPageSize >> shift) - total; }
    // The record with its bitmap, one bit per chunk in 32-bit words. With 8-byte pointers the
    // record is 24 bytes, so 100 chunks need 4 words and 24 + 16 = 40 bytes.
    static uint32_t bytesFor(uint32_t chunks)
    {
        return uint32_t(roundUp(sizeof(ChunkRecord) + 4 * ceilDiv(chunks, 32), alignof(ChunkRecord)));
    }
};

BSDAllocator::BSDAllocator() = default;

BSDAllocator::~BSDAllocator()
{
    // Drops the reference taken in setSubAllocator; the mapped regions are not handed back one by
    // one.
    if (sub_)
        sub_->release();
}

void BSDAllocator::fail(Result code, const char* text)
{
    // Keeps the first error of an operation; later ones are dropped until takePending clears the
    // slot. Nothing is raised here because the mutex is held.
    if (pending_.code == 0)
        pending_ = {code, text};
}

BSDAllocator::PendingError BSDAllocator::takePending()
{
    PendingError error = pending_;
    pending_ = {0, nullptr};
    return error;
}

void BSDAllocator::raise(PendingError error)
{
    // A failure while the error is being logged (the log allocates) is not raised
    // again: that would recurse without end when memory is exhausted.
    static thread_local bool raising = false;
    // The flag is per thread, so one thread's logging does not silence errors raised by another.
    if (raising)
        return;
    raising = true;
    raiseError(error.code, error.text, gAllocatorCategory.id());
    raising = false;
}

uintptr_t* BSDAllocator::entryOf(const void* p) const
{
    uintptr_t page = reinterpret_cast<uintptr_t>(p) >> kPageShift;
    // The subtraction is done only once page is known not to lie below firstPage_, as it would
    // wrap otherwise. Pages inside the range that belong to no region have an entry too, and it
    // reads 0.
    if (!directory_ || page < firstPage_ || page - firstPage_ > lastIndex_)
        return nullptr;
    return &directory_[page - firstPage_];
}

// --- The interface

void* BSDAllocator::allocate(uint32_t size)
{
    void* p;
    PendingError error;
    {
        // The error is taken out under the lock but raised after it is released: logging
        // allocates, and could come back into this allocator and wait for the same mutex.
        std::lock_guard<CompactMutex> guard(mutex_);
        p = allocateLocked(size);
        error = takePending();
    }
    if (error.code != 0)
        raise(error);
    return p;
}

void* BSDAllocator::allocateTraced(uint32_t size, const char*, const char*, uint32_t)
{
    return allocate(size);
}

void BSDAllocator::free(void* p)
{
    if (!p)
        return;
    PendingError error;
    {
        std::lock_guard<CompactMutex> guard(mutex_);
        // Chunks, the common case, are released in line; releaseLocked, which the
        // allocator's own records also go through, takes pages and junk.
        uintptr_t* entry = entryOf(p);
        if (entry && *entry > kRunFollowing)
            releaseChunk(reinterpret_cast<ChunkRecord*>(*entry), static_cast<uint8_t*>(p));
        else
            releaseLocked(p);
        error = takePending();
    }
    if (error.code != 0)
        raise(error);
}

uint32_t BSDAllocator::sizeOf(void* p)
{
    if (!p)
        return 0;
    uint64_t size = 0;
    PendingError error;
    {
        std::lock_guard<CompactMutex> guard(mutex_);
        uintptr_t* entry = entryOf(p);
        if (!entry) {
            fail(kInvalidData, "junk pointer, too high to make sense");
        } else if (*entry > kRunFollowing) {
            // The whole chunk size, not the size asked for; any address within the page gives the
            // same answer.
            size = reinterpret_cast<ChunkRecord*>(*entry)->size;
        } else if (*entry == kRunFirst || *entry == kRunFollowing) {
            // Counts from the page that holds p, so the third page of a four-page run gives two
            // pages. A free or unmanaged page leaves the size at 0 and raises nothing.
            uint64_t pages = 1;
            uint64_t index = uint64_t(entry - directory_);
            while (index + pages <= lastIndex_ && directory_[index + pages] == kRunFollowing)
                ++pages;
            size = pages << kPageShift;
        }
        error = takePending();
    }
    if (error.code != 0)
        raise(error);
    return saturate32(size);
}

uint32_t BSDAllocator::allocatedBytes()
{
    // Counted in whole pages: a chunked page counts in full however few of its chunks are in use,
    // and so do the directory's pages. Mapped bytes are the sum of allocated and free bytes.
    std::lock_guard<CompactMutex> guard(mutex_);
    return saturate32(bytesAllocated_);
}

uint32_t BSDAllocator::freeBytes()
{
    std::lock_guard<CompactMutex> guard(mutex_);
    return saturate32(bytesFree_);
}

uint64_t BSDAllocator::mappedBytes()
{
    std::lock_guard<CompactMutex> guard(mutex_);
    return bytesMapped_;
}

size_t BSDAllocator::freeRunCount()
{
    std::lock_guard<CompactMutex> guard(mutex_);
    size_t count = 0;
    for (FreeRun* run = freeRuns_; run; run = run->next)
        ++count;
    return count;
}

bool BSDAllocator::owns(void* p)
{
    if (!p)
        return false;
    std::lock_guard<CompactMutex> guard(mutex_);
    uintptr_t* entry = entryOf(p);
    if (!entry)
        return false;
    if (*entry > kRunFollowing) {
        ChunkRecord* record = reinterpret_cast<ChunkRecord*>(*entry);
        uint32_t offset = uint32_t(static_cast<uint8_t*>(p) - record->page);
        uint32_t index = offset >> record->shift;
        // The record's own chunks have clear bits just like chunks in use, so they must be refused
        // before the bitmap is read.
        if ((offset & (record->size - 1u)) != 0 || index < record->reserved())
            return false;
        // A clear bit means in use, so a chunk already freed is not owned.
        return (record->bitmap()[index >> 5] & (1u << (index & 31))) == 0;
    }
    // For page runs only the address that allocate returned counts, not later pages or addresses
    // inside the first.
    return *entry == kRunFirst && (reinterpret_cast<uintptr_t>(p) & (kPageSize - 1)) == 0;
}

Result BSDAllocator::setSubAllocator(SubAllocator* sub)
{
    std::lock_guard<CompactMutex> guard(mutex_);
    // Can be set once only; a second call fails and leaves the first sub-allocator in place.
    if (!sub || sub_)
        return kFailure;
    sub->addRef();
    sub_ = sub;
    return kSuccess;
}

void* BSDAllocator::allocateLocked(uint64_t size)
{
    // The size is 64 bits wide so that rounding up cannot wrap: 0xFFFFFFFF becomes 4 GiB here, not
    // 0.
    if (size > kMaxChunkSize)
        return allocatePages(roundUp(size, kPageSize));
    return allocateChunk(uint32_t(size));
}

void BSDAllocator::releaseLocked(void* p)
{
    // The caller holds the mutex. Errors stay pending for the public method that took the lock to
    // raise.
    uintptr_t* entry = entryOf(p);
    if (!entry) {
        fail(kInvalidData, "junk pointer, too high to make sense");
        return;
    }
    if (*entry > kRunFollowing)
        releaseChunk(reinterpret_cast<ChunkRecord*>(*entry), static_cast<uint8_t*>(p));
    else
        releasePages(static_cast<uint8_t*>(p));
}

// --- Chunks

void* BSDAllocator::allocateChunk(uint32_t size)
{
    // A request for 0 bytes gets a smallest chunk as well. Without the minimum, size 1 would ask
    // for the leading zeros of 0, which is undefined.
    if (size < (1u << kMinChunkShift))
        size = 1u << kMinChunkShift;
    // For 100 bytes, 99 has 25 leading zeros, so the shift is 7 and the chunk 128 bytes. Taking 1
    // off first keeps an exact 128 at shift 7 too.
    uint32_t shift = 32 - uint32_t(__builtin_clz(size - 1)); // ceil(log2(size))
    if (!buckets_[shift] && !makeChunkedPage(shift))
        return nullptr;

    // Read after makeChunkedPage, which puts its new record at the head.
    ChunkRecord* record = buckets_[shift];
    uint32_t* bitmap = record->bitmap();
    uint32_t word = 0;
    // Needs no bound: a record stays in its bucket only while it has a free chunk, so some word is
    // not 0.
    while (bitmap[word] == 0)
        ++word;
    uint32_t bit = uint32_t(__builtin_ctz(bitmap[word]));
    bitmap[word] &= ~(1u << bit);
    // A page that has just become full leaves the bucket. It is the head, so no search is needed;
    // releaseChunk puts it back when a chunk is freed.
    if (--record->freeCount == 0) {
        buckets_[shift] = record->next;
        record->next = nullptr;
    }
    // Word 1, bit 2 and shift 6 give chunk 34 at offset 34 * 64 = 2176.
    uint8_t* chunk = record->page + ((word * 32 + bit) << shift);
    ASAN_UNPOISON_MEMORY_REGION(chunk, record->size);
    return chunk;
}

bool BSDAllocator::makeChunkedPage(uint32_t shift)
{
    uint8_t* page = allocatePages(kPageSize);
    if (!page)
        return false;

    uint32_t chunkSize = 1u << shift;
    uint32_t count = kPageSize >> shift;
    uint32_t recordBytes = ChunkRecord::bytesFor(count);
    uint32_t reserved = 0;
    ChunkRecord* record;
    // If the record takes 40 bytes, 128-byte chunks keep it elsewhere (80 < 128), while 64-byte
    // chunks keep it in the page and give up ceil(40 / 64) = 1 chunk. A separate record rounds up
    // to a smaller power of two than this page's chunks, which lets the nested allocation end.
    if (2 * recordBytes < chunkSize) {
        // Large chunks: a separate record, so that no chunk is lost to bookkeeping.
        record = static_cast<ChunkRecord*>(allocateChunk(recordBytes));
        if (!record) {
            releasePages(page);
            return false;
        }
    } else {
        record = reinterpret_cast<ChunkRecord*>(page);
        reserved = uint32_t(ceilDiv(recordBytes, chunkSize));
    }

    record->next = nullptr;
    record->page = page;
    record->size = uint16_t(chunkSize);
    record->shift = uint16_t(shift);
    record->total = uint16_t(count - reserved);
    record->freeCount = record->total;
    uint32_t* bitmap = record->bitmap();
    for (uint32_t word = 0; word < ceilDiv(count, 32); ++word) {
        // 100 chunks fill three words and leave 4 bits, so the last word is 15. The full word is a
        // case of its own because shifting by 32 is undefined.
        uint32_t bits = count - word * 32;
        bitmap[word] = bits >= 32 ? UINT32_MAX : (1u << bits) - 1;
    }
    // These bits stay clear for the life of the page, so the search in allocateChunk never hands
    // out the record's own memory.
    for (uint32_t index = 0; index < reserved; ++index)
        bitmap[index >> 5] &= ~(1u << (index & 31));

    *entryOf(page) = reinterpret_cast<uintptr_t>(record);
    // The head is read only now: the allocations above can take or release chunks for run records
    // and so change the buckets.
    record->next = buckets_[shift];
    buckets_[shift] = record;
    // Leaves a record at the page start readable; with a separate record, reserved is 0 and the
    // whole page is poisoned. allocateChunk lifts the poison chunk by chunk.
    ASAN_POISON_MEMORY_REGION(page + reserved * chunkSize, kPageSize - reserved * chunkSize);
    return true;
}

void BSDAllocator::releaseChunk(ChunkRecord* record, uint8_t* p)
{
    uint32_t offset = uint32_t(p - record->page);
    uint32_t index = offset >> record->shift;
    // With 64-byte chunks, offset 200 is refused because 200 & 63 is 8, while offset 192 is chunk
    // 3. Chunks that hold the record are refused as well.
    if ((offset & (record->size - 1u)) != 0 || index < record->reserved()) {
        fail(kInvalidData, "modified (chunk-) pointer");
        return;
    }
    uint32_t& word = record->bitmap()[index >> 5];
    uint32_t mask = 1u << (index & 31);
    if (word & mask) {
        fail(kInvalidData, "chunk is already free");
        return;
    }
    word |= mask;
    ASAN_POISON_MEMORY_REGION(p, record->size);

    if (++record->freeCount == 1) {
        // The page was full: back into its bucket, behind the head in address order.
        ChunkRecord*& head = buckets_[record->shift];
        if (!head) {
            record->next = nullptr;
            head = record;
        } else {
            // With a head at page 9 followed by 12, page 5 is put between them: the head keeps
            // serving allocations and only the records behind it are ordered.
            ChunkRecord* at = head;
            while (at->next && at->next->page < record->page)
                at = at->next;
            record->next = at->next;
            at->next = record;
        }
    }
    // The record must not be used after this call. With one chunk per page, the step above has
    // just put the record in its bucket, where releaseChunkedPage expects to find it.
    if (record->freeCount == record->total)
        releaseChunkedPage(record);
}

void BSDAllocator::releaseChunkedPage(ChunkRecord* record)
{
    // The page is empty: it becomes a plain page again and is released.
    unlinkChunkRecord(record);
    // Copied out first, because a separate record is released before the page. The record left its
    // bucket even earlier, so that a chunk needed during the release cannot be taken from this
    // page.
    uint8_t* page = record->page;
    *entryOf(page) = kRunFirst;
    // A record inside the page goes with it; a separate one is itself a chunk and may in turn
    // empty its own page.
    if (reinterpret_cast<uint8_t*>(record) != page)
        releaseLocked(record);
    releasePages(page);
}

void BSDAllocator::unlinkChunkRecord(ChunkRecord* record)
{
    // Walking the links rather than the records lets the head be removed like any other.
    for (ChunkRecord** link = &buckets_[record->shift]; *link; link = &(*link)->next) {
        if (*link == record) {
            *link = record->next;
            record->next = nullptr;
            return;
        }
    }
}

// --- Pages

void BSDAllocator::markRun(uint8_t* first, uint64_t pages)
{
    // The run must lie wholly within the directory's range, as only its first page is looked up.
    uintptr_t* entry = entryOf(first);
    entry[0] = kRunFirst;
    for (uint64_t i = 1; i < pages; ++i)
        entry[i] = kRunFollowing;
}

uint8_t* BSDAllocator::allocatePages(uint64_t size)
{
    uint64_t pages = size >> kPageShift;
    FreeRun* best = nullptr;
    uint64_t bestSize = 0;
    // Takes an exact fit at once, otherwise the smallest run that is larger: of 8, 3 and 5 free
    // pages, a request for 4 takes the 5. Between equal sizes the lower address wins, because the
    // list is in address order.
    for (FreeRun* run = freeRuns_; run; run = run->next) {
        uint64_t runSize = uint64_t(run->end - run->start);
        if (runSize == size) {
            best = run;
            bestSize = runSize;
            break;
        }
        if (runSize > size && (!best || runSize < bestSize)) {
            best = run;
            bestSize = runSize;
        }
    }

    uint8_t* p;
    if (best && bestSize == size) {
        p = best->start;
        if (best->prev)
            best->prev->next = best->next;
        else
            freeRuns_ = best->next;
        if (best->next)
            best->next->prev = best->prev;
        bytesFree_ -= size;
        markRun(p, pages);
        bytesAllocated_ += size;
        ASAN_UNPOISON_MEMORY_REGION(p, size);
        // Comes last, since dropping a record can free a chunk and with it a page. The list,
        // directory and counters must be consistent by then.
        dropRunRecord(best);
        return p;
    }
    if (best) {
        p = best->start;
        // The rest keeps its record and its place in the list: taking 2 pages from pages 10 to 14
        // leaves 12 to 14.
        best->start += size;
        bytesFree_ -= size;
    } else {
        p = mapPages(pages);
        if (!p)
            return nullptr;
    }
    // Looks the entry up only now, as mapPages may have moved the directory.
    markRun(p, pages);
    bytesAllocated_ += size;
    ASAN_UNPOISON_MEMORY_REGION(p, size);
    return p;
}

uint8_t* BSDAllocator::mapPages(uint64_t pages)
{
    if (!sub_) {
        fail(kOutOfMemory, "Failed to map new pages: Out of Memory");
        return nullptr;
    }
    uint64_t mappedPages = bytesMapped_ >> kPageShift;
    uint64_t directoryPagesNeeded = ceilDiv(kEntryBytes * (mappedPages + pages), kPageSize);
    uint64_t capacityPages = capacity_ * kEntryBytes / kPageSize;
    // Asks for directory pages as well if the present directory looks too small. This is an
    // estimate from page counts; address gaps between regions also need entries, which the loop
    // below finds out.
    uint64_t request = pages + (capacityPages < directoryPagesNeeded ? directoryPagesNeeded : 0);

    for (int attempt = 0; attempt < kMapAttempts; ++attempt) {
        uint8_t* region = nullptr;
        // The sub-allocator takes 32-bit sizes, so a larger request is treated as out of memory
        // instead of being cut short.
        if ((request << kPageShift) <= UINT32_MAX)
            region = static_cast<uint8_t*>(sub_->allocate(uint32_t(request << kPageShift)));
        if (!region) {
            fail(kOutOfMemory, "Failed to map new pages: Out of Memory");
            return nullptr;
        }
        if ((reinterpret_cast<uintptr_t>(region) & (kPageSize - 1)) != 0) {
            sub_->free(region);
            fail(kInvalidData, "Allocation is not page aligned");
            return nullptr;
        }
        // The sub-allocator may return more than was asked for; the extra pages are put to use as
        // well.
        uint64_t regionPages = uint64_t(sub_->sizeOf(region)) >> kPageShift;
        if (regionPages < request)
            regionPages = request;
        uintptr_t regionFirst = reinterpret_cast<uintptr_t>(region) >> kPageShift;

        // The directory range covering the managed pages and the new region.
        uintptr_t first = firstPage_;
        uint64_t last = lastIndex_;
        uint64_t shift = 0;
        if (!directory_) {
            first = regionFirst;
            last = regionPages - 1;
        } else if (regionFirst < firstPage_) {
            // `last` counts from the new first page. With pages 100 to 109 managed and a region at
            // page 80, old entries move up by 20 and last becomes 9 + 20 = 29.
            shift = firstPage_ - regionFirst;
            first = regionFirst;
            last = lastIndex_ + shift;
        } else if (regionFirst + regionPages - 1 - firstPage_ > last) {
            // With firstPage_ 100, a region of 5 pages at page 120 gives last 24. The entries for
            // the gap stay 0, so those pages remain unmanaged.
            last = regionFirst + regionPages - 1 - firstPage_;
        }

        if (directory_ && capacity_ > last) {
            if (shift != 0) {
                // The old and new places overlap, hence memmove. The front is then cleared so that
                // stale entries do not describe the new region or the gap behind it.
                memmove(directory_ + shift, directory_, (lastIndex_ + 1) * kEntryBytes);
                memset(directory_, 0, shift * kEntryBytes);
                firstPage_ = first;
            }
            // Entries past the old end are still 0 from the time the directory was cleared, so
            // growing upwards needs no clearing.
            lastIndex_ = last;
            return adoptRegion(region, regionPages, pages, nullptr);
        }

        uint64_t directoryPages = ceilDiv((last + 1) * kEntryBytes, kPageSize);
        if (regionPages >= pages + directoryPages) {
            // The new directory goes to the start of the region.
            uintptr_t* newDirectory = reinterpret_cast<uintptr_t*>(region);
            memset(newDirectory, 0, directoryPages * kPageSize);
            uint8_t* oldDirectory = reinterpret_cast<uint8_t*>(directory_);
            if (directory_)
                memcpy(newDirectory + shift, directory_, (lastIndex_ + 1) * kEntryBytes);
            directory_ = newDirectory;
            capacity_ = directoryPages * kPageSize / kEntryBytes;
            firstPage_ = first;
            lastIndex_ = last;
            // Must follow the assignments above, because markRun finds entries through directory_
            // and firstPage_. The directory thus appears in itself as an ordinary run, which lets
            // releasePages free it once it is replaced.
            markRun(region, directoryPages);
            // Only the directory's share is counted here; adoptRegion adds the other pages to
            // bytesMapped_.
            bytesAllocated_ += directoryPages << kPageShift;
            bytesMapped_ += directoryPages << kPageShift;
            return adoptRegion(region + (directoryPages << kPageShift), regionPages - directoryPages, pages,
                               oldDirectory);
        }
        // Too small to hold the directory as well: ask for room for both.
        sub_->free(region);
        // The next region may lie elsewhere and need a wider directory still, so even this size
        // can fall short.
        request = pages + directoryPages;
    }
    fail(kOutOfMemory, "Failed to map new pages: Out of Memory");
    return nullptr;
}

uint8_t* BSDAllocator::adoptRegion(uint8_t* base, uint64_t pages, uint64_t wanted, uint8_t* oldDirectory)
{
    bytesMapped_ += pages << kPageShift;
    if (pages > wanted) {
        // The surplus joins the free runs.
        uint8_t* surplus = base + (wanted << kPageShift);
        // The surplus is marked and counted as allocated first, because releasePages accepts only
        // a run in use and subtracts its length. The wanted pages are left for allocatePages to
        // mark.
        markRun(surplus, pages - wanted);
        bytesAllocated_ += (pages - wanted) << kPageShift;
        releasePages(surplus);
    }
    // The new directory is already in force, so the old one can be released like any other run,
    // and its pages become usable.
    if (oldDirectory)
        releasePages(oldDirectory);
    return base;
}

void BSDAllocator::releasePages(uint8_t* p)
{
    uintptr_t* entry = entryOf(p);
    // All three checks come before any change, so a refused pointer leaves the state as it was.
    // The entry must exist: releaseLocked checks for that, and the other callers pass pages they
    // manage.
    if (*entry == kFreePage) {
        fail(kInvalidData, "page is already free");
        return;
    }
    if (*entry != kRunFirst) {
        fail(kInvalidData, "pointer to wrong page");
        return;
    }
    if ((reinterpret_cast<uintptr_t>(p) & (kPageSize - 1)) != 0) {
        fail(kInvalidData, "modified (page-) pointer");
        return;
    }

    // Have a record ready before anything changes: getting one may allocate.
    if (!spareRun_ && freeRuns_) {
        // Skipped while no run is free: the run being released then goes into temporaryRun_, and
        // the chunk that replaces it can be cut from that very run.
        FreeRun* record = static_cast<FreeRun*>(allocateChunk(sizeof(FreeRun)));
        // The allocation may itself have released pages and left a spare behind; the additional
        // record is then given back.
        if (!spareRun_)
            spareRun_ = record;
        else if (record)
            releaseLocked(record);
    }

    // Looked up again, because the allocation above may have mapped a region and moved the
    // directory.
    entry = entryOf(p);
    uint64_t index = uint64_t(entry - directory_);
    uint64_t pages = 1;
    directory_[index] = kFreePage;
    // The run ends at the first entry that is not kRunFollowing, or at the end of the directory.
    // For entries 2, 3, 3, 2 three pages are freed.
    while (index + pages <= lastIndex_ && directory_[index + pages] == kRunFollowing)
        directory_[index + pages++] = kFreePage;
    uint64_t length = pages << kPageShift;
    bytesAllocated_ -= length;
    bytesFree_ += length;
    ASAN_POISON_MEMORY_REGION(p, length);
    mergeFreeRun(p, p + length);
    replaceTemporaryRun();
}

BSDAllocator::FreeRun* BSDAllocator::takeRunRecord()
{
    // The spare goes first, then the built-in temporary record; null means both are taken.
    if (spareRun_) {
        FreeRun* record = spareRun_;
        spareRun_ = nullptr;
        return record;
    }
    if (!temporaryInUse_) {
        temporaryInUse_ = true;
        return &temporaryRun_;
    }
    return nullptr;
}

void BSDAllocator::dropRunRecord(FreeRun* record)
{
    // The temporary record is a member and must never reach releaseLocked. One other record is
    // kept as the spare, so the next release need not allocate.
    if (record == &temporaryRun_)
        temporaryInUse_ = false;
    else if (!spareRun_)
        spareRun_ = record;
    else
        releaseLocked(record);
}

void BSDAllocator::mergeFreeRun(uint8_t* start, uint8_t* end)
{
    FreeRun* last = nullptr;
    FreeRun* run = freeRuns_;
    // The list is in address order with a gap between neighbours. A run that ends exactly at start
    // stops the search, since it can be extended.
    while (run && run->end < start) {
        last = run;
        run = run->next;
    }

    if (run && run->end == start) {
        run->end = end;
        FreeRun* next = run->next;
        // With free runs 10 to 12 and 15 to 20 (ends excluded), freeing 12 to 15 first makes the
        // lower run end at 15, then joins both into 10 to 20 and drops the upper record.
        if (next && next->start == end) {
            run->end = next->end;
            run->next = next->next;
            if (next->next)
                next->next->prev = run;
            // Done once the list is relinked, as dropping a record can release a page and enter
            // this method again.
            dropRunRecord(next);
        }
        return;
    }
    // The run before cannot touch the new one as well: the search passed it because it ends below
    // start.
    if (run && end == run->start) {
        run->start = start;
        return;
    }
    // The run neither ends before the released pages nor starts after them, so pages already
    // listed as free overlap them.
    if (run && end > run->start) {
        fail(kInvalidData, "freelist is destroyed");
        return;
    }

    // A run of its own, before `run` or at the end of the list.
    FreeRun* record = takeRunRecord();
    if (!record)
        return;
    record->start = start;
    record->end = end;
    record->prev = last;
    record->next = run;
    if (last)
        last->next = record;
    else
        freeRuns_ = record;
    if (run)
        run->prev = record;
}

void BSDAllocator::replaceTemporaryRun()
{
    if (!temporaryInUse_)
        return;
    FreeRun* record = static_cast<FreeRun*>(allocateChunk(sizeof(FreeRun)));
    // The temporary run then stays in the list, and the next releasePages tries to replace it
    // again.
    if (!record)
        return;
    // If the temporary run fitted exactly, allocatePages unlinked it and gave its record up, so
    // there is nothing left to copy.
    if (!temporaryInUse_) {
        // Taking the chunk used up the temporary run.
        dropRunRecord(record);
        return;
    }
    *record = temporaryRun_;
    // The copy is made after the allocation, which may have shortened the run. The neighbours, or
    // the list head, still point at the temporary record and must be turned to the new one before
    // it is marked unused.
    if (record->prev)
        record->prev->next = record;
    else
        freeRuns_ = record;
    if (record->next)
        record->next->prev = record;
    temporaryInUse_ = false;
}

} // namespace ZUtils
