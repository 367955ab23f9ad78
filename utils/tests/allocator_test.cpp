/*
 * Checks the process-wide allocator, separate BSDAllocator objects and the HostAllocator that
 * supplies them with memory, through ownership queries, byte counts and the reference counts that
 * release returns. The process allocator is shared by the tests, so byte counts are compared
 * before and after an action instead of with fixed figures. Components are created with new on an
 * allocator and end through release, not delete. Z_MALLOC_ALLOCATOR decides which class the
 * process allocator must have, and the leak test exists only under Z_SANITIZE_ADDRESS.
 */
#include "zutils/Allocator.h"

#include <gtest/gtest.h>

#include <string.h>

#include <atomic>
#include <thread>
#include <vector>

#include "zutils/Implement.h"
#include "zutils/MallocAllocator.h"
#include "zutils/PageAllocator.h"
#include "zutilsdata23.h"

using namespace ZUtils;

namespace {

// 16 << 20 is 16,777,216 bytes. The HostAllocator test asserts that this is the granularity and
// derives its range, sizes and neighbouring addresses from it.
constexpr uint32_t kRegion = 16u << 20;

TEST(ProcessAllocator, IsThePageAllocatorAndTheInternalAllocator)
{
    Allocator* allocator = CAllocator::theAllocator();
    ASSERT_NE(allocator, nullptr);
    EXPECT_EQ(CAllocator::theAllocator(), allocator);
    EXPECT_EQ(allocatorData(), allocator);
    EXPECT_EQ(internalAllocator(), allocator);
#if Z_MALLOC_ALLOCATOR
    EXPECT_NE(dynamic_cast<MallocAllocator*>(allocator), nullptr) << "malloc in the sanitizer build";
#else
    EXPECT_NE(dynamic_cast<BSDAllocator*>(allocator), nullptr);
#endif

    // The three interfaces must share one address, that of the Allocator pointer. Each query is
    // paired with a release so that the loop leaves the shared allocator's reference count
    // balanced.
    const UUID ids[] = {Unknown::kIID, SubAllocator::kIID, Allocator::kIID};
    for (const UUID& id : ids) {
        void* out = nullptr;
        EXPECT_EQ(allocator->queryInterface(id, &out), kSuccess);
        EXPECT_EQ(out, static_cast<void*>(allocator));
        allocator->release();
    }
}

TEST(ProcessAllocator, AlreadyHasItsSubAllocator)
{
    Allocator* allocator = CAllocator::theAllocator();
    HostAllocator* host = new (allocator) HostAllocator();
    // The process allocator already has a sub-allocator, so a second one is refused. Had the
    // refusal kept a reference, the release below would return 1 instead of 0.
    EXPECT_EQ(allocator->setSubAllocator(host), kFailure);
    EXPECT_EQ(host->release(), 0u) << "a refused sub-allocator is not kept";
}

TEST(ProcessAllocator, NullBlocksAreIgnored)
{
    Allocator* allocator = CAllocator::theAllocator();
    uint32_t allocated = allocator->allocatedBytes();
    allocator->free(nullptr);
    EXPECT_EQ(allocator->sizeOf(nullptr), 0u);
    EXPECT_FALSE(allocator->owns(nullptr));
    EXPECT_EQ(allocator->allocatedBytes(), allocated);
}

TEST(ProcessAllocator, MainTaskIsTheFirstCaller)
{
    CAllocator::theAllocator();
    EXPECT_TRUE(inMainThread());
    // Starts as true so that the expected false can only come from the thread. The join makes its
    // write visible before the check.
    bool other = true;
    std::thread([&] { other = inMainThread(); }).join();
    EXPECT_FALSE(other);
}

// A component whose storage comes from the allocator given to new.
class Counter : public Implement<Unknown> {};

TEST(ProcessAllocator, ComponentStorageReturnsToTheProcessAllocator)
{
    Allocator* allocator = CAllocator::theAllocator();
    Counter* counter = new (allocator) Counter;
    ASSERT_NE(counter, nullptr);
    // The address is saved while the component lives; after the release it serves only as a value
    // for owns and is not dereferenced here.
    void* storage = counter;
    EXPECT_TRUE(allocator->owns(storage));
    EXPECT_EQ(counter->release(), 0u);
    EXPECT_FALSE(allocator->owns(storage));
}

#if Z_SANITIZE_ADDRESS
} // namespace

extern "C" int __lsan_do_recoverable_leak_check();

namespace {

// A pointer turned into a value that LeakSanitizer's scan does not take for one.
constexpr uintptr_t kHidden = ~uintptr_t(0);

// Made on a thread that then ends, so that no register or stack slot keeps the
// plain pointer.
uintptr_t hiddenNewComponent()
{
    uintptr_t hidden = 0;
    std::thread([&] {
        // The cast to Unknown comes before the conversion to an integer because the test later
        // turns the number straight back into an Unknown pointer. XOR with all ones flips each
        // bit, and a second XOR with the same mask restores the address.
        hidden = reinterpret_cast<uintptr_t>(static_cast<Unknown*>(new (CAllocator::theAllocator()) Counter)) ^ kHidden;
    }).join();
    return hidden;
}

TEST(ProcessAllocator, LeakSanitizerSeesALeakedComponent)
{
    // While its only pointer is hidden the component counts as leaked (the check
    // writes its report to standard error); then it is released. LeakSanitizer sees
    // only blocks of malloc, hence the process allocator over malloc in these builds.
    uintptr_t hidden = hiddenNewComponent();
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 1);
    // Releasing through the restored pointer frees the component, so that it is no longer a leak
    // when the process ends.
    EXPECT_EQ(reinterpret_cast<Unknown*>(hidden ^ kHidden)->release(), 0u);
}
#endif

TEST(ProcessAllocator, BlocksAreOnlyFreedByTheirOwnAllocator)
{
    Allocator* process = CAllocator::theAllocator();
    HostAllocator* host = new (process) HostAllocator();
    // Both allocators draw on the same host, so ownership has to be told apart per allocator and
    // not merely by the host the memory came from.
    BSDAllocator* first = new (process) BSDAllocator();
    BSDAllocator* second = new (process) BSDAllocator();
    ASSERT_EQ(first->setSubAllocator(host), kSuccess);
    ASSERT_EQ(second->setSubAllocator(host), kSuccess);

    void* fromFirst = first->allocate(100);
    void* fromSecond = second->allocate(100);
    void* fromProcess = process->allocate(100);
    ASSERT_TRUE(fromFirst && fromSecond && fromProcess);
    EXPECT_TRUE(first->owns(fromFirst));
    EXPECT_FALSE(first->owns(fromSecond));
    EXPECT_FALSE(second->owns(fromFirst));
    EXPECT_FALSE(process->owns(fromFirst));
    EXPECT_FALSE(first->owns(fromProcess));

    // A block handed to the wrong allocator is refused there and stays in use.
    uint32_t allocated = second->allocatedBytes();
    // The refused free below raises kInvalidData on purpose, so that code is suppressed here.
    // Clearing the last error first ensures that the value read afterwards comes from this free.
    ErrorSuppression quiet(kInvalidData);
    clearError();
    second->free(fromFirst);
    EXPECT_EQ(lastError(), kInvalidData);
    EXPECT_EQ(second->allocatedBytes(), allocated);
    EXPECT_TRUE(first->owns(fromFirst));

    first->free(fromFirst);
    second->free(fromSecond);
    process->free(fromProcess);
    EXPECT_FALSE(first->owns(fromFirst));
    EXPECT_FALSE(process->owns(fromProcess));
    // The blocks are already back with their owners. The two allocators built on the host are
    // released before the test gives up its own reference to the host.
    second->release();
    first->release();
    host->release();
}

TEST(ProcessAllocator, OperatingSystemThreadsAllocateTogether)
{
    // Each thread fills its blocks with its own byte and checks them before freeing:
    // a block handed to two threads at once shows up as a foreign byte.
    Allocator* allocator = CAllocator::theAllocator();
    constexpr int kThreads = 6;
    std::vector<std::thread> threads;
    // The threads only count problems; the one assertion on the total runs after they have been
    // joined.
    std::atomic<int> damaged{0};
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            struct Block {
                uint8_t* p;
                uint32_t size;
            };
            std::vector<Block> blocks;
            // Looks at the first and last byte only, where an overlap with a neighbouring block
            // would show. For a block of one byte both are the same byte.
            auto intact = [&](const Block& block) {
                return block.p[0] == uint8_t(t) && block.p[block.size - 1] == uint8_t(t);
            };
            for (int round = 0; round < 3000; ++round) {
                // Sizes stay within 1 to 6000 and vary from round to round: round 0 gives 1, round
                // 162 gives 5995, and round 163 wraps to 32.
                uint32_t size = 1 + uint32_t(round * 37 % 6000);
                auto* p = static_cast<uint8_t*>(allocator->allocate(size));
                if (!p) {
                    ++damaged;
                    return;
                }
                memset(p, t, size);
                blocks.push_back({p, size});
                // Every third round frees the block in the middle of the list, so frees do not
                // follow allocation order. A thread that completes its 3000 rounds has freed 1000
                // blocks and still holds 2000 for the final loop.
                if (round % 3 == 2) {
                    size_t index = blocks.size() / 2;
                    damaged += !intact(blocks[index]);
                    allocator->free(blocks[index].p);
                    blocks.erase(blocks.begin() + long(index));
                }
            }
            for (const Block& block : blocks) {
                damaged += !intact(block);
                allocator->free(block.p);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(damaged, 0);
}

TEST(HostAllocator, HandsOutWholeRegionsInsideOneRange)
{
    // The range holds exactly three regions, which lets the test fill it with one block of one
    // region and one of two.
    HostAllocator* host = new (CAllocator::theAllocator()) HostAllocator(3 * uint64_t(kRegion));
    EXPECT_EQ(host->granularity(), kRegion);
    EXPECT_EQ(host->allocate(0), nullptr);

    auto* a = static_cast<uint8_t*>(host->allocate(1));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % 4096, 0u);
    EXPECT_EQ(host->sizeOf(a), kRegion);
    a[0] = 1;
    // Writing the last byte shows that the whole region is usable although a single byte was
    // requested.
    a[kRegion - 1] = 2;

    // One byte more than a region rounds up to two regions. Together with the first block that
    // uses up the range of three.
    auto* b = static_cast<uint8_t*>(host->allocate(kRegion + 1));
    ASSERT_EQ(b, a + kRegion) << "regions are packed densely";
    EXPECT_EQ(host->sizeOf(b), 2 * kRegion);
    // Only the start address of a block is recognised; an address inside it has size 0, and
    // freeing it below changes nothing.
    EXPECT_EQ(host->sizeOf(b + 4096), 0u);
    EXPECT_EQ(host->allocate(1), nullptr) << "the range is full";

    host->free(b + 4096); // not a region: ignored
    EXPECT_EQ(host->sizeOf(b), 2 * kRegion);
    host->free(a);
    EXPECT_EQ(host->sizeOf(a), 0u);
    // The region just freed is the only free one, so the same address must come back. Its first
    // byte was set to 1 earlier, so reading 0 proves that the old content is gone.
    auto* again = static_cast<uint8_t*>(host->allocate(100));
    EXPECT_EQ(again, a);
    EXPECT_EQ(again[0], 0) << "a new region starts zeroed";
    EXPECT_EQ(host->release(), 0u);
}

} // namespace
