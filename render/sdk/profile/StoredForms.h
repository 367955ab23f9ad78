// The stored forms the render layer's classes share: text fields, object references and
// groups of entries, and the lists of zio/StoredList.h.
// Counts and text lengths read back are bounded (zio/StoredCount.h) before they drive a
// loop or size a buffer.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>

#include "zio/Persistent.h"
#include "zio/StoredCount.h"
#include "zio/StoredList.h"
#include "zutils/Ptr.h"
#include "zutils/Result.h"

namespace ZRender {

// A group named `name` holding "size" (the length in bytes) and, when not empty,
// "value". Reading empties the text first.
ZUtils::Result codeTextField(ZIO::Codec* codec, const char* name, std::string& text);

// An object reference named `name` of interface I, held in `object`. Read straight
// into `object`: a stored object of the database is delivered there when it has been
// loaded, which on a loading queue is after this call.
template <class I>
ZUtils::Result codeObjectField(ZIO::Codec* codec, const char* name, ZUtils::Ptr<I>& object, uint32_t flags = 0)
{
    if (!codec->isReading()) {
        I* raw = object.get();
        return codec->codeObject(name, nullptr, I::kIID, reinterpret_cast<void**>(&raw), flags);
    }
    ZUtils::Result result = codec->codeObject(name, nullptr, I::kIID, object.putVoid(), flags);
    if (ZUtils::failed(result))
        object.reset();
    return result;
}

// Codes a group of entries named `group`: "size", then each entry's fields, coded by
// codeEntry(entry) with a pointer to the entry when writing and null when reading
// (codeEntry then puts what it read into `entries`). Reading empties `entries` first,
// passes over an entry whose object's class is not installed, and ends at any other
// failed entry, keeping the entries before it (the stream is out of step after it, and
// a damaged count would otherwise have every further entry fail in turn). A failure
// while writing ends the group.
template <class Container, class CodeEntry>
ZUtils::Result codeEntryGroup(ZIO::Codec* codec, const char* group, Container& entries, CodeEntry codeEntry)
{
    size_t size = entries.size();
    ZUtils::Result result = ZIO::beginCountedGroup(codec, group, size);
    if (ZUtils::failed(result))
        return result;
    if (codec->isReading()) {
        entries.clear();
        for (size_t i = 0; i < size; ++i) {
            const ZUtils::Result entry = codeEntry(nullptr);
            if (ZUtils::failed(entry) && entry != ZUtils::kClassNotAvailable)
                break;
        }
    } else {
        for (auto& entry : entries) {
            result = codeEntry(&entry);
            if (ZUtils::failed(result))
                return result;
        }
    }
    return codec->endGroup(group);
}

} // namespace ZRender
