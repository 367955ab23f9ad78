#include "ConfigCommandExport.h"

#include <string.h>

#include "zshell/Application.h"
#include "zshell/Options.h"
#include "zutils/Config.h"
#include "zutils/LoggerText.h"

namespace ZShell {

namespace {

constexpr const char* kHelp = "Z config settings exporter\n\n"
                              "Export all of the settings in the default Z configuration store\n"
                              "into the specified file.\n\n"
                              "If include paths are specified then just these will be exported,\n"
                              "otherwise all but the specified excluded paths will be excluded.";

bool listed(StringListOption* list, const char* name)
{
    for (uint32_t i = 0; i < list->getCount(); ++i) {
        if (strcmp(list->getEntry(i), name) == 0)
            return true;
    }
    return false;
}

} // namespace

ZUtils::Result ConfigCommandExport::declareOptions(Options* options)
{
    options->setSummary("Exports config settings");
    options->setBanner(kHelp);
    CStringOption file;
    CStringListOption exclude;
    CStringListOption include;
    if (!file || !exclude || !include)
        return ZUtils::kFailure;
    declareOption(options, file.get(), "f-file", "The file to export the settings into");
    declareOption(options, exclude.get(), "x-exclude", "Config paths to exclude");
    declareOption(options, include.get(), "i-include", "Config paths to include");
    mFile = std::move(file);
    mExclude = std::move(exclude);
    mInclude = std::move(include);
    return ZUtils::kSuccess;
}

ZUtils::Result ConfigCommandExport::execute(Console* console, Options*)
{
    if (!mFile || !mExclude || !mInclude || !mFile->isSet())
        return ZUtils::kFailure;
    const char* path = mFile->getValue();
    ZUtils::CFileConfig file;
    if (!file)
        return ZUtils::kFailure;
    // The file store is one per process and takes a file name only before it first
    // reads its file: once bound elsewhere, the settings would land in that file.
    if (ZUtils::failed(file->setPath(path))) {
        const char* bound = file->getPath();
        if (!bound || strcmp(bound, path) != 0) {
            ZUtils::Ptr<ZUtils::Logger> error;
            console->getError(error.put());
            ZUtils::writeText(error.get(), "Cannot export into '%s': the configuration file '%s' is in use\n", path,
                              bound ? bound : "");
            return ZUtils::kFailure;
        }
    }
    ZUtils::CDefaultConfig config;
    ZUtils::Ptr<ZUtils::Unknown> entries;
    ZUtils::Ptr<ZUtils::UnknownCollector> sections;
    ZUtils::Result result = config->getEntries(entries.put());
    if (ZUtils::failed(result))
        return result;
    if (!entries || ZUtils::failed(sections.query(entries.get())))
        return ZUtils::kFailure;
    ZUtils::Unknown* item = nullptr;
    while (sections->next(1, &item, nullptr) == ZUtils::kSuccess) {
        ZUtils::Ptr<ZUtils::ConfigEntry> entry;
        entry.query(item);
        item->release();
        if (!entry)
            continue;
        const char* name = entry->name();
        bool copy = true;
        if (mInclude->isSet())
            copy = listed(mInclude.get(), name);
        else if (mExclude->isSet() && mExclude->getCount() > 0)
            copy = !listed(mExclude.get(), name);
        if (copy)
            file->importEntry(entry.get(), "");
    }
    return ZUtils::kSuccess;
}

} // namespace ZShell
