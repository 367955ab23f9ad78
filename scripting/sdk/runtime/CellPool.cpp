#include "CellPool.h"

#include <stdint.h>

#include <mutex>

#include <sanitizer/asan_interface.h>

#include "zutils/Allocator.h"

namespace ZScripting {

namespace {

struct FreeBlock {
    FreeBlock* next;
};
static_assert(CellPool::kBlockSize >= sizeof(FreeBlock) && CellPool::kBlockSize % CellPool::kBlockAlignment == 0);

constexpr size_t kSlabBytes = 64 * 1024;
constexpr size_t kBlocksPerSlab = kSlabBytes / CellPool::kBlockSize;

// The calling thread's list. Plain data, so that reaching it costs no check of a
// constructor or destructor; the thread's ending is handled by ListOwner below.
struct ThreadList {
    FreeBlock* head;
    size_t count;
    bool owned; // a ListOwner hands the list over when the thread ends
    bool ended; // the thread's list was handed over: blocks go to the spare list
};
// In the static thread-local block the loader reserves for libraries opened later (as
// the other thread-local storage of this plug-in): storage made on demand is left
// behind when the plug-in is unloaded, and the leak checker's tracer crashes on it.
thread_local ThreadList tList __attribute__((tls_model("initial-exec"))) = {nullptr, 0, false, false};

// Blocks of threads that have ended, for the next thread that runs out.
std::mutex sSpareLock;
FreeBlock* sSpareHead = nullptr;
size_t sSpareCount = 0;

void poison(FreeBlock* block)
{
    ASAN_POISON_MEMORY_REGION(reinterpret_cast<char*>(block) + sizeof(FreeBlock),
                              CellPool::kBlockSize - sizeof(FreeBlock));
}

// Hands the thread's list to the spare list when the thread ends.
struct ListOwner {
    ~ListOwner()
    {
        std::lock_guard<std::mutex> guard(sSpareLock);
        if (FreeBlock* head = tList.head) {
            FreeBlock* last = head;
            ASAN_UNPOISON_MEMORY_REGION(last, sizeof(FreeBlock));
            while (last->next) {
                last = last->next;
                ASAN_UNPOISON_MEMORY_REGION(last, sizeof(FreeBlock));
            }
            last->next = sSpareHead;
            sSpareHead = head;
            sSpareCount += tList.count;
        }
        tList = {nullptr, 0, true, true};
    }
};

// Makes sure the thread's list is handed over when the thread ends, before the list
// first holds a block.
void ownList()
{
    thread_local ListOwner owner __attribute__((tls_model("initial-exec")));
    (void)owner;
    tList.owned = true;
}

// Fills the empty list of the thread: the spare blocks when there are any, else a new
// slab. False when no memory can be had.
bool refill()
{
    if (!tList.owned)
        ownList();
    {
        std::lock_guard<std::mutex> guard(sSpareLock);
        if (sSpareHead) {
            tList.head = sSpareHead;
            tList.count = sSpareCount;
            sSpareHead = nullptr;
            sSpareCount = 0;
            return true;
        }
    }
    auto* slab = static_cast<char*>(ZUtils::CAllocator::theAllocator()->allocate(uint32_t(kSlabBytes)));
    if (!slab)
        return false;
    FreeBlock* head = nullptr;
    for (size_t i = kBlocksPerSlab; i-- > 0;) {
        auto* block = reinterpret_cast<FreeBlock*>(slab + i * CellPool::kBlockSize);
        block->next = head;
        poison(block);
        head = block;
    }
    tList.head = head;
    tList.count = kBlocksPerSlab;
    return true;
}

} // namespace

void* CellPool::take(size_t size) noexcept
{
    if (size > kBlockSize)
        return nullptr;
    if (!tList.head && !refill())
        return nullptr;
    FreeBlock* block = tList.head;
    ASAN_UNPOISON_MEMORY_REGION(block, kBlockSize);
    tList.head = block->next;
    --tList.count;
    return block;
}

void CellPool::give(void* storage) noexcept
{
    if (!storage)
        return;
    auto* block = static_cast<FreeBlock*>(storage);
    if (tList.ended) {
        // Cells dropped while the thread's own objects go at its end.
        std::lock_guard<std::mutex> guard(sSpareLock);
        block->next = sSpareHead;
        sSpareHead = block;
        ++sSpareCount;
        poison(block);
        return;
    }
    if (!tList.owned)
        ownList();
    block->next = tList.head;
    tList.head = block;
    ++tList.count;
    poison(block);
}

size_t CellPool::freeCount() noexcept
{
    return tList.count;
}

} // namespace ZScripting
