// Helpers shared by the shell's tests: a log output that records what is written to
// it, and shorthands for driving an option set.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "zshell/Option.h"
#include "zshell/Options.h"
#include "ztest/TextLogger.h"
#include "zutils/Ptr.h"

namespace ShellTest {

// A new logger that keeps what is written to it (the caller owns the one reference).
ZUtils::Ptr<ZTest::TextLogger> makeLogger();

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
