/*
 * Reads and writes a database's header and keeps the two linked tables behind cross-database
 * reference numbers. An object record points to a database record by index, and both are counted,
 * so addReference and releaseReference must change them together. The reference map and the free
 * slot list are derived from the object records: they are not stored, but rebuilt after reading
 * and then kept in step by each add and release. After loading, resolveReferences looks for the
 * referenced databases and, where one has a new id, rewrites ids and targets before rebuilding the
 * map.
 */
#include "DatabaseHeader.h"

#include <string.h>

#include "StoreLog.h"
#include "TextField.h"
#include "zio/Media.h"
#include "zio/StoredVersion.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Index.h"
#include "zstore/StoreResults.h"
#include "zsys23.h"
#include "zutils/FactoryManager.h"
#include "zutils/LogSite.h"

namespace ZStore {

namespace {

// The connected database with the id, or null.
ZUtils::Ptr<Database> connectedDatabase(const ZUtils::UUID& databaseId)
{
    ZUtils::Ptr<Database> database;
    ZUtils::Ptr<DatabaseManager> manager;
    // A manager that cannot be created gives null as well, so callers see no difference from a
    // database that is not connected.
    if (ZUtils::succeeded(manager.create(CDatabaseManager::kCLSID)))
        manager->findDatabase(databaseId, database.put());
    return database;
}

// A registry is named by its file name alone; the factory manager finds it in its
// own folders. A stored name that reaches into a folder is not followed.
bool plainFileName(const ZUtils::String& name)
{
    const char* text = name.utf8();
    // "core.reg" passes; an empty name, "../core.reg" and "C:core.reg" do not.
    return *text && !strchr(text, '/') && !strchr(text, '\\') && !strchr(text, ':') && strcmp(text, "..") != 0 &&
           strcmp(text, ".") != 0;
}

// Codes the elements of a table: "size", then each element as a group named `element`
// whose fields `codeFields` (index, reading) codes. The element group is closed
// whatever its fields gave, so that a reader goes on with the next element. Reading
// keeps what each element's coding gives and ends where no further element group
// opens (the stored table is shorter than its size says); writing stops at the first
// failure.
template <class CodeFields>
ZUtils::Result codeTable(ZIO::Codec* codec, const char* group, const char* element, uint32_t count,
                         CodeFields codeFields)
{
    ZUtils::Result result = codec->beginGroup(group);
    if (ZUtils::failed(result))
        return result;
    const bool reading = codec->isReading();
    size_t size = count;
    // Writing stores `count`; reading replaces it with the stored size, which then drives the loop
    // whatever the table held before.
    result = codec->codeSizeT("size", &size);
    if (ZUtils::failed(result))
        return result;
    // A damaged table fails the open as malformed data.
    if (reading && ZUtils::failed(result = ZIO::checkStoredCount(size, kMalformedData)))
        return result;
    for (uint32_t i = 0; i < size; ++i) {
        result = codec->beginGroup(element);
        // The failure that ends a short table is dropped here: the outer group is still closed,
        // and its result is the one returned.
        if (ZUtils::failed(result) && reading)
            break;
        if (ZUtils::succeeded(result))
            result = codeFields(i, reading);
        ZUtils::Result closed = codec->endGroup(element);
        // The failure of the fields comes before that of closing the group, as it is the earlier
        // cause. While reading, both are passed over and the loop goes on.
        if (!reading && (ZUtils::failed(result) || ZUtils::failed(closed)))
            return ZUtils::failed(result) ? result : closed;
    }
    return codec->endGroup(group);
}

// Codes a table of records known by their positions, each record's fields through
// `codeFields` (record). A record that cannot be read stays as a free (default) one,
// so that the records after it keep their positions; what is read replaces `records`
// once the whole table has been read.
template <class Record, class CodeFields>
ZUtils::Result codeRecordTable(ZIO::Codec* codec, const char* group, const char* element,
                               ZUtils::Vector<Record>& records, CodeFields codeFields)
{
    const bool reading = codec->isReading();
    ZUtils::Vector<Record> read;
    // If the second of three stored records is unreadable, `read` becomes first, free, third, so
    // reference number 3 still names the third record.
    ZUtils::Result result = codeTable(codec, group, element, records.count(), [&](uint32_t i, bool isReading) {
        Record scratch;
        // While reading, `i` follows the stored size and may lie past the end of `records`, so a
        // scratch record is filled instead.
        Record& record = isReading ? scratch : records[i];
        ZUtils::Result coded = codeFields(record);
        if (isReading)
            read.add(ZUtils::succeeded(coded) ? record : Record());
        return coded;
    });
    if (reading && ZUtils::succeeded(result))
        records = read;
    return result;
}

} // namespace

// The id is random: a time-based one would read and write the machine's last id in
// the user's configuration on every open, read-only ones included, though an opened
// database takes its id from its stored header at once.
DatabaseHeader::DatabaseHeader()
{
    mDatabaseId.createRandom();
}

ZUtils::Result DatabaseHeader::persist(ZIO::Codec* codec, uint32_t version)
{
    // Only the exact version is accepted, for reading and writing alike; nothing has been changed
    // at this point.
    if (version != kVersion)
        return ZUtils::kFailure;
    const bool reading = codec->isReading();
    // Set before the fields are coded, so that the stored header carries the place it is being
    // saved to. Reading leaves the current URI alone and fills only the last saved one.
    if (!reading)
        mLastSavedURI = mCurrentURI;
    // The fields are coded in one fixed order for both directions, and the first failure skips the
    // rest. A failed read can leave the earlier fields already replaced.
    ZUtils::Result result = codec->codeUUID("databaseId", &mDatabaseId);
    if (ZUtils::succeeded(result))
        result = codeTextField(codec, "lastSavedURI", mLastSavedURI);
    if (ZUtils::succeeded(result))
        result = codec->codeUInt32("nextId", &mNextId);
    if (ZUtils::succeeded(result))
        result = codec->codeUInt32("objectsWritten", &mObjectsWritten);
    if (ZUtils::succeeded(result))
        result = codeClassRegistries(codec);
    if (ZUtils::succeeded(result))
        result = codeDatabaseRecords(codec);
    if (ZUtils::succeeded(result))
        result = codeObjectRecords(codec);
    // Writing ends here, because the steps below only derive memory state from what was read. They
    // need both record tables complete, since the map takes the database id from one and the
    // target from the other.
    if (ZUtils::failed(result) || !reading)
        return result;
    rebuildFreeSlots();
    rebuildReferenceMap();
    loadClassRegistries();
    return ZUtils::kSuccess;
}

ZUtils::Result DatabaseHeader::codeClassRegistries(ZIO::Codec* codec)
{
    const bool reading = codec->isReading();
    ZUtils::Vector<ZUtils::String> read;
    ZUtils::Result result =
        codeTable(codec, "classRegistries", "element", mClassRegistries.count(), [&](uint32_t i, bool isReading) {
            if (!isReading)
                return codeTextFieldContent(codec, mClassRegistries[i]);
            ZUtils::String name;
            ZUtils::Result coded = codeTextFieldContent(codec, name);
            // Unlike the record tables, nothing refers to a registry by position, so an unreadable
            // name is left out instead of keeping an empty place.
            if (ZUtils::succeeded(coded))
                read.add(name);
            return coded;
        });
    if (reading && ZUtils::succeeded(result))
        mClassRegistries = read;
    return result;
}

ZUtils::Result DatabaseHeader::codeDatabaseRecords(ZIO::Codec* codec)
{
    return codeRecordTable(codec, "dbrefs", "dbref", mDatabaseRecords, [&](DatabaseRecord& record) {
        ZUtils::Result coded = codec->codeUInt32("refs", &record.uses);
        if (ZUtils::succeeded(coded))
            coded = codec->codeUUID("dbid", &record.databaseId);
        if (ZUtils::succeeded(coded))
            coded = codeTextField(codec, "uri", record.uri);
        return coded;
    });
}

ZUtils::Result DatabaseHeader::codeObjectRecords(ZIO::Codec* codec)
{
    // Reference numbers are positions: an unreadable record stays, free.
    return codeRecordTable(codec, "xrefs", "xref", mObjectRecords, [&](ObjectRecord& record) {
        ZUtils::Result coded = codec->codeUInt32("refs", &record.uses);
        // The index is stored as 32 bits, a free record's -1 as all bits set.
        size_t index = static_cast<uint32_t>(record.databaseRecord);
        if (ZUtils::succeeded(coded))
            coded = codec->codeSizeT("dbref", &index);
        // A free record's -1 travels as 4294967295 and the casts through 32 bits turn it back into
        // -1, also where size_t has 64 bits.
        if (ZUtils::succeeded(coded))
            record.databaseRecord = static_cast<int32_t>(static_cast<uint32_t>(index));
        if (ZUtils::succeeded(coded))
            coded = codec->codeOid("targetOid", &record.targetOid, 0);
        if (ZUtils::succeeded(coded))
            coded = codeTextField(codec, "name", record.name);
        return coded;
    });
}

void DatabaseHeader::rebuildFreeSlots()
{
    mFreeSlots.purge();
    for (uint32_t i = 0; i < mObjectRecords.count(); ++i) {
        // The slots are collected in ascending order, so after a load the lowest free number is
        // handed out first.
        if (mObjectRecords[i].uses == 0)
            mFreeSlots.add(i);
    }
}

void DatabaseHeader::rebuildReferenceMap()
{
    mReferenceMap.clear();
    for (uint32_t i = 0; i < mObjectRecords.count(); ++i) {
        const ObjectRecord& record = mObjectRecords[i];
        // A record in use whose database index is invalid gets no key. It is not in the free list
        // either, so its number is not given to another object, and recordOf answers null for it.
        if (record.uses == 0 || !validDatabaseRecord(record.databaseRecord))
            continue;
        const ReferenceKey key{mDatabaseRecords[static_cast<uint32_t>(record.databaseRecord)].databaseId,
                               record.targetOid};
        // The map holds reference numbers, not indexes: record 0 is stored as 1.
        mReferenceMap.set(key, i + 1);
    }
}

void DatabaseHeader::loadClassRegistries()
{
    if (mClassRegistries.empty())
        return;
    ZUtils::CFactoryManager manager;
    for (const ZUtils::String& name : mClassRegistries) {
        // A registry that is refused or fails to load is only logged, and the remaining names are
        // still tried. Without a factory manager every name ends in the log.
        if (manager && plainFileName(name) && ZUtils::succeeded(manager->loadRegistry(name.utf8(), nullptr, nullptr)))
            continue;
        Z_LOG_ERROR(kStoreCategoryName, "Can't load class registry '%s'", name.utf8());
    }
}

bool DatabaseHeader::validDatabaseRecord(int32_t index) const
{
    // The sign is tested first: -1 cast to unsigned would be a huge index. A record inside the
    // table but without uses counts as invalid too.
    return index >= 0 && static_cast<uint32_t>(index) < mDatabaseRecords.count() &&
           mDatabaseRecords[static_cast<uint32_t>(index)].uses != 0;
}

DatabaseHeader::ObjectRecord* DatabaseHeader::recordOf(uint32_t number)
{
    // With two records, numbers 1 and 2 can name one, while 0 and 3 give null.
    if (number == 0 || number > mObjectRecords.count())
        return nullptr;
    ObjectRecord& record = mObjectRecords[number - 1];
    return record.uses != 0 && validDatabaseRecord(record.databaseRecord) ? &record : nullptr;
}

uint32_t DatabaseHeader::addDatabaseReference(const ZUtils::UUID& databaseId)
{
    for (uint32_t i = 0; i < mDatabaseRecords.count(); ++i) {
        DatabaseRecord& record = mDatabaseRecords[i];
        // The use count is tested as well as the id, so a free record is not taken for a match.
        if (record.uses != 0 && record.databaseId == databaseId) {
            ++record.uses;
            return i;
        }
    }
    ZUtils::Ptr<Database> database = connectedDatabase(databaseId);
    uint32_t index = 0;
    // The first free record is reused, and the table grows only when there is none. Records are
    // not moved, since object records hold their indexes.
    while (index < mDatabaseRecords.count() && mDatabaseRecords[index].uses != 0)
        ++index;
    if (index == mDatabaseRecords.count())
        mDatabaseRecords.add(DatabaseRecord());
    DatabaseRecord& record = mDatabaseRecords[index];
    // Clears whatever the free record still held, such as a URI read from the stored table.
    record = DatabaseRecord();
    record.uses = 1;
    record.databaseId = databaseId;
    // A database that is not connected still gets its record, with an empty URI. It can later be
    // found by its id, but resolveReferences has no place to search for it.
    if (database) {
        ZUtils::Ptr<ZIO::MediaObject> media;
        database->getMediaObject(media.put());
        if (media)
            record.uri = ZUtils::String(media->uri());
        else
            Z_LOG_WARNING(kStoreCategoryName, "A reference is being made to a database that has no media object. "
                                              "This cannot work persistently");
    }
    return index;
}

uint32_t DatabaseHeader::addReference(const ZUtils::UUID& databaseId, uint32_t targetOid)
{
    if (databaseId.isNull() && targetOid == 0)
        return 0;
    const ReferenceKey key{databaseId, targetOid};
    // A known target costs only one more use of its object record; the database record is not
    // counted again. Two references to one object therefore give the object record 2 uses and the
    // database record 1.
    if (uint32_t* known = mReferenceMap.find(key)) {
        ++mObjectRecords[*known - 1].uses;
        return *known;
    }
    // Each new object record takes one use of its database record, which releaseReference gives
    // back when the object record is freed.
    const uint32_t index = addDatabaseReference(databaseId);
    ZUtils::Ptr<Database> database = connectedDatabase(databaseId);

    uint32_t slot;
    if (!mFreeSlots.empty()) {
        slot = mFreeSlots[0];
        mFreeSlots.removeAtOrdered(0);
    } else {
        slot = mObjectRecords.count();
        mObjectRecords.add(ObjectRecord());
    }
    const uint32_t number = slot + 1;
    mReferenceMap.set(key, number);

    ObjectRecord& record = mObjectRecords[slot];
    record.uses = 1;
    record.databaseRecord = static_cast<int32_t>(index);
    record.targetOid = targetOid;
    record.name = ZUtils::String();
    ZUtils::Ptr<Index> names;
    // The name is what resolveReferences searches by if the database's id changes. Without a
    // connected database or a name index it stays empty, and the target is then lost on such a
    // change.
    if (database)
        database->getNameIndex(names.put());
    if (names)
        record.name = ZUtils::String(names->getName(targetOid));
    return number;
}

ZUtils::Result DatabaseHeader::releaseReference(uint32_t number)
{
    if (number == 0)
        return ZUtils::kSuccess;
    ObjectRecord* record = recordOf(number);
    if (!record)
        return kNoSuchObject;
    // While other uses remain, the number, its map key and the database record's count stay as
    // they are.
    if (--record->uses != 0)
        return ZUtils::kSuccess;

    const uint32_t index = static_cast<uint32_t>(record->databaseRecord);
    DatabaseRecord& database = mDatabaseRecords[index];
    // The key is built from both records, so it must be removed before either is reset. Otherwise
    // addReference could still find this number for a target it no longer names.
    mReferenceMap.remove(ReferenceKey{database.databaseId, record->targetOid});
    *record = ObjectRecord();
    mFreeSlots.add(number - 1);
    // The database record goes with the last object record that points to it; resetting it also
    // drops the reference that kept a resolved database open.
    if (--database.uses == 0)
        database = DatabaseRecord();

    // Only free records at the end are removed, as removing one in between would shift the numbers
    // after it. Example: slot 0 is in use, slot 1 is free and slot 2 has just been freed; slots 2
    // and 1 both go and one record remains.
    while (!mObjectRecords.empty() && mObjectRecords[mObjectRecords.count() - 1].uses == 0) {
        const uint32_t last = mObjectRecords.count() - 1;
        // A trimmed slot must leave the free list too, or addReference would later take an index
        // past the end of the table.
        const uint32_t free = mFreeSlots.indexOf(last);
        if (free != ZUtils::VectorBase::kNoIndex)
            mFreeSlots.removeAtOrdered(free);
        mObjectRecords.removeAt(last);
    }
    // Database records are trimmed by the same rule, so the indexes kept in the object records
    // stay valid. They need no free list, because addDatabaseReference scans for a free one.
    while (!mDatabaseRecords.empty() && mDatabaseRecords[mDatabaseRecords.count() - 1].uses == 0)
        mDatabaseRecords.removeAt(mDatabaseRecords.count() - 1);
    return ZUtils::kSuccess;
}

ZUtils::Result DatabaseHeader::getReference(uint32_t number, ZUtils::UUID* databaseId, uint32_t* targetOid)
{
    if (number == 0) {
        *databaseId = ZUtils::UUID::Null;
        *targetOid = 0;
        return ZUtils::kSuccess;
    }
    const ObjectRecord* record = recordOf(number);
    // On failure the outputs are left untouched, so callers must check the result before using
    // them.
    if (!record)
        return ZUtils::raiseError(kNoSuchObject, "Resolving XRefs", storeCategory().id());
    *databaseId = mDatabaseRecords[static_cast<uint32_t>(record->databaseRecord)].databaseId;
    *targetOid = record->targetOid;
    return ZUtils::kSuccess;
}

ZUtils::Result DatabaseHeader::resolveReferences()
{
    for (uint32_t i = 0; i < mDatabaseRecords.count(); ++i) {
        // Free records have nothing to resolve, and references to this database itself need no
        // search.
        if (mDatabaseRecords[i].uses == 0 || mDatabaseRecords[i].databaseId == mDatabaseId)
            continue;
        const ZUtils::UUID recordedId = mDatabaseRecords[i].databaseId;
        ZUtils::Ptr<Database> database = connectedDatabase(recordedId);
        if (!database) {
            // Not connected and no recorded place: the record is left as it is, and the method
            // still ends in success.
            if (mDatabaseRecords[i].uri.empty())
                continue;
            // The resolver gets the last saved and the current URI along with the recorded one, so
            // it can take a move of this database into account.
            if (mResolver)
                mResolver->resolveDatabase(mLastSavedURI.utf8(), mCurrentURI.utf8(), mDatabaseRecords[i].uri.utf8(),
                                           database.put());
            if (database) {
                mDatabaseRecords[i].database = database;
                ZUtils::Ptr<ZIO::MediaObject> media;
                database->getMediaObject(media.put());
                // The record takes the URI where the database was found now, so the next write
                // stores the new place.
                if (media)
                    mDatabaseRecords[i].uri = ZUtils::String(media->uri());
            }
        }
        ZIF_PollTasks();

        ZUtils::UUID currentId{};
        // With an unchanged id the stored object ids still hold. If the id cannot be read, the
        // record keeps its old one.
        if (!database || ZUtils::failed(database->getDatabaseId(&currentId)) || currentId == recordedId)
            continue;
        // The database has another id now: its objects are found again by name.
        mDatabaseRecords[i].databaseId = currentId;
        // Only records in use that point to this database record are changed; the targets in other
        // databases keep their ids.
        for (ObjectRecord& record : mObjectRecords) {
            if (record.uses == 0 || record.databaseRecord != static_cast<int32_t>(i))
                continue;
            if (record.name.empty()) {
                Z_LOG_WARNING(kStoreCategoryName, "Can't resolve reference to un-named OID %d",
                              static_cast<int32_t>(record.targetOid));
                // The old object id belongs to the former database id and could name another
                // object now, so it is cleared to 0. The record keeps its uses, and its number
                // stays taken.
                record.targetOid = 0;
                continue;
            }
            // Without a resolver no name can be looked up, so the target becomes 0 and the failure
            // is logged below.
            record.targetOid = mResolver ? mResolver->resolveReference(database.get(), record.name.utf8()) : 0;
            if (record.targetOid == 0)
                Z_LOG_WARNING(kStoreCategoryName, "Failed to resolve external reference to %s (%s)", record.name.utf8(),
                              mDatabaseRecords[i].uri.utf8());
        }
        ZIF_PollTasks();
    }
    // The keys contain the database id and the target, both of which may have changed above. With
    // the old map, addReference would miss the re-pointed records and create second ones for the
    // same targets.
    rebuildReferenceMap();
    return ZUtils::kSuccess;
}

} // namespace ZStore
