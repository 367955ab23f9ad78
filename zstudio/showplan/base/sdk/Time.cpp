// Plan time conversions.
#include "zsshowplanbase/Time.h"

#include <math.h>

namespace ZShowPlan {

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
    // Below 2^63 the largest double converts to 2^63 - 1024: never unset.
    return Time(static_cast<int64_t>(microseconds));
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

} // namespace ZShowPlan
