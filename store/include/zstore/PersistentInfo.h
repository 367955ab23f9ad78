// The check that an object is of a stored class before it is taken for one:
//
//     SetNode* node = ZStore::storedAs<SetNode>(object); // null for any other class
#pragma once

#include <stdint.h>

#include "zio/Persistent.h"
#include "zutils/Ptr.h"
#include "zutils/Result.h"
#include "zutils/UUID.h"

namespace ZStore {

// Whether the object says it is of the stored class (a null object is of none).
inline bool isStoredClass(ZIO::Persistent* object, const ZUtils::UUID& clsid)
{
    ZIO::PersistentInfo info{};
    return object && ZUtils::succeeded(object->getPersistentInfo(&info)) && info.clsid == clsid;
}

// The object as the stored class T (a Persistent with T::kCLSID), or null when it is of
// another class. No reference is added.
template <class T>
T* storedAs(ZUtils::Unknown* object)
{
    ZUtils::Ptr<ZIO::Persistent> persistent;
    if (!object || ZUtils::failed(persistent.query(object)) || !isStoredClass(persistent.get(), T::kCLSID))
        return nullptr;
    return static_cast<T*>(persistent.get());
}

} // namespace ZStore
