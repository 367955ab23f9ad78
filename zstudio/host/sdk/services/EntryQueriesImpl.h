// What the host gives the editors' entry keys and queries: its databases by id (the
// database service), an entry's database (its id, its objects by object id, the
// engine database it stands for), and the iterators it hands out over lists of
// entries.
#pragma once

#include <stdint.h>

#include <vector>

#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/HostQueries.h"
#include "zstore/Database.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZStudioHost {

// Entries in a fixed order; iterate gives those the filter's test passes.
class EntryListIterator final : public ZUtils::Implement<ZStudio::EntryIterator> {
public:
    explicit EntryListIterator(std::vector<ZUtils::Ptr<ZStudio::Entry>> entries) : mEntries(std::move(entries)) {}
    ZUtils::Result iterate(ZStudio::FilterQuery* filter, ZStudio::EntryIterator** out) override;
    ZUtils::Result reset() override;
    ZUtils::Result next(ZStudio::Entry** out) override;
    ZUtils::Result clone(ZStudio::EntryIterator** out) override;

private:
    std::vector<ZUtils::Ptr<ZStudio::Entry>> mEntries;
    size_t mIndex = 0;
};

// A database of the store as the editors see it.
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
