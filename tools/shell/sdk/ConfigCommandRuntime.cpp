#include "ConfigCommandRuntime.h"

#include "zshell/Application.h"
#include "zshell/Options.h"
#include "zshell/Validator.h"
#include "zutils/Config.h"
#include "zutils/LoggerText.h"

namespace ZShell {

namespace {

constexpr const char* kSection = "ZSDK";
constexpr const char* kValue = "DebugRuntime";

ZUtils::Ptr<BoolOption> addFlag(Options* options, const char* names, const char* declaration)
{
    CBoolOption option;
    if (!option)
        return {};
    option->setDefault(true);
    declareOption(options, option.get(), names, declaration);
    return option;
}

} // namespace

ZUtils::Result ConfigCommandRuntime::declareOptions(Options* options)
{
    options->setSummary("Used to manage the ZSDK runtime currently active");
    mDebug = addFlag(options, "d-debug", "Set the runtime choice to debug");
    mRelease = addFlag(options, "r-release", "Set the runtime choice to release");
    CExclusiveOptions oneChoice;
    CCountValidator noArguments;
    ZUtils::Ptr<StringListOption> arguments;
    options->getInputs(arguments.put());
    if (!mDebug || !mRelease || !oneChoice || !noArguments || !arguments)
        return ZUtils::kFailure;
    oneChoice->addOption(mDebug.get());
    oneChoice->addOption(mRelease.get());
    options->addValidator(oneChoice.get());
    noArguments->addOption(arguments.get());
    noArguments->setCount(0, 0);
    options->addValidator(noArguments.get());
    return ZUtils::kSuccess;
}

ZUtils::Result ConfigCommandRuntime::execute(Console* console, Options*)
{
    ZUtils::Ptr<ZUtils::Logger> output;
    console->getOutput(output.put());
    bool chosen = false;
    uint32_t choice = 0;
    if (mDebug && mDebug->isSet()) {
        chosen = true;
        choice = mDebug->getValue() ? 1 : 0;
    }
    if (mRelease && mRelease->isSet()) {
        chosen = true;
        choice = mRelease->getValue() ? 0 : 1;
    }
    ZUtils::CDefaultConfig config;
    if (!config)
        return ZUtils::kFailure;
    ZUtils::Ptr<ZUtils::ConfigEntry> entry;
    ZUtils::Result result;
    if (chosen) {
        result = config->openEntry(kSection, true, entry.put());
        if (ZUtils::failed(result))
            return result;
        result = entry->setUInt(kValue, choice);
        if (ZUtils::failed(result))
            return result;
        entry = nullptr;
    }
    // Read back from the store, so that the line shows what the next program run uses:
    // with no choice stored that is the release runtime, which the line says as well.
    uint32_t stored = 0;
    if (ZUtils::failed(config->openEntry(kSection, false, entry.put())) || !entry) {
        ZUtils::writeText(output.get(), "Runtime is release (no choice stored)\n");
        return ZUtils::kSuccess;
    }
    result = entry->getUInt(kValue, &stored);
    if (ZUtils::failed(result)) {
        uint32_t size = 0;
        if (ZUtils::failed(entry->getString(kValue, nullptr, &size))) {
            ZUtils::writeText(output.get(), "Runtime is release (no choice stored)\n");
            return ZUtils::kSuccess;
        }
        ZUtils::Ptr<ZUtils::Logger> errors;
        console->getError(errors.put());
        ZUtils::writeText(errors.get(), "The runtime choice (%s in %s) is not a number\n", kValue, kSection);
        return result;
    }
    ZUtils::writeText(output.get(), "Runtime is %s\n", stored != 0 ? "debug" : "release");
    return ZUtils::kSuccess;
}

} // namespace ZShell
