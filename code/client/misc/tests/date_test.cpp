// Julian dates and the date service.
#include <gtest/gtest.h>

#include <time.h>

#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "DateImpl.h"
#include "JulianDate.h"

namespace {

constexpr double kSecond = 1.0 / 86400.0;

TEST(JulianDate, CalendarMomentsAndJulianDatesRoundTrip)
{
    const struct {
        HV::CalendarMoment moment;
        double julian;
    } cases[] = {
        {{2000, 1, 1, 12, 0, 0.0}, 2451545.0},
        {{2000, 1, 1, 0, 0, 0.0}, 2451544.5},    // midnight ends in .5
        {{1970, 1, 1, 0, 0, 0.0}, 2440587.5},    // the Unix epoch
        {{1858, 11, 17, 0, 0, 0.0}, 2400000.5},  // the modified Julian date's origin
        {{1582, 10, 15, 12, 0, 0.0}, 2299161.0}, // the first Gregorian day
        {{-4713, 11, 24, 12, 0, 0.0}, 0.0},      // day 0, proleptic Gregorian
        {{2024, 2, 29, 18, 30, 0.0}, 2460370.2708333333},
        {{1999, 12, 31, 23, 59, 30.0}, 2451544.5 - 30 * kSecond},
        {{2026, 6, 21, 7, 0, 0.0}, 2461212.7916666667},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.moment.year << "-" << c.moment.month << "-" << c.moment.day << " "
                                        << c.moment.hour << ":" << c.moment.minute);
        EXPECT_NEAR(HV::toJulianDate(c.moment), c.julian, 1e-9);
        const HV::CalendarMoment back = HV::fromJulianDate(c.julian);
        EXPECT_EQ(back.year, c.moment.year);
        EXPECT_EQ(back.month, c.moment.month);
        EXPECT_EQ(back.day, c.moment.day);
        EXPECT_NEAR(back.hour * 3600.0 + back.minute * 60.0 + back.second,
                    c.moment.hour * 3600.0 + c.moment.minute * 60.0 + c.moment.second, 1e-3);
        // A time of whole units comes back in them, as a clock shows it: 18:30 is not
        // 18:29:59.99999.
        EXPECT_EQ(back.hour, c.moment.hour);
        EXPECT_EQ(back.minute, c.moment.minute);
        EXPECT_EQ(back.second, c.moment.second);
    }
}

TEST(DateService, TicksAdvanceTheSimulatedDateAtItsSpeedAndTheRealDateAlways)
{
    auto date = ZUtils::make<HV::DateImpl>();
    EXPECT_EQ(date->getSpeed(), 1.0f);
    const double now = 2440587.5 + static_cast<double>(time(nullptr)) / 86400.0;
    EXPECT_NEAR(date->getRealJulianDate(), now, 5 * kSecond);
    EXPECT_EQ(date->getJulianDate(), date->getRealJulianDate());

    date->setDate(2000, 1, 1, 12, 0, 0.0);
    const double real = date->getRealJulianDate();
    const struct {
        float speed;
        double simulatedChange; // in seconds, over one tick of 1 s
    } cases[] = {{1.0f, 1.0}, {0.0f, 0.0}, {-2.0f, -2.0}, {3600.0f, 3600.0}};
    double expected = 2451545.0;
    double expectedReal = real;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        EXPECT_EQ(date->setSpeed(c.speed), ZUtils::kSuccess);
        date->tick(nullptr, 0, 1.0f);
        expected += c.simulatedChange * kSecond;
        expectedReal += kSecond;
        EXPECT_NEAR(date->getJulianDate(), expected, 1e-3 * kSecond * (1.0 + std::abs(c.simulatedChange)));
        EXPECT_NEAR(date->getRealJulianDate(), expectedReal, 1e-3 * kSecond);
    }

    int32_t year = 0, month = 0, day = 0, hour = 0, minute = 0;
    double second = 0.0;
    date->setJulianDate(2451545.0);
    date->getDate(&year, &month, &day, &hour, &minute, &second);
    EXPECT_EQ((std::vector<int32_t>{year, month, day, hour, minute}), (std::vector<int32_t>{2000, 1, 1, 12, 0}));
    EXPECT_EQ(second, 0.0);
    date->getRealDate(&year, &month, &day, &hour, &minute, &second);
    EXPECT_GE(year, 2024);

    date->setToNow();
    EXPECT_EQ(date->getJulianDate(), date->getRealJulianDate());
}

// The frame loop hands on at most a tenth of a second a tick: a slower frame still moves
// both dates by the time that passed, or the clock shown falls behind on a slow machine.
TEST(DateService, ATickAfterASlowFrameMovesTheDatesByTheTimeThatPassed)
{
    auto date = ZUtils::make<HV::DateImpl>();
    date->setSpeed(2.0f);
    date->tick(nullptr, 0, 0.1f);
    const double simulated = date->getJulianDate(), real = date->getRealJulianDate();
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    date->tick(nullptr, 0, 0.1f);
    const double realPassed = (date->getRealJulianDate() - real) / kSecond;
    EXPECT_GE(realPassed, 0.39);
    EXPECT_LT(realPassed, 5.0);
    EXPECT_NEAR((date->getJulianDate() - simulated) / kSecond, 2.0 * realPassed, 2e-3);
}

} // namespace
