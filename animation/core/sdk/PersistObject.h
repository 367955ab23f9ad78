// Codes an object held by a counted pointer: written in full (or as a reference to a
// copy written before, or to an object of its own in a database), read into the
// pointer itself. A database may hand a stored object over only once it has loaded
// it, after this call: the pointer (a member of the reading object) must stay put
// until loading is over. A failed read keeps the object held before.
#pragma once

#include <utility>

#include "zio/Persistent.h"
#include "zutils/Ptr.h"

namespace ZAnimation {

template <class I>
ZUtils::Result persistObject(ZIO::Codec* codec, const char* name, ZUtils::Ptr<I>& object, uint32_t flags = 4)
{
    if (codec->isReading()) {
        ZUtils::Ptr<I> previous = std::move(object);
        ZUtils::Result result = codec->codeObject(name, nullptr, I::kIID, object.putVoid(), flags);
        if (ZUtils::failed(result))
            object = std::move(previous);
        return result;
    }
    I* held = object.get();
    return codec->codeObject(name, nullptr, I::kIID, reinterpret_cast<void**>(&held), flags);
}

} // namespace ZAnimation
