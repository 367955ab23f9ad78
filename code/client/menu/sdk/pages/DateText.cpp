/*
 * Builds the menu's date line from a day with its suffix, a month's name and a zero-padded time,
 * with dateText calling the other two functions for their parts.
 */
#include "DateText.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace HV {

std::string ordinalDay(int32_t day)
{
    const char* suffix = "th";
    // 11, 12 and 13 end in 1, 2 and 3 but take "th", so 10 to 20 skip the switch; 21 enters it and
    // 21 % 10 = 1 gives "21st".
    if (day < 10 || day > 20) {
        switch (day % 10) {
        case 1:
            suffix = "st";
            break;
        case 2:
            suffix = "nd";
            break;
        case 3:
            suffix = "rd";
            break;
        default:
            break;
        }
    }
    return std::to_string(day) + suffix;
}

const char* monthName(int32_t month)
{
    static constexpr std::array<const char*, 12> kMonths = {"January",   "February", "March",    "April",
                                                            "May",       "June",     "July",     "August",
                                                            "September", "October",  "November", "December"};
    // The range is checked before indexing: 12 reads entry 11, while 0 or 13 would read outside
    // the table.
    return month >= 1 && month <= 12 ? kMonths[size_t(month - 1)] : "Invalid month";
}

std::string dateText(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, double second)
{
    // The whole seconds passed, as a clock shows them: rounded, 59.6 would read 60.
    const int whole = std::clamp(int(second), 0, 59);
    char text[128];
    std::snprintf(text, sizeof(text), "%s %s %d %02d:%02d:%02d (UTC)", ordinalDay(day).c_str(), monthName(month),
                  int(year), int(hour), int(minute), whole);
    return text;
}

} // namespace HV
