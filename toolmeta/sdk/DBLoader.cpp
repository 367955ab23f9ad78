#include "DBLoader.h"

#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zutils/Collectors.h"

namespace ZToolMeta {

DBLoader::DBLoader()
{
    ZStore::CDatabaseManager manager;
    ZUtils::Ptr<ZUtils::UnknownCollector> databases;
    if (!manager || ZUtils::failed(manager->getDatabases(databases.put())) || !databases)
        return;
    ZUtils::Unknown* item = nullptr;
    while (databases->next(1, &item, nullptr) == ZUtils::kSuccess) {
        ZUtils::Ptr<ZUtils::Unknown> held;
        held.attach(item);
        ZUtils::Ptr<ZStore::Database> database;
        CDatabaseMeta attachment;
        if (ZUtils::failed(database.query(item)) || !attachment)
            continue;
        attachment->setDatabase(database.get());
        attachment->setMetaDatabase(database.get());
        mAttachments.push_back(std::move(attachment));
    }
}

} // namespace ZToolMeta
