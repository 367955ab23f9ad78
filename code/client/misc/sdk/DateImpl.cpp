#include "DateImpl.h"

#include "JulianDate.h"

#include <algorithm>

namespace HV {

namespace {

constexpr double kOneSecond = 1.0 / 24.0 / 60.0 / 60.0;

void split(double julian, int32_t* year, int32_t* month, int32_t* day, int32_t* hour, int32_t* minute, double* second)
{
    const CalendarMoment moment = fromJulianDate(julian);
    *year = moment.year;
    *month = moment.month;
    *day = moment.day;
    *hour = moment.hour;
    *minute = moment.minute;
    *second = moment.second;
}

} // namespace

DateImpl::DateImpl()
{
    if (ZMessage::CTickBroadcaster ticks; ticks)
        ticks->addListener(this, 0, 0.0f, 0, 0);
    setToNow();
}

DateImpl::~DateImpl()
{
    if (ZMessage::CTickBroadcaster ticks; ticks)
        ticks->removeListener(this);
}

void DateImpl::setDate(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, double second)
{
    mDate = toJulianDate({year, month, day, hour, minute, second});
}

void DateImpl::setJulianDate(double julian)
{
    mDate = julian;
}

void DateImpl::setToNow()
{
    mDate = mRealDate = julianDateNow();
    mLastMoved = ZUtils::Time::now();
}

double DateImpl::getJulianDate()
{
    return mDate;
}

void DateImpl::getDate(int32_t* year, int32_t* month, int32_t* day, int32_t* hour, int32_t* minute, double* second)
{
    split(mDate, year, month, day, hour, minute, second);
}

double DateImpl::getRealJulianDate()
{
    return mRealDate;
}

void DateImpl::getRealDate(int32_t* year, int32_t* month, int32_t* day, int32_t* hour, int32_t* minute, double* second)
{
    split(mRealDate, year, month, day, hour, minute, second);
}

float DateImpl::getSpeed()
{
    return mSpeed;
}

ZUtils::Result DateImpl::tick(ZMessage::TickBroadcaster*, uint32_t, float seconds)
{
    // The frame loop caps the time a tick hands on (a tenth of a second), so on a machine
    // drawing fewer frames than that a second its ticks add up to less than the time that
    // passed: the dates take the clock's count then. Ticks that step time faster than the
    // clock (a tool or a test driving them) count as given.
    const ZUtils::Time now = ZUtils::Time::now();
    const float passed = std::max(seconds, static_cast<float>(now - mLastMoved));
    mLastMoved = now;
    const float step = static_cast<float>(kOneSecond) * passed;
    mDate += mSpeed * step;
    mRealDate += step;
    return ZUtils::kSuccess;
}

} // namespace HV
