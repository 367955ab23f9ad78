// Stored objects found by name in the open databases.
#pragma once

#include "zstore/DatabaseManager.h"
#include "zutils/Ptr.h"

namespace HV {

// The object of the name with interface T, or null when no open database has it (or
// the name is null or empty).
template <class T>
ZUtils::Ptr<T> findNamedObject(const char* name)
{
    ZUtils::Ptr<T> found;
    ZStore::CDatabaseManager databases;
    if (databases && name && *name && ZUtils::failed(databases->getObjectByName(name, T::kIID, found.putVoid())))
        found = nullptr;
    return found;
}

} // namespace HV
