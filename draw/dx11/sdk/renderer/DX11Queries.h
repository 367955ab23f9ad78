// Small resources of the device: occlusion queries (the shared Direct3D ones), compute
// models (the thread-group counts of one dispatch) and free-standing state blocks
// (applied to the device or filled from it in one call).
#pragma once

#include <stdint.h>

#include "DX11Api.h"
#include "DX11Resource.h"
#include "zd3d11/D3D11.h"
#include "zdraw/Renderer.h"
#include "zdrawd3d/ComPtr.h"
#include "zdrawd3d/D3DOcclusionQuery.h"
#include "zdrawd3d/D3DStateBlock.h"
#include "zdrawstates/ComputeFields.h"
#include "zutils/Implement.h"

namespace ZDraw {

class DX11RendererImpl;

using DX11OcclusionQuery = D3DOcclusionQuery<DX11Api>;

class DX11ComputeModel : public ComputeFields<ZUtils::Implement<DX11ComputeModelIdentity, ComputeModel>>,
                         public D3DDeviceChild<DX11RendererImpl, D3DResource> {
public:
    explicit DX11ComputeModel(DX11RendererImpl* renderer);

    ZUtils::Result getRenderer(Renderer** renderer) override;
    // Applies the device's pending states, then dispatches the groups.
    ZUtils::Result dispatch();

    void releaseDeviceObjects() override {}
};

extern template class D3DStateBlock<DX11Api>;

// The driver's state block: the shared Direct3D one.
class DX11StateBlock : public D3DStateBlock<DX11Api> {
public:
    using D3DStateBlock::D3DStateBlock;
};

} // namespace ZDraw
