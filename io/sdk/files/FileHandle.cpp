/*
 * Builds the handle in allocator storage and, on the last release, destroys it and frees that
 * storage.
 */
#include "FileHandle.h"

#include <unistd.h>

#include <new>

#include "zutils/Allocator.h"

namespace ZIO {

FileHandle* FileHandle::adopt(int fd)
{
    void* storage = ZUtils::CAllocator::theAllocator()->allocate(sizeof(FileHandle));
    if (!storage) {
        close(fd);
        return nullptr;
    }
    return new (storage) FileHandle(fd);
}

FileHandle::~FileHandle()
{
    close(mFd);
}

void FileHandle::release()
{
    // fetch_sub gives the count before the subtraction, so 1 marks the last holder.
    if (mReferences.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    this->~FileHandle();
    ZUtils::CAllocator::theAllocator()->free(this);
}

} // namespace ZIO
