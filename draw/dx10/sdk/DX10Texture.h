// The 2D texture family (the shared Direct3D one): plain and render 2D textures, cube
// textures and texture arrays, and the buffers of render textures' levels.
#pragma once

#include "DX10Api.h"
#include "zdrawd3d/D3DTexture2D.h"

namespace ZDraw {

using DX10Texture = D3DTexture<D3DTexture2DObject<D3DTexture2D<DX10Api>, RenderTexture>>;
using DX10CubeTexture = D3DCubeTexture<D3DTexture2DObject<D3DTexture2D<DX10Api>, CubeRenderTexture>>;
using DX10TextureArray = D3DTextureArray<D3DTexture2DObject<D3DTexture2D<DX10Api>, RenderTextureArray>>;

} // namespace ZDraw
