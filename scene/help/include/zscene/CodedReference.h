// Coding the objects a node refers to:
//
// - codeReference: a reference as the codec's weak reference (object id and database
//   id), then, under the same name, the object itself when it lives in no database
//   (an empty object otherwise), so that such an object travels with the stream.
// - codeHeldObject: an object held by pointer as the codec's object field: the object
//   itself, or, with the store's reference flag, a reference to it in its database.
#pragma once

#include "zanimation/ObjectRef.h"
#include "zio/Persistent.h"
#include "zutils/Ptr.h"

namespace ZScene {

// Reading an inline object assigns it to the reference (which then holds it).
ZUtils::Result codeReference(ZIO::Codec* codec, const char* name, ObjectRef& reference, const ZUtils::UUID& iid,
                             uint32_t flags);

// Reading replaces `held` only when the field was read (it may read back as null).
template <class T>
ZUtils::Result codeHeldObject(ZIO::Codec* codec, const char* name, ZUtils::Ptr<T>& held, uint32_t flags,
                              const ZUtils::UUID& iid = T::kIID)
{
    if (!codec->isReading()) {
        void* object = held.get();
        return codec->codeObject(name, nullptr, iid, &object, flags);
    }
    void* object = nullptr;
    ZUtils::Result result = codec->codeObject(name, nullptr, iid, &object, flags);
    ZUtils::Ptr<T> read;
    read.attach(static_cast<T*>(object));
    if (ZUtils::succeeded(result))
        held = std::move(read);
    return result;
}

} // namespace ZScene
