// Stored objects with a known reference graph for the metadata tests: a node codes
// links to other objects of its database (object ids with reference flags), links to
// objects of other databases (weak references) and, optionally, an embedded part that
// is not stored by itself and codes a link of its own.
#pragma once

#include <string>
#include <vector>

#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zstore/Database.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZToolMetaTest {

inline constexpr ZUtils::UUID kLinkNodeClass = ZUtils::UUID::literal("{5C1D6A20-3B7E-4F19-9A42-6E0B7C1D2F31}");
inline constexpr ZUtils::UUID kLinkPartClass = ZUtils::UUID::literal("{5C1D6A21-3B7E-4F19-9A42-6E0B7C1D2F31}");

class LinkNode : public ZUtils::Unknown {
public:
    Z_INTERFACE(LinkNode, ZUtils::Unknown, "{5C1D6A22-3B7E-4F19-9A42-6E0B7C1D2F31}");

    virtual void link(uint32_t oid, uint32_t flags) = 0;
    virtual void linkWeak(const ZUtils::UUID& databaseId, uint32_t oid, uint32_t flags) = 0;
    // Gives the node an embedded part that links to the object.
    virtual void embed(uint32_t oid, uint32_t flags) = 0;
};

struct Link {
    ZUtils::UUID databaseId; // null: the node's own database
    uint32_t oid;
    uint32_t flags;
};

class LinkNodeImpl final : public ZUtils::ImplementAggregatable<LinkNode, ZIO::Persistent> {
public:
    explicit LinkNodeImpl(ZUtils::Unknown* outer) : ImplementAggregatable(outer) {}

    void link(uint32_t oid, uint32_t flags) override { mLinks.push_back({ZUtils::UUID{}, oid, flags}); }
    void linkWeak(const ZUtils::UUID& databaseId, uint32_t oid, uint32_t flags) override
    {
        mLinks.push_back({databaseId, oid, flags});
    }
    void embed(uint32_t oid, uint32_t flags) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kLinkNodeClass, 1);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

private:
    std::vector<Link> mLinks;
    ZUtils::Ptr<ZIO::Persistent> mPart;
};

// Creates a named node in the database; its object id.
uint32_t addNode(ZStore::Database* database, const char* name, ZUtils::Ptr<LinkNode>* node = nullptr);

} // namespace ZToolMetaTest
