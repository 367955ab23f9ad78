/*
 * Keeps records about the objects of databases in a metadata database, which may be the described
 * database itself. Both are held as ids and resolved when needed, so a call can fail because one
 * is not connected. getIndex leads from an object id to a record id; findObjectMeta and
 * createObjectMeta use it and adopt what they return, so that forgetRecords can later cut the
 * records' pointers back to this object. markup creates absent records and ends in commit, whose
 * written count isUpToDate compares.
 */
#include "DatabaseMetaImpl.h"

#include <stdio.h>

#include "ObjectMetaImpl.h"
#include "ToolMetaSupport.h"
#include "zstore/Database.h"
#include "zstore/Enumerators.h"
#include "zstore/ReverseIndex.h"
#include "zstore/Storable.h"
#include "zstore/Text.h"
#include "zutils/String.h"

namespace ZToolMeta {

namespace {

// The id is printed as a signed number, so 4294967295 becomes "-1"; adding, looking up and
// removing must build the key the same way. The longest text, "-2147483648", takes 12 bytes with
// its terminator.
struct ObjectKey {
    char text[16];
    explicit ObjectKey(uint32_t oid) { snprintf(text, sizeof text, "%d", static_cast<int32_t>(oid)); }
};

std::string indexPath(const ZUtils::UUID& databaseId)
{
    char id[ZUtils::UUID::kTextLength + 1];
    databaseId.encode(id);
    return std::string(kObjectIndexPrefix) + id;
}

uint32_t storedOid(ZUtils::Unknown* object)
{
    ZUtils::Ptr<ZStore::Storable> stored;
    return object && ZUtils::succeeded(stored.query(object)) ? stored->getOid() : 0;
}

ZUtils::UUID idOf(ZStore::Database* database)
{
    ZUtils::UUID id{};
    if (database)
        database->getDatabaseId(&id);
    return id;
}

} // namespace

// setDatabase(nullptr) takes the manager's uncounted pointer to this object out of the registry.
// forgetRecords still needs mMetaId to reach the loaded records, which would otherwise point to a
// destroyed owner.
DatabaseMetaImpl::~DatabaseMetaImpl()
{
    setDatabase(nullptr);
    mListeners.clear();
    forgetRecords();
    mIndexes.clear();
    mRecord = nullptr;
}

// A record that is not in memory holds no owner pointer, so it is left alone rather than loaded
// just for this.
void DatabaseMetaImpl::disown(ZStore::Database* meta, uint32_t recordOid, bool markUnmodified)
{
    ZIO::PersistentInfo info{};
    // The class test is what makes the static_cast below valid.
    if (!meta->isLoaded(recordOid) || ZUtils::failed(meta->getPersistentInfo(recordOid, &info)) ||
        info.clsid != kObjectMetaClass)
        return;
    ZUtils::Ptr<ObjectMeta> record;
    if (ZUtils::failed(meta->getObject(recordOid, ObjectMeta::kIID, record.putVoid())) || !record)
        return;
    static_cast<ObjectMetaImpl*>(record.get())->forgetOwner(this);
    if (markUnmodified)
        markModified(record.get(), false);
}

void DatabaseMetaImpl::forgetRecords()
{
    ZUtils::Ptr<ZStore::Database> meta;
    if (!mAdopted.empty() && ZUtils::succeeded(getMetaDatabase(meta.put())) && meta)
        for (uint32_t oid : mAdopted)
            disown(meta.get(), oid, false);
    mAdopted.clear();
}

// The old id is unregistered before it is overwritten. The new one must be in place before
// registering, because registerDatabaseMeta calls back into getDatabase, which resolves
// mDescribedId.
ZUtils::Result DatabaseMetaImpl::setDatabase(ZStore::Database* database)
{
    CMetaManager manager;
    if (!mDescribedId.isNull() && manager)
        manager->unregisterDatabaseMeta(mDescribedId);
    mDescribedId = idOf(database);
    if (database && manager)
        manager->registerDatabaseMeta(this);
    return ZUtils::kSuccess;
}

// With no database set this succeeds and hands out null, so callers test the pointer as well as
// the result.
ZUtils::Result DatabaseMetaImpl::getDatabase(ZStore::Database** out)
{
    *out = nullptr;
    if (mDescribedId.isNull())
        return ZUtils::kSuccess;
    return findDatabase(mDescribedId, out);
}

// forgetRecords comes first because it reaches the adopted records through the old mMetaId. A
// database that has no database record yet is accepted; mRecord then stays null until createMeta.
ZUtils::Result DatabaseMetaImpl::setMetaDatabase(ZStore::Database* database)
{
    forgetRecords();
    mIndexes.clear();
    mMetaId = idOf(database);
    mRecord = nullptr;
    if (!database)
        return ZUtils::kSuccess;
    ZUtils::Ptr<ZStore::Index> names;
    if (ZUtils::failed(database->getNameIndex(names.put())) || !names)
        return ZUtils::kSuccess;
    uint32_t oid = names->lookup(kDatabaseRecordName);
    if (oid != 0)
        database->getObject(oid, DBMeta::kIID, mRecord.putVoid());
    return ZUtils::kSuccess;
}

ZUtils::Result DatabaseMetaImpl::getMetaDatabase(ZStore::Database** out)
{
    *out = nullptr;
    if (mMetaId.isNull())
        return ZUtils::kSuccess;
    return findDatabase(mMetaId, out);
}

bool DatabaseMetaImpl::isUpToDate()
{
    ZUtils::Ptr<ZStore::Database> described;
    if (!mRecord || ZUtils::failed(getDatabase(described.put())) || !described)
        return false;
    uint32_t expected = mRecord->getWrittenCount();
    // A stored count of 500 is expected to read 501 here, as the record is written after the count
    // was taken.
    if (mDescribedId == mMetaId)
        ++expected; // the commit's own save of the record
    return described->getObjectsWritten() == expected;
}

// Binds the new record under the name setMetaDatabase looks up later. The name hint is optional
// and its absence is no failure.
ZUtils::Result DatabaseMetaImpl::createMeta()
{
    if (mRecord)
        return ZUtils::kSuccess;
    ZUtils::Ptr<ZStore::Database> meta;
    if (ZUtils::failed(getMetaDatabase(meta.put())) || !meta ||
        ZUtils::failed(meta->createObject(0, kDatabaseRecordName, kDBMetaClass, DBMeta::kIID, mRecord.putVoid())) ||
        !mRecord)
        return ZUtils::kFailure;
    CMetaManager manager;
    ZUtils::Ptr<ZStore::Text> name;
    if (manager && ZUtils::succeeded(manager->getDatabaseName(mDescribedId, name.put())) && name)
        mRecord->setDatabaseNameHint(mDescribedId, name->getText());
    return ZUtils::kSuccess;
}

// The pointer returned is borrowed from mIndexes and lasts until its entry is replaced or
// setMetaDatabase clears the map.
ZStore::Index* DatabaseMetaImpl::getIndex(const ZUtils::UUID& databaseId)
{
    auto known = mIndexes.find(databaseId);
    if (known != mIndexes.end())
        return known->second.get();
    ZUtils::Ptr<ZStore::Database> meta;
    ZUtils::Ptr<ZStore::Index> names;
    if (ZUtils::failed(getMetaDatabase(meta.put())) || !meta || ZUtils::failed(meta->getNameIndex(names.put())) ||
        !names)
        return nullptr;
    uint32_t oid = names->lookup(indexPath(databaseId).c_str());
    if (oid == 0) {
        // Absence is cached too, which spares repeated searches of the name index.
        // createObjectMeta replaces this null when it makes the index.
        mIndexes[databaseId] = nullptr;
        return nullptr;
    }
    ZUtils::Ptr<ZStore::Index> index;
    if (ZUtils::failed(meta->getObject(oid, ZStore::Index::kIID, index.putVoid())) || !index) {
        ZUtils::raiseError(ZUtils::kFailure, "DatabaseMeta index name already taken", logCategory());
        return nullptr;
    }
    mIndexes[databaseId] = index;
    return index.get();
}

void DatabaseMetaImpl::adopt(ObjectMeta* record)
{
    record->setOwner(this);
    mAdopted.insert(storedOid(record));
}

// A missing entry is a plain failure, which createObjectMeta takes as leave to create. A found
// record is adopted, as it reaches other records through its owner.
ZUtils::Result DatabaseMetaImpl::findObjectMeta(const ZUtils::UUID& databaseId, uint32_t oid, ObjectMeta** out)
{
    *out = nullptr;
    ZStore::Index* index = getIndex(databaseId);
    if (!index)
        return ZUtils::kFailure;
    uint32_t recordOid = index->lookup(ObjectKey(oid).text);
    ZUtils::Ptr<ZStore::Database> meta;
    if (recordOid == 0 || ZUtils::failed(getMetaDatabase(meta.put())) || !meta)
        return ZUtils::kFailure;
    ZUtils::Result result = meta->getObject(recordOid, ObjectMeta::kIID, reinterpret_cast<void**>(out));
    if (*out)
        adopt(*out);
    return result;
}

ZUtils::Result DatabaseMetaImpl::createObjectMeta(const ZUtils::UUID& databaseId, uint32_t oid, ObjectMeta** out)
{
    *out = nullptr;
    {
        ZUtils::Ptr<ObjectMeta> existing;
        if (ZUtils::succeeded(findObjectMeta(databaseId, oid, existing.put())) && existing)
            return ZUtils::kFailure;
    }
    ZUtils::Ptr<ZStore::Database> meta;
    if (ZUtils::failed(getMetaDatabase(meta.put())) || !meta)
        return ZUtils::kFailure;
    ZStore::Index* index = getIndex(databaseId);
    if (!index) {
        ZUtils::Ptr<ZStore::Index> created;
        if (ZUtils::failed(meta->createObject(0, indexPath(databaseId).c_str(), ZStore::CIndex::kCLSID,
                                              ZStore::Index::kIID, created.putVoid())) ||
            !created)
            return ZUtils::kFailure;
        mIndexes[databaseId] = created;
        index = created.get();
    }
    ZUtils::Ptr<ObjectMeta> record;
    ZUtils::Result result = meta->createObject(0, nullptr, kObjectMetaClass, ObjectMeta::kIID, record.putVoid());
    if (ZUtils::failed(result))
        return result;
    if (!record)
        return ZUtils::kFailure;
    // Bound first, so that the records this one's used entries reach find it.
    index->add(ObjectKey(oid).text, storedOid(record.get()));
    // adopt must precede setIdentity: it sets the record's source database, and setIdentity
    // compares against that to decide whether to scan the object's references.
    adopt(record.get());
    record->setIdentity(databaseId, oid);
    if (mRecord)
        mRecord->setObjectCount(mRecord->getObjectCount() + 1);
    ++mCreated;
    // During a markup the records are written out in steps, after 2000, 4000 and so on.
    if (mBusy && mCreated % kSaveInterval == 0)
        meta->flush();
    *out = record.detach();
    return ZUtils::kSuccess;
}

// An object without a record counts as success. The index entry goes before the record, so no
// look-up leads to a deleted one.
ZUtils::Result DatabaseMetaImpl::removeObjectMeta(const ZUtils::UUID& databaseId, uint32_t oid)
{
    ZUtils::Ptr<ZStore::Database> meta;
    if (ZUtils::failed(getMetaDatabase(meta.put())) || !meta)
        return ZUtils::kFailure;
    ZStore::Index* index = getIndex(databaseId);
    if (!index)
        return ZUtils::kFailure;
    ObjectKey key(oid);
    uint32_t recordOid = index->lookup(key.text);
    if (recordOid == 0)
        return ZUtils::kSuccess;
    index->remove(key.text);
    // A loaded record must lose its owner pointer now: its id leaves mAdopted next, and
    // forgetRecords will no longer reach it.
    disown(meta.get(), recordOid, true);
    mAdopted.erase(recordOid);
    meta->deleteObject(recordOid, 0);
    if (mRecord && mRecord->getObjectCount() > 0)
        mRecord->setObjectCount(mRecord->getObjectCount() - 1);
    return ZUtils::kSuccess;
}

// Walks by index because a listener may add or remove listeners inside progress, and an addition
// can move the storage. Nulled slots are erased here; i stays put then, as the next entry has
// moved into its place.
void DatabaseMetaImpl::tellListeners(int32_t percent)
{
    for (size_t i = 0; i < mListeners.size();) {
        if (!mListeners[i]) {
            mListeners.erase(mListeners.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        mListeners[i]->progress(percent);
        ++i;
    }
}

ZUtils::Result DatabaseMetaImpl::markup()
{
    createMeta();
    ZUtils::Ptr<ZStore::Database> described;
    if (ZUtils::failed(getDatabase(described.put())) || !described || ZUtils::failed(described->flush()))
        return ZUtils::kFailure;
    ZUtils::UUID databaseId = idOf(described.get());
    ZUtils::Ptr<ZStore::EnumOID> ids;
    if (ZUtils::failed(described->enumStoredObjects(ids.put())) || !ids)
        return ZUtils::kFailure;
    uint32_t limit = described->getNextId();
    mBusy = true;
    mCreated = 0;
    // Records, indexes and index nodes get no record of their own; otherwise a database holding
    // its own metadata would gather records about records.
    const std::set<ZUtils::UUID> excluded{kObjectMetaClass,
                                          kDBMetaClass,
                                          ZStore::kIndexNodeClass,
                                          ZStore::CIndex::kCLSID,
                                          ZStore::kReverseIndexNodeClass,
                                          ZStore::CReverseIndex::kCLSID};
    // The ids are gathered before records are made, so creating them, possibly in the same
    // database, does not disturb the enumeration.
    std::vector<uint32_t> collected;
    uint32_t oid = 0;
    uint32_t fetched = 0;
    while (ids->next(1, &oid, &fetched) == ZUtils::kSuccess && fetched == 1 && oid < limit)
        collected.push_back(oid);
    size_t count = collected.size();
    for (size_t i = 0; i < count; ++i) {
        ZIO::PersistentInfo info{};
        // An object whose class cannot be read is left without a record.
        if (ZUtils::succeeded(described->getPersistentInfo(collected[i], &info)) && !excluded.count(info.clsid)) {
            ZUtils::Ptr<ObjectMeta> record;
            if (ZUtils::failed(findObjectMeta(databaseId, collected[i], record.put())) || !record)
                createObjectMeta(databaseId, collected[i], record.put());
        }
        // With 4 objects the listeners hear 0, 25, 50 and 75. An empty database skips the loop and
        // so the division.
        tellListeners(static_cast<int32_t>(i * 100 / count));
    }
    mBusy = false;
    commit();
    return ZUtils::kSuccess;
}

// Returns a finished list rather than an enumerator, so that callers can delete records while
// going through it.
std::vector<uint32_t> DatabaseMetaImpl::recordIds()
{
    std::vector<uint32_t> ids;
    ZUtils::Ptr<ZStore::Database> meta;
    ZUtils::Ptr<ZStore::EnumOID> records;
    if (ZUtils::failed(getMetaDatabase(meta.put())) || !meta ||
        ZUtils::failed(meta->enumObjectsOfClass(kObjectMetaClass, records.put())) || !records)
        return ids;
    uint32_t oid = 0;
    uint32_t fetched = 0;
    while (records->next(1, &oid, &fetched) == ZUtils::kSuccess && fetched == 1)
        ids.push_back(oid);
    return ids;
}

// After the markup, drops records whose object can no longer be read from its database. Records of
// a database that is not connected are kept.
ZUtils::Result DatabaseMetaImpl::markupAndPurge()
{
    ZUtils::Result result = markup();
    if (ZUtils::failed(result))
        return result;
    ZUtils::Ptr<ZStore::Database> meta;
    if (ZUtils::failed(getMetaDatabase(meta.put())) || !meta)
        return ZUtils::kFailure;
    for (uint32_t recordOid : recordIds()) {
        ZUtils::Ptr<ObjectMeta> record;
        if (ZUtils::failed(meta->getObject(recordOid, ObjectMeta::kIID, record.putVoid())) || !record)
            continue;
        ZUtils::UUID databaseId{};
        uint32_t oid = 0;
        record->getIdentity(&databaseId, &oid);
        record = nullptr;
        ZUtils::Ptr<ZStore::Database> holder;
        ZIO::PersistentInfo info{};
        if (ZUtils::succeeded(findDatabase(databaseId, holder.put())) && holder &&
            ZUtils::failed(holder->getPersistentInfo(oid, &info)))
            removeObjectMeta(databaseId, oid);
    }
    return ZUtils::kSuccess;
}

ZUtils::Result DatabaseMetaImpl::removeAllObjectMeta()
{
    ZUtils::Ptr<ZStore::Database> meta;
    if (ZUtils::failed(getMetaDatabase(meta.put())) || !meta)
        return ZUtils::kFailure;
    // Read once up front, because removeObjectMeta lowers the stored count as it goes.
    uint32_t total = mRecord ? mRecord->getObjectCount() : 0;
    std::vector<uint32_t> ids = recordIds();
    for (size_t i = 0; i < ids.size(); ++i) {
        ZUtils::Ptr<ObjectMeta> record;
        if (ZUtils::succeeded(meta->getObject(ids[i], ObjectMeta::kIID, record.putVoid())) && record) {
            ZUtils::UUID databaseId{};
            uint32_t oid = 0;
            record->getIdentity(&databaseId, &oid);
            record = nullptr;
            removeObjectMeta(databaseId, oid);
        }
        tellListeners(total == 0 ? 0 : static_cast<int32_t>(i * 100 / total));
    }
    return ZUtils::kSuccess;
}

// The id is read before the reference is dropped, as it comes from the object itself. With the
// metadata database out of reach, nothing more happens.
ZUtils::Result DatabaseMetaImpl::deleteRecord()
{
    if (!mRecord)
        return ZUtils::kSuccess;
    uint32_t recordOid = storedOid(mRecord.get());
    mRecord = nullptr;
    ZUtils::Ptr<ZStore::Database> meta;
    ZUtils::Ptr<ZStore::Index> names;
    if (ZUtils::failed(getMetaDatabase(meta.put())) || !meta)
        return ZUtils::kSuccess;
    if (ZUtils::succeeded(meta->getNameIndex(names.put())) && names)
        names->remove(kDatabaseRecordName);
    if (recordOid != 0)
        meta->deleteObject(recordOid, 0);
    return ZUtils::kSuccess;
}

ZUtils::Result DatabaseMetaImpl::removeMeta()
{
    removeAllObjectMeta();
    deleteRecord();
    return ZUtils::kSuccess;
}

// The order gives the count its meaning: flush the described database, take its written count,
// then flush the metadata database to save it. Without a database record no flush is made.
ZUtils::Result DatabaseMetaImpl::commit()
{
    if (!mRecord)
        return ZUtils::kSuccess;
    ZUtils::Ptr<ZStore::Database> described;
    if (ZUtils::failed(getDatabase(described.put())) || !described)
        return ZUtils::kFailure;
    ZUtils::Result result = described->flush();
    if (ZUtils::failed(result))
        return result;
    mRecord->setWrittenCount(described->getObjectsWritten());
    ZUtils::Ptr<ZStore::Database> meta;
    if (ZUtils::failed(getMetaDatabase(meta.put())) || !meta)
        return ZUtils::kFailure;
    return meta->flush();
}

uint32_t DatabaseMetaImpl::getUsedDatabaseCount()
{
    return mRecord ? mRecord->getUsedDatabaseCount() : 0;
}

// Without a record this call raises an error, while the neighbouring calls return a plain failure,
// false or 0.
ZUtils::Result DatabaseMetaImpl::getUsedDatabase(uint32_t index, ZUtils::UUID* databaseId, uint32_t* refCount)
{
    if (!mRecord)
        return ZUtils::raiseError(ZUtils::kInvalidData, nullptr, logCategory());
    return mRecord->getUsedDatabase(index, databaseId, refCount);
}

ZUtils::Result DatabaseMetaImpl::addUsedDatabase(const ZUtils::UUID& databaseId, uint32_t count)
{
    return mRecord ? mRecord->addUsedDatabase(databaseId, count) : ZUtils::kFailure;
}

ZUtils::Result DatabaseMetaImpl::removeUsedDatabase(const ZUtils::UUID& databaseId, uint32_t count)
{
    return mRecord ? mRecord->removeUsedDatabase(databaseId, count) : ZUtils::kFailure;
}

bool DatabaseMetaImpl::usesDatabase(const ZUtils::UUID& databaseId)
{
    return mRecord && mRecord->usesDatabase(databaseId);
}

ZUtils::Result DatabaseMetaImpl::getDatabaseNameHint(const ZUtils::UUID& databaseId, ZStore::Text** out)
{
    *out = nullptr;
    return mRecord ? mRecord->getDatabaseNameHint(databaseId, out) : ZUtils::kFailure;
}

// No reference is taken, so a listener must be removed before it goes away. One added twice is
// told twice and needs two removals.
ZUtils::Result DatabaseMetaImpl::addListener(MetaListener* listener)
{
    mListeners.push_back(listener);
    return ZUtils::kSuccess;
}

// Nulls the slot instead of erasing it, so a listener can leave during tellListeners without
// shifting the entries being walked.
ZUtils::Result DatabaseMetaImpl::removeListener(MetaListener* listener)
{
    for (MetaListener*& entry : mListeners)
        if (entry == listener) {
            entry = nullptr;
            break;
        }
    return ZUtils::kSuccess;
}

} // namespace ZToolMeta
