// Plan time arithmetic: unset is sticky, set times saturate instead of wrapping.
#include "zsshowplandesign/Time.h"

#include <math.h>

namespace ZShowPlan {

namespace {

// Keeps a result within the set times: an overflow toward the top stops at the
// largest set time, one toward the bottom at the smallest value.
Time saturated(bool overflowed, int64_t result, bool towardTop)
{
    if (overflowed)
        return towardTop ? Time::noUpperLimit() : Time(INT64_MIN);
    if (result == Time::kUnsetValue)
        return Time::noUpperLimit();
    return Time(result);
}

} // namespace

Time Time::fromSeconds(float seconds)
{
    if (isnan(seconds))
        return Time(0);
    double microseconds = static_cast<double>(seconds) * kPerSecond;
    // 2^63 is the first double beyond every int64; the smallest int64 is exact.
    if (microseconds >= 9223372036854775808.0)
        return noUpperLimit();
    if (microseconds <= -9223372036854775808.0)
        return Time(INT64_MIN);
    return saturated(false, static_cast<int64_t>(microseconds), true);
}

float Time::toSeconds() const
{
    return static_cast<float>(static_cast<double>(mValue) / kPerSecond);
}

Time Time::abs() const
{
    if (mValue >= 0)
        return *this;
    return Time(0) - *this;
}

Time Time::operator+(Time other) const
{
    if (!isSet() || !other.isSet())
        return unset();
    int64_t result = 0;
    bool overflowed = __builtin_add_overflow(mValue, other.mValue, &result);
    return saturated(overflowed, result, other.mValue > 0);
}

Time Time::operator-(Time other) const
{
    if (!isSet() || !other.isSet())
        return unset();
    int64_t result = 0;
    bool overflowed = __builtin_sub_overflow(mValue, other.mValue, &result);
    return saturated(overflowed, result, other.mValue < 0);
}

} // namespace ZShowPlan
