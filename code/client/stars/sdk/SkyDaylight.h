// How much daylight the sky around a camera holds: the star field fades the catalogue's
// stars by it, as a day sky hides them from the eye. Worked out for each view from the
// camera's place, so that every view (and only it) sees its own sky.
//
//     const float day = HV::daylightAt(camera, zone);   // 0 at night or in space, 1 by day
#pragma once

#include "zmath/Matrix.h"
#include "zmath/Vector.h"

namespace ZScene {
class Container;
class Node;
} // namespace ZScene

namespace HV {

// The most daylight that a planet of `zone` with an enabled atmosphere and a sun gives
// a camera at `camera` (world space): the sun's height over the camera's horizon, faded
// across the terminator as the sky's pass fades the air's light, times how much of the
// view the planet's lit air fills. 0 without a zone or such a planet.
float daylightAt(const ZMath::Vec3<float>& camera, ZScene::Container* zone);

// The world matrix of the transform a node's world-matrix input takes; false when the
// input takes none.
bool parentWorldMatrix(ZScene::Node* node, ZMath::Matrix4f& out);

} // namespace HV
