#include "EditContextImpl.h"

#include <string.h>

#include "InstalledClasses.h"
#include "zio/Streams.h"
#include "zstore/DatabaseManager.h"
#include "zstore/StoreOptions.h"
#include "zutils/Collectors.h"
#include "zutils/EnumWalk.h"
#include "zutils/String.h"

namespace ZStore {

EditContextImpl::EditContextImpl() : mApplication(ZShell::CApplication::kCLSID)
{
    loadCommands();
}

void EditContextImpl::loadCommands()
{
    for (InstalledCommand& entry : newInstalledCommands())
        mCommands.push_back(std::move(entry.command));
}

ZUtils::Result EditContextImpl::getSearchPath(ZIO::SearchPathHandler** out)
{
    return mApplication ? mApplication->getSearchPath(out) : ZUtils::kFailure;
}

bool EditContextImpl::isQuitting()
{
    return mApplication && mApplication->isQuitting();
}

ZUtils::Result EditContextImpl::quit()
{
    mCommands.clear();
    mInputDatabases.clear();
    return mApplication ? mApplication->quit() : ZUtils::kFailure;
}

ZUtils::Result EditContextImpl::getInput(ZIO::ReadStream** out)
{
    return mApplication ? mApplication->getInput(out) : ZUtils::kFailure;
}

ZUtils::Result EditContextImpl::getOutput(ZUtils::Logger** out)
{
    return mApplication ? mApplication->getOutput(out) : ZUtils::kFailure;
}

ZUtils::Result EditContextImpl::getError(ZUtils::Logger** out)
{
    return mApplication ? mApplication->getError(out) : ZUtils::kFailure;
}

ZUtils::Result EditContextImpl::getOutputDatabase(Database** out)
{
    *out = nullptr;
    CApplicationOptions options;
    if (!options)
        return ZUtils::kFailure;
    return options->getOutputDatabase(out);
}

ZUtils::Result EditContextImpl::addInputDatabase(Database* database)
{
    mInputDatabases.emplace_back(database);
    return ZUtils::kSuccess;
}

ZUtils::Result EditContextImpl::removeInputDatabase(Database* database)
{
    for (auto kept = mInputDatabases.begin(); kept != mInputDatabases.end(); ++kept)
        if (kept->get() == database) {
            mInputDatabases.erase(kept);
            return ZUtils::kSuccess;
        }
    return ZUtils::kFailure;
}

ZUtils::Result EditContextImpl::reloadCommands()
{
    mCommands.clear();
    loadCommands();
    return ZUtils::kSuccess;
}

ZUtils::Result EditContextImpl::runCommand(uint32_t count, const char* const* words)
{
    if (count < 1 || !words || !words[0])
        return ZUtils::kFailure;
    const char* word = words[0];
    for (const ZUtils::Ptr<EditCommand>& entry : mCommands) {
        if (strcmp(entry->shortName(), word) != 0 && strcmp(entry->name(), word) != 0)
            continue;
        // The command may empty the list (quit): it lives until it returns.
        ZUtils::Ptr<EditCommand> command = entry;
        return command->execute(count, words, this);
    }
    ZUtils::Ptr<ZUtils::Logger> error;
    if (ZUtils::succeeded(getError(error.put())) && error) {
        ZUtils::String message;
        message.printf("%s: command not found\n", word);
        error->write(message.utf8());
    }
    return ZUtils::kFailure;
}

ZUtils::Result EditContextImpl::search(Query* query, ZUtils::Unknown* receiver)
{
    CDatabaseManager manager;
    ZUtils::Ptr<ZUtils::UnknownCollector> databases;
    if (!manager || ZUtils::failed(manager->getDatabases(databases.put())) || !databases)
        return ZUtils::kFailure;
    ZUtils::Result result = ZUtils::kSuccess;
    ZUtils::forEachItem(databases.get(), [&](ZUtils::Unknown* item) {
        ZUtils::Ptr<Searchable> searchable;
        searchable.query(item);
        result = searchable ? searchable->search(query, receiver) : ZUtils::kFailure;
        return ZUtils::succeeded(result);
    });
    return result;
}

} // namespace ZStore
