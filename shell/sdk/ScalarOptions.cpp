/*
 * Turns the text of boolean, integer and float options into typed values, the two number types
 * through takeLeadingNumber() with a scanner for their type.
 */
#include "ScalarOptions.h"

#include <string.h>

#include "NumberText.h"

namespace ZShell {

namespace {

// The word list must end with a null pointer, and the comparison is case-sensitive.
bool isOneOf(const char* value, const char* const* words)
{
    for (; *words; ++words)
        if (strcmp(value, *words) == 0)
            return true;
    return false;
}

} // namespace

void reportOutOfRange(Options* options, const char* optionName, const char* value)
{
    OptionBaseImpl::report(options, "Option '%s' value '%s' is out of range", optionName, value);
}

void BoolOptionImpl::convert(Options*, const char* value)
{
    static const char* const kTrue[] = {"true", "yes", "y", "t", "on", nullptr};
    static const char* const kFalse[] = {"false", "no", "n", "f", "off", nullptr};
    // A bare switch arrives with an empty value, which means on. Text that is none of the words is
    // read as a number, so "2" is on and "0" is off.
    if (!*value || isOneOf(value, kTrue))
        mValue = true;
    else if (isOneOf(value, kFalse))
        mValue = false;
    else
        mValue = NumberText::leadingIntegerIsNonZero(value);
}

void IntegerOptionImpl::convert(Options* options, const char* value)
{
    takeLeadingNumber(options, mState.name.utf8(), value, NumberText::leadingInt32, mValue);
}

void FloatOptionImpl::convert(Options* options, const char* value)
{
    takeLeadingNumber(options, mState.name.utf8(), value, NumberText::leadingFloat, mValue);
}

} // namespace ZShell
