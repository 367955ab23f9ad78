// The extent of a draw device's back buffer in pixels: what a render context reports
// as its extent when it was given none of its own.
#pragma once

#include <stdint.h>

#include "zdraw/Renderer.h"
#include "zutils/Ptr.h"

namespace ZRender {

// kFailure without a device or a back buffer; else the back buffer's answer.
inline ZUtils::Result backBufferExtent(ZDraw::Renderer* device, int32_t& width, int32_t& height)
{
    if (!device)
        return ZUtils::kFailure;
    ZUtils::Ptr<ZDraw::Buffer> back;
    ZUtils::Result result = device->getBackBuffer(back.put());
    if (ZUtils::failed(result))
        return result;
    if (!back)
        return ZUtils::kFailure;
    uint32_t w = 0;
    uint32_t h = 0;
    result = back->getExtent(w, h);
    width = static_cast<int32_t>(w);
    height = static_cast<int32_t>(h);
    return result;
}

} // namespace ZRender
