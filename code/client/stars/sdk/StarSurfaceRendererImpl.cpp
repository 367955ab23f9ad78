/*
 * Passes the attached planet's minimum and maximum displacement to the star surface shaders in x
 * and y of one device state.
 */
#include "StarSurfaceRendererImpl.h"

#include "stars/StarsSymbols.h"
#include "zio/StoredVersion.h"

namespace HV {

void StarSurfaceRendererImpl::beforeDrawing(ZDraw::Renderer* device)
{
    float minimum = 0.0f;
    float maximum = 0.0f;
    mPlanet->getDisplacementRange(&minimum, &maximum);
    device->setState(kStarSurfaceDisplacementRange, 0, ZDraw::Vec4f(minimum, maximum, 0.0f, 1.0f));
}

} // namespace HV
