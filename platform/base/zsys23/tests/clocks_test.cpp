/*
 * Compares the zero-based clock with its own tick readings, the wall and NTP clocks with time(),
 * and the environment lookup with what setenv and unsetenv just did. The zero-based readings must
 * be strictly ordered, while the wall-clock checks allow two seconds of difference.
 */
#include "zsys23.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>

TEST(Clocks, ZeroBasedClockIsMonotonicAndAgreesWithItsTicks)
{
    const uint64_t frequency = ZIF_ZeroBasedTimeFrequency();
    ASSERT_GT(frequency, 0u);
    const uint64_t ticks = ZIF_ZeroBasedTimeUInt64();
    const double seconds = ZIF_ZeroBasedTime();
    const uint64_t later = ZIF_ZeroBasedTimeUInt64();
    EXPECT_LE(ticks, later);
    EXPECT_GE(seconds, double(ticks) / double(frequency));
    EXPECT_LE(seconds, double(later) / double(frequency));
    EXPECT_LE(later, ZIF_CurrentTaskTimeCoop());
}

TEST(Clocks, WallClockAndNtpTime)
{
    const double now = ZIF_CurrentTime();
    EXPECT_NEAR(double(time(nullptr)), now, 2.0);
    const uint64_t ntp = ZIF_CurrentTimeNTP();
    // NTP time is fixed point: the high word counts seconds since 1900, the low word is a
    // fraction, so 0x80000000 there adds 0.5.
    const double ntpSeconds = double(ntp >> 32) + double(ntp & 0xFFFFFFFFu) / 4294967296.0;
    EXPECT_NEAR(now + 2208988800.0, ntpSeconds, 2.0);
}

TEST(Environment, ReadsVariablesAndReportsUnsetOnes)
{
    setenv("ZSYS23_TEST_VARIABLE", "value", 1);
    const char* text = "untouched";
    ZIF_GetEnvironment("ZSYS23_TEST_VARIABLE", &text);
    ASSERT_NE(nullptr, text);
    EXPECT_STREQ("value", text);
    unsetenv("ZSYS23_TEST_VARIABLE");
    ZIF_GetEnvironment("ZSYS23_TEST_VARIABLE", &text);
    EXPECT_EQ(nullptr, text);
}
