// What the shared Direct3D templates (textures, buffers, render targets and occlusion
// queries) need of this driver: its device, resource base, texture interface and
// identities, and the Direct3D 10 calls. Direct3D 10 copies and draws with the device,
// and textures and queries map and run themselves.
#pragma once

#include "DX10Resource.h"
#include "DX10TextureBase.h"
#include "zd3d11/D3D10.h"
#include "zdraw/Resources.h"

namespace ZDraw {

class DX10RendererImpl;

struct DX10Api {
    using Renderer = DX10RendererImpl;
    using Resource = DX10Resource;
    using TextureBase = DX10TextureBase;
    using Texture2D = ID3D10Texture2D;
    using Texture3D = ID3D10Texture3D;
    using ShaderView = ID3D10ShaderResourceView;
    using DeviceResource = ID3D10Resource;
    using Query = ID3D10Query;
    using RenderTargetView = ID3D10RenderTargetView;
    using DepthStencilView = ID3D10DepthStencilView;
    using DepthViewDesc = D3D10_DEPTH_STENCIL_VIEW_DESC;
    using BufferIdentity = DX10BufferIdentity;
    using RenderTargetIdentity = DX10RenderTargetIdentity;
    using VolumeIdentity = DX10VolumeTextureIdentity;

    // The device, or null without one.
    static ID3D10Device* issuer(DX10RendererImpl* renderer);
    static HRESULT map(ID3D10Device* device, ID3D10Texture2D* texture, UINT subresource, D3D10_MAP type, void*& data,
                       UINT& rowPitch);
    static void unmap(ID3D10Device* device, ID3D10Texture2D* texture, UINT subresource);
    static HRESULT map(ID3D10Device* device, ID3D10Texture3D* texture, UINT subresource, D3D10_MAP type, void*& data,
                       UINT& rowPitch, UINT& depthPitch);
    static void unmap(ID3D10Device* device, ID3D10Texture3D* texture, UINT subresource);
    static void begin(ID3D10Device* device, ID3D10Query* query);
    static void end(ID3D10Device* device, ID3D10Query* query);
    static HRESULT getData(ID3D10Device* device, ID3D10Query* query, void* data, UINT size);
    // One viewport in whole pixels (truncated toward zero), depth range 0 to 1.
    static void setViewport(ID3D10Device* device, const Viewport& viewport);
};

} // namespace ZDraw
