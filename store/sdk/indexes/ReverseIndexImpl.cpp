#include "ReverseIndexImpl.h"

#include "zio/StoredVersion.h"
#include "zstore/StoreResults.h"
#include "zutils/Allocator.h"

namespace ZStore {

ReverseIndexImpl::ReverseIndexImpl(ZUtils::Unknown* outer)
    : ImplementAggregatable(outer), mTree(holdingDatabase(outer), static_cast<ReverseIndex*>(this))
{}

const char* ReverseIndexImpl::getName(uint32_t oid)
{
    OidTree::Cursor cursor;
    if (ZUtils::failed(mTree.find(cursor, oid)))
        return nullptr;
    const OidTree::Level& level = OidTree::current(cursor);
    return level.page->value[level.position].utf8();
}

ZUtils::Result ReverseIndexImpl::add(uint32_t oid, const char* name)
{
    const ZUtils::String text(name);
    OidTree::Cursor cursor;
    ZUtils::Result result = mTree.find(cursor, oid);
    if (result == kNoSuchObject)
        return mTree.insert(oid, text);
    if (ZUtils::failed(result))
        return result;
    const OidTree::Level& level = OidTree::current(cursor);
    if (level.page->value[level.position] != text) {
        level.page->value[level.position] = text;
        OidTree::markModified(level.object.get());
    }
    return ZUtils::kSuccess;
}

ZUtils::Result ReverseIndexImpl::remove(uint32_t oid)
{
    if (mTree.empty())
        return ZUtils::kSuccess;
    OidTree::Cursor cursor;
    ZUtils::Result result = mTree.find(cursor, oid);
    if (ZUtils::failed(result))
        return result;
    return mTree.removeAt(cursor);
}

ZUtils::Result ReverseIndexImpl::enumerateOids(EnumOID** out)
{
    ZUtils::Ptr<ReverseIndexEnum> ids = ZUtils::make<ReverseIndexEnum>(this);
    *out = nullptr;
    if (!ids)
        return ZUtils::kFailure;
    ZUtils::Result result = mTree.first(ids->cursor());
    if (ZUtils::succeeded(result))
        *out = ids.detach();
    return result;
}

ZUtils::Result ReverseIndexImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != kVersion)
        return ZUtils::kFailure;
    ZUtils::Result result = codec->codeObject("root", nullptr, ZIO::Persistent::kIID, mTree.root().address(), 1);
    return ZUtils::failed(result) ? result : ZUtils::kSuccess;
}

ReverseIndexEnum::ReverseIndexEnum(ReverseIndexImpl* index) : mHold(index), mIndex(index) {}

ZUtils::Result ReverseIndexEnum::next(uint32_t n, uint32_t* out, uint32_t* fetched)
{
    return mIndex->tree().nextIds(mCursor, n, out, fetched,
                                  [](const OidTree::Level& level) { return level.page->key[level.position]; });
}

ZUtils::Result ReverseIndexEnum::skip(uint32_t n)
{
    return mIndex->tree().skip(mCursor, n);
}

ZUtils::Result ReverseIndexEnum::reset()
{
    return mIndex->tree().first(mCursor);
}

ZUtils::Result ReverseIndexEnum::clone(EnumOID** out)
{
    ReverseIndexEnum* copy = new (ZUtils::CAllocator::theAllocator()) ReverseIndexEnum(mIndex);
    *out = copy;
    if (!copy)
        return ZUtils::kFailure;
    copy->mCursor = mCursor;
    return ZUtils::kSuccess;
}

} // namespace ZStore
