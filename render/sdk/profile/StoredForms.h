// The stored forms the shader profile's classes share: text fields and list groups.
// Counts and text lengths read back are bounded (zio/StoredCount.h) before they drive a
// loop or size a buffer.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "zio/Persistent.h"
#include "zio/StoredCount.h"
#include "zutils/Ptr.h"
#include "zutils/Result.h"

namespace ZRender {

// A group named `name` holding "size" (the length in bytes) and, when not empty,
// "value". Reading empties the text first.
ZUtils::Result codeTextField(ZIO::Codec* codec, const char* name, std::string& text);

// A group named `name` holding "size" and the elements one after the other, each coded
// by code(codec, element). Reading replaces the list and drops an element of a class not
// installed; any other failed element ends the list, keeping the ones before it (the
// stream is out of step after it, and a damaged count would otherwise have every
// further element fail in turn); writing ends at the first failure. Elements are read in their place in the list,
// which never grows past its reserved size while reading: a stored object that an
// element refers to may be delivered into the element after this call, once the
// database has loaded it.
template <class T, class CodeElement>
ZUtils::Result codeListGroup(ZIO::Codec* codec, const char* name, std::vector<T>& list, CodeElement code)
{
    size_t size = list.size();
    ZUtils::Result result = ZIO::beginCountedGroup(codec, name, size);
    if (ZUtils::failed(result))
        return result;
    if (codec->isReading()) {
        list.clear();
        list.reserve(size);
        for (size_t i = 0; i < size; ++i) {
            list.emplace_back();
            const ZUtils::Result element = code(codec, list.back());
            if (ZUtils::failed(element)) {
                list.pop_back();
                if (element != ZUtils::kClassNotAvailable)
                    break;
            }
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

} // namespace ZRender
