// "ZToolMeta::CMetaManager": the registry of attachments by the id of the database each
// describes, the merge of their records of one object, and a cache of readable
// database names. Used from the thread of the tool or command; no lock of its own.
#pragma once

#include <map>
#include <string>

#include "ztoolmeta/ToolMeta.h"
#include "zutils/Implement.h"

namespace ZToolMeta {

class MetaManagerImpl final : public ZUtils::Implement<MetaManager> {
public:
    ZUtils::Result registerDatabaseMeta(DatabaseMeta* attachment) override;
    ZUtils::Result unregisterDatabaseMeta(const ZUtils::UUID& databaseId) override;
    ZUtils::Result getDatabaseMeta(const ZUtils::UUID& databaseId, DatabaseMeta** out) override;
    ZUtils::Result getObjectMeta(const ZUtils::UUID& databaseId, uint32_t oid, ObjectMeta** out) override;
    ZUtils::Result setDatabaseName(const ZUtils::UUID& databaseId, const char* name) override;
    ZUtils::Result getDatabaseName(const ZUtils::UUID& databaseId, ZStore::Text** out) override;

private:
    std::map<ZUtils::UUID, DatabaseMeta*> mRegistry; // not counted: attachments unregister when they go
    std::map<ZUtils::UUID, std::string> mNames;
};

} // namespace ZToolMeta
