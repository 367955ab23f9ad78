// Device lights and light lists (the shared Direct3D ones) holding the contents of the
// shaders' "_L" buffers.
#pragma once

#include <stdint.h>

#include "DX11BufferEntry.h"
#include "DX11Resource.h"
#include "zdraw/Renderer.h"
#include "zdrawd3d/D3DLight.h"

namespace ZDraw {

class DX11Light;
class DX11RendererImpl;

// Answered by the driver's lights and light lists.
class DX11LightList : public LightList {
public:
    Z_INTERFACE(DX11LightList, LightList, "{C3AE486F-EE68-11DF-A76F-90FBA6984601}");
    // The light object of an entry (no reference), or null beyond the count.
    virtual DX11Light* getLightObject(uint32_t index) = 0;
    virtual bool containsLight(DX11Light* light) = 0;
    // The holder of the list's "_L" buffers.
    virtual DX11BufferProvider& lightBuffers() = 0;
};

class DX11Light
    : public D3DLight<DX11Light, DX11RendererImpl, DX11LightList, DX11LightIdentity, D3DResource, DX11BufferProvider> {
public:
    using D3DLight::D3DLight;
};

class DX11LightListImpl : public D3DLightList<DX11Light, DX11RendererImpl, DX11LightList, DX11LightIdentity,
                                              D3DResource, DX11BufferProvider> {
public:
    using D3DLightList::D3DLightList;
};

} // namespace ZDraw
