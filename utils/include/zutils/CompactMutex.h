// A mutex of one atomic word for short critical sections on hot paths: taking and
// leaving it uncontended is one atomic instruction each and no call. A thread that
// finds it held sleeps on the word until the holder leaves. It is not reentrant.
#pragma once

#include <atomic>

namespace ZUtils {

class CompactMutex {
public:
    CompactMutex() = default;
    CompactMutex(const CompactMutex&) = delete;
    CompactMutex& operator=(const CompactMutex&) = delete;

    void lock()
    {
        int expected = kFree;
        if (!state_.compare_exchange_strong(expected, kHeld, std::memory_order_acquire, std::memory_order_relaxed))
            lockContended(expected);
    }
    void unlock()
    {
        if (state_.exchange(kFree, std::memory_order_release) == kHeldWithWaiters)
            state_.notify_one();
    }

private:
    static constexpr int kFree = 0;
    static constexpr int kHeld = 1;
    static constexpr int kHeldWithWaiters = 2;

    // Marks the word as waited on before sleeping, so that the holder's unlock wakes
    // a sleeper; a thread woken takes the word in that state, since others may still
    // be sleeping.
    void lockContended(int seen)
    {
        if (seen != kHeldWithWaiters)
            seen = state_.exchange(kHeldWithWaiters, std::memory_order_acquire);
        while (seen != kFree) {
            state_.wait(kHeldWithWaiters, std::memory_order_relaxed);
            seen = state_.exchange(kHeldWithWaiters, std::memory_order_acquire);
        }
    }

    std::atomic<int> state_{kFree};
};

} // namespace ZUtils
