/*
 * Keeps one attachment per database id and answers questions across them.
 * DatabaseMetaImpl::setDatabase puts attachments in and takes them out; they are held as plain
 * pointers and must be unregistered before they are destroyed. getObjectMeta asks the registered
 * attachments for their records of an object and merges them into one result.
 */
#include "MetaManagerImpl.h"

#include "AggrObjMeta.h"
#include "ToolMetaSupport.h"
#include "zio/URI.h"
#include "zstore/Database.h"
#include "zstore/Text.h"

namespace ZToolMeta {

ZUtils::Result MetaManagerImpl::registerDatabaseMeta(DatabaseMeta* attachment)
{
    ZUtils::Ptr<ZStore::Database> database;
    ZUtils::UUID databaseId{};
    // An attachment without a described database is not registered.
    if (!attachment || ZUtils::failed(attachment->getDatabase(database.put())) || !database ||
        ZUtils::failed(database->getDatabaseId(&databaseId)))
        return ZUtils::kFailure;
    // The attachment registered first keeps its place.
    if (mRegistry.count(databaseId))
        return ZUtils::raiseError(ZUtils::kFailure, "DatabaseMeta already registered", logCategory());
    mRegistry[databaseId] = attachment;
    return ZUtils::kSuccess;
}

ZUtils::Result MetaManagerImpl::unregisterDatabaseMeta(const ZUtils::UUID& databaseId)
{
    mRegistry.erase(databaseId);
    return ZUtils::kSuccess;
}

// The registry holds no reference, so one is added for the caller, who must release it.
ZUtils::Result MetaManagerImpl::getDatabaseMeta(const ZUtils::UUID& databaseId, DatabaseMeta** out)
{
    *out = nullptr;
    auto entry = mRegistry.find(databaseId);
    if (entry == mRegistry.end())
        return ZUtils::kFailure;
    *out = entry->second;
    (*out)->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result MetaManagerImpl::getObjectMeta(const ZUtils::UUID& databaseId, uint32_t oid, ObjectMeta** out)
{
    *out = nullptr;
    ZUtils::Ptr<AggrObjMeta> merged;
    // A copy: looking records up may attach or detach nothing, but stays safe if it does.
    std::map<ZUtils::UUID, DatabaseMeta*> registry = mRegistry;
    for (auto& [id, attachment] : registry) {
        ZUtils::Ptr<ObjectMeta> record;
        if (ZUtils::failed(attachment->findObjectMeta(databaseId, oid, record.put())) || !record)
            continue;
        // The first record found, in order of database id, supplies the flags; it is then merged
        // like the others.
        if (!merged) {
            merged = ZUtils::make<AggrObjMeta>(databaseId, oid, record->getFlags());
            if (!merged)
                return ZUtils::kFailure;
        }
        merged->merge(record.get());
    }
    if (!merged)
        return ZUtils::kFailure;
    *out = merged.detach();
    return ZUtils::kSuccess;
}

// A null name is stored as empty text, and that entry still answers getDatabaseName.
ZUtils::Result MetaManagerImpl::setDatabaseName(const ZUtils::UUID& databaseId, const char* name)
{
    mNames[databaseId] = name ? name : "";
    return ZUtils::kSuccess;
}

// A failed look-up is not cached, so a database connected later is still found; a found path is
// kept until setDatabaseName replaces it.
ZUtils::Result MetaManagerImpl::getDatabaseName(const ZUtils::UUID& databaseId, ZStore::Text** out)
{
    *out = nullptr;
    auto cached = mNames.find(databaseId);
    if (cached != mNames.end())
        return ZStore::newText(cached->second.c_str(), out);
    ZUtils::Ptr<ZStore::Database> database;
    ZUtils::Ptr<ZIO::MediaObject> media;
    if (ZUtils::failed(findDatabase(databaseId, database.put())) || !database ||
        ZUtils::failed(database->getMediaObject(media.put())) || !media)
        return ZUtils::kFailure;
    ZIO::URI uri(media->uri());
    std::string name = uri.getPath();
    mNames[databaseId] = name;
    return ZStore::newText(name.c_str(), out);
}

} // namespace ZToolMeta
