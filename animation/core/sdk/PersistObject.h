// Codes an object held by a counted pointer: written in full (or as a reference to a
// copy written before), read into a new object that replaces the one held.
#pragma once

#include "zio/Persistent.h"
#include "zutils/Ptr.h"

namespace ZAnimation {

template <class I>
ZUtils::Result persistObject(ZIO::Codec* codec, const char* name, ZUtils::Ptr<I>& object, uint32_t flags = 4)
{
    if (codec->isReading()) {
        ZUtils::Ptr<I> read;
        ZUtils::Result result = codec->codeObject(name, nullptr, I::kIID, read.putVoid(), flags);
        if (ZUtils::succeeded(result))
            object = std::move(read);
        return result;
    }
    I* held = object.get();
    return codec->codeObject(name, nullptr, I::kIID, reinterpret_cast<void**>(&held), flags);
}

} // namespace ZAnimation
