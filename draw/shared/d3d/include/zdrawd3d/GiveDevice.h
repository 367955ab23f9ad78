// How the Direct3D devices' objects answer getRenderer.
#pragma once

#include "zdraw/Renderer.h"
#include "zutils/Result.h"

namespace ZDraw {

// The device, add-referenced; kFailure once the object was detached from it.
template <class Device>
ZUtils::Result giveDevice(Device* renderer, Renderer** out)
{
    *out = renderer;
    if (renderer == nullptr) {
        return ZUtils::kFailure;
    }
    renderer->addRef();
    return ZUtils::kSuccess;
}

} // namespace ZDraw
