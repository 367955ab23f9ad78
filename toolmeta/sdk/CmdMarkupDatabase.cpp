#include "CmdMarkupDatabase.h"

#include <string.h>

#include <string>

#include "DatabaseArgument.h"
#include "zstore/Database.h"
#include "zstore/StoreOptions.h"
#include "zutils/LoggerText.h"

namespace ZToolMeta {

void CmdMarkupDatabase::progress(int32_t percent)
{
    if (percent == mLastProgress) {
        ZUtils::writeText(mOutput.get(), ".");
        return;
    }
    mLastProgress = percent;
    ZUtils::writeText(mOutput.get(), "\n    markup progress %d %% ", percent);
}

ZUtils::Result CmdMarkupDatabase::execute(uint32_t count, const char* const* words, ZStore::EditContext* context)
{
    const char* command = words[0];
    bool verbose = context->isVerbose();
    bool force = false;
    const char* argument = nullptr;
    for (uint32_t i = 1; i < count; ++i) {
        if (strcmp(words[i], "--force") == 0)
            force = true;
        else
            argument = words[i];
    }
    ZUtils::Ptr<ZUtils::Logger> output;
    ZUtils::Ptr<ZUtils::Logger> error;
    context->getOutput(output.put());
    context->getError(error.put());

    ZUtils::Ptr<ZStore::Database> database;
    std::string databaseName;
    if (argument) {
        database = findDatabaseArgument(argument);
        if (!database) {
            ZUtils::writeText(error.get(), "%s: cannot locate database '%s'\n", command, argument);
            return ZUtils::kFailure;
        }
        databaseName = argument;
    } else {
        ZStore::CApplicationOptions options;
        if (!options || ZUtils::failed(options->getOutputDatabase(database.put())) || !database) {
            ZUtils::writeText(error.get(), "usage: markupdatabase <dbName or dbId>\n");
            return ZUtils::kFailure;
        }
        databaseName = displayName(database.get());
    }
    if (database->getMode() != ZStore::ReadWrite) {
        ZUtils::writeText(error.get(), "%s: database '%s' is open read-only", command,
                          databaseUri(database.get()).c_str());
        return ZUtils::kFailure;
    }
    if (verbose)
        ZUtils::writeText(output.get(), "%s: marking up database '%s'...\n", command, databaseName.c_str());
    mOutput = output;

    CDatabaseMeta meta;
    if (!meta) {
        ZUtils::writeText(error.get(), "%s: couldn't create DatabaseMeta object\n", command);
        return ZUtils::kFailure;
    }
    meta->setDatabase(database.get());
    meta->setMetaDatabase(database.get());
    if (meta->hasMeta()) {
        if (meta->isUpToDate() && !force) {
            if (verbose)
                ZUtils::writeText(output.get(), "%s: metadata is up to date in this database.\n", command);
            return ZUtils::kSuccess;
        }
        if (verbose) {
            ZUtils::writeText(output.get(), "%s: database has existing metadata - removing it...\n", command);
            meta->addListener(this);
        }
        meta->removeMeta();
        if (verbose) {
            meta->removeListener(this);
            ZUtils::writeText(output.get(), "\n%s: removal complete\n", command);
        }
    }
    if (verbose)
        meta->addListener(this);
    ZUtils::Result result = meta->markup();
    if (verbose)
        meta->removeListener(this);
    ZUtils::writeText(mOutput.get(), "\n");
    // Metadata that was not committed or saved is lost: the command fails then.
    const ZUtils::Result committed = meta->commit();
    if (ZUtils::failed(committed))
        ZUtils::writeText(error.get(), "%s: could not commit the metadata of database '%s'\n", command,
                          databaseName.c_str());
    const ZUtils::Result saved = database->flush();
    if (ZUtils::failed(saved))
        ZUtils::writeText(error.get(), "%s: could not save database '%s'\n", command, databaseName.c_str());
    if (ZUtils::succeeded(result))
        result = ZUtils::failed(committed) ? committed : ZUtils::failed(saved) ? saved : result;
    if (verbose && ZUtils::succeeded(result))
        ZUtils::writeText(output.get(), "%s: markup complete.\n", command);
    return result;
}

} // namespace ZToolMeta
