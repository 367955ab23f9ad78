/*
 * Fills a body node and its animation links from the open databases, and codes both to or from
 * their stored form. setBodyNode finds the node by name and gathers the links from that node's own
 * database; persist then carries node and links together. One routine serves reading and writing,
 * so the order of its calls is the stored layout.
 */
#include "DinosaurAssetsImpl.h"

#include "zio/StoredCount.h"
#include "zio/StoredVersion.h"
#include "zscenehelp/CodedReference.h"
#include "zscenehelp/ResolveNow.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Storable.h"
#include "zstore/StoredOfClass.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryManager.h"
#include "zutils/LogSite.h"

namespace HV {

namespace {

// The mask of the references to the body and its links.
constexpr uint32_t kReferenceFlags = 1;

} // namespace

ZUtils::Result DinosaurAssetsImpl::setBodyNode(const char* name)
{
    mNode = ZStore::findNamedObject<ZScene::Node>(name);
    if (!mNode)
        return ZUtils::kFailure;
    // The links are those stored in the body's database, of the preferred class of
    // animation set links.
    ZUtils::Ptr<ZStore::Storable> stored;
    ZUtils::Ptr<ZStore::Database> database;
    ZUtils::CFactoryManager factories;
    ZUtils::Ptr<ZUtils::ClassFactory> factory;
    ZUtils::Ptr<ZUtils::ClassFactoryExt> described;
    ZUtils::UUID linkClass;
    // Each test needs what an earlier one fetched, so their order matters: node to storable to
    // database, then the factory for the link interface and its class id. When one fails, no links
    // are added, yet the call still succeeds with the body alone.
    if (ZUtils::succeeded(stored.query(mNode.get())) && ZUtils::succeeded(stored->getDatabase(database.put())) &&
        database && factories &&
        ZUtils::succeeded(factories->getFactoryForInterface(ZAnimation::AnimationSetLink::kIID, factory.put())) &&
        ZUtils::succeeded(described.query(factory.get())) && ZUtils::succeeded(described->getCLSID(linkClass)))
        ZStore::forEachStoredOfClass<ZAnimation::AnimationSetLink>(
            database.get(), linkClass, [this](ZAnimation::AnimationSetLink* link) { mAnimLinks.add(link); });
    ZScene::markModified(static_cast<DinosaurAssets*>(this));
    return ZUtils::kSuccess;
}

ZUtils::Result DinosaurAssetsImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != kVersion)
        return ZIO::refuseStoredVersion();
    ZUtils::Result result = ZScene::codeHeldObject(codec, "node", mNode, kReferenceFlags);
    if (ZUtils::failed(result))
        return result;
    result = codec->beginGroup("animLinks");
    if (ZUtils::failed(result))
        return result;
    // Writing sends this count; reading replaces it with the stored one.
    size_t size = mAnimLinks.count();
    result = ZIO::codeStoredCount(codec, "size", size);
    if (ZUtils::failed(result))
        return result;
    if (codec->isReading()) {
        // The count comes from stored data: each element is read, never presized.
        mAnimLinks.clear();
        for (size_t i = 0; i < size; ++i) {
            ZUtils::Ptr<ZAnimation::AnimationSetLink> link;
            const ZUtils::Result read = ZScene::codeHeldObject(codec, "element", link, kReferenceFlags);
            // A failed element is skipped and the loop goes on, unless storedListEnds says that
            // the list is over; that bounds the work when the count is larger than the data behind
            // it.
            if (ZIO::storedListEnds(read))
                break;
            if (ZUtils::succeeded(read) && link)
                mAnimLinks.add(link);
        }
    } else {
        for (size_t i = 0; i < size && ZUtils::succeeded(result); ++i) {
            result = ZScene::codeHeldObject(codec, "element", mAnimLinks[static_cast<uint32_t>(i)], kReferenceFlags);
        }
        if (ZUtils::failed(result))
            return result;
    }
    result = codec->endGroup("animLinks");
    return ZUtils::failed(result) ? result : ZUtils::kSuccess;
}

} // namespace HV
