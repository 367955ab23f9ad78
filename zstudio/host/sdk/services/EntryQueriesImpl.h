// What the host gives the editors' entry keys and queries: its databases by id (the
// database service) and an entry's database (its id, its objects by object id, the
// engine database it stands for). The iterators it hands out over lists of entries
// are zsdescriptions' EntryListIterator.
#pragma once

#include <stdint.h>

#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/HostQueries.h"
#include "zstore/Database.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZStudioHost {

// A database of the store as the editors see it.
// Its storage is named by the database's file (the open one's path, else empty); its
// store tells an object's stored size by its number in the database.
class EntryDatabaseImpl final : public ZUtils::Implement<ZStudio::EntryDatabase> {
public:
    explicit EntryDatabaseImpl(ZStore::Database* database) : mDatabase(database) {}
    ZUtils::Result getStorage(ZStudio::EntryStorage** out) override;
    ZUtils::Result getStore(ZStudio::EntryStore** out) override;
    ZUtils::Result getDatabaseId(ZUtils::UUID* out) override;
    ZUtils::Result getObject(uint32_t oid, const ZUtils::UUID& iid, void** out) override;
    // The store's database.
    ZUtils::Result getReference(ZUtils::Unknown** out) override;
    ZStore::Database* database() const { return mDatabase.get(); }

private:
    ZUtils::Ptr<ZStore::Database> mDatabase;
};

// The open database, when it has the id asked for.
class DatabaseServiceImpl final : public ZUtils::Implement<ZStudio::DatabaseService> {
public:
    ZUtils::Result openDatabase(const ZUtils::UUID& databaseId, ZStudio::EntryDatabase** out) override;
};

} // namespace ZStudioHost
