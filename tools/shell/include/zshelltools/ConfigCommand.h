// The commands of the configuration console (the mode "config" of library
// "zshelltools"). Every installed class that announces ConfigCommand is a command:
// the console creates one of each at the start of every run and finds a command by
// the first word of a line.
//
//     class GreetCommand : public ZUtils::Implement<ZShell::ConfigCommand> {
//         const char* name() override { return "greet"; }
//         ZUtils::Result declareOptions(ZShell::Options* options) override;  // its options
//         ZUtils::Result execute(ZShell::Console* console, ZShell::Options* options) override;
//     };
#pragma once

#include "zutils/Unknown.h"

namespace ZShell {

class Console;
class Options;

class ConfigCommand : public ZUtils::Unknown {
public:
    Z_INTERFACE(ConfigCommand, ZUtils::Unknown, "{B58E3DB0-41E0-11DC-9900-0019D1030FFD}");

    // The command word, matched exactly (case matters) against a line's first word.
    virtual const char* name() = 0;
    // Describes the command on a fresh option set (already named after the command,
    // with the "help" option and the command's group): its summary, its usage
    // heading and its options. The command keeps the options it made so that
    // execute can read them.
    virtual ZUtils::Result declareOptions(Options* options) = 0;
    // Does the work once the line's words were accepted by the option set; writes
    // its text to the console's loggers.
    virtual ZUtils::Result execute(Console* console, Options* options) = 0;
};

} // namespace ZShell
