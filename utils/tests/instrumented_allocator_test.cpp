// The instrumented allocator: block sizes, regions, merging, captures and their
// grouping and sorting, tracking, several threads, and the in-use report at exit
// of a process whose allocator is instrumented.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "zutils/Config.h"
#include "zutils/FactoryManager.h"
#include "zutils/InstrumentedAllocator.h"
#include "zutils/PageAllocator.h"
#include "zutils/Statistics.h"

#include "ComponentTestSupport.h"
#include "ConfigTestSupport.h"
#include "OutputCapture.h"
#include "ztest/ChildProcess.h"
#include "ztest/FirstStatistic.h"
#include "ztest/TestRegions.h"

namespace {

using ZUtils::InstrumentedAllocator;
using ZUtils::MemoryCapture;
using ZUtils::MemoryCaptureIterator;
using ZUtils::MemoryDataEntry;
using ZUtils::Ptr;

// Started with this variable set, the test program allocates labelled blocks at
// start-up and keeps them, for the exit report of its process allocator.
constexpr const char* kChildVariable = "Z_TEST_INSTRUMENTED_CHILD";

// The constructor of sChildAllocations runs during static initialisation, ahead of main, so the
// child does its work without a test being selected. In an ordinary run the variable is absent and
// the constructor returns before it allocates anything.
struct ChildAllocations {
    ChildAllocations()
    {
        if (!getenv(kChildVariable))
            return;
        ZUtils::Allocator* allocator = ZUtils::CAllocator::theAllocator();
        Ptr<InstrumentedAllocator> instrumented;
        // The query succeeds only if the process allocator offers the InstrumentedAllocator
        // interface, so its result tells the parent whether the configuration took effect in the
        // child.
        bool isInstrumented = ZUtils::succeeded(instrumented.query(allocator));
        std::string line = std::string("process allocator instrumented: ") + (isInstrumented ? "yes" : "no") + "\n";
        (void)!write(STDOUT_FILENO, line.data(), line.size());
        // These blocks are never freed, since the report at exit lists what is still in use. The
        // three share name, file and line and so form one group of 3, while the block of 5000
        // bytes forms a group of 1. That gives the parent two different counts for its check of
        // the order.
        for (int i = 0; i < 3; ++i)
            allocator->allocateTraced(100, "ChildThing", "child.cpp", 7);
        allocator->allocateTraced(5000, "BigChildThing", "child.cpp", 9);
    }
} sChildAllocations;

// Makes a heap that draws its memory from the given regions. The tests declare the regions before
// the heap, so that on leaving the scope the heap is released first. The checks are EXPECT because
// ASSERT can only be used in functions returning void.
Ptr<InstrumentedAllocator> newHeap(ZUtils::SubAllocator* regions)
{
    ZUtils::CStdAllocatorI heap;
    EXPECT_TRUE(heap);
    EXPECT_EQ(heap->setSubAllocator(regions), ZUtils::kSuccess);
    return heap;
}

// Collects the entries in the order the iterator gives them, which is what the sorting test
// compares. The iterator is released on return while the pointers are still in use, so a caller
// must keep the capture alive for as long as it reads the entries.
std::vector<MemoryDataEntry*> entriesOf(MemoryCapture* capture)
{
    Ptr<MemoryCaptureIterator> it;
    EXPECT_EQ(capture->getEntries(it.put()), ZUtils::kSuccess);
    std::vector<MemoryDataEntry*> entries;
    while (MemoryDataEntry* entry = it->next())
        entries.push_back(entry);
    return entries;
}

Ptr<MemoryCapture> captureHeap(InstrumentedAllocator* heap, uint32_t mask)
{
    Ptr<MemoryCapture> capture;
    EXPECT_EQ(heap->captureHeap(mask, capture.put()), ZUtils::kSuccess);
    return capture;
}

// Building a std::string from a null pointer is undefined, so an entry without a name gets a
// printable text instead.
std::string nameOf(MemoryDataEntry* entry)
{
    return entry->name() ? entry->name() : "(null)";
}

TEST(InstrumentedAllocator, BlockSizesAndAlignment)
{
    Ptr<ZTest::TestRegions> regions = ZUtils::make<ZTest::TestRegions>(1 << 16);
    Ptr<InstrumentedAllocator> heap = newHeap(regions.get());
    struct Case {
        uint32_t request;
        uint32_t usable; // block size - 68
    };
    // A request grows by 68 bytes and is rounded up to a multiple of 64, with 128 as the smallest
    // block seen here. So 60 + 68 = 128 just fits, 61 + 68 = 129 becomes 192 with 124 usable, and
    // 1000 + 68 = 1068 becomes 1088 with 1020 usable.
    for (const Case& c : {Case{0, 60}, Case{1, 60}, Case{60, 60}, Case{61, 124}, Case{1000, 1020}}) {
        void* p = heap->allocate(c.request);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 64, 0u);
        EXPECT_EQ(heap->sizeOf(p), c.usable) << c.request;
        EXPECT_TRUE(heap->owns(p));
        // Only the start of a block counts as owned; an address one byte further in is turned
        // down.
        EXPECT_FALSE(heap->owns(static_cast<char*>(p) + 1));
        heap->free(p);
    }
    void* first = heap->allocate(1);
    // The second block lies directly above the first and is still in use when the first is freed,
    // so the first cannot merge with the free space beyond it and remains a block of its own for
    // the check below.
    void* second = heap->allocate(1);
    heap->free(first);
    EXPECT_TRUE(heap->owns(first)) << "a free block passes the test too";
    heap->free(second);
    EXPECT_EQ(heap->sizeOf(nullptr), 0u);
    EXPECT_FALSE(heap->owns(nullptr));
    heap->free(nullptr);
    ZUtils::CStdAllocatorI other;
    // A heap takes no null region source, and one that already has a source takes no other, not
    // even the same one again.
    EXPECT_EQ(other->setSubAllocator(nullptr), ZUtils::kFailure);
    EXPECT_EQ(heap->setSubAllocator(regions.get()), ZUtils::kFailure);
}

TEST(InstrumentedAllocator, FirstAllocationTakesARegionOfTheHostAllocator)
{
    Ptr<ZUtils::HostAllocator> host = ZUtils::make<ZUtils::HostAllocator>(uint64_t(64) << 20);
    Ptr<InstrumentedAllocator> heap = newHeap(host.get());
    void* p = heap->allocate(1);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(heap->allocatedBytes(), 128u);
    // The region loses 128 bytes to the heap's own use and another 128 to the block for the 1-byte
    // request (1 + 68, rounded up). The rest is one free block, which is why largestFree below
    // gives the same number.
    EXPECT_EQ(heap->freeBytes(), ZUtils::HostAllocator::kGranularity - 128 - 128);
    Ptr<MemoryCapture> capture = captureHeap(heap.get(), 0);
    // The capture keeps its results in a block of this same heap, yet leaves that block out of its
    // own figures: one block in use, not two.
    EXPECT_EQ(capture->usedCount(), 1u);
    EXPECT_EQ(capture->usedBytes(), 128u);
    EXPECT_EQ(capture->requestedBytes(), 1u);
    EXPECT_EQ(capture->freeCount(), 1u);
    EXPECT_EQ(capture->largestFree(), ZUtils::HostAllocator::kGranularity - 256);
}

TEST(InstrumentedAllocator, SmallBlocksComeFromTheBottomLargeOnesFromTheTop)
{
    Ptr<ZTest::TestRegions> regions = ZUtils::make<ZTest::TestRegions>(1 << 16);
    Ptr<InstrumentedAllocator> heap = newHeap(regions.get());
    // The large block is allocated first on purpose. If both kinds came from the bottom, it would
    // have the lower address and the comparison below would fail.
    char* large = static_cast<char*>(heap->allocate(2000));
    char* small = static_cast<char*>(heap->allocate(10));
    char* next = static_cast<char*>(heap->allocate(10));
    ASSERT_TRUE(large && small && next);
    EXPECT_LT(small, large);
    EXPECT_EQ(next, small + 128);
    // With a single region, all three addresses lie in the same memory, so comparing them says
    // something about placement.
    EXPECT_EQ(regions->regions(), 1u);
}

TEST(InstrumentedAllocator, FreeingAdjacentBlocksInAnyOrderLeavesOneFreeBlock)
{
    // std::next_permutation visits every order only when it starts from the sorted one, here
    // giving all six. Each order gets a new heap, so no earlier merging affects it.
    std::vector<int> order = {0, 1, 2};
    do {
        Ptr<ZTest::TestRegions> regions = ZUtils::make<ZTest::TestRegions>(1 << 16);
        Ptr<InstrumentedAllocator> heap = newHeap(regions.get());
        void* blocks[3];
        for (void*& block : blocks)
            block = heap->allocate(100);
        // A request of 100 takes 168 bytes, rounded up to 192, and neighbouring blocks follow each
        // other without a gap.
        EXPECT_EQ(static_cast<char*>(blocks[1]), static_cast<char*>(blocks[0]) + 192);
        EXPECT_EQ(static_cast<char*>(blocks[2]), static_cast<char*>(blocks[1]) + 192);
        // The orders cover merging with the block below, the block above and both at once. In 0,
        // 2, 1 the last free finds free memory on both sides and has to join three pieces into
        // one.
        for (int index : order)
            heap->free(blocks[index]);
        EXPECT_EQ(heap->allocatedBytes(), 0u);
        // An empty region of 65536 bytes has 65408 free, as 128 are always held back. A smaller
        // sum would mean that merging lost some bytes.
        EXPECT_EQ(heap->freeBytes(), (1u << 16) - 128);
        Ptr<MemoryCapture> capture = captureHeap(heap.get(), 0);
        EXPECT_EQ(capture->freeCount(), 1u) << order[0] << order[1] << order[2];
        EXPECT_EQ(capture->usedCount(), 0u);
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST(InstrumentedAllocator, CaptureGroupsBlocksByTheSelectedFields)
{
    Ptr<ZTest::TestRegions> regions = ZUtils::make<ZTest::TestRegions>(1 << 16);
    Ptr<InstrumentedAllocator> heap = newHeap(regions.get());
    // The two Thing blocks agree in all fields and fall into one group. The two Shape blocks
    // differ in file and line, so they are two groups with mask 0 and one when grouped by name.
    heap->allocateTraced(16, "Thing", "thing.cpp", 12);
    heap->allocateTraced(16, "Thing", "thing.cpp", 12);
    heap->allocateTraced(40, "Shape", "shape.cpp", 3);
    heap->allocateTraced(500, "Shape", "circle.cpp", 8);

    Ptr<MemoryCapture> all = captureHeap(heap.get(), 0);
    std::vector<MemoryDataEntry*> entries = entriesOf(all.get());
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(nameOf(entries[0]), "Thing");
    EXPECT_STREQ(entries[0]->file(), "thing.cpp");
    EXPECT_EQ(entries[0]->line(), 12u);
    EXPECT_EQ(entries[0]->count(), 2u);
    EXPECT_EQ(entries[0]->totalRequestedBytes(), 32u);
    // Each request of 16 takes 84 bytes, rounded up to 128, so two blocks make 256 while the
    // requested bytes stay at 32.
    EXPECT_EQ(entries[0]->totalBlockBytes(), 256u);
    EXPECT_EQ(all->usedCount(), 4u);
    // 16 + 16 + 40 + 500 = 572.
    EXPECT_EQ(all->requestedBytes(), 572u);

    // The first capture's storage shows as a block in use of its own.
    Ptr<MemoryCapture> byName = captureHeap(heap.get(), ZUtils::kGroupByName);
    entries = entriesOf(byName.get());
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(nameOf(entries[2]), "MemoryCaptureBlock");
    EXPECT_EQ(entries[2]->count(), 1u);
    EXPECT_EQ(nameOf(entries[1]), "Shape");
    // A field outside the grouping whose value differs within the group is cleared: null for the
    // file and 0 for the line, so that no single site is named for the whole group.
    EXPECT_EQ(entries[1]->file(), nullptr); // two files
    EXPECT_EQ(entries[1]->line(), 0u);
    EXPECT_EQ(entries[1]->count(), 2u);
    EXPECT_EQ(entries[1]->smallestRequest(), 40u);
    EXPECT_EQ(entries[1]->largestRequest(), 500u);
    EXPECT_EQ(entries[1]->smallestBlock(), 128u);
    // 500 + 68 = 568, rounded up to 576.
    EXPECT_EQ(entries[1]->largestBlock(), 576u);

    Ptr<MemoryCapture> again = captureHeap(heap.get(), ZUtils::kGroupByName);
    entries = entriesOf(again.get());
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(nameOf(entries[2]), "MemoryCaptureBlock");
    // The storage of the two earlier captures, both still held, is counted here; that of the new
    // capture is not.
    EXPECT_EQ(entries[2]->count(), 2u);
    uint32_t inUse = heap->allocatedBytes();
    // Dropping the captures returns their storage to the heap. What remains is the four traced
    // blocks: three of 128 bytes and one of 576.
    all = nullptr;
    byName = nullptr;
    again = nullptr;
    EXPECT_LT(heap->allocatedBytes(), inUse);
    EXPECT_EQ(heap->allocatedBytes(), 128u + 128u + 128u + 576u);
}

TEST(InstrumentedAllocator, SortingEntries)
{
    Ptr<ZTest::TestRegions> regions = ZUtils::make<ZTest::TestRegions>(1 << 16);
    Ptr<InstrumentedAllocator> heap = newHeap(regions.get());
    heap->allocateTraced(8, "Beta", "b.cpp", 2);
    for (int i = 0; i < 3; ++i)
        heap->allocateTraced(8, "Alpha", "a.cpp", 5);
    heap->allocateTraced(800, "Gamma", nullptr, 1);

    // One capture is sorted again and again, and each sort rearranges the entries left by the one
    // before. The lambda therefore fetches the entries anew on every call.
    Ptr<MemoryCapture> capture = captureHeap(heap.get(), 0);
    auto names = [&] {
        std::vector<std::string> result;
        for (MemoryDataEntry* entry : entriesOf(capture.get()))
            result.push_back(nameOf(entry));
        return result;
    };
    // The flag reverses an order that depends on the key. With false, count and block bytes run
    // from largest to smallest, while name, line and file run upwards.
    EXPECT_EQ(capture->sort(ZUtils::kSortByCount, false), ZUtils::kSuccess);
    EXPECT_EQ(names(), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(capture->sort(ZUtils::kSortByName, true), ZUtils::kSuccess);
    EXPECT_EQ(names(), (std::vector<std::string>{"Gamma", "Beta", "Alpha"}));
    EXPECT_EQ(capture->sort(ZUtils::kSortByLine, false), ZUtils::kSuccess);
    EXPECT_EQ(names(), (std::vector<std::string>{"Gamma", "Beta", "Alpha"}));
    // Gamma has one block of 896 bytes (800 + 68, rounded up), Alpha three of 128, making 384, and
    // Beta one of 128.
    EXPECT_EQ(capture->sort(ZUtils::kSortByBlockBytes, false), ZUtils::kSuccess);
    EXPECT_EQ(names(), (std::vector<std::string>{"Gamma", "Alpha", "Beta"}));
    // The comparison goes by character code, in which capitals precede small letters: "Unknown"
    // comes before "a.cpp" and "b.cpp", and Gamma stays first.
    EXPECT_EQ(capture->sort(ZUtils::kSortByFile, false), ZUtils::kSuccess);
    EXPECT_EQ(names(), (std::vector<std::string>{"Gamma", "Alpha", "Beta"})); // "Unknown" for no file
    EXPECT_EQ(capture->sort(7, false), ZUtils::kFailure);

    Ptr<ZTest::TestRegions> otherRegions = ZUtils::make<ZTest::TestRegions>(1 << 16);
    Ptr<InstrumentedAllocator> single = newHeap(otherRegions.get());
    single->allocateTraced(8, "Only", "o.cpp", 1);
    Ptr<MemoryCapture> one = captureHeap(single.get(), 0);
    // With a single entry there is nothing to compare, so even the key refused above gives
    // success.
    EXPECT_EQ(one->sort(7, false), ZUtils::kSuccess);
}

TEST(InstrumentedAllocator, TrackingCountsAllocationsSinceItStarted)
{
    Ptr<ZTest::TestRegions> regions = ZUtils::make<ZTest::TestRegions>(1 << 16);
    Ptr<InstrumentedAllocator> heap = newHeap(regions.get());
    heap->allocateTraced(8, "Before", "site.cpp", 1);
    EXPECT_EQ(heap->startTracking(), ZUtils::kSuccess);
    void* blocks[3];
    for (void*& block : blocks)
        block = heap->allocateTraced(24, "Tracked", "site.cpp", 40);
    // The freed block still belongs to the allocations made since the start, but no longer to the
    // live ones: 3 and 2 blocks, or 72 and 48 requested bytes.
    heap->free(blocks[1]);

    Ptr<MemoryCapture> tracked;
    ASSERT_EQ(heap->captureTracked(0, tracked.put()), ZUtils::kSuccess);
    // A tracked capture fills its entries only; the totals that describe the whole heap stay at
    // zero.
    EXPECT_EQ(tracked->usedCount(), 0u);
    std::vector<MemoryDataEntry*> entries = entriesOf(tracked.get());
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(nameOf(entries[0]), "Tracked");
    EXPECT_EQ(entries[0]->line(), 40u);
    EXPECT_EQ(entries[0]->count(), 3u);
    EXPECT_EQ(entries[0]->liveCount(), 2u);
    EXPECT_EQ(entries[0]->totalRequestedBytes(), 72u);
    EXPECT_EQ(entries[0]->liveRequestedBytes(), 48u);

    // A new start zeroes the counts: the old site no longer shows.
    EXPECT_EQ(heap->startTracking(), ZUtils::kSuccess);
    heap->allocateTraced(24, "Tracked", "site.cpp", 40);
    ASSERT_EQ(heap->captureTracked(0, tracked.put()), ZUtils::kSuccess);
    entries = entriesOf(tracked.get());
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]->count(), 1u);

    // After the stop, the capture is empty even though the site had a count from before it, so
    // tracked results must be captured while tracking is running.
    EXPECT_EQ(heap->stopTracking(), ZUtils::kSuccess);
    heap->allocateTraced(24, "Tracked", "site.cpp", 40);
    ASSERT_EQ(heap->captureTracked(0, tracked.put()), ZUtils::kSuccess);
    EXPECT_TRUE(entriesOf(tracked.get()).empty());
}

TEST(InstrumentedAllocator, CaptureGrowsTheHeapWhenNoFreeBlockHoldsItsEntries)
{
    Ptr<ZTest::TestRegions> regions = ZUtils::make<ZTest::TestRegions>(4096);
    Ptr<InstrumentedAllocator> heap = newHeap(regions.get());
    uint32_t blocks = 0;
    do {
        // Each block carries a different line number, so grouping by line needs one entry per
        // block. In a region of 4096 bytes, 128 are held back and 3968 / 128 = 31 blocks fill the
        // rest exactly, which lets the loop end at zero free bytes.
        ASSERT_NE(heap->allocateTraced(60, "Filler", "filler.cpp", ++blocks), nullptr);
    } while (heap->freeBytes() > 0);
    ASSERT_EQ(regions->regions(), 1u);

    Ptr<MemoryCapture> capture = captureHeap(heap.get(), ZUtils::kGroupByLine);
    EXPECT_EQ(regions->regions(), 2u);
    EXPECT_EQ(entriesOf(capture.get()).size(), blocks);
    EXPECT_EQ(capture->usedCount(), blocks);
    capture = nullptr;

    // With no region to be had, the capture says so and holds what it could collect.
    regions->refuse = true;
    OutputCapture output(STDOUT_FILENO);
    ASSERT_NE(heap->allocateTraced(2000, "Filler", "filler.cpp", 0), nullptr); // from the second region
    // The loop ends with the first null result, when the heap is full and no region can be added.
    // That leaves the capture no room for its entries.
    while (heap->allocateTraced(60, "Filler", "filler.cpp", ++blocks)) {}
    // The capture call itself still succeeds and gives an object; only its empty list and the
    // printed messages show the failure.
    capture = captureHeap(heap.get(), ZUtils::kGroupByLine);
    std::string printed = output.finish();
    EXPECT_NE(printed.find("Failed to get a new memory block, probably out of memory\n"), std::string::npos);
    EXPECT_NE(printed.find("Unable to find the memory to collect results into"), std::string::npos);
    EXPECT_TRUE(entriesOf(capture.get()).empty());
}

TEST(InstrumentedAllocator, ServesSeveralThreadsAtOnce)
{
    Ptr<ZTest::TestRegions> regions = ZUtils::make<ZTest::TestRegions>(1 << 20);
    Ptr<InstrumentedAllocator> heap = newHeap(regions.get());
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&heap, t] {
            std::vector<uint8_t*> held;
            for (int i = 0; i < 3000; ++i) {
                // Sizes run from 1 to 3000 and differ between threads, which mixes small and large
                // blocks. For size 1, the first and last byte are the same.
                uint32_t size = uint32_t((i * 37 + t * 101) % 3000 + 1);
                uint8_t* p = static_cast<uint8_t*>(heap->allocateTraced(size, "Worker", "thread.cpp", uint32_t(t)));
                ASSERT_NE(p, nullptr);
                p[0] = uint8_t(t);
                p[size - 1] = uint8_t(t);
                held.push_back(p);
                if (held.size() > 20) {
                    // The check and the erase below work out the same index, because the vector
                    // keeps its size until the erase. A thread that finds another number in its
                    // first byte has been given memory that overlaps another thread's block.
                    uint8_t* old = held[size_t(i) % held.size()];
                    EXPECT_EQ(old[0], uint8_t(t));
                    heap->free(old);
                    held.erase(held.begin() + (i % long(held.size())));
                }
            }
            for (uint8_t* p : held)
                heap->free(p);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(heap->allocatedBytes(), 0u);
    Ptr<MemoryCapture> capture = captureHeap(heap.get(), 0);
    EXPECT_EQ(capture->usedCount(), 0u);
    EXPECT_EQ(capture->freeCount(), regions->regions()); // every region one free block again
}

TEST(InstrumentedAllocator, MemoryStatistic)
{
    Ptr<ZTest::TestRegions> regions = ZUtils::make<ZTest::TestRegions>(1 << 20);
    Ptr<InstrumentedAllocator> heap = newHeap(regions.get());
    // Together the two blocks take 524416 + 128 bytes of the 1048576 in the region, so both the
    // used and the free part print as 0.50 megabytes.
    heap->allocate(1 << 19);
    heap->allocate(8);
    Ptr<ZUtils::StatsProvider> provider;
    ASSERT_EQ(provider.query(heap.get()), ZUtils::kSuccess);
    Ptr<ZUtils::Statistic> statistic = ZTest::firstStatistic(provider.get(), 2);
    ASSERT_TRUE(statistic);
    EXPECT_STREQ(statistic->getName(), "Memory");
    EXPECT_STREQ(statistic->getText(), "Allocated:0.50  Free:0.50 , allocations 1.00 /f\n");
}

TEST(InstrumentedAllocator, FactoryRefusesAggregationAndListsItsInterfaces)
{
    ZUtils::CStdAllocatorI heap;
    Ptr<InstrumentedAllocator> inner;
    ComponentTest::RaisedCodes raised;
    EXPECT_EQ(inner.create(ZUtils::CStdAllocatorI::kCLSID, heap.get()), ZUtils::kNoAggregation);
    // The recorder has to exist before the call that fails; comparing the whole list also shows
    // that the error is raised exactly once.
    EXPECT_EQ(raised.codes, std::vector<ZUtils::Result>{ZUtils::kNoAggregation});
    ZUtils::CFactoryManager manager;
    Ptr<ZUtils::ClassFactoryExt> factory;
    ASSERT_EQ(manager->getFactoryExt(ZUtils::CStdAllocatorI::kCLSID, factory.put()), ZUtils::kSuccess);
    std::vector<ZUtils::UUID> ids;
    for (uint32_t i = 0; i < factory->interfaceCount(); ++i) {
        ZUtils::UUID id;
        factory->getInterface(i, id);
        ids.push_back(id);
    }
    for (const ZUtils::UUID& id : {ZUtils::SubAllocator::kIID, ZUtils::Allocator::kIID, InstrumentedAllocator::kIID,
                                   ZUtils::StatsProvider::kIID})
        EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end());
}

// Runs this test program with no test selected and kChildVariable set; returns
// what it wrote to standard output.
std::string runChild()
{
    char self[4096];
    // readlink writes no terminating null, so one byte is kept back for it.
    ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return "";
    self[length] = 0;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return "";
    pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        setenv(kChildVariable, "1", 1);
        execl(self, self, "--gtest_filter=NoSuchTest.None", static_cast<char*>(nullptr));
        // Reached only if execl fails. _exit skips the exit handlers and buffered output copied
        // from the parent, and 127 makes the status check below fail.
        _exit(127);
    }
    // The parent must give up its write end, or reading would never meet the end of the pipe.
    // Reading comes before waitpid because a child that fills the pipe would otherwise block while
    // the parent waits for it.
    close(pipeEnds[1]);
    const std::string output = ZTest::readToEnd(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    return output;
}

TEST(InstrumentedProcess, InstrumentedProcessAllocatorReportsBlocksInUseAtExit)
{
    PrivateConfigHome home;
    {
        Ptr<ZUtils::ConfigEntry> section;
        // The section is released at the end of this scope, before the child starts, since the
        // child is a separate process and must find both values in the configuration.
        ASSERT_EQ(ZUtils::CDefaultConfig::theConfig()->openEntry("ZSDK.Allocator", true, section.put()),
                  ZUtils::kSuccess);
        section->setUInt("Instrument", 1);
        section->setUInt("InUseOnExit", 1);
    }
    std::string output = runChild();
    EXPECT_NE(output.find("process allocator instrumented: yes\n"), std::string::npos) << output;
    EXPECT_NE(output.find("child.cpp(7), ChildThing, 3 entries using 0k space, size 100 to 100, average 100, "
                          "wasted 0k\n"),
              std::string::npos)
        << output;
    // Sizes are in whole kilobytes, rounded down: 5000 bytes give 4k, where the full block of 5120
    // would give 5k. In the same way, the 300 bytes of the other group give 0k.
    EXPECT_NE(output.find("child.cpp(9), BigChildThing, 1 entries using 4k space, size 5000 to 5000, average 5000, "
                          "wasted 0k\n"),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("\nAllocated: "), std::string::npos) << output;
    EXPECT_NE(output.find("\nFree: "), std::string::npos) << output;

    // The report lists the groups by decreasing count.
    std::vector<int> counts;
    for (size_t at = output.find(" entries using "); at != std::string::npos;
         at = output.find(" entries using ", at + 1)) {
        // The count stands between the last comma and " entries using", as in "ChildThing, 3
        // entries using". The line break test drops a match whose comma belongs to an earlier
        // line, and atoi stops at the space after the digits.
        size_t start = output.rfind(", ", at);
        if (start != std::string::npos && output.rfind('\n', at) < start)
            counts.push_back(atoi(output.c_str() + start + 2));
    }
    EXPECT_GE(counts.size(), 2u);
    // Read from the back, the counts must not decrease, which is the same as not increasing from
    // the front; groups with equal counts are accepted.
    EXPECT_TRUE(std::is_sorted(counts.rbegin(), counts.rend())) << output;
}

} // namespace
