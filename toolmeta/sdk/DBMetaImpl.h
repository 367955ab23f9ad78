// "ZToolMeta::DBMetaImpl": the stored record of a database's metadata.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "ztoolmeta/ToolMeta.h"
#include "zutils/Implement.h"

namespace ZToolMeta {

class DBMetaImpl final : public ZUtils::ImplementAggregatable<DBMeta, ZIO::Persistent> {
public:
    static constexpr uint32_t kVersion = 2;

    explicit DBMetaImpl(ZUtils::Unknown* outer) : ImplementAggregatable(outer) {}

    // DBMeta
    uint32_t getWrittenCount() override { return mWrittenCount; }
    ZUtils::Result setWrittenCount(uint32_t count) override;
    uint32_t getObjectCount() override { return mObjectCount; }
    ZUtils::Result setObjectCount(uint32_t count) override;
    uint32_t getUsedDatabaseCount() override { return static_cast<uint32_t>(mUsedDatabases.size()); }
    ZUtils::Result getUsedDatabase(uint32_t index, ZUtils::UUID* databaseId, uint32_t* refCount) override;
    ZUtils::Result addUsedDatabase(const ZUtils::UUID& databaseId, uint32_t count) override;
    ZUtils::Result removeUsedDatabase(const ZUtils::UUID& databaseId, uint32_t count) override;
    bool usesDatabase(const ZUtils::UUID& databaseId) override;
    ZUtils::Result setDatabaseNameHint(const ZUtils::UUID& databaseId, const char* name) override;
    ZUtils::Result removeDatabaseNameHint(const ZUtils::UUID& databaseId) override;
    ZUtils::Result getDatabaseNameHint(const ZUtils::UUID& databaseId, ZStore::Text** out) override;

    // Persistent: "writtenCount", "objectCount", the groups "usedDBs", "dbNameHint"
    // and (version 2) "usedRegistries".
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kDBMetaClass, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

private:
    struct UsedDatabase {
        ZUtils::UUID databaseId;
        uint32_t refCount;
    };

    std::vector<UsedDatabase>::iterator findUsedDatabase(const ZUtils::UUID& databaseId);
    ZUtils::Result persistUsedDatabases(ZIO::Codec* codec);
    ZUtils::Result persistNameHints(ZIO::Codec* codec);
    ZUtils::Result persistRegistries(ZIO::Codec* codec);
    void markModified();

    uint32_t mWrittenCount = 0;
    uint32_t mObjectCount = 0;
    std::vector<UsedDatabase> mUsedDatabases;
    std::map<ZUtils::UUID, std::string> mNameHints; // UUID::operator< is ZUtils::compare
    std::vector<std::string> mUsedRegistries;
};

} // namespace ZToolMeta
