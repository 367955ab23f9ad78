// The log category of the animation classes, and the mark that tells an object's
// database that the object changed.
#pragma once

#include "zutils/LogSite.h"
#include "zutils/Ptr.h"
#include "zstore/Storable.h"

namespace ZAnimation {

inline ZUtils::LogCategory& animationCategory()
{
    static ZUtils::LogCategory category("animation");
    return category;
}

// Marks the object (the outer object when aggregated) modified in its database;
// nothing for an object that no database holds.
inline void markModified(ZUtils::Unknown* self)
{
    ZUtils::Ptr<ZStore::Storable> stored;
    if (ZUtils::succeeded(stored.query(self)))
        stored->setModified(true);
}

} // namespace ZAnimation
