#include "TextImpl.h"

#include "TextField.h"
#include "zio/StoredVersion.h"
#include "zutils/Allocator.h"

namespace ZStore {

Text* TextImpl::create(const char* utf8)
{
    TextImpl* text = new (ZUtils::CAllocator::theAllocator()) TextImpl(nullptr);
    if (text)
        text->setText(utf8);
    return text;
}

ZUtils::Result TextImpl::setText(const char* utf8)
{
    mText = ZUtils::String(utf8);
    return ZUtils::kSuccess;
}

ZUtils::Result TextImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != kVersion)
        return ZUtils::kFailure;
    ZUtils::Result result = codeTextValue(codec, mText);
    if (ZUtils::failed(result) && codec->isReading())
        mText = ZUtils::String();
    return result;
}

} // namespace ZStore
