// Coding the objects a node refers to:
//
// - codeReference: a reference as the codec's weak reference (object id and database
//   id), then, under the same name, the object itself when it lives in no database
//   (an empty object otherwise), so that such an object travels with the stream.
// - codeHeldObject: an object held by pointer as the codec's object field: the object
//   itself, or, with the store's reference flag, a reference to it in its database.
#pragma once

#include "zattributes/ObjectRef.h"
#include "zio/Persistent.h"
#include "zutils/Ptr.h"

namespace ZScene {

// Reading an inline object assigns it to the reference (which then holds it).
ZUtils::Result codeReference(ZIO::Codec* codec, const char* name, ObjectRef& reference, const ZUtils::UUID& iid,
                             uint32_t flags);

// Reading decodes into `held` itself, since an object stored on its own may be delivered
// there later by its own loader on the background work queue (`held` must stay put until
// loading is over). A failed read keeps the object held before; a field read as null
// clears it.
template <class T>
ZUtils::Result codeHeldObject(ZIO::Codec* codec, const char* name, ZUtils::Ptr<T>& held, uint32_t flags,
                              const ZUtils::UUID& iid = T::kIID)
{
    if (!codec->isReading()) {
        void* object = held.get();
        return codec->codeObject(name, nullptr, iid, &object, flags);
    }
    ZUtils::Ptr<T> previous = std::move(held);
    ZUtils::Result result = codec->codeObject(name, nullptr, iid, held.putVoid(), flags);
    if (ZUtils::failed(result))
        held = std::move(previous);
    return result;
}

} // namespace ZScene
