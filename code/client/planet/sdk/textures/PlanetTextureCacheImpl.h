// The process-wide planet texture cache (see PlanetTextureCache): typed buckets and
// three modified-map caches, each a vector of entries kept least recently used first,
// all behind one lock.
#pragma once

#include <stdint.h>

#include <map>
#include <mutex>
#include <vector>

#include "planet/PlanetTextureCache.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/Statistics.h"
#include "zutils/String.h"

namespace HV {

class PlanetTextureCacheImpl final : public ZUtils::Implement<PlanetTextureCache, ZUtils::StatsProvider> {
public:
    static constexpr uint32_t kModifiedMapCount = 3;

    PlanetTextureCacheImpl();
    ~PlanetTextureCacheImpl() override;

    ZUtils::Result setDefaultBudget(uint32_t bytes) override;
    uint32_t getDefaultBudget() override;
    uint32_t getDefaultUsed() override;
    ZUtils::Result setBudget(uint32_t type, uint32_t bytes) override;
    ZUtils::Result getBudget(uint32_t type, uint32_t* bytes) override;
    ZUtils::Result getUsed(uint32_t type, uint32_t* bytes) override;
    ZUtils::Result store(Planet* planet, uint32_t type, const ChunkKey& key, Texture* texture) override;
    ZUtils::Result find(Planet* planet, uint32_t type, const ChunkKey& key, Texture** out) override;
    ZUtils::Result forgetPlanet(Planet* planet) override;
    ZUtils::Result storeModified(Planet* planet, int32_t index, const ChunkKey& key, Texture* texture) override;
    ZUtils::Result storeModifiedWithImage(Planet* planet, int32_t index, const ChunkKey& key, ZImageTools::Image* image,
                                          Texture* texture) override;
    ZUtils::Result findModified(Planet* planet, int32_t index, const ChunkKey& key, Texture** out) override;
    ZUtils::Result findModifiedWithImage(Planet* planet, int32_t index, const ChunkKey& key, ZImageTools::Image** image,
                                         Texture** texture) override;

    // StatsProvider: the "TextureCache" statistic, budgets, bytes in use and hit rates.
    ZUtils::Result updateStatistics(uint32_t frames, float seconds) override;
    ZUtils::Result getStatistics(ZUtils::UnknownCollector* collector) override;
    const ZUtils::String& statisticsText() const { return mStatisticsText; }

    // The larger of the texture's system and video bytes, asked now.
    static uint32_t sizeOf(Texture* texture);
    static uint32_t sizeOf(ZImageTools::Image* image);

private:
    struct CachedTexture {
        uint32_t planet;
        ZUtils::Ptr<Texture> texture;
        ChunkKey key;
        uint32_t type;
    };
    struct TextureBucket {
        uint32_t budget = 0;
        uint32_t used = 0;
        std::vector<CachedTexture> entries;
    };
    struct CachedModifiedMap {
        uint32_t planet;
        ChunkKey key;
        ZUtils::Ptr<ZImageTools::Image> image;
        ZUtils::Ptr<Texture> texture;
    };
    struct ModifiedMapCache {
        uint32_t budget = 0;
        uint32_t used = 0;
        std::vector<CachedModifiedMap> entries;
    };
    struct HitCounters {
        uint32_t hits = 0;
        uint32_t misses = 0;
    };

    bool isExcluded(Planet* planet, uint32_t type) const;
    // The budget or the use of the type's own bucket; kFailure, raised and logged, for a
    // type without one.
    ZUtils::Result getBucketFigure(uint32_t type, uint32_t TextureBucket::*figure, uint32_t* bytes);
    // The type's bucket type: the type itself when it has a bucket, else the default.
    uint32_t bucketTypeOf(uint32_t type) const;
    ZUtils::Result storeModifiedEntry(Planet* planet, int32_t index, const ChunkKey& key, ZImageTools::Image* image,
                                      Texture* texture, bool withImage);
    ZUtils::Result findModifiedEntry(Planet* planet, int32_t index, const ChunkKey& key, ZImageTools::Image** image,
                                     Texture** texture);
    static uint32_t sizeOf(const CachedModifiedMap& entry);

    mutable std::mutex mLock;
    std::map<uint32_t, TextureBucket> mBuckets;
    uint32_t mDefaultType;
    std::map<uint32_t, std::map<uint32_t, HitCounters>> mCounters;
    ModifiedMapCache mModified[kModifiedMapCount];
    ZUtils::String mStatisticsText;
    ZUtils::Ptr<ZUtils::StatisticImpl> mStatistic;
    ZUtils::Ptr<ZUtils::StatsManager> mStatsManager;
};

} // namespace HV
