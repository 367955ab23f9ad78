/*
 * Picks an open database from a text argument, by UUID first and then by the end of the string
 * databaseUri returns, and reads a database's location through its media object.
 */
#include "DatabaseArgument.h"

#include <string.h>

#include "zio/URI.h"
#include "zstore/DatabaseManager.h"
#include "zutils/Collectors.h"

namespace ZToolMeta {

ZUtils::Ptr<ZStore::Database> findDatabaseArgument(const char* argument)
{
    // An empty argument has to stop here, since a suffix of length 0 would match the first
    // database below.
    if (!argument || !*argument)
        return nullptr;
    std::vector<ZUtils::Ptr<ZStore::Database>> databases = ZStore::connectedDatabases();
    ZUtils::UUID wanted{};
    if (ZUtils::succeeded(wanted.decode(argument))) {
        for (auto& database : databases) {
            ZUtils::UUID id{};
            if (ZUtils::succeeded(database->getDatabaseId(&id)) && id == wanted)
                return database;
        }
    }
    size_t length = strlen(argument);
    for (auto& database : databases) {
        std::string uri = databaseUri(database.get());
        // The size test keeps the subtraction from wrapping: "b.db" against "/a/b.db" compares 4
        // characters from position 3.
        if (uri.size() >= length && uri.compare(uri.size() - length, length, argument) == 0)
            return database;
    }
    return nullptr;
}

std::string databaseUri(ZStore::Database* database)
{
    ZUtils::Ptr<ZIO::MediaObject> media;
    if (!database || ZUtils::failed(database->getMediaObject(media.put())) || !media || !media->uri())
        return std::string();
    return media->uri();
}

std::string displayName(ZStore::Database* database)
{
    ZUtils::Ptr<ZIO::MediaObject> media;
    if (!database || ZUtils::failed(database->getMediaObject(media.put())) || !media)
        return std::string();
    ZIO::URI uri(media->uri());
    return uri.getPath();
}

} // namespace ZToolMeta
