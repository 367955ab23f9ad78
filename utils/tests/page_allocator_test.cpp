/*
 * Tests the page allocator, which takes regions from a HostAllocator and splits them into page
 * runs and, for small sizes, equal chunks within a page. Each fixture test starts with a fresh
 * pair of allocators, and expectBalanced checks the central rule that allocated and free bytes add
 * up to the mapped bytes. Wrong releases go through raisedBy, which returns the error code and the
 * logged text, and the counters are then compared to show that nothing changed. The last tests run
 * random allocations and releases, first in one thread and then in eight sharing one allocator.
 */
#include "zutils/PageAllocator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <string.h>
#include <thread>
#include <vector>

#include "OutputCapture.h"
#include "zutils/Result.h"

using namespace ZUtils;
using ::testing::HasSubstr;

namespace {

constexpr uint32_t kPage = 4096;
constexpr uint64_t kPageRegion = 16u << 20;
constexpr Result kOutOfMemory = resultCode(0x80000002);

// Clears the low 12 bits to get the start of the page: 0x12345 becomes 0x12000.
uint8_t* pageOf(void* p)
{
    return reinterpret_cast<uint8_t*>(reinterpret_cast<uintptr_t>(p) & ~uintptr_t(kPage - 1));
}

struct Raised {
    Result code;
    std::string log;
};

// Runs f and reports the error it raised (0 for none) and what was logged.
template <class F>
Raised raisedBy(F f)
{
    // An error left from an earlier call would otherwise be reported as f's own.
    clearError();
    OutputCapture err(2);
    OutputCapture out(1);
    f();
    std::string log = err.finish() + out.finish();
    return {lastError(), log};
}

// A page allocator over a host allocator of its own.
class PageAllocatorTest : public ::testing::Test {
protected:
    void SetUp() override { create(HostAllocator::kDefaultReservation); }
    void TearDown() override { destroy(); }

    // Makes the pair of allocators. Call destroy() first if a pair already exists, or the old one
    // is never released.
    void create(uint64_t reservation)
    {
        host = new (CAllocator::theAllocator()) HostAllocator(reservation);
        pages = new (CAllocator::theAllocator()) BSDAllocator();
        ASSERT_EQ(pages->setSubAllocator(host), kSuccess);
    }
    void destroy()
    {
        // The page allocator goes first, because its regions belong to the host allocator.
        pages->release();
        host->release();
    }
    // Every mapped byte is either handed out or on the free runs.
    void expectBalanced() { EXPECT_EQ(uint64_t(pages->allocatedBytes()) + pages->freeBytes(), pages->mappedBytes()); }

    HostAllocator* host = nullptr;
    BSDAllocator* pages = nullptr;
};

TEST_F(PageAllocatorTest, SizesAndAlignment)
{
    struct Case {
        uint32_t asked;
        uint32_t size;
    };
    // Up to 2048 bytes the size is rounded up to a power of two, at least 16; beyond that, to
    // whole pages. So 1025 gives 2048, 5000 gives two pages, and 65537 gives 17 pages, or 69632
    // bytes.
    const Case cases[] = {{0, 16},      {1, 16},      {16, 16},     {17, 32},     {100, 128},    {1025, 2048},
                          {2048, 2048}, {2049, 4096}, {4096, 4096}, {5000, 8192}, {65537, 69632}};
    for (const Case& c : cases) {
        void* p = pages->allocate(c.asked);
        ASSERT_NE(p, nullptr) << c.asked;
        EXPECT_EQ(pages->sizeOf(p), c.size) << c.asked;
        // A chunk is aligned to its own size, but a run only to a page: 128 bytes lie on a
        // multiple of 128, while 8192 bytes need only a multiple of 4096.
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % std::min(c.size, kPage), 0u) << c.asked;
        EXPECT_TRUE(pages->owns(p)) << c.asked;
        // Fills the whole rounded size, not just what was asked for, since sizeOf promises that
        // much.
        memset(p, 0xA5, c.size);
        pages->free(p);
        EXPECT_FALSE(pages->owns(p)) << c.asked;
    }
    EXPECT_EQ(pages->allocateTraced(17, "T*", __FILE__, __LINE__) != nullptr, true);
    expectBalanced();
}

TEST_F(PageAllocatorTest, FirstAllocationMapsOneRegionWithTheDirectoryAtItsStart)
{
    void* p = pages->allocate(5000);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(pages->mappedBytes(), kPageRegion);
    // The directory (one 8-byte entry per page of the region) takes the first 8 pages.
    uint8_t* region = static_cast<uint8_t*>(p) - 8 * kPage;
    // A region of 16 MiB has 4096 pages, and 4096 entries of 8 bytes fill 32768 bytes, or 8 pages.
    // The first run therefore starts 8 pages into the region.
    EXPECT_EQ(host->sizeOf(region), kPageRegion);
    EXPECT_TRUE(pages->owns(region));
    EXPECT_EQ(pages->sizeOf(region), 8 * kPage);
    // The rest beyond the request (less one page of small records) is one free run.
    EXPECT_EQ(pages->freeRunCount(), 1u);
    // The 11 pages in use are 8 for the directory, 2 for the 5000 bytes and 1 for small records.
    EXPECT_EQ(pages->freeBytes(), kPageRegion - 11 * kPage);
    expectBalanced();
}

TEST_F(PageAllocatorTest, ChunkedPagesHoldTheirRecordOnlyForSmallChunks)
{
    struct Case {
        uint32_t size;
        size_t perPage;    // chunks a page offers
        bool recordInPage; // the first chunks hold the page's record
    };
    // A page has room for 256 chunks of 16 bytes, but 252 are offered; the missing four make 64
    // bytes for the record. The same 64 bytes cost two chunks of 32 or one of 64. From 128 bytes
    // on, the record lies elsewhere and the whole page is offered.
    const Case cases[] = {{16, 252, true},  {32, 126, true}, {64, 63, true},   {128, 32, false},
                          {256, 16, false}, {512, 8, false}, {1024, 4, false}, {2048, 2, false}};
    for (const Case& c : cases) {
        std::map<uint8_t*, std::vector<uint8_t*>> byPage;
        std::set<void*> all;
        // One chunk more than three pages can hold, so the chunks must spread over at least four
        // pages.
        for (size_t i = 0; i < 3 * c.perPage + 1; ++i) {
            auto* p = static_cast<uint8_t*>(pages->allocate(c.size));
            ASSERT_NE(p, nullptr);
            EXPECT_TRUE(all.insert(p).second) << "chunk handed out twice";
            EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % c.size, 0u);
            byPage[pageOf(p)].push_back(p);
        }
        size_t most = 0;
        bool chunkAtPageStart = false;
        for (auto& [page, chunks] : byPage) {
            most = std::max(most, chunks.size());
            for (uint8_t* p : chunks)
                chunkAtPageStart |= p == page;
        }
        // The fullest page is the one that counts, as others may be only partly filled by this
        // loop.
        EXPECT_EQ(most, c.perPage) << c.size;
        // A chunk at the very start of a page can be handed out only when the record is not stored
        // there.
        EXPECT_EQ(chunkAtPageStart, !c.recordInPage) << c.size;
        for (void* p : all)
            pages->free(p);
    }
    expectBalanced();
}

TEST_F(PageAllocatorTest, FreeingTheOnlyChunkInUseGivesThePageBack)
{
    void* p = pages->allocate(512);
    uint32_t allocated = pages->allocatedBytes();
    uint32_t free = pages->freeBytes();
    pages->free(p);
    // The counters move by whole pages: releasing one chunk of 512 bytes returns 4096, because it
    // was the only one in use.
    EXPECT_EQ(pages->allocatedBytes(), allocated - kPage);
    EXPECT_EQ(pages->freeBytes(), free + kPage);
    expectBalanced();
}

TEST_F(PageAllocatorTest, AdjacentRunsMergeInAnyOrder)
{
    const int orders[][3] = {{0, 1, 2}, {2, 1, 0}, {1, 0, 2}, {0, 2, 1}, {1, 2, 0}};
    pages->allocate(16); // the pages of small records come first
    for (const auto& order : orders) {
        uint8_t* runs[3];
        for (uint8_t*& run : runs)
            run = static_cast<uint8_t*>(pages->allocate(2 * kPage));
        // Merging can be tested only if the three runs lie side by side, so the test stops here if
        // they do not.
        ASSERT_EQ(runs[1], runs[0] + 2 * kPage);
        ASSERT_EQ(runs[2], runs[1] + 2 * kPage);
        for (int index : order)
            pages->free(runs[index]);
        // All three runs must have joined each other and the free rest of the region. In the order
        // 0, 2, 1 the middle run comes last and has to close the gap on both sides. A single run
        // also gives the next round the same starting point.
        EXPECT_EQ(pages->freeRunCount(), 1u);
        expectBalanced();
    }
}

TEST_F(PageAllocatorTest, RejectedPageReleasesChangeNothing)
{
    auto* p = static_cast<uint8_t*>(pages->allocate(2 * kPage));
    uint32_t allocated = pages->allocatedBytes();

    // Not on a page boundary, so it cannot be the start of a run.
    Raised modified = raisedBy([&] { pages->free(p + 8); });
    EXPECT_EQ(modified.code, kInvalidData);
    EXPECT_THAT(modified.log, HasSubstr("modified (page-) pointer"));

    // On a page boundary, but this is the second page of the run, and only the first one may be
    // released.
    Raised wrongPage = raisedBy([&] { pages->free(p + kPage); });
    EXPECT_EQ(wrongPage.code, kInvalidData);
    EXPECT_THAT(wrongPage.log, HasSubstr("pointer to wrong page"));

    EXPECT_TRUE(pages->owns(p));
    EXPECT_EQ(pages->allocatedBytes(), allocated);
    pages->free(p);
    // Sampled after the valid release, so the comparison below shows that the second one added
    // nothing.
    uint32_t free = pages->freeBytes();

    Raised twice = raisedBy([&] { pages->free(p); });
    EXPECT_EQ(twice.code, kInvalidData);
    EXPECT_THAT(twice.log, HasSubstr("page is already free"));
    EXPECT_EQ(pages->freeBytes(), free);
    expectBalanced();
}

TEST_F(PageAllocatorTest, ChunkFreedTwiceIsCaughtAndThePageStaysInUse)
{
    // A page of 2048-byte chunks holds two; a double free that went through would
    // count the page empty and release it under the chunk still in use.
    void* a = pages->allocate(2048);
    void* b = pages->allocate(2048);
    ASSERT_EQ(pageOf(a), pageOf(b));
    memset(b, 0x5A, 2048);
    pages->free(a);
    uint32_t allocated = pages->allocatedBytes();

    Raised twice = raisedBy([&] { pages->free(a); });
    EXPECT_EQ(twice.code, kInvalidData);
    EXPECT_THAT(twice.log, HasSubstr("chunk is already free"));
    EXPECT_EQ(pages->allocatedBytes(), allocated);
    EXPECT_TRUE(pages->owns(b));
    EXPECT_EQ(pages->sizeOf(b), 2048u);

    void* c = pages->allocate(2048);
    void* d = pages->allocate(2048);
    // The page's only free chunk is a, so it is handed out next. Had the second free put it on the
    // list again, d would be the same chunk.
    EXPECT_EQ(c, a);
    EXPECT_NE(d, a);
    EXPECT_NE(d, b);
    // The last byte of b still has its fill, so none of these calls wrote over the end of the
    // block in use.
    EXPECT_EQ(static_cast<uint8_t*>(b)[2047], 0x5A);
}

TEST_F(PageAllocatorTest, PointersIntoChunksAreRejected)
{
    auto* a = static_cast<uint8_t*>(pages->allocate(64));
    Raised inside = raisedBy([&] { pages->free(a + 8); });
    EXPECT_EQ(inside.code, kInvalidData);
    EXPECT_THAT(inside.log, HasSubstr("modified (chunk-) pointer"));
    EXPECT_TRUE(pages->owns(a));
    // Ownership holds for the exact start of a block only, not for addresses inside it.
    EXPECT_FALSE(pages->owns(a + 8));

    // The first bytes of a page of 16-byte chunks hold the page's record.
    void* small = pages->allocate(16);
    // A page start is a multiple of 16, so alignment alone would not reject this pointer; it has
    // to be recognised as the record's place.
    Raised record = raisedBy([&] { pages->free(pageOf(small)); });
    EXPECT_EQ(record.code, kInvalidData);
    EXPECT_FALSE(pages->owns(pageOf(small)));
    EXPECT_TRUE(pages->owns(small));
}

TEST_F(PageAllocatorTest, ForeignPointersAreJunk)
{
    // Something must be mapped first, so that the foreign address is judged against a real region.
    pages->allocate(100);
    int local = 0;
    Raised size = raisedBy([&] { EXPECT_EQ(pages->sizeOf(&local), 0u); });
    EXPECT_EQ(size.code, kInvalidData);
    // The expected text relies on the stack lying above the mapped regions.
    EXPECT_THAT(size.log, HasSubstr("junk pointer, too high to make sense"));
    uint32_t allocated = pages->allocatedBytes();
    Raised release = raisedBy([&] { pages->free(&local); });
    EXPECT_EQ(release.code, kInvalidData);
    EXPECT_EQ(pages->allocatedBytes(), allocated);
    EXPECT_FALSE(pages->owns(&local));
    // Freeing null is allowed and raises no error.
    EXPECT_EQ(raisedBy([&] { pages->free(nullptr); }).code, kSuccess);
    EXPECT_EQ(pages->sizeOf(nullptr), 0u);
    EXPECT_FALSE(pages->owns(nullptr));
}

TEST_F(PageAllocatorTest, GrowsBeyondTheFirstRegionAndKeepsEveryBlock)
{
    struct Block {
        uint8_t* p;
        uint32_t size;
    };
    std::vector<Block> blocks;
    // The large sizes add up to 57 MiB a round and 171 MiB over three, well past one region. The
    // 40 MiB block alone is larger than a region.
    const uint32_t sizes[] = {24, 3000, 6u << 20, 700, 40u << 20, 5u << 20, 16, 9000, 6u << 20};
    for (int round = 0; round < 3; ++round) {
        for (uint32_t size : sizes) {
            auto* p = static_cast<uint8_t*>(pages->allocate(size));
            ASSERT_NE(p, nullptr) << size;
            // The fill byte is the block's index. The 27 blocks all get different bytes, so an
            // overlap would show in the check below.
            memset(p, int(blocks.size() & 0xFF), size);
            blocks.push_back({p, size});
        }
    }
    EXPECT_GT(pages->mappedBytes(), 150 * (1u << 20));
    for (size_t i = 0; i < blocks.size(); ++i) {
        const Block& block = blocks[i];
        EXPECT_TRUE(pages->owns(block.p)) << i;
        EXPECT_GE(pages->sizeOf(block.p), block.size) << i;
        EXPECT_EQ(block.p[0], uint8_t(i)) << i;
        EXPECT_EQ(block.p[block.size - 1], uint8_t(i)) << i;
    }
    expectBalanced();
    for (const Block& block : blocks)
        pages->free(block.p);
    expectBalanced();
}

TEST_F(PageAllocatorTest, OutOfMemoryGivesNullAndAnError)
{
    // Replaces the allocators made by SetUp; TearDown later releases the new pair.
    destroy();
    create(kPageRegion); // room for a single region

    // Twice the whole reservation, so it cannot succeed.
    Raised tooLarge = raisedBy([&] { EXPECT_EQ(pages->allocate(32u << 20), nullptr); });
    EXPECT_EQ(tooLarge.code, kOutOfMemory);
    EXPECT_THAT(tooLarge.log, HasSubstr("Failed to map new pages: Out of Memory"));

    void* small = pages->allocate(100);
    EXPECT_NE(small, nullptr);
    // More than the free rest of the region: new pages would be needed.
    EXPECT_EQ(raisedBy([&] { EXPECT_EQ(pages->allocate(16u << 20), nullptr); }).code, kOutOfMemory);
    // A request that fits still succeeds, so the failed ones left the allocator usable.
    EXPECT_NE(pages->allocate(1u << 20), nullptr);
    expectBalanced();
}

TEST_F(PageAllocatorTest, WithoutSubAllocatorNothingCanBeHad)
{
    BSDAllocator* bare = new (CAllocator::theAllocator()) BSDAllocator();
    EXPECT_EQ(raisedBy([&] { EXPECT_EQ(bare->allocate(16), nullptr); }).code, kOutOfMemory);
    // The sub-allocator can be set once: null is refused without using up that chance, and a
    // second call fails even with the same host.
    EXPECT_EQ(bare->setSubAllocator(nullptr), kFailure);
    EXPECT_EQ(bare->setSubAllocator(host), kSuccess);
    EXPECT_EQ(bare->setSubAllocator(host), kFailure);
    EXPECT_NE(bare->allocate(16), nullptr);
    // Released inside the test, while the host it draws on still exists; TearDown releases the
    // host afterwards.
    bare->release();
}

#if defined(__SANITIZE_ADDRESS__)
TEST_F(PageAllocatorTest, FreedBlocksArePoisonedForTheAddressSanitizer)
{
    // Volatile keeps the compiler from dropping writes whose results are never read.
    auto* chunk = static_cast<volatile uint8_t*>(pages->allocate(100));
    auto* run = static_cast<volatile uint8_t*>(pages->allocate(3 * kPage));
    // The last byte of each request must be writable before the release, so the poison has to be
    // lifted on allocation.
    chunk[99] = 1;
    run[3 * kPage - 1] = 1;
    pages->free(const_cast<uint8_t*>(chunk));
    pages->free(const_cast<uint8_t*>(run));
    // The bad write runs in the child process of the death test, so the test program itself
    // carries on.
    EXPECT_DEATH(chunk[0] = 2, "use-after-poison");
    EXPECT_DEATH(run[kPage] = 2, "use-after-poison");
}
#endif

// Random allocations and releases, each block filled with its own byte: a block
// handed out twice or overlapping another shows as a changed byte.
void exercise(BSDAllocator* pages, uint32_t seed, int operations, uint32_t largest)
{
    std::mt19937 random(seed);
    struct Block {
        uint8_t* p;
        uint32_t size;
        uint8_t fill;
    };
    std::vector<Block> live;
    // An ASSERT in this lambda leaves only the lambda, so exercise goes on after a failed check.
    auto check = [&](const Block& block) {
        ASSERT_EQ(block.p[0], block.fill);
        ASSERT_EQ(block.p[block.size / 2], block.fill);
        ASSERT_EQ(block.p[block.size - 1], block.fill);
    };
    for (int i = 0; i < operations; ++i) {
        // About two steps in three allocate and one releases, so the set of live blocks grows by
        // roughly a third of the number of operations.
        if (live.empty() || random() % 3 != 0) {
            // About one request in four may be as large as largest; the others are 1 to 256 bytes.
            // This mixes chunks with page runs.
            uint32_t size = 1 + random() % (random() % 4 == 0 ? largest : 256);
            auto* p = static_cast<uint8_t*>(pages->allocate(size));
            ASSERT_NE(p, nullptr);
            ASSERT_GE(pages->sizeOf(p), size);
            Block block{p, size, uint8_t(random())};
            memset(p, block.fill, size);
            live.push_back(block);
        } else {
            size_t index = random() % live.size();
            check(live[index]);
            pages->free(live[index].p);
            // The last block moves into the gap, which is cheap and allowed because the order of
            // live blocks does not matter.
            live[index] = live.back();
            live.pop_back();
        }
    }
    // Releases everything that is left, so the caller can check that the allocator is almost empty
    // again.
    for (const Block& block : live) {
        check(block);
        pages->free(block.p);
    }
}

TEST_F(PageAllocatorTest, RandomUseKeepsBlocksApart)
{
    exercise(pages, 1234, 20000, 20000);
    expectBalanced();
    // Only the directory and a page of free-run records stay in use.
    EXPECT_LT(pages->allocatedBytes(), 32 * kPage);
}

TEST_F(PageAllocatorTest, ThreadsShareOneAllocator)
{
    std::vector<std::thread> threads;
    // Each thread has its own seed and its own list of live blocks; only the allocator is shared.
    for (uint32_t t = 0; t < 8; ++t)
        threads.emplace_back([this, t] { exercise(pages, 100 + t, 4000, 12000); });
    for (std::thread& thread : threads)
        thread.join();
    // The counters are compared only after all threads have been joined, when nothing can change
    // them between two reads.
    expectBalanced();
    EXPECT_LT(pages->allocatedBytes(), 32 * kPage);
}

} // namespace
