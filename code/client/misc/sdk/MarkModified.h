// Marks a stored object (the outer object when aggregated) modified in its database,
// so that the database saves it again. Objects in no database are left alone.
#pragma once

#include "zstore/Storable.h"
#include "zutils/Ptr.h"

namespace HV {

inline void markModified(ZUtils::Unknown* object)
{
    ZUtils::Ptr<ZStore::Storable> stored;
    if (ZUtils::succeeded(stored.query(object)))
        stored->setModified(true);
}

} // namespace HV
