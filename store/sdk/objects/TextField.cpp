#include "TextField.h"

#include <string.h>

#include "zio/StoredText.h"
#include "zstore/StoreResults.h"
#include "zutils/Allocator.h"

namespace ZStore {

namespace {

// Reads "value" as `size` bytes and a terminator into the text.
ZUtils::Result readValue(ZIO::Codec* codec, size_t size, ZUtils::String& text)
{
    ZUtils::Result result = ZIO::checkStoredCount(size, kMalformedData);
    if (ZUtils::failed(result))
        return result;
    const uint32_t capacity = static_cast<uint32_t>(size) + 1;
    char* buffer = static_cast<char*>(ZUtils::CAllocator::theAllocator()->allocate(capacity));
    if (!buffer)
        return ZUtils::kFailure;
    buffer[0] = 0;
    result = codec->codeString("value", capacity, buffer);
    if (ZUtils::succeeded(result)) {
        const size_t length = strnlen(buffer, size);
        text = ZUtils::String();
        if (length)
            text.importData(buffer, static_cast<uint32_t>(length), ZUtils::String::UTF8);
    }
    ZUtils::CAllocator::theAllocator()->free(buffer);
    return result;
}

ZUtils::Result writeValue(ZIO::Codec* codec, const ZUtils::String& text)
{
    return codec->codeString("value", text.spaceUsed() + 1, const_cast<char*>(text.utf8()));
}

} // namespace

ZUtils::Result codeTextField(ZIO::Codec* codec, const char* group, ZUtils::String& text)
{
    return ZIO::codeTextGroup(codec, group, text, kMalformedData);
}

ZUtils::Result codeTextFieldContent(ZIO::Codec* codec, ZUtils::String& text)
{
    return ZIO::codeStoredText(codec, text, kMalformedData);
}

ZUtils::Result codeTextValue(ZIO::Codec* codec, ZUtils::String& text)
{
    const bool reading = codec->isReading();
    if (reading)
        text = ZUtils::String();
    size_t size = reading ? 0 : text.spaceUsed();
    ZUtils::Result result = codec->codeSizeT("size", &size);
    if (ZUtils::failed(result))
        return result;
    return reading ? readValue(codec, size, text) : writeValue(codec, text);
}

} // namespace ZStore
