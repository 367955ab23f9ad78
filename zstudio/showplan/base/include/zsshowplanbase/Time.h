// Plan time: a signed 64-bit count of microseconds on a plan's timeline.
//
//     ZShowPlan::Time start = ZShowPlan::Time::fromSeconds(1.5f);  // 1500000
//     ZShowPlan::Time end = start + duration;                      // unset if either is
//     if (end.isSet()) ...
//
// The largest value means unset (no time); a sum or difference with an unset operand
// is unset. Sums and differences of set times saturate at the smallest value and at
// kNoUpperLimit, so they never wrap around and never become unset by overflow.
// Comparisons are plain signed comparisons: unset orders after every set time.
#pragma once

#include <stdint.h>

#include <compare>

namespace ZShowPlan {

class Time {
public:
    static constexpr int64_t kUnsetValue = INT64_MAX;
    // One below unset: an ordinary time that group limits use to mean "no upper limit".
    static constexpr int64_t kNoUpperLimitValue = INT64_MAX - 1;
    static constexpr double kPerSecond = 1000000.0;

    constexpr Time() = default;
    constexpr explicit Time(int64_t microseconds) : mValue(microseconds) {}

    static constexpr Time unset() { return Time(kUnsetValue); }
    static constexpr Time noUpperLimit() { return Time(kNoUpperLimitValue); }
    // Seconds times 1000000, truncated toward zero; beyond the range of set times the
    // result saturates, and NaN gives 0.
    static Time fromSeconds(float seconds);

    constexpr int64_t value() const { return mValue; }
    constexpr bool isSet() const { return mValue != kUnsetValue; }
    float toSeconds() const;
    // Negates a negative time (saturating); unset stays unset.
    Time abs() const;

    // Always inlined: the executive subtracts times for every running element on every
    // tick, and a call there costs more than the arithmetic.
    [[gnu::always_inline]] constexpr Time operator+(Time other) const
    {
        if (!isSet() || !other.isSet())
            return unset();
        int64_t result = 0;
        bool overflowed = __builtin_add_overflow(mValue, other.mValue, &result);
        return saturated(overflowed, result, other.mValue > 0);
    }
    [[gnu::always_inline]] constexpr Time operator-(Time other) const
    {
        if (!isSet() || !other.isSet())
            return unset();
        int64_t result = 0;
        bool overflowed = __builtin_sub_overflow(mValue, other.mValue, &result);
        return saturated(overflowed, result, other.mValue < 0);
    }
    Time& operator+=(Time other) { return *this = *this + other; }
    Time& operator-=(Time other) { return *this = *this - other; }

    constexpr auto operator<=>(const Time&) const = default;

private:
    // Keeps a result within the set times: an overflow toward the top stops at the
    // largest set time, one toward the bottom at the smallest value.
    [[gnu::always_inline]] static constexpr Time saturated(bool overflowed, int64_t result, bool towardTop)
    {
        if (overflowed)
            return towardTop ? noUpperLimit() : Time(INT64_MIN);
        return result == kUnsetValue ? noUpperLimit() : Time(result);
    }

    int64_t mValue = 0;
};

} // namespace ZShowPlan
