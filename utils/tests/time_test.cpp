/*
 * Checks a time value held as a signed 64-bit count of 1/65536 second, and how it treats
 * fractions, signs and extremes. Values are built from seconds, from a count and its frequency, or
 * from raw units with fromUnits. Many checks compare units() rather than seconds, so an error of a
 * single unit shows. The last test places now() between two readings of the system clock.
 */
#include "zutils/Time.h"

#include <gtest/gtest.h>

#include <limits>

#include "zsys23.h"

using ZUtils::Time;

namespace {

constexpr int64_t kTicksPerSecond = 65536;

TEST(Time, ConstructionGivesCountsOf1Over65536Seconds)
{
    EXPECT_EQ(Time(1).units(), kTicksPerSecond);
    EXPECT_EQ(Time(-1).units(), -kTicksPerSecond);
    // The value does not fit a signed 32-bit integer; read as one it would become -294967296
    // seconds.
    EXPECT_EQ(Time(4000000000u).units(), int64_t(4000000000u) * kTicksPerSecond); // zero-extended
    EXPECT_EQ(Time(1.5f).units(), 98304);
    // -1.9999 * 65536 is about -131065.45, and the fraction is dropped; rounding down would give
    // -131066.
    EXPECT_EQ(Time(-1.9999).units(), -131065); // truncated toward zero
    EXPECT_EQ(Time(0.00001f).units(), 0);
    // The arguments are a tick count and its frequency: 3000000 ticks at 1000000 per second are 3
    // s, or 3 * 65536 units.
    EXPECT_EQ(Time(uint64_t(3000000), uint64_t(1000000)).units(), 196608);
    EXPECT_EQ(Time(uint64_t(1), uint64_t(3)).units(), 21845); // 65536 / 3 truncated
}

TEST(Time, FloatingPointOutsideTheRangeGivesTheLowestCount)
{
    // Even a large positive value gives the minimum, so an overflow here is not clamped towards
    // its own sign.
    EXPECT_EQ(Time(1e300).units(), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(Time(std::numeric_limits<double>::quiet_NaN()).units(), std::numeric_limits<int64_t>::min());
}

TEST(Time, ConversionsRoundWholeSecondsTowardMinusInfinity)
{
    // -0.5 s is -32768 units and lies in the second that starts at -1; truncation toward zero
    // would give 0.
    EXPECT_EQ(int(Time(-0.5)), -1);
    EXPECT_EQ(int(Time(0.5)), 0);
    EXPECT_EQ(int(Time(-2)), -2);
    EXPECT_EQ((unsigned int)Time(3.75), 3u);
    EXPECT_EQ((unsigned int)Time(-1), 0xFFFFFFFFu);
    EXPECT_DOUBLE_EQ(double(Time::fromUnits(1)), 1.52587890625e-05);
    EXPECT_FLOAT_EQ(float(Time(2.25)), 2.25f);
    // The truth value looks at the whole count, so a single unit is true although it converts to 0
    // whole seconds.
    EXPECT_TRUE(bool(Time::fromUnits(1)));
    EXPECT_FALSE(bool(Time(0)));
    EXPECT_TRUE(!Time(0));
    EXPECT_FALSE(!Time::fromUnits(-1));
}

TEST(Time, FloorAndCeilGoToWholeSeconds)
{
    EXPECT_EQ(Time::floor(Time(-1.5)), Time(-2));
    EXPECT_EQ(Time::floor(Time(1.5)), Time(1));
    EXPECT_EQ(Time::ceil(Time::fromUnits(1)), Time(1));
    EXPECT_EQ(Time::ceil(Time(-1.5)), Time(-1));
    EXPECT_EQ(Time::ceil(Time(2)), Time(2));
    // A low word above 0xFFFF0000 carries into the high word.
    EXPECT_EQ(Time::ceil(Time::fromUnits(0xFFFF0001LL)).units(), 0x100000000LL);
}

TEST(Time, Arithmetic)
{
    // Expected results are raw counts, so the comparison does not depend on another Time
    // conversion.
    struct Case {
        Time result;
        int64_t units;
    };
    // A product carries the scale twice and is shifted back: 1.5 * -0.5 is 98304 * -32768 =
    // -3221225472, and divided by 65536 that is -49152, or -0.75 s. In a quotient the units
    // cancel, so 7 units by -1 unit is -7 whole seconds.
    const Case cases[] = {
        {Time(3) * Time(2), 6 * kTicksPerSecond},
        {Time(7) / Time(2), 7 * kTicksPerSecond / 2},
        {Time(7) / 2, 7 * kTicksPerSecond / 2},
        {Time(-7) / 2, -7 * kTicksPerSecond / 2},
        {Time(1.5) * 3, 4 * kTicksPerSecond + kTicksPerSecond / 2},
        {Time(1.5) * Time(-0.5), -kTicksPerSecond * 3 / 4},
        {Time(1) + Time(0.5), kTicksPerSecond + kTicksPerSecond / 2},
        {Time(1) - Time(3), -2 * kTicksPerSecond},
        {Time(1) + 2, 3 * kTicksPerSecond},
        {Time(1) - 2, -kTicksPerSecond},
        {-Time(2), -2 * kTicksPerSecond},
        {-Time::tmin(), int64_t(1) << 47},
        {Time::fromUnits(7) / Time::fromUnits(-1), -7 * kTicksPerSecond},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].result.units(), cases[i].units) << "case " << i;

    // The compound operators change t in place, through 3, 2.5 and 5 to 1.25 s, so each check
    // depends on the step before.
    Time t(1);
    t += Time(2);
    EXPECT_EQ(t, Time(3));
    t -= Time(0.5);
    EXPECT_EQ(t, Time(2.5));
    t *= Time(2);
    EXPECT_EQ(t, Time(5));
    t /= Time(4);
    EXPECT_EQ(t, Time(1.25));
}

// Division by a zero time has a defined result instead of a processor fault: the
// extreme of the dividend's sign, and zero for zero.
TEST(Time, DivisionByZeroSaturates)
{
    volatile int zeroSeconds = 0; // kept out of constant folding
    const Time zero = Time::fromUnits(zeroSeconds);
    struct Case {
        Time dividend;
        Time expected;
    };
    // The size of the dividend does not matter: one unit gives the same result as 3 s. The lowest
    // 64-bit count gives tmin(), which is -2^47 and so lies above the dividend.
    const Case cases[] = {
        {Time(3), Time::tmax()},
        {Time::fromUnits(1), Time::tmax()},
        {Time(-3), Time::tmin()},
        {Time::fromUnits(std::numeric_limits<int64_t>::min()), Time::tmin()},
        {zero, zero},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Time dividend = cases[i].dividend;
        EXPECT_EQ((dividend / zero).units(), cases[i].expected.units()) << "case " << i;
        EXPECT_EQ((dividend / int(zeroSeconds)).units(), cases[i].expected.units()) << "case " << i;
        // Division by a Time, by an int and in place must agree; the in-place form works on a copy
        // because it overwrites its left side.
        Time assigned = dividend;
        assigned /= zero;
        EXPECT_EQ(assigned.units(), cases[i].expected.units()) << "case " << i;
    }
}

TEST(Time, ArithmeticWrapsAround)
{
    // One unit more wraps to the lowest count, and the lowest count negated is itself, as 2^63
    // does not fit. For the product below, 65536 s is 2^32 units, and the square 2^64 leaves only
    // zeros in the low 64 bits.
    Time highest = Time::fromUnits(std::numeric_limits<int64_t>::max());
    EXPECT_EQ((highest + Time::fromUnits(1)).units(), std::numeric_limits<int64_t>::min());
    EXPECT_EQ((-Time::fromUnits(std::numeric_limits<int64_t>::min())).units(), std::numeric_limits<int64_t>::min());
    // The product keeps its low 64 bits before the shift.
    EXPECT_EQ((Time(65536) * Time(65536)).units(), 0);
    // The extremes handed out are +-2^31 s, not the full range.
    EXPECT_EQ(uint64_t(Time::tmin().units()), 0xFFFF800000000000ull);
    // tmax() is 2^47 - 1, one unit short of 2^31 s, while tmin() is exactly -2^47; negating tmin()
    // therefore gives one unit more than tmax().
    EXPECT_EQ(Time::tmax().units(), 0x00007FFFFFFFFFFFll);
}

TEST(Time, Comparisons)
{
    EXPECT_TRUE(Time(1) == 1);
    EXPECT_TRUE(Time(1) == 1.0f);
    // 0.00001 s is about 0.66 units and is truncated to 0 on construction, while one full unit,
    // checked next, differs from 0.
    EXPECT_TRUE(Time(0.00001f) == 0);
    EXPECT_TRUE(Time::fromUnits(1) != 0);
    EXPECT_TRUE(Time(-1) < 0);
    EXPECT_TRUE(Time(-1) <= -1);
    EXPECT_TRUE(Time(2) > 1);
    EXPECT_TRUE(Time(2) >= 2);
    EXPECT_TRUE(Time(1.5) > 1.4f);
    EXPECT_TRUE(Time(1.5) >= 1.5f);
    EXPECT_TRUE(Time(1.5) < 1.6f);
    EXPECT_TRUE(Time(1.5) <= 1.5f);
    EXPECT_TRUE(Time(1.5) != 1.6f);
    // A float that is not a multiple of 1/65536 s compares as its truncated value.
    EXPECT_TRUE(Time::fromUnits(0) == 0.00001f);
    EXPECT_TRUE(Time(-1) < Time(1));
    EXPECT_TRUE(Time::tmin() < Time::tmax());
    EXPECT_FALSE(Time(3) != Time(3));
}

TEST(Time, NowFollowsTheSystemClock)
{
    // Both outer readings are converted in the same way. The comparisons allow equality because
    // readings less than one unit apart, about 15 microseconds, can give the same count.
    Time before = Time(ZIF_ZeroBasedTimeUInt64(), ZIF_ZeroBasedTimeFrequency());
    Time now = Time::now();
    Time after = Time(ZIF_ZeroBasedTimeUInt64(), ZIF_ZeroBasedTimeFrequency());
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
    EXPECT_GE(now, 0);
}

} // namespace
