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

// The daylight of one planet's sky at a camera `fromCentre` away from the planet's
// centre, with the sun toward `toSun` from the planet: the sun's height over the
// camera's horizon, faded across the terminator as the sky's pass fades the air's light
// (whole from about 11.5 degrees above the horizon, none from as far below), times how
// much of the view the lit air fills: whole inside the atmosphere's shell (from the
// ground at `radius` to its top at `outerRadius`), where the sky pass draws a bright
// sky down to the horizon, and up to the shell's thickness above its top, where the
// lit limb still spans the sky over the horizon; none from twice that height up. 0
// when the radii or the directions give no sky.
float planetDaylight(const ZMath::Vec3<float>& fromCentre, const ZMath::Vec3<float>& toSun, float radius,
                     float outerRadius);

// The most daylight that a planet of `zone` with an enabled atmosphere and a sun gives
// a camera at `camera` (world space); 0 without a zone or such a planet.
float daylightAt(const ZMath::Vec3<float>& camera, ZScene::Container* zone);

// The world matrix of the transform a node's world-matrix input takes; false when the
// input takes none.
bool parentWorldMatrix(ZScene::Node* node, ZMath::Matrix4f& out);

} // namespace HV
