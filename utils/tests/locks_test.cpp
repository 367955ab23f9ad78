/*
 * Checks the lock classes from competing threads and, for ZtLightBLock, from cooperative tasks.
 * Exclusion is shown by counting: countUnder gives one lock to several threads that raise a plain
 * int, and the total is right only if no increment was lost. Blocking is shown by time: the holder
 * waits for kSettle and then expects the other side's flag to be unset, so a slow machine cannot
 * fail a correct lock. The reentrant locks are also asked for owner and depth, where a free lock
 * reports owner -1.
 */
#include "zutils/Locks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "zsys23.h"
#include "ztest/TestSupport.h"
#include "zutils/CompactMutex.h"

using namespace ZUtils;

namespace {

// Long enough for a thread that is not blocked to get through its lock.
constexpr auto kSettle = std::chrono::milliseconds(50);

TEST(ReentrantMutex, OwnerNestsAndOtherThreadsWait)
{
    ReentrantMutex mutex;
    EXPECT_EQ(mutex.owner(), -1);

    mutex.lock();
    mutex.lock();
    EXPECT_EQ(mutex.owner(), ZIF_CurrentTaskId());
    EXPECT_EQ(mutex.count(), 2);

    // The main thread reads acquired while the other thread may be writing it, so it has to be
    // atomic.
    std::atomic<bool> acquired{false};
    std::atomic<int> ownerSeen{0};
    std::atomic<int> threadId{0};
    std::thread other([&] {
        threadId = ZIF_CurrentTaskId();
        ReentrantMutexLocker locker(mutex);
        ownerSeen = mutex.owner();
        acquired = true;
    });

    // A lock that did not block would let the other thread set acquired during this sleep.
    std::this_thread::sleep_for(kSettle);
    EXPECT_FALSE(acquired);
    mutex.unlock();
    EXPECT_EQ(mutex.count(), 1);
    std::this_thread::sleep_for(kSettle);
    EXPECT_FALSE(acquired) << "one nested lock is still held";

    mutex.unlock();
    other.join();
    EXPECT_TRUE(acquired);
    EXPECT_EQ(ownerSeen, threadId);
    // If both threads had the same id, the owner checks above could not tell one from the other.
    EXPECT_NE(threadId, ZIF_CurrentTaskId());
    EXPECT_EQ(mutex.owner(), -1);
    EXPECT_EQ(mutex.count(), 0);
}

// A plain counter changed under each lock by several threads, with nesting where
// the lock allows it: any lapse in mutual exclusion loses increments.
template <class Lock>
void countUnder(Lock& lock, bool nested)
{
    constexpr int kThreads = 4;
    constexpr int kRounds = 20000;
    int counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < kRounds; ++i) {
                lock.lock();
                if (nested)
                    lock.lock();
                // The read and the write are separate steps. Two threads that both read 7 would
                // both store 8, and the total would end below 80000.
                int seen = counter;
                counter = seen + 1;
                if (nested)
                    lock.unlock();
                lock.unlock();
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    // The counter is not atomic, so it may be read here only because every thread has been joined.
    EXPECT_EQ(counter, kThreads * kRounds);
}

TEST(ReentrantMutex, SerialisesThreadsWithNestedLocks)
{
    ReentrantMutex mutex;
    countUnder(mutex, true);
}

TEST(ZtHeavyBLock, SerialisesThreads)
{
    ZtHeavyBLock lock("heavy");
    countUnder(lock, false);
}

TEST(Mutex, SerialisesThreads)
{
    Mutex mutex;
    countUnder(mutex, false);
}

TEST(CompactMutex, SerialisesThreads)
{
    CompactMutex mutex;
    countUnder(mutex, false);
}

// Threads that find the mutex held sleep on it; every one of them must be woken in
// turn once it is left, not only the first.
TEST(CompactMutex, EveryWaiterGetsThroughAfterTheHolderLeaves)
{
    CompactMutex mutex;
    std::atomic<int> through{0};
    // Taken before any thread starts, so all four find the mutex held.
    mutex.lock();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            mutex.lock();
            through.fetch_add(1);
            mutex.unlock();
        });
    }
    std::this_thread::sleep_for(kSettle);
    EXPECT_EQ(through.load(), 0);
    // This one unlock has to let all four through: each thread that gets in passes the mutex on
    // with its own unlock. A lost wake-up would show as a join that does not return.
    mutex.unlock();
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(through.load(), 4);
    // Left free: it can be taken again at once.
    mutex.lock();
    mutex.unlock();
}

TEST(ReentrantMutex, ProcessWideInstancesAreDistinctAndCreatedOnce)
{
    constexpr int kThreads = 8;
    std::vector<ReentrantMutex*> global(kThreads), singleton(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            // Each thread writes only its own element of the two vectors, so they need no lock.
            global[t] = &globalLock();
            singleton[t] = &singletonCreate();
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(global[t], &globalLock());
        EXPECT_EQ(singleton[t], &singletonCreate());
    }
    EXPECT_NE(&globalLock(), &singletonCreate());

    // Both lockers name the same mutex in the same thread, so they nest to a depth of 2 instead of
    // deadlocking.
    ReentrantMutexLocker outer(singletonCreate());
    ReentrantMutexLocker inner(singletonCreate());
    EXPECT_EQ(singletonCreate().count(), 2);
}

TEST(ZtBLock, PlaceholdersNeverBlock)
{
    ZtBLock plain("plain");
    ZtReadWriteBLock readWrite("readWrite");
    plain.lock();
    readWrite.writeLock();
    // While this thread holds both, every call of another thread gets through.
    constexpr int kCalls = 6;
    std::atomic<int> through{0};
    std::thread other([&] {
        // The direct lock calls in this thread have no matching unlock before it ends.
        plain.lock();
        ++through;
        ZtBLocker locker(plain);
        ++through;
        readWrite.writeLock();
        ++through;
        readWrite.readLock();
        ++through;
        ZtReadWriteBLocker rwLocker(readWrite);
        rwLocker.writeLock();
        ++through;
        rwLocker.kill();
        ++through;
    });
    // Waiting with a limit before joining lets the message tell how many calls got through, and so
    // which one stalled.
    EXPECT_TRUE(ZTest::pollUntil([&] { return through == kCalls; }, 60.0))
        << through.load() << " of " << kCalls << " calls got through";
    plain.unlock();
    readWrite.writeUnlock();
    other.join();
    EXPECT_EQ(through.load(), kCalls);
}

// Handed to the cooperative task as a void pointer. It lives on the test's stack, so the test must
// wait for the task before returning.
struct LightLockTask {
    ZtLightBLock* lock;
    std::atomic<bool> acquired{false};
    int ownerSeen = 0;
    int countSeen = 0;
};

int lockFromTask(void* argument)
{
    auto* task = static_cast<LightLockTask*>(argument);
    ZtLightBLocker locker(*task->lock);
    task->ownerSeen = task->lock->owner();
    task->countSeen = task->lock->count();
    task->acquired = true;
    return 0;
}

TEST(ZtLightBLock, NestsPerCooperativeTaskAndMakesOthersWait)
{
    ZtLightBLock lock("light");
    EXPECT_STREQ(lock.name(), "light");
    lock.lock();
    lock.lock();
    EXPECT_EQ(lock.owner(), ZIF_CurrentTaskIdCoop());
    EXPECT_EQ(lock.count(), 2);
    lock.unlock();
    EXPECT_EQ(lock.owner(), ZIF_CurrentTaskIdCoop()) << "still held after one unlock";
    EXPECT_EQ(lock.count(), 1);

    LightLockTask state;
    state.lock = &lock;
    int32_t task = -1;
    ASSERT_EQ(ZIF_CreateTaskCoop(&lockFromTask, &state, &task, "light lock test"), 0);
    // Yielding gives the new task a chance to run up to its lock, where it has to stay.
    ZIF_YieldCoop();
    ZIF_YieldCoop();
    EXPECT_FALSE(state.acquired) << "the other task must wait while the lock is held";

    lock.unlock();
    EXPECT_EQ(lock.owner(), -1);
    ZIF_WaitTaskCoop(task);
    EXPECT_TRUE(state.acquired);
    // The owner the task saw must be the id ZIF_CreateTaskCoop gave for it, with a depth of 1, not
    // one carried over from the previous holder.
    EXPECT_EQ(state.ownerSeen, task);
    EXPECT_EQ(state.countSeen, 1);

    // Free again: this task takes it without waiting.
    EXPECT_EQ(lock.owner(), -1);
    lock.lock();
    EXPECT_EQ(lock.count(), 1);
    lock.unlock();
}

TEST(ZtLightBLock, LockerReleasedEarlyDoesNotUnlockAgain)
{
    ZtLightBLock lock("light");
    lock.lock();
    {
        ZtLightBLocker locker(lock);
        EXPECT_EQ(lock.count(), 2);
        // After an early unlock the locker's destructor must do nothing. A second unlock would
        // take the count from 1 to 0 and free the lock still held by the outer lock().
        locker.unlock();
        EXPECT_EQ(lock.count(), 1);
    }
    EXPECT_EQ(lock.count(), 1);
    EXPECT_EQ(lock.owner(), ZIF_CurrentTaskIdCoop());
    lock.unlock();
    EXPECT_EQ(lock.owner(), -1);
    EXPECT_EQ(lock.count(), 0);
}

} // namespace
