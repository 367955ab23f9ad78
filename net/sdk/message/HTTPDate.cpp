/*
 * Turns seconds since 1970 into the fixed 29-character header date and reads three textual forms
 * back into seconds. Both directions share the English name tables, whose order matches the
 * numbering in tm, so a position in a table serves directly as tm_wday or tm_mon. Parsing splits
 * the text at white space, picks the form from the shape of the first field and lets timegm
 * combine the collected numbers. Nothing is kept between calls.
 */
#include "HTTPDate.h"

#include <string.h>
#include <time.h>

#include <cstdio>
#include <sstream>
#include <vector>

namespace ZNet {

namespace {

const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const kLongDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The comparison is exact, so "nov" is not found; -1 tells the caller to refuse the date.
int indexOf(const char* const* names, int count, const std::string& name)
{
    for (int i = 0; i < count; ++i)
        if (name == names[i])
            return i;
    return -1;
}

bool digits(const std::string& text, size_t count, int& value)
{
    // The exact length keeps "6" from passing as a two-digit field, and the widths used here, at
    // most 4, cannot overflow an int.
    if (text.size() != count)
        return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

bool parseTime(const std::string& text, tm& out)
{
    if (text.size() != 8 || text[2] != ':' || text[5] != ':')
        return false;
    return digits(text.substr(0, 2), 2, out.tm_hour) && digits(text.substr(3, 2), 2, out.tm_min) &&
           digits(text.substr(6, 2), 2, out.tm_sec);
}

} // namespace

std::string formatHTTPDate(int64_t date)
{
    time_t t = static_cast<time_t>(date);
    tm parts{};
    gmtime_r(&t, &parts);
    const int year = parts.tm_year + 1900;
    char text[40];
    if (year < 0 || year > 9999) {
        snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[parts.tm_wday], parts.tm_mday,
                 kMonths[parts.tm_mon], year, parts.tm_hour, parts.tm_min, parts.tm_sec);
        return text;
    }
    // Every server answer carries a date or two: the fixed form is written by hand, which
    // costs a fraction of the formatted print.
    auto put = [](char* at, int value, int width) {
        // Digits go in from the right and pad with zeros: 6 at width 2 stores '6', then '0',
        // giving "06".
        for (int i = width - 1; i >= 0; --i, value /= 10)
            at[i] = char('0' + value % 10);
    };
    // The 30 bytes are 29 characters and the terminator; the steps below overwrite the
    // placeholders at fixed offsets, the year at 12 to 15 for example.
    memcpy(text, "Www, DD Mmm YYYY hh:mm:ss GMT", 30);
    memcpy(text, kDays[parts.tm_wday], 3);
    put(text + 5, parts.tm_mday, 2);
    memcpy(text + 8, kMonths[parts.tm_mon], 3);
    put(text + 12, year, 4);
    put(text + 17, parts.tm_hour, 2);
    put(text + 20, parts.tm_min, 2);
    put(text + 23, parts.tm_sec, 2);
    return std::string(text, 29);
}

int64_t parseHTTPDate(const char* text)
{
    std::vector<std::string> fields;
    std::istringstream in(text ? text : "");
    for (std::string field; in >> field;)
        fields.push_back(field);
    if (fields.empty())
        return -1;
    tm parts{};
    int year = 0;
    const std::string& first = fields[0];
    // Four characters ending in a comma, as in "Sun,", announce the six-field form with a
    // four-digit year.
    if (first.size() == 4 && first.back() == ',') {
        if (fields.size() != 6 || indexOf(kDays, 7, first.substr(0, 3)) < 0 || !digits(fields[1], 2, parts.tm_mday) ||
            (parts.tm_mon = indexOf(kMonths, 12, fields[2])) < 0 || !digits(fields[3], 4, year) ||
            !parseTime(fields[4], parts) || fields[5] != "GMT")
            return -1;
    } else if (first.size() >= 7 && first.back() == ',') {
        // The long form has four fields, as in "Sunday, 06-Nov-94 08:49:37 GMT", with the date
        // checked by the positions of its dashes.
        if (fields.size() != 4 || indexOf(kLongDays, 7, first.substr(0, first.size() - 1)) < 0)
            return -1;
        const std::string& date = fields[1];
        if (date.size() != 9 || date[2] != '-' || date[6] != '-' || !digits(date.substr(0, 2), 2, parts.tm_mday) ||
            (parts.tm_mon = indexOf(kMonths, 12, date.substr(3, 3))) < 0 || !digits(date.substr(7, 2), 2, year) ||
            !parseTime(fields[2], parts) || fields[3] != "GMT")
            return -1;
        // Two-digit years turn over at 70: 94 becomes 1994 and 69 becomes 2069.
        year += year < 70 ? 2000 : 1900;
    } else if (first.size() == 3) {
        if (fields.size() != 5 || indexOf(kDays, 7, first) < 0 || (parts.tm_mon = indexOf(kMonths, 12, fields[1])) < 0)
            return -1;
        // asctime pads a one-digit day with a blank, which the split above swallows, so "6" is
        // taken as well as "06".
        if (!digits(fields[2], fields[2].size() == 1 ? 1 : 2, parts.tm_mday) || !parseTime(fields[3], parts) ||
            !digits(fields[4], 4, year))
            return -1;
    } else {
        return -1;
    }
    parts.tm_year = year - 1900;
    // timegm reads the fields as UTC; mktime would apply the local time zone.
    return static_cast<int64_t>(timegm(&parts));
}

} // namespace ZNet
