// The console commands "help" (the command table, or the usage of named commands) and
// "quit" (ends the console).
#pragma once

#include "zeditcommand/EditCommandBase.h"
#include "zshell/Option.h"
#include "zutils/Ptr.h"

namespace ZStore {

class HelpCommand final : public EditCommandBase {
public:
    HelpCommand();
    // Always 0, also for words that name no command.
    ZUtils::Result run(EditContext* context) override;

private:
    ZUtils::Ptr<ZShell::BoolOption> mLibrary;
};

class QuitCommand final : public EditCommandBase {
public:
    QuitCommand();
    // Asks the context to quit; 0 whatever it answers.
    ZUtils::Result run(EditContext* context) override;
};

} // namespace ZStore
