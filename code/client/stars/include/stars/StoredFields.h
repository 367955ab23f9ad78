// What the sky bodies' classes share in storing themselves: object references and
// marking the stored object modified.
#pragma once

#include "zio/Persistent.h"
#include "zstore/Storable.h"
#include "zutils/Ptr.h"

namespace HV {

// An object reference of the interface T (reference flags 1).
template <class T>
ZUtils::Result codeReference(ZIO::Codec* codec, const char* name, ZUtils::Ptr<T>& object)
{
    if (codec->isReading())
        return codec->codeObject(name, nullptr, T::kIID, object.putVoid(), 1);
    T* written = object.get();
    return codec->codeObject(name, nullptr, T::kIID, reinterpret_cast<void**>(&written), 1);
}

// Marks the stored object that holds `object` modified (nothing outside a database).
inline void markModified(ZUtils::Unknown* object)
{
    ZUtils::Ptr<ZStore::Storable> stored;
    if (ZUtils::succeeded(stored.query(object)))
        stored->setModified(true);
}

} // namespace HV
