// The extent of a texture's mip level, as every driver gives it.
#pragma once

#include <stdint.h>

#include "zutils/Result.h"

namespace ZDraw {

// The level-0 extent shifted right by the level, at least 1.
inline uint32_t levelExtent(uint32_t extent, uint32_t level)
{
    return level >= 32 || (extent >> level) == 0 ? 1u : extent >> level;
}

// Hands out the extent of a level of a texture whose level 0 is width by height (by
// depth): what a texture answers to getLevelExtent.
inline ZUtils::Result giveLevelExtent(uint32_t level, uint32_t width, uint32_t height, uint32_t& levelWidth,
                                      uint32_t& levelHeight)
{
    levelWidth = levelExtent(width, level);
    levelHeight = levelExtent(height, level);
    return ZUtils::kSuccess;
}
inline ZUtils::Result giveLevelExtent(uint32_t level, uint32_t width, uint32_t height, uint32_t depth,
                                      uint32_t& levelWidth, uint32_t& levelHeight, uint32_t& levelDepth)
{
    levelDepth = levelExtent(depth, level);
    return giveLevelExtent(level, width, height, levelWidth, levelHeight);
}

} // namespace ZDraw
