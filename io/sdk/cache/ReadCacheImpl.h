// The process-wide read cache: blocks of cache objects by object and offset, and the
// idle list of blocks that nobody uses, kept up to the limit. It reports the memory
// of its idle blocks as the statistic "IO Cache".
#pragma once

#include <stdint.h>

#include "zio/ReadCache.h"
#include "zutils/AVLTree.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/Statistics.h"
#include "zutils/String.h"

namespace ZIO {

class CacheBlockImpl;

class ReadCacheImpl : public ZUtils::Implement<ReadCache, ZUtils::StatsProvider> {
public:
    ReadCacheImpl();
    ~ReadCacheImpl() override;

    ZUtils::Result clear() override;
    ZUtils::Result setLimit(uint32_t bytes) override;
    ZUtils::Result removeObject(CacheObject* object) override;
    ZUtils::Result invalidateRange(CacheObject* object, uint64_t from, uint64_t to) override;
    ZUtils::Result getBlock(CacheObject* object, uint64_t offset, CacheBlock** block) override;
    ZUtils::Result evict(CacheBlock* block, CacheObject* object) override;
    bool isCached(CacheObject* object, uint64_t offset) override;

    ZUtils::Result updateStatistics(uint32_t frames, float seconds) override;
    ZUtils::Result getStatistics(ZUtils::UnknownCollector* collector) override;

    // The capacity of the idle blocks, in bytes.
    uint64_t idleBytes() const { return mUsed; }

private:
    friend class CacheBlockImpl;
    using BlockMap = ZUtils::AVLMap<uint64_t, CacheBlockImpl*>;

    CacheBlockImpl* findBlock(CacheObject* object, uint64_t roundedOffset);
    // Evicts from the old end while the idle blocks fill the limit, then puts the
    // block at the front (the list holds a reference).
    void putIntoIdleList(CacheBlockImpl* block);
    // Unlinks the block and drops the list's reference.
    void takeFromIdleList(CacheBlockImpl* block);
    void removeFromMaps(CacheBlockImpl* block, CacheObject* object);

    ZUtils::AVLMap<CacheObject*, BlockMap> mObjects; // no references held
    CacheBlockImpl* mIdleHead = nullptr;
    CacheBlockImpl* mIdleTail = nullptr;
    uint64_t mUsed = 0;
    uint32_t mLimit = kDefaultLimit;
    ZUtils::Ptr<ZUtils::StatsManager> mStatsManager;
    ZUtils::Ptr<ZUtils::StatisticImpl> mStatistic; // made on the first update
    ZUtils::String mStatisticText;
};

} // namespace ZIO
