// The common part of the file scheme's media objects: a cache object that holds the
// process-wide read cache.
#pragma once

#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zio/ReadCache.h"

namespace ZIO {

class FileObjectBase : public CacheObject {
public:
    Z_INTERFACE_WITHOUT_ID(FileObjectBase, CacheObject);

    ReadCache* readCache() const { return mCache.get(); }
    // The open descriptor of the file (-1 when there is none).
    virtual int descriptor() = 0;

protected:
    FileObjectBase() { mCache.create(CReadCache::kCLSID); }
    ~FileObjectBase() = default;

    ZUtils::Ptr<ReadCache> mCache;
};

} // namespace ZIO
