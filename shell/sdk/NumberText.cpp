#include "NumberText.h"

#include <ctype.h>
#include <errno.h>
#include <math.h>
#include <stdlib.h>
#include <string.h>

#include "zutils/String.h"

namespace ZShell::NumberText {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Where the sign or the first digit stands: after the leading white space.
const char* skipSpace(const char* text)
{
    while (*text && isspace(static_cast<unsigned char>(*text)))
        ++text;
    return text;
}

// The sign and digits of a leading integer: `negative`, the first digit and the end
// of the digits. False when no digit follows the optional sign.
bool integerDigits(const char* text, bool& negative, const char*& first, const char*& end)
{
    const char* p = skipSpace(text);
    negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    first = p;
    while (isDigit(*p))
        ++p;
    end = p;
    return end > first;
}

// The magnitude of the digits, saturating just above `limit` so that any larger
// value compares greater than it.
uint64_t magnitude(const char* first, const char* end, uint64_t limit)
{
    uint64_t value = 0;
    for (const char* p = first; p < end; ++p) {
        value = value * 10 + static_cast<uint64_t>(*p - '0');
        if (value > limit)
            return limit + 1;
    }
    return value;
}

} // namespace

Scan leadingInt32(const char* text, int32_t& value)
{
    bool negative;
    const char *first, *end;
    if (!text || !integerDigits(text, negative, first, end))
        return Scan::None;
    const uint64_t limit = negative ? uint64_t(INT32_MAX) + 1 : uint64_t(INT32_MAX);
    uint64_t m = magnitude(first, end, limit);
    if (m > limit)
        return Scan::OutOfRange;
    value = negative ? static_cast<int32_t>(-static_cast<int64_t>(m)) : static_cast<int32_t>(m);
    return Scan::Number;
}

Scan leadingUInt32(const char* text, uint32_t& value)
{
    bool negative;
    const char *first, *end;
    if (!text || !integerDigits(text, negative, first, end))
        return Scan::None;
    uint64_t m = magnitude(first, end, UINT32_MAX);
    if (m > UINT32_MAX)
        return Scan::OutOfRange;
    uint32_t u = static_cast<uint32_t>(m);
    value = negative ? 0u - u : u;
    return Scan::Number;
}

bool leadingIntegerIsNonZero(const char* text)
{
    bool negative;
    const char *first, *end;
    if (!text || !integerDigits(text, negative, first, end))
        return false;
    for (const char* p = first; p < end; ++p)
        if (*p != '0')
            return true;
    return false;
}

Scan leadingFloat(const char* text, float& value)
{
    if (!text)
        return Scan::None;
    const char* start = skipSpace(text);
    const char* p = start;
    if (*p == '-' || *p == '+')
        ++p;
    uint32_t digits = 0;
    while (isDigit(*p)) {
        ++p;
        ++digits;
    }
    if (*p == '.') {
        ++p;
        while (isDigit(*p)) {
            ++p;
            ++digits;
        }
    }
    if (digits == 0)
        return Scan::None;
    if (*p == 'e' || *p == 'E') {
        const char* exponent = p + 1;
        if (*exponent == '-' || *exponent == '+')
            ++exponent;
        if (isDigit(*exponent)) {
            while (isDigit(*exponent))
                ++exponent;
            p = exponent;
        }
    }
    // The number alone, so that the library reads exactly the decimal form found.
    ZUtils::String number(start, static_cast<uint32_t>(p - start), ZUtils::String::UTF8);
    errno = 0;
    float read = strtof(number.utf8(), nullptr);
    if (errno == ERANGE && isinf(read))
        return Scan::OutOfRange;
    value = read;
    return Scan::Number;
}

} // namespace ZShell::NumberText
