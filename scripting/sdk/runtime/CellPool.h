// Storage for value cells, which scripts make and drop for every element, pair and
// temporary: fixed-size blocks on a free list of the thread that runs the script,
// without the process allocator's lock. A cell's class routes its allocation here:
//
//     static void* operator new(size_t size, ZUtils::Allocator*) noexcept { return CellPool::take(size); }
//     static void operator delete(void* block) noexcept { CellPool::give(block); }
//
// An empty list takes a slab of blocks from the process allocator (or the blocks of a
// thread that has ended). Blocks are kept for the next cells, never given back. A block
// may be given on another thread than the one it was taken on: it then joins that
// thread's list. Freed blocks are poisoned for AddressSanitizer.
#pragma once

#include <stddef.h>

namespace ZScripting {

class CellPool {
public:
    static constexpr size_t kBlockSize = 32;
    static constexpr size_t kBlockAlignment = 8;

    // A block of kBlockSize bytes; null when `size` does not fit one or no memory can be
    // had.
    static void* take(size_t size) noexcept;
    // Keeps the block (from take) for the next cell; null is ignored.
    static void give(void* block) noexcept;
    // How many blocks wait on the calling thread's list.
    static size_t freeCount() noexcept;
};

} // namespace ZScripting
