// The Direct3D 11 device's states: the shared state values and descriptions, with the
// state objects made from them on the device and set on its context.
#pragma once

#include "zdrawd3d/D3DDeviceStates.h"

namespace ZDraw {

class DX11DeviceStates : public D3DDeviceStates {
public:
    // Sets the changed state objects on the context.
    void apply(ID3D11Device* device, ID3D11DeviceContext* context);
    // Drops the caches and the objects set (the device is going away); every change
    // flag is raised so the next apply sets them anew.
    void releaseObjects();

    size_t cachedRasterizerStates() const { return mRasterizerCache.size(); }

private:
    StateObjectCache<ID3D11RasterizerState, RasterizerKey> mRasterizerCache;
    StateObjectCache<ID3D11DepthStencilState, uint64_t> mDepthStencilCache;
    StateObjectCache<ID3D11BlendState, BlendKey> mBlendCache;
    ID3D11RasterizerState* mSetRasterizer = nullptr; // held by the cache
    ID3D11DepthStencilState* mSetDepthStencil = nullptr;
    ID3D11BlendState* mSetBlend = nullptr;
};

} // namespace ZDraw
