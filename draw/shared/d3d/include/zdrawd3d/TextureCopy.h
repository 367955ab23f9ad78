// The check whether one texture may be copied into another: same pixel format and
// shape, block-compressed destinations from their block-sized integer sources, or other
// formats of equal texel layout.
#pragma once

#include <stdint.h>

#include "zdraw/Resources.h"

namespace ZDraw {

// What a texture copy compares: level-0 extent, slices (a volume's depth, else 1) and
// level count.
struct CopyShape {
    uint32_t width;
    uint32_t height;
    uint32_t slices;
    uint32_t levels;
};

// kSuccess when the source may be copied whole into the destination; failures are
// logged and give kFailure.
ZUtils::Result checkCopyCompatible(PixelFormat* sourceFormat, const CopyShape& source, PixelFormat* ownFormat,
                                   const CopyShape& own);

} // namespace ZDraw
