/*
 * Loads or writes one stored object as a work item, and serves as the codec through which the
 * object's own references are coded. Loading follows the state kept in the shared entry, from
 * NotLoaded through Loading and Read to Loaded, and then fills the destination; it may return
 * early so that queued loads finish first. Writing turns each reference into a null, an embedded
 * object, an id or a cross-database number. Both directions gather those numbers in mNumbers and
 * hand them to the entry on success.
 */
#include "DBCodec.h"

#include "DeferredOnLoaded.h"
#include "ObjectReference.h"
#include "PostLoad.h"
#include "StoreLog.h"
#include "WeakReference.h"
#include "zio/Media.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Index.h"
#include "zstore/ObjectListener.h"
#include "zstore/StoreMessages.h"
#include "zstore/StoreResults.h"
#include "zutils/Allocator.h"
#include "zutils/LogSite.h"
#include "zutils/String.h"

namespace ZStore {

namespace {

constexpr const char* kRootName = "obj";
constexpr uint32_t kRootMask = 1;

// Kinds of the "object-reference" group.
enum ReferenceKind : uint8_t { NullReference = 0, Embedded = 1, SameDatabase = 2, OtherDatabase = 3 };

// Set while a failure text is composed: looking the object's name up may fail and
// report again, which must not recurse.
bool sComposingFailure = false;

} // namespace

DBCodec::DBCodec(GenericDatabase* database, ZIO::Codec* stream, DBObject* entry, const ZUtils::UUID& interfaceId,
                 void** destination)
    : mDatabase(database), mEntry(entry), mOid(entry->getOid()), mInterfaceId(interfaceId), mDestination(destination)
{
    mStream = stream;
    if (mDatabase && ZUtils::failed(mDatabase->getDatabaseId(&mDatabaseId)))
        mDatabaseId = ZUtils::UUID::Null;
    // A load may start without a stream; readObject then opens one from the database and installs
    // this codec on it there.
    if (mStream)
        mStream->setPersistCodec(this);
}

DBCodec::~DBCodec() = default;

ZUtils::Result DBCodec::process(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* workEntry)
{
    return isReading() ? load(queue, workEntry) : write(queue, workEntry);
}

ZUtils::Result DBCodec::cancel(ZUtils::WorkQueue*)
{
    // A decode that is under way is not interrupted here; it notices the flag at its next check.
    // An entry that is already Loaded stays usable, while any other becomes LoadFailed, which
    // makes later loads of it fail.
    mCancelled = true;
    if (mEntry->state() != DBObject::Loaded)
        mEntry->setState(DBObject::LoadFailed);
    return ZUtils::kSuccess;
}

ZUtils::Result DBCodec::load(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* workEntry)
{
    // Each pass acts on the entry's present state, and goOn asks for another pass. With nothing to
    // wait for, an object not yet loaded takes three passes in one call: NotLoaded reads it, Read
    // runs the post-load call and Loaded delivers it.
    for (;;) {
        bool goOn = false;
        ZUtils::Result result = ZUtils::kSuccess;
        switch (mEntry->state()) {
        case DBObject::NotLoaded:
            result = readObject(queue, workEntry, &goOn);
            break;
        case DBObject::Loading:
            // Another loader is decoding the object.
            if (!mQueue && !queue)
                return ZUtils::kWorkRequeue;
            // The state is examined afresh after the wait, so if the other loader failed, the next
            // pass ends in the LoadFailed case.
            mEntry->waitUntilSettled();
            goOn = true;
            break;
        case DBObject::Read:
            result = postLoad(queue, workEntry, &goOn);
            break;
        case DBObject::Loaded:
            return deliver();
        case DBObject::Deleted:
        case DBObject::LoadFailed:
            return ZUtils::kFailure;
        default:
            return ZUtils::kSuccess;
        }
        if (!goOn)
            return result;
    }
}

ZUtils::Result DBCodec::readObject(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* workEntry, bool* goOn)
{
    // Kept for the whole load: schedule hangs nested loads under this entry, and postLoad compares
    // both to recognize the loader that read the object.
    mQueue = queue;
    mWorkEntry = workEntry;
    // Set before any decoding, so that another loader reaching this entry meanwhile takes the
    // Loading case and does not read the object a second time.
    mEntry->setState(DBObject::Loading);
    if (!mStream) {
        ZUtils::Ptr<ZIO::Codec> stream;
        ZUtils::Result result = mDatabase->readObject(mOid, stream.put());
        if (ZUtils::failed(result)) {
            // Only a missing object is announced as wanted; other read failures just mark the
            // entry as failed.
            if (result == kNoSuchObject)
                postObjectWanted(mDatabase.get(), mDatabaseId, mOid);
            mEntry->setState(DBObject::LoadFailed);
            return result;
        }
        mStream = stream;
        mStream->setPersistCodec(this);
    }
    if (mCancelled)
        return ZUtils::kSuccess;

    // The object is created aggregated in its entry (or decoded into the object the
    // entry holds already).
    ZUtils::Result result = mStream->codeObject(kRootName, static_cast<Storable*>(mEntry.get()), ZUtils::Unknown::kIID,
                                                mEntry->innerSlot(), kRootMask);
    if (ZUtils::failed(result)) {
        logCodingFailure("Failure coding");
        cancel(queue);
        return result;
    }
    if (mCancelled)
        return ZUtils::kSuccess;
    // The entry keeps the cross-database reference numbers its stored form holds
    // uses of, so that a rewrite or a deletion gives them back.
    mEntry->setReferenceList(mNumbers.count(), mNumbers.data());
    // The numbers are the entry's now, so the list is emptied without releasing them.
    mNumbers.purge();
    mEntry->setState(DBObject::Read);
    // The loads the decoding queued run first; the queue calls again after them.
    if (queue && !queue->isReady(workEntry))
        return ZUtils::kWorkNotFinished;
    *goOn = true;
    return ZUtils::kSuccess;
}

ZUtils::Result DBCodec::postLoad(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* workEntry, bool* goOn)
{
    // Only the loader that read the object (or a caller without a queue) runs the
    // post-load call. Another loader's item ends here without delivering: queued
    // again, it could wait for ever on a loader that waits for it (a cycle of
    // references), so it ends at every queue priority as a queue of normal priority
    // ends it.
    if (queue != mQueue && workEntry != mWorkEntry)
        return queue ? ZUtils::kSuccess : ZUtils::kWorkRequeue;
    // The object is asked for through its entry, in which it is aggregated. One that does not
    // offer Persistent gets no post-load call and simply becomes Loaded.
    ZUtils::Ptr<ZIO::Persistent> object;
    if (ZUtils::succeeded(object.query(static_cast<Storable*>(mEntry.get()))))
        callOnLoaded(object.get(), queue, workEntry);
    if (mCancelled)
        return ZUtils::kSuccess;
    // Set before the early return below: when the queue calls again, load goes straight to deliver
    // and the post-load call is not repeated.
    mEntry->setState(DBObject::Loaded);
    // Work that the post-load call submitted runs first.
    if (queue && !queue->isReady(workEntry))
        return ZUtils::kWorkNotFinished;
    *goOn = true;
    return ZUtils::kSuccess;
}

ZUtils::Result DBCodec::deliver()
{
    // Without a destination the load serves only to bring the entry to Loaded, and the listener is
    // not told.
    if (!mDestination)
        return ZUtils::kSuccess;
    // The pointer may have been filled while this load was waiting in the queue. Writing over it
    // would lose the reference it holds, so the delivery fails instead.
    if (*mDestination)
        return ZUtils::raiseError(ZUtils::kFailure,
                                  "Loading collision, somebody else wrote into our pointer, before we could use it",
                                  storeCategory().id());
    ZUtils::Result result = mEntry->queryInterface(mInterfaceId, mDestination);
    if (ZUtils::failed(result))
        return result;
    // The listener is told last, when the destination already holds the object.
    ZUtils::Ptr<ObjectListener> listener;
    mDatabase->getObjectListener(listener.put());
    if (listener)
        listener->objectLoaded(mEntry.get());
    return ZUtils::kSuccess;
}

ZUtils::Result DBCodec::write(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* workEntry)
{
    mQueue = queue;
    mWorkEntry = workEntry;
    // Decoding passes the entry as outer, but here the object is written through the destination
    // pointer, so that pointer must hold the object when a write starts. Its references come back
    // into codeObject and codeWeakReference, which fill mNumbers.
    ZUtils::Result result = mStream->codeObject(kRootName, nullptr, mInterfaceId, mDestination, kRootMask);
    if (ZUtils::succeeded(result))
        result = mStream->syncLevel();
    if (ZUtils::failed(result)) {
        // The entry keeps its old numbers; the ones this write took are given back.
        releaseGatheredNumbers();
        return result;
    }
    uint32_t oldCount = 0;
    const uint32_t* old = mEntry->referenceList(&oldCount);
    // Copied out first, because old is the entry's own list and the call below replaces it.
    ZUtils::Vector<uint32_t> previous;
    previous.add(old, oldCount);
    mEntry->setReferenceList(mNumbers.count(), mNumbers.data());
    mNumbers.purge();
    // Released only after the new uses were taken. If number 7 is in both lists, its uses go from
    // one to two during the write and back to one here, so it never drops to none in between.
    for (uint32_t number : previous)
        mDatabase->releaseReference(number);
    return ZUtils::kSuccess;
}

void DBCodec::releaseGatheredNumbers()
{
    // Emptying the list afterwards keeps a number from being given back twice.
    for (uint32_t number : mNumbers)
        mDatabase->releaseReference(number);
    mNumbers.purge();
}

// Puts each reference in a group of its own, holding a kind and then what that kind needs. If
// closing the group fails, that failure is returned; otherwise the result of the reference itself
// is, even a failure met while the group could still be closed.
ZUtils::Result DBCodec::codeObject(const char* name, ZUtils::Unknown* outer, const ZUtils::UUID& interfaceId,
                                   void** object, uint32_t mask)
{
    // Only the root object is aggregated, and readObject passes it to the stream directly; a
    // reference inside the object has no outer.
    if (outer)
        return ZUtils::raiseError(ZUtils::kNoAggregation, nullptr, storeCategory().id());
    if (!mStream)
        return ZUtils::kFailure;
    ZUtils::Result result = mStream->beginGroup(kReferenceGroup);
    if (ZUtils::failed(result))
        return result;
    if (isReading()) {
        bool leaveOpen = false;
        result = readReference(name, interfaceId, object, mask, &leaveOpen);
        if (leaveOpen)
            return result;
    } else {
        result = writeReference(name, interfaceId, object, mask);
        if (ZUtils::failed(result))
            return result;
    }
    ZUtils::Result closed = mStream->endGroup(kReferenceGroup);
    return ZUtils::failed(closed) ? closed : result;
}

// leaveOpen is true until the switch has been left, so an early return tells codeObject to skip
// endGroup, while a break lets the group be closed even if result is a failure.
ZUtils::Result DBCodec::readReference(const char* name, const ZUtils::UUID& interfaceId, void** object, uint32_t mask,
                                      bool* leaveOpen)
{
    *leaveOpen = true;
    uint8_t kind = NullReference;
    ZUtils::Result result = mStream->codeUInt8("kind", &kind);
    if (ZUtils::failed(result))
        return result;

    switch (kind) {
    case NullReference:
        releaseHeld(object);
        break;
    case Embedded: {
        result = mStream->codeObject(name, nullptr, interfaceId, object, mask);
        if (ZUtils::failed(result)) {
            logCodingFailure("Failure coding an object embedded in");
            break;
        }
        // Met before in this stream: decoded (and told) already.
        if (result == 1)
            break;
        // An embedded object must offer Persistent, since its post-load call has to be made from
        // here; one that does not fails the read.
        ZUtils::Ptr<ZIO::Persistent> persistent;
        ZUtils::Result asked = persistent.query(static_cast<ZUtils::Unknown*>(*object));
        if (ZUtils::failed(asked))
            return asked;
        postLoadEmbedded(persistent.get());
        break;
    }
    case SameDatabase: {
        uint32_t oid = 0;
        result = mStream->codeOid(name, &oid, 0);
        if (ZUtils::failed(result))
            return result;
        // A pointer that is already set is kept. The id has been read all the same, so the stream
        // stands at the end of the group.
        if (*object)
            break;
        ZUtils::Ptr<ZUtils::WorkItem> item;
        result = mDatabase->getObjectLater(oid, interfaceId, object, item.put());
        if (!item || mCancelled)
            break;
        // When references are required and there is no queue, the target is loaded on the spot and
        // its failure fails this object too. The demand is passed on to the nested loader, so it
        // reaches the references of the target as well. Otherwise schedule runs the item and its
        // result is not looked at.
        if (mRequireReferences && !mQueue) {
            if (auto* loader = dynamic_cast<DBCodec*>(item.get()))
                loader->requireReferences();
            ZUtils::Result loaded = item->process(nullptr, nullptr);
            if (ZUtils::failed(loaded))
                return loaded;
        } else {
            schedule(item.get());
        }
        break;
    }
    case OtherDatabase: {
        uint32_t number = 0;
        result = mStream->codeOid(name, &number, 0);
        if (ZUtils::failed(result))
            return result;
        // Recorded before the number is resolved: the stored form holds a use of it even if its
        // target cannot be found, and a later rewrite has to give that use back.
        mNumbers.add(number);
        ZUtils::UUID databaseId{};
        uint32_t target = 0;
        // An unknown number (raised by the header) leaves the pointer null.
        if (ZUtils::failed(mDatabase->getReference(number, &databaseId, &target)) || target == 0 || *object)
            break;
        ZUtils::Ptr<DatabaseManager> manager;
        ZUtils::Ptr<Database> other;
        // A database that is not connected leaves the pointer null as well.
        if (ZUtils::failed(manager.create(CDatabaseManager::kCLSID)) ||
            ZUtils::failed(manager->findDatabase(databaseId, other.put())))
            break;
        ZUtils::Ptr<ZUtils::WorkItem> item;
        // This item goes through schedule even when references are required, so its own failure
        // does not become the result here.
        result = other->getObjectLater(target, interfaceId, object, item.put());
        if (item && !mCancelled)
            schedule(item.get());
        break;
    }
    default:
        break;
    }
    *leaveOpen = false;
    return result;
}

// The tests run from the least to the most specific: no object, an object without Storable, a
// stored object without a database, then one of this database or of another. The kind is always
// coded first, because readReference chooses by it what to read next.
ZUtils::Result DBCodec::writeReference(const char* name, const ZUtils::UUID& interfaceId, void** object, uint32_t mask)
{
    uint8_t kind = NullReference;
    ZUtils::Unknown* target = static_cast<ZUtils::Unknown*>(*object);
    if (!target)
        return mStream->codeUInt8("kind", &kind);

    ZUtils::Ptr<Storable> stored;
    // Without Storable there is no id to refer to, so the object's whole content is written in
    // place.
    if (ZUtils::failed(stored.query(target))) {
        kind = Embedded;
        ZUtils::Result result = mStream->codeUInt8("kind", &kind);
        if (ZUtils::failed(result))
            return result;
        return mStream->codeObject(name, nullptr, interfaceId, object, mask);
    }

    uint32_t oid = stored->getOid();
    ZUtils::Ptr<Database> database;
    stored->getDatabase(database.put());
    // A deleted object is written as null.
    if (!database) {
        // The kind is still NullReference here, so this reads back as a null pointer; mDropped
        // counts such references.
        ++mDropped;
        return mStream->codeUInt8("kind", &kind);
    }
    ZUtils::UUID databaseId{};
    ZUtils::Result result = database->getDatabaseId(&databaseId);
    if (ZUtils::failed(result))
        return result;
    // An object with id 41 in this database is written as kind 2 and 41. In another database it is
    // written as kind 3 and the number that addReference gives for the pair of database id and 41.
    if (databaseId == mDatabaseId) {
        kind = SameDatabase;
        result = mStream->codeUInt8("kind", &kind);
        return ZUtils::succeeded(result) ? mStream->codeOid(name, &oid, 0) : result;
    }
    uint32_t number = mDatabase->addReference(databaseId, oid);
    // Noted before the coding calls, so that if one of them fails, write finds the number in the
    // list and gives it back.
    mNumbers.add(number);
    kind = OtherDatabase;
    result = mStream->codeUInt8("kind", &kind);
    return ZUtils::succeeded(result) ? mStream->codeOid(name, &number, 0) : result;
}

ZUtils::Result DBCodec::codeWeakReference(const char* name, uint32_t* oid, ZUtils::UUID* databaseId, uint32_t)
{
    if (!mStream)
        return ZUtils::kFailure;
    if (isReading()) {
        uint32_t number = 0;
        ZUtils::Result result =
            WeakReference::read(mStream.get(), name, mDatabase.get(), mDatabaseId, oid, databaseId, &number);
        // Kept even if the read failed, so that the use behind the number is not forgotten; 0
        // means that there is none.
        if (number)
            mNumbers.add(number);
        return result;
    }
    ZUtils::Result result = mStream->beginGroup(WeakReference::kGroup);
    if (ZUtils::failed(result))
        return result;
    uint8_t kind = WeakReference::NoObject;
    // An id of 0 means no object whatever the database id says, so it is tested first.
    if (*oid == 0) {
        result = mStream->codeUInt8("kind", &kind);
        if (ZUtils::failed(result))
            return result;
    } else if (*databaseId == mDatabaseId) {
        kind = WeakReference::SameDatabase;
        result = mStream->codeUInt8("kind", &kind);
        if (ZUtils::succeeded(result))
            result = mStream->codeOid(name, oid, 0);
        if (ZUtils::failed(result))
            return result;
    } else {
        kind = WeakReference::OtherDatabase;
        result = mStream->codeUInt8("kind", &kind);
        if (ZUtils::failed(result))
            return result;
        // Taken only after the kind was coded, so a failure there leaves no use to give back; a
        // failure after this point is covered by the entry in mNumbers.
        uint32_t number = mDatabase->addReference(*databaseId, *oid);
        mNumbers.add(number);
        result = mStream->codeOid(name, &number, 0);
        if (ZUtils::failed(result))
            return result;
    }
    return mStream->endGroup(WeakReference::kGroup);
}

// The post-load call should find the object's references filled in. Without a queue nested loads
// have already run, and with a ready work entry nothing is pending, so the call is made at once.
// If the embedded object refers to a stored one whose load is still queued, the call becomes an
// item of its own that is submitted behind this entry.
void DBCodec::postLoadEmbedded(ZIO::Persistent* object)
{
    if (!mQueue) {
        callOnLoaded(object, nullptr, mWorkEntry);
        return;
    }
    if (mQueue->isReady(mWorkEntry)) {
        callOnLoaded(object, mQueue, mWorkEntry);
        return;
    }
    ZUtils::Ptr<ZUtils::WorkItem> deferred = ZUtils::make<DeferredOnLoaded>(object);
    if (deferred)
        schedule(deferred.get());
}

void DBCodec::schedule(ZUtils::WorkItem* item)
{
    // Without a queue the item runs to its end before this returns, so references are followed
    // depth first on the caller's stack.
    if (!mQueue) {
        item->process(nullptr, nullptr);
        return;
    }
    ZUtils::Ptr<ZUtils::WorkHandle> handle;
    // The new item becomes a child of this load's entry, the one that readObject and postLoad test
    // with isReady before they go on.
    if (ZUtils::succeeded(mQueue->submitAfter(item, mWorkEntry, handle.put(), nullptr)) && handle)
        mQueue->setParent(handle.get(), mWorkEntry);
}

void DBCodec::logCodingFailure(const char* lead)
{
    if (sComposingFailure)
        return;
    // Stays set across the lookups below, so a failure they report returns at the top. No path may
    // leave between here and the reset at the end, or later failures would go unreported.
    sComposingFailure = true;
    ZUtils::String text(lead);
    GenericDatabase* database = mEntry->database();
    if (!database) {
        text.printf(" with OID %d in a null database", static_cast<int32_t>(mOid));
    } else {
        ZUtils::Ptr<Index> names;
        database->getNameIndex(names.put());
        // A missing index and an object without a name are treated alike. The finished text reads,
        // for example, "Failure coding object 'a' with object ID 12 in database 'b'".
        const char* name = names ? names->getName(mOid) : nullptr;
        if (name)
            text.printf(" object '%s'", name);
        else
            text += " an unnamed object";
        // The id is printed as a signed number, so 0xFFFFFFFF appears as -1.
        text.printf(" with object ID %d", static_cast<int32_t>(mOid));
        ZUtils::Ptr<ZIO::MediaObject> media;
        database->getMediaObject(media.put());
        if (media) {
            text.printf(" in database '%s'", media->path());
        } else {
            // One more than the text length, for the terminating zero.
            char id[ZUtils::UUID::kTextLength + 1];
            mDatabaseId.encode(id);
            text.printf(" in an unnamed database with ID %s", id);
        }
    }
    static constinit ZUtils::LogSite site{ZUtils::kLogError, kStoreCategoryName, "store/sdk/dbcodec", 319};
    // The text goes in as an argument and not as the format, because an object name or a path may
    // contain a percent sign.
    if (site.enabled())
        site.write("%s", text.utf8());
    sComposingFailure = false;
}

} // namespace ZStore
