// Plan time: unset is sticky through sums and differences, set times saturate near
// the ends of the 64-bit range instead of wrapping (or turning unset), and seconds
// convert by 1000000.
#include <gtest/gtest.h>
#include <math.h>

#include "zsshowplanbase/Time.h"

namespace {

using ZShowPlan::Time;

// The largest time that still counts as set. One microsecond more would reach unset, so sums and
// differences have to stop here and not at INT64_MAX.
constexpr int64_t kMax = Time::kNoUpperLimitValue;

TEST(PlanTime, SumsAndDifferences)
{
    // Each row gives both a + b and a - b, so a row named for one operation also checks the other.
    // For kMax - 5 and -100 the sum is plainly kMax - 105, while the difference would be kMax + 95
    // and stops at kMax. The lower end has no reserved value, so results there stop at INT64_MIN
    // itself.
    struct Case {
        const char* name;
        Time a;
        Time b;
        Time sum;
        Time difference;
    } cases[] = {
        {"plain values", Time(3), Time(5), Time(8), Time(-2)},
        {"unset left", Time::unset(), Time(5), Time::unset(), Time::unset()},
        {"unset right", Time(5), Time::unset(), Time::unset(), Time::unset()},
        {"unset plus negative", Time::unset(), Time(-5), Time::unset(), Time::unset()},
        {"sum reaching unset stops below it", Time(kMax), Time(1), Time(kMax), Time(kMax - 1)},
        {"sum past the top saturates", Time(INT64_MAX - 10), Time(100), Time(kMax), Time(INT64_MAX - 110)},
        {"sum past the bottom saturates", Time(INT64_MIN + 10), Time(-100), Time(INT64_MIN), Time(INT64_MIN + 110)},
        {"difference past the top saturates", Time(kMax - 5), Time(-100), Time(kMax - 105), Time(kMax)},
        {"difference past the bottom saturates", Time(INT64_MIN + 5), Time(100), Time(INT64_MIN + 105),
         Time(INT64_MIN)},
        {"no upper limit is an ordinary time", Time::noUpperLimit(), Time(-1), Time(kMax - 1), Time(kMax)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ((c.a + c.b).value(), c.sum.value());
        EXPECT_EQ((c.a - c.b).value(), c.difference.value());
        Time inPlace = c.a;
        inPlace += c.b;
        EXPECT_EQ(inPlace.value(), c.sum.value());
        // The += above changed the copy, so it starts again from a before -= is tried.
        inPlace = c.a;
        inPlace -= c.b;
        EXPECT_EQ(inPlace.value(), c.difference.value());
    }
}

TEST(PlanTime, DefaultsOrderingAndAbsoluteValue)
{
    EXPECT_EQ(Time().value(), 0);
    EXPECT_TRUE(Time().isSet());
    EXPECT_FALSE(Time::unset().isSet());
    EXPECT_TRUE(Time::noUpperLimit().isSet());
    EXPECT_LT(Time(kMax), Time::unset()); // unset orders after every set time
    EXPECT_LT(Time(-1), Time(0));
    EXPECT_EQ(Time(-7).abs().value(), 7);
    EXPECT_EQ(Time(7).abs().value(), 7);
    EXPECT_FALSE(Time::unset().abs().isSet());
    // The magnitude of INT64_MIN is one more than int64_t can hold, so plain negation would
    // overflow; the answer is clamped to the largest set time.
    EXPECT_EQ(Time(INT64_MIN).abs().value(), kMax);
}

// The fractions used are exact in binary, so the microseconds can be compared for equality. 1e30 s
// is far outside the 64-bit range and ends at the limit on its side.
TEST(PlanTime, SecondsConversion)
{
    struct Case {
        float seconds;
        int64_t microseconds;
    } cases[] = {
        {1.5f, 1500000}, {0.25f, 250000}, {-2.0f, -2000000}, {0.0f, 0}, {1e30f, kMax}, {-1e30f, INT64_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(Time::fromSeconds(c.seconds).value(), c.microseconds);
    }
    // NaN has no side to saturate to, and it gives time 0, a set time, not unset.
    EXPECT_EQ(Time::fromSeconds(NAN).value(), 0);
    EXPECT_FLOAT_EQ(Time(2500000).toSeconds(), 2.5f);
    EXPECT_FLOAT_EQ(Time(-500000).toSeconds(), -0.5f);
}

} // namespace
