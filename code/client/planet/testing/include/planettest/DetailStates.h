// The detail states that the planet's detail settings write, declared on a device as
// the detail shaders' programs declare them (by material type, band, texture slot and
// fallback), so that applying the settings succeeds on a device without those programs.
#pragma once

#include "zdraw/Renderer.h"

namespace PlanetTest {

// 0, or the first failing declaration's code.
ZUtils::Result declareDetailStates(ZDraw::Renderer* device);

} // namespace PlanetTest
