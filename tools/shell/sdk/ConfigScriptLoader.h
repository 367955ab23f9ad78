// "ZShell::ConfigScriptLoader": a configuration script (".zcs") named on the command
// line. Its apply queues the script and makes "config" the application's mode, whose
// run executes the queued scripts in the order of apply.
#pragma once

#include "zshell/QueuedScriptLoader.h"
#include "zshelltools/ShellTools.h"

namespace ZShell {

class ConfigScriptLoader final : public QueuedScriptLoader<ConfigScriptLoader> {
public:
    ConfigScriptLoader() : QueuedScriptLoader(kApplicationModeConfigClass) {}
};

} // namespace ZShell
