// Making a null device inside the null driver's own code, its tests and its benchmark
// (other libraries create it by class id, kNullRendererClass).
#pragma once

#include "zdraw/NullRenderer.h"

namespace ZDraw {

// A new null device with one reference for the caller; kOutOfMemory (and null) when
// it cannot be allocated.
ZUtils::Result createNullRenderer(Renderer** device);

} // namespace ZDraw
