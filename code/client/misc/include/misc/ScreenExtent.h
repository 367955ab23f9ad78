// The Screen's back buffer extent in pixels: what the application's overlays, markers
// and camera controllers measure themselves against.
#pragma once

#include <stdint.h>

#include "zdraw/Renderer.h"
#include "zrender/BackBufferExtent.h"
#include "zscene/Screen.h"
#include "zutils/Ptr.h"

namespace HV {

// False (and 0 by 0) without a Screen, its renderer or a back buffer, or when either
// side of the back buffer is 0.
inline bool screenExtent(int32_t& width, int32_t& height)
{
    ZScene::CScreen screen;
    ZUtils::Ptr<ZDraw::Renderer> device;
    if (screen && ZUtils::succeeded(screen->getRenderer(device.put())) && device &&
        ZUtils::succeeded(ZRender::backBufferExtent(device.get(), width, height)) && width > 0 && height > 0)
        return true;
    width = 0;
    height = 0;
    return false;
}

} // namespace HV
