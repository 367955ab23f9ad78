#include "DatabaseResolverImpl.h"

#include <string.h>

#include <mutex>
#include <vector>

#include "MiscLog.h"
#include "zio/URI.h"
#include "zio/URIManager.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Index.h"
#include "zstore/StoreResults.h"
#include "zutils/Collectors.h"
#include "zutils/LogSite.h"

namespace HV {

namespace {

constexpr ZUtils::Result kNotResolved = ZUtils::resultCode(0x80040001);

// The installation's data folder, which also holds the local mirror of the content
// server's files: the only place referenced databases may lie in.
constexpr const char* kDataFolder = "root:/data";
constexpr const char* kAllowedFolders[] = {"root:/data/"};

// The connected database whose medium's URI text is exactly `uri`.
ZUtils::Ptr<ZStore::Database> findConnected(const char* uri)
{
    for (const ZUtils::Ptr<ZStore::Database>& database : ZStore::connectedDatabases()) {
        ZUtils::Ptr<ZIO::MediaObject> media;
        if (ZUtils::succeeded(database->getMediaObject(media.put())) && media && media->uri() &&
            strcmp(media->uri(), uri) == 0)
            return database;
    }
    return nullptr;
}

// The database of an existing medium, opened with the resolver; a missing file is not
// created.
ZUtils::Ptr<ZStore::Database> openExisting(const char* uri, ZStore::DatabaseResolver* resolver)
{
    ZUtils::Ptr<ZStore::Database> database;
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZIO::MediaObject> media;
    {
        ZUtils::ErrorSuppression quiet(ZUtils::kFailure);
        if (!uris || ZUtils::failed(uris->resolve(uri, media.put())) || !media || !media->exists())
            return database;
    }
    if (ZUtils::failed(ZStore::openDatabase(media.get(), ZStore::Transient, resolver, database.put())))
        database = nullptr;
    return database;
}

// Keeps a reference to the database for the life of the process. The list is never
// freed: releasing databases while the process's libraries unload is not safe, and the
// databases hold the resolver, which must not hold them back.
void keepOpen(const ZUtils::Ptr<ZStore::Database>& database)
{
    static std::mutex sLock;
    static auto* sKept = new std::vector<ZUtils::Ptr<ZStore::Database>>();
    std::lock_guard guard(sLock);
    sKept->push_back(database);
}

} // namespace

ZUtils::String acceptedReference(const char* reference)
{
    for (const char* folder : kAllowedFolders) {
        const size_t length = strlen(folder);
        ZUtils::String inside;
        if (strncmp(reference, folder, length) == 0 &&
            ZUtils::succeeded(ZIO::resolveWithin(folder, reference + length, inside)))
            return inside;
    }
    return ZUtils::String();
}

ZUtils::Result DatabaseResolverImpl::resolveDatabase(const char*, const char* currentURI, const char* referenceURI,
                                                     ZStore::Database** out)
{
    *out = nullptr;
    const char* reference = referenceURI ? referenceURI : "";
    const ZUtils::String shownReference = ZIO::redactedURI(reference);
    const ZUtils::String shownReferrer = ZIO::redactedURI(currentURI ? currentURI : "");

    const ZIO::URI parsed(reference);
    ZUtils::String fileName(parsed.getFileName());
    fileName += parsed.getExtension();
    ZUtils::String candidate;
    if (ZUtils::succeeded(ZIO::resolveWithin(kDataFolder, fileName.utf8(), candidate))) {
        if (ZUtils::Ptr<ZStore::Database> connected = findConnected(candidate.utf8())) {
            Z_LOG_INFO(kMiscCategory, "Resolved %s", candidate.utf8());
            *out = connected.detach();
            return ZUtils::kSuccess;
        }
    } else {
        candidate = ZUtils::String();
    }

    ZUtils::String opened = candidate;
    ZUtils::Ptr<ZStore::Database> database;
    if (!candidate.empty())
        database = openExisting(candidate.utf8(), this);
    if (!database) {
        opened = acceptedReference(reference);
        if (opened.empty())
            Z_LOG_WARNING(kMiscCategory, "Refused to open %s: outside the installation's data folders",
                          shownReference.utf8());
        else
            database = openExisting(opened.utf8(), this);
    }
    if (!database) {
        Z_LOG_WARNING(kMiscCategory, "Could not resolve %s (referenced from %s which was originally)",
                      shownReference.utf8(), shownReferrer.utf8());
        return kNotResolved;
    }
    ZUtils::UUID id{};
    database->getDatabaseId(&id);
    Z_LOG_INFO(kMiscCategory, "Opened %s %s", ZIO::redactedURI(opened.utf8()).utf8(), id.toString().utf8());
    keepOpen(database);
    *out = database.detach();
    return ZUtils::kSuccess;
}

uint32_t DatabaseResolverImpl::resolveReference(ZStore::Database* database, const char* name)
{
    ZUtils::Ptr<ZStore::Index> names;
    if (!database || !name || ZUtils::failed(database->getNameIndex(names.put())) || !names)
        return 0;
    return names->lookup(name);
}

} // namespace HV
