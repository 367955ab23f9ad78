// The planet texture cache: budgets and least-recently-used eviction of the typed
// buckets and the modified-map caches, the origin-flag and type rules, hit counting,
// forgetting a planet, and the statistics text.
#include <gtest/gtest.h>

#include <string>

#include "PlanetTextureCacheImpl.h"
#include "planet/Planet.h"
#include "planettest/StoredObject.h"
#include "zstore/Database.h"
#include "zstoretest/CreateStored.h"
#include "zstoretest/MemoryDatabase.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "zutils/Implement.h"
#include "zutils/Symbol.h"

namespace {

using HV::ChunkKey;
using ZUtils::Ptr;

constexpr uint32_t kMiB = 1u << 20;
constexpr uint32_t kSeparateType = 0x1000071;
constexpr uint32_t kOtherType = 0x1000123;

// A texture of a given size (video bytes) and origin flags.
class TextureDouble final : public ZUtils::Implement<HV::Texture> {
public:
    TextureDouble(uint32_t bytes, uint32_t flags) : mBytes(bytes), mFlags(flags) {}

    ZUtils::Result getMemoryUsage(uint32_t* system, uint32_t* video) override
    {
        *system = mBytes / 2;
        *video = mBytes;
        return ZUtils::kSuccess;
    }
    ZUtils::Result initialise(uint32_t, uint32_t, ZImageTools::PixelFormat*) override { return ZUtils::kFailure; }
    ZUtils::Result setFilterMode(int32_t, int32_t) override { return ZUtils::kFailure; }
    int32_t getFilterMode(int32_t) override { return 0; }
    bool isVideoMemory() override { return true; }
    std::pair<uint32_t, uint32_t> getSize() override { return {0, 0}; }
    ZUtils::Result getPixelFormat(ZImageTools::PixelFormat**) override { return ZUtils::kFailure; }
    ZUtils::Result lock(ZImageTools::Image**) override { return ZUtils::kFailure; }
    ZUtils::Result unlock(ZImageTools::Image*) override { return ZUtils::kFailure; }
    ZUtils::Result getDrawTexture(ZDraw::TextureBase**) override { return ZUtils::kFailure; }
    ZUtils::Result getDrawSampler(ZDraw::Sampler**) override { return ZUtils::kFailure; }
    ZUtils::Result readBack(ZImageTools::Image*) override { return ZUtils::kFailure; }
    ZUtils::Result setHeightRange(int64_t, int64_t) override { return ZUtils::kFailure; }
    ZUtils::Result getHeightRange(int64_t*, int64_t*) override { return ZUtils::kFailure; }
    ZUtils::Result setChunkKey(const ChunkKey&) override { return ZUtils::kFailure; }
    const ChunkKey* getChunkKey() override { return nullptr; }
    ZUtils::Result setFlags(uint32_t) override { return ZUtils::kFailure; }
    uint32_t getFlags() override { return mFlags; }

private:
    uint32_t mBytes;
    uint32_t mFlags;
};

// An image of one row of the given pitch.
class ImageDouble final : public ZUtils::Implement<ZImageTools::Image> {
public:
    explicit ImageDouble(uint32_t pitch) : mPitch(pitch) {}
    ZUtils::Result setSize(uint32_t, uint32_t) override { return ZUtils::kFailure; }
    uint32_t getWidth() override { return mPitch; }
    uint32_t getHeight() override { return 1; }
    uint32_t getDepth() override { return 1; }
    uint32_t getPitch() override { return mPitch; }
    uint32_t getDepthPitch() override { return mPitch; }
    ZUtils::Result setPixelFormat(ZImageTools::PixelFormat*) override { return ZUtils::kFailure; }
    ZUtils::Result getPixelFormat(ZImageTools::PixelFormat**) override { return ZUtils::kFailure; }
    uint8_t* getData() override { return nullptr; }
    ZUtils::Result copyScaled(ZImageTools::Image*, const ZImageTools::Rect&, const ZImageTools::Rect&, bool) override
    {
        return ZUtils::kFailure;
    }
    ZUtils::Result allocate() override { return ZUtils::kFailure; }

private:
    uint32_t mPitch;
};

// The default flags of 3 are among the values the cache accepts, so tests that are not about flags
// get a texture that can be kept.
Ptr<HV::Texture> texture(uint32_t bytes, uint32_t flags = 3)
{
    return ZUtils::make<TextureDouble>(bytes, flags);
}

class TextureCacheTest : public ::testing::Test {
protected:
    TextureCacheTest()
    {
        mars = planet("Mars");
        venus = planet("Venus");
    }
    Ptr<HV::Planet> planet(const char* name)
    {
        return ZStoreTest::createStored<HV::Planet>(database.get(), name, HV::kPlanetClass);
    }
    // Compares the pointer as well as the result, so another texture kept under the same key does
    // not pass. This is a real find: a hit makes the entry most recently used and counts in the
    // statistics, so where a test calls it can change what a later store evicts.
    bool holds(HV::Planet* planet, uint32_t type, const ChunkKey& key, HV::Texture* expected)
    {
        Ptr<HV::Texture> found;
        return cache->find(planet, type, key, found.put()) == ZUtils::kSuccess && found.get() == expected;
    }
    // A type without a bucket of its own makes the expectation fail here, inside the helper, and
    // not just in the caller's comparison.
    uint32_t used(uint32_t type)
    {
        uint32_t bytes = 0;
        EXPECT_EQ(cache->getUsed(type, &bytes), ZUtils::kSuccess);
        return bytes;
    }

    // Members are built in the order they are declared: the folder must exist before its path goes
    // into HOME, and both come before the database and the cache so that these are made under the
    // private home. Destruction runs the other way, so HOME is restored and the folder removed
    // last.
    ZTest::TempFolder home;
    ZTest::ScopedEnvironment privateHome{"HOME", home.path()};
    Ptr<ZStore::Database> database = ZStoreTest::openMemoryDatabase();
    // Filled in the constructor's body, since creating a planet needs the database member, which
    // is complete by then.
    Ptr<HV::Planet> mars, venus;
    Ptr<HV::PlanetTextureCacheImpl> cache = ZUtils::make<HV::PlanetTextureCacheImpl>();
    // The fields are group, level, x and y. Keys a and b differ in y alone, while c lies in
    // another group and level, so a lookup that ignored the last field would mix up a and b.
    const ChunkKey a{0, 3, 1, 2}, b{0, 3, 1, 3}, c{1, 2, 0, 0};
};

TEST_F(TextureCacheTest, FreshCacheKeepsOnlyTheSeparateTypeAndTheModifiedMaps)
{
    EXPECT_EQ(cache->getDefaultBudget(), 0u);
    uint32_t budget = 0;
    EXPECT_EQ(cache->getBudget(kSeparateType, &budget), ZUtils::kSuccess);
    EXPECT_EQ(budget, 16 * kMiB);
    auto t = texture(kMiB);
    // With a budget of zero the store answers kFalse, a polite refusal, and not the kInvalidData
    // that a bucket with a budget gives for a texture larger than itself.
    EXPECT_EQ(cache->store(mars.get(), kOtherType, a, t.get()), ZUtils::kFalse) << "the default bucket keeps nothing";
    EXPECT_EQ(cache->getDefaultUsed(), 0u);
    {
        ZTest::LogRecorder log;
        // Asking for the budget of a type that falls to the default bucket is an error and is
        // logged; it does not quietly report the default budget.
        EXPECT_EQ(cache->getBudget(kOtherType, &budget), ZUtils::kFailure);
        EXPECT_EQ(log.count("isn't managed separately"), 1u);
    }
}

// The flags are not tested bit by bit: 4 and 6 are kept but 5 is not, and 0xFFFFFFFF is refused
// although it contains every bit of the accepted 3, 4 and 6. The last two cases carry good flags,
// so there the type alone causes the refusal.
TEST_F(TextureCacheTest, OriginFlagsAndExcludedTypesAreNeverKept)
{
    struct Case {
        uint32_t flags, type;
        ZUtils::Result stored;
    };
    const Case cases[] = {
        {0, kSeparateType, ZUtils::kFalse},
        {1, kSeparateType, ZUtils::kFalse},
        {2, kSeparateType, ZUtils::kFalse},
        {5, kSeparateType, ZUtils::kFalse},
        {0xFFFFFFFFu, kSeparateType, ZUtils::kFalse},
        {3, kSeparateType, ZUtils::kSuccess},
        {4, kSeparateType, ZUtils::kSuccess},
        {6, kSeparateType, ZUtils::kSuccess},
        {3, 0x100006C, ZUtils::kFalse},
        {3, 0x1000076, ZUtils::kFalse},
    };
    // Each case gets its own x and so its own key. With a shared key, a texture kept by an earlier
    // case would stay in place and the later ones would be compared with the wrong object. The
    // three that are kept add up to 3 MiB, well below 16, so eviction plays no part.
    uint32_t x = 0;
    for (const Case& c : cases) {
        const ChunkKey key{0, 5, x++, 0};
        auto t = texture(kMiB, c.flags);
        EXPECT_EQ(cache->store(mars.get(), c.type, key, t.get()), c.stored) << "flags " << c.flags;
        EXPECT_EQ(holds(mars.get(), c.type, key, t.get()), c.stored == ZUtils::kSuccess) << "flags " << c.flags;
    }
    Ptr<HV::Texture> found;
    EXPECT_EQ(cache->find(mars.get(), 0x100006C, a, found.put()), ZUtils::kFalse) << "excluded: not looked up";
}

TEST_F(TextureCacheTest, LeastRecentlyUsedEntriesMakeRoomWithinTheBudget)
{
    auto first = texture(6 * kMiB), second = texture(6 * kMiB), third = texture(6 * kMiB);
    EXPECT_EQ(cache->store(mars.get(), kSeparateType, a, first.get()), ZUtils::kSuccess);
    EXPECT_EQ(cache->store(mars.get(), kSeparateType, b, second.get()), ZUtils::kSuccess);
    // Two textures make 12 MiB; a third would make 18, over the budget of 16. Dropping the oldest,
    // a, brings the total back to 12, and nothing more needs to go.
    EXPECT_EQ(cache->store(mars.get(), kSeparateType, c, third.get()), ZUtils::kSuccess);
    EXPECT_EQ(used(kSeparateType), 12 * kMiB);
    EXPECT_FALSE(holds(mars.get(), kSeparateType, a, first.get()));
    EXPECT_TRUE(holds(mars.get(), kSeparateType, b, second.get()));
    EXPECT_TRUE(holds(mars.get(), kSeparateType, c, third.get()));
    // Storing a key again keeps the first texture.
    auto again = texture(6 * kMiB);
    EXPECT_EQ(cache->store(mars.get(), kSeparateType, c, again.get()), ZUtils::kSuccess);
    EXPECT_TRUE(holds(mars.get(), kSeparateType, c, third.get()));
    // The refused duplicate is not charged either: counting it would make 18 MiB and push out b.
    EXPECT_EQ(used(kSeparateType), 12 * kMiB);
}

// Two textures of 8 MiB fill the budget of 16 exactly, which is allowed: a is still there after b
// is stored.
TEST_F(TextureCacheTest, FindingAnEntryMakesItMostRecentlyUsed)
{
    auto first = texture(8 * kMiB), second = texture(8 * kMiB), third = texture(8 * kMiB);
    cache->store(mars.get(), kSeparateType, a, first.get());
    cache->store(mars.get(), kSeparateType, b, second.get());
    // This find is the step under test. Without it a would be the oldest entry and the next store
    // would evict a; with it b is the oldest and goes instead.
    EXPECT_TRUE(holds(mars.get(), kSeparateType, a, first.get()));
    cache->store(mars.get(), kSeparateType, c, third.get());
    EXPECT_TRUE(holds(mars.get(), kSeparateType, a, first.get()));
    EXPECT_FALSE(holds(mars.get(), kSeparateType, b, second.get()));
    EXPECT_TRUE(holds(mars.get(), kSeparateType, c, third.get()));
}

TEST_F(TextureCacheTest, TooLargeATextureIsRefusedWithoutEvicting)
{
    auto kept = texture(kMiB), huge = texture(17 * kMiB);
    cache->store(mars.get(), kSeparateType, a, kept.get());
    // 17 MiB cannot fit into 16 even if the bucket were emptied, so the size has to be checked
    // before any entry is dropped. Otherwise a would be lost for nothing.
    EXPECT_EQ(cache->store(mars.get(), kSeparateType, b, huge.get()), ZUtils::kInvalidData);
    EXPECT_TRUE(holds(mars.get(), kSeparateType, a, kept.get()));
    EXPECT_EQ(used(kSeparateType), kMiB);
}

TEST_F(TextureCacheTest, BudgetsChangeOnlyWhileTheBucketIsEmpty)
{
    // The type had no bucket until now; setting a budget makes one. The store below is then kept
    // and charged there, and the default bucket's total stays at 0.
    EXPECT_EQ(cache->setBudget(kOtherType, 2 * kMiB), ZUtils::kSuccess) << "a bucket of its own";
    auto t = texture(kMiB);
    EXPECT_EQ(cache->store(mars.get(), kOtherType, a, t.get()), ZUtils::kSuccess);
    EXPECT_EQ(used(kOtherType), kMiB);
    EXPECT_EQ(cache->getDefaultUsed(), 0u);
    ZTest::LogRecorder log;
    EXPECT_EQ(cache->setBudget(kOtherType, 4 * kMiB), ZUtils::kFailure);
    EXPECT_EQ(log.count("cache sizes can't be changed once the cache is in use"), 1u);
    // Being in use is judged for each bucket: the default one is still empty, so its budget may
    // change although the other type's bucket already holds a texture.
    EXPECT_EQ(cache->setDefaultBudget(kMiB), ZUtils::kSuccess);
    EXPECT_EQ(cache->getDefaultBudget(), kMiB);
}

// Both planets use the same chunk key a, so the planet itself has to be part of what identifies an
// entry. If it were not, the second store would keep the first planet's texture.
TEST_F(TextureCacheTest, ForgettingAPlanetDropsItsTexturesAndModifiedMapsOnly)
{
    auto marsTexture = texture(kMiB), venusTexture = texture(kMiB);
    auto marsHeight = texture(kMiB), venusHeight = texture(kMiB);
    auto image = ZUtils::make<ImageDouble>(1024);
    cache->store(mars.get(), kSeparateType, a, marsTexture.get());
    cache->store(venus.get(), kSeparateType, a, venusTexture.get());
    EXPECT_EQ(cache->storeModifiedWithImage(mars.get(), 2, a, image.get(), marsHeight.get()), ZUtils::kSuccess);
    EXPECT_EQ(cache->storeModifiedWithImage(venus.get(), 2, a, image.get(), venusHeight.get()), ZUtils::kSuccess);

    EXPECT_EQ(cache->forgetPlanet(mars.get()), ZUtils::kSuccess);
    EXPECT_FALSE(holds(mars.get(), kSeparateType, a, marsTexture.get()));
    EXPECT_TRUE(holds(venus.get(), kSeparateType, a, venusTexture.get()));
    // The total falls from 2 MiB to 1, so forgetting also gives back the bytes of the dropped
    // entry and leaves room for new ones.
    EXPECT_EQ(used(kSeparateType), kMiB);
    Ptr<HV::Texture> found;
    Ptr<ZImageTools::Image> foundImage;
    EXPECT_EQ(cache->findModifiedWithImage(mars.get(), 2, a, foundImage.put(), found.put()), ZUtils::kFailure)
        << "heights made again after a reset are not the old ones";
    EXPECT_EQ(cache->findModifiedWithImage(venus.get(), 2, a, foundImage.put(), found.put()), ZUtils::kSuccess);
    EXPECT_EQ(found.get(), venusHeight.get());
    EXPECT_EQ(foundImage.get(), image.get());
}

// An entry is charged for its texture and its image together. The first takes 2 MiB and the second
// 1 + 1, which fills the 4 exactly; the third brings the sum to 5, so a is evicted and 3 remain.
TEST_F(TextureCacheTest, ModifiedMapsEvictByTextureAndImageSizeAndCheckTheirIndex)
{
    // Cache 1 (material type) has 4 MiB.
    auto first = texture(2 * kMiB), second = texture(kMiB), third = texture(kMiB);
    auto image = ZUtils::make<ImageDouble>(kMiB);
    EXPECT_EQ(cache->storeModified(mars.get(), 1, a, first.get()), ZUtils::kSuccess);
    EXPECT_EQ(cache->storeModifiedWithImage(mars.get(), 1, b, image.get(), second.get()), ZUtils::kSuccess);
    EXPECT_EQ(cache->storeModified(mars.get(), 1, c, third.get()), ZUtils::kSuccess);
    Ptr<HV::Texture> found;
    EXPECT_EQ(cache->findModified(mars.get(), 1, a, found.put()), ZUtils::kFailure) << "evicted: 2 + 2 + 1 > 4";
    // An entry stored with an image can also be found by the call that asks for the texture alone.
    EXPECT_EQ(cache->findModified(mars.get(), 1, b, found.put()), ZUtils::kSuccess);
    EXPECT_EQ(cache->findModified(mars.get(), 0, b, found.put()), ZUtils::kFailure) << "another cache";
    auto huge = texture(13 * kMiB);
    EXPECT_EQ(cache->storeModified(mars.get(), 2, a, huge.get()), ZUtils::kInvalidData);
    ZTest::LogRecorder log;
    // The valid indices are 0 to 2; these two lie just outside either end and must be refused by
    // both storing and finding.
    for (int32_t index : {-1, 3}) {
        EXPECT_EQ(cache->storeModified(mars.get(), index, a, third.get()), ZUtils::kFailure);
        EXPECT_EQ(cache->findModified(mars.get(), index, a, found.put()), ZUtils::kFailure);
    }
}

// One store and one successful find give 50% hits and 50% misses. As the only find is a hit, the
// miss comes from the store.
TEST_F(TextureCacheTest, StatisticsListBudgetsUseAndHitRates)
{
    ZUtils::CSymbolManager symbols;
    // Buckets are listed under the symbol name of their type, so the expected text is built from
    // the name and not from the number.
    const std::string separate = symbols->name(kSeparateType);
    auto t = texture(kMiB);
    cache->store(mars.get(), kSeparateType, a, t.get());
    EXPECT_TRUE(holds(mars.get(), kSeparateType, a, t.get()));
    cache->updateStatistics(0, 0.0f);
    const std::string text = cache->statisticsText().utf8();
    EXPECT_NE(text.find("CacheInfo:\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Cache TextureCacheDefault : size 0.000000 MB, used 0.000000 MB\n"), std::string::npos) << text;
    // The MB in the text are units of 2^20 bytes: the budget of 16 * kMiB prints as exactly
    // 16.000000.
    EXPECT_NE(text.find("Cache " + separate + " : size 16.000000 MB, used 1.000000 MB\n"), std::string::npos) << text;
    EXPECT_NE(text.find(" " + separate + " : hits 50.000000% misses 50.000000%\n"), std::string::npos) << text;
}

} // namespace
