// A standard-library allocator over the process allocator, for the codecs' tables of
// objects. The process allocator keeps the pages it was given and hands them out
// again, so the tables of a codec made for each stream take memory that earlier codecs
// used, rather than fresh pages from the system that fault in one by one.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <new>

#include "zutils/Allocator.h"

namespace ZIO {

template <class T>
class ProcessAllocation {
public:
    using value_type = T;

    ProcessAllocation() = default;
    template <class U>
    ProcessAllocation(const ProcessAllocation<U>&) noexcept
    {}

    T* allocate(size_t count)
    {
        if (count > UINT32_MAX / sizeof(T))
            throw std::bad_alloc();
        void* block = ZUtils::CAllocator::theAllocator()->allocate(static_cast<uint32_t>(count * sizeof(T)));
        if (!block)
            throw std::bad_alloc();
        return static_cast<T*>(block);
    }
    void deallocate(T* block, size_t) noexcept { ZUtils::CAllocator::theAllocator()->free(block); }

    template <class U>
    bool operator==(const ProcessAllocation<U>&) const noexcept
    {
        return true;
    }
};

} // namespace ZIO
