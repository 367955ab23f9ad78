/*
 * Works through a list of stored objects: process takes the oldest pending entry, handle chooses
 * between decoding and scanning it, and the codec used for that feeds the objects it meets back
 * through Reloader::add. In a decoding the stream codec is given ReloadCodec as its persist codec,
 * which resolves the references. One ReloadCodec serves all decodings, so its state is valid only
 * from begin to end and decodings run one after another. Both codecs point back to the reloader
 * without owning it.
 */
#include "Reloader.h"

#include "ObjectReference.h"
#include "PostLoad.h"
#include "StoreLog.h"
#include "WeakReference.h"
#include "zio/CodedGroup.h"
#include "zstore/DatabaseManager.h"
#include "zutils/Allocator.h"

namespace ZStore {

namespace {

// With this flag value an entry is decoded again even if it is unmodified.
constexpr uint32_t kReloadEverything = 2;

// The pointer must be a non-null interface pointer. An object without the Storable interface is
// not added, and the query's failure is returned; readReference passes it on, while ScanCodec
// ignores it.
ZUtils::Result addStored(Reloader* reloader, void* object)
{
    ZUtils::Ptr<Storable> stored;
    ZUtils::Result result = stored.query(static_cast<ZUtils::Unknown*>(object));
    if (ZUtils::succeeded(result))
        reloader->add(stored.get());
    return result;
}

} // namespace

// --- ReloadCodec -------------------------------------------------------------------

void ReloadCodec::begin(GenericDatabase* database, uint32_t oid, ZIO::Codec* stream, ZUtils::WorkQueue* queue,
                        ZUtils::WorkHandle* workEntry)
{
    mDatabase = database;
    mOid = oid;
    mStream = stream;
    // The queue and the work entry are plain pointers, borrowed from the running process call.
    mQueue = queue;
    mWorkEntry = workEntry;
}

void ReloadCodec::end()
{
    // From here until the next begin, codeObject and codeWeakReference return kFailure.
    mStream = nullptr;
    mDatabase = nullptr;
}

ZUtils::Result ReloadCodec::codeObject(const char* name, ZUtils::Unknown* outer, const ZUtils::UUID& interfaceId,
                                       void** object, uint32_t mask)
{
    if (outer)
        return ZUtils::raiseError(ZUtils::kNoAggregation, nullptr, storeCategory().id());
    if (!mStream)
        return ZUtils::kFailure;
    return ZIO::codeInGroup(mStream.get(), kReferenceGroup,
                            [&] { return readReference(name, interfaceId, object, mask); });
}

// A reference is a kind byte followed by its body: 0 is null, 1 an embedded object, 2 an object id
// in this database, 3 a reference number that getReference turns into a database id and an object
// id. For example, kind 2 with id 17 and a null pointer takes object 17 from memory if it is
// loaded, and otherwise goes to loadFresh.
ZUtils::Result ReloadCodec::readReference(const char* name, const ZUtils::UUID& interfaceId, void** object,
                                          uint32_t mask)
{
    uint8_t kind = 0;
    ZUtils::Result result = mStream->codeUInt8("kind", &kind);
    if (ZUtils::failed(result))
        return result;

    switch (kind) {
    case 0:
        releaseHeld(object);
        return ZUtils::kSuccess;
    case 1: {
        // References met inside this call see a depth above 0, which makes loadFresh load at once.
        // It is a counter because embedded objects can nest, and it is lowered before the result
        // is checked so that a failure leaves it balanced.
        ++mEmbeddedDepth;
        result = mStream->codeObject(name, nullptr, interfaceId, object, mask);
        --mEmbeddedDepth;
        if (ZUtils::failed(result))
            return result;
        ZUtils::Ptr<ZIO::Persistent> embedded;
        if (ZUtils::succeeded(embedded.query(static_cast<ZUtils::Unknown*>(*object))))
            callOnLoaded(embedded.get(), mQueue, mWorkEntry);
        return ZUtils::kSuccess;
    }
    case 2: {
        uint32_t oid = 0;
        result = mStream->codeOid(name, &oid, 0);
        if (ZUtils::failed(result))
            return result;
        // A pointer held in memory is kept, whatever id the stored form names.
        if (*object)
            return addStored(mReloader, *object);
        // An object already in memory may hold changes of its own, so it joins the walk. One that
        // loadFresh brings in does not, as it is being read from its stored form anyway.
        if (mDatabase->isLoaded(oid)) {
            result = mDatabase->getObject(oid, interfaceId, object);
            return ZUtils::failed(result) ? result : addStored(mReloader, *object);
        }
        return loadFresh(mDatabase.get(), oid, interfaceId, object);
    }
    case 3: {
        uint32_t number = 0;
        result = mStream->codeOid(name, &number, 0);
        if (ZUtils::failed(result))
            return result;
        if (*object)
            return addStored(mReloader, *object);
        ZUtils::UUID databaseId{};
        uint32_t target = 0;
        // An unknown number leaves the pointer null.
        if (ZUtils::failed(mDatabase->getReference(number, &databaseId, &target)) || target == 0)
            return ZUtils::kSuccess;
        ZUtils::Ptr<DatabaseManager> manager;
        ZUtils::Ptr<Database> other;
        // A database that cannot be found leaves the pointer null and counts as success, so the
        // reload goes on.
        if (ZUtils::failed(manager.create(CDatabaseManager::kCLSID)) ||
            ZUtils::failed(manager->findDatabase(databaseId, other.put())))
            return ZUtils::kSuccess;
        if (other->isLoaded(target))
            return other->getObject(target, interfaceId, object);
        return loadFresh(other.get(), target, interfaceId, object);
    }
    default:
        return ZUtils::kSuccess;
    }
}

ZUtils::Result ReloadCodec::loadFresh(Database* database, uint32_t oid, const ZUtils::UUID& interfaceId, void** object)
{
    // Inside an embedded object the pointer is needed before the object is done.
    if (mEmbeddedDepth > 0)
        return database->getObject(oid, interfaceId, object);
    // The item stores the interface through `object` when it runs, so that address has to stay
    // valid until then.
    ZUtils::Ptr<ZUtils::WorkItem> item;
    ZUtils::Result result = database->getObjectLater(oid, interfaceId, object, item.put());
    if (ZUtils::failed(result) || !item)
        return result;
    if (mQueue)
        mQueue->submitAfter(item.get(), mWorkEntry, nullptr, nullptr);
    else
        item->process(nullptr, nullptr);
    return ZUtils::kSuccess;
}

ZUtils::Result ReloadCodec::codeWeakReference(const char* name, uint32_t* oid, ZUtils::UUID* databaseId, uint32_t)
{
    if (!mStream)
        return ZUtils::kFailure;
    ZUtils::UUID ownId{};
    mDatabase->getDatabaseId(&ownId);
    uint32_t number = 0;
    return WeakReference::read(mStream.get(), name, mDatabase.get(), ownId, oid, databaseId, &number);
}

// --- ScanCodec ---------------------------------------------------------------------

ZUtils::Result ScanCodec::codeObject(const char*, ZUtils::Unknown* outer, const ZUtils::UUID&, void** object, uint32_t)
{
    if (outer)
        return ZUtils::raiseError(ZUtils::kNoAggregation, nullptr, storeCategory().id());
    // The pointer is only read. The result is ignored on purpose of the scan: an object that is
    // not Storable is passed over and not entered.
    if (*object)
        addStored(mReloader, *object);
    return ZUtils::kSuccess;
}

// --- Reloader ----------------------------------------------------------------------

Reloader::Reloader(Storable* entry, int32_t flags) : mFlags(flags)
{
    mScanCodec = ZUtils::make<ScanCodec>(this);
    mReloadCodec = ZUtils::make<ReloadCodec>(this);
    add(entry);
}

Reloader::~Reloader()
{
    mReloadCodec = nullptr;
    mScanCodec = nullptr;
    mPending.purge();
    mVisited.purge();
}

void Reloader::add(Storable* entry)
{
    // Binary search for the first visited pointer not below `entry`. With 0x10, 0x20, 0x40 and
    // entry 0x30, middle 1 moves low to 2, middle 2 moves high to 2, and the entry goes in at
    // index 2.
    uint32_t low = 0;
    uint32_t high = mVisited.count();
    while (low < high) {
        uint32_t middle = low + (high - low) / 2;
        if (mVisited[middle].get() < entry)
            low = middle + 1;
        else
            high = middle;
    }
    // Ends cycles: an object that points back to a visited one adds no new work.
    if (low < mVisited.count() && mVisited[low].get() == entry)
        return;
    // The reference in mVisited also keeps the address from being reused by another object during
    // the walk, which comparing by pointer relies on.
    ZUtils::Ptr<Storable> held(entry);
    mVisited.insert(held, low);
    mPending.add(held);
}

ZUtils::Result Reloader::process(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* workEntry)
{
    if (!mScanCodec || !mReloadCodec)
        return ZUtils::kFailure;
    bool first = true;
    while (!mPending.empty()) {
        // A reference of its own, since the next line removes the one in the list.
        ZUtils::Ptr<Storable> entry = mPending[0];
        mPending.removeAtOrdered(0);
        // `first` starts anew in each call. Without a queue and with flags 0, an unmodified root
        // is decoded again and an unmodified object it points to is only scanned.
        const bool again = first || mFlags == static_cast<int32_t>(kReloadEverything) || entry->isModified();
        first = false;
        ZUtils::Result result = handle(entry.get(), again, queue, workEntry);
        if (ZUtils::failed(result))
            return result;
        // With a queue, control goes back after one entry, and kWorkNotFinished reports that more
        // are pending.
        if (queue)
            break;
    }
    return mPending.empty() ? ZUtils::kSuccess : ZUtils::kWorkNotFinished;
}

ZUtils::Result Reloader::handle(Storable* entry, bool again, ZUtils::WorkQueue* queue, ZUtils::WorkHandle* workEntry)
{
    ZUtils::Ptr<ZIO::Persistent> object;
    ZUtils::Result result = object.query(entry);
    if (ZUtils::failed(result))
        return result;
    if (again) {
        ZUtils::Ptr<Database> database;
        result = entry->getDatabase(database.put());
        if (ZUtils::failed(result))
            return result;
        // Only a generic database can give the stored form; the others are scanned.
        ZUtils::Ptr<GenericDatabase> generic;
        if (database && ZUtils::succeeded(generic.query(database.get())))
            return decodeAgain(entry, object.get(), generic.get(), queue, workEntry);
    }
    return scan(object.get());
}

ZUtils::Result Reloader::decodeAgain(Storable* entry, ZIO::Persistent* object, GenericDatabase* database,
                                     ZUtils::WorkQueue* queue, ZUtils::WorkHandle* workEntry)
{
    ZUtils::Ptr<ZIO::Codec> stream;
    ZUtils::Result result = database->readObject(entry->getOid(), stream.put());
    if (ZUtils::failed(result))
        return result;
    // Has to come before codeObject below, which leads to references being read through
    // mReloadCodec; those fail without the stream set here.
    mReloadCodec->begin(database, entry->getOid(), stream.get(), queue, workEntry);
    stream->setPersistCodec(mReloadCodec.get());
    // The pointer holds the object, so the stored fields are decoded into it.
    ZUtils::Unknown* target = entry;
    result = stream->codeObject("obj", nullptr, Storable::kIID, reinterpret_cast<void**>(&target), 1);
    if (ZUtils::failed(result))
        return result;
    // The stream and the database are let go before the object's own post-load code runs.
    mReloadCodec->end();
    callOnLoaded(object, queue, workEntry);
    return ZUtils::kSuccess;
}

ZUtils::Result Reloader::scan(ZIO::Persistent* object)
{
    ZIO::PersistentInfo info{};
    ZUtils::Result result = object->getPersistentInfo(&info);
    if (ZUtils::failed(result))
        return result;
    // No stored form is read here, so the version is the one the object itself reports.
    return object->persist(mScanCodec.get(), info.version);
}

} // namespace ZStore
