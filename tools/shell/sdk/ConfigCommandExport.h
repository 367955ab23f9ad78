// The configuration command "export": copies top-level sections of the default
// configuration store (all, all but the excluded, or only the included ones) into a
// configuration file in the format of the file store.
#pragma once

#include "zshell/Option.h"
#include "zshelltools/ConfigCommand.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZShell {

class ConfigCommandExport final : public ZUtils::Implement<ConfigCommand> {
public:
    const char* name() override { return "export"; }
    ZUtils::Result declareOptions(Options* options) override;
    ZUtils::Result execute(Console* console, Options* options) override;

private:
    ZUtils::Ptr<StringOption> mFile;
    ZUtils::Ptr<StringListOption> mExclude;
    ZUtils::Ptr<StringListOption> mInclude;
};

} // namespace ZShell
