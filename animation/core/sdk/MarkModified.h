// Tells an object's database that the object changed.
#pragma once

#include "zstore/Storable.h"
#include "zutils/Ptr.h"

namespace ZAnimation {

// Marks the object (the outer object when aggregated) modified in its database;
// nothing for an object that no database holds.
inline void markModified(ZUtils::Unknown* self)
{
    ZUtils::Ptr<ZStore::Storable> stored;
    if (ZUtils::succeeded(stored.query(self)))
        stored->setModified(true);
}

} // namespace ZAnimation
