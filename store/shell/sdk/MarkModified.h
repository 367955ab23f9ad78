// Marks the object (the outer object when aggregated) modified in its database.
#pragma once

#include "zstore/Storable.h"
#include "zutils/Ptr.h"

namespace ZShell {

inline void markObjectModified(ZUtils::Unknown* self)
{
    ZUtils::Ptr<ZStore::Storable> stored;
    if (ZUtils::succeeded(stored.query(self)))
        stored->setModified(true);
}

} // namespace ZShell
