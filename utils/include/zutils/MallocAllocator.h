// The process allocator of sanitizer builds (build option Z_MALLOC_ALLOCATOR).
#pragma once

#include <stdint.h>

#include <atomic>

#include "zutils/Allocator.h"
#include "zutils/Implement.h"

namespace ZUtils {

// Takes every block straight from malloc, so that AddressSanitizer checks the bounds
// of each block and LeakSanitizer sees a block that nothing refers to any more (it
// tracks only blocks of malloc, so a leaked block of the page allocator stays
// unseen). Double frees and foreign pointers are reported by the sanitizer, which
// stops the program.
class MallocAllocator : public Implement<Allocator> {
public:
    MallocAllocator() = default;
    MallocAllocator(const MallocAllocator&) = delete;
    MallocAllocator& operator=(const MallocAllocator&) = delete;

    // malloc of at least one byte; null above what a block's size can describe.
    void* allocate(uint32_t size) override;
    void free(void* p) override;
    // The size asked for (1 for a request of 0 bytes).
    uint32_t sizeOf(void* p) override;
    void* allocateTraced(uint32_t size, const char* typeName, const char* file, uint32_t line) override;
    // The sizes of the blocks in use, saturating at the largest 32-bit value.
    uint32_t allocatedBytes() override;
    // 0: freed memory goes back to malloc.
    uint32_t freeBytes() override;
    // True for any block of malloc in use (this allocator shares malloc's heap).
    bool owns(void* p) override;
    // kFailure: malloc is the only source.
    Result setSubAllocator(SubAllocator* sub) override;

private:
    std::atomic<uint64_t> bytesInUse_{0};
};

} // namespace ZUtils
