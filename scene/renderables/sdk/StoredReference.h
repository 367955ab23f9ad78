// A counted reference coded as a stored object reference by its interface: the held
// object is written; reading decodes into the held reference itself, since an object
// stored on its own may be delivered there later by its own loader on the background
// work queue. A failed read keeps the object held before.
#pragma once

#include <stdint.h>

#include "zio/Persistent.h"
#include "zscenehelp/CodedReference.h"
#include "zutils/Ptr.h"

namespace ZScene {

// Reference flags of plain object references.
inline constexpr uint32_t kReferenceFlags = 4;

template <class T>
ZUtils::Result codeStoredReference(ZIO::Codec* codec, const char* name, ZUtils::Ptr<T>& held,
                                   uint32_t flags = kReferenceFlags)
{
    return codeHeldObject(codec, name, held, flags);
}

} // namespace ZScene
