/*
 * Goes through an object's references without storing anything and adds the ids that pass the mask
 * to the given list. A plain id is taken as belonging to the database, while an object or a weak
 * reference counts only if its database id equals the one fetched at construction.
 */
#include "CountCodec.h"

#include "StoreLog.h"
#include "zstore/Storable.h"

namespace ZStore {

CountCodec::CountCodec(GenericDatabase* database, uint32_t mask, EnumOIDImpl* list)
    : mDatabase(database), mMask(mask), mList(list)
{
    if (mDatabase && ZUtils::failed(mDatabase->getDatabaseId(&mDatabaseId)))
        mDatabaseId = ZUtils::UUID::Null;
}

ZUtils::Result CountCodec::codeOid(const char*, uint32_t* oid, uint32_t mask)
{
    // With mMask 1, a reference mask of 3 passes (3 & 1 is 1) and a mask of 2 is skipped.
    if ((mask & mMask) && *oid != 0)
        mList->addUnique(*oid);
    return ZUtils::kSuccess;
}

ZUtils::Result CountCodec::codeObject(const char*, ZUtils::Unknown* outer, const ZUtils::UUID&, void** object,
                                      uint32_t mask)
{
    if (outer)
        return ZUtils::raiseError(ZUtils::kNoAggregation, nullptr, storeCategory().id());
    ZUtils::Unknown* target = static_cast<ZUtils::Unknown*>(*object);
    if (!target || !(mask & mMask))
        return ZUtils::kSuccess;
    ZUtils::Ptr<Storable> stored;
    // An object without Storable has no id to collect, so it is passed over as a success.
    if (ZUtils::failed(stored.query(target)))
        return ZUtils::kSuccess;
    ZUtils::Ptr<Database> database;
    stored->getDatabase(database.put());
    ZUtils::UUID databaseId{};
    if (mDatabase && database && ZUtils::succeeded(database->getDatabaseId(&databaseId)) && databaseId == mDatabaseId)
        mList->addUnique(stored->getOid());
    return ZUtils::kSuccess;
}

ZUtils::Result CountCodec::codeWeakReference(const char*, uint32_t* oid, ZUtils::UUID* databaseId, uint32_t mask)
{
    if ((mask & mMask) && *oid != 0 && *databaseId == mDatabaseId)
        mList->addUnique(*oid);
    return ZUtils::kSuccess;
}

} // namespace ZStore
