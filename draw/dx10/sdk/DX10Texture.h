// The 2D texture family (the shared Direct3D one): plain and render 2D textures, cube
// textures and texture arrays.
#pragma once

#include <stdint.h>

#include "DX10Api.h"
#include "zdrawd3d/D3DTexture2D.h"

namespace ZDraw {

// The driver's layer: level buffers of render textures are not offered.
class DX10Texture2D : public D3DTexture2D<DX10Api> {
public:
    using D3DTexture2D::D3DTexture2D;

protected:
    ZUtils::Result levelBuffer(uint32_t level, uint32_t slice, Buffer** buffer)
    {
        *buffer = nullptr;
        const ZUtils::Result usable = checkLevelBuffer(subresourceOf(level, slice));
        return ZUtils::failed(usable) ? usable : ZUtils::kNotImplemented;
    }
};

using DX10Texture = D3DTexture<D3DTexture2DObject<DX10Texture2D, RenderTexture>>;
using DX10CubeTexture = D3DCubeTexture<D3DTexture2DObject<DX10Texture2D, CubeRenderTexture>>;
using DX10TextureArray = D3DTextureArray<D3DTexture2DObject<DX10Texture2D, RenderTextureArray>>;

} // namespace ZDraw
