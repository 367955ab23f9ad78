#include "ConnectedDatabases.h"

#include "zstore/DatabaseManager.h"
#include "zutils/Collectors.h"

namespace ZStore {

std::vector<ZUtils::Ptr<Database>> connectedDatabases()
{
    std::vector<ZUtils::Ptr<Database>> list;
    CDatabaseManager manager;
    ZUtils::Ptr<ZUtils::UnknownCollector> databases;
    if (!manager || ZUtils::failed(manager->getDatabases(databases.put())) || !databases)
        return list;
    ZUtils::Unknown* item = nullptr;
    while (databases->next(1, &item, nullptr) == ZUtils::kSuccess) {
        ZUtils::Ptr<Database> database;
        database.query(item);
        item->release();
        if (database)
            list.push_back(std::move(database));
    }
    return list;
}

const char* databaseUri(Database* database)
{
    ZUtils::Ptr<ZIO::MediaObject> media;
    if (ZUtils::failed(database->getMediaObject(media.put())) || !media)
        return nullptr;
    // The media object stays alive with the database that holds it.
    return media->uri();
}

} // namespace ZStore
