#include <gtest/gtest.h>

#include <thread>

#include <sanitizer/asan_interface.h>

#include "runtime/CellPool.h"
#include "zscripting/Runtime.h"

using ZScripting::CellPool;

namespace {

TEST(CellPool, AGivenBlockIsTheNextOneTakenOnItsThread)
{
    void* first = CellPool::take(CellPool::kBlockSize);
    ASSERT_NE(first, nullptr);
    const size_t waiting = CellPool::freeCount();
    CellPool::give(first);
    EXPECT_EQ(CellPool::freeCount(), waiting + 1);
    EXPECT_EQ(CellPool::take(CellPool::kBlockSize), first);
    EXPECT_EQ(CellPool::freeCount(), waiting);
    // A block is never handed out twice, and each holds kBlockSize bytes of its own.
    void* second = CellPool::take(CellPool::kBlockSize);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    const auto distance = static_cast<char*>(second) - static_cast<char*>(first);
    EXPECT_GE(distance < 0 ? -distance : distance, ptrdiff_t(CellPool::kBlockSize));
    CellPool::give(second);
    CellPool::give(first);
    CellPool::give(nullptr);
    EXPECT_EQ(CellPool::take(CellPool::kBlockSize + 1), nullptr);
}

TEST(CellPool, BlocksCrossThreadsAndOutliveTheirThread)
{
    // Taken here, given on another thread: it joins that thread's list, and when that
    // thread ends its blocks serve the next thread that runs out.
    void* block = CellPool::take(CellPool::kBlockSize);
    ASSERT_NE(block, nullptr);
    void* takenThere = nullptr;
    std::thread([&] {
        CellPool::give(block);
        EXPECT_EQ(CellPool::freeCount(), 1u);
        takenThere = CellPool::take(CellPool::kBlockSize);
        CellPool::give(takenThere);
    }).join();
    EXPECT_EQ(takenThere, block);
    void* takenLater = nullptr;
    std::thread([&] {
        takenLater = CellPool::take(CellPool::kBlockSize);
        CellPool::give(takenLater);
    }).join();
    EXPECT_EQ(takenLater, block);
}

#if Z_SANITIZE_ADDRESS
TEST(CellPool, AGivenBlockIsPoisonedUntilTakenAgain)
{
    auto* block = static_cast<char*>(CellPool::take(CellPool::kBlockSize));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(__asan_region_is_poisoned(block, CellPool::kBlockSize), nullptr);
    CellPool::give(block);
    EXPECT_NE(__asan_address_is_poisoned(block + CellPool::kBlockSize - 1), 0);
    ASSERT_EQ(CellPool::take(CellPool::kBlockSize), block);
    EXPECT_EQ(__asan_region_is_poisoned(block, CellPool::kBlockSize), nullptr);
    CellPool::give(block);
}

TEST(CellPoolDeathTest, ACellUsedAfterItsReleaseIsReported)
{
    // The sanitizer builds give every cell its own block of the process allocator.
    EXPECT_DEATH(
        {
            ZScripting::Value* cell = ZScripting::newValue().get();
            cell->setInt(7);
        },
        "heap-use-after-free");
}
#endif

} // namespace
