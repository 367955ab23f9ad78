/*
 * Holds, for one stored object, the objects that use it and those it uses, as two sorted lists of
 * ids with flags. Users come from the source database, mSrcDb, and are kept without a database id;
 * used objects may lie elsewhere, and foreign ones are also counted with the owner. A call with
 * reciprocal set changes this record and then the partner's, passing false so that the change does
 * not bounce back. Partners are reached through the owner, so setOwner has to run before
 * setIdentity and such calls.
 */
#include "ObjectMetaImpl.h"

#include <algorithm>
#include <set>

#include "CountCodec.h"
#include "ToolMetaSupport.h"
#include "zio/StoredCount.h"
#include "zio/StoredVersion.h"
#include "zstore/Database.h"

namespace ZToolMeta {

namespace {

// Stored flags of records before version 3 had other bits.
uint32_t translateOldFlags(uint32_t stored)
{
    // Bits other than the three tested are dropped: 0x0D gives kRefEmbedded and kRefParent.
    uint32_t flags = 0;
    if (stored & 0x01)
        flags |= kRefEmbedded;
    if (stored & 0x02)
        flags |= kRefAsset;
    if (stored & 0x04)
        flags |= kRefParent;
    return flags;
}

// Flags take one byte in the record, so bits above the lowest 8 are not stored. *flags changes
// only after a successful read.
ZUtils::Result codeFlags(ZIO::Codec* codec, uint32_t version, uint32_t* flags)
{
    uint8_t byte = static_cast<uint8_t>(*flags & 0xFF);
    ZUtils::Result result = codec->codeUInt8("flags", &byte);
    if (ZUtils::succeeded(result) && codec->isReading())
        *flags = version < 3 ? translateOldFlags(byte) : byte;
    return result;
}

ZUtils::Result alienUser(const char* text)
{
    return ZUtils::raiseError(ZUtils::kInvalidData, text, logCategory());
}

} // namespace

// One user may appear several times with different flags: (5,2), (5,4), (7,1). The binary searches
// rely on this order.
bool ObjectMetaImpl::lessUser(const User& a, const User& b)
{
    return a.oid != b.oid ? a.oid < b.oid : a.flags < b.flags;
}

bool ObjectMetaImpl::lessUsed(const Used& a, const Used& b)
{
    int order = ZUtils::compare(a.databaseId, b.databaseId);
    if (order != 0)
        return order < 0;
    return a.oid != b.oid ? a.oid < b.oid : a.flags < b.flags;
}

// The member's name hides the namespace's function, hence the qualified call.
void ObjectMetaImpl::markModified()
{
    ZToolMeta::markModified(static_cast<ObjectMeta*>(this));
}

// Clears the pointer only for the owner that asks, as another may have adopted the record since.
// mSrcDb stays, so persist can still write it.
void ObjectMetaImpl::forgetOwner(DatabaseMeta* owner)
{
    if (mOwner == owner)
        mOwner = nullptr;
}

ZUtils::Result ObjectMetaImpl::getIdentity(ZUtils::UUID* databaseId, uint32_t* oid)
{
    *databaseId = mDatabaseId;
    *oid = mOid;
    return ZUtils::kSuccess;
}

ZUtils::Result ObjectMetaImpl::getObject(ZUtils::Unknown** out)
{
    return findStoredObject(mDatabaseId, mOid, out);
}

// References are scanned only when the object lives in the owner's described database; a record
// about an object elsewhere gets no used entries here.
ZUtils::Result ObjectMetaImpl::setIdentity(const ZUtils::UUID& databaseId, uint32_t oid)
{
    mDatabaseId = databaseId;
    mOid = oid;
    if (databaseId == mSrcDb)
        updateUsed();
    return ZUtils::kSuccess;
}

ZUtils::Result ObjectMetaImpl::setFlags(uint32_t flags)
{
    mFlags = flags;
    markModified();
    return ZUtils::kSuccess;
}

// Succeeds with null when there is no owner; otherwise the caller gets a reference to release.
ZUtils::Result ObjectMetaImpl::getOwner(DatabaseMeta** out)
{
    *out = mOwner;
    if (mOwner)
        mOwner->addRef();
    return ZUtils::kSuccess;
}

// No reference is taken, so the owner has to call forgetOwner before it goes. mSrcDb stays null
// when the described database cannot be reached.
ZUtils::Result ObjectMetaImpl::setOwner(DatabaseMeta* owner)
{
    mOwner = owner;
    mSrcDb = ZUtils::UUID::Null;
    ZUtils::Ptr<ZStore::Database> described;
    if (owner && ZUtils::succeeded(owner->getDatabase(described.put())) && described)
        described->getDatabaseId(&mSrcDb);
    return ZUtils::kSuccess;
}

// Finds the partner record through the owner and creates it if asked. A success that delivers no
// record is turned into a failure, so callers need to check just the result.
ZUtils::Result ObjectMetaImpl::otherRecord(const ZUtils::UUID& databaseId, uint32_t oid, bool create, ObjectMeta** out)
{
    *out = nullptr;
    if (!mOwner)
        return ZUtils::kFailure;
    ZUtils::Result result = mOwner->findObjectMeta(databaseId, oid, out);
    if ((ZUtils::failed(result) || !*out) && create) {
        if (*out) {
            (*out)->release();
            *out = nullptr;
        }
        result = mOwner->createObjectMeta(databaseId, oid, out);
    }
    if (ZUtils::succeeded(result) && !*out)
        result = ZUtils::kFailure;
    return result;
}

// Id and flags must both match; the same user under other flags is not a hit.
int32_t ObjectMetaImpl::findUser(const ZUtils::UUID& databaseId, uint32_t oid, uint32_t flags)
{
    if (databaseId != mSrcDb)
        return -1;
    User key{oid, flags};
    auto entry = std::lower_bound(mUsers.begin(), mUsers.end(), key, lessUser);
    if (entry == mUsers.end() || entry->oid != oid || entry->flags != flags)
        return -1;
    return static_cast<int32_t>(entry - mUsers.begin());
}

ZUtils::Result ObjectMetaImpl::getUser(uint32_t index, ZUtils::UUID* databaseId, uint32_t* oid, uint32_t* flags)
{
    if (index >= mUsers.size())
        return ZUtils::raiseError(ZUtils::kInvalidData, "Invalid index", logCategory());
    *databaseId = mSrcDb;
    *oid = mUsers[index].oid;
    *flags = mUsers[index].flags;
    return ZUtils::kSuccess;
}

// lower_bound gives both the place to look for a duplicate and the place to insert. A duplicate
// does not mark the record modified.
void ObjectMetaImpl::insertUser(uint32_t oid, uint32_t flags)
{
    User key{oid, flags};
    auto entry = std::lower_bound(mUsers.begin(), mUsers.end(), key, lessUser);
    if (entry != mUsers.end() && entry->oid == oid && entry->flags == flags)
        return;
    mUsers.insert(entry, key);
    markModified();
}

// With reciprocal set, adding user 7 puts 7 in this list, then puts this object in record 7's used
// list with the same flags. Record 7 is created if need be.
ZUtils::Result ObjectMetaImpl::addUser(const ZUtils::UUID& databaseId, uint32_t oid, uint32_t flags, bool reciprocal)
{
    if (databaseId != mSrcDb)
        return alienUser("Attempt to add alien object as user.");
    insertUser(oid, flags);
    if (!reciprocal)
        return ZUtils::kSuccess;
    ZUtils::Ptr<ObjectMeta> user;
    ZUtils::Result result = otherRecord(databaseId, oid, true, user.put());
    if (ZUtils::failed(result))
        return result;
    user->addUsedMeta(this, flags, false);
    return ZUtils::kSuccess;
}

ZUtils::Result ObjectMetaImpl::addUserMeta(ObjectMeta* user, uint32_t flags, bool reciprocal)
{
    if (!user)
        return ZUtils::raiseError(ZUtils::kInvalidData, nullptr, logCategory());
    ZUtils::UUID databaseId{};
    uint32_t oid = 0;
    user->getIdentity(&databaseId, &oid);
    ZUtils::Result result = addUser(databaseId, oid, flags, false);
    if (ZUtils::succeeded(result) && reciprocal)
        user->addUsedMeta(this, flags, false);
    return result;
}

// An object whose stored identity cannot be had is skipped, and that counts as success.
ZUtils::Result ObjectMetaImpl::addUserObject(ZUtils::Unknown* object, uint32_t flags, bool reciprocal)
{
    ZUtils::UUID databaseId{};
    uint32_t oid = 0;
    if (ZUtils::failed(storedIdentity(object, &databaseId, &oid)))
        return ZUtils::kSuccess;
    return addUser(databaseId, oid, flags, reciprocal);
}

// The id is taken as one from this object's own database, so addUser refuses it when that is not
// mSrcDb.
ZUtils::Result ObjectMetaImpl::addUserOid(uint32_t oid, uint32_t flags, bool reciprocal)
{
    return addUser(mDatabaseId, oid, flags, reciprocal);
}

// Removes the user under whatever flags it has. User 7 with flags 1 and 2 means two erasures and
// two removeUsedMeta calls, each dropping one entry on the other side.
ZUtils::Result ObjectMetaImpl::removeUserMeta(ObjectMeta* user, bool reciprocal)
{
    if (!user)
        return ZUtils::raiseError(ZUtils::kInvalidData, nullptr, logCategory());
    ZUtils::UUID databaseId{};
    uint32_t oid = 0;
    user->getIdentity(&databaseId, &oid);
    if (databaseId != mSrcDb)
        return alienUser("Attempt to remove alien object as user.");
    for (auto entry = mUsers.begin(); entry != mUsers.end();) {
        if (entry->oid != oid) {
            ++entry;
            continue;
        }
        entry = mUsers.erase(entry);
        markModified();
        if (reciprocal)
            user->removeUsedMeta(this, false);
    }
    return ZUtils::kSuccess;
}

// Takes out one entry, the one with the lowest flags for this id. A user not in the list counts as
// success, and a partner record is looked up but not created.
ZUtils::Result ObjectMetaImpl::removeUser(const ZUtils::UUID& databaseId, uint32_t oid, bool reciprocal)
{
    if (databaseId != mSrcDb)
        return alienUser("Attempt to remove alien object as user.");
    auto entry = std::find_if(mUsers.begin(), mUsers.end(), [&](const User& user) { return user.oid == oid; });
    if (entry == mUsers.end())
        return ZUtils::kSuccess;
    mUsers.erase(entry);
    markModified();
    if (!reciprocal)
        return ZUtils::kSuccess;
    ZUtils::Ptr<ObjectMeta> user;
    ZUtils::Result result = otherRecord(mSrcDb, oid, false, user.put());
    if (ZUtils::failed(result))
        return result;
    user->removeUsedMeta(this, false);
    return ZUtils::kSuccess;
}

// With direct set just this list counts. Otherwise, if B uses A and C uses B, then A is used by C.
// Flags play no part.
bool ObjectMetaImpl::isUsedBy(uint32_t oid, bool direct)
{
    auto isUser = [oid](const std::vector<User>& users) {
        return std::any_of(users.begin(), users.end(), [oid](const User& user) { return user.oid == oid; });
    };
    if (isUser(mUsers))
        return true;
    if (direct || mUsers.empty())
        return false;
    // Breadth first over the users of the users; every record is looked at once, so
    // objects that use each other end the search.
    std::set<uint32_t> seen{mOid};
    std::vector<uint32_t> pending;
    for (const User& user : mUsers)
        if (seen.insert(user.oid).second)
            pending.push_back(user.oid);
    // pending grows during the walk, so it is indexed rather than iterated. A user without a
    // record is skipped.
    for (size_t next = 0; next < pending.size(); ++next) {
        ZUtils::Ptr<ObjectMeta> record;
        if (ZUtils::failed(otherRecord(mSrcDb, pending[next], false, record.put())))
            continue;
        uint32_t count = record->getUserCount();
        for (uint32_t i = 0; i < count; ++i) {
            ZUtils::UUID databaseId{};
            uint32_t user = 0;
            uint32_t flags = 0;
            if (ZUtils::failed(record->getUser(i, &databaseId, &user, &flags)))
                continue;
            // Tested before the seen check, because the id sought may be this object's own, which
            // seen already holds; a cycle back to it must still be reported.
            if (user == oid)
                return true;
            if (seen.insert(user).second)
                pending.push_back(user);
        }
    }
    return false;
}

int32_t ObjectMetaImpl::findUsed(const ZUtils::UUID& databaseId, uint32_t oid, uint32_t flags)
{
    Used key{databaseId, oid, flags};
    auto entry = std::lower_bound(mUsed.begin(), mUsed.end(), key, lessUsed);
    if (entry == mUsed.end() || entry->databaseId != databaseId || entry->oid != oid || entry->flags != flags)
        return -1;
    return static_cast<int32_t>(entry - mUsed.begin());
}

ZUtils::Result ObjectMetaImpl::getUsed(uint32_t index, ZUtils::UUID* databaseId, uint32_t* oid, uint32_t* flags)
{
    if (index >= mUsed.size())
        return ZUtils::raiseError(ZUtils::kInvalidData, "Invalid index", logCategory());
    *databaseId = mUsed[index].databaseId;
    *oid = mUsed[index].oid;
    *flags = mUsed[index].flags;
    return ZUtils::kSuccess;
}

// A foreign database's count goes up by one per entry, so an object used under two flags counts
// twice. A duplicate returns before the count is touched.
void ObjectMetaImpl::insertUsed(const ZUtils::UUID& databaseId, uint32_t oid, uint32_t flags)
{
    if (findUsed(databaseId, oid, flags) >= 0)
        return;
    Used key{databaseId, oid, flags};
    mUsed.insert(std::lower_bound(mUsed.begin(), mUsed.end(), key, lessUsed), key);
    markModified();
    if (databaseId != mDatabaseId && mOwner)
        mOwner->addUsedDatabase(databaseId, 1);
}

// The database id is copied first, since erasing invalidates the iterator. The count added in
// insertUsed is given back under the same condition.
void ObjectMetaImpl::eraseUsed(std::vector<Used>::iterator entry)
{
    ZUtils::UUID databaseId = entry->databaseId;
    mUsed.erase(entry);
    markModified();
    if (databaseId != mDatabaseId && mOwner)
        mOwner->removeUsedDatabase(databaseId, 1);
}

// The used object may lie in another database; whether this object is accepted as its user is
// decided by addUser on the other record.
ZUtils::Result ObjectMetaImpl::addUsed(const ZUtils::UUID& databaseId, uint32_t oid, uint32_t flags, bool reciprocal)
{
    insertUsed(databaseId, oid, flags);
    if (!reciprocal)
        return ZUtils::kSuccess;
    ZUtils::Ptr<ObjectMeta> used;
    ZUtils::Result result = otherRecord(databaseId, oid, true, used.put());
    if (ZUtils::failed(result))
        return result;
    used->addUserMeta(this, flags, false);
    return ZUtils::kSuccess;
}

ZUtils::Result ObjectMetaImpl::addUsedMeta(ObjectMeta* used, uint32_t flags, bool reciprocal)
{
    if (!used)
        return ZUtils::raiseError(ZUtils::kInvalidData, nullptr, logCategory());
    ZUtils::UUID databaseId{};
    uint32_t oid = 0;
    used->getIdentity(&databaseId, &oid);
    addUsed(databaseId, oid, flags, false);
    if (reciprocal)
        used->addUserMeta(this, flags, false);
    return ZUtils::kSuccess;
}

ZUtils::Result ObjectMetaImpl::addUsedObject(ZUtils::Unknown* object, uint32_t flags, bool reciprocal)
{
    ZUtils::UUID databaseId{};
    uint32_t oid = 0;
    if (ZUtils::failed(storedIdentity(object, &databaseId, &oid)))
        return ZUtils::kSuccess;
    return addUsed(databaseId, oid, flags, reciprocal);
}

ZUtils::Result ObjectMetaImpl::addUsedOid(uint32_t oid, uint32_t flags, bool reciprocal)
{
    return addUsed(mDatabaseId, oid, flags, reciprocal);
}

// When no entry matches, removeUsed fails and the partner is left unchanged, but this call still
// succeeds.
ZUtils::Result ObjectMetaImpl::removeUsedMeta(ObjectMeta* used, bool reciprocal)
{
    if (!used)
        return ZUtils::raiseError(ZUtils::kInvalidData, nullptr, logCategory());
    ZUtils::UUID databaseId{};
    uint32_t oid = 0;
    used->getIdentity(&databaseId, &oid);
    if (ZUtils::succeeded(removeUsed(databaseId, oid, false)) && reciprocal)
        used->removeUserMeta(this, false);
    return ZUtils::kSuccess;
}

// Removes one entry, the match with the lowest flags. Unlike in removeUser a missing entry is a
// failure, while a partner record that cannot be found is ignored.
ZUtils::Result ObjectMetaImpl::removeUsed(const ZUtils::UUID& databaseId, uint32_t oid, bool reciprocal)
{
    auto entry = std::find_if(mUsed.begin(), mUsed.end(),
                              [&](const Used& item) { return item.databaseId == databaseId && item.oid == oid; });
    if (entry == mUsed.end())
        return ZUtils::kFailure;
    eraseUsed(entry);
    if (!reciprocal)
        return ZUtils::kSuccess;
    ZUtils::Ptr<ObjectMeta> used;
    if (ZUtils::succeeded(otherRecord(databaseId, oid, false, used.put())))
        used->removeUserMeta(this, false);
    return ZUtils::kSuccess;
}

// Rebuilds the used list by running the object's own persist with a CountCodec constructed on this
// record.
ZUtils::Result ObjectMetaImpl::updateUsed()
{
    ZUtils::Ptr<ZUtils::Unknown> object;
    if (ZUtils::failed(getObject(object.put())) || !object)
        return ZUtils::kFailure;
    ZUtils::Ptr<ZIO::Persistent> persistent;
    if (ZUtils::failed(persistent.query(object.get())))
        return ZUtils::kFailure;
    // Cleared only now, so an object that cannot be loaded or is not persistent leaves the old
    // entries in place.
    mFlags &= ~kRefEmbedded;
    mUsed.clear();
    ZUtils::UUID databaseId{};
    holdingDatabaseId(object.get(), &databaseId);
    ZIO::PersistentInfo info{};
    persistent->getPersistentInfo(&info);
    ZUtils::Ptr<CountCodec> codec = ZUtils::make<CountCodec>(databaseId, this);
    if (!codec)
        return ZUtils::kFailure;
    persistent->persist(codec.get(), info.version);
    return ZUtils::kSuccess;
}

// The order of the fields is the stored layout, and one sequence serves reading and writing;
// moving a field would shift what follows it.
ZUtils::Result ObjectMetaImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version < kOldestVersion || version > kVersion)
        return ZIO::refuseStoredVersion();
    bool reading = codec->isReading();
    ZUtils::UUID holder{};
    holdingDatabaseId(static_cast<ObjectMeta*>(this), &holder);
    // The source database is written only when it differs from the database holding the record. On
    // reading, 0 means that the holder is the source.
    uint8_t displaced = !reading && mSrcDb != holder ? 1 : 0;
    ZUtils::Result result = codec->codeUInt8("displaced", &displaced);
    if (ZUtils::succeeded(result) && displaced)
        result = codec->codeUUID("srcDb", &mSrcDb);
    else if (ZUtils::succeeded(result) && reading)
        mSrcDb = holder;
    if (ZUtils::succeeded(result))
        result = codec->codeWeakReference("object", &mOid, &mDatabaseId, kRefAsset);
    if (ZUtils::succeeded(result))
        result = codeFlags(codec, version, &mFlags);
    if (ZUtils::succeeded(result) && version == 1 && reading) {
        // Version 1 records carry one more reference here. It is read and dropped, so that the
        // lists after it are read from the right place.
        uint32_t containerOid = 0;
        ZUtils::UUID containerDatabase{};
        result = codec->codeWeakReference("container", &containerOid, &containerDatabase, kRefAsset);
    }
    if (ZUtils::succeeded(result))
        result = persistLists(codec, version);
    return result;
}

ZUtils::Result ObjectMetaImpl::persistLists(ZIO::Codec* codec, uint32_t version)
{
    bool reading = codec->isReading();
    uint32_t count = static_cast<uint32_t>(mUsers.size());
    ZUtils::Result result = ZIO::codeStoredCount(codec, "userCount", count);
    if (ZUtils::failed(result))
        return result;
    // On reading, the list is sized from the stored count and the loop fills its entries; on
    // writing, the loop runs over the existing ones.
    if (reading)
        mUsers.assign(count, User{0, 0});
    result = codec->beginGroup("users");
    for (User& user : mUsers) {
        if (ZUtils::succeeded(result))
            result = codec->codeOid("oid", &user.oid, 0);
        if (ZUtils::succeeded(result))
            result = codeFlags(codec, version, &user.flags);
    }
    if (ZUtils::succeeded(result))
        result = codec->endGroup("users");

    count = static_cast<uint32_t>(mUsed.size());
    if (ZUtils::succeeded(result))
        result = ZIO::codeStoredCount(codec, "usedCount", count);
    if (ZUtils::failed(result))
        return result;
    if (reading)
        mUsed.assign(count, Used{ZUtils::UUID{}, 0, 0});
    result = codec->beginGroup("used");
    for (Used& used : mUsed) {
        // A used entry carries its database id, since it may lie in another database; a user entry
        // has just an id and flags.
        if (ZUtils::succeeded(result))
            result = codec->codeWeakReference("object", &used.oid, &used.databaseId, kRefAsset);
        if (ZUtils::succeeded(result))
            result = codeFlags(codec, version, &used.flags);
    }
    if (ZUtils::succeeded(result))
        result = codec->endGroup("used");
    if (reading) {
        // Look-ups are binary searches: a record stored out of order is put in order.
        std::sort(mUsers.begin(), mUsers.end(), lessUser);
        std::sort(mUsed.begin(), mUsed.end(), lessUsed);
    }
    return result;
}

} // namespace ZToolMeta
