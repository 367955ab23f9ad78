// The configuration command "log": shows and changes the settings of the process
// log (the global level and verbosity, those of single categories, the categories
// stored in the configuration), and writes a configuration script that restores
// the current settings.
#pragma once

#include <string>
#include <vector>

#include "zshell/Option.h"
#include "zshelltools/ConfigCommand.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZUtils {
class Log;
class Logger;
} // namespace ZUtils

namespace ZShell {

class ConfigCommandLog final : public ZUtils::Implement<ConfigCommand> {
public:
    const char* name() override { return "log"; }
    ZUtils::Result declareOptions(Options* options) override;
    ZUtils::Result execute(Console* console, Options* options) override;

private:
    // The name of a verbosity number; null when it has none.
    const char* verbosityName(uint32_t verbosity);
    // Its name, else the number itself.
    std::string verbosityText(uint32_t verbosity);
    void exportSettings(ZUtils::Logger* output, ZUtils::Log* log, const char* path);
    void printStatus(ZUtils::Logger* output, ZUtils::Log* log, const std::vector<std::string>& categories);

    ZUtils::Ptr<EnumOption> mType;
    ZUtils::Ptr<StringOption> mExport;
    ZUtils::Ptr<BoolOption> mPurge;
    ZUtils::Ptr<EnumOption> mVerbosity;
    ZUtils::Ptr<IntegerOption> mLevel;
};

} // namespace ZShell
