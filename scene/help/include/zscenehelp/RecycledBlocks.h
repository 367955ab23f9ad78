// Storage for hit records, which ray queries make and drop every frame. A record's
// class routes its allocation here (HitRecordBase does it for the hit records):
//
//     static void* operator new(size_t size, ZUtils::Allocator*) noexcept
//     {
//         return ZScene::RecycledBlocks<MyRecord>::take(size);
//     }
//     static void operator delete(void* block) noexcept { ZScene::RecycledBlocks<MyRecord>::give(block); }
//
// A freed block goes onto the front of a free list threaded through the free blocks
// themselves; the next record takes it from there, and only an empty list asks the
// process allocator. Blocks are never given back, so the steady state allocates
// nothing. One list per record class and per library that holds the class's code.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <atomic>

#include <sanitizer/asan_interface.h>

#include "zutils/Allocator.h"

namespace ZScene {

template <class Record>
class RecycledBlocks {
public:
    // Every block holds one Record, 16-byte aligned like the matrices records keep.
    static constexpr size_t kBlockSize = (sizeof(Record) + 15) & ~size_t(15);

    // A block of kBlockSize bytes (null when `size` does not fit one or no memory can
    // be had).
    static void* take(size_t size) noexcept
    {
        if (size > kBlockSize)
            return nullptr;
        Guard guard;
        if (FreeBlock* block = sHead) {
            ASAN_UNPOISON_MEMORY_REGION(block, kBlockSize);
            sHead = block->next;
            --sFree;
            return block;
        }
        return ZUtils::CAllocator::theAllocator()->allocate(uint32_t(kBlockSize));
    }

    // Keeps the block (from take) for the next record; null is ignored.
    static void give(void* storage) noexcept
    {
        if (!storage)
            return;
        Guard guard;
        FreeBlock* block = static_cast<FreeBlock*>(storage);
        block->next = sHead;
        sHead = block;
        ++sFree;
        // A record used after it was released is reported in the sanitizer builds.
        ASAN_POISON_MEMORY_REGION(reinterpret_cast<char*>(block) + sizeof(FreeBlock), kBlockSize - sizeof(FreeBlock));
    }

    // How many blocks wait on the list.
    static size_t freeCount() noexcept
    {
        Guard guard;
        return sFree;
    }

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    static_assert(kBlockSize >= sizeof(FreeBlock));

    // Ray queries run on the main thread; the short lock only keeps the list sound
    // when a record's last reference goes on another thread.
    class Guard {
    public:
        Guard() noexcept
        {
            while (sLock.test_and_set(std::memory_order_acquire)) {}
        }
        ~Guard() { sLock.clear(std::memory_order_release); }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;
    };

    static inline FreeBlock* sHead = nullptr;
    static inline size_t sFree = 0;
    static inline std::atomic_flag sLock = ATOMIC_FLAG_INIT;
};

} // namespace ZScene
