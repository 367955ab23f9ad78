/*
 * Keeps the running timers in one map under a mutex and fires them only when advanceTimers says
 * that time has passed. An advance first collects the due callbacks under the lock, then runs them
 * on the caller's thread in order of timer id, not of due time.
 */
#include "zsetupwindows/Timers.h"

#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace ZSetupWindows {
namespace {

struct Timer {
    uint32_t period;
    uint64_t elapsed = 0;
    std::shared_ptr<std::function<void()>> callback;
};

std::mutex timersLock;
TimerId lastTimer = 0;

std::map<TimerId, Timer>& timers()
{
    static auto* running = new std::map<TimerId, Timer>;
    return *running;
}

} // namespace

TimerId startTimer(uint32_t period, std::function<void()> callback)
{
    // A zero period would keep the inner loop of advanceTimers from ever ending.
    if (period == 0 || !callback)
        return 0;
    std::lock_guard<std::mutex> guard(timersLock);
    TimerId id = ++lastTimer;
    timers().emplace(id, Timer{period, 0, std::make_shared<std::function<void()>>(std::move(callback))});
    return id;
}

void stopTimer(TimerId timer)
{
    std::lock_guard<std::mutex> guard(timersLock);
    timers().erase(timer);
}

bool timerRunning(TimerId timer)
{
    std::lock_guard<std::mutex> guard(timersLock);
    return timers().count(timer) != 0;
}

void advanceTimers(uint32_t milliseconds)
{
    // The callbacks run without the lock: they may start or stop timers.
    std::vector<std::pair<TimerId, std::shared_ptr<std::function<void()>>>> due;
    {
        std::lock_guard<std::mutex> guard(timersLock);
        for (auto& [id, timer] : timers()) {
            timer.elapsed += milliseconds;
            // With a period of 100, 30 already elapsed and 250 more, 280 fires twice and 80 is
            // kept.
            for (; timer.elapsed >= timer.period; timer.elapsed -= timer.period)
                due.emplace_back(id, timer.callback);
        }
    }
    // Asked before each call, so a callback that stops a timer also cancels its firings still
    // waiting here.
    for (auto& [id, callback] : due)
        if (timerRunning(id))
            (*callback)();
}

} // namespace ZSetupWindows
