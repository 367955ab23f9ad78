/*
 * Reacts to loaded objects: one listener keeps a reference to each, the other logs a warning.
 */
#include "ObjectCache.h"

#include "StoreLog.h"
#include "zsys23.h"
#include "zutils/Allocator.h"
#include "zutils/LogSite.h"

namespace ZStore {

ZUtils::Result ObjectCacheImpl::objectLoaded(Storable* entry)
{
    mEntries.emplace_back(entry);
    return ZUtils::kSuccess;
}

// The task is captured once, here; loads on other tasks stay silent.
LoadListener::LoadListener() : mTask(ZIF_CurrentTaskIdCoop()) {}

ZUtils::Result LoadListener::objectLoaded(Storable*)
{
    if (ZUtils::inMainThread() && ZIF_CurrentTaskIdCoop() == mTask)
        Z_LOG_WARNING(kStoreCategoryName, "Object loaded on main thread");
    return ZUtils::kSuccess;
}

} // namespace ZStore
