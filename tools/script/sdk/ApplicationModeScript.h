// The application mode "script": the interactive script console on the application's
// console, until the user quits or the input ends.
#pragma once

#include "zshell/Application.h"
#include "zutils/Implement.h"

namespace ZScripting {

inline constexpr ZUtils::UUID kApplicationModeScriptClass =
    ZUtils::UUID::literal("{ABAB9F41-0CDC-11DB-8F00-000FEA25C2F5}");

class ApplicationModeScript final : public ZUtils::Implement<ZShell::ApplicationMode> {
public:
    const char* name() override { return "script"; }
    const char* description() override { return "The z scripting console mode."; }
    float priority() override { return -10000.0f; }
    // Inputs named on the command line are not the console's.
    ZUtils::Result handleInput(ZShell::Application*) override { return ZUtils::kFailure; }
    ZUtils::Result attach(ZShell::Application* application) override;
    ZUtils::Result run(ZShell::Application* application) override;
    // The loop notices the console quitting by itself.
    ZUtils::Result quit() override { return ZUtils::kSuccess; }
};

} // namespace ZScripting
