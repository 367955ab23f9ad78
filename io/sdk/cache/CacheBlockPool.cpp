/*
 * Recycles buffers and events through two lists under one lock, each holding at most kKept
 * entries. Taking prefers a kept entry and otherwise makes a new one; giving back lists the entry
 * or, when its list is full, destroys it. Entries are made and destroyed outside the lock.
 */
#include "CacheBlockPool.h"

#include <stdlib.h>

#include "zsys23.h"

namespace ZIO {

CacheBlockPool& CacheBlockPool::instance()
{
    // Cache blocks may be released while the process ends (by objects that static
    // destructors let go): the pool they return to outlives them.
    static auto* pool = new CacheBlockPool;
    return *pool;
}

CacheBlockPool::~CacheBlockPool()
{
    for (const Buffer& buffer : mBuffers)
        free(buffer.data);
    for (int32_t event : mEvents)
        ZIF_DestroyEventCoop(event);
}

uint8_t* CacheBlockPool::takeBuffer(uint32_t capacity)
{
    {
        std::lock_guard<std::mutex> hold(mLock);
        // Newest first, and only an exact capacity matches: with 4096 and 65536 kept, a request
        // for 8192 allocates.
        for (size_t i = mBuffers.size(); i-- > 0;) {
            if (mBuffers[i].capacity == capacity) {
                uint8_t* data = mBuffers[i].data;
                mBuffers.erase(mBuffers.begin() + static_cast<ptrdiff_t>(i));
                return data;
            }
        }
    }
    // Capacity 0 still asks for one byte, so null can only mean that memory ran out.
    return static_cast<uint8_t*>(malloc(capacity ? capacity : 1));
}

void CacheBlockPool::giveBuffer(uint8_t* buffer, uint32_t capacity)
{
    if (!buffer)
        return;
    {
        std::lock_guard<std::mutex> hold(mLock);
        if (mBuffers.size() < kKept) {
            mBuffers.push_back({buffer, capacity});
            return;
        }
    }
    free(buffer);
}

int32_t CacheBlockPool::takeEvent()
{
    {
        std::lock_guard<std::mutex> hold(mLock);
        if (!mEvents.empty()) {
            const int32_t event = mEvents.back();
            mEvents.pop_back();
            return event;
        }
    }
    return ZIF_CreateEventCoop(1, 0);
}

void CacheBlockPool::giveEvent(int32_t event)
{
    if (event <= 0)
        return;
    // Reset before it is listed, because takeEvent hands out kept events as they are.
    ZIF_ResetEventCoop(event);
    {
        std::lock_guard<std::mutex> hold(mLock);
        if (mEvents.size() < kKept) {
            mEvents.push_back(event);
            return;
        }
    }
    ZIF_DestroyEventCoop(event);
}

} // namespace ZIO
