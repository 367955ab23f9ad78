// The allocator interfaces and the process allocator.
//
// Every block of heap memory that the engine's own code hands out comes from the
// process allocator:
//
//     void* p = ZUtils::CAllocator::theAllocator()->allocate(size);   // null on failure
//     ...
//     ZUtils::CAllocator::theAllocator()->free(p);
//
// A block is always returned to the allocator that issued it. The process allocator
// is chosen on the first call of theAllocator() and never changes afterwards; the
// foundation's configuration store takes its memory from the internal allocator
// (ZUtils::internalAllocator(), zutilsdata23.h), which is the page allocator. Builds
// with the option Z_MALLOC_ALLOCATOR (the sanitizer builds) use malloc for both
// (MallocAllocator.h), so that LeakSanitizer can find leaked blocks.
// Component classes get their storage through the class-level operators of
// ZUtils::Implement (Unknown.h).
#pragma once

#include <stdint.h>

#include "zutils/Result.h"
#include "zutils/Unknown.h"

namespace ZUtils {

// The minimal allocator: blocks of memory and their usable sizes.
class SubAllocator : public Unknown {
public:
    Z_INTERFACE(SubAllocator, Unknown, "{F5498385-737A-11DD-8658-001BFC65C205}");

    // A block of at least size bytes, or null when no memory can be had.
    virtual void* allocate(uint32_t size) = 0;
    // Returns a block to this allocator; null is ignored.
    virtual void free(void* p) = 0;
    // The usable size of a block, which may exceed the size asked for; 0 for null.
    virtual uint32_t sizeOf(void* p) = 0;
};

// A full allocator: traced allocation, counters, ownership test and the
// sub-allocator it takes its large regions from.
class Allocator : public SubAllocator {
public:
    Z_INTERFACE(Allocator, SubAllocator, "{9F2C36DE-5781-11DB-8C45-000D93B8A9CC}");

    // As allocate; an instrumenting allocator keeps the three labels with the block.
    virtual void* allocateTraced(uint32_t size, const char* typeName, const char* file, uint32_t line) = 0;
    // Bytes currently handed out.
    virtual uint32_t allocatedBytes() = 0;
    // Bytes held free by the allocator.
    virtual uint32_t freeBytes() = 0;
    // Whether p is a block address of this allocator (each allocator's exact test is
    // documented with it).
    virtual bool owns(void* p) = 0;
    // Sets the sub-allocator before the first allocation, holding one reference to
    // it. kFailure when one is set already or sub is null; nothing changes then.
    virtual Result setSubAllocator(SubAllocator* sub) = 0;
};

class CAllocator {
public:
    // The process allocator (no reference added; it lives until the process ends).
    // The first call, expected on the main task before other threads allocate,
    // chooses it and records the calling task as the main task.
    static Allocator* theAllocator();
};

// True when the calling task is the main task: the one that first called this or
// CAllocator::theAllocator().
bool inMainThread();

} // namespace ZUtils
