// Periodic timers as explicit ticks: a timer is started with its period and its
// callback, and whoever plays the clock (the installer's timer service, the tests)
// advances the time, which fires each running timer once for every period elapsed.
#pragma once

#include <cstdint>
#include <functional>

namespace ZSetupWindows {

using TimerId = uint32_t; // 0: no timer

TimerId startTimer(uint32_t periodMilliseconds, std::function<void()> callback);
void stopTimer(TimerId timer);
bool timerRunning(TimerId timer);
void advanceTimers(uint32_t milliseconds);

} // namespace ZSetupWindows
