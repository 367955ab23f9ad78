// How far apart two points a pixel apart on the screen lie at a distance from the eye,
// for surfaces drawn coarser or raised by less than a share of a pixel.
//
//     const float tolerance = 0.5f * HV::pixelSpanPerDistance(device) * distance;
#pragma once

#include "zdraw/Renderer.h"

namespace HV {

// A pixel's span per unit of distance from the eye on the device's current target, with
// its current projection: a pixel spans 2 / (projection[1][1] x height) of the depth,
// which is no more than the distance. 0 for a parallel projection or no target.
float pixelSpanPerDistance(ZDraw::Renderer* device);

} // namespace HV
