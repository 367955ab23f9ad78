/*
 * Manages a clip polygon's vertex storage, which moves from an inline array to an allocated block
 * when more capacity is requested.
 */
#include "ClipPolygon.h"

#include "zutils/Allocator.h"

namespace ZMath {

bool ClipPolygon::reset(uint64_t capacity)
{
    mSize = 0;
    if (capacity <= mCapacity)
        return true;
    // Old vertices are not copied, and a failed request leaves the polygon empty on its inline
    // storage.
    releaseStorage();
    if (capacity > UINT32_MAX / sizeof(ClipVertex))
        return false;
    void* block = ZUtils::CAllocator::theAllocator()->allocate(static_cast<uint32_t>(capacity * sizeof(ClipVertex)));
    if (!block)
        return false;
    mData = static_cast<ClipVertex*>(block);
    mCapacity = static_cast<uint32_t>(capacity);
    return true;
}

void ClipPolygon::releaseStorage()
{
    if (mData != mInline)
        ZUtils::CAllocator::theAllocator()->free(mData);
    mData = mInline;
    mCapacity = kInlineCapacity;
}

} // namespace ZMath
