// A stored reference to an object of a given interface, possibly in another
// database: it names the target by object id and database id, keeps the target once
// found, stores itself through a persistence codec and finds the target again after
// loading.
//
//     ZStore::Ref<ZReflection::Interface> parent;
//     parent = someInterface;                      // takes its ids when it is stored
//     ...
//     ZUtils::Result persist(ZIO::Codec* codec, uint32_t version)
//     {
//         ...
//         return parent.code(codec, "parent");
//     }
//     ...
//     if (ZUtils::succeeded(parent.resolve()))
//         use(parent.get());
//
// A target that is a stored object is written as its ids followed by a null object;
// any other target is written embedded in the stream. Resolving finds the target in
// memory, in its open database, or loads it through the background work queue; when
// the target's database is not open it posts the request for it (message 5) and
// fails with kNothingFound, so that a later resolve finds it once someone opened it.
//
// The code is compiled into every library that uses it; it takes no lock.
#pragma once

#include <stdint.h>

#include "zio/Persistent.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Storable.h"
#include "zstore/StoreMessages.h"
#include "zstore/StoreResults.h"
#include "zutils/Ptr.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"
#include "zutils/WorkQueue.h"
#include "zutils/WorkResultCollector.h"

namespace ZStore {

// The reference mask with which references code themselves.
inline constexpr uint32_t kRefMask = 2;

// The part of every reference that does not depend on the target's interface. The
// target is held as its interface pointer (one reference), which for the single
// chains of interfaces of this system is also its Unknown pointer.
class RefBase {
public:
    uint32_t oid() const { return mOid; }
    const ZUtils::UUID& databaseId() const { return mDatabaseId; }
    bool hasIdentifier() const { return mOid != 0; }

    // No target: oid 0, the null database id, no object.
    void clear()
    {
        mOid = 0;
        mDatabaseId = ZUtils::UUID::Null;
        releaseObject();
    }

    // Names a target by its ids alone (found by the next resolve).
    void setIdentity(uint32_t oid, const ZUtils::UUID& databaseId)
    {
        clear();
        mOid = oid;
        mDatabaseId = databaseId;
    }

protected:
    RefBase() = default;
    RefBase(const RefBase&) = delete;
    RefBase& operator=(const RefBase&) = delete;
    ~RefBase() { releaseObject(); }

    ZUtils::Unknown* object() const { return mObject; }

    // Keeps the object and takes its ids when it is a stored object.
    void setObject(ZUtils::Unknown* object)
    {
        if (object)
            object->addRef();
        clear();
        mObject = object;
        if (!object)
            return;
        ZUtils::Ptr<Storable> stored;
        if (ZUtils::failed(stored.query(object)))
            return;
        mOid = stored->getOid();
        ZUtils::Ptr<Database> database;
        stored->getDatabase(database.put());
        if (database && ZUtils::failed(database->getDatabaseId(&mDatabaseId)))
            mDatabaseId = ZUtils::UUID::Null;
    }

    bool equals(const RefBase& other) const
    {
        if (mObject && other.mObject)
            return mObject == other.mObject;
        if (mObject && mOid == 0 && !other.mObject)
            return false;
        if (!other.mObject || other.mOid != 0)
            return mOid == other.mOid && mDatabaseId == other.mDatabaseId;
        return false;
    }

    // An equal reference only lends its object when this one has none.
    void assign(const RefBase& other)
    {
        if (this == &other)
            return;
        if (equals(other)) {
            if (!mObject && other.mObject) {
                other.mObject->addRef();
                mObject = other.mObject;
            }
            return;
        }
        ZUtils::Unknown* old = mObject;
        mOid = other.mOid;
        mDatabaseId = other.mDatabaseId;
        mObject = other.mObject;
        if (mObject)
            mObject->addRef();
        if (old)
            old->release();
    }

    ZUtils::Result resolve(const ZUtils::UUID& interfaceId)
    {
        if (mObject)
            return ZUtils::kSuccess;
        if (mOid == 0)
            return ZUtils::kFailure;

        ZUtils::Ptr<Database> database;
        ZUtils::Result result = kNothingFound;
        if (!mDatabaseId.isNull()) {
            ZUtils::Ptr<DatabaseManager> manager;
            result = manager.create(CDatabaseManager::kCLSID);
            if (ZUtils::succeeded(result))
                result = manager->findDatabase(mDatabaseId, database.put());
        }
        if (result == kNothingFound)
            postObjectWanted(nullptr, mDatabaseId, mOid);
        if (ZUtils::failed(result))
            return result;
        if (!database)
            return ZUtils::kFailure;

        if (database->isLoaded(mOid))
            return database->getObject(mOid, interfaceId, slot());

        ZUtils::Ptr<ZUtils::WorkItem> item;
        result = database->getObjectLater(mOid, interfaceId, slot(), item.put());
        if (ZUtils::failed(result))
            return result;
        if (mObject)
            return ZUtils::kSuccess;
        // A database that neither placed the object nor gave a work item.
        if (!item)
            return ZUtils::kFailure;

        result = runLoad(item.get());
        if (result == ZUtils::kSuccess)
            return mObject ? ZUtils::kSuccess : ZUtils::kFailure;
        return result;
    }

    // The weak reference (the ids), then the object: the target itself when it has
    // no id, else a null object (and an object read there is dropped).
    ZUtils::Result code(ZIO::Codec* codec, const char* name, const ZUtils::UUID& interfaceId)
    {
        const bool reading = codec->isReading();
        const uint32_t oldOid = mOid;
        const ZUtils::UUID oldDatabaseId = mDatabaseId;
        ZUtils::Result weak = codec->codeWeakReference(name, &mOid, &mDatabaseId, kRefMask);
        // A reference read with other ids no longer holds the object it held.
        if (reading && ZUtils::succeeded(weak) && (mOid != oldOid || mDatabaseId != oldDatabaseId))
            releaseObject();

        ZUtils::Unknown* scratch = nullptr;
        void** holder = ZUtils::succeeded(weak) && mOid == 0 ? slot() : reinterpret_cast<void**>(&scratch);
        ZUtils::Result result = codec->codeObject(name, nullptr, interfaceId, holder, kRefMask);
        if (scratch)
            scratch->release();
        return result;
    }

private:
    void** slot() { return reinterpret_cast<void**>(&mObject); }

    void releaseObject()
    {
        ZUtils::Unknown* old = mObject;
        mObject = nullptr;
        if (old)
            old->release();
    }

    // Runs a load item through the background work queue and gives its result.
    static ZUtils::Result runLoad(ZUtils::WorkItem* item)
    {
        ZUtils::Ptr<ZUtils::WorkQueueResultCollector> collector;
        ZUtils::Result result = collector.create(ZUtils::CWorkQueueResultCollector::kCLSID);
        if (ZUtils::failed(result))
            return result;
        ZUtils::Ptr<ZUtils::WorkQueue> queue;
        result = queue.create(ZUtils::CBackgroundWorkQueue::kCLSID);
        if (ZUtils::failed(result))
            return result;
        ZUtils::Ptr<ZUtils::WorkHandle> handle;
        result = queue->submitAfter(item, nullptr, handle.put(), collector.get());
        if (ZUtils::failed(result))
            return result;
        if (result == ZUtils::kWorkQueueDrained)
            return collector->getResult();
        if (queue->wait(handle.get()) == ZUtils::kWorkRequeue) {
            // On the queue's own task: run the item here instead of waiting for it.
            result = item->process(nullptr, nullptr);
            queue->cancel(handle.get());
            return result;
        }
        return collector->getResult();
    }

    uint32_t mOid = 0;
    ZUtils::UUID mDatabaseId{};
    ZUtils::Unknown* mObject = nullptr;
};

template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    explicit Ref(T* object) { setObject(object); }
    Ref(const Ref& other) : RefBase() { assign(other); }
    Ref& operator=(const Ref& other)
    {
        assign(other);
        return *this;
    }
    Ref& operator=(T* object)
    {
        setObject(object);
        return *this;
    }
    bool operator==(const Ref& other) const { return equals(other); }
    bool operator!=(const Ref& other) const { return !equals(other); }

    // The target once found or given, else null.
    T* get() const { return static_cast<T*>(object()); }
    T* operator->() const { return get(); }

    // Makes the target available; 0 on success.
    ZUtils::Result resolve() { return RefBase::resolve(T::kIID); }
    // Writes or reads the reference under the name.
    ZUtils::Result code(ZIO::Codec* codec, const char* name) { return RefBase::code(codec, name, T::kIID); }
};

} // namespace ZStore
