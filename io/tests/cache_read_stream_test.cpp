/*
 * Drives a CacheReadStream over an in-memory cache object and checks what read() and advance()
 * hand back and which block reads they set off. A test makes a byte pattern, wraps it in a
 * MemoryCacheObject and opens a range of it; the stream then takes blocks of 65536 bytes through
 * the read cache. Objects made with false as their last argument hold their reads back until
 * completePending(), so a test can look at the stream while a block is still on its way. The end
 * of the data shows as success with a count of 0, so the read loops test both.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CacheReadStreamImpl.h"
#include "IOTestSupport.h"
#include "zio/ReadCache.h"
#include "zutils/Result.h"

namespace {

using IOTest::MemoryCacheObject;

// Equals 65536. Blocks are known by the offset of their first byte, so the offsets given to
// isCached() and to failing are multiples of this.
constexpr uint32_t kBlock = 0x10000;

class CacheReadStreamTest : public testing::Test {
protected:
    // Cleared before and after a test, so that isCached() reflects that test's own reads.
    void SetUp() override { cache->clear(); }
    void TearDown() override { cache->clear(); }

    // Opens the bytes from start up to but not including end, so 100 to 300 is 200 bytes. It uses
    // EXPECT checks because ASSERT returns without a value, which a function with a result cannot
    // do. Tests declare the object before the stream, which makes the stream go first.
    ZUtils::Ptr<ZIO::CacheReadStream> open(MemoryCacheObject* object, uint64_t start, uint64_t end)
    {
        ZIO::CCacheReadStream stream;
        EXPECT_TRUE(stream);
        if (stream) {
            EXPECT_EQ(stream->openRange(object, start, end), ZUtils::kSuccess);
        }
        return stream;
    }

    ZIO::CReadCache cache;
};

TEST_F(CacheReadStreamTest, ReadsItsRangeThenReportsTheEnd)
{
    auto bytes = IOTest::pattern(1000);
    auto object = IOTest::make<MemoryCacheObject>(bytes, kBlock, true);
    auto stream = open(object.get(), 100, 300);

    std::vector<unsigned char> buffer(1000);
    uint32_t count = 0;
    // Asks for more than the range holds: the count is cut to 300 - 100 = 200 and the result is
    // still success.
    ASSERT_EQ(stream->read(buffer.data(), 1000, &count, true), ZUtils::kSuccess);
    ASSERT_EQ(count, 200u);
    EXPECT_TRUE(std::equal(buffer.begin(), buffer.begin() + 200, bytes.begin() + 100));
    // A count of 0 with success is how callers tell the end from a failure.
    EXPECT_EQ(stream->read(buffer.data(), 1000, &count, true), ZUtils::kSuccess);
    EXPECT_EQ(count, 0u);
}

TEST_F(CacheReadStreamTest, ReadingAcrossABlockBoundaryFillsTheRequestFromBothBlocks)
{
    auto bytes = IOTest::pattern(3 * size_t(kBlock));
    auto object = IOTest::make<MemoryCacheObject>(bytes, kBlock, true);
    auto stream = open(object.get(), 65000, bytes.size());

    std::vector<unsigned char> buffer(1000);
    uint32_t count = 0;
    // The first block has only 65536 - 65000 = 536 bytes left, so the other 464 must come from the
    // second within the same call.
    ASSERT_EQ(stream->read(buffer.data(), 1000, &count, true), ZUtils::kSuccess);
    ASSERT_EQ(count, 1000u);
    EXPECT_TRUE(std::equal(buffer.begin(), buffer.end(), bytes.begin() + 65000));

    // The whole rest, in uneven pieces.
    std::vector<unsigned char> all(buffer);
    // The position is now 66000. Steps of 777 do not meet the next boundary at 131072, so one
    // piece has to straddle it.
    while (ZUtils::succeeded(stream->read(buffer.data(), 777, &count, true)) && count)
        all.insert(all.end(), buffer.begin(), buffer.begin() + count);
    // 196608 - 65000 = 131608 bytes in all, so none was lost or doubled at a boundary.
    ASSERT_EQ(all.size(), bytes.size() - 65000);
    EXPECT_TRUE(std::equal(all.begin(), all.end(), bytes.begin() + 65000));
}

TEST_F(CacheReadStreamTest, OpeningReadsTheFirstBlockAndTheNextAhead)
{
    auto object = IOTest::make<MemoryCacheObject>(IOTest::pattern(3 * size_t(kBlock)), kBlock, false);
    auto stream = open(object.get(), 10, 3 * uint64_t(kBlock));
    // Opening alone starts two reads, for the blocks at 0 and 65536; the block at 131072 waits
    // until the stream moves on.
    EXPECT_EQ(object->readsStarted(), 2u);
    // A block counts as cached from the moment its read is started, even though its bytes have not
    // arrived.
    EXPECT_TRUE(cache->isCached(object.get(), kBlock));
    EXPECT_FALSE(cache->isCached(object.get(), 2 * uint64_t(kBlock)));

    // Moving into the second block reads the third ahead.
    object->completePending();
    const void* data = nullptr;
    uint32_t size = 0;
    // From position 10 this lands on 65546, in the second block, whose read has been completed
    // above.
    ASSERT_EQ(stream->advance(kBlock, &data, &size, true), ZUtils::kSuccess);
    EXPECT_EQ(object->readsStarted(), 3u);
    // Finishes the read ahead of the third block, which would otherwise still be pending when the
    // stream and the object go.
    object->completePending();
}

TEST_F(CacheReadStreamTest, ANonWaitingReadOfABlockStillBeingReadAnswersNotYet)
{
    auto bytes = IOTest::pattern(5000);
    auto object = IOTest::make<MemoryCacheObject>(bytes, kBlock, false);
    auto stream = open(object.get(), 0, bytes.size());

    std::vector<unsigned char> buffer(100);
    // Preset to 7 so that the 0 below proves the call wrote the count although it had no bytes to
    // give.
    uint32_t count = 7;
    EXPECT_EQ(stream->read(buffer.data(), 100, &count, false), ZIO::kNotYet);
    EXPECT_EQ(count, 0u);
    // Starts non-null to show that advance() clears the pointer on kNotYet as well.
    const void* data = &count;
    uint32_t size = 7;
    EXPECT_EQ(stream->advance(0, &data, &size, false), ZIO::kNotYet);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(size, 0u);

    object->completePending();
    // The calls that answered kNotYet left the position at 0, so the first 100 bytes are still to
    // come.
    ASSERT_EQ(stream->read(buffer.data(), 100, &count, false), ZUtils::kSuccess);
    EXPECT_EQ(count, 100u);
    EXPECT_TRUE(std::equal(buffer.begin(), buffer.end(), bytes.begin()));
}

TEST_F(CacheReadStreamTest, AdvanceHandsOutTheCachedBytesInPlace)
{
    auto bytes = IOTest::pattern(kBlock + 1000);
    auto object = IOTest::make<MemoryCacheObject>(bytes, kBlock, true);
    auto stream = open(object.get(), 0, bytes.size());

    const void* data = nullptr;
    uint32_t size = 0;
    ASSERT_EQ(stream->advance(0, &data, &size, true), ZUtils::kSuccess);
    // A piece ends with its block, so of the 66536 bytes only the first 65536 are handed out.
    ASSERT_EQ(size, kBlock);
    EXPECT_EQ(static_cast<const unsigned char*>(data)[300], bytes[300]);
    // The distance counts from the current position, not from the end of the piece handed out: 0 +
    // 65546, which leaves 66536 - 65546 = 990 bytes.
    ASSERT_EQ(stream->advance(kBlock + 10, &data, &size, true), ZUtils::kSuccess);
    ASSERT_EQ(size, 990u);
    EXPECT_EQ(static_cast<const unsigned char*>(data)[0], bytes[kBlock + 10]);

    // Exactly to the end: no data; one byte more is refused and changes nothing.
    ASSERT_EQ(stream->advance(990, &data, &size, true), ZUtils::kSuccess);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(size, 0u);
    {
        ZUtils::ErrorSuppression quiet(ZUtils::kInvalidData);
        EXPECT_EQ(stream->advance(1, &data, &size, true), ZUtils::kInvalidData);
    }
    uint32_t count = 0;
    unsigned char byte;
    // The refused step left the stream at its end, so this read finds nothing and still succeeds.
    EXPECT_EQ(stream->read(&byte, 1, &count, true), ZUtils::kSuccess);
    EXPECT_EQ(count, 0u);
}

// Ranges that start at or past their end: an empty range is an empty stream; one that
// ends before it starts is refused, and the stream is empty whatever the caller does.
TEST_F(CacheReadStreamTest, RangesWithoutBytesReadNothingAndAdvanceNowhere)
{
    struct Case {
        uint64_t start, end;
        ZUtils::Result opened;
    };
    // In unsigned arithmetic 5 - 8 wraps to a huge length, so an end below the start does not show
    // as a negative size. The last case starts in a later block than the one it ends in.
    const Case cases[] = {
        {5, 5, ZUtils::kSuccess}, {8, 5, ZUtils::kInvalidData}, {kBlock + 1, 3, ZUtils::kInvalidData}};
    auto object = IOTest::make<MemoryCacheObject>(IOTest::pattern(5), kBlock, true);
    for (const Case& range : cases) {
        SCOPED_TRACE(testing::Message() << range.start << ".." << range.end);
        ZIO::CCacheReadStream stream;
        ASSERT_TRUE(stream);
        ZUtils::ErrorSuppression quiet(ZUtils::kInvalidData);
        EXPECT_EQ(stream->openRange(object.get(), range.start, range.end), range.opened);
        unsigned char buffer[16];
        uint32_t count = 7;
        EXPECT_EQ(stream->read(buffer, sizeof buffer, &count, true), ZUtils::kSuccess);
        EXPECT_EQ(count, 0u);
        const void* data = buffer;
        uint32_t size = 7;
        EXPECT_EQ(stream->advance(0, &data, &size, true), ZUtils::kSuccess);
        EXPECT_EQ(data, nullptr);
        EXPECT_EQ(size, 0u);
        // Even without waiting the answer is kInvalidData and not kNotYet, as no block could ever
        // supply the byte.
        EXPECT_EQ(stream->advance(1, &data, &size, false), ZUtils::kInvalidData);
    }
}

TEST_F(CacheReadStreamTest, AReadThatKeepsFailingFailsAfterAFewRereads)
{
    auto bytes = IOTest::pattern(2 * size_t(kBlock));
    auto object = IOTest::make<MemoryCacheObject>(bytes, kBlock, true);
    // Holds the offsets of blocks whose reads fail: here the second block, while the first one
    // reads normally.
    object->failing = {uint64_t(kBlock)};
    // The range starts at 65436, which is 100 bytes before the failing block.
    auto stream = open(object.get(), kBlock - 100, bytes.size());

    // The bytes before the failing block come first, with success.
    std::vector<unsigned char> buffer(1000);
    uint32_t count = 0;
    ASSERT_EQ(stream->read(buffer.data(), 1000, &count, true), ZUtils::kSuccess);
    EXPECT_EQ(count, 100u);
    // Taken after the first read, so that reads started by opening and by that call do not count
    // against the limit below.
    size_t before = object->readsStarted();
    EXPECT_EQ(stream->read(buffer.data(), 1000, &count, true), MemoryCacheObject::kReadFailed);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(object->readsStarted() - before, size_t(ZIO::CacheReadStreamImpl::kMaxReloads));

    // Once the object reads again, so does the stream.
    object->failing.clear();
    // The failed call did not move the stream, so the bytes at 65536 come next and none are
    // skipped.
    ASSERT_EQ(stream->read(buffer.data(), 1000, &count, true), ZUtils::kSuccess);
    EXPECT_EQ(count, 1000u);
    EXPECT_TRUE(std::equal(buffer.begin(), buffer.end(), bytes.begin() + kBlock));
}

// Reads what is there each time it is told, until the end, then unregisters.
class DrainingListener : public ZUtils::Implement<ZIO::ReadListener> {
public:
    // Reading here does not wait, so the loop stops at kNotYet and the listener stays registered
    // for the next call. Only success with a count of 0 is the end, and then it unregisters itself
    // from within the call.
    void readDone(ZIO::ReadStream* stream) override
    {
        ++calls;
        unsigned char buffer[4096];
        uint32_t count = 0;
        ZUtils::Result result;
        while ((result = stream->read(buffer, sizeof buffer, &count, false)) == ZUtils::kSuccess && count)
            received.insert(received.end(), buffer, buffer + count);
        if (result == ZUtils::kSuccess && count == 0) {
            ended = true;
            stream->setReadListener(nullptr);
        }
    }
    int calls = 0;
    bool ended = false;
    std::vector<unsigned char> received;
};

TEST_F(CacheReadStreamTest, AListenerIsToldAsBlocksArriveAndAtTheEnd)
{
    // Three full blocks and a last one of 123 bytes, so the end falls inside a short block.
    auto bytes = IOTest::pattern(3 * size_t(kBlock) + 123);
    auto object = IOTest::make<MemoryCacheObject>(bytes, kBlock, true);
    auto stream = open(object.get(), 0, bytes.size());
    auto listener = IOTest::make<DrainingListener>();
    // The count of 0 afterwards shows that registering does not itself call the listener; the
    // calls come while pollUntil() runs.
    ASSERT_EQ(stream->setReadListener(listener.get()), ZUtils::kSuccess);
    EXPECT_EQ(listener->calls, 0);

    ASSERT_TRUE(IOTest::pollUntil([&] { return listener->ended; }));
    EXPECT_EQ(listener->received, bytes);
}

} // namespace
