/*
 * Drives the block cache over in-memory objects whose reads stay pending until the test completes
 * them, so a block can be looked at before, during and after its read. A block is got by object
 * and offset, which also takes a use of it; the use is given back with removeUse, apart from the
 * reference the pointer holds. A block without uses is idle and stays cached until the limit, a
 * clear or an invalidation drops it. The cache is one object for the whole process, so the fixture
 * empties it and resets its limit around each test. The buffer and event pool under the blocks is
 * tested at the end, on an instance of its own.
 */
#include <gtest/gtest.h>

#include "CacheBlockPool.h"
#include "IOTestSupport.h"
#include "zio/ReadCache.h"
#include "zsys23.h"
#include "ztest/FirstStatistic.h"
#include "zutils/Statistics.h"

namespace {

using IOTest::MemoryCacheObject;

// 65536 bytes: offset 70000, for example, lies in the second block, which covers 65536 to 131071.
constexpr uint32_t kCacheBlock = 0x10000;

class ReadCacheTest : public testing::Test {
protected:
    // The limit and the idle blocks outlive a test, and both would change which block is evicted
    // next, so each test starts from the default limit and an empty cache.
    void SetUp() override
    {
        ASSERT_TRUE(cache);
        cache->setLimit(ZIO::ReadCache::kDefaultLimit);
        cache->clear();
    }
    // Some tests lower the limit to 0, so it is put back for whoever uses the shared cache next.
    void TearDown() override
    {
        cache->clear();
        cache->setLimit(ZIO::ReadCache::kDefaultLimit);
    }

    // The block at the offset, read and ready, with one use.
    ZUtils::Ptr<ZIO::CacheBlock> loaded(MemoryCacheObject* object, uint64_t offset)
    {
        // The use taken by getBlock goes to the caller with the pointer. Letting the pointer go
        // does not give the use back, so each caller has to call removeUse.
        ZUtils::Ptr<ZIO::CacheBlock> block;
        EXPECT_EQ(cache->getBlock(object, offset, block.put()), ZUtils::kSuccess);
        block->startLoad();
        object->completePending();
        // Ready means only that the read has ended. A failed read ends as well, so this also holds
        // for the test that makes the object fail; isValid tells the two apart.
        EXPECT_TRUE(block->isReady());
        return block;
    }

    ZIO::CReadCache cache;
};

// The other tests rely on this: two pointers made on their own reach the same cache.
TEST_F(ReadCacheTest, IsOneSingleton)
{
    ZIO::CReadCache again;
    EXPECT_EQ(again.get(), cache.get());
}

TEST_F(ReadCacheTest, OffsetsInOneBlockShareTheBlock)
{
    auto object = IOTest::make<MemoryCacheObject>(IOTest::pattern(200000), kCacheBlock, false);
    ZUtils::Ptr<ZIO::CacheBlock> first, second;
    ASSERT_EQ(cache->getBlock(object.get(), 70000, first.put()), ZUtils::kSuccess);
    // 131071 is the last byte of the block that starts at 65536, so this is the far edge of the
    // same block as 70000.
    ASSERT_EQ(cache->getBlock(object.get(), 131071, second.put()), ZUtils::kSuccess);
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(first->getOffset(), 65536u);
    EXPECT_EQ(first->getCapacity(), kCacheBlock);
    // getBlock hands the block out before its bytes are there.
    EXPECT_FALSE(first->isReady());

    // The block is read once, and holds what the object has at its offset.
    EXPECT_EQ(first->startLoad(), ZUtils::kSuccess);
    EXPECT_EQ(second->startLoad(), ZUtils::kSuccess);
    // Both users asked for the load, but the second request joins the read that is already under
    // way.
    EXPECT_EQ(object->pendingCount(), 1u);
    object->completePending();
    ASSERT_TRUE(first->isValid());
    EXPECT_EQ(first->getValidSize(), kCacheBlock);
    // 65536 % 251 is 25, while the object starts with 0, so a block filled from the wrong offset
    // would be noticed.
    EXPECT_EQ(first->getData()[0], 65536 % 251);

    // Two uses: the first one given back leaves it in use.
    first->removeUse();
    EXPECT_TRUE(second->isInUse());
    second->removeUse();
    EXPECT_FALSE(second->isInUse());
    // Giving back the last use makes the block idle but does not drop it.
    EXPECT_TRUE(cache->isCached(object.get(), 65536));
}

TEST_F(ReadCacheTest, TheLastBlockHoldsWhatIsLeftOfTheObject)
{
    auto object = IOTest::make<MemoryCacheObject>(IOTest::pattern(100000), kCacheBlock, false);
    auto block = loaded(object.get(), 99999);
    EXPECT_EQ(block->getOffset(), 65536u);
    // 100000 - 65536 = 34464. The capacity remains a full block; the valid size is what a reader
    // may use.
    EXPECT_EQ(block->getValidSize(), 34464u);
    block->removeUse();
}

TEST_F(ReadCacheTest, ReleasingThe129thIdleBlockEvictsTheLeastRecentlyReleased)
{
    // The default limit of 8192 kB holds 128 idle blocks of 64 kB. The object has 130 blocks, so
    // two more can be read after the cache is full.
    auto object = IOTest::make<MemoryCacheObject>(IOTest::pattern(130 * size_t(kCacheBlock)), kCacheBlock, false);
    for (uint64_t i = 0; i < 128; ++i)
        loaded(object.get(), i * kCacheBlock)->removeUse();
    EXPECT_EQ(cache->isCached(object.get(), 0), true);

    // Block 0 was released first, so it is the one that makes room.
    loaded(object.get(), 128 * uint64_t(kCacheBlock))->removeUse();
    EXPECT_FALSE(cache->isCached(object.get(), 0));
    EXPECT_TRUE(cache->isCached(object.get(), kCacheBlock));
    EXPECT_TRUE(cache->isCached(object.get(), 128 * uint64_t(kCacheBlock)));

    // Taking a block back into use and releasing it again makes it the most recent.
    loaded(object.get(), kCacheBlock)->removeUse();
    // Block 1 has just moved to the end, which leaves the idle order 2, 3, ... 128, 1. Block 129
    // therefore pushes out block 2.
    loaded(object.get(), 129 * uint64_t(kCacheBlock))->removeUse();
    EXPECT_TRUE(cache->isCached(object.get(), kCacheBlock));
    EXPECT_FALSE(cache->isCached(object.get(), 2 * uint64_t(kCacheBlock)));
}

TEST_F(ReadCacheTest, BlocksInUseAreNeverEvicted)
{
    auto object = IOTest::make<MemoryCacheObject>(IOTest::pattern(4 * size_t(kCacheBlock)), kCacheBlock, false);
    auto inUse = loaded(object.get(), 0);
    loaded(object.get(), kCacheBlock)->removeUse();
    // The lower limit works at once, without waiting for the next release, but it counts idle
    // blocks only.
    EXPECT_EQ(cache->setLimit(0), ZUtils::kSuccess);
    EXPECT_TRUE(cache->isCached(object.get(), 0));
    EXPECT_FALSE(cache->isCached(object.get(), kCacheBlock));
    // Clearing drops idle blocks, so the use has to be given back before TearDown can empty the
    // cache.
    inUse->removeUse();
}

TEST_F(ReadCacheTest, SetLimitZeroAndClearEvictEveryIdleBlock)
{
    auto object = IOTest::make<MemoryCacheObject>(IOTest::pattern(4 * size_t(kCacheBlock)), kCacheBlock, false);
    for (uint64_t i = 0; i < 3; ++i)
        loaded(object.get(), i * kCacheBlock)->removeUse();
    cache->setLimit(0);
    for (uint64_t i = 0; i < 3; ++i)
        EXPECT_FALSE(cache->isCached(object.get(), i * kCacheBlock));

    // With the default limit back, the released block would stay, so it is clear and not the limit
    // that drops it.
    cache->setLimit(ZIO::ReadCache::kDefaultLimit);
    loaded(object.get(), 0)->removeUse();
    cache->clear();
    EXPECT_FALSE(cache->isCached(object.get(), 0));
}

TEST_F(ReadCacheTest, AFailedReadLeavesTheCacheAndIsReadAgainNextTime)
{
    auto object = IOTest::make<MemoryCacheObject>(IOTest::pattern(100000), kCacheBlock, false);
    object->failing = {0};
    auto block = loaded(object.get(), 0);
    // The read has already ended, so this reports the stored failure and starts no new read; the
    // count of 2 reads below depends on that.
    EXPECT_EQ(block->loadAndWait(), MemoryCacheObject::kReadFailed);
    EXPECT_FALSE(block->isValid());
    block->removeUse();
    // A block whose read failed is not kept once its last use is given back, so the next getBlock
    // starts with a new one.
    EXPECT_FALSE(cache->isCached(object.get(), 0));

    object->failing.clear();
    auto again = loaded(object.get(), 0);
    // The old pointer is still held, so its address cannot have been used again and the comparison
    // means something.
    EXPECT_NE(again.get(), block.get());
    EXPECT_TRUE(again->isValid());
    EXPECT_EQ(object->readsStarted(), 2u);
    again->removeUse();
}

TEST_F(ReadCacheTest, AReadThatCannotStartCompletesWithItsFailure)
{
    auto object = IOTest::make<MemoryCacheObject>(IOTest::pattern(1000), kCacheBlock, false);
    object->refuseReads = true;
    ZUtils::Ptr<ZIO::CacheBlock> block;
    ASSERT_EQ(cache->getBlock(object.get(), 0, block.put()), ZUtils::kSuccess);
    // No completion will ever come from the object here, so the block has to be completed with the
    // failure or this wait would not return.
    EXPECT_EQ(block->loadAndWait(), MemoryCacheObject::kReadFailed);
    EXPECT_TRUE(block->isReady());
    block->removeUse();
    EXPECT_FALSE(cache->isCached(object.get(), 0));
}

TEST_F(ReadCacheTest, InvalidateRangeLeavesBlocksInUseWithTheirUsersUntilReleased)
{
    auto object = IOTest::make<MemoryCacheObject>(IOTest::pattern(3 * size_t(kCacheBlock)), kCacheBlock, false);
    loaded(object.get(), 0)->removeUse();
    auto inUse = loaded(object.get(), kCacheBlock);

    // The range lies wholly in the second block, from 65536 to 131071, so the first keeps its
    // contents.
    cache->invalidateRange(object.get(), 70000, 70010);
    EXPECT_TRUE(cache->isCached(object.get(), 0)); // not touched
    EXPECT_TRUE(cache->isCached(object.get(), kCacheBlock));
    EXPECT_TRUE(inUse->isInUse());
    // Only the contents are given up: the block keeps its use and its place in the cache, and its
    // user can read it again.
    EXPECT_FALSE(inUse->isValid());
    // A reader of the invalid block reads it again.
    EXPECT_EQ(inUse->reload(), ZUtils::kSuccess);
    object->completePending();
    EXPECT_TRUE(inUse->isValid());

    // This time the block is not read again, so it is still invalid at its release and is dropped
    // instead of becoming idle.
    cache->invalidateRange(object.get(), 70000, 70010);
    inUse->removeUse();
    EXPECT_FALSE(cache->isCached(object.get(), kCacheBlock));

    // An idle block in the range leaves at once.
    cache->invalidateRange(object.get(), 0, 1);
    EXPECT_FALSE(cache->isCached(object.get(), 0));
}

TEST_F(ReadCacheTest, ABlockInvalidatedWhileBeingReadIsNotTakenAsValid)
{
    auto object = IOTest::make<MemoryCacheObject>(IOTest::pattern(1000), kCacheBlock, false);
    ZUtils::Ptr<ZIO::CacheBlock> block;
    ASSERT_EQ(cache->getBlock(object.get(), 0, block.put()), ZUtils::kSuccess);
    block->startLoad();
    cache->invalidateRange(object.get(), 0, 10); // a write while the read is under way
    object->completePending();
    // The read may have fetched the bytes from before the write. It still completes the block, so
    // that waiters go on, but does not make it valid.
    EXPECT_TRUE(block->isReady());
    EXPECT_FALSE(block->isValid());
    block->reload();
    object->completePending();
    EXPECT_TRUE(block->isValid());
    block->removeUse();
}

TEST_F(ReadCacheTest, RemoveObjectDropsIdleBlocksAndOrphansBlocksInUse)
{
    auto object = IOTest::make<MemoryCacheObject>(IOTest::pattern(3 * size_t(kCacheBlock)), kCacheBlock, false);
    loaded(object.get(), 0)->removeUse();
    auto inUse = loaded(object.get(), kCacheBlock);

    // Both blocks leave the cache, but the one in use keeps its buffer until its user is done. It
    // only loses its owner, so getObject fails.
    cache->removeObject(object.get());
    EXPECT_FALSE(cache->isCached(object.get(), 0));
    EXPECT_FALSE(cache->isCached(object.get(), kCacheBlock));
    ZUtils::Ptr<ZIO::CacheObject> owner;
    EXPECT_EQ(inUse->getObject(owner.put()), ZUtils::kFailure);
    EXPECT_EQ(inUse->getData()[0], 65536 % 251); // still readable by its user
    inUse->removeUse();
    // Releasing the orphaned block must not bring it back into the cache as an idle one.
    EXPECT_FALSE(cache->isCached(object.get(), kCacheBlock));
}

// Records the blocks it was told about.
class RecordingReader : public ZUtils::Implement<ZIO::CacheReader> {
public:
    // Counts the calls, so a reader that is told twice is noticed as well as one that is never
    // told.
    void onBlockReady() override { ++told; }
    int told = 0;
};

TEST_F(ReadCacheTest, ReadersAreToldLaterThroughTheCallbackQueue)
{
    auto object = IOTest::make<MemoryCacheObject>(IOTest::pattern(1000), kCacheBlock, false);
    auto reader = IOTest::make<RecordingReader>();
    ZUtils::Ptr<ZIO::CacheBlock> block;
    ASSERT_EQ(cache->getBlock(object.get(), 0, block.put()), ZUtils::kSuccess);
    EXPECT_EQ(block->addReader(reader.get()), ZUtils::kSuccess);
    EXPECT_EQ(block->addReader(reader.get()), ZUtils::kSuccess); // once only
    // Nobody called startLoad: adding a reader to an unread block starts the read by itself, and
    // adding it again starts no second one.
    EXPECT_EQ(object->pendingCount(), 1u);

    object->completePending();
    EXPECT_EQ(reader->told, 0); // never inside complete
    EXPECT_TRUE(IOTest::pollUntil([&] { return reader->told > 0; }));
    EXPECT_EQ(reader->told, 1);
    // The one reference left is the test's own.
    EXPECT_EQ(IOTest::refCount(reader.get()), 1u); // the block let it go

    // A reader of a ready block is told at once, but still later than the call.
    block->addReader(reader.get());
    // The block is ready already, yet the count has not moved when addReader returns, so a reader
    // is not called back from inside its own call.
    EXPECT_EQ(reader->told, 1);
    EXPECT_TRUE(IOTest::pollUntil([&] { return reader->told == 2; }));
    block->removeUse();
}

TEST_F(ReadCacheTest, ReportsItsIdleMemoryAsAStatistic)
{
    // 48 blocks of 64 kB are 3072 kB, and the limit of 128 blocks is 8192 kB, the two figures in
    // the text. All 48 are released first, since the statistic is about idle memory.
    auto object = IOTest::make<MemoryCacheObject>(IOTest::pattern(48 * size_t(kCacheBlock)), kCacheBlock, false);
    for (uint64_t i = 0; i < 48; ++i) // 3 MB
        loaded(object.get(), i * kCacheBlock)->removeUse();

    ZUtils::Ptr<ZUtils::StatsProvider> provider;
    ASSERT_EQ(provider.query(cache.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZUtils::Statistic> statistic = ZTest::firstStatistic(provider.get());
    ASSERT_TRUE(statistic);
    EXPECT_STREQ(statistic->getName(), "IO Cache");
    EXPECT_STREQ(statistic->getText(), "Used: 3072 kB, Max: 8192 kB");
    EXPECT_EQ(statistic->getLevel(), 1u);
}

} // namespace

namespace {

// Blocks reuse the buffers and events of ended blocks: a reused block starts not
// ready, and holds the bytes of its own object once read.
TEST_F(ReadCacheTest, ABlockMadeFromAnEndedBlocksBufferAndEventStartsAfresh)
{
    auto first = IOTest::make<MemoryCacheObject>(IOTest::pattern(kCacheBlock), kCacheBlock, false);
    // Every byte is the same here, unlike the first object's pattern, so bytes left over in a
    // reused buffer would show.
    std::vector<unsigned char> otherBytes(kCacheBlock, 0x5A);
    auto second = IOTest::make<MemoryCacheObject>(otherBytes, kCacheBlock, false);
    {
        // The inner scope lets the last pointer go. Held any longer, it would keep the block alive
        // through the clear, and its buffer and event would not be there for the next block.
        ZUtils::Ptr<ZIO::CacheBlock> block = loaded(first.get(), 0);
        block->removeUse();
    }
    cache->clear(); // the first block ends: its buffer and event are kept
    ZUtils::Ptr<ZIO::CacheBlock> block;
    ASSERT_EQ(cache->getBlock(second.get(), 0, block.put()), ZUtils::kSuccess);
    // An event still set from the first block's read would make this block look ready before it
    // was read.
    EXPECT_FALSE(block->isReady());
    block->startLoad();
    EXPECT_FALSE(block->isReady());
    EXPECT_EQ(second->completePending(), 1u);
    ASSERT_EQ(block->wait(), ZUtils::kSuccess);
    ASSERT_EQ(block->getValidSize(), kCacheBlock);
    EXPECT_EQ(std::vector<unsigned char>(block->getData(), block->getData() + kCacheBlock), otherBytes);
    block->removeUse();
}

TEST(CacheBlockPool, KeepsBuffersBySizeAndEventsReset)
{
    // A pool of the test's own: the process's pool holds what earlier tests' blocks
    // left, and frees what it is given once it keeps as many as it may.
    ZIO::CacheBlockPool pool;
    uint8_t* buffer = pool.takeBuffer(4096);
    ASSERT_NE(buffer, nullptr);
    pool.giveBuffer(buffer, 4096);
    // The kept buffer has 4096 bytes and must not be handed out for a request of 8192.
    uint8_t* otherSize = pool.takeBuffer(8192);
    EXPECT_NE(otherSize, buffer);
    uint8_t* kept = pool.takeBuffer(4096);
    EXPECT_EQ(kept, buffer);
    pool.giveBuffer(otherSize, 8192);
    pool.giveBuffer(kept, 4096);

    const int32_t event = pool.takeEvent();
    // The event is set on purpose before it goes back, so the check below shows that it is reset
    // on the way.
    ZIF_SetEventCoop(event);
    pool.giveEvent(event);
    const int32_t again = pool.takeEvent();
    // A timeout of 0 only looks at the event and does not block; the result 0 means that it was
    // not set.
    EXPECT_EQ(ZIF_WaitEventTimedCoop(again, 0), 0) << "a kept event comes back not set";
    pool.giveEvent(again);
}

} // namespace
