// The databases the database manager has connected, in its order: none when there is
// no manager.
//
//     for (const ZUtils::Ptr<ZStore::Database>& database : ZStore::connectedDatabases()) ...
#pragma once

#include <utility>
#include <vector>

#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zutils/Collectors.h"
#include "zutils/Ptr.h"

namespace ZStore {

inline std::vector<ZUtils::Ptr<Database>> connectedDatabases()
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

} // namespace ZStore
