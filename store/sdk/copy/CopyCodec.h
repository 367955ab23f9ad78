// "ZStore::CopyCodec": serialises one source object into a memory buffer with its
// references remapped for the target database, and decodes that buffer into the
// copy. Used by the copy context, one codec per copied object.
//
// In the buffer an "object-reference" is kind 0 (null), 1 (embedded, in full),
// 2 (the copy of a stored object, its id in the target) or 3 (a stored object that
// is not copied, a reference number of the target, noted so that the context can copy
// the object again once the referred object has a copy); weak references are coded as
// the database codec codes them, relative to the target. Plain object ids are always
// followed: their objects are copied and the copies' ids written.
#pragma once

#include <stdint.h>

#include <utility>
#include <vector>

#include "ForwardingCodec.h"
#include "zio/MemoryStream.h"
#include "zstore/CopyContext.h"
#include "zstore/Database.h"
#include "zstore/Storable.h"
#include "zutils/Ptr.h"

namespace ZStore {

class CopyContextImpl;

class CopyCodec final : public ForwardingCodec {
public:
    // `target` may be null (copies then get ids and names in the context only).
    CopyCodec(CopyContextImpl* context, Database* target);

    // Serialises the source, following the references whose masks share a bit with
    // `flags`, into a new buffer (ended: readers see its end).
    ZUtils::Result copyOut(Storable* source, uint32_t flags, uint32_t copyOid, ZUtils::Ptr<ZIO::DataStream>& buffer);
    // Decodes the buffer into the copy object.
    ZUtils::Result copyIn(Storable* copy, ZIO::DataStream* buffer);
    // What the last copyOut referred to in place of a copy: the stored objects (id and
    // database id) that had none, and the target's reference numbers it took.
    const std::vector<std::pair<uint32_t, ZUtils::UUID>>& uncopied() const { return mUncopied; }
    const std::vector<uint32_t>& referenceNumbers() const { return mNumbers; }

    ZUtils::Result beginRead(ZIO::ReadStream*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result beginWrite(ZIO::WriteStream*) override { return ZUtils::kNotImplemented; }
    bool isReading() override { return !mWriting; }
    ZUtils::Result codeOid(const char* name, uint32_t* oid, uint32_t mask) override;
    ZUtils::Result codeObject(const char* name, ZUtils::Unknown* outer, const ZUtils::UUID& interfaceId, void** object,
                              uint32_t mask) override;
    ZUtils::Result codeWeakReference(const char* name, uint32_t* oid, ZUtils::UUID* databaseId, uint32_t mask) override;

private:
    ZUtils::Result writeReference(const char* name, const ZUtils::UUID& interfaceId, void** object, uint32_t mask);
    ZUtils::Result readReference(const char* name, const ZUtils::UUID& interfaceId, void** object, uint32_t mask);
    // Loads an object of a database into the pointer at once.
    static ZUtils::Result loadInto(Database* database, uint32_t oid, const ZUtils::UUID& interfaceId, void** object);
    // A reference number of the target for the object (0 without a target), noted
    // with the object as one without a copy.
    uint32_t targetReference(const ZUtils::UUID& databaseId, uint32_t oid);

    ZUtils::Ptr<Database> mSourceDatabase;
    ZUtils::UUID mSourceDatabaseId{};
    uint32_t mCopyOid = 0;
    ZUtils::Ptr<Database> mTarget;
    ZUtils::UUID mTargetId{};
    ZUtils::Ptr<CopyContext> mContextHold;
    CopyContextImpl* mContext;
    bool mWriting = false;
    uint32_t mFlags = 0;
    std::vector<std::pair<uint32_t, ZUtils::UUID>> mUncopied;
    std::vector<uint32_t> mNumbers;
};

} // namespace ZStore
