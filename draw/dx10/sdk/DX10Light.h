// Device lights and light lists (the shared Direct3D ones) of this driver, holding the
// contents of the shaders' "_L" buffers.
#pragma once

#include <stdint.h>

#include "DX10BufferEntry.h"
#include "DX10Resource.h"
#include "zdraw/Renderer.h"
#include "zdrawd3d/D3DLight.h"

namespace ZDraw {

class DX10Light;
class DX10RendererImpl;

// Answered by the driver's lights and light lists.
class DX10LightList : public LightList {
public:
    Z_INTERFACE(DX10LightList, LightList, "{24A69EE4-B641-4450-9A5C-84C072C2BDCC}");
    // The light object of an entry (no reference), or null beyond the count.
    virtual DX10Light* getLightObject(uint32_t index) = 0;
    virtual bool containsLight(DX10Light* light) = 0;
    // The holder of the list's "_L" buffers.
    virtual DX10BufferProvider& lightBuffers() = 0;
};

class DX10Light
    : public D3DLight<DX10Light, DX10RendererImpl, DX10LightList, DX10LightIdentity, D3DResource, DX10BufferProvider> {
public:
    using D3DLight::D3DLight;
};

class DX10LightListImpl : public D3DLightList<DX10Light, DX10RendererImpl, DX10LightList, DX10LightIdentity,
                                              D3DResource, DX10BufferProvider> {
public:
    using D3DLightList::D3DLightList;
};

} // namespace ZDraw
