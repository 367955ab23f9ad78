/*
 * Turns database and object ids into live objects, and a stored object back into its ids. The
 * first direction goes through the database manager, with findStoredObject building on
 * findDatabase; the second starts by querying the object for Storable, which is what decides
 * whether it counts as stored.
 */
#include "ToolMetaSupport.h"

#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Storable.h"

namespace ZToolMeta {

uint32_t logCategory()
{
    // Constructed on the first call, which the language makes thread-safe; later calls just return
    // the id.
    static ZUtils::LogCategory sCategory(kCategoryName);
    return sCategory.id();
}

ZUtils::Result findDatabase(const ZUtils::UUID& databaseId, ZStore::Database** out)
{
    *out = nullptr;
    if (databaseId.isNull())
        return ZUtils::kFailure;
    ZStore::CDatabaseManager manager;
    if (!manager)
        return ZUtils::kFailure;
    return manager->findDatabase(databaseId, out);
}

ZUtils::Result findStoredObject(const ZUtils::UUID& databaseId, uint32_t oid, ZUtils::Unknown** out)
{
    *out = nullptr;
    ZUtils::Ptr<ZStore::Database> database;
    // The pointer is tested as well as the result, because it is dereferenced next.
    if (ZUtils::failed(findDatabase(databaseId, database.put())) || !database)
        return ZUtils::kFailure;
    return database->getObject(oid, ZUtils::Unknown::kIID, reinterpret_cast<void**>(out));
}

ZUtils::Result holdingDatabaseId(ZUtils::Unknown* object, ZUtils::UUID* out)
{
    *out = ZUtils::UUID::Null;
    ZUtils::Ptr<ZStore::Storable> stored;
    ZUtils::Ptr<ZStore::Database> database;
    if (!object || ZUtils::failed(stored.query(object)) || ZUtils::failed(stored->getDatabase(database.put())) ||
        !database)
        return ZUtils::kFailure;
    return database->getDatabaseId(out);
}

ZUtils::Result storedIdentity(ZUtils::Unknown* object, ZUtils::UUID* databaseId, uint32_t* oid)
{
    ZUtils::Ptr<ZStore::Storable> stored;
    // The null test must come first, as the query needs an object. On failure the oid is left
    // unwritten, so callers should look at the result before using it.
    if (!object || ZUtils::failed(stored.query(object)) || ZUtils::failed(holdingDatabaseId(object, databaseId)))
        return ZUtils::kFailure;
    *oid = stored->getOid();
    return ZUtils::kSuccess;
}

void markModified(ZUtils::Unknown* object, bool modified)
{
    ZUtils::Ptr<ZStore::Storable> stored;
    if (object && ZUtils::succeeded(stored.query(object)))
        stored->setModified(modified);
}

} // namespace ZToolMeta
