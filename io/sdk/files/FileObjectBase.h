// The common part of the file scheme's media objects: a cache object that holds the
// process-wide read cache.
#pragma once

#include "zio/ReadCache.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZIO {

class FileObjectBase : public CacheObject {
public:
    Z_INTERFACE_WITHOUT_ID(FileObjectBase, CacheObject);

    ReadCache* readCache() const { return mCache.get(); }
    // The open descriptor of the file (-1 when there is none).
    virtual int descriptor() = 0;
    // Copies bytes at `offset` that the system holds in memory straight into
    // `destination`, passing the cache by: the bytes copied (0 when none could be
    // copied without waiting for the disk).
    virtual uint32_t readAtOnce(uint64_t offset, void* destination, uint32_t size) = 0;

protected:
    FileObjectBase() { mCache.create(CReadCache::kCLSID); }
    ~FileObjectBase() = default;

    ZUtils::Ptr<ReadCache> mCache;
};

} // namespace ZIO
