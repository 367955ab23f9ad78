#include "ListEnumerators.h"

#include "zutils/Allocator.h"

namespace ZStore {

namespace {

// Moves a position on by n within count items: 0, or 1 when it stopped at the end.
ZUtils::Result skipWithin(uint32_t& position, uint32_t count, uint32_t n)
{
    if (n > count - position) {
        position = count;
        return ZUtils::kEnd;
    }
    position += n;
    return ZUtils::kSuccess;
}

} // namespace

bool EnumOIDImpl::add(uint32_t oid)
{
    return mIds.add(oid) != ZUtils::VectorBase::kNoIndex;
}

bool EnumOIDImpl::addUnique(uint32_t oid)
{
    if (mIds.indexOf(oid) != ZUtils::VectorBase::kNoIndex)
        return false;
    return add(oid);
}

ZUtils::Result EnumOIDImpl::next(uint32_t n, uint32_t* out, uint32_t* fetched)
{
    uint32_t given = 0;
    ZUtils::Result result = ZUtils::kSuccess;
    for (; given < n; ++given) {
        if (mPosition >= mIds.count()) {
            result = 1;
            break;
        }
        out[given] = mIds[mPosition++];
    }
    if (fetched)
        *fetched = given;
    return result;
}

ZUtils::Result EnumOIDImpl::skip(uint32_t n)
{
    return skipWithin(mPosition, mIds.count(), n);
}

ZUtils::Result EnumOIDImpl::reset()
{
    mPosition = 0;
    return ZUtils::kSuccess;
}

ZUtils::Result EnumOIDImpl::clone(EnumOID** out)
{
    EnumOIDImpl* copy = new (ZUtils::CAllocator::theAllocator()) EnumOIDImpl;
    if (!copy) {
        *out = nullptr;
        return ZUtils::kFailure;
    }
    copy->mIds = mIds;
    *out = copy;
    return ZUtils::kSuccess;
}

void EnumTextImpl::add(Text* text)
{
    mTexts.add(ZUtils::Ptr<Text>(text));
}

ZUtils::Result EnumTextImpl::next(uint32_t n, Text** out, uint32_t* fetched)
{
    uint32_t given = 0;
    ZUtils::Result result = ZUtils::kSuccess;
    for (; given < n; ++given) {
        if (mPosition >= mTexts.count()) {
            result = 1;
            break;
        }
        Text* text = mTexts[mPosition++].get();
        text->addRef();
        out[given] = text;
    }
    if (fetched)
        *fetched = given;
    return result;
}

ZUtils::Result EnumTextImpl::skip(uint32_t n)
{
    return skipWithin(mPosition, mTexts.count(), n);
}

ZUtils::Result EnumTextImpl::reset()
{
    mPosition = 0;
    return ZUtils::kSuccess;
}

ZUtils::Result EnumTextImpl::clone(EnumText** out)
{
    EnumTextImpl* copy = new (ZUtils::CAllocator::theAllocator()) EnumTextImpl;
    if (!copy) {
        *out = nullptr;
        return ZUtils::kFailure;
    }
    copy->mTexts = mTexts;
    *out = copy;
    return ZUtils::kSuccess;
}

} // namespace ZStore
