// Tool metadata (library "ztoolmeta"): records kept beside the objects of a database of
// which objects use which, so that the tools can ask for an object's users, which the
// store itself does not keep.
//
//     ZUtils::Ptr<ZToolMeta::DatabaseMeta> meta(ZToolMeta::CDatabaseMeta::kCLSID);
//     meta->setDatabase(database);        // the described database
//     meta->setMetaDatabase(database);    // where the records lie (the same one)
//     meta->markup();                     // a record for every object, then commit
//
//     ZToolMeta::CMetaManager manager;    // every attached database's records merged
//     ZUtils::Ptr<ZToolMeta::ObjectMeta> merged;
//     manager->getObjectMeta(databaseId, oid, merged.put());
//     for (uint32_t i = 0; i < merged->getUserCount(); ++i) ...
//
// In a metadata database the database record is bound to "_corvane/toolmeta/database";
// the object records (nameless) are found through one index per described database,
// "_corvane/toolmeta/object/<database id>", whose keys are object ids in decimal.
#pragma once

#include <stdint.h>

#include "zutils/Ptr.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZStore {
class Database;
class Text;
} // namespace ZStore

namespace ZToolMeta {

// Reference flags: the bits a persist operation passes with each reference it codes,
// and the bit this library adds.
inline constexpr uint32_t kRefChild = 0x01;
inline constexpr uint32_t kRefParent = 0x02;
inline constexpr uint32_t kRefAsset = 0x04;
inline constexpr uint32_t kRefIndirect = 0x08;
// Made from inside an embedded (not separately stored) object; on a record's own
// flags: the object embeds objects.
inline constexpr uint32_t kRefEmbedded = 0x80;

inline constexpr const char* kDatabaseRecordName = "_corvane/toolmeta/database";
inline constexpr const char* kObjectIndexPrefix = "_corvane/toolmeta/object/";

class DatabaseMeta;

// The stored record of one database's metadata.
class DBMeta : public ZUtils::Unknown {
public:
    Z_INTERFACE(DBMeta, ZUtils::Unknown, "{02ABD495-A286-11D8-80D0-000D6104A52E}");

    // The described database's written-objects counter at the last commit.
    virtual uint32_t getWrittenCount() = 0;
    virtual ZUtils::Result setWrittenCount(uint32_t count) = 0;
    // The number of object records.
    virtual uint32_t getObjectCount() = 0;
    virtual ZUtils::Result setObjectCount(uint32_t count) = 0;
    // Other databases the described objects use, each with its number of used entries.
    virtual uint32_t getUsedDatabaseCount() = 0;
    virtual ZUtils::Result getUsedDatabase(uint32_t index, ZUtils::UUID* databaseId, uint32_t* refCount) = 0;
    virtual ZUtils::Result addUsedDatabase(const ZUtils::UUID& databaseId, uint32_t count) = 0;
    virtual ZUtils::Result removeUsedDatabase(const ZUtils::UUID& databaseId, uint32_t count) = 0;
    virtual bool usesDatabase(const ZUtils::UUID& databaseId) = 0;
    // Readable names of database ids.
    virtual ZUtils::Result setDatabaseNameHint(const ZUtils::UUID& databaseId, const char* name) = 0;
    virtual ZUtils::Result removeDatabaseNameHint(const ZUtils::UUID& databaseId) = 0;
    // A new text holding the name, with a reference; kFailure when there is none.
    virtual ZUtils::Result getDatabaseNameHint(const ZUtils::UUID& databaseId, ZStore::Text** out) = 0;
};

// The record of one object: the objects it uses and the objects of the source database
// that use it.
class ObjectMeta : public ZUtils::Unknown {
public:
    Z_INTERFACE(ObjectMeta, ZUtils::Unknown, "{02ABD484-A286-11D8-80D0-000D6104A52E}");

    virtual ZUtils::Result getIdentity(ZUtils::UUID* databaseId, uint32_t* oid) = 0;
    // The described object itself, with a reference.
    virtual ZUtils::Result getObject(ZUtils::Unknown** out) = 0;
    virtual ZUtils::Result setIdentity(const ZUtils::UUID& databaseId, uint32_t oid) = 0;
    virtual ZUtils::Result setFlags(uint32_t flags) = 0;
    virtual uint32_t getFlags() = 0;
    virtual ZUtils::Result getOwner(DatabaseMeta** out) = 0;
    virtual ZUtils::Result setOwner(DatabaseMeta* owner) = 0;

    // Users: objects of the source database referring to this one. -1 when absent.
    virtual int32_t findUser(const ZUtils::UUID& databaseId, uint32_t oid, uint32_t flags) = 0;
    virtual uint32_t getUserCount() = 0;
    virtual ZUtils::Result getUser(uint32_t index, ZUtils::UUID* databaseId, uint32_t* oid, uint32_t* flags) = 0;
    virtual ZUtils::Result addUserMeta(ObjectMeta* user, uint32_t flags, bool reciprocal) = 0;
    virtual ZUtils::Result addUserObject(ZUtils::Unknown* object, uint32_t flags, bool reciprocal) = 0;
    virtual ZUtils::Result addUserOid(uint32_t oid, uint32_t flags, bool reciprocal) = 0;
    virtual ZUtils::Result addUser(const ZUtils::UUID& databaseId, uint32_t oid, uint32_t flags, bool reciprocal) = 0;
    virtual ZUtils::Result removeUserMeta(ObjectMeta* user, bool reciprocal) = 0;
    virtual ZUtils::Result removeUser(const ZUtils::UUID& databaseId, uint32_t oid, bool reciprocal) = 0;
    // Whether the object uses this one, directly or (unless `direct`) through users.
    virtual bool isUsedBy(uint32_t oid, bool direct) = 0;

    // Used: the objects this one refers to, in any database. -1 when absent.
    virtual int32_t findUsed(const ZUtils::UUID& databaseId, uint32_t oid, uint32_t flags) = 0;
    virtual uint32_t getUsedCount() = 0;
    virtual ZUtils::Result getUsed(uint32_t index, ZUtils::UUID* databaseId, uint32_t* oid, uint32_t* flags) = 0;
    virtual ZUtils::Result addUsedMeta(ObjectMeta* used, uint32_t flags, bool reciprocal) = 0;
    virtual ZUtils::Result addUsedObject(ZUtils::Unknown* object, uint32_t flags, bool reciprocal) = 0;
    virtual ZUtils::Result addUsedOid(uint32_t oid, uint32_t flags, bool reciprocal) = 0;
    virtual ZUtils::Result addUsed(const ZUtils::UUID& databaseId, uint32_t oid, uint32_t flags, bool reciprocal) = 0;
    virtual ZUtils::Result removeUsedMeta(ObjectMeta* used, bool reciprocal) = 0;
    virtual ZUtils::Result removeUsed(const ZUtils::UUID& databaseId, uint32_t oid, bool reciprocal) = 0;
    // Computes the used list again from the object's own persist operation.
    virtual ZUtils::Result updateUsed() = 0;
};

// Told of the progress of a whole-database pass, in percent.
class MetaListener : public ZUtils::Unknown {
public:
    Z_INTERFACE(MetaListener, ZUtils::Unknown, "{02ABD494-A286-11D8-80D0-000D6104A52E}");

    virtual void progress(int32_t percent) = 0;
};

// The working object through which the metadata of one database is reached.
class DatabaseMeta : public ZUtils::Unknown {
public:
    Z_INTERFACE(DatabaseMeta, ZUtils::Unknown, "{02ABD485-A286-11D8-80D0-000D6104A52E}");

    // The described database (registers the attachment with the manager).
    virtual ZUtils::Result setDatabase(ZStore::Database* database) = 0;
    virtual ZUtils::Result getDatabase(ZStore::Database** out) = 0;
    // The database that holds the records (loads its database record).
    virtual ZUtils::Result setMetaDatabase(ZStore::Database* database) = 0;
    virtual ZUtils::Result getMetaDatabase(ZStore::Database** out) = 0;
    virtual bool hasMeta() = 0;
    // Whether nothing was written to the described database since the last commit.
    virtual bool isUpToDate() = 0;
    virtual ZUtils::Result createMeta() = 0;
    // A record for every object of the described database, then commit.
    virtual ZUtils::Result markup() = 0;
    // markup, then the records of objects that no longer exist are removed.
    virtual ZUtils::Result markupAndPurge() = 0;
    // Removes every object record and the database record.
    virtual ZUtils::Result removeMeta() = 0;
    // Saves the described database, records its written counter and saves the records.
    virtual ZUtils::Result commit() = 0;
    virtual ZUtils::Result createObjectMeta(const ZUtils::UUID& databaseId, uint32_t oid, ObjectMeta** out) = 0;
    virtual ZUtils::Result removeObjectMeta(const ZUtils::UUID& databaseId, uint32_t oid) = 0;
    virtual ZUtils::Result findObjectMeta(const ZUtils::UUID& databaseId, uint32_t oid, ObjectMeta** out) = 0;
    // The database record's used databases and name hints.
    virtual uint32_t getUsedDatabaseCount() = 0;
    virtual ZUtils::Result getUsedDatabase(uint32_t index, ZUtils::UUID* databaseId, uint32_t* refCount) = 0;
    virtual ZUtils::Result addUsedDatabase(const ZUtils::UUID& databaseId, uint32_t count) = 0;
    virtual ZUtils::Result removeUsedDatabase(const ZUtils::UUID& databaseId, uint32_t count) = 0;
    virtual bool usesDatabase(const ZUtils::UUID& databaseId) = 0;
    virtual ZUtils::Result getDatabaseNameHint(const ZUtils::UUID& databaseId, ZStore::Text** out) = 0;
    // Listeners are held without a reference.
    virtual ZUtils::Result addListener(MetaListener* listener) = 0;
    virtual ZUtils::Result removeListener(MetaListener* listener) = 0;
};

// The registry of attachments by described database, and the merged records.
class MetaManager : public ZUtils::Unknown {
public:
    Z_INTERFACE(MetaManager, ZUtils::Unknown, "{02ABD486-A286-11D8-80D0-000D6104A52E}");

    virtual ZUtils::Result registerDatabaseMeta(DatabaseMeta* attachment) = 0;
    virtual ZUtils::Result unregisterDatabaseMeta(const ZUtils::UUID& databaseId) = 0;
    virtual ZUtils::Result getDatabaseMeta(const ZUtils::UUID& databaseId, DatabaseMeta** out) = 0;
    // A read-only record merging every registered attachment's record of the object.
    virtual ZUtils::Result getObjectMeta(const ZUtils::UUID& databaseId, uint32_t oid, ObjectMeta** out) = 0;
    virtual ZUtils::Result setDatabaseName(const ZUtils::UUID& databaseId, const char* name) = 0;
    // A new text holding the (cached) name: the path of the database's URI.
    virtual ZUtils::Result getDatabaseName(const ZUtils::UUID& databaseId, ZStore::Text** out) = 0;
};

// The stored records ("ZToolMeta::DBMetaImpl", "ZToolMeta::ObjectMetaImpl").
inline constexpr ZUtils::UUID kDBMetaClass = ZUtils::UUID::literal("{02ABD496-A286-11D8-80D0-000D6104A52E}");
inline constexpr ZUtils::UUID kObjectMetaClass = ZUtils::UUID::literal("{02ABD497-A286-11D8-80D0-000D6104A52E}");

// An attachment ("ZToolMeta::CDatabaseMeta").
class CDatabaseMeta : public ZUtils::Ptr<DatabaseMeta> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{02ABD487-A286-11D8-80D0-000D6104A52E}");
    CDatabaseMeta() : Ptr(kCLSID) {}
};

// The manager singleton ("ZToolMeta::CMetaManager").
class CMetaManager : public ZUtils::Ptr<MetaManager> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{02ABD488-A286-11D8-80D0-000D6104A52E}");
    CMetaManager() : Ptr(kCLSID) {}
};

// Attaches metadata to every open database while it lives
// ("ZToolMeta::CDatabaseMetaLoader").
inline constexpr ZUtils::UUID kDatabaseMetaLoaderClass =
    ZUtils::UUID::literal("{BC203BFE-7B5B-11DE-99A0-001BFC65C205}");

// The console commands "markupdatabase" and "markupinfo".
inline constexpr ZUtils::UUID kMarkupDatabaseCommandClass =
    ZUtils::UUID::literal("{02ABD489-A286-11D8-80D0-000D6104A52E}");
inline constexpr ZUtils::UUID kMarkupInfoCommandClass = ZUtils::UUID::literal("{02ABD48B-A286-11D8-80D0-000D6104A52E}");

} // namespace ZToolMeta
