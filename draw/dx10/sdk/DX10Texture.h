// The 2D texture family (the shared Direct3D one): plain and render 2D textures, cube
// textures and texture arrays, and the buffers of render textures' levels; volume
// textures.
#pragma once

#include "DX10Api.h"
#include "zdrawd3d/D3DTexture2D.h"
#include "zdrawd3d/D3DVolumeTexture.h"

namespace ZDraw {

// The part the plain, cube and array textures share.
using DX10Texture2D = D3DTexture2D<DX10Api>;
using DX10Texture = D3DTexture<D3DTexture2DObject<DX10Texture2D, RenderTexture, DX10TextureIdentity>>;
using DX10CubeTexture = D3DCubeTexture<D3DTexture2DObject<DX10Texture2D, CubeRenderTexture, DX10CubeTextureIdentity>>;
using DX10TextureArray =
    D3DTextureArray<D3DTexture2DObject<DX10Texture2D, RenderTextureArray, DX10TextureArrayIdentity>>;
using DX10VolumeTexture = D3DVolumeTexture<DX10Api>;

} // namespace ZDraw
