// Conversions between calendar moments (proleptic Gregorian, UTC) and Julian dates.
#pragma once

#include <stdint.h>

namespace HV {

struct CalendarMoment {
    int32_t year = 0;
    int32_t month = 0;
    int32_t day = 0;
    int32_t hour = 0;
    int32_t minute = 0;
    double second = 0.0;
};

double toJulianDate(const CalendarMoment& moment);
CalendarMoment fromJulianDate(double julian);

// The current UTC time in whole seconds, as a Julian date.
double julianDateNow();

} // namespace HV
