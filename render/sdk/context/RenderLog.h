// The render layer's log categories.
#pragma once

#include "zutils/LogSite.h"

namespace ZRender {

inline ZUtils::LogCategory& renderCategory()
{
    static ZUtils::LogCategory category("render");
    return category;
}

} // namespace ZRender
