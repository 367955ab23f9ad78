// Helpers shared by the shell's tests: a log output that records what is written to
// it, and shorthands for driving an option set.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "zshell/Option.h"
#include "zshell/Options.h"
#include "zutils/Implement.h"
#include "zutils/Logger.h"
#include "zutils/Ptr.h"

namespace ShellTest {

// A log output that keeps every text written to it.
class RecordingLogger final : public ZUtils::Implement<ZUtils::Logger> {
public:
    ZUtils::Result write(const char* text) override
    {
        written += text;
        return ZUtils::kSuccess;
    }
    ZUtils::Result logMessage(ZUtils::Log*, uint32_t, uint32_t, const char*) override
    {
        return ZUtils::kNotImplemented;
    }

    std::string written;
};

// A new recording logger (the caller owns the one reference).
ZUtils::Ptr<RecordingLogger> makeLogger();

// Hands the words to the option set as a command line (the program word first).
void parse(ZShell::Options* options, std::initializer_list<const char*> words);

// A new option of the class, named and described, added to the set.
template <class Handle>
Handle declare(ZShell::Options* options, const char* names, const char* description = "An option")
{
    Handle option;
    if (option) {
        option->setNames(names);
        option->setDescription(description);
        if (options)
            options->addOption(option.get());
    }
    return option;
}

// The entries of a string list.
std::vector<std::string> entriesOf(ZShell::StringListOption* list);

// The folder of the shell's test fixtures (tests/data), with a trailing "/".
std::string dataFolder();

} // namespace ShellTest
