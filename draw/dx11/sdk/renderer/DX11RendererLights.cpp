// The device's lights and light lists, and the current list that the light states
// are read from.
#include "DX11Light.h"
#include "DX11RendererImpl.h"

namespace ZDraw {

DX11LightList* DX11RendererImpl::currentLights() const
{
    return mLightList ? asOwn<DX11LightList, DX11LightList>(mLightList.get()) : nullptr;
}

ZUtils::Result DX11RendererImpl::createLight(uint32_t kind, Light** light)
{
    *light = ZUtils::make<DX11Light>(this, kind).detach();
    return *light != nullptr ? ZUtils::kSuccess : kOutOfMemory;
}

ZUtils::Result DX11RendererImpl::createLightList(LightList** list)
{
    *list = ZUtils::make<DX11LightListImpl>(this).detach();
    return *list != nullptr ? ZUtils::kSuccess : kOutOfMemory;
}

} // namespace ZDraw
