/*
 * Checks a group of options against a rule and reports a breach as text through
 * Options::setError(). A strict applyArguments() call runs validate() after the values are set,
 * and only while there is no error. The two checks on the number of values look only at
 * string-list options that are given, so an absent option passes them.
 */
#include "Validators.h"

#include "zshell/Options.h"

namespace ZShell {

namespace {

// The string-list option behind a group entry that is given, else null (a missing
// entry, an option not given, an option of another type).
ZUtils::Ptr<StringListOption> givenList(Option* option)
{
    ZUtils::Ptr<StringListOption> list;
    if (option && option->isSet())
        list.query(option);
    return list;
}

// "<lead>'a' 'b' <tail>" over the display names of every option of the group.
ZUtils::String groupMessage(const char* lead, const ZUtils::Vector<ZUtils::Ptr<Option>>& group, const char* tail)
{
    ZUtils::String message(lead);
    for (const ZUtils::Ptr<Option>& option : group)
        message.printf("'%s' ", option ? option->getName() : "");
    message += tail;
    return message;
}

} // namespace

void ExclusiveOptionsImpl::validate(Options* options)
{
    uint32_t given = 0;
    for (const ZUtils::Ptr<Option>& option : mOptions)
        if (option && option->isSet())
            ++given;
    // None given is accepted here. The message names the whole group: with a and c given out of a,
    // b and c, it reads "Only one of 'a' 'b' 'c' allowed".
    if (given >= 2)
        options->setError(groupMessage("Only one of ", mOptions, "allowed").utf8());
}

void AtLeastOneOfOptionsImpl::validate(Options* options)
{
    // One given option is enough. A group without any, including an empty group, reports the
    // error.
    for (const ZUtils::Ptr<Option>& option : mOptions)
        if (option && option->isSet())
            return;
    options->setError(groupMessage("At least one of ", mOptions, "required").utf8());
}

// Both bounds are inclusive, and a negative maximum means there is no upper limit.
ZUtils::Result CountValidatorImpl::setCount(int32_t minimum, int32_t maximum)
{
    mMinimum = minimum;
    mMaximum = maximum;
    return ZUtils::kSuccess;
}

ZUtils::Result CountValidatorImpl::getCount(int32_t* minimum, int32_t* maximum)
{
    *minimum = mMinimum;
    *maximum = mMaximum;
    return ZUtils::kSuccess;
}

void CountValidatorImpl::validate(Options* options)
{
    for (const ZUtils::Ptr<Option>& option : mOptions) {
        ZUtils::Ptr<StringListOption> list = givenList(option.get());
        if (!list)
            continue;
        // Counts compare as signed numbers.
        int32_t count = static_cast<int32_t>(list->getCount());
        if (count >= mMinimum && (mMaximum < 0 || count <= mMaximum))
            continue;
        ZUtils::String message;
        // Limits of 1 and 3 with five entries give "must have 1 to 3 values, got 5"; a minimum of
        // 2 without a maximum gives "must have 2 or more values, got 1"; equal limits show a
        // single number.
        message.printf("'%s' must have %d ", option->getName(), mMinimum);
        if (mMaximum < 0)
            message += "or more ";
        else if (mMaximum != mMinimum)
            message.printf("to %d ", mMaximum);
        message.printf("values, got %d", count);
        options->setError(message.utf8());
        // One report is enough, as setError() would ignore a second one.
        return;
    }
}

void MultipleOfTwoValidatorImpl::validate(Options* options)
{
    for (const ZUtils::Ptr<Option>& option : mOptions) {
        ZUtils::Ptr<StringListOption> list = givenList(option.get());
        // Zero is even, so a list that is given but has no entries passes.
        if (!list || list->getCount() % 2 == 0)
            continue;
        ZUtils::String message;
        message.printf("'%s' has %d values, but the number of values must be a multiple of two", option->getName(),
                       static_cast<int32_t>(list->getCount()));
        options->setError(message.utf8());
        return;
    }
}

} // namespace ZShell
