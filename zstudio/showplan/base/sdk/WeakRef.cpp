// Uncounted references between plan objects.
#include "zsshowplanbase/WeakRef.h"

#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Storable.h"
#include "zutils/Ptr.h"

namespace ZShowPlan {

// An object kept in a database is remembered by database id and oid. Anything else is remembered
// by bare address without a reference, so it must outlive this WeakRef or be cleared from it with
// set(nullptr).
void WeakRef::set(ZUtils::Unknown* object)
{
    *this = WeakRef();
    if (!object)
        return;
    ZUtils::Ptr<ZStore::Storable> stored;
    ZUtils::Ptr<ZStore::Database> database;
    if (ZUtils::succeeded(stored.query(object)) && ZUtils::succeeded(stored->getDatabase(database.put())) && database) {
        database->getDatabaseId(&mDatabaseId);
        mOid = stored->getOid();
        return;
    }
    mObject = object;
}

ZUtils::Result WeakRef::resolve(const ZUtils::UUID& interfaceId, void** out) const
{
    *out = nullptr;
    // A nonzero oid decides the route: the object is asked of its database on each call, and
    // mObject is not looked at.
    if (mOid != 0) {
        ZStore::CDatabaseManager manager;
        ZUtils::Ptr<ZStore::Database> database;
        if (!manager || ZUtils::failed(manager->findDatabase(mDatabaseId, database.put())) || !database)
            return ZUtils::kFailure;
        return database->getObject(mOid, interfaceId, out);
    }
    if (mObject)
        return mObject->queryInterface(interfaceId, out);
    return ZUtils::kFailure;
}

ZUtils::Result WeakRef::persist(ZIO::Codec* codec, const char* name)
{
    ZUtils::Result result = codec->codeWeakReference(name, &mOid, &mDatabaseId, 0);
    // Only the ids pass through the codec. An address from before the read is dropped, even when
    // reading failed.
    if (codec->isReading())
        mObject = nullptr;
    return result;
}

bool WeakRef::operator==(const WeakRef& other) const
{
    // One address is enough to compare by address, so a reference by address never equals one by
    // oid.
    if (mObject || other.mObject)
        return mObject == other.mObject;
    return mOid == other.mOid && mDatabaseId == other.mDatabaseId;
}

} // namespace ZShowPlan
