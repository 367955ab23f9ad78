// The 2D texture family (the shared Direct3D one): plain and render 2D textures, cube
// textures and texture arrays, with, on request, an unordered-access view.
#pragma once

#include <stdint.h>

#include "DX11Api.h"
#include "DX11WritableTexture.h"
#include "zdrawd3d/D3DTexture2D.h"

namespace ZDraw {

// The unordered-access view is made when the extra bind flags ask for
// D3D11_BIND_UNORDERED_ACCESS.
class DX11Texture2D : public DX11WritableTexture<D3DTexture2D<DX11Api>> {
public:
    DX11Texture2D(DX11RendererImpl* renderer, PixelFormat* format, uint32_t width, uint32_t height, uint32_t levels,
                  uint32_t arraySize, DXGI_FORMAT dxgiFormat, uint32_t flags, UINT extraBindFlags,
                  ZUtils::Result& result);
};

template <class Interface, class Identity>
class DX11Texture2DObject : public D3DTexture2DObject<DX11Texture2D, Interface, Identity> {
public:
    using D3DTexture2DObject<DX11Texture2D, Interface, Identity>::D3DTexture2DObject;

    ID3D11UnorderedAccessView* getUnorderedAccessView() override { return this->mUnorderedView.get(); }
};

using DX11Texture = D3DTexture<DX11Texture2DObject<RenderTexture, DX11TextureIdentity>>;
using DX11CubeTexture = D3DCubeTexture<DX11Texture2DObject<CubeRenderTexture, DX11CubeTextureIdentity>>;
using DX11TextureArray = D3DTextureArray<DX11Texture2DObject<RenderTextureArray, DX11TextureArrayIdentity>>;

} // namespace ZDraw
