// "ZStore::CReverseIndex": object ids bound to names, a B-tree of pages stored in
// the same database, kept in step with a name index by that index.
#pragma once

#include <stdint.h>

#include "IndexPages.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zstore/Enumerators.h"
#include "zstore/ReverseIndex.h"
#include "zutils/Implement.h"

namespace ZStore {

class ReverseIndexImpl final : public ZUtils::ImplementAggregatable<ReverseIndex, ZIO::Persistent> {
public:
    static constexpr uint32_t kVersion = 1;

    // The database is the one of the outer entry (held without a reference).
    explicit ReverseIndexImpl(ZUtils::Unknown* outer);

    // ReverseIndex
    const char* getName(uint32_t oid) override;
    ZUtils::Result add(uint32_t oid, const char* name) override;
    ZUtils::Result remove(uint32_t oid) override;
    ZUtils::Result enumerateOids(EnumOID** out) override;

    // Persistent: "root" (the root page, mask 1).
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CReverseIndex::kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

    OidTree& tree() { return mTree; }

private:
    OidTree mTree;
};

// "ZStore::ReverseIndexEnum": the ids of a reverse index in ascending order.
class ReverseIndexEnum final : public ZUtils::Implement<EnumOID> {
public:
    explicit ReverseIndexEnum(ReverseIndexImpl* index);

    ZUtils::Result next(uint32_t n, uint32_t* out, uint32_t* fetched) override;
    ZUtils::Result skip(uint32_t n) override;
    ZUtils::Result reset() override;
    ZUtils::Result clone(EnumOID** out) override;

    OidTree::Cursor& cursor() { return mCursor; }

private:
    ZUtils::Ptr<ReverseIndex> mHold;
    ReverseIndexImpl* mIndex;
    OidTree::Cursor mCursor;
};

} // namespace ZStore
