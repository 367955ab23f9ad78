// "ZToolMeta::CDatabaseMeta": the attachment through which the metadata of one
// database is reached. It pairs the described database with the metadata database
// that holds the records, keeps one object index per database there, creates, finds
// and removes object records, and runs the whole-database passes (markup, purge and
// removal). Databases are reached by id through the database manager, never held.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "zstore/Index.h"
#include "ztoolmeta/ToolMeta.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZToolMeta {

class DatabaseMetaImpl final : public ZUtils::Implement<DatabaseMeta> {
public:
    // Metadata saved every this many records created while a markup runs.
    static constexpr uint32_t kSaveInterval = 2000;

    DatabaseMetaImpl() = default;
    ~DatabaseMetaImpl() override;

    ZUtils::Result setDatabase(ZStore::Database* database) override;
    ZUtils::Result getDatabase(ZStore::Database** out) override;
    ZUtils::Result setMetaDatabase(ZStore::Database* database) override;
    ZUtils::Result getMetaDatabase(ZStore::Database** out) override;
    bool hasMeta() override { return static_cast<bool>(mRecord); }
    bool isUpToDate() override;
    ZUtils::Result createMeta() override;
    ZUtils::Result markup() override;
    ZUtils::Result markupAndPurge() override;
    ZUtils::Result removeMeta() override;
    ZUtils::Result commit() override;
    ZUtils::Result createObjectMeta(const ZUtils::UUID& databaseId, uint32_t oid, ObjectMeta** out) override;
    ZUtils::Result removeObjectMeta(const ZUtils::UUID& databaseId, uint32_t oid) override;
    ZUtils::Result findObjectMeta(const ZUtils::UUID& databaseId, uint32_t oid, ObjectMeta** out) override;
    uint32_t getUsedDatabaseCount() override;
    ZUtils::Result getUsedDatabase(uint32_t index, ZUtils::UUID* databaseId, uint32_t* refCount) override;
    ZUtils::Result addUsedDatabase(const ZUtils::UUID& databaseId, uint32_t count) override;
    ZUtils::Result removeUsedDatabase(const ZUtils::UUID& databaseId, uint32_t count) override;
    bool usesDatabase(const ZUtils::UUID& databaseId) override;
    ZUtils::Result getDatabaseNameHint(const ZUtils::UUID& databaseId, ZStore::Text** out) override;
    ZUtils::Result addListener(MetaListener* listener) override;
    ZUtils::Result removeListener(MetaListener* listener) override;

private:
    // The object index of the database in the metadata database, or null.
    ZStore::Index* getIndex(const ZUtils::UUID& databaseId);
    // Gives the record its owner and remembers it, so that the record forgets this
    // attachment when it goes.
    void adopt(ObjectMeta* record);
    void tellListeners(int32_t percent);
    ZUtils::Result removeAllObjectMeta();
    ZUtils::Result deleteRecord();
    // The ids of the metadata database's object records.
    std::vector<uint32_t> recordIds();
    void forgetRecords();
    // Makes the loaded record forget this attachment (and, when asked, its changes).
    void disown(ZStore::Database* meta, uint32_t recordOid, bool markUnmodified);

    ZUtils::UUID mDescribedId{};
    ZUtils::UUID mMetaId{};
    ZUtils::Ptr<DBMeta> mRecord;
    std::map<ZUtils::UUID, ZUtils::Ptr<ZStore::Index>> mIndexes; // null: looked up, absent
    std::vector<MetaListener*> mListeners;                       // null: removed
    std::set<uint32_t> mAdopted;                                 // records (in the metadata database) owned by this one
    uint32_t mCreated = 0;
    bool mBusy = false;
};

} // namespace ZToolMeta
