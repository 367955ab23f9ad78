// "ZStore::CMemoryDatabase": a database whose objects live only in memory. Nothing
// is read or written; flush only clears the objects' modified marks. Its name index
// is a MemoryIndex and, instead of the internal index, it keeps a map from class id
// to the ids of the class's objects. The table holds a reference on every entry, so
// objects stay until they are deleted or the database goes. The XML database builds
// on it.
#pragma once

#include <stdint.h>

#include <map>
#include <vector>

#include "GenericDatabaseImpl.h"

namespace ZStore {

class MemoryDatabase : public GenericDatabaseImpl {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{E3FFF936-F92B-11D9-8F03-000FEAE922AD}");

    MemoryDatabase() = default;

    // MediaHandler: a memory database has no medium.
    ZUtils::Result setMediaObject(ZIO::MediaObject*) override { return ZUtils::kSuccess; }
    ZUtils::Result getMediaObject(ZIO::MediaObject** out) override;

    // Database
    // Makes the header and the name index and connects; a second open gives
    // kDatabaseAlreadyOpen.
    ZUtils::Result open() override;
    ZUtils::Result createObject(uint32_t oid, const char* name, const ZUtils::UUID& classId,
                                const ZUtils::UUID& interfaceId, void** out) override;
    // Only objects in the table: kNoSuchObject for any other id.
    ZUtils::Result getObjectLater(uint32_t oid, const ZUtils::UUID& interfaceId, void** out,
                                  ZUtils::WorkItem** item) override;
    ZUtils::Result deleteObject(uint32_t oid, int32_t referenceFlags) override;
    ZUtils::Result flush() override;
    ZUtils::Result enumStoredObjects(EnumOID** out) override { return enumLoadedObjects(out); }
    ZUtils::Result enumObjectsOfClass(const ZUtils::UUID& classId, EnumOID** out) override;
    ZUtils::Result getClasses(ZUtils::UUIDCollector** out) override;

    // GenericDatabase
    ZUtils::Result writeHeader() override { return ZUtils::kSuccess; }
    ZUtils::Result writeObject(DBObject*) override { return ZUtils::kSuccess; }
    ZUtils::Result readObject(uint32_t, ZIO::Codec** out) override;
    bool exists(uint32_t oid) override { return findEntry(oid) != nullptr; }
    ZUtils::Result storeObjectData(uint32_t, ZIO::DataStream*) override { return ZUtils::kNotImplemented; }
    // Forgets the id in its class's list and its name; reference numbers are kept.
    ZUtils::Result removeClassEntry(uint32_t oid, const ZUtils::UUID& classId, uint32_t count,
                                    const uint32_t* referenceNumbers) override;

protected:
    ~MemoryDatabase() override;

    bool isInitialized() const { return mInitialized; }
    // Makes a fresh header and the memory name index (not connected yet).
    ZUtils::Result initialiseInMemory();
    void setInitialized() { mInitialized = true; }
    // Restored entries are held by the table, named in the memory index and listed in
    // their class whether or not the deletion had completed.
    ZUtils::Result reenterRestored(DBObject* entry, Storable* object, const char* name, const ZUtils::UUID& classId,
                                   bool completed) override;
    // Puts the entry into the table, which takes a reference on it (none when an
    // entry of that id is there already).
    void holdEntry(DBObject* entry);
    // Lists the id under the class.
    void addClassMember(const ZUtils::UUID& classId, uint32_t oid) { mClasses[classId].push_back(oid); }
    // Releases the table's references (the XML database reloads into a fresh table).
    void releaseEntries();

private:
    bool mInitialized = false;
    std::map<ZUtils::UUID, std::vector<uint32_t>> mClasses;
};

} // namespace ZStore
