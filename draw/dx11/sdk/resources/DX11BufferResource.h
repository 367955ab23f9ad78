// Shader data buffers of this driver (the shared Direct3D ones): constant buffers, and
// texture buffers that shaders read through a shader-resource view and, when asked
// for, write through an unordered-access view. Reached only by the driver.
#pragma once

#include <stdint.h>

#include "DX11Api.h"
#include "DX11TextureBase.h"
#include "zd3d11/D3D11.h"
#include "zdrawd3d/ComPtr.h"
#include "zdrawd3d/D3DShaderBuffer.h"

namespace ZDraw {

// The driver's own flags of a shader data buffer.
inline constexpr uint32_t kBufferRenderTarget = 2;
inline constexpr uint32_t kBufferUnorderedAccess = 8;

extern template class D3DShaderBuffer<DX11Api>;
extern template class D3DShaderBufferView<DX11Api>;

using DX11BufferResource = D3DShaderBuffer<DX11Api>;

// A shader data buffer that shaders read through a buffer view of `elements` elements
// of `format` (and, with kBufferUnorderedAccess, write through an unordered-access view).
class DX11BufferView : public D3DShaderBufferView<DX11Api> {
public:
    DX11BufferView(DX11RendererImpl* renderer, uint32_t size, DXGI_FORMAT format, uint32_t elements, uint32_t flags,
                   ZUtils::Result& result);

    ID3D11UnorderedAccessView* getUnorderedAccessView() override { return mAccessView.get(); }

    void releaseDeviceObjects() override;

private:
    ZUtils::Result makeAccessView(DXGI_FORMAT format);

    ComPtr<ID3D11UnorderedAccessView> mAccessView;
};

} // namespace ZDraw
