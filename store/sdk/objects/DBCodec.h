// "ZStore::DBCodec": the database codec, the layer between a stored object's persist
// operation and the stream codec that gives object references their database
// meaning, and at the same time the work item that loads (or writes) one object.
//
// Object references are coded as a group "object-reference" with a "kind":
//   0 null; 1 an embedded object (not stored in any database), coded in full;
//   2 a stored object of this database, followed by its object id;
//   3 a stored object of another database, followed by a cross-database reference
//     number of this database's header.
// Weak references (ids only) are a group "weak-reference": 0 none; 1 this database,
// with the object id; 2 another database, with a reference number.
//
// Loading: the entry goes 0 → 1 (loading) → 2 (read) → 3 (loaded), or 5 on failure.
// Referenced objects are loaded by further work items, queued as prerequisites of
// the loader's work entry; without a queue everything runs at once. Every object's
// post-load call runs after the objects it refers to are delivered.
#pragma once

#include <stdint.h>

#include "DBObject.h"
#include "ForwardingCodec.h"
#include "zstore/Database.h"
#include "zutils/Ptr.h"
#include "zutils/Vector.h"
#include "zutils/WorkQueue.h"

namespace ZStore {

class DBCodec final : public ForwardingCodec, public ZUtils::WorkItem {
public:
    // A codec for the entry's object over `stream`, which may be null for a loader
    // (it opens the object's stored form itself). The new codec becomes the stream
    // codec's persist codec. `destination` receives the loaded object's `interfaceId`
    // interface, or holds the object to write.
    DBCodec(GenericDatabase* database, ZIO::Codec* stream, DBObject* entry, const ZUtils::UUID& interfaceId,
            void** destination);
    ~DBCodec() override;

    // The two faces share one count; queryInterface answers the codec's interfaces.
    ZUtils::Result queryInterface(const ZUtils::UUID& id, void** out) override
    {
        return ForwardingCodec::queryInterface(id, out);
    }
    uint32_t addRef() override { return ForwardingCodec::addRef(); }
    uint32_t release() override { return ForwardingCodec::release(); }

    // Codec: references get their database meaning; everything else is forwarded.
    ZUtils::Result codeObject(const char* name, ZUtils::Unknown* outer, const ZUtils::UUID& interfaceId, void** object,
                              uint32_t mask) override;
    ZUtils::Result codeWeakReference(const char* name, uint32_t* oid, ZUtils::UUID* databaseId, uint32_t mask) override;

    // WorkItem: loads while the codec reads, writes while it writes.
    ZUtils::Result process(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* workEntry) override;
    // Marks the codec cancelled and, unless the object is loaded, fails the entry.
    ZUtils::Result cancel(ZUtils::WorkQueue* queue) override;

    // A load outside a work queue then loads the objects of the same database that
    // the object refers to at once, with the same requirement, and fails when one
    // of them fails (by default such a reference stays null). The database's own
    // indexes are loaded so at open: a damaged page must not read as no names.
    void requireReferences() { mRequireReferences = true; }
    // How many references to deleted objects the last write wrote as null.
    uint32_t droppedReferences() const { return mDropped; }

private:
    ZUtils::Result load(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* workEntry);
    ZUtils::Result write(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* workEntry);
    // State 0: opens the stored form and decodes the object (state 2 on success).
    ZUtils::Result readObject(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* workEntry, bool* goOn);
    // State 2: the post-load call (state 3 on success).
    ZUtils::Result postLoad(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* workEntry, bool* goOn);
    // State 3: the interface into the destination.
    ZUtils::Result deliver();

    ZUtils::Result readReference(const char* name, const ZUtils::UUID& interfaceId, void** object, uint32_t mask,
                                 bool* leaveOpen);
    ZUtils::Result writeReference(const char* name, const ZUtils::UUID& interfaceId, void** object, uint32_t mask);
    // Runs the post-load call of a decoded embedded object now, or after the work
    // its loader waits for.
    void postLoadEmbedded(ZIO::Persistent* object);
    // Queues a work item made while decoding as a prerequisite of this loader, or
    // runs it at once without a queue.
    void schedule(ZUtils::WorkItem* item);
    void releaseGatheredNumbers();
    // Logs the failure with a description of the object being coded.
    void logCodingFailure(const char* lead);

    ZUtils::Ptr<GenericDatabase> mDatabase;
    ZUtils::UUID mDatabaseId{};
    ZUtils::WorkQueue* mQueue = nullptr;
    ZUtils::WorkHandle* mWorkEntry = nullptr;
    ZUtils::Ptr<DBObject> mEntry;
    uint32_t mOid;
    ZUtils::UUID mInterfaceId;
    void** mDestination;
    bool mCancelled = false;
    bool mRequireReferences = false;
    ZUtils::Vector<uint32_t> mNumbers;
    uint32_t mDropped = 0;
};

} // namespace ZStore
