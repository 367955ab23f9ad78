// The set date and set date speed elements: what their start tells the date service,
// the tools' "Set To Current Date" switch, and their stored forms, the older version of
// the set date element included.
#include <gtest/gtest.h>

#include <string>

#include "misc/AppServices.h"
#include "showplan/PlanElements.h"
#include "zsshowplanbase/Element.h"
#include "zsshowplantest/ElementChecks.h"
#include "ztest/TestSupport.h"

namespace {

using ShowPlanTest::expectStoredAs;
using ShowPlanTest::rewriteStored;
using ShowPlanTest::storedCopy;
using ZUtils::Ptr;

// The field order matters: the case tables fill it by position, and it matches the argument order
// of the date service's getDate.
struct DateTime {
    int32_t year, month, day, hour, minute;
    double second;
};

// A failed query is reported with EXPECT because gtest's ASSERT macros work only in functions that
// return void.
Ptr<ZShowPlan::TimeElementExecutor> executorOf(ZUtils::Unknown* element)
{
    Ptr<ZShowPlan::TimeElementExecutor> run;
    EXPECT_EQ(run.query(element), ZUtils::kSuccess);
    return run;
}

// The elements act on the same date service that the fixture holds, so its state carries over from
// one test to the next unless it is put back.
struct DateElementsTest : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(date);
        speedBefore = date->getSpeed();
        // At speed zero the date stands still, so what a test reads back is exactly what the
        // element set, however long the test takes.
        date->setSpeed(0.0f);
    }
    void TearDown() override
    {
        // Puts back the speed found in SetUp and returns the date to the present, so that later
        // tests do not inherit a stopped clock or an old date.
        date->setSpeed(speedBefore);
        date->setToNow();
    }
    DateTime current()
    {
        DateTime now{};
        date->getDate(&now.year, &now.month, &now.day, &now.hour, &now.minute, &now.second);
        return now;
    }

    Ptr<HV::Date> date{HV::kDateClass};
    float speedBefore = 0;
};

// Fields outside their usual range are carried over by the service, not refused by the element:
// each case gives the raw fields and the date that the service then reports.
TEST_F(DateElementsTest, StartSetsTheDateServicesDateAsTheServiceReadsIt)
{
    struct Case {
        const char* what;
        DateTime fields;
        DateTime expected;
    };
    // Month 0 of year 0 is December of year -1, and day 0 of that month is the last day of the one
    // before, 30 November. In the same way day 0 of March 2021 is 28 February, while hour 24 of 28
    // February 2020 gives the 29th, as 2020 is a leap year.
    const Case cases[] = {
        {"an ordinary date", {2026, 12, 18, 5, 30, 12.5}, {2026, 12, 18, 5, 30, 12.5}},
        {"a new element's zeros", {0, 0, 0, 0, 0, 0}, {-1, 11, 30, 0, 0, 0}},
        {"month 13", {2020, 13, 1, 0, 0, 0}, {2021, 1, 1, 0, 0, 0}},
        {"hour 24", {2020, 2, 28, 24, 0, 0}, {2020, 2, 29, 0, 0, 0}},
        {"day 0", {2021, 3, 0, 12, 0, 0}, {2021, 2, 28, 12, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HV::CSetDateElement element;
        ASSERT_TRUE(element);
        element->setYear(c.fields.year);
        element->setMonth(c.fields.month);
        element->setDay(c.fields.day);
        element->setHour(c.fields.hour);
        element->setMinute(c.fields.minute);
        element->setSecond(static_cast<float>(c.fields.second));
        EXPECT_EQ(executorOf(element.get())->start(), ZUtils::kSuccess);
        const DateTime got = current();
        EXPECT_EQ(got.year, c.expected.year);
        EXPECT_EQ(got.month, c.expected.month);
        EXPECT_EQ(got.day, c.expected.day);
        EXPECT_EQ(got.hour, c.expected.hour);
        EXPECT_EQ(got.minute, c.expected.minute);
        // Seconds are compared with a tolerance because they come back through the service's own
        // form of the date.
        EXPECT_NEAR(got.second, c.expected.second, 1e-3);
        EXPECT_EQ(date->getSpeed(), 0.0f) << "the speed is left alone";
        EXPECT_EQ(executorOf(element.get())->stop(), ZUtils::kSuccess);
        EXPECT_EQ(current().day, c.expected.day) << "stop undoes nothing";
    }
}

// The toggle acts on a change of value in either direction, not on being on. Setting the value it
// already has copies nothing, which the untouched year 0 shows.
TEST_F(DateElementsTest, EveryChangeOfTheToggleCopiesTheCurrentDate)
{
    HV::CSetDateElement element;
    date->setDate(2001, 2, 3, 4, 5, 6.0);
    EXPECT_EQ(element->setCurrentDateToggle(false), ZUtils::kSuccess);
    EXPECT_EQ(element->getYear(), 0) << "the value it has already: nothing copied";
    EXPECT_EQ(element->setCurrentDateToggle(true), ZUtils::kSuccess);
    EXPECT_TRUE(element->getCurrentDateToggle());
    EXPECT_EQ(element->getYear(), 2001);
    EXPECT_EQ(element->getMonth(), 2);
    EXPECT_EQ(element->getDay(), 3);
    EXPECT_EQ(element->getHour(), 4);
    EXPECT_EQ(element->getMinute(), 5);
    EXPECT_NEAR(element->getSecond(), 6.0f, 1e-3f) << "through the service's Julian date";
    // A second date, different in every field, tells a new copy from the values left by the first
    // one.
    date->setDate(2010, 7, 8, 9, 10, 11.0);
    element->setCurrentDateToggle(false);
    EXPECT_EQ(element->getYear(), 2010) << "switched off, it copies again";
    EXPECT_NEAR(element->getSecond(), 11.0f, 1e-3f);
}

TEST_F(DateElementsTest, TheSpeedElementSetsAnySpeedAndLeavesItInForce)
{
    for (float speed : {86400.0f, -2.5f, 0.0f}) {
        HV::CSetDateSpeedElement element;
        ASSERT_TRUE(element);
        element->setSpeed(speed);
        EXPECT_EQ(element->getSpeed(), speed);
        auto run = executorOf(element.get());
        EXPECT_EQ(run->stop(), ZUtils::kSuccess) << "stop before any start";
        // Differs from all three speeds under test, so the check after the start cannot pass on a
        // value left from the previous round.
        date->setSpeed(1.0f);
        EXPECT_EQ(run->start(), ZUtils::kSuccess);
        EXPECT_EQ(date->getSpeed(), speed);
        EXPECT_EQ(run->stop(), ZUtils::kSuccess);
        EXPECT_EQ(run->stop(), ZUtils::kSuccess);
        // Two stops after the start have not brought back the 1.0 that was in force before it.
        EXPECT_EQ(date->getSpeed(), speed);
    }
}

// Only the elements' own settings are involved, so these tests do without the fixture and its date
// service.
TEST(DateElements, AreStoredAndReadBack)
{
    HV::CSetDateElement setDate;
    setDate->setYear(1969);
    setDate->setMonth(7);
    setDate->setDay(20);
    setDate->setHour(20);
    setDate->setMinute(17);
    setDate->setSecond(40.25f);
    expectStoredAs(setDate.get(), HV::CSetDateElement::kCLSID, 2);
    Ptr<HV::SetDateElement> readDate = storedCopy<HV::SetDateElement>(setDate.get());
    ASSERT_TRUE(readDate);
    EXPECT_EQ(readDate->getYear(), 1969);
    EXPECT_EQ(readDate->getMonth(), 7);
    EXPECT_EQ(readDate->getDay(), 20);
    EXPECT_EQ(readDate->getHour(), 20);
    EXPECT_EQ(readDate->getMinute(), 17);
    // 40.25 has an exact binary form, so equality holds when the fraction is stored as it is; a
    // whole-second form would lose the quarter.
    EXPECT_EQ(readDate->getSecond(), 40.25f);
    EXPECT_FALSE(readDate->getCurrentDateToggle());

    HV::CSetDateSpeedElement setSpeed;
    setSpeed->setSpeed(-3600.0f);
    expectStoredAs(setSpeed.get(), HV::CSetDateSpeedElement::kCLSID, 1);
    Ptr<HV::SetDateSpeedElement> readSpeed = storedCopy<HV::SetDateSpeedElement>(setSpeed.get());
    ASSERT_TRUE(readSpeed);
    EXPECT_EQ(readSpeed->getSpeed(), -3600.0f);
}

// Writes and reads at version 1. The 30 seconds have no fraction, so they survive a form that
// holds whole seconds only.
TEST(DateElements, TheFirstVersionOfTheSetDateElementStoredWholeSeconds)
{
    HV::CSetDateElement written;
    written->setYear(2000);
    written->setSecond(30.0f);
    HV::CSetDateElement read;
    ASSERT_EQ(rewriteStored(written.get(), 1, read.get(), 1), ZUtils::kSuccess);
    EXPECT_EQ(read->getYear(), 2000);
    EXPECT_EQ(read->getSecond(), 30.0f);
}

// The form is written at a version the element knows and read under one it does not, so the
// failure comes from the reading. Both ends are covered for the set date element: 3 lies above its
// newest version, 2, and 0 lies below the first.
TEST(DateElements, RefuseStoredVersionsTheyDoNotKnow)
{
    HV::CSetDateElement setDate;
    HV::CSetDateSpeedElement setSpeed;
    struct Case {
        // Not an owning pointer: the two elements are declared before the cases and outlive them.
        // Each serves as both writer and reader.
        ZUtils::Unknown* element;
        uint32_t known, unknown;
    };
    for (const Case& c : {Case{setDate.get(), 2, 3}, Case{setDate.get(), 2, 0}, Case{setSpeed.get(), 1, 2}}) {
        EXPECT_EQ(rewriteStored(c.element, c.known, c.element, c.unknown), ZUtils::kFailure) << "version " << c.unknown;
    }
}

} // namespace
