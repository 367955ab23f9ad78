// Shader data buffers of this driver (the shared Direct3D ones): constant buffers, and
// texture buffers read through a shader-resource view. Reached only by the driver.
#pragma once

#include <stdint.h>

#include "DX10Api.h"
#include "zd3d11/D3D10.h"
#include "zdrawd3d/D3DShaderBuffer.h"

namespace ZDraw {

// The flag of a shader data buffer that stream output may also write.
inline constexpr uint32_t kDX10BufferStreamOutput = 2;

// What textures and texture buffers give the stages that read them.
class DX10ShaderView {
public:
    virtual ~DX10ShaderView() = default;
    // The view after pending writes are uploaded (not add-referenced), or null.
    virtual ID3D10ShaderResourceView* getShaderView() = 0;
    // The resource after pending writes are uploaded (not add-referenced), or null.
    virtual ID3D10Resource* getResource() = 0;
};

extern template class D3DShaderBuffer<DX10Api>;
extern template class D3DShaderBufferView<DX10Api>;

using DX10BufferResource = D3DShaderBuffer<DX10Api>;
using DX10BufferView = D3DShaderBufferView<DX10Api>;

} // namespace ZDraw
