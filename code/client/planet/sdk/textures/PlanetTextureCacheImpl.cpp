/*
 * Keeps finished chunk textures within byte budgets, so that a chunk asked for again need not have
 * its maps remade. Textures lie in buckets by type, with one default bucket for types that have
 * none of their own; modified maps lie in separate caches chosen by index. Each list runs from
 * least to most recently used: a find moves its entry to the back and a store evicts from the
 * front. Entries belong to a planet's name symbol, not to the planet object. One non-recursive
 * mutex guards lists and counters, so the store methods do their lookup before taking it.
 */
#include "PlanetTextureCacheImpl.h"

#include <algorithm>

#include "PlanetLog.h"
#include "zutils/LogSite.h"
#include "zutils/Symbol.h"

namespace HV {

namespace {

// Types the cache never keeps or looks up: the maps every chunk makes anew.
constexpr uint32_t kExcludedTypes[] = {0x1000067, 0x100006B, 0x100006C, 0x100006F,
                                       0x1000070, 0x1000072, 0x1000074, 0x1000076};
constexpr uint32_t kSeparateType = 0x1000071;
// Budgets are in bytes and are compared with the sizeOf results: this one is 16 MiB, and the
// modified maps below get 8, 4 and 12 MiB by index.
constexpr uint32_t kSeparateBudget = 0x1000000;
constexpr uint32_t kModifiedBudgets[PlanetTextureCacheImpl::kModifiedMapCount] = {0x800000, 0x400000, 0xC00000};

const char* symbolName(uint32_t id)
{
    ZUtils::CSymbolManager symbols;
    return symbols ? symbols->name(id) : "<unknown>";
}

// Runs with mLock already held by the budget setters, so it must not take the lock itself.
ZUtils::Result inUse()
{
    Z_LOG_ERROR(kPlanetCategory, "cache sizes can't be changed once the cache is in use");
    return ZUtils::raiseError(ZUtils::kFailure);
}

} // namespace

PlanetTextureCacheImpl::PlanetTextureCacheImpl()
{
    ZUtils::CSymbolManager symbols;
    mDefaultType = symbols ? symbols->intern("TextureCacheDefault") : 0;
    // Indexing creates the bucket. bucketTypeOf falls back to this type without checking, so the
    // default bucket has to exist from the start.
    mBuckets[mDefaultType];
    mBuckets[kSeparateType].budget = kSeparateBudget;
    mCounters[mDefaultType];
    mCounters[kSeparateType];
    for (uint32_t i = 0; i < kModifiedMapCount; ++i)
        mModified[i].budget = kModifiedBudgets[i];
    static ZUtils::LogCategory sHalvoran("halvoran");
    // The statistic is given the address of mStatisticsText, the member that updateStatistics
    // refills, so the two must live equally long.
    mStatistic = ZUtils::make<ZUtils::StatisticImpl>("TextureCache", sHalvoran.id(), 0, &mStatisticsText);
    mStatistic->setHideWhenEmpty(true);
    mStatsManager = ZUtils::CStatsManager();
    // Registered last, when the buckets, counters and statistic that a provider call uses are in
    // place; the destructor takes the registration back.
    if (mStatsManager)
        mStatsManager->addProvider(this);
}

PlanetTextureCacheImpl::~PlanetTextureCacheImpl()
{
    if (mStatsManager)
        mStatsManager->removeProvider(this);
}

uint32_t PlanetTextureCacheImpl::sizeOf(Texture* texture)
{
    uint32_t system = 0, video = 0;
    if (texture)
        texture->getMemoryUsage(&system, &video);
    // A texture with copies in both memories counts once, by the larger: 3 MB of system and 1 MB
    // of video memory count as 3 MB. No texture counts as 0.
    return std::max(system, video);
}

uint32_t PlanetTextureCacheImpl::sizeOf(ZImageTools::Image* image)
{
    return image ? image->getHeight() * image->getPitch() : 0;
}

uint32_t PlanetTextureCacheImpl::sizeOf(const CachedModifiedMap& entry)
{
    return sizeOf(entry.image.get()) + sizeOf(entry.texture.get());
}

bool PlanetTextureCacheImpl::isExcluded(Planet*, uint32_t type) const
{
    // Planets with and without detail settings exclude the same types.
    return std::find(std::begin(kExcludedTypes), std::end(kExcludedTypes), type) != std::end(kExcludedTypes);
}

// Called with mLock held. All types without a bucket of their own share the default bucket and so
// compete for its one budget.
uint32_t PlanetTextureCacheImpl::bucketTypeOf(uint32_t type) const
{
    return mBuckets.count(type) ? type : mDefaultType;
}

ZUtils::Result PlanetTextureCacheImpl::setDefaultBudget(uint32_t bytes)
{
    std::lock_guard<std::mutex> guard(mLock);
    TextureBucket& bucket = mBuckets[mDefaultType];
    // A budget changes only while its bucket is empty of counted bytes, because nothing here would
    // evict entries to fit a smaller one.
    if (bucket.used != 0)
        return inUse();
    bucket.budget = bytes;
    return ZUtils::kSuccess;
}

uint32_t PlanetTextureCacheImpl::getDefaultBudget()
{
    std::lock_guard<std::mutex> guard(mLock);
    return mBuckets[mDefaultType].budget;
}

uint32_t PlanetTextureCacheImpl::getDefaultUsed()
{
    std::lock_guard<std::mutex> guard(mLock);
    return mBuckets[mDefaultType].used;
}

// A type without a bucket gets one and is from then on accounted apart from the default bucket. An
// existing bucket takes a new budget only while it uses no bytes. A bucket made for an excluded
// type stays empty, since find and store turn such types away first.
ZUtils::Result PlanetTextureCacheImpl::setBudget(uint32_t type, uint32_t bytes)
{
    std::lock_guard<std::mutex> guard(mLock);
    auto found = mBuckets.find(type);
    if (found == mBuckets.end()) {
        mBuckets[type].budget = bytes;
        mCounters[type];
        return ZUtils::kSuccess;
    }
    if (found->second.used != 0)
        return inUse();
    found->second.budget = bytes;
    return ZUtils::kSuccess;
}

ZUtils::Result PlanetTextureCacheImpl::getBudget(uint32_t type, uint32_t* bytes)
{
    return getBucketFigure(type, &TextureBucket::budget, bytes);
}

ZUtils::Result PlanetTextureCacheImpl::getUsed(uint32_t type, uint32_t* bytes)
{
    return getBucketFigure(type, &TextureBucket::used, bytes);
}

// The member pointer picks the budget or the used bytes, so both getters share the lookup and its
// lock. Unlike find and store, this does not fall back to the default bucket: an unmanaged type is
// an error, and *bytes is then left untouched.
ZUtils::Result PlanetTextureCacheImpl::getBucketFigure(uint32_t type, uint32_t TextureBucket::*figure, uint32_t* bytes)
{
    std::lock_guard<std::mutex> guard(mLock);
    auto found = mBuckets.find(type);
    if (found == mBuckets.end()) {
        Z_LOG_ERROR(kPlanetCategory, "texture type %s isn't managed separately", symbolName(type));
        return ZUtils::raiseError(ZUtils::kFailure);
    }
    *bytes = found->second.*figure;
    return ZUtils::kSuccess;
}

// The answer is kFalse for an excluded type, which is not counted, kFailure for a miss and
// kSuccess for a hit. On a hit the caller receives a reference of its own and must release it.
ZUtils::Result PlanetTextureCacheImpl::find(Planet* planet, uint32_t type, const ChunkKey& key, Texture** out)
{
    *out = nullptr;
    if (isExcluded(planet, type))
        return ZUtils::kFalse;
    const uint32_t name = planet->getNameSymbol();
    std::lock_guard<std::mutex> guard(mLock);
    const uint32_t bucketType = bucketTypeOf(type);
    TextureBucket& bucket = mBuckets[bucketType];
    // Counted under the bucket and the requested type, so that types sharing the default bucket
    // still show separate rates.
    HitCounters& counters = mCounters[bucketType][type];
    auto found = std::find_if(bucket.entries.begin(), bucket.entries.end(), [&](const CachedTexture& entry) {
        return entry.planet == name && entry.type == type && entry.key == key;
    });
    if (found == bucket.entries.end()) {
        ++counters.misses;
        return ZUtils::kFailure;
    }
    // Moving the entry to the back marks it as just used: with A, B, C in the list, finding A
    // leaves B, C, A, and the next eviction takes B. It is moved out before the erase, which would
    // destroy it.
    CachedTexture entry = std::move(*found);
    bucket.entries.erase(found);
    // The caller's reference is taken under the lock; otherwise another thread could evict the
    // entry and release the texture first.
    entry.texture->addRef();
    *out = entry.texture.get();
    bucket.entries.push_back(std::move(entry));
    ++counters.hits;
    return ZUtils::kSuccess;
}

ZUtils::Result PlanetTextureCacheImpl::store(Planet* planet, uint32_t type, const ChunkKey& key, Texture* texture)
{
    const int32_t flags = static_cast<int32_t>(texture->getFlags());
    // Flag values 3, 4 and those from 6 up are kept. The signed cast also turns away values with
    // the top bit set, which become negative.
    if (flags < 3 || flags == 5 || isExcluded(planet, type))
        return ZUtils::kFalse;
    {
        ZUtils::Ptr<Texture> present;
        // A texture already held stays, moves to the back and counts as a hit; the one passed in
        // is not taken. A miss here is counted too. find takes mLock itself, so this must end
        // before the guard below.
        if (find(planet, type, key, present.put()) == ZUtils::kSuccess)
            return ZUtils::kSuccess;
    }
    const uint32_t name = planet->getNameSymbol();
    const uint32_t size = sizeOf(texture);
    std::lock_guard<std::mutex> guard(mLock);
    TextureBucket& bucket = mBuckets[bucketTypeOf(type)];
    // A budget of zero switches the bucket off.
    if (bucket.budget == 0)
        return ZUtils::kFalse;
    // Tested before the eviction, which would otherwise empty the whole bucket for a texture that
    // can never fit.
    if (size > bucket.budget)
        return ZUtils::kInvalidData;
    // Evicts the least recently used until the new texture fits: with a 16 MiB budget, 14 used and
    // 4 to add, entries go until at most 12 are used. The sum is 64-bit because two 32-bit sizes
    // could wrap round and seem to fit.
    while (!bucket.entries.empty() && uint64_t(bucket.used) + size > bucket.budget) {
        // The size is asked anew and may differ from the one added at storing. Taking off at most
        // what is used keeps the unsigned total from wrapping: 120 used less 150 gives 0.
        bucket.used -= std::min(bucket.used, sizeOf(bucket.entries.front().texture.get()));
        bucket.entries.erase(bucket.entries.begin());
    }
    bucket.entries.push_back({name, texture, key, type});
    bucket.used += size;
    return ZUtils::kSuccess;
}

// Matches by name symbol, so entries of every planet with the same name go. Hit counters stay.
ZUtils::Result PlanetTextureCacheImpl::forgetPlanet(Planet* planet)
{
    const uint32_t name = planet->getNameSymbol();
    std::lock_guard<std::mutex> guard(mLock);
    for (auto& typeAndBucket : mBuckets) {
        TextureBucket& bucket = typeAndBucket.second;
        // The predicate also takes the bytes off the total; this works because erase_if calls it
        // exactly once for each entry.
        std::erase_if(bucket.entries, [&](const CachedTexture& entry) {
            if (entry.planet != name)
                return false;
            bucket.used -= std::min(bucket.used, sizeOf(entry.texture.get()));
            return true;
        });
    }
    // The modified maps of the planet go too: after a reset its maps are made anew.
    for (ModifiedMapCache& cache : mModified) {
        std::erase_if(cache.entries, [&](const CachedModifiedMap& entry) {
            if (entry.planet != name)
                return false;
            cache.used -= std::min(cache.used, sizeOf(entry));
            return true;
        });
    }
    return ZUtils::kSuccess;
}

// Shared by both lookups; image is null when the caller wants only the texture. A hit can still
// hand out a null image, since storeModified keeps none, so callers must test the pointers as well
// as the result. Hits move to the back as in find, but are not counted.
ZUtils::Result PlanetTextureCacheImpl::findModifiedEntry(Planet* planet, int32_t index, const ChunkKey& key,
                                                         ZImageTools::Image** image, Texture** texture)
{
    *texture = nullptr;
    if (image)
        *image = nullptr;
    // The index is signed, so negative values are refused before it is used on the array.
    if (index < 0 || index >= static_cast<int32_t>(kModifiedMapCount))
        return ZUtils::kFailure;
    const uint32_t name = planet->getNameSymbol();
    std::lock_guard<std::mutex> guard(mLock);
    std::vector<CachedModifiedMap>& entries = mModified[index].entries;
    auto found = std::find_if(entries.begin(), entries.end(),
                              [&](const CachedModifiedMap& entry) { return entry.planet == name && entry.key == key; });
    if (found == entries.end())
        return ZUtils::kFailure;
    CachedModifiedMap entry = std::move(*found);
    entries.erase(found);
    if (entry.texture)
        entry.texture->addRef();
    *texture = entry.texture.get();
    if (image) {
        if (entry.image)
            entry.image->addRef();
        *image = entry.image.get();
    }
    entries.push_back(std::move(entry));
    return ZUtils::kSuccess;
}

ZUtils::Result PlanetTextureCacheImpl::findModified(Planet* planet, int32_t index, const ChunkKey& key, Texture** out)
{
    return findModifiedEntry(planet, index, key, nullptr, out);
}

ZUtils::Result PlanetTextureCacheImpl::findModifiedWithImage(Planet* planet, int32_t index, const ChunkKey& key,
                                                             ZImageTools::Image** image, Texture** texture)
{
    return findModifiedEntry(planet, index, key, image, texture);
}

ZUtils::Result PlanetTextureCacheImpl::storeModifiedEntry(Planet* planet, int32_t index, const ChunkKey& key,
                                                          ZImageTools::Image* image, Texture* texture, bool withImage)
{
    if (index < 0 || index >= static_cast<int32_t>(kModifiedMapCount))
        return ZUtils::raiseError(ZUtils::kFailure);
    {
        // A switched-off cache is left before any lookup. The guard sits in its own block because
        // findModifiedEntry locks the same mutex and would deadlock under it.
        std::lock_guard<std::mutex> guard(mLock);
        if (mModified[index].budget == 0)
            return ZUtils::kFalse;
    }
    {
        ZUtils::Ptr<ZImageTools::Image> presentImage;
        ZUtils::Ptr<Texture> present;
        // An entry already held for this planet and key is kept as it is and only becomes the most
        // recently used.
        if (findModifiedEntry(planet, index, key, withImage ? presentImage.put() : nullptr, present.put()) ==
            ZUtils::kSuccess)
            return ZUtils::kSuccess;
    }
    const uint32_t name = planet->getNameSymbol();
    // The image counts only when it is kept, so the bytes added here match what sizeOf takes off
    // for the entry at eviction.
    const uint32_t size = sizeOf(texture) + (withImage ? sizeOf(image) : 0);
    std::lock_guard<std::mutex> guard(mLock);
    ModifiedMapCache& cache = mModified[index];
    if (size > cache.budget)
        return ZUtils::kInvalidData;
    while (!cache.entries.empty() && uint64_t(cache.used) + size > cache.budget) {
        cache.used -= std::min(cache.used, sizeOf(cache.entries.front()));
        cache.entries.erase(cache.entries.begin());
    }
    cache.entries.push_back({name, key, withImage ? image : nullptr, texture});
    cache.used += size;
    return ZUtils::kSuccess;
}

ZUtils::Result PlanetTextureCacheImpl::storeModified(Planet* planet, int32_t index, const ChunkKey& key,
                                                     Texture* texture)
{
    return storeModifiedEntry(planet, index, key, nullptr, texture, false);
}

ZUtils::Result PlanetTextureCacheImpl::storeModifiedWithImage(Planet* planet, int32_t index, const ChunkKey& key,
                                                              ZImageTools::Image* image, Texture* texture)
{
    return storeModifiedEntry(planet, index, key, image, texture, true);
}

ZUtils::Result PlanetTextureCacheImpl::updateStatistics(uint32_t, float)
{
    std::lock_guard<std::mutex> guard(mLock);
    // Emptied first, so each update reports the present state alone.
    mStatisticsText = ZUtils::String();
    if (mBuckets.empty())
        return ZUtils::kSuccess;
    mStatisticsText.printf("CacheInfo:\n");
    for (const auto& [type, bucket] : mBuckets) {
        mStatisticsText.printf("Cache %s : size %f MB, used %f MB\n", symbolName(type),
                               double(float(bucket.budget / 1048576.0)), double(float(bucket.used / 1048576.0)));
        for (const auto& [requested, counters] : mCounters[type]) {
            // One percent of the requests: 3 hits and 1 miss give 0.04, so the rates are 75 and
            // 25. With no requests it is zero, and the tests below avoid dividing by it.
            const float unit = float(counters.hits + counters.misses) / 100.0f;
            const float hitRate = counters.hits ? float(counters.hits) / unit : 0.0f;
            const float missRate = counters.misses ? float(counters.misses) / unit : 0.0f;
            mStatisticsText.printf(" %s : hits %f%% misses %f%%\n", symbolName(requested), double(hitRate),
                                   double(missRate));
        }
    }
    return ZUtils::kSuccess;
}

ZUtils::Result PlanetTextureCacheImpl::getStatistics(ZUtils::UnknownCollector* collector)
{
    return ZUtils::collectStatistic(collector, mStatistic.get());
}

} // namespace HV
