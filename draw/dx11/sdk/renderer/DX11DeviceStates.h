// The Direct3D 11 device's states: the shared state values and descriptions, with the
// state objects made from them on the device and set on its context.
#pragma once

#include "zdrawd3d/D3DDeviceStates.h"

namespace ZDraw {

class DX11DeviceStates : public D3DStateObjects<ID3D11RasterizerState, ID3D11DepthStencilState, ID3D11BlendState> {
public:
    DX11DeviceStates() : D3DStateObjects(BlendFactors::PerTarget, true) {}

    // Sets the changed state objects on the context.
    void apply(ID3D11Device* device, ID3D11DeviceContext* context);
};

} // namespace ZDraw
