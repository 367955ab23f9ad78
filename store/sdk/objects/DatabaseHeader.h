// "ZStore::DatabaseHeader": a database's own persistent record: its id, where it was
// last saved, the next object id to hand out, how many objects were written, the
// component registry files its classes need, and the tables through which its
// objects refer to objects of other databases.
//
// A stored object refers to another database's object by a reference number of its
// database's header: number n names object-reference record n - 1, which names a
// database-reference record (the other database's id and where it was found) and
// the target's object id and name. Records are counted uses; a record whose uses
// reach 0 is free and reused first.
#pragma once

#include <stdint.h>

#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zstore/Database.h"
#include "zstore/DatabaseResolver.h"
#include "zutils/AVLTree.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/String.h"
#include "zutils/Vector.h"

namespace ZStore {

class DatabaseHeader final : public ZUtils::Implement<ZIO::Persistent> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{045756EB-A2F3-498C-B5F0-D239EB46A6C7}");
    static constexpr uint32_t kVersion = 1;

    // A record of a referenced database.
    struct DatabaseRecord {
        uint32_t uses = 0;
        ZUtils::UUID databaseId{};
        // Where the database was found when the reference was made or last resolved.
        ZUtils::String uri;
        // The database once resolved at open (kept open by the record); not stored.
        ZUtils::Ptr<Database> database;
    };
    // A record of a referenced object; its reference number is its index + 1.
    struct ObjectRecord {
        uint32_t uses = 0;
        // Index of the database record; -1 in a free record.
        int32_t databaseRecord = -1;
        uint32_t targetOid = 0;
        // The target's name in its database when the reference was made.
        ZUtils::String name;
    };

    // A new header: a new random database id, next id 1, nothing written, empty tables.
    DatabaseHeader();

    // Persistent (version 1): "databaseId", "lastSavedURI", "nextId",
    // "objectsWritten", "classRegistries", "dbrefs", "xrefs".
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

    const ZUtils::UUID& databaseId() const { return mDatabaseId; }
    void setDatabaseId(const ZUtils::UUID& id) { mDatabaseId = id; }
    const ZUtils::String& lastSavedURI() const { return mLastSavedURI; }
    const ZUtils::String& currentURI() const { return mCurrentURI; }
    void setCurrentURI(const char* uri) { mCurrentURI = ZUtils::String(uri); }
    uint32_t nextId() const { return mNextId; }
    void setNextId(uint32_t next) { mNextId = next; }
    uint32_t objectsWritten() const { return mObjectsWritten; }
    void setObjectsWritten(uint32_t count) { mObjectsWritten = count; }
    // File names (with extension) of the component registries the classes need.
    ZUtils::Vector<ZUtils::String>& classRegistries() { return mClassRegistries; }

    void setResolver(DatabaseResolver* resolver) { mResolver = resolver; }
    ZUtils::Result getResolver(DatabaseResolver** out) { return ZUtils::handOut(mResolver, out); }

    // The index of the record of the database (one more use of it).
    uint32_t addDatabaseReference(const ZUtils::UUID& databaseId);
    // The number of the record of (database, target): one more use; 0 for no object.
    uint32_t addReference(const ZUtils::UUID& databaseId, uint32_t targetOid);
    // One use less; the last use frees the record (and, with its last object, the
    // database record) and trims free records from the tables' ends. kNoSuchObject
    // for a number that names no record in use.
    ZUtils::Result releaseReference(uint32_t number);
    // The database id and target of a number (number 0: none); kNoSuchObject
    // (raised) for a number that names no record in use.
    ZUtils::Result getReference(uint32_t number, ZUtils::UUID* databaseId, uint32_t* targetOid);
    // At open: finds the referenced databases again (through the manager, else the
    // resolver) and re-points the references of a database whose id changed by name.
    ZUtils::Result resolveReferences();

    const ZUtils::Vector<DatabaseRecord>& databaseRecords() const { return mDatabaseRecords; }
    const ZUtils::Vector<ObjectRecord>& objectRecords() const { return mObjectRecords; }

private:
    struct ReferenceKey {
        ZUtils::UUID databaseId;
        uint32_t oid;
    };
    struct ReferenceKeyOrder {
        static int compare(const ReferenceKey& a, const ReferenceKey& b)
        {
            if (int order = ZUtils::compare(a.databaseId, b.databaseId))
                return order;
            return a.oid < b.oid ? -1 : (a.oid > b.oid ? 1 : 0);
        }
    };

    // The object record behind a number, or null when it names none in use.
    ObjectRecord* recordOf(uint32_t number);
    bool validDatabaseRecord(int32_t index) const;
    void rebuildReferenceMap();
    void rebuildFreeSlots();
    void loadClassRegistries();

    ZUtils::Result codeClassRegistries(ZIO::Codec* codec);
    ZUtils::Result codeDatabaseRecords(ZIO::Codec* codec);
    ZUtils::Result codeObjectRecords(ZIO::Codec* codec);

    ZUtils::UUID mDatabaseId{};
    ZUtils::String mLastSavedURI;
    ZUtils::String mCurrentURI;
    uint32_t mNextId = 1;
    uint32_t mObjectsWritten = 0;
    ZUtils::Vector<ZUtils::String> mClassRegistries;
    ZUtils::Vector<DatabaseRecord> mDatabaseRecords;
    ZUtils::Vector<ObjectRecord> mObjectRecords;
    ZUtils::AVLMap<ReferenceKey, uint32_t, ReferenceKeyOrder> mReferenceMap;
    // Indexes of free object records, reused first in, first out.
    ZUtils::Vector<uint32_t> mFreeSlots;
    ZUtils::Ptr<DatabaseResolver> mResolver;
};

} // namespace ZStore
