// Built only into leak-checking builds (Z_MALLOC_ALLOCATOR): it needs the sanitizer
// runtime's allocator.
#if defined(Z_MALLOC_ALLOCATOR)
#include "zutils/MallocAllocator.h"

#include <stddef.h>
#include <stdlib.h>

// The sanitizer runtime's allocator queries (declared here: GCC installs no header
// for them).
extern "C" {
int __sanitizer_get_ownership(const volatile void* p);
size_t __sanitizer_get_allocated_size(const volatile void* p);
}

namespace ZUtils {

void* MallocAllocator::allocate(uint32_t size)
{
    // The sanitizer's allocator reports a block's size as the size asked for.
    uint32_t bytes = size ? size : 1;
    void* p = malloc(bytes);
    if (p)
        bytesInUse_ += bytes;
    return p;
}

void MallocAllocator::free(void* p)
{
    if (!p)
        return;
    // A pointer that is not a block in use is left to the sanitizer's report in free.
    if (__sanitizer_get_ownership(p))
        bytesInUse_ -= __sanitizer_get_allocated_size(p);
    ::free(p);
}

uint32_t MallocAllocator::sizeOf(void* p)
{
    if (!p || !__sanitizer_get_ownership(p))
        return 0;
    return static_cast<uint32_t>(__sanitizer_get_allocated_size(p));
}

void* MallocAllocator::allocateTraced(uint32_t size, const char*, const char*, uint32_t)
{
    return allocate(size);
}

uint32_t MallocAllocator::allocatedBytes()
{
    uint64_t bytes = bytesInUse_;
    return bytes > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(bytes);
}

uint32_t MallocAllocator::freeBytes()
{
    return 0;
}

bool MallocAllocator::owns(void* p)
{
    return p && __sanitizer_get_ownership(p);
}

Result MallocAllocator::setSubAllocator(SubAllocator*)
{
    return kFailure;
}

} // namespace ZUtils

#endif
