#include "DatabaseCommands.h"

#include <deque>
#include <unordered_set>
#include <vector>

#include "zio/SearchPath.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Enumerators.h"
#include "zstore/Storable.h"
#include "zutils/Logger.h"
#include "zutils/String.h"

namespace ZStore {

namespace {

void writeError(EditContext* context, const char* format, const char* word)
{
    ZUtils::Ptr<ZUtils::Logger> error;
    if (ZUtils::failed(context->getError(error.put())) || !error)
        return;
    ZUtils::String message;
    message.printf(format, word);
    error->write(message.utf8());
}

} // namespace

InputDBCommand::InputDBCommand()
{
    init("inputdb", "idb", "Add a new input database.", "=uri:The paths of the databases to add",
         "Open a database and add it to the input list.");
    limitArguments(1, -1);
}

ZUtils::Result InputDBCommand::run(EditContext* context)
{
    ZUtils::Ptr<ZShell::StringListOption> words = arguments();
    for (uint32_t i = 0; i < words->getCount(); ++i) {
        const char* word = words->getEntry(i);
        ZUtils::Ptr<ZIO::SearchPathHandler> searchPath;
        ZUtils::Ptr<ZIO::MediaObject> media;
        if (ZUtils::succeeded(context->getSearchPath(searchPath.put())) && searchPath)
            searchPath->open(word, media.put());
        if (!media || !media->exists()) {
            writeError(context, "database %s not found\n", word);
            return ZUtils::kFailure;
        }
        ZUtils::Ptr<Database> database;
        if (ZUtils::failed(openDatabase(media.get(), Transient, nullptr, database.put())) || !database) {
            writeError(context, "database %s not valid\n", word);
            return ZUtils::kFailure;
        }
        context->addInputDatabase(database.get());
    }
    return ZUtils::kSuccess;
}

GCCommand::GCCommand()
{
    init("garbagecollect", "gc", "Delete unused objects.", nullptr, "Strip unused objects from the output database.");
    limitArguments(0, 0);
    requireOutput(true);
}

ZUtils::Result GCCommand::run(EditContext* context)
{
    ZUtils::Ptr<Database> database;
    ZUtils::Result result = context->getOutputDatabase(database.put());
    if (ZUtils::failed(result))
        return result;

    // Mark: everything the name index and the internal index reach.
    std::deque<uint32_t> work{kNameIndexOid, kInternalIndexOid};
    std::unordered_set<uint32_t> reached;
    while (!work.empty()) {
        uint32_t oid = work.front();
        work.pop_front();
        if (!reached.insert(oid).second)
            continue;
        ZUtils::Ptr<Storable> object;
        if (ZUtils::failed(database->getObject(oid, Storable::kIID, object.putVoid())) || !object)
            continue;
        ZUtils::Ptr<EnumOID> references;
        if (ZUtils::failed(object->enumReferences(-1, references.put())) || !references)
            continue;
        uint32_t referred = 0;
        while (references->next(1, &referred, nullptr) == ZUtils::kSuccess)
            if (!reached.count(referred))
                work.push_back(referred);
    }

    // Sweep.
    std::vector<uint32_t> dead;
    ZUtils::Ptr<EnumOID> stored;
    if (ZUtils::succeeded(database->enumStoredObjects(stored.put())) && stored) {
        uint32_t oid = 0;
        while (stored->next(1, &oid, nullptr) == ZUtils::kSuccess)
            if (!reached.count(oid))
                dead.push_back(oid);
    }
    ZUtils::Ptr<ZUtils::Logger> output;
    context->getOutput(output.put());
    ZUtils::String text("Dead objects:\n");
    for (uint32_t oid : dead) {
        text.printf(" 0x%08x\n", oid);
        database->deleteObject(oid, 0);
    }
    if (output)
        output->write(text.utf8());
    return database->flush();
}

} // namespace ZStore
