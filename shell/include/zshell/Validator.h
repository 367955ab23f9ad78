// Checks over groups of options, run by the option set at the end of a strict
// application of the arguments (Options::applyArguments):
//
//     ZShell::CExclusiveOptions oneOf;
//     oneOf->addOption(fast.get());
//     oneOf->addOption(slow.get());
//     oneOf->setDescription("Give at most one of --fast and --slow");
//     options->addValidator(oneOf.get());
//
// A failed check records one message on the option set (Options::setError); the set
// runs its validators in the order added while no error is recorded. The two list
// checks (count, multiple of two) only look at string-list options that were given.
#pragma once

#include <stdint.h>

#include "zutils/Ptr.h"
#include "zutils/Unknown.h"

namespace ZShell {

class Option;
class Options;

class Validator : public ZUtils::Unknown {
public:
    Z_INTERFACE(Validator, ZUtils::Unknown, "{7B0EB093-2056-11DA-8B96-00508DE9C8BC}");

    // The line listed after the options in the full usage text (none when empty).
    virtual void setDescription(const char* text) = 0;
    virtual const char* getDescription() = 0;
    // Appends an option to the group (a reference is kept).
    virtual void addOption(Option* option) = 0;
    virtual uint32_t getOptionCount() = 0;
    // The option at an index below the count, with a reference; 0 (kNoInterface and
    // null past the group).
    virtual ZUtils::Result getOption(uint32_t index, Option** out) = 0;
    // Checks the group; a failure is recorded on `options`.
    virtual void validate(Options* options) = 0;
};

// Bounds the number of entries of the group's string-list options.
class CountValidator : public Validator {
public:
    Z_INTERFACE(CountValidator, Validator, "{A692829E-0C1C-11DB-8F00-000FEA25C2F5}");

    // A maximum below 0 means no maximum; 0.
    virtual ZUtils::Result setCount(int32_t minimum, int32_t maximum) = 0;
    virtual ZUtils::Result getCount(int32_t* minimum, int32_t* maximum) = 0;
};

// Each given list must hold an even number of entries (lists of pairs).
class CMultipleOfTwoValidator : public ZUtils::Ptr<Validator> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{764CC8C7-A6F9-11DF-892C-00FF02678DFB}");
    CMultipleOfTwoValidator() : Ptr(kCLSID) {}
};

// Each given list must hold between the minimum and the maximum number of entries.
class CCountValidator : public ZUtils::Ptr<CountValidator> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{A692829F-0C1C-11DB-8F00-000FEA25C2F5}");
    CCountValidator() : Ptr(kCLSID) {}
};

// At most one option of the group may be given.
class CExclusiveOptions : public ZUtils::Ptr<Validator> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{7B0EB09B-2056-11DA-8B96-00508DE9C8BC}");
    CExclusiveOptions() : Ptr(kCLSID) {}
};

// At least one option of the group must be given.
class CAtLeastOneOfOptions : public ZUtils::Ptr<Validator> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{7B0EB09C-2056-11DA-8B96-00508DE9C8BC}");
    CAtLeastOneOfOptions() : Ptr(kCLSID) {}
};

} // namespace ZShell
