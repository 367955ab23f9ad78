/*
 * Keeps objects alive through one table reference per entry, taken in holdEntry and given back by
 * deleteObject or releaseEntries. Creating and restoring both enter an object under its name, in
 * the table and in its class's list, then mark it modified; removeClassEntry undoes the name and
 * the list. Objects can be created only once a header exists, which initialiseInMemory makes
 * during open.
 */
#include "MemoryDatabase.h"

#include <algorithm>
#include <unordered_set>

#include "DeferredQI.h"
#include "GenericDatabaseOIDList.h"
#include "ListEnumerators.h"
#include "MemoryIndex.h"
#include "StoreLog.h"
#include "zio/Persistent.h"
#include "zstore/StoreMessages.h"
#include "zstore/StoreResults.h"
#include "zutils/Allocator.h"
#include "zutils/Collectors.h"
#include "zutils/LogSite.h"

namespace ZStore {

MemoryDatabase::~MemoryDatabase()
{
    // Entries must go while the table in the base class still exists, because a dying entry takes
    // itself out of it.
    releaseEntries();
    announceClosed();
}

void MemoryDatabase::releaseEntries()
{
    // Each release may destroy an entry, which takes itself out of the table. Objects
    // made later hold those made before them (a node its parent), so the newest go
    // first: each then ends on its own, where a release in the order of making would
    // end a chain of 100,000 nodes in as many nested releases.
    const std::vector<DBObject*> made = entries();
    // Walks a copy of the table from the highest id down, so entries may leave the table
    // meanwhile. A pointer stays good until its turn because the table's reference on it is still
    // unreleased.
    for (auto entry = made.rbegin(); entry != made.rend(); ++entry)
        (*entry)->release();
}

ZUtils::Result MemoryDatabase::getMediaObject(ZIO::MediaObject** out)
{
    *out = nullptr;
    return ZUtils::kSuccess;
}

ZUtils::Result MemoryDatabase::open()
{
    if (mInitialized)
        return ZUtils::raiseErrorf(kDatabaseAlreadyOpen, storeCategory().id(), "Database %p is already initialized",
                                   static_cast<void*>(this));
    ZUtils::Result result = initialiseInMemory();
    if (ZUtils::failed(result))
        return result;
    result = connectToManager();
    if (ZUtils::failed(result))
        return result;
    // Set only after both steps succeed, so a failed open can be tried again and starts with a
    // fresh header and name index.
    mInitialized = true;
    return ZUtils::kSuccess;
}

ZUtils::Result MemoryDatabase::initialiseInMemory()
{
    ZUtils::Ptr<ZIO::MediaObject> media;
    // The medium is null here, but the call is virtual, so a derived database can supply its own
    // to the header.
    getMediaObject(media.put());
    makeHeader(media.get());
    ZUtils::Ptr<Index> names = ZUtils::make<MemoryIndex>(this);
    if (!names)
        return ZUtils::kFailure;
    setNameIndex(names.get());
    return ZUtils::kSuccess;
}

ZUtils::Result MemoryDatabase::createObject(uint32_t oid, const char* name, const ZUtils::UUID& classId,
                                            const ZUtils::UUID& interfaceId, void** out)
{
    *out = nullptr;
    if (!header())
        return ZUtils::kFailure;
    // Id 0 asks for the next free id. A caller's own id first loses any pending deletion, so the
    // new object is not removed by the next flush, and must then be absent from the table.
    if (oid == 0) {
        oid = allocateId();
    } else {
        cancelDeletion(oid);
        if (exists(oid))
            return ZUtils::raiseErrorf(kObjectIdInUse, storeCategory().id(),
                                       "Can't create object with oid %d - it already exists", static_cast<int>(oid));
    }
    ZUtils::Ptr<DBObject> entry = ZUtils::make<DBObject>(this, oid);
    // The entry is handed to the new object, which lands in the entry's inner slot; interfaces are
    // asked of the entry from then on.
    ZUtils::Result result = ZUtils::PtrBase::createInstance(classId, static_cast<Storable*>(entry.get()),
                                                            ZUtils::Unknown::kIID, entry->innerSlot());
    if (ZUtils::failed(result))
        return result;
    entry->setState(DBObject::Loaded);
    // Naming precedes holdEntry and addClassMember, so a refused name leaves before either has
    // run.
    if (name) {
        ZUtils::Ptr<Index> names;
        getNameIndex(names.put());
        result = names ? names->add(name, oid) : ZUtils::kFailure;
        if (ZUtils::failed(result))
            return result;
    }
    holdEntry(entry.get());
    addClassMember(classId, oid);
    markModifiedQuietly(entry.get());
    result = entry->queryInterface(interfaceId, out);
    postObjectMessage(kObjectCreatedMessage, oid, classId);
    return result;
}

ZUtils::Result MemoryDatabase::reenterRestored(DBObject* entry, Storable*, const char* name,
                                               const ZUtils::UUID& classId, bool)
{
    ZUtils::Result result = ZUtils::kSuccess;
    const uint32_t oid = entry->getOid();
    if (name) {
        ZUtils::Ptr<Index> names;
        getNameIndex(names.put());
        // A deletion not yet completed may have left the name in place: if it still leads to this
        // id, that counts as success and nothing is added. A refused name is reported, but the
        // entry comes back all the same.
        result = !names ? ZUtils::kFailure : names->lookup(name) == oid ? ZUtils::kSuccess : names->add(name, oid);
    }
    holdEntry(entry);
    addClassMember(classId, oid);
    markModifiedQuietly(entry);
    return result;
}

void MemoryDatabase::holdEntry(DBObject* entry)
{
    // The reference is taken only on a real insertion, so holding the same entry twice still
    // leaves one reference to release.
    if (insertEntry(entry))
        entry->addRef();
}

ZUtils::Result MemoryDatabase::getObjectLater(uint32_t oid, const ZUtils::UUID& interfaceId, void** out,
                                              ZUtils::WorkItem** item)
{
    *item = nullptr;
    DBObject* entry = findEntry(oid);
    if (!entry)
        return ZUtils::raiseError(kNoSuchObject);
    *item = new (ZUtils::CAllocator::theAllocator()) DeferredQI(entry, interfaceId, out);
    return ZUtils::kSuccess;
}

ZUtils::Result MemoryDatabase::deleteObject(uint32_t oid, int32_t referenceFlags)
{
    // This counted pointer keeps the entry usable after the table's reference is released below.
    ZUtils::Ptr<DBObject> entry(findEntry(oid));
    if (!entry)
        return GenericDatabaseImpl::deleteObject(oid, referenceFlags);
    // The class id has to be read from the object before the deletion, since removeClassEntry
    // needs it to find the right list.
    ZIO::PersistentInfo info{};
    ZUtils::Ptr<ZIO::Persistent> object;
    const bool persistent = ZUtils::succeeded(entry->queryInterface(ZIO::Persistent::kIID, object.putVoid())) &&
                            object && ZUtils::succeeded(object->getPersistentInfo(&info));
    object = nullptr;
    ZUtils::Result result = GenericDatabaseImpl::deleteObject(oid, referenceFlags);
    // Name and class listing go at once instead of waiting for the flush. An object that gives no
    // persistent info has no known class id here, so this step is skipped for it.
    if (persistent)
        removeClassEntry(oid, info.clsid, 0, nullptr);
    // The table's reference.
    entry->release();
    return result;
}

ZUtils::Result MemoryDatabase::flush()
{
    // This calls removeClassEntry again for objects deleteObject has already handled, which works
    // because ids and names that are not found are no error there. If it fails, the modified marks
    // stay set.
    ZUtils::Result result = completeDeletions();
    if (ZUtils::failed(result))
        return result;
    for (DBObject* entry : entries())
        entry->setModified(false);
    return ZUtils::kSuccess;
}

ZUtils::Result MemoryDatabase::enumObjectsOfClass(const ZUtils::UUID& classId, EnumOID** out)
{
    // The ids are copied, so objects created later do not appear in an enumeration already handed
    // out. An unknown class gives an empty enumeration, not a failure.
    ZUtils::Ptr<EnumOIDImpl> ids = ZUtils::make<EnumOIDImpl>();
    auto found = mClasses.find(classId);
    if (found == mClasses.end()) {
        *out = ids.detach();
        return ZUtils::kSuccess;
    }
    // Each id once (an object read back into the entry made for it is listed twice).
    std::unordered_set<uint32_t> listed;
    for (uint32_t oid : found->second) {
        // A list of 3, 5, 3 gives 3, 5: the first occurrence sets the place.
        if (listed.insert(oid).second)
            ids->add(oid);
    }
    *out = new (ZUtils::CAllocator::theAllocator()) GenericDatabaseOIDList(this, ids.get());
    return ZUtils::kSuccess;
}

ZUtils::Result MemoryDatabase::getClasses(ZUtils::UUIDCollector** out)
{
    *out = nullptr;
    ZUtils::CUUIDCollector classes;
    if (!classes)
        return ZUtils::kFailure;
    // A class stays listed after its last object is gone, because removeClassEntry empties the
    // list but keeps the map's key.
    for (const auto& [classId, ids] : mClasses)
        classes->add(1, &classId);
    *out = classes.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result MemoryDatabase::readObject(uint32_t, ZIO::Codec** out)
{
    *out = nullptr;
    return ZUtils::kNotImplemented;
}

ZUtils::Result MemoryDatabase::removeClassEntry(uint32_t oid, const ZUtils::UUID& classId, uint32_t, const uint32_t*)
{
    auto found = mClasses.find(classId);
    if (found != mClasses.end()) {
        auto at = std::find(found->second.begin(), found->second.end(), oid);
        if (at != found->second.end())
            found->second.erase(at);
    }
    ZUtils::Ptr<Index> names;
    getNameIndex(names.put());
    if (names) {
        if (const char* name = names->getName(oid)) {
            // The name is copied because the pointer comes from the very index that remove is
            // about to change.
            const ZUtils::String copy(name);
            names->remove(copy.utf8());
        }
    }
    return ZUtils::kSuccess;
}

} // namespace ZStore
