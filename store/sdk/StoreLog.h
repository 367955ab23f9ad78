// The log category of the object store.
#pragma once

#include "zutils/LogSite.h"

namespace ZStore {

inline constexpr const char* kStoreCategoryName = "store";

// The category's identifier, asked of the process log once and kept.
inline ZUtils::LogCategory& storeCategory()
{
    static ZUtils::LogCategory category(kStoreCategoryName);
    return category;
}

} // namespace ZStore
