#include "EnumStringImpl.h"

#include "zutils/Allocator.h"

namespace ZIO {

EnumStringImpl* EnumStringImpl::create()
{
    return new (ZUtils::CAllocator::theAllocator()) EnumStringImpl();
}

void EnumStringImpl::addText(const char* text)
{
    mTexts.add(ZUtils::String(text));
}

ZUtils::Result EnumStringImpl::next(uint32_t n, const char** texts, uint32_t* fetched)
{
    uint32_t handedOut = 0;
    while (handedOut < n && mNext < mTexts.count())
        texts[handedOut++] = mTexts[mNext++].utf8();
    if (fetched)
        *fetched = handedOut;
    return handedOut < n ? 1 : ZUtils::kSuccess;
}

ZUtils::Result EnumStringImpl::skip(uint32_t n)
{
    uint32_t left = mTexts.count() - mNext;
    if (n > left) {
        mNext = mTexts.count();
        return ZUtils::kEnd;
    }
    mNext += n;
    return ZUtils::kSuccess;
}

ZUtils::Result EnumStringImpl::clone(ZUtils::EnumString** out)
{
    EnumStringImpl* copy = create();
    if (!copy) {
        *out = nullptr;
        return ZUtils::raiseError(ZUtils::kFailure);
    }
    copy->mTexts = mTexts;
    *out = copy;
    return ZUtils::kSuccess;
}

} // namespace ZIO
