// The command-line option set of a program or tool mode.
//
//     ZShell::COptions options;
//     options->addOption(verbose.get());              // typed options, Option.h
//     options->parseArguments(argc, argv);            // collects (name, value) pairs
//     if (ZUtils::failed(options->applyArguments(true)))
//         options->printUsage(errorOutput, false);    // "Error processing arguments: ..."
//
// Command-line syntax: "--name=value" (a long name, which may be shortened to any
// unambiguous prefix), "-cvalue" or "-c=value" (a short name with its value
// attached), "/h", "/?" or "/help" (help), "@uri" (an option file whose blank-separated
// words are arguments in turn); every other word is an input, kept in the input list.
// A value is never taken from the following argument.
//
// Parsing only collects; applyArguments resets every option and applies all pairs
// again, so a set can be applied leniently (unknown names skipped) to learn which
// further options to declare, and then strictly (unknown names and the validators'
// checks fail). The set keeps the first error recorded since it was last cleared.
#pragma once

#include <stdint.h>

#include "zutils/Collectors.h"
#include "zutils/Logger.h"
#include "zutils/Ptr.h"
#include "zutils/Unknown.h"

namespace ZShell {

class Option;
class StringListOption;
class Validator;

class Options : public ZUtils::Unknown {
public:
    Z_INTERFACE(Options, ZUtils::Unknown, "{7B0EB090-2056-11DA-8B96-00508DE9C8BC}");

    // Takes the invoked name from argv[0] and collects every further argument.
    virtual void parseArguments(int argc, const char* const* argv) = 0;
    // Appends a validator (a reference is kept).
    virtual void addValidator(Validator* validator) = 0;
    // Registers the option under its names and lists it in display-name order; a name
    // taken already is logged as a clash and skipped.
    virtual void addOption(Option* option) = 0;
    // The recorded error, "" when none.
    virtual const char* getError() = 0;
    // Records the text unless an error is recorded already ("Unknown error" for a
    // null or empty text).
    virtual void setError(const char* text) = 0;
    // Applies the collected pairs over reset options; strict also refuses unknown and
    // disabled options and runs the validators. kFailure when an error is recorded.
    virtual ZUtils::Result applyArguments(bool strict) = 0;
    // By exact name, else by unambiguous prefix of a long name; kFailure when none.
    virtual ZUtils::Result findOption(const char* name, Option** out) = 0;
    // The group given to options added without one.
    virtual void setGroup(const char* name) = 0;
    virtual const char* getGroup() = 0;
    // The one-line summary of the short usage.
    virtual void setSummary(const char* text) = 0;
    virtual const char* getSummary() = 0;
    virtual void setProgramName(const char* name) = 0;
    virtual const char* getProgramName() = 0;
    // Printed first (banner) and last (footer) in the full usage.
    virtual void setBanner(const char* text) = 0;
    virtual void setFooter(const char* text) = 0;
    // The short usage (summary, error, hint) or the full one (banner, synopsis, every
    // option by group, validators, footer).
    virtual void printUsage(ZUtils::Logger* out, bool full) = 0;
    // The list of inputs, with a reference; 0.
    virtual ZUtils::Result getInputs(StringListOption** out) = 0;
    virtual bool hasError() = 0;
    // Clears the error, the help request, the inputs and the collected pairs.
    virtual void reset() = 0;
    // A new collector of every declared option in list order; 0.
    virtual ZUtils::Result getOptions(ZUtils::UnknownCollector** out) = 0;
    virtual const char* getBanner() = 0;
    virtual const char* getFooter() = 0;
};

// A handle that creates a new, empty option set.
class COptions : public ZUtils::Ptr<Options> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{7B0EB08D-2056-11DA-8B96-00508DE9C8BC}");
    COptions() : Ptr(kCLSID) {}
};

} // namespace ZShell
