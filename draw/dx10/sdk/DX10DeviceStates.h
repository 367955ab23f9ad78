// The Direct3D 10 device's states: the shared state values and descriptions (one pair
// of blend factors for every render target, as Direct3D 10 blends), with the state
// objects made from them and set on the device.
#pragma once

#include "zd3d11/D3D10.h"
#include "zdrawd3d/D3DDeviceStates.h"

namespace ZDraw {

class DX10DeviceStates : public D3DDeviceStates {
public:
    DX10DeviceStates() : D3DDeviceStates(BlendFactors::Shared) {}

    // Sets the changed state objects on the device: blend, depth-stencil (with the
    // stencil reference), rasteriser.
    void apply(ID3D10Device* device);
    // Drops the caches and the objects set (the device is going away); every change
    // flag is raised so the next apply sets them anew.
    void releaseObjects();
    // The blend description of Direct3D 10 for the kept one.
    D3D10_BLEND_DESC blendDesc() const;

    size_t cachedRasterizerStates() const { return mRasterizerCache.size(); }
    size_t cachedDepthStencilStates() const { return mDepthStencilCache.size(); }
    size_t cachedBlendStates() const { return mBlendCache.size(); }

private:
    StateObjectCache<ID3D10RasterizerState, RasterizerKey> mRasterizerCache;
    StateObjectCache<ID3D10DepthStencilState, uint64_t> mDepthStencilCache;
    StateObjectCache<ID3D10BlendState, BlendKey> mBlendCache;
    ID3D10RasterizerState* mSetRasterizer = nullptr; // held by the cache
    ID3D10DepthStencilState* mSetDepthStencil = nullptr;
    ID3D10BlendState* mSetBlend = nullptr;
};

} // namespace ZDraw
