// The stored forms the shader profile's classes share: text fields and object references,
// and the lists of zio/StoredList.h.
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

} // namespace ZRender
