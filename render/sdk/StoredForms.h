// The stored forms the shader profile's classes share: text fields and list groups.
// Counts and text lengths read back are bounded before they drive a loop or size a
// buffer: stored data may come from downloads.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "zio/Persistent.h"
#include "zutils/Ptr.h"
#include "zutils/Result.h"

namespace ZRender {

// More elements than any profile object keeps in one list, and longer than any text.
inline constexpr size_t kMaxStoredCount = size_t(1) << 20;
inline constexpr size_t kMaxStoredText = size_t(1) << 20;

// kSuccess, or kInvalidData raised ("Stored count out of range", category "io").
ZUtils::Result checkStoredCount(size_t count, size_t limit = kMaxStoredCount);

// A group named `name` holding "size" (the length in bytes) and, when not empty,
// "value". Reading empties the text first.
ZUtils::Result codeTextField(ZIO::Codec* codec, const char* name, std::string& text);

// A group named `name` holding "size" and the elements one after the other, each coded
// by code(codec, element). Reading replaces the list and drops an element that fails;
// writing ends at the first failure.
template <class T, class CodeElement>
ZUtils::Result codeListGroup(ZIO::Codec* codec, const char* name, std::vector<T>& list, CodeElement code)
{
    ZUtils::Result result = codec->beginGroup(name);
    if (ZUtils::failed(result))
        return result;
    size_t size = list.size();
    result = codec->codeSizeT("size", &size);
    if (ZUtils::failed(result))
        return result;
    if (codec->isReading()) {
        result = checkStoredCount(size);
        if (ZUtils::failed(result))
            return result;
        list.clear();
        for (size_t i = 0; i < size; ++i) {
            T element{};
            if (ZUtils::succeeded(code(codec, element)))
                list.push_back(std::move(element));
        }
    } else {
        for (T& element : list) {
            result = code(codec, element);
            if (ZUtils::failed(result))
                return result;
        }
    }
    return codec->endGroup(name);
}

// An object reference named `name` of interface I, held in `object`.
template <class I>
ZUtils::Result codeObjectField(ZIO::Codec* codec, const char* name, ZUtils::Ptr<I>& object, uint32_t flags = 0)
{
    I* raw = object.get();
    if (codec->isReading())
        raw = nullptr;
    ZUtils::Result result = codec->codeObject(name, nullptr, I::kIID, reinterpret_cast<void**>(&raw), flags);
    if (codec->isReading() && ZUtils::succeeded(result))
        object.attach(raw);
    else if (codec->isReading() && raw)
        raw->release();
    return result;
}

} // namespace ZRender
