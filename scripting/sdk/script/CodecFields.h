// Object fields of the stored forms of scripts and programs.
#pragma once

#include "zio/Persistent.h"
#include "zutils/Ptr.h"

namespace ZScripting {

// Codes an object field: the object itself when writing; when reading, the object read
// (with its reference) or null.
template <class T>
ZUtils::Result codeObjectField(ZIO::Codec* codec, const char* name, const ZUtils::UUID& iid, ZUtils::Ptr<T>& object,
                               uint32_t flags)
{
    const bool reading = codec->isReading();
    void* raw = reading ? nullptr : static_cast<void*>(object.get());
    ZUtils::Result result = codec->codeObject(name, nullptr, iid, &raw, flags);
    if (reading) {
        object = nullptr;
        if (raw)
            object.attach(static_cast<T*>(raw));
    }
    return result;
}

} // namespace ZScripting
