// How the Direct3D devices' objects answer getRenderer.
#pragma once

#include "zdraw/Renderer.h"
#include "zutils/Ptr.h"
#include "zutils/Result.h"

namespace ZDraw {

// The device, add-referenced; kFailure once the object was detached from it.
template <class Device>
ZUtils::Result giveDevice(Device* renderer, Renderer** out)
{
    ZUtils::handOut(renderer, out);
    return renderer != nullptr ? ZUtils::kSuccess : ZUtils::kFailure;
}

} // namespace ZDraw
