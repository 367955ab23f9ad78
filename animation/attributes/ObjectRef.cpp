/*
 * Refers to an object by a live pointer, by an object id with a database id, or by both. assign()
 * takes the pointer and any ids the object has, while setFromDatabases() and a read through
 * codeWeak() keep only ids. resolve() prefers the live pointer and otherwise finds the database
 * and asks it for the object. An object id of 0 stands for no stored object.
 */
#include "zattributes/ObjectRef.h"

#include "zio/Persistent.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Storable.h"
#include "zstore/StoreMessages.h"
#include "zstore/StoreResults.h"

namespace ZScene {

void ObjectRef::assign(ZUtils::Unknown* object)
{
    clear();
    if (!object)
        return;
    mObject.query(object);
    // An object that is not storable leaves the ids cleared and can be reached only through the
    // pointer.
    ZUtils::Ptr<ZStore::Storable> stored;
    if (ZUtils::succeeded(stored.query(object)))
        setStorable(stored.get());
}

// An object without a database keeps its object id beside a null database id; getDatabase() then
// finds nothing.
void ObjectRef::setStorable(ZStore::Storable* storable)
{
    mOid = storable->getOid();
    mDatabaseId = ZUtils::UUID::Null;
    ZUtils::Ptr<ZStore::Database> database;
    if (ZUtils::succeeded(storable->getDatabase(database.put())) && database)
        database->getDatabaseId(&mDatabaseId);
}

// The ids are written only after every check has passed, so a failure leaves the reference empty.
// The pointer is left null even on success.
ZUtils::Result ObjectRef::setFromDatabases(ZUtils::Unknown* object)
{
    clear();
    ZUtils::Ptr<ZStore::Storable> stored;
    ZUtils::Ptr<ZStore::Database> database;
    ZUtils::UUID id{};
    if (!object || ZUtils::failed(stored.query(object)) || ZUtils::failed(stored->getDatabase(database.put())) ||
        !database || ZUtils::failed(database->getDatabaseId(&id)))
        return ZStore::kNothingFound;
    ZStore::CDatabaseManager manager;
    ZUtils::Ptr<ZStore::Database> open;
    // The manager must give back this very database; another one open under the same id is
    // refused.
    if (!manager || ZUtils::failed(manager->findDatabase(id, open.put())) || open.get() != database.get())
        return ZStore::kNothingFound;
    mOid = stored->getOid();
    mDatabaseId = id;
    return ZUtils::kSuccess;
}

void ObjectRef::clear()
{
    mOid = 0;
    mDatabaseId = ZUtils::UUID::Null;
    mObject = nullptr;
}

// The codec works on copies, so a failed read changes nothing. The live object is dropped only
// when different ids were read, since it would no longer match them.
ZUtils::Result ObjectRef::codeWeak(ZIO::Codec* codec, const char* name, uint32_t flags)
{
    uint32_t oid = mOid;
    ZUtils::UUID databaseId = mDatabaseId;
    ZUtils::Result result = codec->codeWeakReference(name, &oid, &databaseId, flags);
    if (codec->isReading() && ZUtils::succeeded(result) && (oid != mOid || databaseId != mDatabaseId)) {
        clear();
        mOid = oid;
        mDatabaseId = databaseId;
    }
    return result;
}

ZUtils::Result ObjectRef::getDatabase(ZStore::Database** out) const
{
    *out = nullptr;
    if (mDatabaseId.isNull())
        return ZStore::kNothingFound;
    ZStore::CDatabaseManager manager;
    if (!manager)
        return ZUtils::lastError();
    return manager->findDatabase(mDatabaseId, out);
}

// Tries the live pointer, then the ids. Both outputs are nulled first, so they are defined on each
// failure path.
ZUtils::Result ObjectRef::resolve(void** out, const ZUtils::UUID& iid, ZUtils::WorkItem** item) const
{
    *out = nullptr;
    if (item)
        *item = nullptr;
    if (mObject)
        return mObject->queryInterface(iid, out);
    if (mOid == 0)
        return ZUtils::kFailure;
    ZUtils::Ptr<ZStore::Database> database;
    ZUtils::Result result = getDatabase(database.put());
    // The database is named but not found: a message asks for the object, and this call still
    // fails.
    if (result == ZStore::kNothingFound && !mDatabaseId.isNull())
        ZStore::postObjectWanted(nullptr, mDatabaseId, mOid);
    if (ZUtils::failed(result))
        return result;
    if (!database)
        return ZUtils::kFailure;
    // Without a place for a work item the caller cannot wait, so the object is fetched at once
    // even if it is not loaded.
    if (database->isLoaded(mOid) || !item)
        return database->getObject(mOid, iid, out);
    return database->getObjectLater(mOid, iid, out, item);
}

bool ObjectRef::operator==(const ObjectRef& other) const
{
    if (mObject && mObject.get() == other.mObject.get())
        return true;
    // Ids decide when either side has one: object id 7 in the same database is equal on both sides
    // even if only one holds the pointer.
    if (mOid != 0 || other.mOid != 0)
        return mOid == other.mOid && mDatabaseId == other.mDatabaseId;
    // Neither is stored: only the same object (or none on both sides) is equal.
    return mObject.get() == other.mObject.get();
}

} // namespace ZScene
