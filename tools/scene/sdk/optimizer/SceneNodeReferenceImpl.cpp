/*
 * Keeps a link to a stored object as an object id plus a database id, and holds the loaded object
 * once its database could be found. setReference() and getObject() both try to load it, so a link
 * set too early is completed by a later getObject().
 */
#include "SceneNodeReferenceImpl.h"

#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"

namespace ZScene {

ZUtils::Result SceneNodeReferenceImpl::setReference(uint32_t oid, const ZUtils::UUID& databaseId)
{
    // A changed id drops the cached object first, because resolve() returns at once while mObject
    // is set.
    if (oid != mOid || databaseId != mDatabaseId)
        mObject = nullptr;
    mOid = oid;
    mDatabaseId = databaseId;
    resolve();
    return ZUtils::kSuccess;
}

void SceneNodeReferenceImpl::resolve()
{
    if (mObject || mOid == 0)
        return;
    ZStore::CDatabaseManager manager;
    ZUtils::Ptr<ZStore::Database> database;
    if (manager && ZUtils::succeeded(manager->findDatabase(mDatabaseId, database.put())) && database)
        database->getObject(mOid, ZUtils::Unknown::kIID, mObject.putVoid());
}

ZUtils::Result SceneNodeReferenceImpl::getObjectId(uint32_t* out)
{
    // Id 0 stands for no reference; *out is then left untouched.
    if (mOid == 0)
        return ZUtils::kFailure;
    *out = mOid;
    return ZUtils::kSuccess;
}

ZUtils::Result SceneNodeReferenceImpl::getDatabaseId(ZUtils::UUID* out)
{
    if (mOid == 0)
        return ZUtils::kFailure;
    *out = mDatabaseId;
    return ZUtils::kSuccess;
}

ZUtils::Result SceneNodeReferenceImpl::getObject(ZUtils::Unknown** out)
{
    resolve();
    if (mObject)
        *out = ZUtils::Ptr<ZUtils::Unknown>(mObject).detach();
    return mObject ? ZUtils::kSuccess : ZUtils::kFailure;
}

} // namespace ZScene
