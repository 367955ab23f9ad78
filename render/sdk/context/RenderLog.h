// The render layer's log categories.
#pragma once

#include "zutils/LogSite.h"

namespace ZRender {

inline ZUtils::LogCategory& renderCategory()
{
    static ZUtils::LogCategory category("render");
    return category;
}

// The I/O category, where stored forms that cannot be read are reported.
inline uint32_t ioCategoryId()
{
    static ZUtils::LogCategory category("io");
    return category.id();
}

} // namespace ZRender
