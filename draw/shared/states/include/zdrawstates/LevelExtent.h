// The extent of a texture's mip level, as every driver gives it.
#pragma once

#include <stdint.h>

namespace ZDraw {

// The level-0 extent shifted right by the level, at least 1.
inline uint32_t levelExtent(uint32_t extent, uint32_t level)
{
    return level >= 32 || (extent >> level) == 0 ? 1u : extent >> level;
}

} // namespace ZDraw
