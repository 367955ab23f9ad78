// The entry of one stored object in memory ("ZStore::DBObject").
//
// A database keeps one entry per object in memory. The entry is the object's outer
// object: the stored object is created aggregated inside it, so asking any stored
// object for Storable reaches its entry, and every other interface query on the entry
// reaches the object. The database's table of objects links the entries through
// their left and right links without holding references: an entry takes itself out
// of the table when it is destroyed.
//
// States: 0 not loaded, 1 loading, 2 read (post-load call pending), 3 loaded,
// 4 deleted, 5 loading failed. A loader that finds the entry loading waits on the
// entry's cooperative event, which is set when the state reaches 3, 4 or 5.
#pragma once

#include <atomic>
#include <stdint.h>

#include "zstore/Database.h"
#include "zstore/Storable.h"
#include "zutils/Implement.h"
#include "zutils/Vector.h"

namespace ZStore {

class DBObject final : public ZUtils::Interfaces<Storable>, public ZUtils::ComponentMemory {
public:
    enum State : uint8_t {
        NotLoaded = 0,
        Loading = 1,
        Read = 2,
        Loaded = 3,
        Deleted = 4,
        LoadFailed = 5,
    };

    // A new entry (count 1) of the database, in state NotLoaded, without object.
    DBObject(GenericDatabase* database, uint32_t oid);
    DBObject(const DBObject&) = delete;
    DBObject& operator=(const DBObject&) = delete;

    // Unknown: Storable and Unknown are the entry's own; every other interface is
    // the object's (kNoInterface while there is none).
    ZUtils::Result queryInterface(const ZUtils::UUID& id, void** out) override;
    uint32_t addRef() override;
    uint32_t release() override;

    // Storable
    ZUtils::Result getDatabase(Database** out) override;
    uint32_t getOid() override { return mOid; }
    bool isModified() override { return mModified; }
    ZUtils::Result enumReferences(int32_t flags, EnumOID** out) override;
    ZUtils::Result setModified(bool modified) override;
    ZUtils::Result announceModified() override;
    ZUtils::Result save() override;
    ZUtils::Result reload(int32_t flags) override;
    ZUtils::Result createReloader(int32_t flags, ZUtils::WorkItem** out) override;

    // The database's table links.
    DBObject*& left() { return mLeft; }
    DBObject*& right() { return mRight; }

    // The database that holds the object (not counted); null once deleted.
    GenericDatabase* database() const { return mDatabase; }

    uint8_t state() const { return mState; }
    // Stores the state; from 3 on it ends the waits on the entry.
    void setState(uint8_t state);
    // Suspends the calling task until the state is 3 or above (at once when it is).
    void waitUntilSettled();

    // The address of the object's own (non-delegating) identity, for the codec that
    // creates the object aggregated in the entry; null until created or loaded.
    void** innerSlot() { return &mInner; }
    bool hasObject() const { return mInner != nullptr; }

    // Deletion: state 4, no database, and an unsaved change is dropped.
    void detach();
    // The deletion taken back: loaded again, in the database.
    void reattach(GenericDatabase* database);

    // The cross-database reference numbers that the object's stored form uses.
    void setReferenceList(uint32_t count, const uint32_t* numbers);
    const uint32_t* referenceList(uint32_t* count) const;

private:
    ~DBObject();

    // Drops the reference a modified entry holds on itself.
    void releaseHold();

    std::atomic<uint32_t> mRefCount{1};
    DBObject* mLeft = nullptr;
    DBObject* mRight = nullptr;
    GenericDatabase* mDatabase;
    void* mInner = nullptr;
    uint32_t mOid;
    bool mModified = false;
    uint8_t mState = NotLoaded;
    int32_t mEvent = -1;
    ZUtils::Vector<uint32_t> mReferences;
};

} // namespace ZStore
