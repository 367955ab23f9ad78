// The part of the target a sphere can cover: the rectangle bounding its outline as the
// view and projection place it, widened by `margin` pixels and grown out to whole
// pixels, in the target's unit square (x right, y up, 0 to 1). The sky's pass draws only
// there: elsewhere its view rays miss the shell and it would give the scene back as it
// was.
//
//     float area[4];
//     if (HV::sphereArea(view, projection, centre, radius, 1280, 720, 2.0f, area) == HV::AreaCovered::Some)
//         ... draw the quad over area (x0, y0, x1, y1) ...
#pragma once

#include <stdint.h>

#include "zmath/Matrix.h"
#include "zmath/Vector.h"

namespace HV {

enum class AreaCovered : uint8_t {
    // The sphere covers no pixel: it lies wholly behind the viewer or beside the
    // target.
    None,
    // `area` bounds it.
    Some,
    // The sphere reaches around the viewer (or the target has no extent): it may cover
    // any pixel, and `area` is the whole square.
    All,
};

// `view` and `projection` act on row vectors (point * view * projection); `centre` is
// in the space `view` maps from.
AreaCovered sphereArea(const ZMath::Matrix4f& view, const ZMath::Matrix4f& projection, const ZMath::Vec3<float>& centre,
                       float radius, uint32_t width, uint32_t height, float margin, float area[4]);

} // namespace HV
