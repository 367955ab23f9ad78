/*
 * Ties one stored object to its place in memory: interface queries are answered by the entry
 * itself or passed to the object aggregated in it. A change makes the entry hold a reference on
 * itself, so an unsaved object stays in memory until a save, a cleared flag or a deletion drops
 * that hold. State changes go through setState, which wakes the tasks parked in waitUntilSettled.
 * The database pointer is not counted and becomes null on detach, so calls on it are made only
 * after a null test.
 */
#include "DBObject.h"

#include <limits>

#include "CountCodec.h"
#include "ListEnumerators.h"
#include "Reloader.h"
#include "zsys23.h"
#include "zutils/Allocator.h"

namespace ZStore {

namespace {

// While an entry is destroyed, references taken and dropped by those it tells of its
// end (the database, the object listener) must not destroy it a second time.
constexpr uint32_t kDyingCount = std::numeric_limits<uint32_t>::max() / 2;

} // namespace

DBObject::DBObject(GenericDatabase* database, uint32_t oid) : mDatabase(database), mOid(oid) {}

DBObject::~DBObject()
{
    // Null after detach; the table is then not told.
    if (mDatabase)
        mDatabase->removeEntry(mOid);
    if (mInner)
        static_cast<ZUtils::NDUnknown*>(mInner)->ndRelease();
    if (mEvent >= 0)
        ZIF_DestroyEventCoop(mEvent);
}

ZUtils::Result DBObject::queryInterface(const ZUtils::UUID& id, void** out)
{
    // The entry's own interfaces come first. The lookup gives a bare pointer, so the caller's
    // reference is added here.
    if (void* own = _queryInterface(id)) {
        addRef();
        *out = own;
        return ZUtils::kSuccess;
    }
    if (!mInner) {
        *out = nullptr;
        return ZUtils::kNoInterface;
    }
    // The non-delegating query is needed: the aggregated object's ordinary one leads back to this
    // entry and would recurse without end.
    return static_cast<ZUtils::NDUnknown*>(mInner)->ndQueryInterface(id, out);
}

uint32_t DBObject::addRef()
{
    return mRefCount.fetch_add(1, std::memory_order_relaxed) + 1;
}

uint32_t DBObject::release()
{
    uint32_t count = mRefCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (count == 0) {
        // With the count at 2147483647, an addRef and release during destruction go up to
        // 2147483648 and back, never to 0.
        mRefCount.store(kDyingCount, std::memory_order_relaxed);
        delete this;
    }
    return count;
}

ZUtils::Result DBObject::getDatabase(Database** out)
{
    *out = mDatabase;
    if (mDatabase)
        mDatabase->addRef();
    return ZUtils::kSuccess;
}

ZUtils::Result DBObject::enumReferences(int32_t flags, EnumOID** out)
{
    *out = nullptr;
    ZUtils::Ptr<EnumOIDImpl> ids = ZUtils::make<EnumOIDImpl>();
    if (!ids)
        return ZUtils::kFailure;
    ZUtils::Ptr<ZIO::Persistent> object;
    // An entry without an object fails this query and gives an empty enumeration with success.
    if (ZUtils::succeeded(object.query(this))) {
        ZIO::PersistentInfo info{};
        ZUtils::Result result = object->getPersistentInfo(&info);
        if (ZUtils::succeeded(result)) {
            ZUtils::Ptr<CountCodec> counter;
            counter = ZUtils::make<CountCodec>(mDatabase, static_cast<uint32_t>(flags), ids.get());
            result = counter ? object->persist(counter.get(), info.version) : ZUtils::kFailure;
        }
        if (ZUtils::failed(result))
            return result;
        ids->reset();
    }
    *out = ids.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result DBObject::setModified(bool modified)
{
    if (!mDatabase)
        return ZUtils::kSuccess;
    // In read-only mode the database hears of the change, but the flag stays as it is and no hold
    // is taken.
    if (mDatabase->getMode() == ReadOnly) {
        mDatabase->objectModified(mOid, modified);
        return ZUtils::kSuccess;
    }
    const bool wasModified = mModified;
    // Only the step from unmodified to modified takes the hold, so two calls with true still need
    // just one release.
    if (!wasModified && modified)
        addRef();
    mModified = modified;
    // The database may be told while the hold still keeps the entry alive.
    ZUtils::Ptr<Storable> self(this);
    mDatabase->objectModified(mOid, modified);
    if (wasModified && !modified)
        releaseHold();
    return ZUtils::kSuccess;
}

ZUtils::Result DBObject::announceModified()
{
    if (mDatabase)
        mDatabase->objectModified(mOid, mModified);
    return ZUtils::kSuccess;
}

ZUtils::Result DBObject::save()
{
    if (!mModified)
        return ZUtils::kSuccess;
    if (!mDatabase)
        return ZUtils::kFailure;
    ZUtils::Ptr<Storable> self(this);
    ZUtils::Result result = mDatabase->writeObject(this);
    // A failed write keeps both flag and hold, so the change stays in memory and can be saved
    // again.
    if (ZUtils::failed(result))
        return result;
    mModified = false;
    releaseHold();
    return ZUtils::kSuccess;
}

ZUtils::Result DBObject::reload(int32_t flags)
{
    ZUtils::Ptr<ZUtils::WorkItem> reloader;
    ZUtils::Result result = createReloader(flags, reloader.put());
    if (ZUtils::failed(result))
        return result;
    return reloader->process(nullptr, nullptr);
}

ZUtils::Result DBObject::createReloader(int32_t flags, ZUtils::WorkItem** out)
{
    Reloader* reloader = new (ZUtils::CAllocator::theAllocator()) Reloader(this, flags);
    *out = reloader;
    return reloader ? ZUtils::kSuccess : ZUtils::kFailure;
}

void DBObject::setState(uint8_t state)
{
    mState = state;
    // Deleted and LoadFailed wake the waiters too, so a woken task must still look at the state.
    if (mEvent >= 0 && state >= Loaded)
        ZIF_SetEventCoop(mEvent);
}

void DBObject::waitUntilSettled()
{
    if (mState >= Loaded)
        return;
    // The first waiter creates the event; later ones share it.
    if (mEvent < 0)
        mEvent = ZIF_CreateEventCoop(1, 0);
    ZIF_WaitEventCoop(mEvent);
}

void DBObject::detach()
{
    // The hold may be the last reference, so this one keeps the entry alive until the method
    // returns.
    ZUtils::Ptr<Storable> self(this);
    setState(Deleted);
    mDatabase = nullptr;
    if (mModified) {
        mModified = false;
        releaseHold();
    }
}

void DBObject::reattach(GenericDatabase* database)
{
    mDatabase = database;
    setState(Loaded);
}

void DBObject::releaseHold()
{
    release();
}

void DBObject::setReferenceList(uint32_t count, const uint32_t* numbers)
{
    mReferences.purge();
    if (count)
        mReferences.add(numbers, count);
}

const uint32_t* DBObject::referenceList(uint32_t* count) const
{
    *count = mReferences.count();
    return mReferences.data();
}

} // namespace ZStore
