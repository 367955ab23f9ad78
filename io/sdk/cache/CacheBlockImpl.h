// One block of the read cache: a buffer of the object's block size, the read that
// fills it and the readers waiting for it.
//
// A block lives while it is referenced: by the cache's idle list, by each user, and
// by itself while its read is under way. The cache's maps only point to it. Uses
// (addUse/removeUse) keep a block out of the idle list, so it is never evicted while
// someone reads it.
#pragma once

#include <stdint.h>

#include "zio/ReadCache.h"
#include "zmessage/CallbackQueue.h"
#include "zutils/Implement.h"
#include "zutils/Vector.h"

namespace ZIO {

class ReadCacheImpl;

class CacheBlockImpl : public ZUtils::Implement<CacheBlock, ZMessage::Callback> {
public:
    // A block of `capacity` bytes at `offset` of the object, `size` of them valid
    // once read. Check data() for null: the buffer could not be had.
    CacheBlockImpl(ReadCacheImpl* cache, CacheObject* object, uint64_t offset, uint32_t size, uint32_t capacity);
    ~CacheBlockImpl() override;

    void complete(uint32_t bytesRead, ZUtils::Result result) override;
    ZUtils::Result startLoad() override;
    ZUtils::Result wait() override;
    ZUtils::Result loadAndWait() override;
    ZUtils::Result reload() override;
    bool isReady() override;
    void invalidate() override;
    bool isValid() override;
    uint64_t getOffset() override { return mOffset; }
    uint32_t getValidSize() override { return mSize; }
    uint8_t* getData() override { return mData; }
    uint32_t getCapacity() override { return mCapacity; }
    bool isInUse() override { return mUseCount != 0; }
    ZUtils::Result getObject(CacheObject** object) override;
    ZUtils::Result addReader(CacheReader* reader) override;
    void addUse() override;
    void removeUse() override;

    // Tells the waiting readers (posted through the callback queue).
    ZUtils::Result invoke() override;

private:
    friend class ReadCacheImpl;

    // Asks the callback queue to call invoke later.
    void postReadyCallback();

    int32_t mEvent;
    ZUtils::Vector<CacheReader*> mReaders; // each holds a reference until told
    ReadCacheImpl* mCache;                 // null once the cache has gone
    CacheObject* mObject;                  // null once the object has left the cache
    ZUtils::Result mResult = 1;            // 1 while not read
    uint64_t mOffset;
    uint32_t mSize;
    uint32_t mCapacity;
    uint8_t* mData;
    bool mLoading = false;
    // The event's state, kept here so that asking needs no lock (everything that
    // sets or resets the event runs on the cooperative thread).
    bool mReady = false;
    // Invalidated while its read was under way: the read's data may predate a write.
    bool mStaleRead = false;
    uint32_t mUseCount = 0;

    // The cache's idle list (most recently released first).
    CacheBlockImpl* mIdlePrevious = nullptr;
    CacheBlockImpl* mIdleNext = nullptr;
    bool mIdle = false;
};

} // namespace ZIO
