#include "CopyDBCommands.h"

#include <string.h>

#include <algorithm>
#include <string>

#include "CopyConflicts.h"
#include "RegistryUris.h"
#include "zio/SearchPath.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Enumerators.h"
#include "zstore/Index.h"
#include "zstore/Text.h"
#include "zutils/String.h"

namespace ZStore {

namespace {

// The folder of the databases' tool metadata, which copies leave alone.
bool isToolMetadata(const char* name)
{
    return strcmp(name, "_corvane/") == 0 || strcmp(name, "_corvane") == 0;
}

void writeText(ZUtils::Logger* logger, const ZUtils::String& text)
{
    if (logger)
        logger->write(text.utf8());
}

// The names of an index and all indexes below it, in order.
std::vector<std::string> namesOf(Index* index)
{
    std::vector<std::string> names;
    ZUtils::Ptr<EnumText> texts;
    if (ZUtils::failed(index->enumerateNames(texts.put(), nullptr, true)) || !texts)
        return names;
    Text* text = nullptr;
    while (texts->next(1, &text, nullptr) == ZUtils::kSuccess) {
        names.emplace_back(text->getText());
        text->release();
    }
    return names;
}

ZUtils::Ptr<ZIO::MediaObject> findOnSearchPath(EditContext* context, const char* text)
{
    ZUtils::Ptr<ZIO::SearchPathHandler> searchPath;
    ZUtils::Ptr<ZIO::MediaObject> media;
    if (ZUtils::succeeded(context->getSearchPath(searchPath.put())) && searchPath)
        searchPath->open(text, media.put());
    return media;
}

} // namespace

CopyDBListener::CopyDBListener(ZUtils::Logger* output, ZUtils::Logger* error, bool localOnly)
    : mOutput(output), mError(error), mLocalOnly(localOnly)
{}

void CopyDBListener::addLocalDatabase(Database* database)
{
    if (std::find(mLocalDatabases.begin(), mLocalDatabases.end(), database) == mLocalDatabases.end())
        mLocalDatabases.push_back(database);
}

const char* CopyDBListener::nameFor(CopyContext*, uint32_t, Database*, const char*)
{
    return nullptr;
}

int32_t CopyDBListener::decide(CopyContext*, uint32_t, Database* sourceDatabase, const char* name, uint32_t, uint32_t*)
{
    if (mLocalOnly &&
        std::find(mLocalDatabases.begin(), mLocalDatabases.end(), sourceDatabase) == mLocalDatabases.end())
        return CopyListener::NoCopy;
    auto entry = copyConflictTable().find(name ? name : "");
    return entry == copyConflictTable().end() ? CopyListener::Copy : entry->second.decision;
}

int32_t CopyDBListener::nameClash(CopyContext*, uint32_t existingOid, uint32_t copyOid, const char* name)
{
    auto entry = copyConflictTable().find(name ? name : "");
    if (entry != copyConflictTable().end())
        return entry->second.resolution;
    ZUtils::String message;
    message.printf("name conflict for '%s' - oldId=%d, newId=%d\n", name ? name : "", static_cast<int>(existingOid),
                   static_cast<int>(copyOid));
    writeText(mError.get(), message);
    return CopyListener::RenameOld;
}

ZUtils::Result CopyDBListener::copied(CopyContext* context, uint32_t, Database*, uint32_t)
{
    ++mCopied;
    if (++mSinceFlush < kFlushInterval)
        return ZUtils::kSuccess;
    ZUtils::String message;
    message.printf("Copied %d objects, flushing database\n", static_cast<int>(mCopied));
    writeText(mOutput.get(), message);
    ZUtils::Ptr<Database> target;
    if (ZUtils::succeeded(context->getDatabase(target.put())) && target)
        target->flush();
    mSinceFlush = 0;
    return ZUtils::kSuccess;
}

ZUtils::Result copyObjectTree(CopyContext* context, ZUtils::Unknown* object, ZUtils::Logger* error)
{
    ZUtils::Ptr<Index> folder;
    if (ZUtils::succeeded(folder.query(object)) && folder) {
        ZUtils::Result result = ZUtils::kSuccess;
        for (const std::string& name : namesOf(folder.get())) {
            ZUtils::Ptr<ZUtils::Unknown> found;
            if (ZUtils::failed(folder->getObject(name.c_str(), ZUtils::Unknown::kIID, found.putVoid())) || !found)
                continue;
            result = copyObjectTree(context, found.get(), error);
            if (ZUtils::failed(result)) {
                ZUtils::String message;
                message.printf("Copying failed for object %p\n", static_cast<void*>(found.get()));
                writeText(error, message);
                return result;
            }
        }
        return result;
    }
    uint32_t copyOid = 0;
    ZUtils::Result result = context->copyObjectId(object, ~0u, &copyOid);
    return result == CopyListener::NoCopy ? ZUtils::kSuccess : result;
}

CopyDBCommand::CopyDBCommand()
{
    init("copydb", "cpdb", "Copy a database.", "=database:The databases to copy",
         "Copy the contents of one or more source databases into the output database.");
    limitArguments(1, -1);
    mLocal = addBoolOption("l-local", "Strictly copy local objects only", false);
    mRegistries =
        addBoolOption("r-registries", "Also record the sources' class registries (root: and zsdk: only)", false);
    requireOutput(true);
}

ZUtils::Result CopyDBCommand::run(EditContext* context)
{
    ZUtils::Ptr<ZUtils::Logger> error;
    ZUtils::Ptr<ZUtils::Logger> output;
    context->getError(error.put());
    context->getOutput(output.put());
    ZUtils::Ptr<Database> target;
    ZUtils::Result result = context->getOutputDatabase(target.put());
    if (ZUtils::failed(result))
        return result;
    bool verbose = context->isVerbose();
    bool localOnly = mLocal->getValue();
    bool copyRegistries = mRegistries->getValue();

    CCopyContext copier;
    auto listener = ZUtils::make<CopyDBListener>(output.get(), error.get(), localOnly);
    if (!copier || !listener)
        return ZUtils::kFailure;
    copier->setDatabase(target.get());
    copier->setListener(listener.get());

    std::vector<ZUtils::Ptr<Database>> sources;
    ZUtils::Ptr<ZShell::StringListOption> words = arguments();
    for (uint32_t i = 0; i < words->getCount(); ++i) {
        const char* word = words->getEntry(i);
        ZUtils::Ptr<ZIO::MediaObject> media = findOnSearchPath(context, word);
        ZUtils::Ptr<Database> source;
        // A source that does not exist is not made as an empty database.
        if (media && media->exists())
            openDatabase(media.get(), Transient, nullptr, source.put());
        if (!source) {
            ZUtils::String message;
            message.printf("Failed to open %s\n", word);
            writeText(error.get(), message);
            return ZUtils::kFailure;
        }
        sources.push_back(std::move(source));
    }
    if (localOnly)
        for (const ZUtils::Ptr<Database>& source : sources)
            listener->addLocalDatabase(source.get());

    result = ZUtils::kSuccess;
    bool stopped = false;
    for (const ZUtils::Ptr<Database>& source : sources) {
        if (stopped)
            break;
        if (verbose) {
            ZUtils::Ptr<ZIO::MediaObject> media;
            source->getMediaObject(media.put());
            ZUtils::String message;
            message.printf("About to copy '%s'.\n", media ? media->path() : "");
            writeText(output.get(), message);
        }
        ZUtils::Ptr<ZUtils::StringCollector> registries;
        if (copyRegistries && ZUtils::succeeded(source->getClassRegistries(registries.put())) && registries) {
            const char* registry = nullptr;
            while (registries->next(1, &registry, nullptr) == ZUtils::kSuccess) {
                ZUtils::String message;
                if (isInstalledRegistry(registry)) {
                    message.printf("Copying class registry %s\n", registry);
                    writeText(output.get(), message);
                    target->addClassRegistry(registry);
                } else {
                    message.printf("Class registry %s not copied: not one of the installation's\n", registry);
                    writeText(error.get(), message);
                }
            }
        }
        ZUtils::Ptr<Index> names;
        if (ZUtils::failed(source->getNameIndex(names.put())) || !names)
            continue;
        for (const std::string& name : namesOf(names.get())) {
            if (isToolMetadata(name.c_str()))
                continue;
            ZUtils::Ptr<ZUtils::Unknown> object;
            if (ZUtils::failed(names->getObject(name.c_str(), ZUtils::Unknown::kIID, object.putVoid())) || !object)
                continue;
            result = copyObjectTree(copier.get(), object.get(), error.get());
            if (ZUtils::failed(result)) {
                ZUtils::String message;
                message.printf("Copying failed for object %p\n", static_cast<void*>(object.get()));
                writeText(error.get(), message);
                stopped = true;
                break;
            }
        }
    }
    ZUtils::Result saved = target->flush();
    return ZUtils::failed(result) ? result : saved;
}

CopyConflictConfigCommand::CopyConflictConfigCommand()
{
    init("copyconflict", "cpconf", "CopyDB conflict resolution.", "=res_file:The conflict resolution file",
         "Loads the configuration file to use for resolutions to name\nconflicts arising from copydb. Use -w to write "
         "out the file\nafter new resolutions have been added via 'resconflict'");
    limitArguments(1, 1);
    mWrite = addBoolOption("w-write", "Write the resolution file", false);
}

ZUtils::Result CopyConflictConfigCommand::run(EditContext* context)
{
    ZUtils::Ptr<ZUtils::Logger> error;
    context->getError(error.put());
    ZUtils::Ptr<ZIO::MediaObject> file = findOnSearchPath(context, arguments()->getEntry(0));
    if (!file) {
        ZUtils::String message;
        message.printf("Error: Can't find %s\n", arguments()->getEntry(0));
        writeText(error.get(), message);
        return ZUtils::kFailure;
    }
    if (mWrite->getValue()) {
        file->create(false);
        return writeConflictFile(file.get(), error.get());
    }
    return readConflictFile(file.get(), error.get());
}

ResolveConflictCommand::ResolveConflictCommand()
{
    init("resconflict", "resconf", "Resolve copydb conflicts.", "=name decision resolution:",
         "Specify an object name along with a decision about how to copy it\nand how to resolve any name conflicts "
         "that might arise with it\n\nValid decisions are:   copy, nocopy, existing, nullify (or null)\nValid "
         "resolutions are: renameO, renameN, keepO, keepN\n\nFor more information see the documentation on "
         "ZStore::CopyListener");
    limitArguments(3, 3);
}

ZUtils::Result ResolveConflictCommand::run(EditContext*)
{
    ZUtils::Ptr<ZShell::StringListOption> words = arguments();
    CopyConflictEntry entry;
    entry.parseDecision(words->getEntry(1));
    entry.parseResolution(words->getEntry(2));
    addCopyConflict(words->getEntry(0), entry);
    return ZUtils::kSuccess;
}

} // namespace ZStore
