// What the shared Direct3D templates (D3DTexture2D, D3DOcclusionQuery) need of this
// driver: its device, resource base and texture interface, and the Direct3D 10 calls.
// Direct3D 10 copies with the device, and textures and queries map and run themselves.
#pragma once

#include "DX10Resource.h"
#include "DX10TextureBase.h"
#include "zd3d11/D3D10.h"

namespace ZDraw {

class DX10RendererImpl;

struct DX10Api {
    using Renderer = DX10RendererImpl;
    using Resource = DX10Resource;
    using TextureBase = DX10TextureBase;
    using Texture2D = ID3D10Texture2D;
    using ShaderView = ID3D10ShaderResourceView;
    using DeviceResource = ID3D10Resource;
    using Query = ID3D10Query;

    // The device, or null without one.
    static ID3D10Device* issuer(DX10RendererImpl* renderer);
    static HRESULT map(ID3D10Device* device, ID3D10Texture2D* texture, UINT subresource, D3D10_MAP type, void*& data,
                       UINT& rowPitch);
    static void unmap(ID3D10Device* device, ID3D10Texture2D* texture, UINT subresource);
    static void begin(ID3D10Device* device, ID3D10Query* query);
    static void end(ID3D10Device* device, ID3D10Query* query);
    static HRESULT getData(ID3D10Device* device, ID3D10Query* query, void* data, UINT size);
};

} // namespace ZDraw
