#include "Resolvers.h"

#include <stdio.h>
#include <string.h>

#include "StoreLog.h"
#include "zio/Media.h"
#include "zio/URI.h"
#include "zio/URIManager.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Index.h"
#include "zstore/StoreResults.h"
#include "zutils/Collectors.h"
#include "zutils/LogSite.h"
#include "zutils/String.h"

namespace ZStore {

namespace {

// Calls `visit` with each connected database that has a media object, until it
// answers true.
template <class Visit>
void forEachConnected(Visit visit)
{
    for (const ZUtils::Ptr<Database>& database : connectedDatabases()) {
        ZUtils::Ptr<ZIO::MediaObject> media;
        if (ZUtils::failed(database->getMediaObject(media.put())) || !media)
            continue;
        if (visit(database.get(), media->uri()))
            return;
    }
}

// The database of the URI when its medium exists, opened with the resolver.
ZUtils::Ptr<Database> openExisting(const char* uri, DatabaseResolver* resolver)
{
    ZUtils::Ptr<Database> database;
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZIO::MediaObject> media;
    {
        ZUtils::ErrorSuppression quiet(ZUtils::kFailure);
        if (!uris || ZUtils::failed(uris->resolve(uri, media.put())) || !media || !media->exists())
            return database;
    }
    if (ZUtils::succeeded(openDatabase(media.get(), DatabaseDefault, resolver, database.put())) && database) {
        const ZUtils::String shown = ZIO::redactedURI(uri);
        Z_LOG_INFO(kStoreCategoryName, "Database Resolver opened database with URI %s", shown.utf8());
    }
    return database;
}

ZUtils::String fileNameOf(const ZIO::URI& uri)
{
    ZUtils::String name(uri.getFileName());
    name += uri.getExtension();
    return name;
}

} // namespace

ZUtils::Ptr<Database> findOpenDatabaseByURI(const char* uri)
{
    ZUtils::Ptr<Database> found;
    forEachConnected([&](Database* database, const char* mediaURI) {
        if (mediaURI && uri && strcmp(mediaURI, uri) == 0) {
            found = database;
            return true;
        }
        return false;
    });
    return found;
}

ZUtils::Result SimpleResolver::resolveDatabase(const char* lastSavedURI, const char* currentURI,
                                               const char* referenceURI, Database** out)
{
    *out = nullptr;
    if (!referenceURI || !*referenceURI)
        return ZUtils::raiseErrorf(kNothingFound, storeCategory().id(), "Can't resolve database reference to %s", "");
    const char* lastSaved = lastSavedURI ? lastSavedURI : "";
    const char* current = currentURI ? currentURI : "";
    const ZIO::URI reference(referenceURI);
    const ZIO::URI normalised(reference, fileNameOf(reference).utf8());

    // An open database with that medium.
    ZUtils::Ptr<Database> database;
    const ZIO::URI lastSavedBase(lastSaved);
    forEachConnected([&](Database* candidate, const char* mediaURI) {
        if (strcmp(mediaURI, referenceURI) == 0 ||
            strcmp(ZIO::URI(lastSavedBase, mediaURI).getText(), normalised.getText()) == 0) {
            database = candidate;
            return true;
        }
        return false;
    });
    // The recorded file.
    if (!database)
        database = openExisting(referenceURI, this);
    // The recorded file moved along with the referring database: the differing
    // prefixes of the last saved and current URIs are exchanged.
    if (!database) {
        size_t a = strlen(lastSaved);
        size_t b = strlen(current);
        while (a > 0 && b > 0 && lastSaved[a - 1] == current[b - 1]) {
            --a;
            --b;
        }
        if (a > 0 && b > 0 && strncmp(referenceURI, lastSaved, a) == 0) {
            ZUtils::String rebased(ZUtils::String(current, static_cast<uint32_t>(b), ZUtils::String::UTF8));
            rebased += referenceURI + a;
            database = openExisting(rebased.utf8(), this);
        }
    }
    // A file of that name next to the referring database. The name comes from
    // stored data: it must stay inside that folder.
    if (!database && *current) {
        const char* slash = strrchr(current, '/');
        const ZUtils::String folder =
            slash ? ZUtils::String(current, static_cast<uint32_t>(slash - current), ZUtils::String::UTF8)
                  : ZUtils::String();
        ZUtils::String beside;
        const ZUtils::String name = fileNameOf(reference);
        if (!folder.empty() && ZUtils::succeeded(ZIO::resolveWithin(folder.utf8(), name.utf8(), beside)))
            database = openExisting(beside.utf8(), this);
    }
    const ZUtils::String shown = ZIO::redactedURI(referenceURI);
    if (!database)
        return ZUtils::raiseErrorf(kNothingFound, storeCategory().id(), "Can't resolve database reference to %s",
                                   shown.utf8());
    ZUtils::UUID id{};
    database->getDatabaseId(&id);
    Z_LOG_INFO(kStoreCategoryName, "%s resolved to database %s", shown.utf8(), id.toString().utf8());
    *out = database.detach();
    return ZUtils::kSuccess;
}

uint32_t SimpleResolver::resolveReference(Database* database, const char* name)
{
    ZUtils::Ptr<Index> names;
    if (!database || !name || ZUtils::failed(database->getNameIndex(names.put())) || !names)
        return 0;
    return names->lookup(name);
}

ZUtils::Result NoDbResolver::resolveDatabase(const char*, const char*, const char* referenceURI, Database** out)
{
    *out = nullptr;
    ZUtils::Ptr<Database> database = findOpenDatabaseByURI(referenceURI);
    if (!database)
        return ZUtils::kFailure;
    ZUtils::UUID id{};
    database->getDatabaseId(&id);
    const ZUtils::String shown = ZIO::redactedURI(referenceURI);
    printf("Resolved to database %s (%s)", id.toString().utf8(), shown.utf8());
    fflush(stdout);
    *out = database.detach();
    return ZUtils::kSuccess;
}

uint32_t NoDbResolver::resolveReference(Database* database, const char* name)
{
    ZUtils::Ptr<Index> names;
    if (!database || !name || ZUtils::failed(database->getNameIndex(names.put())) || !names)
        return 0;
    return names->lookup(name);
}

} // namespace ZStore
