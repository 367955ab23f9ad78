// Where the planet's camera is in the planet's own coordinates: the camera's world
// position taken through the inverse of the matrix the planet's world-matrix input is
// bound to (the identity when it is bound to nothing).
#pragma once

#include "planet/Planet.h"
#include "zmath/Vector.h"

namespace HV {

// False (and `out` as it was) when the planet has no camera.
bool cameraInPlanet(Planet* planet, ZMath::Vec3<float>& out);

} // namespace HV
