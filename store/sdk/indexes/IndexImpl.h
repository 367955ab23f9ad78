// "ZStore::CIndex": the stored name index of a database. Names are keys of a B-tree
// whose pages are objects of the same database; a name with "/" is a path whose
// leading components name nested indexes (bound under "component/"). An optional
// reverse index is kept in step with every binding and unbinding.
#pragma once

#include <stdint.h>

#include "IndexBase.h"
#include "IndexPages.h"
#include "ObjectSlot.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zstore/Index.h"
#include "zstore/ReverseIndex.h"
#include "zutils/Implement.h"
#include "zutils/String.h"

namespace ZStore {

class IndexImpl final : public IndexBase<ZUtils::ImplementAggregatable<Index, ZIO::Persistent>> {
public:
    static constexpr uint32_t kVersion = 1;

    // The database is the one of the outer entry (held without a reference: the
    // database outlives its index).
    explicit IndexImpl(ZUtils::Unknown* outer);

    // Index
    ZUtils::Result getObjectLater(const char* name, const ZUtils::UUID& interfaceId, void** out,
                                  ZUtils::WorkItem** item) override;
    uint32_t lookup(const char* name) override;
    const char* getName(uint32_t oid) override;
    ZUtils::Result add(const char* name, uint32_t oid) override;
    ZUtils::Result remove(const char* name) override;
    ZUtils::Result enumerateNames(EnumText** out, const char* start, bool recursive) override;
    ZUtils::Result enumerateOids(EnumOID** out) override;
    ZUtils::Result setReverseIndex(ReverseIndex* reverse) override;
    ZUtils::Result getReverseIndex(ReverseIndex** out) override { return ZUtils::handOut(mReverse.get(), out); }

    // Persistent: "root" (the root page) and "revIndex", both with mask 1.
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CIndex::kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

    NameTree& tree() { return mTree; }
    Database* database() const { return mDatabase; }

private:
    struct Path;

    // The id bound to the flat key; 0 when absent or on failure.
    uint32_t findFlat(const NameProbe& probe);
    // The nested index of the path's first component ("component/", else
    // "component"); null when there is none. With `slashKeyNotIndex`, a key
    // "component/" bound to an object that is no index ends the search and sets it.
    ZUtils::Result findNested(const Path& path, ZUtils::Ptr<Index>& nested, bool* slashKeyNotIndex);
    ZUtils::Result fetchIndex(uint32_t oid, ZUtils::Ptr<Index>& index);
    ZUtils::Result createNested(const Path& path, ZUtils::Ptr<Index>& nested);
    // Binds a flat key: inserts it, or gives a present key the id (and tells).
    ZUtils::Result addFlat(const NameProbe& probe, uint32_t oid);
    ZUtils::Result addNested(const Path& path, uint32_t oid);
    // The reverse index forgets the id (an id it does not hold is no failure).
    ZUtils::Result dropReverse(uint32_t oid);
    bool searchName(const NameTree::Level& level, uint32_t oid, uint32_t depth);

    Database* mDatabase;
    NameTree mTree;
    ObjectSlot<ReverseIndex> mReverse;
    ZUtils::String mNameScratch;
};

} // namespace ZStore
