#include "ConfigCommandLog.h"

#include "zio/Media.h"
#include "zio/Streams.h"
#include "zio/URIManager.h"
#include "zio/WriteAll.h"
#include "zshell/Application.h"
#include "zshell/Options.h"
#include "zutils/Collectors.h"
#include "zutils/EnumWalk.h"
#include "zutils/Log.h"
#include "zutils/LoggerText.h"
#include "zutils/String.h"

namespace ZShell {

namespace {

constexpr const char* kHelp = "Z logging configuration manipulator\n"
                              "If category modification options are present, but no categories are\n"
                              "supplied, the global options will be modified. Otherwise the \n"
                              "categories listed will be changed.\n"
                              "If no modification options are given, then the current status will\n"
                              "be printed, if no modifications and no categories are given, all\n"
                              "categories will be listed.\n"
                              "If export is given, it will happen before any changes are made.\n";

// The names of the categories stored in the configuration, in the store's order.
std::vector<std::string> storedCategories(ZUtils::Log* log)
{
    ZUtils::Ptr<ZUtils::StringCollector> stored;
    if (ZUtils::failed(log->getCategories(stored.put())))
        return {};
    return ZUtils::textsOf(stored.get());
}

} // namespace

ZUtils::Result ConfigCommandLog::declareOptions(Options* options)
{
    options->setSummary("Manipulates current logging configuration");
    options->setBanner(kHelp);
    CEnumOption type;
    CStringOption exportPath;
    CBoolOption purge;
    CEnumOption verbosity;
    CIntegerOption level;
    if (!type || !exportPath || !purge || !verbosity || !level)
        return ZUtils::kFailure;
    type->addValue("stdout", 0);
    type->addValue("system", 1);
    type->addValue("null", 2);
    type->setDefault(0);
    declareOption(options, type.get(), "t-type", "Set the logger type used");
    declareOption(options, exportPath.get(), "x-export",
                  "Exports a zcs file that sets logging back to the current state");
    purge->setDefault(true);
    declareOption(options, purge.get(), "-purge", "Purges all logging categories.");
    options->setGroup("modifications");
    verbosity->addValue("low", 0);
    verbosity->addValue("medium", 1);
    verbosity->addValue("high", 2);
    verbosity->setDefault(0);
    declareOption(options, verbosity.get(), "v-verbosity", "Modify the verbosity level");
    level->setDefault(0);
    declareOption(options, level.get(), "l-level", "Modify the maximum level to log");
    mType = std::move(type);
    mExport = std::move(exportPath);
    mPurge = std::move(purge);
    mVerbosity = std::move(verbosity);
    mLevel = std::move(level);
    return ZUtils::kSuccess;
}

const char* ConfigCommandLog::verbosityName(uint32_t verbosity)
{
    const char* name = nullptr;
    if (!mVerbosity || ZUtils::failed(mVerbosity->getValueName(verbosity, &name)))
        return nullptr;
    return name;
}

std::string ConfigCommandLog::verbosityText(uint32_t verbosity)
{
    const char* name = verbosityName(verbosity);
    return name ? std::string(name) : std::to_string(verbosity);
}

void ConfigCommandLog::exportSettings(ZUtils::Logger* output, ZUtils::Log* log, const char* path)
{
    ZUtils::writeText(output, "Exporting to %s\n", path);
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZIO::MediaObject> media;
    ZUtils::Ptr<ZIO::WriteStream> stream;
    if (!uris || ZUtils::failed(uris->resolve(path, media.put())) || !media || ZUtils::failed(media->create(false)) ||
        ZUtils::failed(media->openWrite(0, stream.put())) || !stream)
        return;
    ZUtils::String text;
    text.printf("#Logging export\n");
    text.printf("log --purge\n");
    text.printf("log --verbosity=%s --level=%u\n", verbosityText(log->getVerbosity()).c_str(), log->getLevel());
    for (const std::string& name : storedCategories(log)) {
        const uint32_t category = log->getCategory(name.c_str());
        text.printf("log %s --verbosity=%s --level=%u\n", name.c_str(),
                    verbosityText(log->getCategoryVerbosity(category)).c_str(), log->getCategoryLevel(category));
    }
    ZIO::writeAll(stream.get(), text.utf8(), text.size());
    stream = nullptr;
    media->flush();
}

void ConfigCommandLog::printStatus(ZUtils::Logger* output, ZUtils::Log* log, const std::vector<std::string>& categories)
{
    ZUtils::writeText(output, "verbosity=%s\nlevel=%u\n", verbosityText(log->getVerbosity()).c_str(), log->getLevel());
    for (const std::string& name : categories.empty() ? storedCategories(log) : categories) {
        const uint32_t category = log->getCategory(name.c_str());
        const uint32_t level = log->getCategoryLevel(category);
        if (const char* verbosity = verbosityName(log->getCategoryVerbosity(category)))
            ZUtils::writeText(output, "%s : level=%u, verbosity=%s\n", name.c_str(), level, verbosity);
    }
}

ZUtils::Result ConfigCommandLog::execute(Console* console, Options* options)
{
    ZUtils::Ptr<ZUtils::Logger> output;
    console->getOutput(output.put());
    ZUtils::Log* log = ZUtils::CLog::theLog();
    if (!log || !mType || !mExport || !mPurge || !mVerbosity || !mLevel)
        return ZUtils::kFailure;
    std::vector<std::string> categories;
    ZUtils::Ptr<StringListOption> arguments;
    if (ZUtils::succeeded(options->getInputs(arguments.put())) && arguments) {
        for (uint32_t i = 0; i < arguments->getCount(); ++i)
            categories.emplace_back(arguments->getEntry(i));
    }
    const bool modify = mVerbosity->isSet() || mLevel->isSet();
    bool status = true;
    if (mExport->isSet()) {
        status = false;
        exportSettings(output.get(), log, mExport->getValue());
    }
    if (mPurge->isSet() && mPurge->getValue()) {
        status = false;
        ZUtils::writeText(output.get(), "Purging all logging categories\n");
        for (const std::string& name : storedCategories(log))
            log->removeCategory(log->getCategory(name.c_str()));
    }
    if (mType->isSet()) {
        status = false;
        const char* typeName = nullptr;
        if (ZUtils::failed(mType->getValueName(mType->getValue(), &typeName)))
            typeName = "";
        ZUtils::writeText(output.get(), "logger %s\n", typeName);
    }
    if (modify) {
        if (!categories.empty()) {
            for (const std::string& name : categories) {
                const uint32_t category = log->getCategory(name.c_str());
                if (mVerbosity->isSet())
                    log->setCategoryVerbosity(category, mVerbosity->getValue());
                if (mLevel->isSet())
                    log->setCategoryLevel(category, static_cast<uint32_t>(mLevel->getValue()));
            }
        } else {
            if (mVerbosity->isSet())
                log->setVerbosity(mVerbosity->getValue());
            if (mLevel->isSet())
                log->setLevel(static_cast<uint32_t>(mLevel->getValue()));
        }
    } else if (status) {
        printStatus(output.get(), log, categories);
    }
    return ZUtils::kSuccess;
}

} // namespace ZShell
