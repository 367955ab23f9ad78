/*
 * Drives critical sections from real threads rather than cooperative tasks, checking recursion,
 * mutual exclusion and creation or destruction alongside use. Unsynchronised counters serve as the
 * detector, since a failure of exclusion can show up as a lost increment. Threads are joined
 * before the final results are read and the sections they used are destroyed.
 */
#include "zsys23.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

TEST(CriticalSection, IsRecursiveAndExcludesOtherThreads)
{
    const int32_t section = ZIF_CreateCriticalSection();
    ASSERT_GT(section, 0);
    ZIF_EnterCriticalSection(section);
    ZIF_EnterCriticalSection(section); // the owner enters again

    bool otherEntered = false;
    std::thread other([&] {
        ZIF_EnterCriticalSection(section);
        otherEntered = true;
        ZIF_ExitCriticalSection(section);
    });
    // Gives the other thread time to reach its entry; without the pauses the flag could be false
    // merely because that thread had not started.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ZIF_ExitCriticalSection(section);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(otherEntered) << "one exit of two entries still holds the section";
    ZIF_ExitCriticalSection(section);
    other.join();
    EXPECT_TRUE(otherEntered);
    ZIF_DestroyCriticalSection(section);
}

TEST(CriticalSection, GuardsACounterAcrossThreads)
{
    const int32_t section = ZIF_CreateCriticalSection();
    long counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 20000; ++i) {
                ZIF_EnterCriticalSection(section);
                // A plain long has no atomic increment, so only the section keeps the total at 4 *
                // 20000 = 80000.
                ++counter;
                ZIF_ExitCriticalSection(section);
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(80000, counter);
    ZIF_DestroyCriticalSection(section);
}

// Sections are made and destroyed on some threads while others go in and out of
// theirs: every count stays exact and no thread reaches a section that was moved.
TEST(CriticalSection, AreMadeAndDestroyedWhileOthersAreEntered)
{
    constexpr int kWorkers = 3;
    constexpr int kRounds = 20000;
    std::vector<int32_t> sections;
    std::vector<long> counters(kWorkers, 0);
    // The vector is filled before any thread starts, because the workers read it without a lock
    // and a later push_back could reallocate it.
    for (int t = 0; t < kWorkers; ++t)
        sections.push_back(ZIF_CreateCriticalSection());
    std::vector<std::thread> threads;
    for (int t = 0; t < kWorkers; ++t) {
        // The index is captured by value since the loop goes on changing t.
        threads.emplace_back([&, t] {
            for (int i = 0; i < kRounds; ++i) {
                ZIF_EnterCriticalSection(sections[t]);
                ++counters[t];
                ZIF_ExitCriticalSection(sections[t]);
            }
        });
    }
    // Enough sections made and let go that the handle table grows several times.
    threads.emplace_back([] {
        // Each round holds 200 extra sections at once, 4000 creations in all.
        for (int round = 0; round < 20; ++round) {
            std::vector<int32_t> made;
            for (int i = 0; i < 200; ++i)
                made.push_back(ZIF_CreateCriticalSection());
            for (int32_t section : made)
                ZIF_DestroyCriticalSection(section);
        }
    });
    for (auto& thread : threads)
        thread.join();
    for (int t = 0; t < kWorkers; ++t) {
        EXPECT_EQ(kRounds, counters[t]);
        ZIF_DestroyCriticalSection(sections[t]);
    }
}
