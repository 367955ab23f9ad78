// A text in a stored form: "size" (its UTF-8 length without terminator) and, when the
// size is not 0, "value" (the text and its terminator). Reading rebuilds the text up to
// its first zero byte, at most size bytes; the size is bounded as every stored count
// (zio/StoredCount.h) before it sizes anything.
#pragma once

#include <string.h>

#include <vector>

#include "zio/Persistent.h"
#include "zio/StoredCount.h"
#include "zutils/String.h"

namespace ZIO {

// Codes the text's two fields at the codec's current level; a stored size out of
// range is refused with `failure`.
inline ZUtils::Result codeStoredText(Codec* codec, ZUtils::String& text, ZUtils::Result failure = ZUtils::kInvalidData)
{
    const bool reading = codec->isReading();
    size_t size = reading ? 0 : text.spaceUsed();
    ZUtils::Result result = codec->codeSizeT("size", &size);
    if (ZUtils::succeeded(result) && reading)
        result = checkStoredCount(size, failure);
    if (ZUtils::failed(result) || size == 0) {
        if (ZUtils::succeeded(result) && reading)
            text = ZUtils::String();
        return result;
    }
    const uint32_t capacity = static_cast<uint32_t>(size) + 1;
    if (!reading)
        return codec->codeString("value", capacity, const_cast<char*>(text.utf8()));
    std::vector<char> buffer(capacity, '\0');
    result = codec->codeString("value", capacity, buffer.data());
    if (ZUtils::succeeded(result)) {
        const size_t length = strnlen(buffer.data(), size);
        text = ZUtils::String();
        if (length)
            text.importData(buffer.data(), static_cast<uint32_t>(length), ZUtils::String::UTF8);
    }
    return result;
}

} // namespace ZIO
