// A text in a stored form: "size" (its UTF-8 length without terminator) and, when the
// size is not 0, "value" (the text and its terminator). Reading rebuilds the text up to
// its first zero byte, at most size bytes, and leaves it as it was when a field fails;
// the size is bounded as every stored count (zio/StoredCount.h) and by what the
// stream still holds (zio/CodecReadBound.h) before it sizes anything. Many records
// keep such a text as a group of its own (codeTextGroup).
#pragma once

#include <string.h>

#include <string>
#include <vector>

#include "zio/CodecReadBound.h"
#include "zio/Persistent.h"
#include "zio/StoredCount.h"
#include "zutils/String.h"

namespace ZIO {

// The buffer a stored text of `size` bytes is read into, its terminator included: no
// larger than what the codec's stream still holds, so that a damaged size (up to
// kMaxStoredCount) allocates no more than the bytes that are there.
inline std::vector<char> storedTextBuffer(Codec* codec, size_t size)
{
    const uint64_t most = readBoundOf(codec);
    return std::vector<char>((most < size ? static_cast<size_t>(most) : size) + 1, '\0');
}

namespace StoredTextFields {

// Codes the two fields of the text of `length` bytes at `bytes` (what is written);
// reading hands the bytes read and their length to `assign`, an empty text for a
// size of 0. A stored size out of range is refused with `failure`.
template <class Assign>
ZUtils::Result code(Codec* codec, size_t length, const char* bytes, ZUtils::Result failure, Assign assign)
{
    const bool reading = codec->isReading();
    size_t size = reading ? 0 : length;
    ZUtils::Result result = codec->codeSizeT("size", &size);
    if (ZUtils::succeeded(result) && reading)
        result = checkStoredCount(size, failure);
    if (ZUtils::failed(result) || size == 0) {
        if (ZUtils::succeeded(result) && reading)
            assign("", 0);
        return result;
    }
    if (!reading)
        return codec->codeString("value", static_cast<uint32_t>(size) + 1, const_cast<char*>(bytes));
    std::vector<char> buffer = storedTextBuffer(codec, size);
    result = codec->codeString("value", static_cast<uint32_t>(buffer.size()), buffer.data());
    if (ZUtils::succeeded(result))
        assign(buffer.data(), strnlen(buffer.data(), buffer.size() - 1));
    return result;
}

} // namespace StoredTextFields

// Codes the text's two fields at the codec's current level.
inline ZUtils::Result codeStoredText(Codec* codec, ZUtils::String& text, ZUtils::Result failure = ZUtils::kInvalidData)
{
    return StoredTextFields::code(codec, text.spaceUsed(), text.utf8(), failure, [&](const char* read, size_t length) {
        text = ZUtils::String();
        if (length)
            text.importData(read, static_cast<uint32_t>(length), ZUtils::String::UTF8);
    });
}

inline ZUtils::Result codeStoredText(Codec* codec, std::string& text, ZUtils::Result failure = ZUtils::kInvalidData)
{
    return StoredTextFields::code(codec, text.size(), text.c_str(), failure,
                                  [&](const char* read, size_t length) { text.assign(read, length); });
}

// The text as the group `group` holding its two fields (a ZUtils::String or a
// std::string).
template <class Text>
ZUtils::Result codeTextGroup(Codec* codec, const char* group, Text& text, ZUtils::Result failure = ZUtils::kInvalidData)
{
    ZUtils::Result result = codec->beginGroup(group);
    if (ZUtils::succeeded(result))
        result = codeStoredText(codec, text, failure);
    if (ZUtils::failed(result))
        return result;
    return codec->endGroup(group);
}

} // namespace ZIO
