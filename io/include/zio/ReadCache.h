// The process-wide read cache: fixed-size blocks of the contents of cacheable media
// objects, shared by every reader of an object and kept while memory allows, and the
// cached read stream that reads a byte range of such an object block by block.
//
//     ZIO::CReadCache cache;                           // the singleton
//     ZUtils::Ptr<ZIO::CacheBlock> block;
//     cache->getBlock(object, 70000, block.put());     // the block at 65536, one use
//     if (ZUtils::succeeded(block->loadAndWait()))     // reads it unless cached
//         use(block->getData(), block->getValidSize());
//     block->removeUse();
//
// Blocks are read asynchronously by their object (readBlock); the read ends with one
// call of the block's complete on the cooperative tasks' thread. Blocks in use are
// never evicted; idle blocks are kept up to the cache's limit (8 MB by default), the
// least recently released going first. Everything runs on the cooperative tasks'
// thread; nothing here is locked.
#pragma once

#include <stdint.h>

#include "zio/Media.h"
#include "zutils/Ptr.h"

namespace ZIO {

class CacheBlock;

// A media object read through the read cache.
class CacheObject : public MediaObject {
public:
    Z_INTERFACE(CacheObject, MediaObject, "{EB2491B0-EDA4-11DB-AB63-0010C64F1AAE}");

    // The block size in bytes.
    virtual uint32_t blockSize() = 0;
    // Starts reading block->getCapacity() bytes at block->getOffset() into
    // block->getData() and returns 0; when the read ends, on the cooperative tasks'
    // thread, calls block->complete exactly once. When the read cannot be started it
    // calls complete(0, error) itself and returns the error.
    virtual ZUtils::Result readBlock(CacheBlock* block) = 0;
};

// Told when a block it waits for is ready.
class CacheReader : public ZUtils::Unknown {
public:
    Z_INTERFACE(CacheReader, ZUtils::Unknown, "{5F919060-EDA4-11DB-AB63-0010C64F1AAE}");

    virtual void onBlockReady() = 0;
};

// One cached block. Created by the cache only.
class CacheBlock : public ZUtils::Unknown {
public:
    Z_INTERFACE(CacheBlock, ZUtils::Unknown, "{A2988B05-9ADA-11DE-93C7-001BFC65C205}");

    // The read has ended with `bytesRead` bytes and `result` (called by the object).
    virtual void complete(uint32_t bytesRead, ZUtils::Result result) = 0;
    // Starts the read unless it is under way (0) or done (the read's result).
    virtual ZUtils::Result startLoad() = 0;
    // Waits cooperatively until the block is ready; the read's result.
    virtual ZUtils::Result wait() = 0;
    // The result when done; else startLoad and wait.
    virtual ZUtils::Result loadAndWait() = 0;
    // Reads the block again.
    virtual ZUtils::Result reload() = 0;
    virtual bool isReady() = 0;
    // Makes the block's contents invalid (kFailure as its result).
    virtual void invalidate() = 0;
    // Ready with a result that is not a failure.
    virtual bool isValid() = 0;
    // The block's offset in its object (a multiple of the block size).
    virtual uint64_t getOffset() = 0;
    // The valid bytes (after a read: the bytes read).
    virtual uint32_t getValidSize() = 0;
    virtual uint8_t* getData() = 0;
    // The buffer's size (the object's block size).
    virtual uint32_t getCapacity() = 0;
    virtual bool isInUse() = 0;
    // The cache object, with a reference for the caller (null once the object has
    // left the cache).
    virtual ZUtils::Result getObject(CacheObject** object) = 0;
    // Starts the read and has the reader told once the block is ready (a reference
    // is kept until then).
    virtual ZUtils::Result addReader(CacheReader* reader) = 0;
    // Uses keep the block from being evicted.
    virtual void addUse() = 0;
    virtual void removeUse() = 0;
};

class ReadCache : public ZUtils::Unknown {
public:
    Z_INTERFACE(ReadCache, ZUtils::Unknown, "{A2988B06-9ADA-11DE-93C7-001BFC65C205}");
    static constexpr uint32_t kDefaultLimit = 0x800000;

    // Evicts every idle block.
    virtual ZUtils::Result clear() = 0;
    // Sets the limit of idle memory and evicts down to it.
    virtual ZUtils::Result setLimit(uint32_t bytes) = 0;
    // Forgets an object: its idle blocks go, blocks in use live on with their users.
    // Every cache object calls this when it is destroyed.
    virtual ZUtils::Result removeObject(CacheObject* object) = 0;
    // Invalidates the cached blocks that overlap [from, to).
    virtual ZUtils::Result invalidateRange(CacheObject* object, uint64_t from, uint64_t to) = 0;
    // The block holding the offset (made when new, not read yet), with one use and
    // one reference for the caller.
    virtual ZUtils::Result getBlock(CacheObject* object, uint64_t offset, CacheBlock** block) = 0;
    // Removes the block from the cache (object null: the block's own).
    virtual ZUtils::Result evict(CacheBlock* block, CacheObject* object) = 0;
    // Whether a block holding the offset is cached.
    virtual bool isCached(CacheObject* object, uint64_t offset) = 0;
};

// A read stream over a byte range of a cache object.
class CacheReadStream : public ReadStream {
public:
    Z_INTERFACE(CacheReadStream, ReadStream, "{301779D0-B434-11DE-A6E0-001BFC65C205}");

    // Opens the stream once, right after creation, on [start, end) of the object
    // (a reference to it is kept) and starts reading the first two blocks.
    virtual ZUtils::Result openRange(CacheObject* object, uint64_t start, uint64_t end) = 0;
    // The bytes of the range from the position on: at most what the stream still gives
    // (fewer come when the object ended before the range did).
    virtual uint64_t bytesLeft() = 0;
};

// A handle on the read cache singleton.
class CReadCache : public ZUtils::Ptr<ReadCache> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{C14FB03D-9ADA-11DE-93C7-001BFC65C205}");
    CReadCache() : Ptr(kCLSID) {}
};

// A handle on a new, unopened cached read stream.
class CCacheReadStream : public ZUtils::Ptr<CacheReadStream> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{301779D1-B434-11DE-A6E0-001BFC65C205}");
    CCacheReadStream() : Ptr(kCLSID) {}
};

} // namespace ZIO
