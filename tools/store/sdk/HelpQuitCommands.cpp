#include "HelpQuitCommands.h"

#include <string.h>

#include <algorithm>
#include <vector>

#include "InstalledClasses.h"
#include "zshell/Options.h"
#include "zutils/Logger.h"
#include "zutils/String.h"

namespace ZStore {

namespace {

using ListedCommand = InstalledCommand;

// One new instance of every installed command class, sorted by command word.
std::vector<ListedCommand> listCommands()
{
    std::vector<ListedCommand> list;
    for (ListedCommand& entry : newInstalledCommands()) {
        auto at = std::upper_bound(list.begin(), list.end(), entry, [](const ListedCommand& a, const ListedCommand& b) {
            return strcmp(a.command->name(), b.command->name()) < 0;
        });
        list.insert(at, std::move(entry));
    }
    return list;
}

// The abbreviation, or "" when the command has none of its own.
const char* abbreviationOf(EditCommand* command)
{
    return strcmp(command->shortName(), command->name()) == 0 ? "" : command->shortName();
}

} // namespace

HelpCommand::HelpCommand()
{
    init("help", "?", "Provide help on other commands.", "=command:The commands to provide help on",
         "Provide help on other commands, or list all the commands if no\nspecific help requested.");
    mLibrary = addBoolOption("l-library", "Show the library the command comes from", false);
}

ZUtils::Result HelpCommand::run(EditContext* context)
{
    std::vector<ListedCommand> commands = listCommands();
    ZUtils::Ptr<ZUtils::Logger> output;
    if (ZUtils::failed(context->getOutput(output.put())) || !output)
        return ZUtils::kSuccess;
    bool showLibrary = mLibrary && mLibrary->getValue();
    ZUtils::Ptr<ZShell::StringListOption> words = arguments();
    uint32_t wordCount = words ? words->getCount() : 0;
    ZUtils::String text;
    if (wordCount > 0) {
        for (uint32_t i = 0; i < wordCount; ++i) {
            const char* word = words->getEntry(i);
            text = ZUtils::String();
            auto found = std::find_if(commands.begin(), commands.end(), [word](const ListedCommand& entry) {
                EditCommand* command = entry.command.get();
                return strcmp(command->name(), word) == 0 ||
                       (strcmp(command->shortName(), command->name()) != 0 && strcmp(command->shortName(), word) == 0);
            });
            if (found == commands.end()) {
                text.printf("Unknown command '%s'\n", word);
            } else {
                EditCommand* command = found->command.get();
                text.printf("Command: %s\n", command->name());
                text.printf("Abbrev:  %s\n", abbreviationOf(command));
                if (showLibrary)
                    text.printf("Library: %s\n", found->factory->libraryName());
                text += "\n";
                const char* usage = command->usage();
                if (usage && *usage)
                    text.printf("%s\n\n", usage);
            }
            output->write(text.utf8());
        }
        return ZUtils::kSuccess;
    }
    auto row = [&](const char* name, const char* abbreviation, const char* library, const char* description) {
        if (showLibrary)
            text.printf("%-20s %-10s %-14s %-10s\n", name, abbreviation, library, description);
        else
            text.printf("%-20s %-10s %.0s %-10s", name, abbreviation, library, description);
    };
    row("Command", "Abbrev", "Library", "Description\n");
    row("-------", "------", "-------", "-----------\n");
    for (const ListedCommand& entry : commands) {
        row(entry.command->name(), abbreviationOf(entry.command.get()), entry.factory->libraryName(),
            entry.command->description());
        text += "\n";
    }
    text += "\nTry 'help <cmd>' for help on a specific command.\n";
    output->write(text.utf8());
    return ZUtils::kSuccess;
}

QuitCommand::QuitCommand()
{
    init("quit", "q", "Exit edit mode.", nullptr, "Exit edit mode.");
    limitArguments(0, 0);
}

ZUtils::Result QuitCommand::run(EditContext* context)
{
    context->quit();
    return ZUtils::kSuccess;
}

} // namespace ZStore
