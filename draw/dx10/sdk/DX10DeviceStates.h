// The Direct3D 10 device's states: the shared state values and descriptions (one pair
// of blend factors for every render target, as Direct3D 10 blends), with the state
// objects made from them and set on the device.
#pragma once

#include "zd3d11/D3D10.h"
#include "zdrawd3d/D3DDeviceStates.h"

namespace ZDraw {

class DX10DeviceStates : public D3DStateObjects<ID3D10RasterizerState, ID3D10DepthStencilState, ID3D10BlendState> {
public:
    DX10DeviceStates() : D3DStateObjects(BlendFactors::Shared, false) {}

    // Sets the changed state objects on the device: blend, depth-stencil (with the
    // stencil reference), rasteriser.
    void apply(ID3D10Device* device);
    // The blend description of Direct3D 10 for the kept one.
    D3D10_BLEND_DESC blendDesc() const;
};

} // namespace ZDraw
