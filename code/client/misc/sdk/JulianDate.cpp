#include "JulianDate.h"

#include <math.h>
#include <time.h>

namespace HV {

double toJulianDate(const CalendarMoment& moment)
{
    const double a = floor((14.0 - moment.month) / 12.0);
    const double y = moment.year + 4800.0 - a;
    const double m = moment.month + 12.0 * a - 3.0;
    const double dayNumber = moment.day + floor((153.0 * m + 2.0) / 5.0) + 365.0 * y + floor(y / 4.0) -
                             floor(y / 100.0) + floor(y / 400.0) - 32045.0;
    return dayNumber + (moment.hour - 12.0) / 24.0 + moment.minute / 1440.0 + moment.second / 86400.0;
}

CalendarMoment fromJulianDate(double julian)
{
    // Whole milliseconds since noon of day 0: a time of day given in whole units comes
    // back as it was (7:00 as 7:00:00, not 6:59:59.99999, which a clock would show as
    // 6:59:59). A day's 86,400,000 milliseconds stay exact in a double for any date.
    const double milliseconds = round((julian + 0.5) * 86400000.0);
    const double days = floor(milliseconds / 86400000.0);
    const int64_t j = static_cast<int64_t>(days) + 32044;
    const int64_t g = j / 146097;
    const int64_t dg = j % 146097;
    const int64_t c = (dg / 36524 + 1) * 3 / 4;
    const int64_t dc = dg - c * 36524;
    const int64_t b = dc / 1461;
    const int64_t db = dc % 1461;
    const int64_t a = (db / 365 + 1) * 3 / 4;
    const int64_t da = db - a * 365;
    const int64_t l = (5 * da + 308) / 153;

    CalendarMoment moment;
    moment.year = static_cast<int32_t>(400 * g + 100 * c + 4 * b + a + l / 12 - 4800);
    moment.month = static_cast<int32_t>(l % 12 + 1);
    moment.day = static_cast<int32_t>(da - (153 * l + 306) / 5 + 123);
    const int64_t ofDay = static_cast<int64_t>(milliseconds - days * 86400000.0);
    moment.hour = static_cast<int32_t>(ofDay / 3600000);
    moment.minute = static_cast<int32_t>(ofDay / 60000 % 60);
    moment.second = double(ofDay % 60000) / 1000.0;
    return moment;
}

double julianDateNow()
{
    const time_t now = time(nullptr);
    struct tm utc {};
    gmtime_r(&now, &utc);
    return toJulianDate(
        {utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, static_cast<double>(utc.tm_sec)});
}

} // namespace HV
