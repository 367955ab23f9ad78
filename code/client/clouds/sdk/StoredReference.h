// An object reference of the interface T in a stored form (reference flags 1).
#pragma once

#include "zio/Persistent.h"
#include "zutils/Ptr.h"

namespace HV {

template <class T>
ZUtils::Result codeReference(ZIO::Codec* codec, const char* name, ZUtils::Ptr<T>& object)
{
    if (codec->isReading())
        return codec->codeObject(name, nullptr, T::kIID, object.putVoid(), 1);
    T* written = object.get();
    return codec->codeObject(name, nullptr, T::kIID, reinterpret_cast<void**>(&written), 1);
}

} // namespace HV
