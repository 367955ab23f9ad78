// A counted reference coded as a stored object reference by its interface: the held
// object is written; a read object replaces it only when the read succeeded.
#pragma once

#include <stdint.h>

#include "zio/Persistent.h"
#include "zutils/Ptr.h"

namespace ZScene {

// Reference flags of plain object references.
inline constexpr uint32_t kReferenceFlags = 4;

template <class T>
ZUtils::Result codeStoredReference(ZIO::Codec* codec, const char* name, ZUtils::Ptr<T>& held,
                                   uint32_t flags = kReferenceFlags)
{
    void* object = codec->isReading() ? nullptr : held.get();
    ZUtils::Result result = codec->codeObject(name, nullptr, T::kIID, &object, flags);
    if (codec->isReading()) {
        ZUtils::Ptr<T> read;
        read.attach(static_cast<T*>(object));
        if (ZUtils::succeeded(result))
            held = std::move(read);
    }
    return result;
}

} // namespace ZScene
