// Object databases: objects kept under 32-bit object ids.
//
//     ZUtils::Ptr<ZStore::Index> names;
//     database->getNameIndex(names.put());
//     ZUtils::Ptr<ZStore::Text> title;
//     database->getObject(names->lookup("title"), ZStore::Text::kIID, title.putVoid());
//
// Object id 0 means no object (given to createObject it asks for a new id). Every
// database holds three reserved objects: its name index (1), its internal index
// (2, keys "clsid/<class id>/<object id>") and the reverse index of its names (3).
//
// Database is what every caller uses; GenericDatabase adds what the store's own
// parts (the entries of stored objects, the codecs) need of a database's storage.
// Operations are never reordered: the order is the interface's layout.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "zio/Media.h"
#include "zio/Persistent.h"
#include "zutils/Collectors.h"
#include "zutils/Unknown.h"
#include "zutils/WorkQueue.h"

namespace ZIO {
class Codec;
class DataStream;
} // namespace ZIO

namespace ZStore {

class DatabaseResolver;
class DBObject;
class EnumOID;
class Index;
class ObjectListener;
class Storable;

// Access modes of a database.
enum AccessMode : int32_t {
    // Take the database manager's default mode (only as an argument).
    DatabaseDefault = 0,
    // Modified objects are held in memory and written by flush.
    ReadWrite = 1,
    // Modified objects are held in memory; flush drops their modified state unwritten.
    Transient = 2,
    // Modifications are announced but not kept; flush writes nothing.
    ReadOnly = 3,
};

// The reserved objects of every database.
inline constexpr uint32_t kNameIndexOid = 1;
inline constexpr uint32_t kInternalIndexOid = 2;
inline constexpr uint32_t kReverseIndexOid = 3;

class Database : public ZIO::MediaHandler {
public:
    Z_INTERFACE(Database, ZIO::MediaHandler, "{FC6ED54C-DB31-4B4C-BB9B-1FB1DF673D2E}");

    // The database's id; kFailure before it has a header.
    virtual ZUtils::Result getDatabaseId(ZUtils::UUID* out) = 0;
    // Opens (or creates) the medium and connects the database to the manager.
    virtual ZUtils::Result open() = 0;
    virtual ZUtils::Result setResolver(DatabaseResolver* resolver) = 0;
    // With a reference for the caller (null before the database is open).
    virtual ZUtils::Result getResolver(DatabaseResolver** out) = 0;
    virtual ZUtils::Result setMode(int32_t mode) = 0;
    // The access mode under its own name: setMode.
    ZUtils::Result setAccessMode(int32_t mode) { return setMode(mode); }
    virtual int32_t getMode() = 0;
    // The component registry files the database's classes need.
    virtual ZUtils::Result addClassRegistry(const char* path) = 0;
    virtual ZUtils::Result removeClassRegistry(const char* path) = 0;
    virtual ZUtils::Result getClassRegistries(ZUtils::StringCollector** out) = 0;
    // Creates an object of the class under `oid` (0: a new id), named when `name` is
    // not null, and gives its `interfaceId` interface.
    virtual ZUtils::Result createObject(uint32_t oid, const char* name, const ZUtils::UUID& classId,
                                        const ZUtils::UUID& interfaceId, void** out) = 0;
    // Whether the object is in memory and fully loaded.
    virtual bool isLoaded(uint32_t oid) = 0;
    // Puts back an object deleted from the database while the caller kept it (the
    // undo of a deletion): under its id again, named `name` when not null, modified,
    // as a new object is. kObjectIdInUse when the id was taken meanwhile, kInvalidData
    // for an object this database did not delete.
    virtual ZUtils::Result restoreObject(Storable*, const char*) { return ZUtils::kNotImplemented; }
    // The object's class id and stored version.
    virtual ZUtils::Result getPersistentInfo(uint32_t oid, ZIO::PersistentInfo* out) = 0;
    virtual ZUtils::Result getObjectSize(uint32_t oid, size_t* out) = 0;
    // The object's `interfaceId` interface, loading it first when needed.
    virtual ZUtils::Result getObject(uint32_t oid, const ZUtils::UUID& interfaceId, void** out) = 0;
    // A work item that, when processed, stores the object's interface in *out (which
    // must stay valid until then). The item is handed out with a reference.
    virtual ZUtils::Result getObjectLater(uint32_t oid, const ZUtils::UUID& interfaceId, void** out,
                                          ZUtils::WorkItem** item) = 0;
    // Deletes the object; with non-zero flags also the objects it refers to through
    // references whose masks share a bit with the flags.
    virtual ZUtils::Result deleteObject(uint32_t oid, int32_t referenceFlags) = 0;
    virtual ZUtils::Result getNameIndex(Index** out) = 0;
    virtual ZUtils::Result flush() = 0;
    virtual ZUtils::Result enumStoredObjects(EnumOID** out) = 0;
    virtual ZUtils::Result enumLoadedObjects(EnumOID** out) = 0;
    virtual ZUtils::Result enumModifiedObjects(EnumOID** out) = 0;
    virtual ZUtils::Result enumObjectsOfClass(const ZUtils::UUID& classId, EnumOID** out) = 0;
    virtual ZUtils::Result getClasses(ZUtils::UUIDCollector** out) = 0;
    virtual uint32_t getNextId() = 0;
    virtual uint32_t getObjectsWritten() = 0;
    virtual ZUtils::Result enableObjectMessages() = 0;
    virtual ZUtils::Result disableObjectMessages() = 0;
    // Cross-database references of the database's header: a counted use of the
    // record for (database id, target object id), known by its number (0: none).
    virtual uint32_t addReference(const ZUtils::UUID& databaseId, uint32_t targetOid) = 0;
    virtual ZUtils::Result releaseReference(uint32_t number) = 0;
    virtual ZUtils::Result getReference(uint32_t number, ZUtils::UUID* databaseId, uint32_t* targetOid) = 0;
    virtual ZUtils::Result setObjectListener(ObjectListener* listener) = 0;
    // With a reference for the caller, or null.
    virtual ZUtils::Result getObjectListener(ObjectListener** out) = 0;
    // Writes the object's stored fields into `out` (ended), coded as this database
    // codes them (its own objects by id), so that restoreEncodedObject can put the
    // object back once the object itself is gone (an editor's undo of a deletion after
    // the database was opened again). kInvalidData for an object that refers to
    // another database's objects (those reference numbers do not outlive a deletion)
    // or to a deleted object (written as null, the reference would be lost).
    virtual ZUtils::Result encodeObject(uint32_t, ZIO::DataStream*) { return ZUtils::kNotImplemented; }
    // Decodes encodeObject's bytes into a new object under `oid`, named `name` when
    // not null, entered under its class and modified, as a new object is.
    // kObjectIdInUse when the id is taken, kInvalidData for bytes that do not decode.
    virtual ZUtils::Result restoreEncodedObject(uint32_t, const char*, const void*, uint32_t)
    {
        return ZUtils::kNotImplemented;
    }
};

class GenericDatabase : public Database {
public:
    Z_INTERFACE(GenericDatabase, Database, "{500D5EB0-A031-11D8-8853-000A3A50670E}");

    // Writes the header to the medium; 0 when there is nothing to write.
    virtual ZUtils::Result writeHeader() = 0;
    // Encodes the entry's object and stores it.
    virtual ZUtils::Result writeObject(DBObject* entry) = 0;
    // Takes the entry of the object out of the table of objects in memory.
    virtual ZUtils::Result removeEntry(uint32_t oid) = 0;
    // A codec positioned at the object's stored form, with a reference for the
    // caller; kNoSuchObject when the object has none.
    virtual ZUtils::Result readObject(uint32_t oid, ZIO::Codec** out) = 0;
    // Whether the id is in use (in memory, or stored and not deleted).
    virtual bool exists(uint32_t oid) = 0;
    // Stores an encoded object under its id. The bytes are taken from the stream's
    // data() and available() without reading them, so the caller can still read them.
    virtual ZUtils::Result storeObjectData(uint32_t oid, ZIO::DataStream* data) = 0;
    // Completes a deletion: releases the object's cross-database reference numbers
    // and removes its class entry and its name.
    virtual ZUtils::Result removeClassEntry(uint32_t oid, const ZUtils::UUID& classId, uint32_t count,
                                            const uint32_t* referenceNumbers) = 0;
    // Told that an object announced a modification.
    virtual void objectModified(uint32_t oid, bool modified) = 0;
    // While on, the back end holds its header writes back.
    virtual void setBatchWrite(bool on) = 0;
};

} // namespace ZStore
