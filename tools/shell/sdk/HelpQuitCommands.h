// The configuration commands "help" (the table of commands, or the usage of named
// ones) and "quit" (ends the console).
#pragma once

#include "zshelltools/ConfigCommand.h"
#include "zutils/Implement.h"

namespace ZShell {

class ConfigCommandHelp final : public ZUtils::Implement<ConfigCommand> {
public:
    const char* name() override { return "help"; }
    ZUtils::Result declareOptions(Options* options) override;
    ZUtils::Result execute(Console* console, Options* options) override;
};

class ConfigCommandQuit final : public ZUtils::Implement<ConfigCommand> {
public:
    const char* name() override { return "quit"; }
    ZUtils::Result declareOptions(Options* options) override;
    ZUtils::Result execute(Console* console, Options* options) override;
};

} // namespace ZShell
