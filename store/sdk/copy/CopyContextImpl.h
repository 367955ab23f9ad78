// "ZStore::CCopyContext": copies stored objects into one target database with new
// object ids, keeping the graph of references: it records which source became which
// copy (so every source is copied once, and cycles end), names the copies, lets a
// listener steer each copy and copies each object's data through a copy codec in a
// copy pass.
#pragma once

#include <stdint.h>

#include <vector>

#include "zstore/CopyContext.h"
#include "zstore/Database.h"
#include "zstore/Storable.h"
#include "zutils/AVLTree.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/SetMember.h"
#include "zutils/String.h"
#include "zutils/Vector.h"

namespace ZStore {

class CopyCodec;

class CopyContextImpl final : public ZUtils::Implement<CopyContext> {
public:
    // Ids given to copies when there is no target database start here.
    static constexpr uint32_t kFirstFreeId = 10;
    // The most source objects kept in memory during a long copy.
    static constexpr uint32_t kRecentSourceLimit = 50000;

    ZUtils::Result setDatabase(Database* target) override;
    ZUtils::Result getDatabase(Database** out) override { return ZUtils::handOut(mTarget, out); }
    ZUtils::Result setNameFormat(const char* format) override;
    const char* getNameFormat() override { return mNameFormat.utf8(); }
    ZUtils::Result setListener(CopyListener* listener) override { return ZUtils::setMember(mListener, listener); }
    ZUtils::Result getListener(CopyListener** out) override { return ZUtils::handOut(mListener, out); }
    ZUtils::Result getCopiedObject(ZUtils::Unknown* source, const ZUtils::UUID& interfaceId, void** out) override;
    ZUtils::Result getCopiedId(ZUtils::Unknown* source, uint32_t* out) override;
    ZUtils::Result findCopiedId(uint32_t sourceOid, const ZUtils::UUID& sourceDatabaseId, uint32_t* out) override;
    ZUtils::Result setCopiedObject(ZUtils::Unknown* source, ZUtils::Unknown* copy) override;
    ZUtils::Result setCopiedId(uint32_t sourceOid, const ZUtils::UUID& sourceDatabaseId, uint32_t copyOid) override;
    ZUtils::Result forgetObject(ZUtils::Unknown* source) override;
    ZUtils::Result forgetId(uint32_t sourceOid, const ZUtils::UUID& sourceDatabaseId) override;
    ZUtils::Result copyObject(ZUtils::Unknown* source, uint32_t flags, const ZUtils::UUID& interfaceId,
                              void** out) override;
    ZUtils::Result copyObjectId(ZUtils::Unknown* source, uint32_t flags, uint32_t* out) override;
    ZUtils::Result getSourceObjects(ZUtils::UnknownCollector** out) override;
    ZUtils::Result getCopiedObjects(ZUtils::UnknownCollector** out) override;
    bool getBatchWrite() override { return mBatchWrite; }
    ZUtils::Result setBatchWrite(bool on) override { return ZUtils::setMember(mBatchWrite, on); }

private:
    struct CopyKey {
        uint32_t oid;
        ZUtils::UUID databaseId;
    };
    struct CopyKeyOrder {
        static int compare(const CopyKey& a, const CopyKey& b)
        {
            if (a.oid != b.oid)
                return a.oid < b.oid ? -1 : 1;
            return ZUtils::compare(a.databaseId, b.databaseId);
        }
    };
    struct RecentSource {
        uint32_t oid = 0;
        ZUtils::Ptr<Storable> object;
    };
    struct PendingCopy {
        ZUtils::Ptr<Storable> source;
        ZUtils::Ptr<Storable> copy;
        uint32_t flags = 0;
        uint32_t sourceOid = 0;
        uint32_t copyOid = 0;
        // Copied before: its data are copied again for a referred object copied since.
        bool again = false;
    };
    // A stored object's entry, object id, database and database id.
    struct Identity {
        ZUtils::Ptr<Storable> stored;
        uint32_t oid = 0;
        ZUtils::Ptr<Database> database;
        ZUtils::UUID databaseId{};
    };

    // The identity of a storable object; kInvalidData (raised with the pointer) when
    // it is not storable.
    static ZUtils::Result identify(ZUtils::Unknown* object, Identity& identity);
    void rememberSource(uint32_t oid, Storable* source);
    // The name of the copy (empty for none) from the format, the listener and the
    // source's own name.
    ZUtils::String copyName(const Identity& source);
    uint32_t existingId(const ZUtils::String& name);
    ZUtils::Result createCopy(const Identity& source, uint32_t* out, ZUtils::Ptr<Storable>& copy);
    ZUtils::Result nameCopy(const ZUtils::String& name, uint32_t existing, uint32_t copyOid, Storable* copy);
    ZUtils::Result bindName(const ZUtils::String& name, uint32_t oid);
    ZUtils::Result runPass();
    ZUtils::Result copyRecord(PendingCopy& record, ZUtils::Vector<ZUtils::Ptr<ZIO::Persistent>>& decoded);
    // Records the copy of the source; the copies waiting for it are pending again.
    void recordCopy(const CopyKey& key, uint32_t copyOid);
    // After a record's data were copied: keeps the target's reference numbers they hold
    // (giving back those of its earlier data) and has the record wait for each object
    // its data refer to without a copy.
    void noteReferences(const PendingCopy& record, const CopyCodec& codec);
    // Fills a collector with the objects of (object id, database id) pairs.
    static void collect(ZUtils::UnknownCollector* collector, uint32_t oid, const ZUtils::UUID& databaseId);

    ZUtils::Ptr<Database> mTarget;
    ZUtils::String mNameFormat{"%o"};
    ZUtils::Ptr<GenericDatabase> mTargetGeneric;
    ZUtils::Ptr<CopyListener> mListener;
    ZUtils::AVLMap<CopyKey, uint32_t, CopyKeyOrder> mCopies;
    // Recently copied sources, by object id and by age (oldest first).
    ZUtils::AVLMap<uint32_t, uint64_t> mRecentByOid;
    ZUtils::AVLMap<uint64_t, RecentSource> mRecentByAge;
    uint64_t mRecentStamp = 0;
    uint32_t mNextFreeId = kFirstFreeId;
    ZUtils::AVLMap<ZUtils::String, uint32_t> mNames;
    ZUtils::Vector<PendingCopy> mPending;
    // Copies whose data refer to a stored object that had no copy yet (by that object),
    // copied again once it has one: a copy then refers to the copies made after it, as
    // to those made before, not to their sources.
    ZUtils::AVLMap<CopyKey, std::vector<PendingCopy>, CopyKeyOrder> mWaiting;
    // The target's reference numbers that each copy's data hold (by copy id), given
    // back when the data are copied again.
    ZUtils::AVLMap<uint32_t, std::vector<uint32_t>> mCopyReferences;
    bool mCopying = false;
    bool mBatchWrite = true;
    bool mPlainNames = true;
};

} // namespace ZStore
