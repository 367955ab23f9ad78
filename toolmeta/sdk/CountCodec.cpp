#include "CountCodec.h"

#include "ToolMetaSupport.h"
#include "zstore/Database.h"
#include "zstore/Storable.h"

namespace ZToolMeta {

void CountCodec::record(const ZUtils::UUID& databaseId, uint32_t oid, uint32_t flags)
{
    if (mDepth > 0)
        flags |= kRefEmbedded;
    mRecord->addUsed(databaseId, oid, flags, true);
}

ZUtils::Result CountCodec::codeOid(const char*, uint32_t* oid, uint32_t flags)
{
    if ((flags & kRefIndirect) == 0)
        record(mDatabaseId, *oid, flags);
    return ZUtils::kSuccess;
}

ZUtils::Result CountCodec::codeWeakReference(const char*, uint32_t* oid, ZUtils::UUID* dbid, uint32_t flags)
{
    if (*oid != 0 && !dbid->isNull())
        record(*dbid, *oid, flags);
    return ZUtils::kSuccess;
}

ZUtils::Result CountCodec::codeObject(const char*, ZUtils::Unknown* outer, const ZUtils::UUID&, void** object,
                                      uint32_t flags)
{
    if (outer)
        return ZUtils::raiseError(ZUtils::kNoAggregation, nullptr, logCategory());
    // Every interface derives from Unknown alone, so the interface pointer is one.
    auto* coded = object ? static_cast<ZUtils::Unknown*>(*object) : nullptr;
    if (!coded)
        return ZUtils::kSuccess;
    ZUtils::Ptr<ZStore::Storable> stored;
    if (ZUtils::succeeded(stored.query(coded))) {
        ZUtils::Ptr<ObjectMeta> metadata;
        ZUtils::UUID databaseId{};
        if (ZUtils::failed(metadata.query(coded)) && ZUtils::succeeded(holdingDatabaseId(coded, &databaseId)))
            record(databaseId, stored->getOid(), flags);
        return ZUtils::kSuccess;
    }
    // Embedded in the object being persisted: its references count as embedded ones.
    mRecord->setFlags(mRecord->getFlags() | kRefEmbedded);
    ++mDepth;
    ZUtils::Ptr<ZIO::Persistent> persistent;
    if (ZUtils::succeeded(persistent.query(coded))) {
        ZIO::PersistentInfo info{};
        persistent->getPersistentInfo(&info);
        persistent->persist(this, info.version);
    }
    --mDepth;
    return ZUtils::kSuccess;
}

} // namespace ZToolMeta
