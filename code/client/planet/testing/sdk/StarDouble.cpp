/*
 * Defines the star's surface state call, which leaves its flag unwritten.
 */
#include "planettest/StarDouble.h"

namespace PlanetTest {

ZUtils::Result StarDouble::applySurfaceStates(ZRender::RenderContext*, ZDraw::Renderer*, bool&)
{
    return ZUtils::kNotImplemented;
}

} // namespace PlanetTest
