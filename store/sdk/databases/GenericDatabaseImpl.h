// "ZStore::GenericDatabaseImpl": what the memory, XML and file databases share.
//
// It keeps the table of the objects in memory (a top-down splay tree of entries
// keyed by object id, linked through the entries; the table holds no references),
// creates objects with fresh ids, loads them through the database codec, writes the
// modified ones on flush, records deletions until the next flush completes them,
// keeps the three reserved indexes, announces object changes through the message
// service, and connects the database to the manager while it is open.
//
// A back end supplies the medium: setMediaObject/getMediaObject, open (which ends in
// initialiseNew or initialiseFromHeader), enumStoredObjects, writeHeader,
// writeObject, readObject, exists and storeObjectData.
#pragma once

#include <stdint.h>

#include <map>
#include <vector>

#include "DBObject.h"
#include "DatabaseHeader.h"
#include "zshell/Application.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/DatabaseResolver.h"
#include "zstore/Index.h"
#include "zstore/ObjectListener.h"
#include "zstore/Query.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/SetMember.h"

namespace ZIO {
class Codec;
}

namespace ZStore {

class GenericDatabaseImpl : public ZUtils::Implement<GenericDatabase, Searchable, ZShell::ApplicationArgument> {
public:
    // Database
    ZUtils::Result getDatabaseId(ZUtils::UUID* out) override;
    ZUtils::Result setResolver(DatabaseResolver* resolver) override;
    ZUtils::Result getResolver(DatabaseResolver** out) override;
    ZUtils::Result setMode(int32_t mode) override;
    int32_t getMode() override { return mMode; }
    ZUtils::Result addClassRegistry(const char* path) override;
    ZUtils::Result removeClassRegistry(const char* path) override;
    ZUtils::Result getClassRegistries(ZUtils::StringCollector** out) override;
    ZUtils::Result createObject(uint32_t oid, const char* name, const ZUtils::UUID& classId,
                                const ZUtils::UUID& interfaceId, void** out) override;
    ZUtils::Result restoreObject(Storable* object, const char* name) override;
    bool isLoaded(uint32_t oid) override;
    ZUtils::Result getPersistentInfo(uint32_t oid, ZIO::PersistentInfo* out) override;
    ZUtils::Result getObjectSize(uint32_t oid, size_t* out) override;
    ZUtils::Result getObject(uint32_t oid, const ZUtils::UUID& interfaceId, void** out) override;
    ZUtils::Result getObjectLater(uint32_t oid, const ZUtils::UUID& interfaceId, void** out,
                                  ZUtils::WorkItem** item) override;
    ZUtils::Result deleteObject(uint32_t oid, int32_t referenceFlags) override;
    ZUtils::Result getNameIndex(Index** out) override { return ZUtils::handOut(mNames, out); }
    ZUtils::Result flush() override;
    ZUtils::Result enumLoadedObjects(EnumOID** out) override;
    ZUtils::Result enumModifiedObjects(EnumOID** out) override;
    ZUtils::Result enumObjectsOfClass(const ZUtils::UUID& classId, EnumOID** out) override;
    ZUtils::Result getClasses(ZUtils::UUIDCollector** out) override;
    uint32_t getNextId() override;
    uint32_t getObjectsWritten() override;
    ZUtils::Result enableObjectMessages() override;
    ZUtils::Result disableObjectMessages() override;
    uint32_t addReference(const ZUtils::UUID& databaseId, uint32_t targetOid) override;
    ZUtils::Result releaseReference(uint32_t number) override;
    ZUtils::Result getReference(uint32_t number, ZUtils::UUID* databaseId, uint32_t* targetOid) override;
    ZUtils::Result setObjectListener(ObjectListener* listener) override
    {
        return ZUtils::setMember(mListener, listener);
    }
    ZUtils::Result getObjectListener(ObjectListener** out) override { return ZUtils::handOut(mListener, out); }
    ZUtils::Result encodeObject(uint32_t oid, ZIO::DataStream* out) override;
    ZUtils::Result restoreEncodedObject(uint32_t oid, const char* name, const void* bytes, uint32_t size) override;

    // GenericDatabase
    ZUtils::Result removeEntry(uint32_t oid) override;
    ZUtils::Result removeClassEntry(uint32_t oid, const ZUtils::UUID& classId, uint32_t count,
                                    const uint32_t* referenceNumbers) override;
    void objectModified(uint32_t oid, bool modified) override;
    void setBatchWrite(bool) override {}

    // Searchable: walks the stored objects level by level (see Query.h).
    ZUtils::Result search(Query* query, ZUtils::Unknown* receiver) override;

    // ApplicationArgument: a database named on the command line opens in the
    // manager's default mode with the resolver of the store's application options.
    ZUtils::Result apply(ZShell::Application* application) override;
    bool needsNoMode() override { return false; }

    // For the back ends.
    // Makes the medium a new database: a new header and objects 1 to 3, connected
    // and flushed.
    ZUtils::Result initialiseNew(ZIO::MediaObject* media);
    // Reads the header object "header" from the codec (when given; a header that
    // cannot be read fails with kMalformedData), loads the indexes, connects
    // and resolves the header's references.
    ZUtils::Result initialiseFromHeader(ZIO::Codec* codec, ZIO::MediaObject* media);
    // Loads the object now together with the objects of this database it refers to,
    // recursively; any of them that fails to load fails the whole load.
    ZUtils::Result loadWhole(uint32_t oid, const ZUtils::UUID& interfaceId, void** out);
    // Runs removeClassEntry for every pending deletion, in id order.
    ZUtils::Result completeDeletions();
    // Disconnects and announces that the database closed (while messages are on).
    void announceClosed();
    // Enters the class keys of the objects created since the last call.
    void flushClassEntries();
    // Enters one object's class key: straight into the class's own index when it is
    // the class of the last key entered (objects are mostly made many of one class
    // at a time), else from the top of the internal index.
    void addClassEntry(const ZUtils::UUID& classId, uint32_t oid);
    // The created (1) or deleted (2) message, while object messages are on.
    void postObjectMessage(uint32_t type, uint32_t oid, const ZUtils::UUID& classId);

    DatabaseHeader* header() const { return mHeader.get(); }
    bool isFlushing() const { return mFlushing; }
    bool isDeletionPending(uint32_t oid) const { return mDeletions.count(oid) != 0; }
    // The entry of the id in the table (not counted), or null.
    DBObject* findEntry(uint32_t oid);

protected:
    GenericDatabaseImpl();
    ~GenericDatabaseImpl() override;

    struct Deletion {
        ZUtils::UUID classId;
        std::vector<uint32_t> referenceNumbers;
    };

    // restoreObject's part between reattaching the entry and telling of the object:
    // the entry back in the table, under its name and in its class (`completed`: the
    // deletion had removed both). Its answer is restoreObject's.
    virtual ZUtils::Result reenterRestored(DBObject* entry, Storable* object, const char* name,
                                           const ZUtils::UUID& classId, bool completed);
    // The table. insertEntry leaves an entry with the same id in place (false).
    bool insertEntry(DBObject* entry);
    void takeOutEntry(uint32_t oid);
    // Every entry in ascending id order (not counted).
    std::vector<DBObject*> entries();
    int32_t entryCount() const { return mEntryCount; }

    // Makes a fresh header for the medium, with the database's resolver.
    void makeHeader(ZIO::MediaObject* media);
    // Takes a header read from a medium in place of the current one.
    void replaceHeader(DatabaseHeader* header, ZIO::MediaObject* media);
    // The next free id from the header.
    uint32_t allocateId();
    void cancelDeletion(uint32_t oid) { mDeletions.erase(oid); }
    const std::map<uint32_t, Deletion>& pendingDeletions() const { return mDeletions; }
    void setNameIndex(Index* names) { mNames = names; }
    ZUtils::Result connectToManager();
    DatabaseManager* manager() const { return mManager.get(); }
    // Marks the entry modified with the object messages held back, as creating and
    // restoring an object do.
    void markModifiedQuietly(DBObject* entry);
    // Codes the loaded entry's object as a flush writes it, into the stream (not ended);
    // `dropped`, when given, counts the references to deleted objects written as null.
    ZUtils::Result encodeEntry(DBObject* entry, ZIO::DataStream* out, uint32_t* dropped = nullptr);
    // The key of an object in the internal index ("clsid/<class id>/<object id>").
    ZUtils::String classKey(const ZUtils::UUID& classId, uint32_t oid);
    // The candidate's interface or the receiver's answer (see search).
    static ZUtils::Result tellReceiver(ZUtils::Unknown* receiver, QueryCandidate* candidate);

private:
    // The entry of an object this database deleted, back in the database (its deletion
    // cancelled), with its class and whether the deletion had been completed (its name
    // and class entry removed); null with the refusal when it cannot come back.
    DBObject* reattachDeleted(Storable* object, ZUtils::UUID* classId, bool* completed, ZUtils::Result* refusal);
    DBObject* splay(DBObject* root, uint32_t oid);
    ZUtils::Result postMessage(uint32_t type, uint32_t oid, const ZUtils::UUID* classId, const bool* modified);

    ZUtils::Ptr<DatabaseResolver> mResolver;
    ZUtils::Ptr<DatabaseHeader> mHeader;
    ZUtils::Ptr<DatabaseManager> mManager;
    ZUtils::Ptr<ObjectListener> mListener;
    ZUtils::Ptr<Index> mNames;
    ZUtils::Ptr<Index> mInternal;
    DBObject* mRoot = nullptr;
    int32_t mEntryCount = 0;
    int32_t mMode = ReadOnly;
    std::vector<std::pair<ZUtils::UUID, uint32_t>> mClassEntries;
    // The key prefixes ("clsid/<class id>/") of the classes classKey was last asked
    // for, most recent first: objects are mostly made many of a few classes at a time.
    std::vector<std::pair<ZUtils::UUID, ZUtils::String>> mClassKeyPrefixes;
    // The index of the class key entered last ("clsid/<class id>/" in mInternal,
    // forgotten whenever mInternal changes) and its class.
    ZUtils::Ptr<Index> mLastClassIndex;
    ZUtils::UUID mLastClass{};
    std::map<uint32_t, Deletion> mDeletions;
    int32_t mCreationDepth = 0;
    int32_t mObjectMessages = 0;
    bool mFlushing = false;
    bool mModifiedDuringFlush = false;
};

} // namespace ZStore
