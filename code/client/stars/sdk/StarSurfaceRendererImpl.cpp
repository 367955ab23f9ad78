#include "StarSurfaceRendererImpl.h"

#include "stars/StarsSymbols.h"

namespace HV {

void StarSurfaceRendererImpl::beforeDrawing(ZDraw::Renderer* device)
{
    float minimum = 0.0f;
    float maximum = 0.0f;
    mPlanet->getDisplacementRange(&minimum, &maximum);
    device->setState(kStarSurfaceDisplacementRange, 0, ZDraw::Vec4f(minimum, maximum, 0.0f, 1.0f));
}

ZUtils::Result StarSurfaceRendererImpl::getPersistentInfo(ZIO::PersistentInfo* info)
{
    info->clsid = kStarSurfaceRendererClass;
    info->version = 1;
    return ZUtils::kSuccess;
}

} // namespace HV
