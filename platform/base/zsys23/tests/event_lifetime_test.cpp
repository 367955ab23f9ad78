// Event handles that outlive their events: stale handles, destruction under waiters
// and destruction racing with sets from other threads.
#include "zsys23.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "TaskBody.h"

namespace {

using ZSysTest::TaskBody;

// Lets the cooperative tasks run until the condition holds or about two seconds pass.
bool runTasksUntil(const std::function<bool()>& condition)
{
    for (int i = 0; i < 2000 && !condition(); ++i)
        ZIF_SuspendFor(0.001);
    return condition();
}

TEST(EventLifetime, AStaleHandleReachesNoOtherEvent)
{
    // However often events come and go, the handle of a destroyed one never names a
    // later event, so setting it cannot release the later event's waiters.
    const int32_t stale = ZIF_CreateEventCoop(0, 0);
    ASSERT_GT(stale, 0);
    ZIF_DestroyEventCoop(stale);
    for (int i = 0; i < 100; ++i) {
        const int32_t event = ZIF_CreateEventCoop(0, 0);
        ASSERT_GT(event, 0);
        EXPECT_NE(stale, event);
        ZIF_SetEventCoop(stale);
        ZIF_ResetEventCoop(stale);
        EXPECT_EQ(0, ZIF_WaitEventTimedCoop(event, 0)) << "set through a stale handle";
        ZIF_DestroyEventCoop(event);
    }
    // Waits on a stale handle return at once.
    ZIF_WaitEventCoop(stale);
    EXPECT_EQ(0, ZIF_WaitEventTimedCoop(stale, 10.0));
}

TEST(EventLifetime, DestroyingAnEventEndsTheWaitsOfItsTasks)
{
    const int32_t event = ZIF_CreateEventCoop(0, 0);
    bool untimedDone = false;
    int timedResult = -1;
    TaskBody untimed{[&] {
        ZIF_WaitEventCoop(event);
        untimedDone = true;
    }};
    TaskBody timed{[&] { timedResult = ZIF_WaitEventTimedCoop(event, 60.0); }};
    int32_t t1 = -1, t2 = -1;
    ASSERT_EQ(0, ZIF_CreateTaskCoop(&TaskBody::entry, &untimed, &t1, "untimed waiter"));
    ASSERT_EQ(0, ZIF_CreateTaskCoop(&TaskBody::entry, &timed, &t2, "timed waiter"));
    ZIF_YieldCoop(); // both wait now
    ASSERT_FALSE(untimedDone);
    ASSERT_EQ(-1, timedResult);

    ZIF_DestroyEventCoop(event);
    // The waits end as "not set" instead of holding on to the freed event.
    EXPECT_TRUE(runTasksUntil([&] { return untimedDone && timedResult != -1; }));
    EXPECT_EQ(0, timedResult);
    if (untimedDone && timedResult != -1) {
        ZIF_WaitTaskCoop(t1);
        ZIF_WaitTaskCoop(t2);
    }
}

TEST(EventLifetime, DestroyingAnEventEndsTheWaitsOfOtherThreads)
{
    const int32_t event = ZIF_CreateEventCoop(1, 0);
    std::atomic<int> done{0};
    std::atomic<int> timedResult{-1};
    std::thread untimed([&] {
        ZIF_WaitEventCoop(event);
        ++done;
    });
    std::thread timed([&] {
        timedResult = ZIF_WaitEventTimedCoop(event, 60.0);
        ++done;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50)); // both block now
    ZIF_DestroyEventCoop(event);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (done < 2 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(2, done.load());
    EXPECT_EQ(0, timedResult.load());
    if (done == 2) {
        untimed.join();
        timed.join();
    } else { // still blocked on the destroyed event: leave them to the process's end
        untimed.detach();
        timed.detach();
    }
}

TEST(EventLifetime, SettingFromAnotherThreadRacesSafelyWithDestruction)
{
    // Another thread keeps setting whatever handle it last saw while this thread
    // creates and destroys events under it. Its sets reach only the events it names: an
    // event made after a destruction, that it never saw, stays unset, and the event it
    // names last is set.
    std::atomic<int32_t> current{ZIF_CreateEventCoop(0, 0)};
    std::atomic<bool> stop{false};
    std::atomic<uint64_t> sets{0};
    std::thread setter([&] {
        while (!stop.load(std::memory_order_relaxed)) {
            ZIF_SetEventCoop(current.load(std::memory_order_relaxed));
            sets.fetch_add(1, std::memory_order_relaxed);
        }
    });
    // However seldom the setter gets to run, the churn lasts until it has set a thousand
    // times during it.
    constexpr uint64_t kSetsDuring = 1000;
    const uint64_t setsBefore = sets.load();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    int strays = 0;
    for (int i = 0;
         i < 20000 || (sets.load() - setsBefore < kSetsDuring && std::chrono::steady_clock::now() < deadline); ++i) {
        const int32_t next = ZIF_CreateEventCoop(i & 1, 0);
        ZIF_DestroyEventCoop(current.exchange(next));
        const int32_t unseen = ZIF_CreateEventCoop(1, 0);
        ZIF_WaitEventTimedCoop(next, 0);
        strays += ZIF_WaitEventTimedCoop(unseen, 0);
        ZIF_DestroyEventCoop(unseen);
    }
    EXPECT_GE(sets.load() - setsBefore, kSetsDuring) << "the setter hardly ran while the events changed";
    EXPECT_EQ(0, strays) << "a set through a destroyed event's handle reached a later event";
    const int32_t last = ZIF_CreateEventCoop(1, 0);
    ZIF_DestroyEventCoop(current.exchange(last));
    EXPECT_EQ(1, ZIF_WaitEventTimedCoop(last, 60.0)) << "the setter's sets no longer reach the event it names";
    stop = true;
    setter.join();
    ZIF_DestroyEventCoop(current.load());
}

} // namespace
