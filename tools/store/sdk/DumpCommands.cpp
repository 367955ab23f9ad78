#include "DumpCommands.h"

#include <stdlib.h>

#include "ConnectedDatabases.h"
#include "ObjectIdText.h"
#include "PrintCodec.h"
#include "zio/Persister.h"
#include "zio/SearchPath.h"
#include "zio/URIManager.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Index.h"
#include "zutils/Logger.h"
#include "zutils/String.h"

namespace ZStore {

namespace {

void writeTo(ZUtils::Logger* logger, const ZUtils::String& text)
{
    if (logger)
        logger->write(text.utf8());
}

} // namespace

DumpObjectCommand::DumpObjectCommand()
{
    init("dumpobject", "dumpobj", "Dump a persistent object", "=object URI:Dump the object to the URI",
         "Dump a persistent object to a media object. The form in which the persistent object is written depends on "
         "the media object's URI: the command looks for a ZIO::MediaHandler which provides the ZIO::ObjectPersister "
         "interface for the URI.");
    limitArguments(2, 2);
}

ZUtils::Result DumpObjectCommand::run(EditContext* context)
{
    ZUtils::Ptr<ZUtils::Logger> error;
    context->getError(error.put());
    const char* name = arguments()->getEntry(0);
    const char* uri = arguments()->getEntry(1);
    ZUtils::String message;
    ZUtils::Ptr<ZUtils::Unknown> object = findNamedObject<ZUtils::Unknown>(name);
    if (!object) {
        message.printf("Could not find an object called '%s'.\n", name);
        writeTo(error.get(), message);
        return ZUtils::kInvalidData;
    }
    ZUtils::Ptr<ZIO::Persistent> persistent;
    if (ZUtils::failed(persistent.query(object.get())) || !persistent) {
        message.printf("Found an object called '%s', but it does not implement ZIO::Persistent, so cannot be "
                       "dumped.\n",
                       name);
        writeTo(error.get(), message);
        return ZUtils::kInvalidData;
    }
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZIO::MediaObject> media;
    if (!uris || ZUtils::failed(uris->resolve(uri, media.put())) || !media) {
        message.printf("Could not create a media object for URI '%s'.\n", uri);
        writeTo(error.get(), message);
        return ZUtils::kInvalidData;
    }
    ZUtils::Ptr<ZIO::ObjectPersister> persister;
    if (ZUtils::failed(uris->createMediaHandler(media.get(), ZIO::ObjectPersister::kIID, persister.putVoid())) ||
        !persister) {
        message.printf("Could not create a media handler with the ZIO::ObjectPersister interface for the URI '%s', "
                       "so cannot dump the object.\n",
                       uri);
        writeTo(error.get(), message);
        return ZUtils::kInvalidData;
    }
    if (ZUtils::failed(persister->save(persistent.get()))) {
        message.printf("Failed to write object '%s' to URI '%s'.\n", name, uri);
        writeTo(error.get(), message);
        return ZUtils::kFailure;
    }
    return ZUtils::kSuccess;
}

ShowObjectCommand::ShowObjectCommand()
{
    init("display", "show", "Show the contents of an object.",
         "=object:The name or oid of the object to show, or URI of a dumped object",
         "Show the contents of a given "
         "object.");
    limitArguments(1, 1);
}

ZUtils::Result ShowObjectCommand::run(EditContext* context)
{
    ZUtils::Ptr<ZUtils::Logger> output;
    ZUtils::Ptr<ZUtils::Logger> error;
    context->getOutput(output.put());
    context->getError(error.put());
    const char* word = arguments()->getEntry(0);
    uint32_t number = objectIdInText(word);
    bool found = false;
    ZUtils::String text;
    for (const ZUtils::Ptr<Database>& database : connectedDatabases()) {
        const char* uri = databaseUri(database.get());
        ZUtils::Ptr<ZIO::Persistent> object;
        ZUtils::Ptr<Index> names;
        if (ZUtils::succeeded(database->getNameIndex(names.put())) && names)
            names->getObject(word, ZIO::Persistent::kIID, object.putVoid());
        if (!object && number)
            database->getObject(number, ZIO::Persistent::kIID, object.putVoid());
        if (!object)
            continue;
        found = true;
        text = ZUtils::String();
        text.printf("\n%s: %s\n", uri ? uri : "", describeObject(object.get()).c_str());
        writeTo(output.get(), text);
        ZUtils::Result result = printObject(object.get(), output.get());
        if (ZUtils::failed(result))
            return result;
    }
    ZUtils::Ptr<ZIO::SearchPathHandler> searchPath;
    ZUtils::Ptr<ZIO::MediaObject> media;
    if (ZUtils::succeeded(context->getSearchPath(searchPath.put())) && searchPath)
        searchPath->open(word, media.put());
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZIO::ObjectPersister> persister;
    ZUtils::Ptr<ZIO::Persistent> dumped;
    if (media && media->exists() && uris &&
        ZUtils::succeeded(uris->createMediaHandler(media.get(), ZIO::ObjectPersister::kIID, persister.putVoid())) &&
        persister && ZUtils::succeeded(persister->load(dumped.put())) && dumped) {
        found = true;
        text = ZUtils::String();
        text.printf("\nObject dumped in '%s': %s\n", word, typeDescription(dumped.get()).c_str());
        writeTo(output.get(), text);
        ZUtils::Result result = printObject(dumped.get(), output.get());
        if (ZUtils::failed(result))
            return result;
    }
    if (found)
        return ZUtils::kSuccess;
    text = ZUtils::String();
    text.printf("Object not found: %s\n", word);
    writeTo(error.get(), text);
    return ZUtils::resultCode(0x80040f02);
}

} // namespace ZStore
