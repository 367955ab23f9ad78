// A read stream over a byte range of a cache object, read through the read cache
// block by block. The block under the position is kept in use and the next block is
// read ahead, so that its read is under way when the stream gets there. Reads can
// copy (read) or hand out the cached bytes in place (advance).
#pragma once

#include <stdint.h>

#include "FileObjectBase.h"
#include "zio/ReadCache.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZIO {

class CacheReadStreamImpl : public ZUtils::Implement<CacheReadStream, CacheReader> {
public:
    // How often one read call reads a failing block again before it gives up.
    static constexpr int kMaxReloads = 3;

    CacheReadStreamImpl();
    ~CacheReadStreamImpl() override;

    ZUtils::Result openRange(CacheObject* object, uint64_t start, uint64_t end) override;
    uint64_t bytesLeft() override { return mEnd > mPosition ? mEnd - mPosition : 0; }
    ZUtils::Result read(void* buffer, uint32_t size, uint32_t* count, bool wait) override;
    ZUtils::Result advance(uint32_t skip, const void** data, uint32_t* size, bool wait) override;
    ZUtils::Result setReadListener(ReadListener* listener) override;
    void onBlockReady() override;

private:
    // Makes sure the current block is read: waiting (with the bounded re-reads when
    // `reloadFailed`) or, without `wait`, polling once. kNotYet when it is not ready.
    ZUtils::Result loadCurrent(bool wait, bool reloadFailed);
    // The bytes of the ready current block from the position to the end of the block
    // or of the range; 0 when the object ended before the range did (the range then
    // ends at the position).
    uint64_t availableInCurrent();
    // The current block's byte at the position.
    const uint8_t* currentData() const { return mCurrent->getData() + (mPosition - mCurrent->getOffset()); }
    // The block holding `offset`, from the cache, with its read started; null at or
    // past the end or inside the current block.
    ZUtils::Ptr<CacheBlock> takeBlock(uint64_t offset);
    // Makes the block holding the position current (when the position has left the
    // current block) and starts reading the block after it.
    ZUtils::Result followPosition();
    void readAhead();
    // A read of a block or more at a position the current block does not hold ready
    // comes straight from the file into the caller's memory when the system holds it
    // there: one copy instead of two, and no cache block. So do the first few smaller
    // reads after such a read (the head of the next record between large payloads),
    // which would otherwise read a whole block for a few bytes. The bytes copied (0:
    // read through the cache).
    uint32_t readPastTheCache(uint8_t* destination, uint32_t wanted);

    // Smaller reads that may pass the cache by after a large read did.
    static constexpr int kSmallReadsPastTheCache = 2;

    ZUtils::Ptr<ReadCache> mCache;
    ZUtils::Ptr<CacheObject> mObject;
    FileObjectBase* mFile = nullptr; // mObject when it is a file
    int mBlocksSinceDirect = 2;      // blocks made current since a read passed the cache by (up to 2)
    int mSmallReadsLeft = 0;         // smaller reads that may still pass the cache by
    uint64_t mPosition = 0;
    uint64_t mEnd = 0;
    ReadListener* mListener = nullptr; // not counted
    ZUtils::Ptr<CacheBlock> mCurrent;  // holds one use
};

} // namespace ZIO
