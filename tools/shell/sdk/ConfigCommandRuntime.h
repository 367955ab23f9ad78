// The configuration command "runtime": shows, and with -d or -r sets, the runtime
// choice of the engine (the integer "DebugRuntime" of the configuration entry
// "ZSDK"; non-zero loads the debug libraries named in component registries).
#pragma once

#include "zshell/Option.h"
#include "zshelltools/ConfigCommand.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZShell {

class ConfigCommandRuntime final : public ZUtils::Implement<ConfigCommand> {
public:
    const char* name() override { return "runtime"; }
    ZUtils::Result declareOptions(Options* options) override;
    ZUtils::Result execute(Console* console, Options* options) override;

private:
    ZUtils::Ptr<BoolOption> mDebug;
    ZUtils::Ptr<BoolOption> mRelease;
};

} // namespace ZShell
