// Device lights and light lists. A light keeps the values shaders light and shadow with
// (position, direction, colour, range, spot cone, attenuation, falloff), the spot
// factors derived from them and, on request, its view, projection, view-projection and
// world-view-projection matrices. A light is also a list of itself. Lists hold the
// contents of the shaders' "_L" buffers.
#pragma once

#include <stdint.h>

#include <vector>

#include "DX11BufferDesc.h"
#include "DX11Resource.h"
#include "zdraw/Renderer.h"
#include "zdrawstates/LightFields.h"
#include "zdrawstates/LightMatrices.h"
#include "zmath/Matrix.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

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
    virtual CBufferProvider& lightBuffers() = 0;
};

class DX11Light : public LightFields<ZUtils::Implement<Light, DX11LightList, DX11LightIdentity>>, public DX11Resource {
public:
    DX11Light(DX11RendererImpl* renderer, uint32_t kind);
    ~DX11Light() override;

    ZUtils::Result getRenderer(Renderer** renderer) override;
    ZUtils::Result asLightList(LightList** list) override;

    // As a list of itself.
    uint32_t getLightCount() override { return 1; }
    ZUtils::Result getLight(uint32_t index, Light** light) override;
    ZUtils::Result addLight(Light*) override { return ZUtils::kNotImplemented; }
    bool removeLight(Light*) override { return false; }
    ZUtils::Result removeAllLights() override { return ZUtils::kSuccess; }
    DX11Light* getLightObject(uint32_t) override { return this; }
    bool containsLight(DX11Light* light) override { return light == this; }
    CBufferProvider& lightBuffers() override { return mBuffers; }

    // The matrix of a kind, brought up to date; the identity for other kinds.
    Matrix4f getLightMatrix(uint32_t kind);

    void releaseDeviceObjects() override {}
    void detachRenderer() override { mRenderer = nullptr; }

protected:
    // Placement and cone changes make the light's matrices stale.
    void lightChanged(LightChange change) override;

private:
    CBufferProvider mBuffers;
    DX11RendererImpl* mRenderer;
    LightMatrices mMatrices;
};

// Listed with the device's resources, so that a list that outlives the device no
// longer reaches it.
class DX11LightListImpl : public ZUtils::Implement<DX11LightList>, public DX11Resource {
public:
    explicit DX11LightListImpl(DX11RendererImpl* renderer);
    ~DX11LightListImpl() override;

    ZUtils::Result getRenderer(Renderer** renderer) override;
    uint32_t getLightCount() override { return static_cast<uint32_t>(mLights.size()); }
    ZUtils::Result getLight(uint32_t index, Light** light) override;
    ZUtils::Result addLight(Light* light) override;
    bool removeLight(Light* light) override;
    ZUtils::Result removeAllLights() override;
    DX11Light* getLightObject(uint32_t index) override
    {
        return index < mLights.size() ? mLights[index].get() : nullptr;
    }
    bool containsLight(DX11Light* light) override;
    CBufferProvider& lightBuffers() override { return mBuffers; }

    void releaseDeviceObjects() override {}
    void detachRenderer() override { mRenderer = nullptr; }

private:
    CBufferProvider mBuffers;
    DX11RendererImpl* mRenderer;
    std::vector<ZUtils::Ptr<DX11Light>> mLights;
};

} // namespace ZDraw
