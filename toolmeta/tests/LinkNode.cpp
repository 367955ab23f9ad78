/*
 * Implements a test node whose links are coded with its own data, plus an optional embedded part
 * with a link list of its own. Both lists pass through persistLinks, so node and part share one
 * stored layout. addNode creates nodes through the database, which relies on the class
 * registrations here.
 */
#include "LinkNode.h"

#include <gtest/gtest.h>

#include "zio/StoredVersion.h"
#include "zstore/Storable.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace ZToolMetaTest {

namespace {

// Codes the count, then weak, flags and target for each link; this order is the stored format.
// Once a step fails, the remaining ones are skipped and that failure is returned.
ZUtils::Result persistLinks(ZIO::Codec* codec, std::vector<Link>& links)
{
    uint32_t count = static_cast<uint32_t>(links.size());
    ZUtils::Result result = codec->codeUInt32("count", &count);
    // Blank entries are made up front for the loop to fill: a count of 2 gives two links with null
    // database ids.
    if (ZUtils::succeeded(result) && codec->isReading())
        links.assign(count, Link{});
    for (Link& link : links) {
        // When writing, the database id decides the kind of link. When reading, the id is still
        // null, so this starts false and codeBool supplies the stored value.
        bool weak = !link.databaseId.isNull();
        if (ZUtils::succeeded(result))
            result = codec->codeBool("weak", &weak);
        if (ZUtils::succeeded(result))
            result = codec->codeUInt32("flags", &link.flags);
        // The flags are coded before the target because both calls take them. A plain link leaves
        // its database id null, which marks it as plain when written again.
        if (ZUtils::succeeded(result))
            result = weak ? codec->codeWeakReference("target", &link.oid, &link.databaseId, link.flags)
                          : codec->codeOid("target", &link.oid, link.flags);
    }
    return result;
}

// The embedded part: not stored by itself, coded inside its node.
class LinkPart final : public ZUtils::ImplementAggregatable<ZIO::Persistent> {
public:
    explicit LinkPart(ZUtils::Unknown* outer) : ImplementAggregatable(outer) {}

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kLinkPartClass, 1);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t) override { return persistLinks(codec, links); }
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

    std::vector<Link> links;
};

const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<LinkNodeImpl>> sNode(kLinkNodeClass,
                                                                                       "ZToolMetaTest::LinkNode",
                                                                                       "Test node with links",
                                                                                       "storetools_toolmeta_tests");
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<LinkPart>> sPart(kLinkPartClass,
                                                                                   "ZToolMetaTest::LinkPart",
                                                                                   "Test part with links",
                                                                                   "storetools_toolmeta_tests");

} // namespace

// A node has at most one part, so a second call replaces the first part along with its link.
void LinkNodeImpl::embed(uint32_t oid, uint32_t flags)
{
    auto part = ZUtils::make<LinkPart>(nullptr);
    part->links.push_back({ZUtils::UUID{}, oid, flags});
    mPart = part.get();
}

ZUtils::Result LinkNodeImpl::persist(ZIO::Codec* codec, uint32_t)
{
    ZUtils::Result result = persistLinks(codec, mLinks);
    // When reading, this starts as null and mPart stays untouched until the coding has succeeded;
    // when writing, it lends out the current part, which may be null.
    ZIO::Persistent* part = codec->isReading() ? nullptr : mPart.get();
    if (ZUtils::succeeded(result))
        result = codec->codeObject("part", nullptr, ZIO::Persistent::kIID, reinterpret_cast<void**>(&part), 0);
    if (ZUtils::succeeded(result) && codec->isReading())
        mPart.attach(part);
    return result;
}

// Returns 0 when the node could not be made. The caller's pointer is set only on success, and may
// be omitted.
uint32_t addNode(ZStore::Database* database, const char* name, ZUtils::Ptr<LinkNode>* node)
{
    ZUtils::Ptr<LinkNode> made;
    EXPECT_EQ(database->createObject(0, name, kLinkNodeClass, LinkNode::kIID, made.putVoid()), ZUtils::kSuccess);
    ZUtils::Ptr<ZStore::Storable> stored;
    if (!made || ZUtils::failed(stored.query(made.get())))
        return 0;
    if (node)
        *node = made;
    return stored->getOid();
}

} // namespace ZToolMetaTest
