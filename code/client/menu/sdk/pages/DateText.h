// The calendar texts of the menu: a day with its ordinal suffix, a month's name and a
// whole date as the date labels show it.
#pragma once

#include <stdint.h>

#include <string>

namespace HV {

// The day of the month with its English ordinal suffix: 1st, 2nd, 3rd, 4th ... 11th.
std::string ordinalDay(int32_t day);
// The English name of the month 1 to 12; "Invalid month" for another number.
const char* monthName(int32_t month);
// "18th December 2026 09:05:07 (UTC)".
std::string dateText(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, double second);

} // namespace HV
