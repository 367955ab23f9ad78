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
