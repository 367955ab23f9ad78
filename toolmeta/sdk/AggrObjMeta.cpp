/*
 * Collects the entries of several records of one object into two lists without duplicates and
 * answers queries from them. The lists are filled by merge, once per source record, and the
 * getters and finders then read them without going back to those records. Only isUsedBy and
 * getObject look beyond the lists: the first asks the manager for the merged records of the users,
 * the second looks up the stored object.
 */
#include "AggrObjMeta.h"

#include "ToolMetaSupport.h"

namespace ZToolMeta {

// An entry that cannot be read is skipped and the rest are still merged.
void AggrObjMeta::merge(ObjectMeta* record)
{
    Entry entry{};
    for (uint32_t i = 0, count = record->getUsedCount(); i < count; ++i)
        if (ZUtils::succeeded(record->getUsed(i, &entry.databaseId, &entry.oid, &entry.flags)))
            append(mUsed, entry);
    for (uint32_t i = 0, count = record->getUserCount(); i < count; ++i)
        if (ZUtils::succeeded(record->getUser(i, &entry.databaseId, &entry.oid, &entry.flags)))
            append(mUsers, entry);
}

// Entries are compared by database and object id, not by flags, and the first one wins. If one
// record lists object 5 with flags 0x01 and the next lists it with 0x04, a single entry with 0x01
// remains.
void AggrObjMeta::append(std::vector<Entry>& list, const Entry& entry)
{
    for (const Entry& listed : list)
        if (listed.databaseId == entry.databaseId && listed.oid == entry.oid)
            return;
    list.push_back(entry);
}

// Flags must match exactly, not bit by bit: an entry with 0x05 is not found by asking for 0x01.
int32_t AggrObjMeta::find(const std::vector<Entry>& list, const ZUtils::UUID& databaseId, uint32_t oid, uint32_t flags)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].databaseId == databaseId && list[i].oid == oid && list[i].flags == flags)
            return static_cast<int32_t>(i);
    return -1;
}

ZUtils::Result AggrObjMeta::get(const std::vector<Entry>& list, uint32_t index, ZUtils::UUID* databaseId, uint32_t* oid,
                                uint32_t* flags)
{
    // The outputs are left untouched when the index is out of range.
    if (index >= list.size())
        return ZUtils::raiseError(ZUtils::kInvalidData, "Invalid index", logCategory());
    *databaseId = list[index].databaseId;
    *oid = list[index].oid;
    *flags = list[index].flags;
    return ZUtils::kSuccess;
}

ZUtils::Result AggrObjMeta::getIdentity(ZUtils::UUID* databaseId, uint32_t* oid)
{
    *databaseId = mDatabaseId;
    *oid = mOid;
    return ZUtils::kSuccess;
}

ZUtils::Result AggrObjMeta::getObject(ZUtils::Unknown** out)
{
    return findStoredObject(mDatabaseId, mOid, out);
}

ZUtils::Result AggrObjMeta::setIdentity(const ZUtils::UUID& databaseId, uint32_t oid)
{
    // Entries merged earlier stay in the lists, although isUsedBy compares them with the new
    // database id.
    mDatabaseId = databaseId;
    mOid = oid;
    return ZUtils::kSuccess;
}

ZUtils::Result AggrObjMeta::getOwner(DatabaseMeta** out)
{
    *out = nullptr;
    // A merged record can come from several attachments, so it has no single owner.
    return ZUtils::kFailure;
}

int32_t AggrObjMeta::findUser(const ZUtils::UUID& databaseId, uint32_t oid, uint32_t flags)
{
    return find(mUsers, databaseId, oid, flags);
}

ZUtils::Result AggrObjMeta::getUser(uint32_t index, ZUtils::UUID* databaseId, uint32_t* oid, uint32_t* flags)
{
    return get(mUsers, index, databaseId, oid, flags);
}

int32_t AggrObjMeta::findUsed(const ZUtils::UUID& databaseId, uint32_t oid, uint32_t flags)
{
    return find(mUsed, databaseId, oid, flags);
}

ZUtils::Result AggrObjMeta::getUsed(uint32_t index, ZUtils::UUID* databaseId, uint32_t* oid, uint32_t* flags)
{
    return get(mUsed, index, databaseId, oid, flags);
}

bool AggrObjMeta::isUsedBy(uint32_t oid, bool direct)
{
    for (const Entry& user : mUsers)
        if (user.databaseId == mDatabaseId && user.oid == oid)
            return true;
    if (direct)
        return false;
    // Two steps back at most: the users, and the users of the users.
    CMetaManager manager;
    if (!manager)
        return false;
    for (const Entry& user : mUsers) {
        ZUtils::Ptr<ObjectMeta> merged;
        // Passing true for direct ends the search here, so records that use each other in a circle
        // cannot cause endless recursion. If A is used by B, B by C and C by D, A reports C as a
        // user but not D.
        if (ZUtils::succeeded(manager->getObjectMeta(user.databaseId, user.oid, merged.put())) && merged &&
            merged->isUsedBy(oid, true))
            return true;
    }
    return false;
}

} // namespace ZToolMeta
