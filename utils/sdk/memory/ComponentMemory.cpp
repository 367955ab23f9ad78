// Class-level allocation of components (see Implement.h).
#include "zutils/Allocator.h"
#include "zutils/Implement.h"

#include "zutilsdata23.h"

namespace ZUtils {

// Sends the allocation of components to the Allocator named in the new expression, giving null
// instead of throwing when the size does not fit in 32 bits. Plain delete goes to the process
// allocator, so an object deleted that way must be one that allocator can free.
void* ComponentMemory::operator new(size_t size, Allocator* allocator) noexcept
{
    if (size > UINT32_MAX)
        return nullptr;
    return allocator->allocate(static_cast<uint32_t>(size));
}

void* ComponentMemory::operator new(size_t size, Allocator* allocator, const char* typeName, const char* file,
                                    uint32_t line) noexcept
{
    if (size > UINT32_MAX)
        return nullptr;
    return allocator->allocateTraced(static_cast<uint32_t>(size), typeName, file, line);
}

void ComponentMemory::operator delete(void* p) noexcept
{
    CAllocator::theAllocator()->free(p);
}

// The language calls this form, or the traced one below, when a constructor throws after the
// matching new.
void ComponentMemory::operator delete(void* p, Allocator* allocator) noexcept
{
    allocator->free(p);
}

void ComponentMemory::operator delete(void* p, Allocator* allocator, const char*, const char*, uint32_t) noexcept
{
    allocator->free(p);
}

void ComponentMemory::freeToInternalAllocator(void* p) noexcept
{
    internalAllocator()->free(p);
}

} // namespace ZUtils
