/*
 * Implements the commands that list or explain the others and that end the console. The help side
 * creates its own set of commands, lets each declare itself on a fresh option set and prints the
 * summary or usage kept there, so no command is executed for it. Quitting only passes the request
 * on to the console.
 */
#include "HelpQuitCommands.h"

#include <string.h>

#include "ApplicationModeConfig.h"
#include "zshell/Application.h"
#include "zshell/Option.h"
#include "zshell/Options.h"
#include "zutils/LoggerText.h"

namespace ZShell {

namespace {

// A fresh option set on which the command has declared itself.
ZUtils::Ptr<Options> describe(ConfigCommand* command)
{
    COptions options;
    if (!options)
        return {};
    // The mode prepares the set for this command first; the command then adds its own summary and
    // options to it.
    ApplicationModeConfig::prepareOptions(options.get(), command);
    command->declareOptions(options.get());
    return options;
}

} // namespace

ZUtils::Result ConfigCommandHelp::declareOptions(Options* options)
{
    options->setSummary("Prints the full list of commands");
    return ZUtils::kSuccess;
}

ZUtils::Result ConfigCommandHelp::execute(Console* console, Options* options)
{
    ZUtils::Ptr<ZUtils::Logger> output;
    console->getOutput(output.put());
    const std::vector<ZUtils::Ptr<ConfigCommand>> commands = ApplicationModeConfig::createCommands();
    ZUtils::Ptr<StringListOption> names;
    options->getInputs(names.put());
    // No input list counts as no names, which leads to the table below.
    const uint32_t count = names ? names->getCount() : 0;
    if (count > 0) {
        for (uint32_t i = 0; i < count; ++i) {
            const char* wanted = names->getEntry(i);
            ConfigCommand* found = nullptr;
            for (const ZUtils::Ptr<ConfigCommand>& command : commands) {
                // The comparison is exact, so "Log" does not find "log".
                if (strcmp(command->name(), wanted) == 0) {
                    found = command.get();
                    break;
                }
            }
            // An unknown name does not end the loop or fail the command: "help log nosuch" prints
            // the usage of log, then this message, and returns success.
            if (!found) {
                ZUtils::writeText(output.get(), "Could not find command '%s'\n", wanted);
                ZUtils::writeText(output.get(), "Try 'help' to get a full list of commands.\n");
                continue;
            }
            ZUtils::Ptr<Options> usage = describe(found);
            if (usage && output)
                usage->printUsage(output.get(), true);
        }
        return ZUtils::kSuccess;
    }
    // The name is padded to 20 columns and followed by one space, so descriptions start in column
    // 22; "log" is followed by 18 spaces.
    ZUtils::writeText(output.get(), "%-20s %-10s\n", "Command", "Description");
    ZUtils::writeText(output.get(), "%-20s %-10s\n", "-------", "-----------");
    for (const ZUtils::Ptr<ConfigCommand>& command : commands) {
        ZUtils::Ptr<Options> usage = describe(command.get());
        // A command whose option set could not be made still gets its row, with an empty
        // description.
        ZUtils::writeText(output.get(), "%-20s %-10s\n", command->name(), usage ? usage->getSummary() : "");
    }
    ZUtils::writeText(output.get(), "\n");
    ZUtils::writeText(output.get(), "Try 'help <cmd>' for help on a specific command.\n");
    return ZUtils::kSuccess;
}

ZUtils::Result ConfigCommandQuit::declareOptions(Options* options)
{
    options->setSummary("Quits the config application");
    return ZUtils::kSuccess;
}

ZUtils::Result ConfigCommandQuit::execute(Console* console, Options*)
{
    console->quit();
    return ZUtils::kSuccess;
}

} // namespace ZShell
