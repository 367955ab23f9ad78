// Reloading: stored objects in memory are decoded again from their stored forms, into
// the very objects in memory, so every holder keeps its pointer while in-memory
// changes are dropped.
//
// The reloader walks the object graph from one entry, breadth first, handling each
// entry once. An entry is decoded again when it is the first handled in a process
// call, when the flags are 2, or when it is modified; otherwise it is only scanned
// for the stored objects it points to. The reload codec reads the references of an
// object decoded again; the scan codec collects them from an object that is not.
#pragma once

#include <stdint.h>

#include "ForwardingCodec.h"
#include "zstore/Database.h"
#include "zstore/NullCodec.h"
#include "zstore/Storable.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/Vector.h"
#include "zutils/WorkQueue.h"

namespace ZStore {

class Reloader;

// "ZStore::ReloadCodec": the persist codec of an object decoded again.
class ReloadCodec final : public ForwardingCodec {
public:
    explicit ReloadCodec(Reloader* reloader) : mReloader(reloader) {}

    // Prepares the decoding of one object of the database over `stream`.
    void begin(GenericDatabase* database, uint32_t oid, ZIO::Codec* stream, ZUtils::WorkQueue* queue,
               ZUtils::WorkHandle* workEntry);
    // Drops the database and the stream codec after a decoding.
    void end();

    ZUtils::Result beginRead(ZIO::ReadStream*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result beginWrite(ZIO::WriteStream*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result codeObject(const char* name, ZUtils::Unknown* outer, const ZUtils::UUID& interfaceId, void** object,
                              uint32_t mask) override;
    ZUtils::Result codeWeakReference(const char* name, uint32_t* oid, ZUtils::UUID* databaseId, uint32_t mask) override;

private:
    ZUtils::Result readReference(const char* name, const ZUtils::UUID& interfaceId, void** object, uint32_t mask);
    // Loads an object that was not in memory, now or as a prerequisite of the reload.
    ZUtils::Result loadFresh(Database* database, uint32_t oid, const ZUtils::UUID& interfaceId, void** object);

    Reloader* mReloader;
    ZUtils::Ptr<GenericDatabase> mDatabase;
    ZUtils::WorkQueue* mQueue = nullptr;
    ZUtils::WorkHandle* mWorkEntry = nullptr;
    uint32_t mOid = 0;
    uint32_t mEmbeddedDepth = 0;
};

// "ZStore::ScanCodec": pretends to write and only collects the stored objects that
// an object's persist operation points to.
class ScanCodec final : public NullCodec {
public:
    explicit ScanCodec(Reloader* reloader) : mReloader(reloader) {}

    ZUtils::Result codeObject(const char* name, ZUtils::Unknown* outer, const ZUtils::UUID& interfaceId, void** object,
                              uint32_t mask) override;

private:
    Reloader* mReloader;
};

// "ZStore::Reloader": the work item of one reload.
class Reloader final : public ZUtils::Implement<ZUtils::WorkItem> {
public:
    Reloader(Storable* entry, int32_t flags);
    ~Reloader() override;

    // 0 when nothing is pending after the call, kWorkNotFinished while entries are
    // pending (with a queue one entry is handled per call), or a failure.
    ZUtils::Result process(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* workEntry) override;
    ZUtils::Result cancel(ZUtils::WorkQueue*) override { return ZUtils::kSuccess; }

    // Adds an entry not visited yet to the visited ones and to the pending ones.
    void add(Storable* entry);

private:
    ZUtils::Result handle(Storable* entry, bool decodeAgain, ZUtils::WorkQueue* queue, ZUtils::WorkHandle* workEntry);
    ZUtils::Result decodeAgain(Storable* entry, ZIO::Persistent* object, GenericDatabase* database,
                               ZUtils::WorkQueue* queue, ZUtils::WorkHandle* workEntry);
    ZUtils::Result scan(ZIO::Persistent* object);

    int32_t mFlags;
    // Sorted by pointer; each holds a reference until the reloader goes.
    ZUtils::Vector<ZUtils::Ptr<Storable>> mVisited;
    // First in, first out.
    ZUtils::Vector<ZUtils::Ptr<Storable>> mPending;
    ZUtils::Ptr<ScanCodec> mScanCodec;
    ZUtils::Ptr<ReloadCodec> mReloadCodec;
};

} // namespace ZStore
